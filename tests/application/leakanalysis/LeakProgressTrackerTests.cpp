#include "application/leakanalysis/LeakProgressTracker.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace oxa {
namespace {

using testing::CountingMeasuring;
using testing::joined;
using testing::progressHand;
using testing::progressHands;
using testing::progressLeak;
using testing::progressSpec;

constexpr double clockSeconds = 900000;
// Baseline hands are played from 1000 on; the leak is detected at 1500; later hands from 2000.
constexpr double detectedSeconds = 1500;
constexpr double laterSeconds = 2000;

class LeakProgressTrackerTest : public ::testing::Test {
protected:
    std::shared_ptr<CountingMeasuring> measuring = std::make_shared<CountingMeasuring>();
    LeakProgressTracker tracker{measuring, [] { return Date{clockSeconds}; }};
};

struct VerdictCase {
    const char* name;
    double targetLow, targetHigh;
    int baselineTaken, baselineMissed;
    int laterTaken, laterMissed;
    LeakProgressVerdict verdict;
};

class LeakProgressVerdicts : public LeakProgressTrackerTest, public ::testing::WithParamInterface<VerdictCase> {};

// Policy: every probability threshold 0.8, m = 20, no recent window. Probabilities of the
// share belief Beta(e + 0.5, n - e + 0.5) noted per case; a baseline outside the target moves
// them only as far as the hands show a change at all ("changed": the two samples' Jeffreys
// Bayes factor, "unchanged" and "changed" alike beforehand), which they are multiplied by.
TEST_P(LeakProgressVerdicts, JudgeTheHandsSinceTheBaseline) {
    const auto& c = GetParam();
    const auto spec = progressSpec("leak.a", "rate", c.targetLow, c.targetHigh);
    const auto leak = progressLeak("leak.a", {c.targetLow, c.targetHigh}, Date{detectedSeconds});
    const auto hands = joined(progressHands(1000, c.baselineTaken, c.baselineMissed),
                              progressHands(laterSeconds, c.laterTaken, c.laterMissed));

    const auto updated = tracker.update(leak, spec, hands);

    ASSERT_TRUE(updated.progress) << c.name;
    ASSERT_EQ(updated.progress->episodes.size(), 1u) << c.name;
    const auto& episode = updated.progress->episodes.front();
    ASSERT_EQ(episode.checks.size(), 1u) << c.name;
    EXPECT_EQ(episode.checks.front().verdict, c.verdict) << c.name;
    EXPECT_EQ(episode.fixedAt.has_value(), c.verdict == LeakProgressVerdict::fixed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Series, LeakProgressVerdicts,
    ::testing::Values(
        // Too often: ceiling 0..20 from a baseline of 30%.
        VerdictCase{"ceiling 10 of 100 is inside with 0.996, changed 0.88", 0, 20, 12, 28, 10, 90,
                    LeakProgressVerdict::fixed},
        VerdictCase{"ceiling 60 of 300 after 120 of 400 is below 30 with 1, changed 0.85, inside 0.42", 0, 20, 120,
                    280, 60, 240, LeakProgressVerdict::improving},
        VerdictCase{"ceiling 27 of 40 is above 30 with 1, changed 0.98", 0, 20, 12, 28, 27, 13,
                    LeakProgressVerdict::gettingWorse},
        VerdictCase{"ceiling unchanged at 12 of 40", 0, 20, 12, 28, 12, 28, LeakProgressVerdict::holding},
        VerdictCase{"ceiling unchanged at 121 of 400, changed 0.05", 0, 20, 120, 280, 121, 279,
                    LeakProgressVerdict::holding},
        VerdictCase{"ceiling 14 of 40 is above 30 with only 0.76", 0, 20, 12, 28, 14, 26,
                    LeakProgressVerdict::holding},
        // Unchanged play gives samples this far from a baseline of 40 spots one time in six: below
        // 30 with 0.92 alone, but changed only 0.23.
        VerdictCase{"ceiling 8 of 40 after 12 of 40 is no clear change", 0, 20, 12, 28, 8, 32,
                    LeakProgressVerdict::holding},
        VerdictCase{"ceiling 20 of 40 after 12 of 40 is above 30 with 0.996, changed 0.49", 0, 20, 12, 28, 20, 20,
                    LeakProgressVerdict::holding},
        VerdictCase{"ceiling 19 spots is one short", 0, 20, 12, 28, 5, 14, LeakProgressVerdict::tooEarly},
        // Too rarely: floor 50..100 from a baseline of 30%. The evaluator's event count is the
        // missed actions here; the belief must still be about the actions taken.
        VerdictCase{"floor unchanged at 12 of 40", 50, 100, 12, 28, 12, 28, LeakProgressVerdict::holding},
        VerdictCase{"floor unchanged at 121 of 400, changed 0.05", 50, 100, 120, 280, 121, 279,
                    LeakProgressVerdict::holding},
        VerdictCase{"floor 28 of 40 is inside with 0.995, changed 0.99", 50, 100, 12, 28, 28, 12,
                    LeakProgressVerdict::fixed},
        VerdictCase{"floor 170 of 400 after 120 of 400 is above 30 with 1, changed 0.98", 50, 100, 120, 280, 170,
                    230, LeakProgressVerdict::improving},
        VerdictCase{"floor 20 of 40 after 12 of 40 is above 30 with 0.996, changed 0.49", 50, 100, 12, 28, 20, 20,
                    LeakProgressVerdict::holding},
        VerdictCase{"floor 1 of 40 is below 30 with 1, changed 0.99", 50, 100, 12, 28, 1, 39,
                    LeakProgressVerdict::gettingWorse},
        VerdictCase{"floor 4 of 40 after 12 of 40 is below 30 with 0.999, changed 0.70", 50, 100, 12, 28, 4, 36,
                    LeakProgressVerdict::holding},
        // A baseline of 0% (or 100%): every share belief lies above 0 (below 100), yet nothing changed.
        VerdictCase{"floor unchanged at 0 of 40", 50, 100, 0, 40, 0, 40, LeakProgressVerdict::holding},
        VerdictCase{"ceiling unchanged at 40 of 40", 0, 20, 40, 0, 40, 0, LeakProgressVerdict::holding},
        // Baseline inside the target: toward and away are 0, and nothing is left to fix (a
        // target that moved, or a graded target of other hands, took the baseline in).
        VerdictCase{"inside baseline stays inside", 10, 40, 8, 32, 8, 32, LeakProgressVerdict::holding},
        VerdictCase{"inside baseline drifts but cannot improve", 10, 40, 8, 32, 18, 22,
                    LeakProgressVerdict::holding}),
    testing::CaseName{});

TEST_F(LeakProgressTrackerTest, ShareBeliefCountsTheActionsTheFrequencyCounts) {
    const auto spec = progressSpec("leak.a", "rate", 50, 100);
    const auto hands = progressHands(laterSeconds, 3, 7);
    // 30% of 10 taken; the evidence kept 2 spots (duplicates removed or missed actions listed).
    LeakMetricResult result;
    result.frequency = 30;
    result.sampleSize = 10;
    result.eventCount = 2;
    EXPECT_EQ(tracker.belief(spec, hands, result, 20, "Hero"), LeakValueBelief::share(3, 10));
}

TEST_F(LeakProgressTrackerTest, FirstCheckCarriesTheMeasurement) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 25}, Date{detectedSeconds});
    const auto updated =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 8, 32)));

    const auto& episode = updated.progress->episodes.front();
    EXPECT_EQ(episode.baselineDate, Date{1039});
    EXPECT_EQ(episode.baseline, (LeakProgressMeasurement{30, 40, 12}));
    const auto& check = episode.checks.front();
    EXPECT_EQ(check.checkedAt, Date{clockSeconds});
    EXPECT_EQ(check.throughHandAt, Date{laterSeconds + 39});
    EXPECT_EQ(check.measurement, (LeakProgressMeasurement{20, 40, 8}));
    // The target of the leak definition as measured, not the leak's stored one.
    EXPECT_EQ(check.targetBounds, (LeakTargetBounds{0, 20}));
    // The belief's 0.9203, 0.0797 and 0.484, each times the 0.2316 that the rate changed at all.
    EXPECT_NEAR(check.towardProbability, 0.2131, 1e-4);
    EXPECT_NEAR(check.awayProbability, 0.0185, 1e-4);
    EXPECT_NEAR(check.insideProbability, 0.1121, 1e-3);
    EXPECT_EQ(check.remainingSample, 0);
    EXPECT_EQ(check.sampleSinceStart, 40);
}

