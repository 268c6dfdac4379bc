/*
 * Checks three metrics that measure how the hero answers a bet or raise: folds on one street,
 * calls on one street, and folds on any street. One builder makes free-standing opportunities for
 * the counting rules, the other ties an opportunity to two actions of an authored hand so that the
 * continuation-bet filter can replay what happened between them. An opportunity carries the hero's
 * answer in its context and, separately, a decision of its own. The tests set the two apart on
 * purpose, because the street metrics need both while the any-street metric needs just the answer.
 */
#include "../analysis/AnalysisHandBuilder.h"
#include "application/leakmetric/FacingAggressionEvaluators.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Category = LeakOpportunityCategory;
using OpportunityKind = DecisionOpportunityKind;

// A facing-aggression opportunity answered with `response` on `street`; `decisionStreet`
// places the opportunity's own decision elsewhere when a test needs that.
LeakOpportunity facing(Street street, std::optional<ActionType> response,
                       std::optional<Street> decisionStreet = std::nullopt, bool withDecision = true) {
    // The answer, the decision and the opportunity share this id, but no snapshot here holds a
    // hand for it. A filter that has to read the hand therefore drops the opportunity.
    const Uuid hand = Uuid::random();
    std::optional<DecisionOpportunity> answer;
    if (response) answer = decision(*response, street, OpportunityKind::facingAggression, hand);
    std::optional<DecisionOpportunity> own;
    // With no response the decision is still a fold. An evaluator that read the decision instead
    // of the answer would count an unanswered opportunity as a fold.
    if (withDecision) own = answer ? *answer : decision(ActionType::fold, street, OpportunityKind::facingAggression, hand);
    // own is a copy, so moving its street leaves the answer in the context on the original street.
    if (own && decisionStreet) own->evidenceSpot.street = *decisionStreet;
    AggressionOpportunityContext context;
    context.villainPressure.actionId = Uuid::random();
    context.villainPressure.actionType = ActionType::bet;
    context.heroResponse = answer;
    return opportunity(Category::facingAggression, context, own, Position::bb, hand);
}

// The opportunity of one hero answer in an authored hand, the pressure being the action at
// `pressureIndex`.
LeakOpportunity facingInHand(const ParsedHand& hand, int64_t pressureIndex, int64_t responseIndex) {
    // Both indexes must be valid positions in hand.actions, as last() returned them while the hand
    // was being built.
    const auto& hero = hand.actions[static_cast<size_t>(responseIndex)];
    auto answer = decision(hero.type, hero.street, OpportunityKind::facingAggression, hand.id, responseIndex);
    // The decision takes over the real action and its id, which lets a filter locate the answer
    // inside the hand.
    answer.heroAction = hero;
    answer.evidenceSpot.heroActionId = hero.id;
    AggressionOpportunityContext context;
    // The pressure is linked by action id, not by index, so it must come from the same hand as the
    // answer.
    context.villainPressure.actionId = hand.actions[static_cast<size_t>(pressureIndex)].id;
    context.heroResponse = answer;
    return opportunity(Category::facingAggression, context, answer, Position::bb, hand.id);
}

TEST(StreetFoldRateEvaluator, CountsOnlyTheConfiguredStreetAndAlwaysShowsTheFolds) {
    // Three of the six count for the turn: the fold, the call and the last one. The plain river
    // fold is on another street, the fourth has no answer and the fifth has no decision.
    const auto snapshot = snapshotOf({facing(Street::turn, ActionType::fold), facing(Street::turn, ActionType::call),
                                      facing(Street::river, ActionType::fold), facing(Street::turn, std::nullopt),
                                      facing(Street::turn, ActionType::fold, std::nullopt, false),
                                      facing(Street::river, ActionType::fold, Street::turn)});
    const auto spec = metricSpec("street_fold_rate", LeakMetricConfig{.street = "turn"});
    // Unlike the other two metrics, this one shows folds as evidence under both targets.
    for (const auto& target : {spec, withFloorTarget(spec)}) {
        const auto result = StreetFoldRateEvaluator{}.evaluate(target, snapshot);
        // The decision's street decides, not the answer's: the last opportunity counts.
        EXPECT_EQ(result.sampleSize, 3);
        EXPECT_DOUBLE_EQ(result.frequency, 200.0 / 3);
        EXPECT_EQ(actionsOf(result.evidenceSpots), std::vector<ActionType>(2, ActionType::fold));
        EXPECT_EQ(result.eventCount, 2);
    }
}

