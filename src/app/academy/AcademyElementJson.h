#pragma once

#include "application/command/AppCommand.h"
#include "application/command/PlainValue.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A coach element as the Academy screens describe it to QML: "oxaID" (the objectName),
// "oxaLabel", "oxaRole", "oxaCommand" ({name, arguments}, or null), "oxaPolicy",
// "oxaAvailable" and "oxaFacts". The command carries its arguments, so the element the coach
// presses runs the command the control runs.
inline Json academyElementJson(std::string_view id, std::string label, std::string_view role,
                               const std::optional<AppCommand>& command, bool available = true,
                               Json facts = Json::object()) {
    return Json{{"oxaID", std::string(id)},
                {"oxaLabel", std::move(label)},
                {"oxaRole", std::string(role)},
                {"oxaCommand", command ? Json{{"name", std::string(command->name())},
                                               {"arguments", toJson(command->argumentValues())}}
                                        : Json(nullptr)},
                {"oxaPolicy", "oxaAllowed"},
                {"oxaAvailable", available},
                {"oxaFacts", std::move(facts)}};
}

} // namespace oxa
