/*
 * Checks how a leak and its drill sessions are turned into training progress. leakWith builds the
 * leak and completed builds finished sessions, both under the same leak ID, so a test spells out
 * just the numbers it cares about. Most tests call leakProgress directly, the parameterized suite
 * calls repeatedWrongActions alone, and the last test goes through build, which pairs leaks with
 * sessions by leak ID. The tests share no state, and their times are small plain numbers because
 * it is the order that counts.
 */
#include "application/drill/TrainingStateBuilder.h"

#include "application/profile/PlayerFocusPlanTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::answers;
using testing::drillSession;
using testing::focusLeak;

// focusLeak fills the fields not set here. The fix state defaults to awareness, so a test has to
// ask for awaitingRetest, the state that holds back the review request.
Leak leakWith(int64_t drillsCompleted, std::optional<double> trainingAccuracy,
              LeakFixState fixState = LeakFixState::awareness) {
    Leak leak = focusLeak("preflop.limping_preflop");
    leak.drillsCompleted = drillsCompleted;
    leak.trainingAccuracy = trainingAccuracy;
    leak.fixState = fixState;
    return leak;
}

// A pair holds the action given and whether it was right. The start lies 60 before the completion,
// so both times are set; it is the completion time that places a finished session in order.
DrillSession completed(double at, const std::vector<std::pair<ActionType, bool>>& given) {
    return drillSession("preflop.limping_preflop", Date{at - 60}, Date{at}, given);
}

TEST(TrainingStateBuilderTest, WithoutSessionsTheStoredAccuracyStandsInAndAsksForNoReview) {
    // The stored 0.3 serves as both latest and average accuracy, and the count of 4 comes from the
    // leak. Although 0.3 is below one half, no review is asked: a stored value without sessions is
    // not enough for that.
    const auto progress = TrainingStateBuilder::leakProgress(leakWith(4, 0.3), {});
    EXPECT_EQ(progress, (LeakTrainingProgress{4, 0.3, 0.3, {}, false, false}));

    // An accuracy that was never stored stays absent and does not turn into 0.0, so "not known"
    // can be told from "all wrong".
    const auto unknown = TrainingStateBuilder::leakProgress(leakWith(0, std::nullopt), {});
    EXPECT_FALSE(unknown.latestAccuracy);
    EXPECT_FALSE(unknown.averageAccuracy);
}

TEST(TrainingStateBuilderTest, OnlyAnsweredOrCompletedSessionsCount) {
    // Neither answered nor completed. Its time of 500 is the latest in this test, so if it were
    // counted in the second call it would take over latestAccuracy.
    const DrillSession opened = drillSession("preflop.limping_preflop", Date{500}, std::nullopt, {});
    const auto onlyOpened = TrainingStateBuilder::leakProgress(leakWith(0, 0.9), {opened});
    EXPECT_EQ(onlyOpened.drillsCompleted, 0);
    EXPECT_EQ(onlyOpened.latestAccuracy, 0.9); // still the stored accuracy

    // Left early with answers: counted, and ordered by its start time (400 beats the completion at 300).
    const DrillSession leftEarly = drillSession("preflop.limping_preflop", Date{400}, std::nullopt, answers(1, 0));
    // Two of the three sessions count: 0 of 1 right at 300 and 1 of 1 right at 400. The latest is
    // therefore 1.0 and the average (0.0 + 1.0) / 2 = 0.5.
    const auto progress = TrainingStateBuilder::leakProgress(leakWith(0, std::nullopt),
                                                             {completed(300, answers(0, 1)), opened, leftEarly});
    EXPECT_EQ(progress.drillsCompleted, 2);
    EXPECT_EQ(progress.latestAccuracy, 1.0);
    EXPECT_EQ(progress.averageAccuracy, 0.5);
}

TEST(TrainingStateBuilderTest, CompletedSessionWithoutAnswersCountsAsZero) {
    // Completion alone makes a session count. With no answers there is nothing to divide by, so
    // its accuracy is taken as 0.0; the stored 0.9 is not used once a session counts.
    const auto progress = TrainingStateBuilder::leakProgress(leakWith(0, 0.9), {completed(100, {})});
    EXPECT_EQ(progress.drillsCompleted, 1);
    EXPECT_EQ(progress.latestAccuracy, 0.0);
    EXPECT_TRUE(progress.needsReviewBeforeDrill);

    // The same session again, with only the leak's count and fix state changed: waiting for a
    // retest outranks the low accuracy.
    const auto awaiting =
        TrainingStateBuilder::leakProgress(leakWith(1, 0.9, LeakFixState::awaitingRetest), {completed(100, {})});
    EXPECT_TRUE(awaiting.awaitingRetest);
    EXPECT_FALSE(awaiting.needsReviewBeforeDrill);
}

