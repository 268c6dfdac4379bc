#pragma once

#include "app/screenmodel/ScreenModelFields.h"
#include "application/command/AppCommand.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A practice screen's coach element as its QML control reads it: {oxaID, oxaLabel, oxaRole,
// oxaCommand (the command's name or null), oxaAvailable, oxaPolicy ("allowed" or
// "highlightOnly": the coach may point at such an element, never press it)}.
struct PlayCoachElement {
    std::string oxaID;
    std::string oxaLabel;
    std::string oxaRole;
    Nullable<std::string> oxaCommand;
    bool oxaAvailable = true;
    std::string oxaPolicy = "allowed";
};
OXA_JSON_FIELDS(PlayCoachElement, oxaID, oxaLabel, oxaRole, oxaCommand, oxaAvailable, oxaPolicy)
inline void to_json(Json& out, const PlayCoachElement& element) { json::encodeFields(out, element); }

inline PlayCoachElement playCoachElement(std::string_view id, std::string label, std::string_view role,
                                         const std::optional<AppCommand>& command, bool highlightOnly = false) {
    return PlayCoachElement{std::string(id), std::move(label), std::string(role),
                            command ? std::optional<std::string>(std::string(command->name())) : std::nullopt, true,
                            highlightOnly ? "highlightOnly" : "allowed"};
}

// A button of a practice screen: its element and the words on it.
struct PlayLabelledElement {
    PlayCoachElement element;
    std::string label;
};
OXA_JSON_FIELDS(PlayLabelledElement, label)
inline void to_json(Json& out, const PlayLabelledElement& button) { json::encodeFieldsOver(out, button.element, button); }

} // namespace oxa