TEST_F(LeakProgressTrackerTest, GradedTargetOfTheMeasurementIsTheOneJudged) {
    measuring->gradedThreshold = LeakThreshold{0, 35, 20};
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    // 30% against the graded ceiling of 35 lies inside; against the catalogue's 20 it would not.
    const auto updated =
        tracker.update(leak, spec, joined(progressHands(1000, 160, 240), progressHands(laterSeconds, 300, 700)));
    const auto& check = updated.progress->episodes.front().checks.front();
    EXPECT_EQ(check.targetBounds, (LeakTargetBounds{0, 35}));
    EXPECT_EQ(check.verdict, LeakProgressVerdict::fixed);
}

TEST_F(LeakProgressTrackerTest, TooEarlyWithoutHandsSinceTheBaseline) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 25}, Date{detectedSeconds});
    const auto updated = tracker.update(leak, spec, progressHands(1000, 12, 28));

    const auto& check = updated.progress->episodes.front().checks.front();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::tooEarly);
    EXPECT_FALSE(check.throughHandAt);
    EXPECT_EQ(check.measurement, LeakProgressMeasurement{});
    EXPECT_EQ(check.targetBounds, (LeakTargetBounds{0, 25})); // the leak's stored bounds
    EXPECT_EQ(check.towardProbability, 0);
    EXPECT_EQ(check.remainingSample, 20);
    EXPECT_EQ(check.sampleSinceStart, 0);
}

TEST_F(LeakProgressTrackerTest, OneShortOfTheMinimumIsTooEarlyWithOneToGo) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const auto updated =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 0, 19)));
    const auto& check = updated.progress->episodes.front().checks.front();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::tooEarly);
    EXPECT_EQ(check.remainingSample, 1);
    EXPECT_EQ(check.insideProbability, 0);
    EXPECT_EQ(check.towardProbability, 0);
    EXPECT_EQ(check.awayProbability, 0);
}

TEST_F(LeakProgressTrackerTest, ZeroRetestSampleMeansAMinimumOfOne) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20, 20, 0);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const auto updated =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 0, 1)));
    const auto& check = updated.progress->episodes.front().checks.front();
    EXPECT_NE(check.verdict, LeakProgressVerdict::tooEarly);
    EXPECT_EQ(check.remainingSample, 0);
}