TEST(TrainingStateBuilderTest, ReviewIsAskedOnlyBelowHalfAccuracy) {
    // The limit itself is not below the limit: 1 right of 2 gives exactly 0.5 and asks for
    // nothing, while 2 of 5 gives 0.4 and does ask.
    EXPECT_FALSE(TrainingStateBuilder::leakProgress(leakWith(0, std::nullopt), {completed(100, answers(1, 1))})
                     .needsReviewBeforeDrill);
    EXPECT_TRUE(TrainingStateBuilder::leakProgress(leakWith(0, std::nullopt), {completed(100, answers(2, 3))})
                    .needsReviewBeforeDrill);
}

TEST(TrainingStateBuilderTest, AverageWeighsEverySessionTheSame) {
    // One session has a single right answer, the other nine wrong ones. Pooling the answers would
    // give 1/10 = 0.1, whereas the mean of the two session accuracies is (1.0 + 0.0) / 2 = 0.5.
    const auto progress = TrainingStateBuilder::leakProgress(
        leakWith(0, std::nullopt),
        {completed(100, answers(1, 0)), completed(200, {{ActionType::call, false}, {ActionType::check, false},
                                                        {ActionType::bet, false}, {ActionType::raise, false},
                                                        {ActionType::allIn, false}, {ActionType::fold, false},
                                                        {ActionType::postAnte, false}, {ActionType::unknown, false},
                                                        {ActionType::postBigBlind, false}})});
    EXPECT_EQ(progress.averageAccuracy, 0.5);
    EXPECT_EQ(progress.latestAccuracy, 0.0);
}

TEST(TrainingStateBuilderTest, DrillCountIsTheLargerOfLeakAndSessions) {
    const std::vector<DrillSession> three{completed(1, answers(1, 0)), completed(2, answers(1, 0)),
                                          completed(3, answers(1, 0))};
    // With three sessions, a leak count of 5 wins and a leak count of 1 loses to 3. The two counts
    // are never added, which would count the same drill twice.
    EXPECT_EQ(TrainingStateBuilder::leakProgress(leakWith(5, std::nullopt), three).drillsCompleted, 5);
    EXPECT_EQ(TrainingStateBuilder::leakProgress(leakWith(1, std::nullopt), three).drillsCompleted, 3);
}

TEST(TrainingStateBuilderTest, EqualTimesKeepInputOrder) {
    // Both sessions complete at 100, with 3 of 4 and 1 of 1 right. The first in the list is taken
    // as the latest, so 0.75 is expected; a sort that let the later entry win would give 1.0.
    const auto progress = TrainingStateBuilder::leakProgress(
        leakWith(0, std::nullopt), {completed(100, answers(3, 1)), completed(100, answers(1, 0))});
    EXPECT_EQ(progress.latestAccuracy, 0.75);
}

// The name becomes part of the test's name, so it may hold only letters and digits. The outer list
// of wrongPerSession has one entry per session, and expected is compared in order.
struct WrongActionCase {
    const char* name;
    std::vector<std::vector<ActionType>> wrongPerSession;
    std::vector<ActionType> expected;
};

class RepeatedWrongActionsTest : public ::testing::TestWithParam<WrongActionCase> {};

TEST_P(RepeatedWrongActionsTest, CountsAcrossSessionsAndOrdersByCountThenDisplayOrder) {
    std::vector<DrillSession> sessions;
    double at = 100;
    for (const auto& wrong : GetParam().wrongPerSession) {
        // Two right calls go into each session to show that right answers add nothing to the
        // counts: CountRunsAcrossSessions has four of them and still expects bet alone.
        std::vector<std::pair<ActionType, bool>> given{{ActionType::call, true}, {ActionType::call, true}};
        for (ActionType action : wrong) given.emplace_back(action, false);
        // Each session completes one later than the one before, so no case depends on how ties are
        // ordered.
        sessions.push_back(completed(at++, given));
    }
    EXPECT_EQ(TrainingStateBuilder::repeatedWrongActions(sessions), GetParam().expected);
}

