#pragma once

#include "application/command/AppCommand.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A coach element as the Academy screens describe it to QML: "oxaID" (the objectName),
// "oxaLabel", "oxaRole", "oxaCommand" (the command's name, or null), "oxaPolicy",
// "oxaAvailable" and "oxaFacts".
inline Json academyElementJson(std::string_view id, std::string label, std::string_view role,
                               const std::optional<AppCommand>& command, bool available = true,
                               Json facts = Json::object()) {
    return Json{{"oxaID", std::string(id)},
                {"oxaLabel", std::move(label)},
                {"oxaRole", std::string(role)},
                {"oxaCommand", command ? Json(std::string(command->name())) : Json(nullptr)},
                {"oxaPolicy", "oxaAllowed"},
                {"oxaAvailable", available},
                {"oxaFacts", std::move(facts)}};
}

} // namespace oxa