TEST_F(LeakProgressTrackerTest, NoBaselineWithoutHandsOrSampleUpToDetection) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    // Every hand after detection.
    EXPECT_FALSE(tracker.update(leak, spec, progressHands(laterSeconds, 10, 30)).progress);
    // Hands up to detection, none in the metric's denominator.
    std::vector<ParsedHand> outside{progressHand(1000, "none"), progressHand(1001, "none")};
    EXPECT_FALSE(tracker.update(leak, spec, joined(outside, progressHands(laterSeconds, 10, 30))).progress);
}

TEST_F(LeakProgressTrackerTest, HandAtTheDetectionDateBelongsToTheBaseline) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const auto updated = tracker.update(leak, spec, {progressHand(detectedSeconds, "taken")});
    ASSERT_TRUE(updated.progress);
    EXPECT_EQ(updated.progress->episodes.front().baselineDate, Date{detectedSeconds});
}

TEST_F(LeakProgressTrackerTest, ProgressWithoutEpisodesIsLeftAlone) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    leak.progress = LeakProgress{};
    EXPECT_EQ(tracker.update(leak, spec, progressHands(1000, 12, 28)), leak);
}

TEST_F(LeakProgressTrackerTest, AnUnchangedSituationKeepsItsFirstCheck) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const auto hands = joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 12, 28));

    const auto once = tracker.update(leak, spec, hands);
    LeakProgressTracker later{measuring, [] { return Date{clockSeconds + 3600}; }};
    const auto twice = later.update(once, spec, hands);

    ASSERT_EQ(twice.progress->episodes.back().checks.size(), 1u);
    EXPECT_EQ(twice.progress->episodes.back().checks.front().checkedAt, Date{clockSeconds});

    // One more hand is a new situation.
    const auto thrice = later.update(twice, spec, joined(hands, {progressHand(laterSeconds + 100, "missed")}));
    EXPECT_EQ(thrice.progress->episodes.back().checks.size(), 2u);
}

TEST(LeakProgressTrackerAppendCheck, ComparesWhatTheSituationIsMadeOf) {
    const LeakProgressCheck base{Date{1}, Date{50}, LeakProgressVerdict::holding, {30, 40, 12}, {0, 20}, 0.4, 0.5,
                                 0.1, 0, 40, std::nullopt};
    struct Case {
        const char* name;
        std::function<void(LeakProgressCheck&)> change;
        bool appended;
    };
    const std::vector<Case> cases{
        {"checked later, other probabilities", [](auto& c) { c.checkedAt = Date{99}; c.towardProbability = 0.9; c.awayProbability = 0; c.insideProbability = 1; c.remainingSample = 3; }, false},
        {"verdict", [](auto& c) { c.verdict = LeakProgressVerdict::improving; }, true},
        {"value", [](auto& c) { c.measurement.value = 31; }, true},
        {"sample", [](auto& c) { c.measurement.sampleSize = 41; }, true},
        {"events", [](auto& c) { c.measurement.eventCount = 13; }, true},
        {"lower bound", [](auto& c) { c.targetBounds.minExpected = 1; }, true},
        {"upper bound", [](auto& c) { c.targetBounds.maxExpected = 21; }, true},
        {"through hand", [](auto& c) { c.throughHandAt = Date{51}; }, true},
        {"through hand absent", [](auto& c) { c.throughHandAt.reset(); }, true},
        {"sample since start", [](auto& c) { c.sampleSinceStart = 41; }, true},
        {"sample since start absent", [](auto& c) { c.sampleSinceStart.reset(); }, true},
    };
    for (const auto& c : cases) {
        LeakProgressEpisode episode{Date{0}, {}, std::nullopt, std::nullopt, {base}, std::nullopt};
        LeakProgressCheck next = base;
        c.change(next);
        LeakProgressTracker::appendCheck(next, episode);
        EXPECT_EQ(episode.checks.size(), c.appended ? 2u : 1u) << c.name;
    }
    LeakProgressEpisode empty{Date{0}, {}, std::nullopt, std::nullopt, {}, std::nullopt};
    LeakProgressTracker::appendCheck(base, empty);
    EXPECT_EQ(empty.checks.size(), 1u);
}

TEST_F(LeakProgressTrackerTest, FixedAtIsTheLatestMeasuredHandNotTheClock) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const auto updated =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 10, 90)));
    EXPECT_EQ(updated.progress->episodes.front().fixedAt, Date{laterSeconds + 99});
}

// A leak fixed at 3000 with an earlier open history, its baseline of the definition `spec`.
Leak fixedLeak(LeakTargetBounds target, const LeakSpec& spec) {
    auto leak = progressLeak("leak.a", target, Date{detectedSeconds});
    LeakProgressEpisode episode{Date{1039}, {30, 40, 12}, Date{3000}, std::nullopt, {}, CountingMeasuring().definitionOf(spec)};
    episode.checks.push_back(LeakProgressCheck{Date{5}, Date{3000}, LeakProgressVerdict::fixed, {10, 100, 10},
                                               target, 0, 0, 0.99, 0, 100, std::nullopt});
    leak.progress = LeakProgress{{episode}};
    return leak;
}

