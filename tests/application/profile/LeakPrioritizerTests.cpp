/*
 * Checks how a leak's priority score is computed and how a list of leaks is ordered by it. Two
 * parameter tables feed one assertion body apiece: the first varies severity, sample, confidence,
 * cost and training with no profile, the second varies the profile link and its graded dimension.
 * The ranking tests then go through prioritize(), first with clearly different scores and then
 * with scores forced equal, so that one tie-break at a time decides. Leaks come from the shared
 * focusLeak helper, and the helpers here overwrite the fields that feed the score.
 */
#include "application/profile/LeakPrioritizer.h"

#include "application/profile/PlayerFocusPlanTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace oxa {
namespace {

using testing::areaGrade;
using testing::contextDimension;
using testing::focusLeak;
using testing::profileContext;

// Sets every leak field the score tables vary, so the defaults of focusLeak cannot leak into an
// expected value. The leak id stays fixed, which lets trainingFor(leak.leakId, ...) address the
// same leak.
Leak scoredLeak(LeakSeverity severity, int64_t sampleSize, double confidence, double cost) {
    Leak leak = focusLeak("preflop.limping_preflop");
    leak.severity = severity;
    leak.sampleSize = sampleSize;
    leak.confidence = confidence;
    leak.estimatedCostBBPer100 = cost;
    return leak;
}

// Progress is keyed by leak id. A state built for one id has no effect on the score of a leak with
// another id.
TrainingState trainingFor(const std::string& leakId, LeakTrainingProgress progress) {
    TrainingState state;
    state.leakProgress.emplace(leakId, std::move(progress));
    return state;
}

// The parameters come in the opposite order to the last two aggregate fields: needsReview is
// stored before awaitingRetest. Swapping them would still compile and would turn the 0.92 factor
// into 1.08. Both accuracy fields get the same value, so a test cannot depend on a difference
// between them.
LeakTrainingProgress training(bool awaitingRetest, bool needsReview, std::optional<double> latestAccuracy) {
    return LeakTrainingProgress{1, latestAccuracy, latestAccuracy, {}, needsReview, awaitingRetest};
}

// One row of the score table. An absent training value means an empty training state, which leaves
// the score unscaled.
struct ScoreCase {
    const char* name;
    LeakSeverity severity;
    int64_t sampleSize;
    double confidence;
    double cost;
    std::optional<LeakTrainingProgress> training;
    double expected;
};

class LeakPriorityScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// No profile context is passed, so the profile factor stays at 1 and the expected value is the
// product of the other factors alone. The tolerance of 1e-3 is there because some rows hold
// literals rounded to three decimals, such as 127.103 for 127.1027.
TEST_P(LeakPriorityScoreTest, MultipliesEvidenceSeverityCertaintyCostAndTraining) {
    const ScoreCase& c = GetParam();
    const Leak leak = scoredLeak(c.severity, c.sampleSize, c.confidence, c.cost);
    // The progress is filed under the leak's own id, otherwise the lookup would miss it and every
    // training row would score as untrained.
    const TrainingState state = c.training ? trainingFor(leak.leakId, *c.training) : TrainingState::empty();
    EXPECT_NEAR(LeakPrioritizer{}.priorityScore(leak, std::nullopt, state), c.expected, 1e-3);
}

// Natural logarithm, about 4.605. It is the evidence factor of a sample of 100, shared by the rows
// that vary something else.
const double ln100 = std::log(100.0);

// The rows fit weights of 1, 2 and 3 for low, medium and high, and a cost factor of ten times the
// magnitude. HighCostlyLeak: 4.605 * 3 * 0.5 * 20 = 138.155; awaiting a retest multiplies that by
// 0.92, giving 127.103. NeedsReviewRises: ln 50 = 3.912, times 2 * 0.8 * 3.5 * 1.08 = 23.660. A
// sample of 0 or 1 counts as 0.1 rather than ln 1 = 0, which would wipe out the score. The
// good-drill factor 0.96 starts at exactly 0.8, and a pending retest wins over a needed review.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakPriorityScoreTest,
    ::testing::Values(
        ScoreCase{"Floor", LeakSeverity::low, 1, 0, 0, std::nullopt, 0.001},
        ScoreCase{"HighCostlyLeak", LeakSeverity::high, 100, 0.5, -2.0, std::nullopt, 138.155},
        ScoreCase{"AwaitingRetestSinks", LeakSeverity::high, 100, 0.5, -2.0, training(true, false, std::nullopt),
                  127.103},
        ScoreCase{"NeedsReviewRises", LeakSeverity::medium, 50, 0.8, 0.35, training(false, true, std::nullopt),
                  23.660},
        ScoreCase{"SampleZeroCountsAsOne", LeakSeverity::low, 0, 1, 1, std::nullopt, 0.1 * 10},
        ScoreCase{"SampleTwoIsLnTwo", LeakSeverity::low, 2, 1, 1, std::nullopt, std::log(2.0) * 10},
        ScoreCase{"ConfidenceFloorsAtTenth", LeakSeverity::low, 100, 0.05, 1, std::nullopt, ln100 * 0.1 * 10},
        ScoreCase{"ConfidenceOfATenth", LeakSeverity::low, 100, 0.1, 1, std::nullopt, ln100 * 0.1 * 10},
        ScoreCase{"NegativeCostCountsByMagnitude", LeakSeverity::low, 100, 1, -1.5, std::nullopt, ln100 * 15},
        ScoreCase{"PositiveCost", LeakSeverity::low, 100, 1, 1.5, std::nullopt, ln100 * 15},
        ScoreCase{"RetestBeatsReview", LeakSeverity::low, 100, 1, 1, training(true, true, 0.1), ln100 * 10 * 0.92},
        ScoreCase{"GoodLatestDrillSinksSlightly", LeakSeverity::low, 100, 1, 1, training(false, false, 0.8),
                  ln100 * 10 * 0.96},
        ScoreCase{"JustBelowGoodDrill", LeakSeverity::low, 100, 1, 1, training(false, false, 0.79), ln100 * 10},
        ScoreCase{"NoLatestAccuracy", LeakSeverity::low, 100, 1, 1, training(false, false, std::nullopt),
                  ln100 * 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact equality is right here, since both calls must run the same arithmetic with a training
// factor of 1. As a plain TEST it is registered without the "Cases/" prefix of the parameterized
// rows, which matters when filtering by suite name.
TEST(LeakPriorityScoreTest, TrainingOfAnotherLeakChangesNothing) {
    const Leak leak = scoredLeak(LeakSeverity::low, 100, 1, 1);
    EXPECT_EQ(LeakPrioritizer{}.priorityScore(leak, std::nullopt, trainingFor("other", training(true, false, 0.2))),
              LeakPrioritizer{}.priorityScore(leak, std::nullopt, TrainingState::empty()));
}

// The linked dimension for every case is defense discipline, and the leak lies below target.
struct ProfileCase {
    const char* name;
    std::optional<PlayerProfileLeakLink> link;
    std::vector<PlayerProfileContextDimension> dimensions;
    double expected;
};

// Carries no failure mode, because the multiplier depends on the dimension and the side alone.
const PlayerProfileLeakLink belowDefense{PlayerProfileDimensionID::defenseDiscipline,
                                         PlayerProfileGapDirection::belowTarget, std::nullopt};
const PlayerProfileLeakLink aboveDefense{PlayerProfileDimensionID::defenseDiscipline,
                                         PlayerProfileGapDirection::aboveTarget, std::nullopt};

// Actionable by default, so a row that tests another condition is not stopped by this one.
PlayerProfileContextDimension defense(std::optional<PlayerProfileAreaGrade> grade, bool actionable = true) {
    return contextDimension(PlayerProfileDimensionID::defenseDiscipline, "Defense", std::move(grade), actionable);
}

class LeakProfileMultiplierTest : public ::testing::TestWithParam<ProfileCase> {};

// The lookup returns the row's link whatever id it is asked for, so the leak id "x" is arbitrary.
// Exact comparison works because the multiplier is handed back as graded, or is exactly 1.0.
TEST_P(LeakProfileMultiplierTest, AppliesOnlyWhenTheFirstLinkedDimensionConfirmsTheSide) {
    const ProfileCase& c = GetParam();
    const LeakPrioritizer prioritizer{[&](std::string_view) { return c.link; }};
    EXPECT_EQ(prioritizer.profileMultiplier(focusLeak("x"), profileContext(c.dimensions)), c.expected);
}

// The first three rows meet every condition and get the grade's own multiplier, even one as large
// as 7.5. Each later row breaks one condition and must fall back to 1.0. In
// OnlyTheFirstMatchCounts the second defense entry would give 1.5, but the first one lies inside
// its target and ends the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakProfileMultiplierTest,
    ::testing::Values(
        ProfileCase{"AlignedBelow", belowDefense, {defense(areaGrade(GradingStanding::below, true, 1.35))}, 1.35},
        ProfileCase{"AlignedAbove", aboveDefense, {defense(areaGrade(GradingStanding::above, true, 1.2))}, 1.2},
        ProfileCase{"UsedUnclamped", belowDefense, {defense(areaGrade(GradingStanding::below, true, 7.5))}, 7.5},
        ProfileCase{"Inside", belowDefense, {defense(areaGrade(GradingStanding::inside, true, 1.35))}, 1.0},
        ProfileCase{"OtherSide", belowDefense, {defense(areaGrade(GradingStanding::above, true, 1.35))}, 1.0},
        ProfileCase{"NotActionable", belowDefense, {defense(areaGrade(GradingStanding::below, true, 1.35), false)},
                    1.0},
        ProfileCase{"NotSoftSpot", belowDefense, {defense(areaGrade(GradingStanding::below, false, 1.35))}, 1.0},
        ProfileCase{"NoGrade", belowDefense, {defense(std::nullopt)}, 1.0},
        ProfileCase{"NoLink", std::nullopt, {defense(areaGrade(GradingStanding::below, true, 1.35))}, 1.0},
        ProfileCase{"NoKeyDimensions", belowDefense, {}, 1.0},
        ProfileCase{"NoDimensionWithTheId",
                    belowDefense,
                    {contextDimension(PlayerProfileDimensionID::aggression, "Aggression",
                                      areaGrade(GradingStanding::below, true, 1.35))},
                    1.0},
        ProfileCase{"OnlyTheFirstMatchCounts",
                    belowDefense,
                    {defense(areaGrade(GradingStanding::inside, true, 1.35)),
                     defense(areaGrade(GradingStanding::below, true, 1.5))},
                    1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The counter shows that the link lookup is skipped altogether when there is no profile, rather
// than called and its answer ignored.
TEST(LeakProfileMultiplierTest, WithoutProfileContextTheLinkIsNotAsked) {
    int asked = 0;
    const LeakPrioritizer prioritizer{[&](std::string_view) {
        ++asked;
        return std::optional<PlayerProfileLeakLink>(belowDefense);
    }};
    EXPECT_EQ(prioritizer.profileMultiplier(focusLeak("x"), std::nullopt), 1.0);
    EXPECT_EQ(asked, 0);
}

// Ties the multiplier to the full score: 4.605 * 10 * 1.5 = 69.078. The small tolerance allows for
// factors multiplied in another order.
TEST(LeakProfileMultiplierTest, ScaleTheScore) {
    const Leak leak = scoredLeak(LeakSeverity::low, 100, 1, 1);
    const LeakPrioritizer prioritizer{[](std::string_view) { return std::optional(belowDefense); }};
    const auto context = profileContext({defense(areaGrade(GradingStanding::below, true, 1.5))});
    EXPECT_NEAR(prioritizer.priorityScore(leak, context, TrainingState::empty()), ln100 * 10 * 1.5, 1e-9);
}

// Exercises prioritize() on whole lists. The tied() helper makes leaks that differ in nothing the
// score can see, so the order shows the tie-breaks.
class LeakRankingTest : public ::testing::Test {
protected:
    // Costs this small all give the floor cost term, so the scores tie.
    static Leak tied(const std::string& leakId, double cost, double lastUpdated) {
        // A cost of 0.001 gives 0.01 and -0.005 gives 0.05 after the factor of ten; both lie under
        // the 0.1 floor and so count the same.
        Leak leak = scoredLeak(LeakSeverity::medium, 100, 0.5, cost);
        leak.leakId = leakId;
        leak.lastUpdated = Date{lastUpdated};
        return leak;
    }
    static std::vector<std::string> ids(const std::vector<PrioritizedLeak>& ranked) {
        std::vector<std::string> result;
        for (const auto& prioritized : ranked) result.push_back(prioritized.leak.leakId);
        return result;
    }
    LeakPrioritizer prioritizer;
};

TEST_F(LeakRankingTest, EmptyListStaysEmpty) {
    EXPECT_TRUE(prioritizer.prioritize({}, std::nullopt, TrainingState::empty()).empty());
}

// small scores 2.303 * 0.5 * 10 = 11.5 and large 4.605 * 3 * 0.5 * 10 = 69.1. Passing small twice
// shows that equal leak ids are not merged.
TEST_F(LeakRankingTest, HigherScoreFirstAndEveryLeakOnce) {
    Leak small = scoredLeak(LeakSeverity::low, 10, 0.5, 1);
    small.leakId = "small";
    Leak large = scoredLeak(LeakSeverity::high, 100, 0.5, 1);
    large.leakId = "large";
    const auto ranked = prioritizer.prioritize({small, large, small}, std::nullopt, TrainingState::empty());
    EXPECT_EQ(ids(ranked), (std::vector<std::string>{"large", "small", "small"}));
    EXPECT_EQ(ranked[0].priorityScore, prioritizer.priorityScore(large, std::nullopt, TrainingState::empty()));
}

// In the first two pairs the leak expected to come second has the alphabetically smaller id, so
// falling through to the id too early would fail the test. The expected loser is also listed first
// in the input, so a sort that does nothing fails as well.
TEST_F(LeakRankingTest, TiesFallToSignedCostThenUpdateThenLeakId) {
    const Leak positive = tied("b.positive", 0.001, 10);
    const Leak negative = tied("a.negative", -0.005, 10); // larger magnitude, lower signed cost
    EXPECT_EQ(ids(prioritizer.prioritize({negative, positive}, std::nullopt, TrainingState::empty())),
              (std::vector<std::string>{"b.positive", "a.negative"}));

    const Leak older = tied("a.older", 0.001, 10);
    const Leak newer = tied("b.newer", 0.001, 20);
    EXPECT_EQ(ids(prioritizer.prioritize({older, newer}, std::nullopt, TrainingState::empty())),
              (std::vector<std::string>{"b.newer", "a.older"}));

    const Leak second = tied("b.same", 0.001, 10);
    const Leak first = tied("a.same", 0.001, 10);
    EXPECT_EQ(ids(prioritizer.prioritize({second, first}, std::nullopt, TrainingState::empty())),
              (std::vector<std::string>{"a.same", "b.same"}));
}

// The two leaks agree on every sort key and differ in their random id, which is what the
// assertions read. Running both input orders shows that the result follows the input, as a stable
// sort does.
TEST_F(LeakRankingTest, FullTiesKeepInputOrder) {
    const Leak one = tied("same", 0.001, 10);
    const Leak two = tied("same", 0.001, 10);
    const auto ranked = prioritizer.prioritize({one, two}, std::nullopt, TrainingState::empty());
    EXPECT_EQ(ranked[0].leak.id, one.id);
    EXPECT_EQ(ranked[1].leak.id, two.id);
    const auto reversed = prioritizer.prioritize({two, one}, std::nullopt, TrainingState::empty());
    EXPECT_EQ(reversed[0].leak.id, two.id);
}

// Both start from 4.605 * 2 * 0.5 * 10 = 46.05. Awaiting a retest brings waiting down to 42.4, and
// needing a review lifts review to 49.7.
TEST_F(LeakRankingTest, TrainingCanReorderLeaks) {
    Leak waiting = scoredLeak(LeakSeverity::medium, 100, 0.5, 1);
    waiting.leakId = "waiting";
    Leak review = scoredLeak(LeakSeverity::medium, 100, 0.5, 1);
    review.leakId = "review";
    TrainingState state = trainingFor("waiting", training(true, false, std::nullopt));
    state.leakProgress.emplace("review", training(false, true, 0.3));
    EXPECT_EQ(ids(prioritizer.prioritize({waiting, review}, std::nullopt, state)),
              (std::vector<std::string>{"review", "waiting"}));
}

} // namespace
} // namespace oxa
