#pragma once

#include "support/Date.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace oxa {

// What a sample size counts.
enum class LeakSampleKind { hands, opportunities };

std::string_view rawValue(LeakSampleKind kind);
std::optional<LeakSampleKind> leakSampleKindFromRaw(std::string_view raw);
void to_json(Json& json, const LeakSampleKind& kind);
void from_json(const Json& json, LeakSampleKind& kind);

// The verdict of a judged retest.
enum class LeakRetestOutcome { improved, resolved, unchanged };

std::string_view rawValue(LeakRetestOutcome outcome);
std::optional<LeakRetestOutcome> leakRetestOutcomeFromRaw(std::string_view raw);
void to_json(Json& json, const LeakRetestOutcome& outcome);
void from_json(const Json& json, LeakRetestOutcome& outcome);

// One measurement of a leak's metric.
struct LeakMeasurement {
    double frequency = 0;                  // percent, 0 to 100
    int64_t sampleSize = 0;                // in the unit of the record's sample kind
    std::optional<int64_t> eventCount;     // absent when it was not known

    friend bool operator==(const LeakMeasurement&, const LeakMeasurement&) = default;
};

void to_json(Json& json, const LeakMeasurement& measurement);
void from_json(const Json& json, LeakMeasurement& measurement);

// One judged retest of a leak, with the measurements that opened and closed its window.
struct LeakRetestRecord {
    std::optional<Date> trainedAt;
    Date completedAt;
    LeakRetestOutcome outcome = LeakRetestOutcome::unchanged;
    LeakSampleKind sampleKind = LeakSampleKind::hands;
    LeakMeasurement start;
    LeakMeasurement end;

    // The sample the window added; never negative.
    int64_t additionalSample() const;
    // The events the window added; absent unless both measurements know their count.
    std::optional<int64_t> additionalEvents() const;
    // The rate inside the window, percent; absent without counts or without added sample.
    std::optional<double> windowFrequency() const;

    friend bool operator==(const LeakRetestRecord&, const LeakRetestRecord&) = default;
};

void to_json(Json& json, const LeakRetestRecord& record);
void from_json(const Json& json, LeakRetestRecord& record);

} // namespace oxa
