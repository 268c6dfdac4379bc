#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// What a command is issued against: nothing open, one open activity (the command carries
// "activityID"), or one step of it ("activityID" and "stepID").
enum class CommandScopeKind { none, activity, step };

// "none", "activity", "step".
std::string_view rawValue(CommandScopeKind kind);
std::optional<CommandScopeKind> commandScopeKindFromRaw(std::string_view raw);
void to_json(Json& json, const CommandScopeKind& kind);
void from_json(const Json& json, CommandScopeKind& kind);

} // namespace oxa
