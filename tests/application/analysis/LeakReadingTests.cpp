/*
 * Checks which figures a reading takes from a leak: those of the latest progress check if it is
 * usable, otherwise those recorded at detection. detectedLeak() gives the detection side, and
 * check() with withLatestCheck() puts a progress history on top. The two sides use different
 * numbers throughout, so a mixture of both cannot pass for either.
 */
#include "application/analysis/LeakReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

Leak detectedLeak() {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    return Leak(Uuid::random(), std::nullopt, "Hero", GameFormat::cash, "preflop_overfold", LeakLifecycle::new_,
                LeakFixState::awareness, Date{}, Date{}, 0.9, LeakSeverity::low, 3, 31.0, LeakTargetBounds{10, 20}, 120,
                LeakSampleKind::hands, 37, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, {});
}

LeakProgressCheck check(LeakProgressVerdict verdict, double value, int64_t sample) {
    LeakProgressCheck result;
    result.verdict = verdict;
    result.measurement = LeakProgressMeasurement{value, sample, 9};
    // These bounds differ from the 10 to 20 of detection, so a reading that takes the value from
    // the check but the bounds from the leak is noticed.
    result.targetBounds = LeakTargetBounds{12, 18};
    return result;
}

Leak withLatestCheck(std::optional<LeakProgressCheck> latest) {
    Leak leak = detectedLeak();
    LeakProgressEpisode older;
    // This check would be usable by itself. A reading that fell back to the older episode would
    // show 25 over 80 instead of 31 over 120.
    older.checks.push_back(check(LeakProgressVerdict::improving, 25, 80)); // never consulted
    LeakProgressEpisode current;
    if (latest) current.checks.push_back(*latest);
    leak.progress = LeakProgress{{older, current}};
    return leak;
}

const LeakReading detection(31.0, 120, 37, LeakTargetBounds{10, 20}, false);

TEST(LeakReading, DetectionFiguresWithoutAUsableLatestCheck) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Leak leak;
    };
    // The last three cases carry the verdict holding, which is accepted with 22.5 over 40 in the
    // next test, so only the bad figure rules them out. For tooEarly the verdict decides, even
    // with a sample of 500.
    const std::vector<Case> cases = {
        {"no progress", detectedLeak()},
        {"latest episode without check", withLatestCheck(std::nullopt)},
        {"too early with a large sample", withLatestCheck(check(LeakProgressVerdict::tooEarly, 22.5, 500))},
        {"sample 0", withLatestCheck(check(LeakProgressVerdict::holding, 22.5, 0))},
        {"infinite value", withLatestCheck(check(LeakProgressVerdict::holding, infinity, 40))},
        {"NaN value", withLatestCheck(check(LeakProgressVerdict::holding, nan, 40))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeakReading(c.leak), detection);
    }
}

TEST(LeakReading, UsableCheckCarriesItsOwnFiguresAndBounds) {
    for (auto verdict : {LeakProgressVerdict::holding, LeakProgressVerdict::improving, LeakProgressVerdict::gettingWorse,
                         LeakProgressVerdict::fixed}) {
        const LeakReading reading(withLatestCheck(check(verdict, 22.5, 40)));
        EXPECT_EQ(reading, LeakReading(22.5, 40, 9, LeakTargetBounds{12, 18}, true));
    }
}

TEST(LeakReading, EmptyDetectionSampleIsKept) {
    Leak leak = detectedLeak();
    // A sample of 0 rules out a progress check, but the detection figures are taken as they stand.
    leak.sampleSize = 0;
    const LeakReading reading(leak);
    EXPECT_EQ(reading.sampleSize, 0);
    EXPECT_EQ(reading.value, 31.0);
}

TEST(LeakReading, Equality) {
    EXPECT_NE(LeakReading(1, 2, 3, LeakTargetBounds{0, 5}, true), LeakReading(1, 2, 3, LeakTargetBounds{0, 5}, false));
    // NaN is unequal to itself, and the comparison of readings follows that, even for one and the
    // same object.
    const LeakReading nanReading(std::nan(""), 2, 3, LeakTargetBounds{0, 5}, true);
    EXPECT_NE(nanReading, nanReading);
}

} // namespace
} // namespace oxa
