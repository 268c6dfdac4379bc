/*
 * Checks which drill candidates are chosen and in what order. Selection scores candidates from the
 * player's failure mode, repeated mistakes and focus item, ranks them, and then picks down the
 * ranking while spreading positions and skipping repeated decisions. Candidates of equal score
 * keep their given order, which the tests use to show that a weight did or did not count.
 */
#include "application/drill/DrillScenarioSelector.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using enum ActionType;

// Each candidate gets its own random hand, so two of them are different decisions even though they
// share index 3. Without a position the spot context is left out altogether, not just its
// position.
DrillCandidate selectorCandidate(std::optional<Position> position, std::vector<ActionType> correct = {fold},
                                 std::vector<ActionType> available = {fold, call, raise}) {
    DrillCandidate candidate;
    candidate.scenario.id = Uuid::random();
    candidate.scenario.leakId = "leak";
    candidate.scenario.handId = Uuid::random();
    candidate.scenario.decisionPointIndex = 3;
    candidate.scenario.correctActions = std::move(correct);
    candidate.scenario.availableActions = std::move(available);
    if (position) {
        SpotContext context;
        context.heroPosition = *position;
        candidate.spotContext = context;
    }
    return candidate;
}

std::vector<Uuid> chosenIds(const std::vector<DrillCandidate>& chosen) {
    std::vector<Uuid> ids;
    for (const DrillCandidate& candidate : chosen) ids.push_back(candidate.scenario.id);
    return ids;
}

FailureModeContext alignedFailureMode(PlayerProfileFailureModeID id, bool aligned = true) {
    FailureModeContext context;
    context.id = id;
    context.isProfileAligned = aligned;
    return context;
}

TEST(DrillScenarioSelectorTest, PassiveEntryExampleScoresSevenAndAHalf) {
    DrillCandidate candidate = selectorCandidate(Position::btn, {fold});
    candidate.spotContext->heroRole = HeroRoleTag::firstIn;
    candidate.spotContext->potType = PotTypeTag::unopenedPreflop;
    // The score for the failure mode alone; the candidate needs a spot context to earn it, and
    // without one gets 0.
    EXPECT_EQ(DrillScenarioSelector::score(PlayerProfileFailureModeID::passiveEntry, candidate.scenario,
                                           candidate.spotContext),
              5.5);
    EXPECT_EQ(DrillScenarioSelector::score(PlayerProfileFailureModeID::passiveEntry, candidate.scenario, std::nullopt), 0);

    // 7.5 puts it before a plain candidate that came first; without alignment it stays second.
    const DrillCandidate plain = selectorCandidate(Position::co, {raise});
    LeakTrainingProgress progress;
    // Both candidates offer call as a wrong answer, so this mistake weighs on both alike; it is
    // the aligned failure mode that moves the second one ahead.
    progress.repeatedWrongActions = {call};
    DrillSelectionContext context{alignedFailureMode(PlayerProfileFailureModeID::passiveEntry), progress, std::nullopt};
    const std::vector<DrillCandidate> both{plain, candidate};
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select(both, context, 1)), std::vector<Uuid>{candidate.scenario.id});
    context.failureModeContext = alignedFailureMode(PlayerProfileFailureModeID::passiveEntry, false);
    // With the failure mode not aligned and no progress left, no weight applies and the first
    // candidate wins by its place.
    context.trainingProgress.reset();
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select(both, context, 1)), std::vector<Uuid>{plain.scenario.id});
}

