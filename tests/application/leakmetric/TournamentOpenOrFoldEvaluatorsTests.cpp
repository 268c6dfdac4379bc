/*
 * Runs the open-fold and steal-underuse evaluators over single preflop spots and compares the
 * outcome with a text. A spot ends as an event, as a non-event, or under the reason that left it
 * out. Gates on the spot come first, then the scripted policy must recommend entering the pot, and
 * only then does the hero's action count. Both evaluators share this path but differ in their
 * default seats and in which actions are events.
 */
#include "application/leakmetric/TournamentOpenOrFoldEvaluators.h"

#include "application/leakmetric/TournamentTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// One row for outcomeOfSpot. The spot and config set up the ordinary case, while adjust makes
// changes such as another payload or a zero big blind; an empty adjust stands for none.
struct OpenOrFoldOutcomeCase {
    const char* name;
    PreflopSpot spot;
    LeakMetricConfig config;
    SpotAdjustment adjust;
    // Either event or non-event for a spot that enters the sample, or the raw text of the
    // exclusion reason.
    const char* outcome;
};

// The minimum is inclusive and the maximum exclusive. Without positions the optional stays empty,
// and the evaluator falls back on its own rule: steal underuse then turns the cutoff away.
LeakMetricConfig window(double min, double max, std::optional<std::vector<std::string>> positions = std::nullopt) {
    LeakMetricConfig config;
    config.minHeroStackBB = min;
    config.maxHeroStackBB = max;
    config.positions = std::move(positions);
    return config;
}

LeakMetricConfig buttonBuckets() {
    // The window and the CO list are set so that they would give other results if they were still
    // used. A button fold at 7 is an event although CO alone is listed, and a stack of 20 is too
    // deep although the window reaches 100.
    LeakMetricConfig config = window(0, 100, std::vector<std::string>{"CO"});
    config.stackPositionBuckets = std::vector{LeakStackPositionBucket{5, 10, std::vector<std::string>{"BTN", "SB"}},
                                              LeakStackPositionBucket{std::nullopt, 20, std::nullopt}};
    return config;
}

class TournamentOpenOrFoldEvaluatorsTests : public ::testing::Test {
protected:
    // By default the policy raises and also accepts a shove for every hand, so a row's outcome
    // depends on its gates and the hero's action. The members are initialised before this body
    // runs, so policy is ready although it is declared below.
    TournamentOpenOrFoldEvaluatorsTests() { policy->answerAll(ActionType::raise, {ActionType::allIn}); }

    std::shared_ptr<ScriptedPolicy> policy = std::make_shared<ScriptedPolicy>();
    // Must stay declared after policy, because members are initialised in declaration order and
    // this one is built from it.
    PolicyBackedTargetActionResolver resolver{policy};
};

// Here folding is the one event; a limp counts as having entered and is a non-event. Leaving the
// maximum unset does not lift the upper bound: that row is still reported as too deep.
TEST_F(TournamentOpenOrFoldEvaluatorsTests, OpenFoldCountsFoldsWherethePolicyEnters) {
    const OpenOrFoldOutcomeCase cases[] = {
        {"fold", PreflopSpot().acting(ActionType::fold), window(5, 20), {}, "event"},
        {"limp", PreflopSpot().acting(ActionType::call), window(5, 20), {}, "non-event"},
        {"open", PreflopSpot().acting(ActionType::raise), window(5, 20), {}, "non-event"},
        {"shove", PreflopSpot().acting(ActionType::allIn), window(5, 20), {}, "non-event"},
        {"other payload", {}, window(5, 20), otherPayload, "missing_preflop_context"},
        {"no decision", PreflopSpot().undecided(), window(5, 20), {}, "no_hero_decision"},
        {"zero big blind", {}, window(5, 20), zeroBigBlind, "missing_hero_stack"},
        {"below the minimum", PreflopSpot().stack(4.99), window(5, 20), {}, "hero_stack_below_min_bb"},
        {"maximum itself", PreflopSpot().stack(20), window(5, 20), {}, "hero_stack_above_max_bb"},
        {"no maximum configured", {}, LeakMetricConfig{}, {}, "hero_stack_above_max_bb"},
        {"seat outside the positions",
         PreflopSpot().seat(Position::sb),
         window(5, 20, std::vector<std::string>{"BTN"}),
         {},
         "position_out_of_scope"},
        {"seat inside the positions",
         PreflopSpot().seat(Position::sb).acting(ActionType::fold),
         window(5, 20, std::vector<std::string>{"SB", "BTN"}),
         {},
         "event"},
        {"opened pot", PreflopSpot().facing(facingOpen(Position::co)), window(5, 20), {}, "pot_already_opened"},
        // Buckets [5, 10) for BTN and SB and [0, 20) for any seat replace window and positions.
        {"inside the seat bucket", PreflopSpot().stack(7).acting(ActionType::fold), buttonBuckets(), {}, "event"},
        {"inside the open bucket",
         PreflopSpot().seat(Position::co).stack(15).acting(ActionType::fold),
         buttonBuckets(),
         {},
         "event"},
        {"at the largest bucket maximum", PreflopSpot().stack(20), buttonBuckets(), {}, "hero_stack_above_max_bb"},
    };
    for (const OpenOrFoldOutcomeCase& c : cases) {
        EXPECT_EQ(outcomeOfSpot(TournamentShortStackOpenFoldRateEvaluator(resolver), tournamentSpec(c.config), c.spot,
                                c.adjust),
                  c.outcome)
            << c.name;
    }
}