TEST_F(LeakProgressTrackerTest, AFixHoldsWhileThePostFixSampleIsSmall) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    // Ten hands after the fix, every one of them the leak: too few to call it back.
    const auto updated = tracker.update(fixedLeak({0, 20}, spec), spec, progressHands(3001, 10, 0));

    ASSERT_EQ(updated.progress->episodes.size(), 1u);
    const auto& episode = updated.progress->episodes.front();
    EXPECT_FALSE(episode.returnedAt);
    const auto& check = episode.checks.back();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::fixed);
    EXPECT_EQ(check.remainingSample, 0);
    EXPECT_EQ(check.measurement, (LeakProgressMeasurement{100, 10, 10}));
    // Beta(10.5, 0.5) has almost nothing below 20%.
    EXPECT_LT(check.insideProbability, 1e-6);
    EXPECT_EQ(check.sampleSinceStart, 10);
}

TEST_F(LeakProgressTrackerTest, AFixWithoutNewHandsIsCheckedInsideWithCertainty) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto updated = tracker.update(fixedLeak({0, 22}, spec), spec, progressHands(1000, 12, 28));
    const auto& check = updated.progress->episodes.front().checks.back();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::fixed);
    EXPECT_EQ(check.insideProbability, 1);
    EXPECT_EQ(check.measurement, LeakProgressMeasurement{});
    EXPECT_EQ(check.targetBounds, (LeakTargetBounds{0, 22}));
    EXPECT_FALSE(check.throughHandAt);
    EXPECT_EQ(check.sampleSinceStart, 0);
}

TEST_F(LeakProgressTrackerTest, AReturnedLeakOpensANewEpisode) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto before = fixedLeak({0, 20}, spec);
    const auto hands = joined(progressHands(1000, 12, 28), progressHands(3001, 20, 20));
    const auto updated = tracker.update(before, spec, hands);

    ASSERT_EQ(updated.progress->episodes.size(), 2u);
    const auto& old = updated.progress->episodes.front();
    EXPECT_EQ(old.fixedAt, Date{3000});
    EXPECT_EQ(old.returnedAt, Date{3040});
    EXPECT_EQ(old.checks, before.progress->episodes.front().checks); // no check for the return itself

    const auto& reopened = updated.progress->episodes.back();
    EXPECT_EQ(reopened.baselineDate, Date{3040});
    EXPECT_EQ(reopened.baseline, (LeakProgressMeasurement{50, 40, 20}));
    EXPECT_FALSE(reopened.fixedAt);
    EXPECT_FALSE(reopened.returnedAt);
    ASSERT_EQ(reopened.checks.size(), 1u);
    const auto& check = reopened.checks.front();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::tooEarly);
    EXPECT_EQ(check.throughHandAt, Date{3040});
    EXPECT_EQ(check.measurement, reopened.baseline);
    EXPECT_EQ(check.remainingSample, 20);
    EXPECT_EQ(check.towardProbability + check.awayProbability + check.insideProbability, 0);
    EXPECT_EQ(check.sampleSinceStart, 40);

    // The next update works on the new episode only.
    const auto next = tracker.update(updated, spec, hands);
    EXPECT_EQ(next.progress->episodes.front(), old);
}

TEST_F(LeakProgressTrackerTest, AFloorFixStaysFixedWhileTheRateStaysInside) {
    // Floor 50..100 fixed; 30 of 40 taken since is inside. Read on the missed actions (10 of
    // 40) the leak would look returned.
    const auto spec = progressSpec("leak.a", "rate", 50, 100);
    const auto updated = tracker.update(fixedLeak({50, 100}, spec), spec, progressHands(3001, 30, 10));
    ASSERT_EQ(updated.progress->episodes.size(), 1u);
    EXPECT_EQ(updated.progress->episodes.front().checks.back().verdict, LeakProgressVerdict::fixed);
}

struct WindowCase {
    const char* name;
    int counted;        // hands in the metric's denominator
    int outside;        // hands outside it, every other hand when there are any
    double multiples;   // recentWindowMinimums
    size_t windowHands; // 0: no second measurement
};

class LeakProgressRecentWindow : public LeakProgressTrackerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LeakProgressRecentWindow, MeasuresTheNewestHandsWorthOfTheWindow) {
    const auto& c = GetParam();
    measuring->policy.recentWindowMinimums = c.multiples;
    const auto spec = progressSpec("leak.a", "rate", 0, 20, 20, 100);
    std::vector<ParsedHand> hands;
    for (int i = 0; i < c.counted + c.outside; ++i) {
        const bool counted = c.outside == 0 || i % 2 == 0;
        hands.push_back(progressHand(laterSeconds + i, counted ? (i % 4 < 2 ? "taken" : "missed") : "none"));
    }
    measuring->measuredHandCounts.clear();
    const auto measured = tracker.measure(spec, hands, 100, "Hero");

    ASSERT_TRUE(measured) << c.name;
    EXPECT_EQ(measured->sampleSinceStart, c.counted) << c.name;
    if (c.windowHands == 0) {
        EXPECT_EQ(measuring->measuredHandCounts, std::vector<size_t>{hands.size()}) << c.name;
    } else {
        EXPECT_EQ(measuring->measuredHandCounts, (std::vector<size_t>{hands.size(), c.windowHands})) << c.name;
        EXPECT_EQ(measuring->measuredHands.back().front().timestamp, hands[hands.size() - c.windowHands].timestamp);
    }
    EXPECT_EQ(measured->throughHandAt, hands.back().timestamp) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LeakProgressRecentWindow,
                         ::testing::Values(WindowCase{"1000 of 1000 with m 100 and 3 minimums", 1000, 0, 3, 300},
                                           WindowCase{"sample of 500 in 1000 hands", 500, 500, 3, 600},
                                           WindowCase{"sample equal to the window", 300, 0, 3, 0},
                                           WindowCase{"sample below the window", 200, 0, 3, 0}));

