#pragma once

#include "application/coach/contract/OxaElement.h"
#include "application/command/AppCommand.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The words a screen's QML gives `oxaPolicy`: one constant for each policy.
inline constexpr std::string_view oxaAllowedPolicy = "oxaAllowed";
inline constexpr std::string_view oxaHighlightOnlyPolicy = "oxaHighlightOnly";
std::string_view rawValue(OxaElementPolicy policy);
std::optional<OxaElementPolicy> oxaElementPolicyFromRaw(std::string_view raw);

// A command as a coach element carries it: {name, arguments}, the command's wire name with every
// argument it needs, so the element the coach presses runs the command the control runs.
Json oxaCommandJson(const AppCommand& command);

// A coach element as a screen model hands it to QML: "oxaID" (the item's objectName),
// "oxaLabel", "oxaRole", "oxaCommand" ({name, arguments}, or null for an element that only
// shows), "oxaPolicy", "oxaAvailable" and "oxaFacts".
struct OxaElementJson {
    std::string_view id;
    std::string label;
    OxaElementRole role = OxaElementRole::button;
    std::optional<AppCommand> command;
    OxaElementPolicy policy = OxaElementPolicy::oxaAllowed;
    bool available = true;
    Json facts = Json::object();

    Json json() const;
};

} // namespace oxa
