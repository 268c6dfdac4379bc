#include "domain/leak/LeakRetestRecord.h"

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
void to_json(Json& json, const LeakSampleKind& kind) { json = std::string(rawValue(kind)); }
void from_json(const Json& json, LeakSampleKind& kind) { kind = raw::decode(sampleKindTable, json, "LeakSampleKind"); }

std::string_view rawValue(LeakRetestOutcome outcome) { return raw::valueOf(outcomeTable, outcome); }
std::optional<LeakRetestOutcome> leakRetestOutcomeFromRaw(std::string_view text) { return raw::caseOf(outcomeTable, text); }
void to_json(Json& json, const LeakRetestOutcome& outcome) { json = std::string(rawValue(outcome)); }
void from_json(const Json& json, LeakRetestOutcome& outcome) {
    outcome = raw::decode(outcomeTable, json, "LeakRetestOutcome");
}

void to_json(Json& json, const LeakMeasurement& measurement) {
    json = Json::object();
    json["frequency"] = measurement.frequency;
    json["sampleSize"] = measurement.sampleSize;
    json::putOptional(json, "eventCount", measurement.eventCount);
}

void from_json(const Json& json, LeakMeasurement& measurement) {
    measurement.frequency = json::required<double>(json, "frequency");
    measurement.sampleSize = json::required<int64_t>(json, "sampleSize");
    measurement.eventCount = json::optional<int64_t>(json, "eventCount");
}

int64_t LeakRetestRecord::additionalSample() const {
    return std::max<int64_t>(end.sampleSize - start.sampleSize, 0);
}

std::optional<int64_t> LeakRetestRecord::additionalEvents() const {
    if (!start.eventCount || !end.eventCount) return std::nullopt;
    return std::max<int64_t>(*end.eventCount - *start.eventCount, 0);
}

std::optional<double> LeakRetestRecord::windowFrequency() const {
    const auto events = additionalEvents();
    const int64_t sample = end.sampleSize - start.sampleSize;
    if (!events || sample <= 0) return std::nullopt;
    return static_cast<double>(*events) / static_cast<double>(sample) * 100.0;
}

void to_json(Json& json, const LeakRetestRecord& record) {
    json = Json::object();
    json::putOptional(json, "trainedAt", record.trainedAt);
    json["completedAt"] = record.completedAt;
    json["outcome"] = record.outcome;
    json["sampleKind"] = record.sampleKind;
    json["start"] = record.start;
    json["end"] = record.end;
}

void from_json(const Json& json, LeakRetestRecord& record) {
    record.trainedAt = json::optional<Date>(json, "trainedAt");
    record.completedAt = json::required<Date>(json, "completedAt");
    record.outcome = json::required<LeakRetestOutcome>(json, "outcome");
    record.sampleKind = json::required<LeakSampleKind>(json, "sampleKind");
    record.start = json::required<LeakMeasurement>(json, "start");
    record.end = json::required<LeakMeasurement>(json, "end");
}

} // namespace oxa