TEST_F(LeakProgressTrackerTest, MeasurementErrorsReachTheCaller) {
    struct Failing final : LeakProgressTracker::Measuring {
        LeakMeasurer::Measurement measure(const LeakSpec&, const std::vector<ParsedHand>&,
                                          const std::string&) const override {
            throw std::runtime_error("metric refused");
        }
        GradingPolicy::Progress progressPolicy() const override { return {}; }
        bool valueIsShareOfSample(const LeakSpec&) const override { return true; }
    };
    const LeakProgressTracker failing{std::make_shared<Failing>(), [] { return Date{0}; }};
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    EXPECT_THROW(failing.update(progressLeak("leak.a", {0, 20}, Date{detectedSeconds}), spec,
                                progressHands(1000, 1, 1)),
                 std::runtime_error);
}

// A real change is credited as surely as the new spots show it, judged on every one of them,
// with the shipped rulebook's progress values; the recent window only guards the direction.
// Rates are spread evenly over their spots, so any run of them plays the rate it names.
class LeakProgressCreditsARealChange : public ::testing::Test {
protected:
    struct Play {
        int spots;
        double rate; // percent of the spots the action is taken in
    };
    std::shared_ptr<CountingMeasuring> measuring = [] {
        auto shipped = std::make_shared<CountingMeasuring>();
        shipped->policy = GradingPolicy::Progress{0.8, 0.8, 0.75, 0.8, 3, 60};
        return shipped;
    }();
    LeakProgressTracker tracker{measuring, [] { return Date{clockSeconds}; }};

    // The spots after `start`, one second apart, the action taken in `rate` percent of them.
    static void play(std::vector<ParsedHand>& hands, double& seconds, Play played) {
        const auto tenths = static_cast<int64_t>(std::llround(played.rate * 10));
        for (int64_t spot = 0; spot < played.spots; ++spot) {
            const bool taken = (spot + 1) * tenths / 1000 > spot * tenths / 1000;
            hands.push_back(progressHand(seconds++, taken ? "taken" : "missed"));
        }
    }
    // The leak found on `baseline`, then judged on the plays after it, in order.
    LeakProgressCheck judged(const LeakSpec& spec, Play baseline, const std::vector<Play>& since) const {
        std::vector<ParsedHand> hands;
        double seconds = 1000;
        play(hands, seconds, baseline);
        const auto leak = progressLeak(spec.id, {spec.threshold.minExpected, spec.threshold.maxExpected},
                                       Date{seconds - 1});
        seconds = 1'000'000;
        for (const Play& played : since) play(hands, seconds, played);
        const auto updated = tracker.update(leak, spec, hands);
        return updated.progress->episodes.back().checks.back();
    }
};

// The catalogue's targets and minimum new samples; baselines as an account of a few thousand
// hands finds them.
const LeakSpec buttonOpens = progressSpec("preflop.btn_open_too_tight", "open_enter_rate", 35, 100, 50, 40);
const LeakSpec cbets = progressSpec("cbet.cbet_too_rarely", "cbet_rate", 45, 100, 60, 40);
const LeakSpec riverCalls = progressSpec("postflop.overcalling_river", "street_call_rate", 0, 45, 25, 25);
// A gap between two rates, in points, whose ceiling 12 points lie far above (the stand-in reads
// a gap 10 points below the share).
const LeakSpec passiveGap = progressSpec("preflop.passive_preflop_gap", "vpip_pfr_gap", 0, 4, 200, 150);

TEST_F(LeakProgressCreditsARealChange, IdenticalPlayHoldsAtEverySample) {
    struct Found {
        const LeakSpec& spec;
        Play baseline;
    };
    for (const Found& leak : {Found{buttonOpens, {520, 28.8}}, Found{cbets, {1200, 20.1}},
                              Found{riverCalls, {300, 56.7}}, Found{passiveGap, {1500, 22}}}) {
        for (const int spots : {int(leak.spec.retestMinAdditionalSample), 75, 120, 300, 1000, 2000, 3000}) {
            if (spots < leak.spec.retestMinAdditionalSample) continue; // too early to judge
            const auto check = judged(leak.spec, leak.baseline, {{spots, leak.baseline.rate}});
            EXPECT_EQ(check.verdict, LeakProgressVerdict::holding) << leak.spec.id << " at " << spots << " spots";
        }
    }
}