// The hero's fold is held fixed while the policy changes. Where the policy does not enter, the
// spot leaves the sample altogether and is not counted as a non-event, which would pull the
// frequency down.
TEST_F(TournamentOpenOrFoldEvaluatorsTests, OpenFoldLeavesOutDecisionsThePolicyDoesNotEnter) {
    const PreflopSpot fold = PreflopSpot().acting(ActionType::fold);
    for (const ActionType target : {ActionType::fold, ActionType::check, ActionType::call}) {
        // Replaces the answer given in the constructor for all hands.
        policy->answerAll(target);
        EXPECT_EQ(
            outcomeOfSpot(TournamentShortStackOpenFoldRateEvaluator(resolver), tournamentSpec(window(5, 20)), fold),
            "target_action_outside_metric");
    }
    // A hand at the edge of the open, where folding is as good as the raise, is no missed open.
    policy->answerAll(ActionType::raise, {ActionType::raise, ActionType::fold});
    // The recommendation is still to raise, but fold is among the acceptable actions, and that
    // alone takes the spot out of the metric.
    EXPECT_EQ(outcomeOfSpot(TournamentShortStackOpenFoldRateEvaluator(resolver), tournamentSpec(window(5, 20)), fold),
              "target_action_outside_metric");
    // An acceptable action without a recommended one does not count as an answer, so the reason
    // changes to unsupported.
    policy->answerAll(std::nullopt, {ActionType::raise});
    EXPECT_EQ(outcomeOfSpot(TournamentShortStackOpenFoldRateEvaluator(resolver), tournamentSpec(window(5, 20)), fold),
              "unsupported_policy_target");
}

// Unlike open-fold, limps and checks are events here too, even a limp that puts the hero all in.
// Rows with two faults fix the gate order: the pot is checked before the seat, the seat before the
// stack, and the stack before the decision.
TEST_F(TournamentOpenOrFoldEvaluatorsTests, StealUnderuseCountsEveryPassiveAction) {
    const OpenOrFoldOutcomeCase cases[] = {
        {"button fold", PreflopSpot().acting(ActionType::fold), window(0, 20), {}, "event"},
        {"small blind limp", PreflopSpot().seat(Position::sb).acting(ActionType::call), window(0, 20), {}, "event"},
        {"small blind check", PreflopSpot().seat(Position::sb).acting(ActionType::check), window(0, 20), {}, "event"},
        {"button raise", PreflopSpot().acting(ActionType::raise), window(0, 20), {}, "non-event"},
        {"button shove", PreflopSpot().acting(ActionType::allIn), window(0, 20), {}, "non-event"},
        {"limp that went all in", PreflopSpot().allIn(), window(0, 20), {}, "event"},
        {"cutoff by default",
         PreflopSpot().seat(Position::co).acting(ActionType::fold),
         window(0, 20),
         {},
         "position_out_of_scope"},
        {"cutoff when configured",
         PreflopSpot().seat(Position::co).acting(ActionType::fold),
         window(0, 20, std::vector<std::string>{"CO"}),
         {},
         "event"},
        {"button when only the cutoff is configured",
         PreflopSpot().acting(ActionType::fold),
         window(0, 20, std::vector<std::string>{"CO"}),
         {},
         "position_out_of_scope"},
        {"small blind when only the cutoff is configured",
         PreflopSpot().seat(Position::sb).acting(ActionType::fold),
         window(0, 20, std::vector<std::string>{"CO"}),
         {},
         "position_out_of_scope"},
        {"seat before stack", PreflopSpot().seat(Position::co), window(0, 20), zeroBigBlind, "position_out_of_scope"},
        {"pot before seat",
         PreflopSpot().seat(Position::co).facing(facingOpen(Position::utg)),
         window(0, 20),
         {},
         "pot_already_opened"},
        {"other payload", {}, window(0, 20), otherPayload, "missing_preflop_context"},
        {"zero big blind", {}, window(0, 20), zeroBigBlind, "missing_hero_stack"},
        {"below the minimum", PreflopSpot().stack(9.99), window(10, 20), {}, "hero_stack_below_min_bb"},
        {"maximum itself", PreflopSpot().stack(20), window(10, 20), {}, "hero_stack_above_max_bb"},
        {"stack before decision", PreflopSpot().stack(25).undecided(), window(10, 20), {}, "hero_stack_above_max_bb"},
        {"no decision", PreflopSpot().undecided(), window(10, 20), {}, "no_hero_decision"},
    };
    for (const OpenOrFoldOutcomeCase& c : cases) {
        EXPECT_EQ(
            outcomeOfSpot(TournamentBTNSBStealUnderuseEvaluator(resolver), tournamentSpec(c.config), c.spot, c.adjust),
            c.outcome)
            << c.name;
    }
}

