#pragma once

#include "domain/leak/LeakTargetBounds.h"
#include "support/Date.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The verdict of one progress check.
enum class LeakProgressVerdict { tooEarly, improving, gettingWorse, holding, fixed };

std::string_view rawValue(LeakProgressVerdict verdict);
std::optional<LeakProgressVerdict> leakProgressVerdictFromRaw(std::string_view raw);
void to_json(Json& json, const LeakProgressVerdict& verdict);
void from_json(const Json& json, LeakProgressVerdict& verdict);

// One measurement of the leak's metric, in the unit of its target bounds.
struct LeakProgressMeasurement {
    double value = 0;
    int64_t sampleSize = 0;
    int64_t eventCount = 0;

    friend bool operator==(const LeakProgressMeasurement&, const LeakProgressMeasurement&) = default;
};

void to_json(Json& json, const LeakProgressMeasurement& measurement);
void from_json(const Json& json, LeakProgressMeasurement& measurement);

// One progress check of a leak against its target.
struct LeakProgressCheck {
    Date checkedAt;
    std::optional<Date> throughHandAt;
    LeakProgressVerdict verdict = LeakProgressVerdict::tooEarly;
    LeakProgressMeasurement measurement;
    LeakTargetBounds targetBounds;
    double towardProbability = 0;
    double awayProbability = 0;
    double insideProbability = 0;
    int64_t remainingSample = 0;
    std::optional<int64_t> sampleSinceStart;
    // The newest hands' measurement, when the rate there had gone back on a change the new spots
    // showed, which held the verdict at holding.
    std::optional<LeakProgressMeasurement> recentWindow;

    friend bool operator==(const LeakProgressCheck&, const LeakProgressCheck&) = default;
};

void to_json(Json& json, const LeakProgressCheck& check);
void from_json(const Json& json, LeakProgressCheck& check);

// One improvement episode: from a baseline until the leak is fixed and later returns.
struct LeakProgressEpisode {
    Date baselineDate;
    LeakProgressMeasurement baseline;
    std::optional<Date> fixedAt;
    std::optional<Date> returnedAt;
    std::vector<LeakProgressCheck> checks; // oldest first
    // What the baseline was measured under (the leak's definition, as a short digest): a
    // baseline is only compared with measurements of the same definition. Absent on episodes
    // stored before it was kept.
    std::optional<std::string> baselineDefinition;

    bool isFixed() const { return fixedAt.has_value() && !returnedAt.has_value(); }

    friend bool operator==(const LeakProgressEpisode&, const LeakProgressEpisode&) = default;
};

void to_json(Json& json, const LeakProgressEpisode& episode);
void from_json(const Json& json, LeakProgressEpisode& episode);

// A leak's whole progress history; the last episode is the current one.
struct LeakProgress {
    std::vector<LeakProgressEpisode> episodes;

    std::optional<LeakProgressEpisode> latestEpisode() const;
    // Only the current episode counts: an episode without checks gives none.
    std::optional<LeakProgressCheck> latestCheck() const;
    LeakProgressVerdict latestVerdict() const;

    friend bool operator==(const LeakProgress&, const LeakProgress&) = default;
};

void to_json(Json& json, const LeakProgress& progress);
void from_json(const Json& json, LeakProgress& progress);

} // namespace oxa
