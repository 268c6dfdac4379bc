/*
 * Maps the two replay directions to their wire texts and back, with one table behind both lookups
 * and the JSON coders.
 */
#include "application/command/ReplayStepDirection.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new direction needs a row and a larger count.
constexpr raw::Table<ReplayStepDirection, 2> directionTable{{
    {ReplayStepDirection::next, "next"},
    {ReplayStepDirection::previous, "previous"},
}};
} // namespace

std::string_view rawValue(ReplayStepDirection direction) { return raw::valueOf(directionTable, direction); }
std::optional<ReplayStepDirection> replayStepDirectionFromRaw(std::string_view raw) {
    return raw::caseOf(directionTable, raw);
}
OXA_RAW_VALUE_CODERS(ReplayStepDirection, directionTable, "ReplayStepDirection")

} // namespace oxa
