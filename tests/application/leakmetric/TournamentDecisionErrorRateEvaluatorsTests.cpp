/*
 * Runs three decision error rate evaluators against a scripted policy and checks how they classify
 * a hero's preflop decision. A spot becomes a hand plus an opportunity, an optional adjustment
 * bends one detail, and the outcome comes back as text: "event" when the hero's action departs
 * from the policy, "non-event" when it agrees, or the code of the gate that excluded it. The tests
 * with tables check one opportunity at a time, while those that build a snapshot also look at
 * frequency, evidence spots, policy coverage and exclusion counts. Policy answers have to be
 * scripted before an evaluator runs, and a later answerAll replaces the earlier one for the
 * evaluations that follow.
 */
#include "application/leakmetric/TournamentDecisionErrorRateEvaluators.h"

#include "application/leakmetric/TournamentTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// One row of an outcome table. The name is streamed into the failure message, because the rows
// share a single assertion.
struct ErrorRateOutcomeCase {
    const char* name;
    PreflopSpot spot;
    // Edits the built hand or opportunity for states that a PreflopSpot is not used to express
    // here, such as a zero big blind; {} leaves both as built.
    SpotAdjustment adjust;
    // Either "event", "non-event" or an exclusion code. A row that would fail several gates shows
    // which one is tested first.
    const char* outcome;
};

// The maximum is exclusive: with a window of 5 to 15, an effective stack of exactly 15 is reported
// as above the maximum.
LeakSpec effectiveWindowSpec(double min, double max) {
    LeakMetricConfig config;
    config.minHeroStackBB = min;
    config.maxHeroStackBB = max;
    return tournamentSpec(config);
}

// std::get throws std::bad_variant_access on another payload, so this adjustment and the next one
// fit only opportunities that still carry the preflop context.
void intervening(ParsedHand&, LeakOpportunity& o) {
    std::get<PreflopOpportunityContext>(o.payload).hasInterveningVoluntaryActionAfterOpenBeforeHero = true;
}
void openAfterLimp(ParsedHand&, LeakOpportunity& o) {
    std::get<PreflopOpportunityContext>(o.payload).openRaiseWasFirstVoluntaryAction = false;
}
// The cutoff who put the hero under pressure holds 4 big blinds.
void shortCutoff(ParsedHand& h, LeakOpportunity&) {
    // Stacks are kept in chips, hence the multiplication by the big blind. Against the 12 big
    // blind hero the effective stack becomes min(12, 4) = 4, under the minimum of 5.
    for (auto& player : h.players)
        if (player.username == "Co") player.startingStack = 4 * h.blinds.big;
}

// GoogleTest constructs a new fixture for each test, so scripted answers and the list of asked
// questions do not carry over from one test to the next.
class TournamentDecisionErrorRateEvaluatorsTests : public ::testing::Test {
protected:
    // Must stay declared before the resolver: members are initialised in declaration order and the
    // resolver is built from this pointer. The tests keep using the same object to script answers
    // and read back the questions.
    std::shared_ptr<ScriptedPolicy> policy = std::make_shared<ScriptedPolicy>();
    PolicyBackedTargetActionResolver resolver{policy};
};

// The cutoff shoves 40 big blinds into a 12 big blind hero on the button.
PreflopSpot facingShove(ActionType action, bool allInFlag = false) {
    // Naming "Co" as the source of pressure ties the effective stack to that player: min(12, 40) =
    // 12, which lies inside the 5 to 15 window.
    PreflopSpot spot = PreflopSpot().stack(12).acting(action).facing(facingOpen(Position::co, true)).pressure("Co");
    spot.allInFlag = allInFlag;
    return spot;
}

