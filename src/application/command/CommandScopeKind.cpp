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
OXA_RAW_VALUE_CODERS(CommandScopeKind, scopeKindTable, "CommandScopeKind")

} // namespace oxa
