#pragma once

#include "application/command/AppCommand.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A practice screen's coach element as its QML control reads it: {oxaID, oxaLabel, oxaRole,
// oxaCommand (the command's name or null), oxaAvailable, oxaPolicy ("allowed" or
// "highlightOnly": the coach may point at such an element, never press it)}.
inline Json playCoachElementJson(std::string_view id, std::string label, std::string_view role,
                                 const std::optional<AppCommand>& command, bool highlightOnly = false) {
    Json json = Json::object();
    json["oxaID"] = std::string(id);
    json["oxaLabel"] = std::move(label);
    json["oxaRole"] = std::string(role);
    json["oxaCommand"] = command ? Json(std::string(command->name())) : Json(nullptr);
    json["oxaAvailable"] = true;
    json["oxaPolicy"] = highlightOnly ? "highlightOnly" : "allowed";
    return json;
}

} // namespace oxa