TEST_F(TournamentDecisionErrorRateEvaluatorsTests, CallOffGradesCallsAndFoldsFacingAnAllIn) {
    policy->answerAll(ActionType::fold);
    // The hero is raised to 30 so that the two readings give different codes: the cutoff's 4 would
    // end below the minimum of 5, whereas the deepest other stack ends above the maximum of 15.
    const PreflopSpot unnamed = [] {
        PreflopSpot spot = facingShove(ActionType::fold);
        spot.pressureFrom.reset();
        spot.heroStack = 30;
        return spot;
    }();
    // With fold as the answer, only a call can be an event here. Raising or shoving over an all-in
    // is out of scope rather than wrong, whether it is written as a raise with the all-in flag or
    // as an all-in.
    const ErrorRateOutcomeCase cases[] = {
        {"fold as recommended", facingShove(ActionType::fold), {}, "non-event"},
        {"call against a fold", facingShove(ActionType::call), {}, "event"},
        {"re-raise all in", facingShove(ActionType::raise, true), {}, "hero_action_outside_scope"},
        {"all-in over the all-in", facingShove(ActionType::allIn), {}, "hero_action_outside_scope"},
        {"other payload", facingShove(ActionType::fold), otherPayload, "missing_preflop_context"},
        {"not facing an all-in", PreflopSpot().facing(facingOpen(Position::co)), {}, "not_facing_all_in"},
        {"a caller before the hero", facingShove(ActionType::fold), intervening, "intervening_action_after_open"},
        {"no decision", PreflopSpot().facing(facingOpen(Position::co, true)).undecided(), {}, "no_hero_decision"},
        {"zero big blind", facingShove(ActionType::fold), zeroBigBlind, "missing_effective_stack"},
        {"effective stack at the maximum",
         PreflopSpot().stack(15).facing(facingOpen(Position::co, true)),
         {},
         "effective_stack_above_max_bb"},
        {"effective stack below the minimum", facingShove(ActionType::fold), shortCutoff,
         "effective_stack_below_min_bb"},
        // Without a named villain the deepest other stack (40) leaves the hero's 30 effective.
        {"no villain named", unnamed, shortCutoff, "effective_stack_above_max_bb"},
    };
    for (const ErrorRateOutcomeCase& c : cases) {
        EXPECT_EQ(outcomeOfSpot(TournamentShortStackCallOffErrorRateEvaluator(resolver), effectiveWindowSpec(5, 15),
                                c.spot, c.adjust),
                  c.outcome)
            << c.name;
    }
}

TEST_F(TournamentDecisionErrorRateEvaluatorsTests, CallOffReadsAnAllInCallAsACall) {
    // The answer is chosen to differ from the hero's call. If the all-in flag turned that call
    // into a shove, it would match the policy and the frequency would be 0 instead of 100.
    policy->answerAll(ActionType::allIn);
    const PreflopSpot call = facingShove(ActionType::call, true);
    const ParsedHand hand = call.hand();
    SnapshotBuilder snapshot;
    snapshot.hand(hand).opportunity(call.opportunity(hand));
    const auto result =
        TournamentShortStackCallOffErrorRateEvaluator(resolver).evaluate(effectiveWindowSpec(0, 15), snapshot.build());
    EXPECT_DOUBLE_EQ(result.frequency, 100);
    ASSERT_EQ(result.evidenceSpots.size(), 1u);
    EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::facingAllIn);
    // The size is asserted fatally because the next line indexes the first question.
    ASSERT_EQ(policy->asked().size(), 1u);
    EXPECT_EQ(policy->asked()[0].preflop()->kind, DecisionOpportunityKind::facingAllIn);

    // A hero who re-raises is excluded before the policy is asked.
    const PreflopSpot raise = facingShove(ActionType::raise);
    EXPECT_EQ(outcomeOfSpot(TournamentShortStackCallOffErrorRateEvaluator(resolver), effectiveWindowSpec(0, 15), raise),
              "hero_action_outside_scope");
    // Still one question, the one from the first evaluation. The count covers the whole test, so
    // an extra evaluation placed above would change it.
    EXPECT_EQ(policy->asked().size(), 1u);
}