// An action must be wrong at least twice to be listed. In the first case call and fold have two
// each and fold comes first, although call was given first; the single raise is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedWrongActionsTest,
    ::testing::Values(
        WrongActionCase{"EqualCountsInDisplayOrder",
                        {{ActionType::call, ActionType::call, ActionType::fold, ActionType::fold, ActionType::raise}},
                        {ActionType::fold, ActionType::call}},
        WrongActionCase{"HigherCountFirst",
                        {{ActionType::fold, ActionType::raise, ActionType::raise, ActionType::fold, ActionType::raise}},
                        {ActionType::raise, ActionType::fold}},
        WrongActionCase{"CountRunsAcrossSessions", {{ActionType::bet}, {ActionType::bet}}, {ActionType::bet}},
        WrongActionCase{"SingleWrongAnswersNeverRepeat", {{ActionType::bet, ActionType::check}}, {}},
        WrongActionCase{"OtherActionTypesComeAfterTheSix",
                        {{ActionType::unknown, ActionType::unknown, ActionType::allIn, ActionType::allIn}},
                        {ActionType::allIn, ActionType::unknown}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingStateBuilderTest, RepeatedWrongActionsAskForReviewUnlessAwaitingRetest) {
    const std::vector<DrillSession> sessions{completed(100, {{ActionType::call, false}, {ActionType::call, false},
                                                             {ActionType::fold, true}, {ActionType::fold, true},
                                                             {ActionType::fold, true}, {ActionType::fold, true}})};
    const auto drilling = TrainingStateBuilder::leakProgress(leakWith(0, std::nullopt), sessions);
    EXPECT_EQ(drilling.repeatedWrongActions, std::vector<ActionType>{ActionType::call});
    EXPECT_TRUE(drilling.needsReviewBeforeDrill); // accuracy 4/6 alone would not ask

    // One right of five gives 0.2, and both fold and call are wrong twice. Either reason would ask
    // for a review, yet the fix state suppresses the request while the figures are still reported.
    const std::vector<DrillSession> poor{completed(100, {{ActionType::call, false}, {ActionType::call, false},
                                                         {ActionType::fold, false}, {ActionType::fold, false},
                                                         {ActionType::fold, true}})};
    const auto awaiting =
        TrainingStateBuilder::leakProgress(leakWith(1, std::nullopt, LeakFixState::awaitingRetest), poor);
    EXPECT_EQ(awaiting.latestAccuracy, 0.2);
    EXPECT_EQ(awaiting.repeatedWrongActions, (std::vector<ActionType>{ActionType::fold, ActionType::call}));
    EXPECT_TRUE(awaiting.awaitingRetest);
    EXPECT_FALSE(awaiting.needsReviewBeforeDrill);
}

TEST(TrainingStateBuilderTest, BuildGivesEveryLeakOneEntryAndIgnoresOtherSessions) {
    Leak drilled = focusLeak("preflop.limping_preflop");
    Leak untouched = focusLeak("cbet.cbet_too_often");
    untouched.trainingAccuracy = 0.6;
    const TrainingStateBuilder::SessionsByLeakID sessions{
        {"preflop.limping_preflop", {completed(100, answers(1, 1))}},
        {"postflop.overfolding_turn", {completed(100, answers(0, 4))}},
    };
    // Entries follow the leaks, not the keys of the session map. The leak without sessions falls
    // back to its stored 0.6, and the sessions of a leak that was not passed in leave no entry.
    const TrainingState state = TrainingStateBuilder::build({drilled, untouched}, sessions);
    // Stops the test on a wrong count, before the lookups below are dereferenced.
    ASSERT_EQ(state.leakProgress.size(), 2u);
    EXPECT_EQ(state.progress("preflop.limping_preflop")->drillsCompleted, 1);
    EXPECT_EQ(state.progress("cbet.cbet_too_often")->latestAccuracy, 0.6);
    EXPECT_FALSE(state.progress("postflop.overfolding_turn"));

    EXPECT_EQ(TrainingStateBuilder::build({}, sessions), TrainingState::empty());
    EXPECT_TRUE(TrainingState::empty().leakProgress.empty());
}

} // namespace
} // namespace oxa