TEST(StreetFoldRateEvaluator, FacingCBetOnlyKeepsTheAggressorsFirstFlopBetAnsweredDirectly) {
    // BTN opens, the hero defends the big blind, checks, and folds to the continuation bet.
    auto cbet = sixMax(Position::bb);
    for (const char* name : {"Utg", "Hj", "Co"}) cbet.pre(name, ActionType::fold);
    cbet.pre("Btn", ActionType::raise, 2.5).pre("Sb", ActionType::fold).pre("Hero", ActionType::call, 1.5);
    cbet.flop("Hero", ActionType::check).flop("Btn", ActionType::bet, 2);
    // The index is taken before the next action is added, because last() moves on with the hand.
    const auto cbetIndex = cbet.last();
    cbet.flop("Hero", ActionType::fold);
    const auto cbetAnswer = cbet.last();

    // The cutoff opens, the button flats, and the button bets the flop: a donk bet.
    auto donk = sixMax(Position::bb);
    donk.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Co", ActionType::raise, 2.5);
    donk.pre("Btn", ActionType::call, 2.5).pre("Sb", ActionType::fold).pre("Hero", ActionType::call, 1.5);
    donk.flop("Hero", ActionType::check).flop("Btn", ActionType::bet, 3);
    const auto donkIndex = donk.last();
    donk.flop("Co", ActionType::fold).flop("Hero", ActionType::fold);
    const auto donkAnswer = donk.last();

    // The continuation bet is raised by the small blind before the hero acts.
    auto raised = sixMax(Position::bb);
    for (const char* name : {"Utg", "Hj", "Co"}) raised.pre(name, ActionType::fold);
    raised.pre("Btn", ActionType::raise, 2.5).pre("Sb", ActionType::call, 2).pre("Hero", ActionType::call, 1.5);
    raised.flop("Sb", ActionType::check).flop("Hero", ActionType::check).flop("Btn", ActionType::bet, 3);
    const auto raisedCBet = raised.last();
    raised.flop("Sb", ActionType::raise, 9);
    // The same hero fold is paired below with the bet and with this raise, and neither pair
    // qualifies: the raise came between the bet and the fold, and the raiser did not open the pot
    // before the flop.
    const auto raise = raised.last();
    raised.flop("Hero", ActionType::fold);
    const auto raisedAnswer = raised.last();

    // Just the first entry is a continuation bet answered directly. The second bettor had only
    // called before the flop, and the last entry has no hand to check.
    const auto snapshot = snapshotOf({facingInHand(cbet.hand(), cbetIndex, cbetAnswer),
                                      facingInHand(donk.hand(), donkIndex, donkAnswer),
                                      facingInHand(raised.hand(), raisedCBet, raisedAnswer),
                                      facingInHand(raised.hand(), raise, raisedAnswer),
                                      facing(Street::flop, ActionType::fold)}, // hand missing
                                     {cbet.build(), donk.build(), raised.build()});

    struct Case {
        std::optional<bool> facingCBetOnly;
        int64_t sample;
    };
    // Unset and false both leave the filter off and keep five opportunities. The answers are all
    // folds, so the frequency stays at 100 whichever of them remain.
    for (const auto& c : {Case{std::nullopt, 5}, Case{false, 5}, Case{true, 1}}) {
        const auto spec =
            metricSpec("street_fold_rate", LeakMetricConfig{.street = "flop", .facingCBetOnly = c.facingCBetOnly});
        const auto result = StreetFoldRateEvaluator{}.evaluate(spec, snapshot);
        EXPECT_EQ(result.sampleSize, c.sample);
        EXPECT_EQ(result.frequency, 100);
    }
    const auto onlyCBet = StreetFoldRateEvaluator{}.evaluate(
        metricSpec("street_fold_rate", LeakMetricConfig{.street = "flop", .facingCBetOnly = true}), snapshot);
    // ASSERT stops the test here if the list is empty, before element 0 is read.
    ASSERT_EQ(onlyCBet.evidenceSpots.size(), 1u);
    EXPECT_EQ(onlyCBet.evidenceSpots[0].handId, cbet.hand().id);
    // Only a flop bet can be a continuation bet.
    const auto turn = StreetFoldRateEvaluator{}.evaluate(
        metricSpec("street_fold_rate", LeakMetricConfig{.street = "turn", .facingCBetOnly = true}), snapshot);
    EXPECT_EQ(turn.sampleSize, 0);
}