// The hero in the big blind against a 2.5 big blind open from the cutoff.
PreflopSpot defending(ActionType action, bool allInFlag = false) {
    PreflopSpot spot = PreflopSpot().seat(Position::bb).acting(action).facing(facingOpen(Position::co));
    // The flag matters for raises: a flagged raise is compared with the policy as a shove.
    spot.allInFlag = allInFlag;
    return spot;
}

// An argument left out stays unset in the config, which gives the defaults: the hero defends from
// the big blind and an open from the cutoff is accepted.
LeakSpec defendSpec(std::optional<std::string> heroPosition = std::nullopt,
                    std::optional<std::vector<std::string>> openers = std::nullopt) {
    LeakMetricConfig config;
    config.maxHeroStackBB = 30;
    config.heroPosition = std::move(heroPosition);
    config.openerPositions = std::move(openers);
    return tournamentSpec(config);
}

TEST_F(TournamentDecisionErrorRateEvaluatorsTests, BigBlindDefendGradesResponsesToASingleOpen) {
    // Call is the recommendation and raise an accepted alternative, so both agree with the policy.
    // A shove is neither, which is why the same raise flips to an event once it is flagged all in.
    policy->answerAll(ActionType::call, {ActionType::raise});
    // The small blind row also lacks the preflop payload, yet reports the position, so the seat is
    // tested before the payload. The stack row sits exactly on the configured maximum of 30 and is
    // excluded.
    const ErrorRateOutcomeCase cases[] = {
        {"call as recommended", defending(ActionType::call), {}, "non-event"},
        {"raise is acceptable", defending(ActionType::raise), {}, "non-event"},
        {"raise marked all in reads as a shove", defending(ActionType::raise, true), {}, "event"},
        {"fold against a call", defending(ActionType::fold), {}, "event"},
        {"small blind first, even without context", PreflopSpot().seat(Position::sb).facing(facingOpen(Position::co)),
         otherPayload, "hero_position_out_of_scope"},
        {"other payload", defending(ActionType::call), otherPayload, "missing_preflop_context"},
        {"unopened", PreflopSpot().seat(Position::bb).acting(ActionType::check), {}, "not_facing_open"},
        {"a caller before the hero", defending(ActionType::call), intervening, "intervening_action_after_open"},
        {"all-in open",
         PreflopSpot().seat(Position::bb).facing(facingOpen(Position::co, true)),
         {},
         "facing_all_in_open"},
        {"open after a limp", defending(ActionType::call), openAfterLimp, "open_not_first_voluntary_action"},
        {"no decision",
         PreflopSpot().seat(Position::bb).facing(facingOpen(Position::co)).undecided(),
         {},
         "no_hero_decision"},
        {"check", defending(ActionType::check), {}, "hero_action_outside_scope"},
        {"zero big blind", defending(ActionType::call), zeroBigBlind, "missing_effective_stack"},
        {"effective stack at the maximum",
         PreflopSpot().seat(Position::bb).stack(30).facing(facingOpen(Position::co)),
         {},
         "effective_stack_above_max_bb"},
    };
    for (const ErrorRateOutcomeCase& c : cases) {
        EXPECT_EQ(outcomeOfSpot(TournamentBBDefendErrorRateEvaluator(resolver), defendSpec(), c.spot, c.adjust),
                  c.outcome)
            << c.name;
    }
}

