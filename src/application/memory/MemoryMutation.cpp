/*
 * Converts a mutation's operation and evidence to raw strings and back, with one table per enum
 * serving both directions, so a new enumerator needs a row and a larger table size.
 */
#include "application/memory/MemoryMutation.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<MemoryMutation::Operation, 5> operationTable{{
    {MemoryMutation::Operation::add, "add"},
    {MemoryMutation::Operation::update, "update"},
    {MemoryMutation::Operation::supersede, "supersede"},
    {MemoryMutation::Operation::expire, "expire"},
    {MemoryMutation::Operation::confirm, "confirm"},
}};
// The dreamer lets only recentUserStatement change what the player provided; recentActivity and
// mixed are treated alike there, and both give a dreamed provenance.
constexpr raw::Table<MemoryMutation::Evidence, 3> evidenceTable{{
    {MemoryMutation::Evidence::recentUserStatement, "recent_user_statement"},
    {MemoryMutation::Evidence::recentActivity, "recent_activity"},
    {MemoryMutation::Evidence::mixed, "mixed"},
}};
} // namespace

std::string_view rawValue(MemoryMutation::Operation op) { return raw::valueOf(operationTable, op); }
std::optional<MemoryMutation::Operation> memoryMutationOperationFromRaw(std::string_view raw) {
    return raw::caseOf(operationTable, raw);
}
std::string_view rawValue(MemoryMutation::Evidence evidence) { return raw::valueOf(evidenceTable, evidence); }
std::optional<MemoryMutation::Evidence> memoryMutationEvidenceFromRaw(std::string_view raw) {
    return raw::caseOf(evidenceTable, raw);
}

} // namespace oxa