TEST(DrillScenarioSelectorTest, RepeatedWrongActionsAndFocusWeights) {
    const DrillCandidate offersCall = selectorCandidate(std::nullopt, {fold});
    // call is the right answer here, so choosing it would not repeat the mistake.
    const DrillCandidate callIsRight = selectorCandidate(std::nullopt, {call});
    const DrillCandidate callNotOffered = selectorCandidate(std::nullopt, {check}, {check, bet});
    LeakTrainingProgress progress;
    progress.repeatedWrongActions = {call};
    const DrillSelectionContext repeated{std::nullopt, progress, std::nullopt};
    // Only the candidate that offers call as a wrong answer gains; it moves first.
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select({callIsRight, callNotOffered, offersCall}, repeated, 1)),
              std::vector<Uuid>{offersCall.scenario.id});

    PlayerFocusItem focus;
    focus.leakId = "leak";
    LeakTrainingProgress review;
    // The focus item counts together with this flag: with it set, the candidate of the focused
    // leak passes one of another leak.
    review.needsReviewBeforeDrill = true;
    DrillCandidate otherLeak = selectorCandidate(std::nullopt);
    otherLeak.scenario.leakId = "other";
    const DrillCandidate ownLeak = selectorCandidate(std::nullopt);
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select({otherLeak, ownLeak}, {std::nullopt, review, focus}, 1)),
              std::vector<Uuid>{ownLeak.scenario.id});
    // The same focus item without training progress adds nothing: the given order stays.
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select({otherLeak, ownLeak}, {std::nullopt, std::nullopt, focus}, 1)),
              std::vector<Uuid>{otherLeak.scenario.id});
}

TEST(DrillScenarioSelectorTest, PicksSpreadOverPositionsAndNeverOneDecisionTwice) {
    const DrillCandidate a = selectorCandidate(Position::bb);
    const DrillCandidate b = selectorCandidate(Position::bb);
    const DrillCandidate c = selectorCandidate(Position::btn);
    const std::vector<DrillCandidate> ranked{a, b, c};
    // With two places the ranking stands, although both are bb. With three, c moves ahead of b
    // because bb is already taken, and b then fills the place left: a repeated position is put
    // off, not dropped.
    EXPECT_EQ(chosenIds(DrillScenarioSelector::pickDiverse(ranked, 2)), (std::vector<Uuid>{a.scenario.id, b.scenario.id}));
    EXPECT_EQ(chosenIds(DrillScenarioSelector::pickDiverse(ranked, 3)),
              (std::vector<Uuid>{a.scenario.id, c.scenario.id, b.scenario.id}));

    // Hand and decision index together name one decision. The second candidate differs in id and
    // position and is still left out, so the result may hold fewer than the five asked for.
    DrillCandidate sameDecision = selectorCandidate(Position::co);
    sameDecision.scenario.handId = a.scenario.handId;
    sameDecision.scenario.decisionPointIndex = a.scenario.decisionPointIndex;
    EXPECT_EQ(chosenIds(DrillScenarioSelector::pickDiverse({a, sameDecision}, 5)), std::vector<Uuid>{a.scenario.id});

    // An unknown position repeats like any other; a candidate without context is never skipped.
    const DrillCandidate unknownOne = selectorCandidate(Position::unknown);
    const DrillCandidate unknownTwo = selectorCandidate(Position::unknown);
    const DrillCandidate untagged = selectorCandidate(std::nullopt);
    EXPECT_EQ(chosenIds(DrillScenarioSelector::pickDiverse({unknownOne, unknownTwo, untagged, c}, 3)),
              (std::vector<Uuid>{unknownOne.scenario.id, untagged.scenario.id, c.scenario.id}));
}

TEST(DrillScenarioSelectorTest, LimitsAndEmptyContexts) {
    const std::vector<DrillCandidate> candidates{selectorCandidate(Position::bb), selectorCandidate(Position::btn)};
    for (int limit : {0, -3}) EXPECT_TRUE(DrillScenarioSelector{}.select(candidates, {}, limit).empty());
    EXPECT_TRUE(DrillScenarioSelector{}.select({}, {}, 4).empty());
    // A limit above the number of candidates returns all of them, and with nothing to score they
    // keep their order.
    EXPECT_EQ(chosenIds(DrillScenarioSelector{}.select(candidates, {}, 10)), chosenIds(candidates));
}

} // namespace
} // namespace oxa