TEST_F(TournamentDecisionErrorRateEvaluatorsTests, BigBlindDefendHonoursConfiguredSeatAndOpeners) {
    // Folding is now correct, so a fold that passes the gates gives "non-event" and a call gives
    // "event". Either result proves that the spot was in scope.
    policy->answerAll(ActionType::fold);
    const TournamentBBDefendErrorRateEvaluator evaluator(resolver);
    EXPECT_EQ(outcomeOfSpot(evaluator, defendSpec(std::nullopt, std::vector<std::string>{"BTN"}),
                            defending(ActionType::fold)),
              "opener_position_out_of_scope");
    EXPECT_EQ(outcomeOfSpot(evaluator, defendSpec(std::nullopt, std::vector<std::string>{"BTN", "CO"}),
                            defending(ActionType::fold)),
              "non-event");
    const PreflopSpot smallBlind =
        PreflopSpot().seat(Position::sb).acting(ActionType::call).facing(facingOpen(Position::co));
    // The configured seat replaces the big blind: the same small blind call is graded here and
    // excluded under the fallback below.
    EXPECT_EQ(outcomeOfSpot(evaluator, defendSpec("SB"), smallBlind), "event");
    // A seat text that cannot be read falls back to the big blind.
    EXPECT_EQ(outcomeOfSpot(evaluator, defendSpec("\\q"), smallBlind), "hero_position_out_of_scope");
    EXPECT_EQ(outcomeOfSpot(evaluator, defendSpec("\\q"), defending(ActionType::call)), "event");
}

TEST_F(TournamentDecisionErrorRateEvaluatorsTests, ThreeBetShoveFoldJudgesOnlyShoveOrFoldAnswers) {
    const TournamentThreeBetShoveFoldEvaluator evaluator(resolver);
    LeakMetricConfig config;
    config.maxHeroStackBB = 20;
    const LeakSpec spec = tournamentSpec(config);
    // Shared base for the spots below; the lambda copies it before changing the action, so one
    // case cannot affect another.
    const PreflopSpot facing = PreflopSpot().stack(12).facing(facingOpen(Position::co));
    const auto responding = [&facing](ActionType action, bool allInFlag = false) {
        PreflopSpot spot = facing;
        spot.action = action;
        spot.allInFlag = allInFlag;
        return spot;
    };

    // With a shove recommended, both spellings of a shove agree, while fold and call are errors. A
    // check is no answer to an open and is excluded instead of counted.
    policy->answerAll(ActionType::allIn);
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::allIn)), "non-event");
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::raise, true)), "non-event");
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::fold)), "event");
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::call)), "event");
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::check)), "hero_action_outside_scope");

    // A call is in scope for the hero and agrees when the policy lists it as acceptable, even
    // though the main recommendation is a fold.
    policy->answerAll(ActionType::fold, {ActionType::call});
    EXPECT_EQ(outcomeOfSpot(evaluator, spec, responding(ActionType::call)), "non-event");

    // The main recommendation decides whether a spot can be judged. Fold is acceptable in both
    // rounds and the hero folds, yet the spot is dropped because the policy leads with a call or a
    // raise.
    for (const ActionType unjudged : {ActionType::call, ActionType::raise}) {
        policy->answerAll(unjudged, {ActionType::fold});
        const ParsedHand hand = responding(ActionType::fold).hand();
        SnapshotBuilder snapshot;
        snapshot.hand(hand).opportunity(responding(ActionType::fold).opportunity(hand));
        const auto result = evaluator.evaluate(spec, snapshot.build());
        EXPECT_EQ(result.sampleSize, 0);
        // Zero supported and one unsupported: an answer that cannot be judged is counted like a
        // missing one.
        EXPECT_EQ(*result.policyCoverage, (LeakMetricPolicyCoverage{0, 1, "no_policy_recommendation"}));
        EXPECT_EQ(exclusionsOf(result), (std::vector<LeakMetricExclusionCount>{{"unsupported_policy_target", 1}}));
        // The question did reach the policy, so this exclusion comes after the lookup, unlike the
        // gates on the spot itself.
        EXPECT_EQ(policy->asked().back().preflop()->kind, DecisionOpportunityKind::facingOpen);
    }

    // Replaces the raise answer left by the loop, which would make the remaining spots
    // unsupported.
    policy->answerAll(ActionType::fold);
    LeakMetricConfig seats = config;
    seats.positions = std::vector<std::string>{"BTN"};
    PreflopSpot smallBlind = responding(ActionType::fold);
    smallBlind.hero = Position::sb;
    EXPECT_EQ(outcomeOfSpot(evaluator, tournamentSpec(seats), smallBlind), "position_out_of_scope");
    EXPECT_EQ(outcomeOfSpot(evaluator, tournamentSpec(seats), responding(ActionType::fold)), "non-event");

    // These rows are excluded whatever the policy says. The last one again tests the exclusive
    // upper bound, with a stack equal to the maximum of 20.
    const ErrorRateOutcomeCase gateCases[] = {
        {"other payload", responding(ActionType::fold), otherPayload, "missing_preflop_context"},
        {"unopened", PreflopSpot().stack(12).acting(ActionType::fold), {}, "not_facing_open"},
        {"a caller before the hero", responding(ActionType::fold), intervening, "intervening_action_after_open"},
        {"all-in open", PreflopSpot().stack(12).facing(facingOpen(Position::co, true)), {}, "facing_all_in_open"},
        {"open after a limp", responding(ActionType::fold), openAfterLimp, "open_not_first_voluntary_action"},
        {"no decision", PreflopSpot().stack(12).facing(facingOpen(Position::co)).undecided(), {}, "no_hero_decision"},
        {"zero big blind", responding(ActionType::fold), zeroBigBlind, "missing_effective_stack"},
        {"effective stack at the maximum",
         PreflopSpot().stack(20).facing(facingOpen(Position::co)),
         {},
         "effective_stack_above_max_bb"},
    };
    for (const ErrorRateOutcomeCase& c : gateCases)
        EXPECT_EQ(outcomeOfSpot(evaluator, spec, c.spot, c.adjust), c.outcome) << c.name;
}

