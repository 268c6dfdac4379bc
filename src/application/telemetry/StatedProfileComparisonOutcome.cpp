/*
 * One table maps each comparison outcome to its raw text and back. The catalogue builds its
 * accepted "outcome" values from the header's list through these texts, so a new outcome must be
 * added in both places.
 */
#include "application/telemetry/StatedProfileComparisonOutcome.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<StatedProfileComparisonOutcome, 3> statedProfileComparisonOutcomeTable{{
    {StatedProfileComparisonOutcome::match, "match"},
    {StatedProfileComparisonOutcome::mismatch, "mismatch"},
    {StatedProfileComparisonOutcome::insufficientData, "insufficient_data"},
}};
} // namespace

std::string_view rawValue(StatedProfileComparisonOutcome value) { return raw::valueOf(statedProfileComparisonOutcomeTable, value); }
std::optional<StatedProfileComparisonOutcome> statedProfileComparisonOutcomeFromRaw(std::string_view raw) {
    return raw::caseOf(statedProfileComparisonOutcomeTable, raw);
}

} // namespace oxa
