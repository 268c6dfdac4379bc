/*
 * Maps each CommandScopeKind to its wire text and back, with one table behind both lookups and the
 * JSON coders.
 */
#include "application/command/CommandScopeKind.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new kind needs its row here and a larger count in the type.
constexpr raw::Table<CommandScopeKind, 3> commandScopeKindScopeKindTable{{
    {CommandScopeKind::none, "none"},
    {CommandScopeKind::activity, "activity"},
    {CommandScopeKind::step, "step"},
}};
} // namespace

std::string_view rawValue(CommandScopeKind kind) { return raw::valueOf(commandScopeKindScopeKindTable, kind); }
std::optional<CommandScopeKind> commandScopeKindFromRaw(std::string_view raw) { return raw::caseOf(commandScopeKindScopeKindTable, raw); }
OXA_RAW_VALUE_CODERS(CommandScopeKind, commandScopeKindScopeKindTable, "CommandScopeKind")

} // namespace oxa