// Shows that the denominator holds only decisions the policy answered, here 3 of the 4 hands.
TEST_F(TournamentDecisionErrorRateEvaluatorsTests, ErrorRateOverEverySupportedDecision) {
    SnapshotBuilder snapshot;
    std::vector<ParsedHand> hands;
    const ActionType actions[] = {ActionType::fold, ActionType::call, ActionType::raise, ActionType::fold};
    for (const ActionType action : actions) {
        const PreflopSpot spot = defending(action);
        hands.push_back(spot.hand());
        snapshot.hand(hands.back()).opportunity(spot.opportunity(hands.back()));
    }
    // The fourth hand is deliberately left without an answer. The other three are all told to
    // call, so the fold and the raise are errors and the call is correct.
    policy->answer(hands[0], ActionType::call);
    policy->answer(hands[1], ActionType::call);
    policy->answer(hands[2], ActionType::call);

    const TournamentBBDefendErrorRateEvaluator evaluator(resolver);
    const auto result = evaluator.evaluate(defendSpec(), snapshot.build());
    // Two errors in three supported decisions give 66.67 percent; dividing by all four hands would
    // give 50.
    EXPECT_NEAR(result.frequency, 200.0 / 3.0, 1e-12);
    EXPECT_EQ(result.sampleSize, 3);
    EXPECT_EQ(handsOf(result.evidenceSpots), (std::vector<Uuid>{hands[0].id, hands[2].id}));
    EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::facingOpen);
    EXPECT_EQ(*result.policyCoverage, (LeakMetricPolicyCoverage{3, 1, "no_policy_recommendation"}));
    ASSERT_TRUE(result.diagnostics.has_value());
    EXPECT_EQ(result.diagnostics->policySupportedOpportunities, 3);
    EXPECT_EQ(result.diagnostics->denominatorOpportunities, 3);
    EXPECT_EQ(result.diagnostics->eventCount, 2);
    EXPECT_EQ(exclusionsOf(result), (std::vector<LeakMetricExclusionCount>{{"unsupported_policy_target", 1}}));

    LeakSpec floor = defendSpec();
    // Under this threshold the evidence switches to the decision that agreed with the policy,
    // hands[1], instead of the two errors.
    floor.threshold = LeakThreshold{10, 100, 10};
    EXPECT_EQ(handsOf(evaluator.evaluate(floor, snapshot.build()).evidenceSpots), std::vector<Uuid>{hands[1].id});
}

} // namespace
} // namespace oxa
