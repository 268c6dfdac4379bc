#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// How far the coach may use a command: run it, only point at the control that runs it (the
// player presses it), or not at all (no command uses this one).
enum class CommandPolicy { oxaAllowed, oxaHighlightOnly, oxaHidden };

// "oxa_allowed", "oxa_highlight_only", "oxa_hidden".
std::string_view rawValue(CommandPolicy policy);
std::optional<CommandPolicy> commandPolicyFromRaw(std::string_view raw);
void to_json(Json& json, const CommandPolicy& policy);
void from_json(const Json& json, CommandPolicy& policy);

} // namespace oxa