TEST_F(LeakProgressCreditsARealChange, VerdictsACoachWouldGive) {
    struct Case {
        const char* name;
        const LeakSpec& spec;
        Play baseline;
        std::vector<Play> since;
        LeakProgressVerdict verdict;
        int64_t judgedSpots; // what the verdict rests on
        bool heldByTheNewestHands = false;
    };
    using V = LeakProgressVerdict;
    const Case cases[] = {
        {"button opens 28.8% then 38.8% over 3,000 spots: inside the floor of 35%", buttonOpens, {520, 28.8},
         {{3000, 38.8}}, V::fixed, 3000},
        {"c-bets 20.1% then 30.1% over 3,000 spots: nearer the floor of 45%", cbets, {1200, 20.1}, {{3000, 30.1}},
         V::improving, 3000},
        {"river calls 56.7% then 41.7% over 3,000 spots: inside the ceiling of 45%", riverCalls, {300, 56.7},
         {{3000, 41.7}}, V::fixed, 3000},
        {"river calls 56.7% then 66.7% over 3,000 spots", riverCalls, {300, 56.7}, {{3000, 66.7}}, V::gettingWorse,
         3000},
        {"button opens 2 points more at 75 spots", buttonOpens, {520, 28.8}, {{75, 30.8}}, V::holding, 75},
        {"c-bets 5 points more at 75 spots", cbets, {1200, 20.1}, {{75, 25.1}}, V::holding, 75},
        {"river calls 3 points less at 75 spots", riverCalls, {300, 56.7}, {{75, 53.7}}, V::holding, 75},
        {"river calls 5 points less at 75 spots", riverCalls, {300, 56.7}, {{75, 51.7}}, V::holding, 75},
        // Better over 2,200 spots, but the newest 120 are back at the old rate.
        {"button opens 38.8% for 2,000 spots, then 28.8% for the last 200", buttonOpens, {520, 28.8},
         {{2000, 38.8}, {200, 28.8}}, V::holding, 2200, true},
        {"river calls 66.7% for 2,000 spots, then 56.7% for the last 200", riverCalls, {300, 56.7},
         {{2000, 66.7}, {200, 56.7}}, V::holding, 2200, true},
        // The newest 120 spots a little below the 38.8% of the rest: still nearer it than the old rate.
        {"button opens 38.8% for 2,000 spots, then 36% for the last 120", buttonOpens, {520, 28.8},
         {{2000, 38.8}, {120, 36}}, V::fixed, 2120},
        // A resampled belief rests on the newest 2,000 spots.
        {"a gap of 12 points then 6 over 3,000 hands", passiveGap, {1500, 22}, {{3000, 16}}, V::improving, 2000},
        {"a gap of 12 points then 3 over 3,000 hands: inside the ceiling of 4", passiveGap, {1500, 22}, {{3000, 13}},
         V::fixed, 2000},
    };
    for (const Case& c : cases) {
        const auto check = judged(c.spec, c.baseline, c.since);
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        EXPECT_EQ(check.measurement.sampleSize, c.judgedSpots) << c.name;
        EXPECT_EQ(check.recentWindow.has_value(), c.heldByTheNewestHands) << c.name;
    }
}

// A baseline measured under another definition of the leak is measured again before anything is
// judged against it: a change of target, metric or grading alone is never told as the player's.
class LeakProgressAcrossADefinitionChange : public LeakProgressTrackerTest {
protected:
    // Found at 30% on 400 spots under a ceiling of 20, judged once on 400 spots of the same play.
    Leak judgedOnce(const LeakSpec& spec, const std::vector<ParsedHand>& hands) const {
        return tracker.update(progressLeak(spec.id, {0, 20}, Date{detectedSeconds}), spec, hands);
    }
    const std::vector<ParsedHand> samePlay = joined(progressHands(1000, 120, 280), progressHands(laterSeconds, 120, 280));
};

TEST_F(LeakProgressAcrossADefinitionChange, AWiderTargetIsNoFix) {
    const auto found = judgedOnce(progressSpec("leak.a", "rate", 0, 20), samePlay);
    ASSERT_EQ(found.progress->episodes.back().checks.back().verdict, LeakProgressVerdict::holding);

    // The ceiling raised to 35: the same 30% now lies inside it, which the player did nothing for.
    const auto wider = tracker.update(found, progressSpec("leak.a", "rate", 0, 35), samePlay);
    const auto& episode = wider.progress->episodes.back();
    EXPECT_EQ(episode.checks.back().verdict, LeakProgressVerdict::holding);
    EXPECT_FALSE(episode.fixedAt);
    EXPECT_EQ(episode.baselineDate, Date{1399});
    EXPECT_EQ(episode.baseline, (LeakProgressMeasurement{30, 400, 120}));
    EXPECT_EQ(episode.checks.size(), 2u); // the first check kept
    EXPECT_EQ(episode.checks.back().targetBounds, (LeakTargetBounds{0, 35}));
}

TEST_F(LeakProgressAcrossADefinitionChange, OtherGradingOfTheSameSpotsIsMeasuredAgain) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    const auto found = judgedOnce(spec, samePlay);
    // New grading rows count 8 points more of the same spots as the leak's action: against the
    // old baseline of 30% that would read 38% as getting worse.
    measuring->grading = "|rows v2";
    measuring->gradingOffset = 8;
    const auto regraded = tracker.update(found, spec, samePlay);
    const auto& episode = regraded.progress->episodes.back();
    EXPECT_EQ(episode.baseline.value, 38);
    EXPECT_EQ(episode.checks.back().verdict, LeakProgressVerdict::holding);
    EXPECT_EQ(episode.baselineDefinition, measuring->definitionOf(spec));

    // Under an unchanged definition nothing is measured again: a second update adds nothing.
    measuring->measuredHandCounts.clear();
    const auto again = tracker.update(regraded, spec, samePlay);
    EXPECT_EQ(again.progress, regraded.progress);
    EXPECT_EQ(measuring->measuredHandCounts, std::vector<size_t>{400}); // the new spots only
}

