/*
 * Maps each CommandPolicy to its wire text and back through one table, which the JSON coders also
 * take.
 */
#include "application/command/CommandPolicy.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size is part of the type, so a new policy needs a row and a larger count.
constexpr raw::Table<CommandPolicy, 3> commandPolicyPolicyTable{{
    {CommandPolicy::oxaAllowed, "oxa_allowed"},
    {CommandPolicy::oxaHighlightOnly, "oxa_highlight_only"},
    {CommandPolicy::oxaHidden, "oxa_hidden"},
}};
} // namespace

std::string_view rawValue(CommandPolicy policy) { return raw::valueOf(commandPolicyPolicyTable, policy); }
std::optional<CommandPolicy> commandPolicyFromRaw(std::string_view raw) { return raw::caseOf(commandPolicyPolicyTable, raw); }
OXA_RAW_VALUE_CODERS(CommandPolicy, commandPolicyPolicyTable, "CommandPolicy")

} // namespace oxa
