#include "application/telemetry/StatedProfileComparisonOutcome.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<StatedProfileComparisonOutcome, 3> table{{
    {StatedProfileComparisonOutcome::match, "match"},
    {StatedProfileComparisonOutcome::mismatch, "mismatch"},
    {StatedProfileComparisonOutcome::insufficientData, "insufficient_data"},
}};
} // namespace

std::string_view rawValue(StatedProfileComparisonOutcome value) { return raw::valueOf(table, value); }
std::optional<StatedProfileComparisonOutcome> statedProfileComparisonOutcomeFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