TEST_F(LeakProgressAcrossADefinitionChange, AFixTheNewTargetDoesNotTakeInOpensAgainWithoutComingBack) {
    // Found at 40% under a ceiling of 35, fixed at 30% over 2,000 spots.
    const auto loose = progressSpec("leak.a", "rate", 0, 35);
    const auto hands = joined(progressHands(1000, 160, 240), progressHands(laterSeconds, 600, 1400));
    const auto fixed = tracker.update(progressLeak("leak.a", {0, 35}, Date{detectedSeconds}), loose, hands);
    ASSERT_TRUE(fixed.progress->episodes.back().fixedAt);

    // A ceiling of 20 does not take 30% in: the player improved from 40%, he has not fixed it,
    // and nothing of his came back.
    const auto strict = tracker.update(fixed, progressSpec("leak.a", "rate", 0, 20), hands);
    ASSERT_EQ(strict.progress->episodes.size(), 1u);
    const auto& episode = strict.progress->episodes.back();
    EXPECT_FALSE(episode.fixedAt);
    EXPECT_FALSE(episode.returnedAt);
    EXPECT_EQ(episode.checks.back().verdict, LeakProgressVerdict::improving);

    // A ceiling of 33 still takes it in: the fix and its date stand.
    const auto stricter = tracker.update(fixed, progressSpec("leak.a", "rate", 0, 33), hands);
    EXPECT_EQ(stricter.progress->episodes.back().fixedAt, fixed.progress->episodes.back().fixedAt);
    EXPECT_EQ(stricter.progress->episodes.back().checks.back().verdict, LeakProgressVerdict::fixed);
}

// Episodes stored before the definition was kept have none: each is measured again once, and
// keeps its dates, its checks and its fix.
TEST_F(LeakProgressAcrossADefinitionChange, AStoredEpisodeWithoutADefinitionLosesNothing) {
    const auto spec = progressSpec("leak.a", "rate", 0, 20);
    auto stored = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
    const LeakProgressCheck check{Date{5}, Date{laterSeconds + 399}, LeakProgressVerdict::holding, {30, 120, 36},
                                  {0, 20}, 0.5, 0.5, 0, 0, 400, std::nullopt};
    stored.progress = LeakProgress{{LeakProgressEpisode{Date{1399}, {30, 400, 120}, std::nullopt, std::nullopt,
                                                        {check}, std::nullopt}}};
    const auto updated = tracker.update(stored, spec, samePlay);
    const auto& episode = updated.progress->episodes.back();
    EXPECT_EQ(episode.baselineDate, Date{1399});
    EXPECT_EQ(episode.baseline, (LeakProgressMeasurement{30, 400, 120}));
    EXPECT_EQ(episode.checks.front(), check);
    EXPECT_EQ(episode.baselineDefinition, measuring->definitionOf(spec));

    // Its baseline's hands gone (a folder removed), it starts again from the hands there are.
    const auto later = progressHands(laterSeconds, 120, 280);
    const auto restarted = tracker.update(stored, spec, later);
    const auto& again = restarted.progress->episodes.back();
    EXPECT_EQ(again.baselineDate, later.back().timestamp);
    EXPECT_EQ(again.baseline, (LeakProgressMeasurement{30, 400, 120}));
    EXPECT_EQ(again.checks.front(), check);
    EXPECT_EQ(again.checks.back().verdict, LeakProgressVerdict::tooEarly);
}

// Gap metrics are not shares: their belief is drawn from seeded random halves of the hands.
class LeakProgressResampledBelief : public LeakProgressTrackerTest {
protected:
    LeakSpec spec = progressSpec("gap.leak", "vpip_pfr_gap", 0, 20);

    static std::vector<ParsedHand> tenHands() {
        std::vector<ParsedHand> hands;
        for (int i = 0; i < 10; ++i)
            hands.push_back(progressHand(i, (i <= 2 || i == 6) ? "taken" : "missed", "H" + std::to_string(i)));
        return hands;
    }
    static std::vector<std::string> handNumbers(const std::vector<ParsedHand>& hands) {
        std::vector<std::string> numbers;
        for (const auto& hand : hands) numbers.push_back(hand.handNumber);
        return numbers;
    }
};

TEST_F(LeakProgressResampledBelief, DrawsTheSeededHalves) {
    measuring->policy.gapResamples = 3;
    const auto hands = tenHands();
    LeakMetricResult result;
    result.frequency = 30;
    result.sampleSize = 10;

    const auto belief = tracker.belief(spec, hands, result, 10, "Hero");

    // Seed "gap.leak|10|missed|H9"; halves kept in time order.
    EXPECT_EQ(belief, LeakValueBelief::resampled({30, 30, 50}));
    ASSERT_EQ(measuring->measuredHands.size(), 3u);
    EXPECT_EQ(handNumbers(measuring->measuredHands[0]), (std::vector<std::string>{"H0", "H1", "H4", "H7", "H9"}));
    EXPECT_EQ(handNumbers(measuring->measuredHands[1]), (std::vector<std::string>{"H0", "H4", "H6", "H7", "H9"}));
    EXPECT_EQ(handNumbers(measuring->measuredHands[2]), (std::vector<std::string>{"H0", "H1", "H4", "H5", "H6"}));
}

TEST_F(LeakProgressResampledBelief, TheSeedFollowsTheLatestHandAndTheHandCount) {
    measuring->policy.gapResamples = 8;
    LeakMetricResult result;
    result.frequency = 30;
    result.sampleSize = 10;
    const auto hands = tenHands();
    const auto first = tracker.belief(spec, hands, result, 10, "Hero");
    EXPECT_EQ(tracker.belief(spec, hands, result, 10, "Hero"), first);

    auto renumbered = hands;
    renumbered.back().handNumber = "H9b";
    EXPECT_NE(tracker.belief(spec, renumbered, result, 10, "Hero"), first);

    auto longer = hands;
    longer.push_back(progressHand(10, "none", "H10"));
    longer.back().handNumber = "H9";
    longer.back().site = "missed";
    EXPECT_NE(tracker.belief(spec, longer, result, 10, "Hero"), first);
}