TEST(StreetCallRateEvaluator, EveryOtherAnswerIsANonEvent) {
    const auto snapshot = snapshotOf({facing(Street::river, ActionType::call), facing(Street::river, ActionType::raise),
                                      facing(Street::river, ActionType::fold), facing(Street::river, ActionType::allIn),
                                      facing(Street::flop, ActionType::call)});
    const auto spec = metricSpec("street_call_rate", LeakMetricConfig{.street = "river"});
    const auto ceiling = StreetCallRateEvaluator{}.evaluate(spec, snapshot);
    // The flop call is on another street, so one call in four river answers gives 25 percent.
    EXPECT_EQ(ceiling.sampleSize, 4);
    EXPECT_EQ(ceiling.frequency, 25);
    EXPECT_EQ(actionsOf(ceiling.evidenceSpots), std::vector{ActionType::call});
    const auto floor = StreetCallRateEvaluator{}.evaluate(withFloorTarget(spec), snapshot);
    // A floor target lists the answers that were not calls, in snapshot order. An all-in is not
    // treated as a call.
    EXPECT_EQ(actionsOf(floor.evidenceSpots), (std::vector{ActionType::raise, ActionType::fold, ActionType::allIn}));
    EXPECT_EQ(floor.eventCount, 3);
}

TEST(FoldToAggressionRateEvaluator, AnyStreetAndNoDecisionNeeded) {
    const auto snapshot = snapshotOf({facing(Street::flop, ActionType::fold),
                                      facing(Street::river, ActionType::fold, std::nullopt, false),
                                      facing(Street::turn, ActionType::call), facing(Street::turn, std::nullopt)});
    const auto result = FoldToAggressionRateEvaluator{}.evaluate(metricSpec("fold_to_aggression_rate"), snapshot);
    // The river fold counts although it has no decision, which the street metrics would reject.
    // The unanswered opportunity is left out, so two folds in three answers remain.
    EXPECT_EQ(result.sampleSize, 3);
    EXPECT_DOUBLE_EQ(result.frequency, 200.0 / 3);
    EXPECT_EQ(actionsOf(result.evidenceSpots), std::vector<ActionType>(2, ActionType::fold));
    const auto floor =
        FoldToAggressionRateEvaluator{}.evaluate(withFloorTarget(metricSpec("fold_to_aggression_rate")), snapshot);
    EXPECT_EQ(actionsOf(floor.evidenceSpots), std::vector{ActionType::call});
}

TEST(FacingAggressionEvaluators, NoOpportunityGivesAnEmptyResult) {
    // Without opportunities the three evaluators return the same plain zero result, with no
    // evidence and no division by zero.
    const LeakAnalysisSnapshot empty;
    const LeakMetricResult nothing(0, 0, LeakSampleKind::opportunities, std::nullopt, {});
    EXPECT_EQ(StreetFoldRateEvaluator{}.evaluate(metricSpec("street_fold_rate", LeakMetricConfig{.street = "flop"}), empty),
              nothing);
    EXPECT_EQ(StreetCallRateEvaluator{}.evaluate(metricSpec("street_call_rate", LeakMetricConfig{.street = "flop"}), empty),
              nothing);
    EXPECT_EQ(FoldToAggressionRateEvaluator{}.evaluate(metricSpec("fold_to_aggression_rate"), empty), nothing);
}

} // namespace
} // namespace oxa