// The same three hands are evaluated against two targets. The sample stays the same, but the
// evidence switches sides depending on whether the target sets a ceiling or a floor.
TEST_F(TournamentOpenOrFoldEvaluatorsTests, StealUnderuseEvidenceFollowsTheTarget) {
    SnapshotBuilder snapshot;
    const PreflopSpot limp = PreflopSpot().acting(ActionType::call);
    const PreflopSpot steal = PreflopSpot().acting(ActionType::raise);
    const PreflopSpot policyFolds = PreflopSpot().acting(ActionType::fold);
    // Each hand is built once and reused, so that its id matches between the snapshot, the
    // policy's answer and the expected evidence.
    const ParsedHand limpHand = limp.hand();
    const ParsedHand stealHand = steal.hand();
    const ParsedHand foldHand = policyFolds.hand();
    // Overrides the fixture's answer for this hand alone; the other two still get the raise.
    policy->answer(foldHand, ActionType::fold);
    snapshot.hand(limpHand).opportunity(limp.opportunity(limpHand));
    snapshot.hand(stealHand).opportunity(steal.opportunity(stealHand));
    snapshot.hand(foldHand).opportunity(policyFolds.opportunity(foldHand));

    const TournamentBTNSBStealUnderuseEvaluator evaluator(resolver);
    // The target of 0 to 30 is a ceiling. The limp is an event and the raise is not, while the
    // third hand drops out because the policy folds, so the frequency is 1 of 2, or 50. The
    // evidence shows the events, since they push the number up.
    const auto ceiling = evaluator.evaluate(tournamentSpec(window(0, 20), 0, 30), snapshot.build());
    EXPECT_DOUBLE_EQ(ceiling.frequency, 50);
    EXPECT_EQ(ceiling.sampleSize, 2);
    EXPECT_EQ(handsOf(ceiling.evidenceSpots), std::vector<Uuid>{limpHand.id});
    EXPECT_EQ(ceiling.evidenceSpots[0].kind, DecisionOpportunityKind::unopenedEntry);
    EXPECT_EQ(exclusionsOf(ceiling), (std::vector<LeakMetricExclusionCount>{{"target_action_outside_metric", 1}}));
    // All three hands are covered: a recommended fold is an answer, even though it lies outside
    // the metric.
    EXPECT_EQ(*ceiling.policyCoverage, (LeakMetricPolicyCoverage{3, 0, "no_policy_recommendation"}));

    // With a target of 70 to 100, the frequency of 50 is too low, so the evidence is the raise
    // that failed to be an event.
    const auto floor = evaluator.evaluate(tournamentSpec(window(0, 20), 70, 100), snapshot.build());
    EXPECT_EQ(handsOf(floor.evidenceSpots), std::vector<Uuid>{stealHand.id});
    EXPECT_EQ(floor.eventCount, 1);
    EXPECT_EQ(floor.diagnostics->eventCount, 1);
}

} // namespace
} // namespace oxa
