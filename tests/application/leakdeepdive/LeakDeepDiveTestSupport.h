#pragma once

#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

// A stored leak with one preflop evidence spot and the band 0...30; callers change fields.
inline Leak deepDiveLeak(const std::string& leakId, LeakLifecycle status = LeakLifecycle::new_,
                         LeakFixState fixState = LeakFixState::awareness,
                         LeakSampleKind sampleKind = LeakSampleKind::hands) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = Street::preflop;
    spot.heroPosition = Position::sb;
    return Leak(Uuid::random(), std::nullopt, "Hero", GameFormat::cash, leakId, status, fixState, Date{0}, Date{0}, 0.5,
                LeakSeverity::medium, 1.0, 40, LeakTargetBounds{0, 30}, 200, sampleKind, 10, LeakEvidenceSet({spot}), 0,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

inline LeakSpec deepDiveSpec(const std::string& id, LeakTrainingMode mode = LeakTrainingMode::policyBacked) {
    LeakSpec spec;
    spec.id = id;
    spec.displayName = "Name " + id;
    spec.category = "preflop play";
    spec.metricId = "cbet_rate";
    spec.trainingMode = mode;
    spec.threshold = LeakThreshold{0, 30, 50};
    return spec;
}

inline LeakProgressCheck progressCheck(LeakProgressVerdict verdict, double value, int64_t remainingSample = 0,
                                       std::optional<int64_t> sampleSinceStart = std::nullopt,
                                       LeakTargetBounds bounds = {0, 30}) {
    LeakProgressCheck check;
    check.checkedAt = Date{1000};
    check.verdict = verdict;
    check.measurement = LeakProgressMeasurement{value, 80, 20};
    check.targetBounds = bounds;
    check.remainingSample = remainingSample;
    check.sampleSinceStart = sampleSinceStart;
    return check;
}

inline LeakProgressEpisode progressEpisode(Date baselineDate, double baselineValue,
                                           std::vector<LeakProgressCheck> checks = {},
                                           std::optional<Date> fixedAt = std::nullopt) {
    LeakProgressEpisode episode;
    episode.baselineDate = baselineDate;
    episode.baseline = LeakProgressMeasurement{baselineValue, 100, 40};
    episode.fixedAt = fixedAt;
    episode.checks = std::move(checks);
    return episode;
}

// Noon UTC of a civil day, so that the short date is the same day in every zone near UTC.
inline Date civilNoon(int64_t year, int month, int day) {
    return dateFromCivil(CivilDateTime{year, month, day, 12, 0, 0, 0});
}

// The day the texts are read on: a date of 2026 is written without its year.
inline const Date today = civilNoon(2026, 12, 29);

} // namespace oxa::testing
