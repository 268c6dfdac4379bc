#include "application/command/CommandScopeKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<CommandScopeKind, 3> scopeKindTable{{
    {CommandScopeKind::none, "none"},
    {CommandScopeKind::activity, "activity"},
    {CommandScopeKind::step, "step"},
}};
} // namespace

std::string_view rawValue(CommandScopeKind kind) { return raw::valueOf(scopeKindTable, kind); }
std::optional<CommandScopeKind> commandScopeKindFromRaw(std::string_view raw) { return raw::caseOf(scopeKindTable, raw); }
void to_json(Json& json, const CommandScopeKind& kind) { json = std::string(rawValue(kind)); }
void from_json(const Json& json, CommandScopeKind& kind) { kind = raw::decode(scopeKindTable, json, "CommandScopeKind"); }

} // namespace oxa
