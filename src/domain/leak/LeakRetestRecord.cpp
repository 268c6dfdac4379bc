/*
 * Works out what happened between the two measurements that bracket a retest and ties the retest
 * enums to their stored strings. Both measurements are treated as running totals, so the methods
 * subtract the start from the end. The window's rate builds on the event difference but takes the
 * sample difference afresh.
 */
#include "domain/leak/LeakRetestRecord.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <algorithm>

namespace oxa {

namespace {
constexpr raw::Table<LeakSampleKind, 2> sampleKindTable{{
    {LeakSampleKind::hands, "hands"},
    {LeakSampleKind::opportunities, "opportunities"},
}};
constexpr raw::Table<LeakRetestOutcome, 3> outcomeTable{{
    {LeakRetestOutcome::improved, "improved"},
    {LeakRetestOutcome::resolved, "resolved"},
    {LeakRetestOutcome::unchanged, "unchanged"},
}};
} // namespace

std::string_view rawValue(LeakSampleKind kind) { return raw::valueOf(sampleKindTable, kind); }
std::optional<LeakSampleKind> leakSampleKindFromRaw(std::string_view text) { return raw::caseOf(sampleKindTable, text); }
OXA_RAW_VALUE_CODERS(LeakSampleKind, sampleKindTable, "LeakSampleKind")

std::string_view rawValue(LeakRetestOutcome outcome) { return raw::valueOf(outcomeTable, outcome); }
std::optional<LeakRetestOutcome> leakRetestOutcomeFromRaw(std::string_view text) { return raw::caseOf(outcomeTable, text); }
OXA_RAW_VALUE_CODERS(LeakRetestOutcome, outcomeTable, "LeakRetestOutcome")

OXA_JSON_CODERS(LeakMeasurement, frequency, sampleSize, eventCount)

int64_t LeakRetestRecord::additionalSample() const {
    // An end total below the start, such as 400 after 500, gives 0 rather than -100.
    return std::max<int64_t>(end.sampleSize - start.sampleSize, 0);
}

std::optional<int64_t> LeakRetestRecord::additionalEvents() const {
    // A count of 0 is a known count and passes; only an absent one ends here.
    if (!start.eventCount || !end.eventCount) return std::nullopt;
    return std::max<int64_t>(*end.eventCount - *start.eventCount, 0);
}

std::optional<double> LeakRetestRecord::windowFrequency() const {
    const auto events = additionalEvents();
    const int64_t sample = end.sampleSize - start.sampleSize;
    // The unclamped difference sends a shrunken sample and an unchanged one out here, before the
    // division.
    if (!events || sample <= 0) return std::nullopt;
    // From 500 to 700 samples and 30 to 50 events this is 20 / 200 * 100 = 10 percent, whatever
    // the two frequency fields say.
    return static_cast<double>(*events) / static_cast<double>(sample) * 100.0;
}

OXA_JSON_CODERS(LeakRetestRecord, trainedAt, completedAt, outcome, sampleKind, start, end)

} // namespace oxa