TEST_F(LeakProgressResampledBelief, SubsamplesHoldHalfTheHandsAndAtLeastOne) {
    measuring->policy.gapResamples = 0; // at least one draw
    LeakMetricResult result;
    result.frequency = 30;
    result.sampleSize = 10;
    for (const auto& [count, kept] : std::vector<std::pair<int, size_t>>{{1, 1}, {3, 1}, {10, 5}, {11, 5}}) {
        measuring->measuredHandCounts.clear();
        std::vector<ParsedHand> hands(tenHands());
        hands.resize(std::min<size_t>(static_cast<size_t>(count), hands.size()));
        while (static_cast<int>(hands.size()) < count) hands.push_back(progressHand(hands.size(), "taken"));
        tracker.belief(spec, hands, result, 1, "Hero");
        EXPECT_EQ(measuring->measuredHandCounts, std::vector<size_t>{kept}) << count << " hands";
    }
}

TEST_F(LeakProgressResampledBelief, BelowTheMinimumThePointValueStands) {
    LeakMetricResult result;
    result.frequency = -4;
    result.sampleSize = 9;
    EXPECT_EQ(tracker.belief(spec, tenHands(), result, 10, "Hero"), LeakValueBelief::resampled({-4}));
    EXPECT_TRUE(measuring->measuredHands.empty());
}

// The same tracker over the real leak measurer: the catalogue's rulebook gives the tuning and
// the engine's metric table says which metrics are shares.
TEST(LeakProgressTrackerOverTheMeasurer, JudgesAnUnchangedFloorLeakAsHolding) {
    const auto spec = progressSpec("leak.a", "site_share", 50, 100);
    const auto measurer = testing::siteMeasurer({spec}, GradingPolicy::Progress{0.8, 0.8, 0.8, 0.8, 1000, 3});
    const LeakProgressTracker tracker(measurer, [] { return Date{clockSeconds}; });
    const auto leak = progressLeak("leak.a", {50, 100}, Date{detectedSeconds});

    const auto unchanged =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 12, 28)));
    const auto& check = unchanged.progress->episodes.front().checks.front();
    EXPECT_EQ(check.verdict, LeakProgressVerdict::holding);
    EXPECT_EQ(check.measurement, (LeakProgressMeasurement{30, 40, 28}));
    EXPECT_LT(check.insideProbability, 0.01);

    const auto better =
        tracker.update(leak, spec, joined(progressHands(1000, 12, 28), progressHands(laterSeconds, 28, 12)));
    EXPECT_EQ(better.progress->episodes.front().checks.front().verdict, LeakProgressVerdict::fixed);
}

// The production definition of a policy-graded leak names the rows that grade it: new rows are
// a new definition, a row of no part in it is not.
TEST(LeakProgressTrackerOverTheMeasurer, ABaselineNamesTheRowsThatGradeIt) {
    struct Rows final : StrategyPolicyRecommending {
        explicit Rows(std::string text) : text(std::move(text)) {}
        std::optional<StrategyPolicyResult> recommend(std::string_view, const StrategySpot&, const LeakSpec*) const override {
            return std::nullopt;
        }
        std::string gradingRows(std::string_view, const LeakSpec&) const override { return text; }
        std::string text;
    };
    const auto spec = progressSpec("leak.a", "site_share", 0, 20);
    const auto definitionUnder = [&](std::string rows) {
        const LeakProgressTracker tracker(
            testing::siteMeasurer({spec}, GradingPolicy::Progress{0.8, 0.8, 0.8, 0.8, 1000, 3},
                                  std::make_shared<const Rows>(std::move(rows))),
            [] { return Date{0}; });
        const auto leak = progressLeak("leak.a", {0, 20}, Date{detectedSeconds});
        return tracker.update(leak, spec, progressHands(1000, 12, 28)).progress->episodes.back().baselineDefinition;
    };
    EXPECT_EQ(definitionUnder("row v1"), definitionUnder("row v1"));
    EXPECT_NE(definitionUnder("row v1"), definitionUnder("row v2"));
}

TEST(LeakProgressTrackerOverTheMeasurer, ReadsTheWindowAndResamplesFromTheRulebook) {
    const auto gap = progressSpec("leak.gap", "site_gap", 0, 20);
    const auto measurer = testing::siteMeasurer({gap}, GradingPolicy::Progress{0.8, 0.8, 0.8, 0.8, 2, 3});
    const LeakProgressTracker tracker(measurer, [] { return Date{0}; });

    const auto measured = tracker.measure(gap, progressHands(laterSeconds, 50, 50), 20, "Hero");
    ASSERT_TRUE(measured);
    // A window of 2 × 20 samples: the newest 40 hands, all missed.
    EXPECT_EQ(measured->sampleSinceStart, 100);
    EXPECT_EQ(measured->result.sampleSize, 40);
    EXPECT_EQ(measured->result.frequency, -10);
    const auto* values = std::get_if<LeakValueBelief::Resampled>(&measured->belief.representation);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->values, (std::vector<double>{-10, -10, -10}));
}

} // namespace
} // namespace oxa
