/*
 * Checks how a candidate is turned into a question for the policy, and how the answers narrow the
 * eligible decisions to the sample of a metric. Three results are kept apart: no recorded decision
 * gives nothing at all, a spot that cannot be built or answered gives a decision without a
 * recommendation, and an answered one is supported. The later tests run the open-fold evaluator on
 * top of this and check that exclusions, coverage and sample size add up.
 */
#include "application/leakmetric/TournamentPolicyBackedDecision.h"

#include "application/leakmetric/TournamentOpenOrFoldEvaluators.h"
#include "application/leakmetric/TournamentTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class TournamentPolicyBackedDecisionTests : public ::testing::Test {
protected:
    // Shared with the resolver, so tests can script answers after the resolver is built and then
    // read back what was asked.
    std::shared_ptr<ScriptedPolicy> policy = std::make_shared<ScriptedPolicy>();
    PolicyBackedTargetActionResolver resolver{policy};

    // The single candidate of a snapshot holding the spot.
    TournamentCandidate candidateOf(const PreflopSpot& spot, const ParsedHand& hand) {
        // Starts from an empty snapshot on each call, so the first candidate is the spot just
        // passed in.
        snapshot_ = SnapshotBuilder{};
        snapshot_.hand(hand).opportunity(spot.opportunity(hand));
        candidates_ = TournamentCandidate::candidates(snapshot_.build());
        // at() throws if the spot gave no candidate, so a bad setup fails here and not in a later
        // check.
        return candidates_.at(0);
    }

private:
    SnapshotBuilder snapshot_;
    std::vector<TournamentCandidate> candidates_;
};

// The kind passed by the caller goes into the question to the policy and leaves the recorded
// decision untouched. The spot is recorded as a passive preflop entry but asked about as facing an
// all-in.
TEST_F(TournamentPolicyBackedDecisionTests, AsksWithTheRelabelledSpotAndKeepsTheRecordedDecision) {
    const PreflopSpot spot = PreflopSpot().facing(facingOpen(Position::co));
    const ParsedHand hand = spot.hand();
    policy->answer(hand, ActionType::call, {ActionType::raise, ActionType::call});
    const auto candidate = candidateOf(spot, hand);

    const auto decision =
        tournamentDecision(resolver, candidate, tournamentSpec(), DecisionOpportunityKind::facingAllIn);
    ASSERT_TRUE(decision.has_value());
    EXPECT_EQ(decision->decision, *candidate.opportunity->decision);
    EXPECT_EQ(decision->decision.kind(), DecisionOpportunityKind::passivePreflopEntry);
    EXPECT_EQ(decision->recommendedAction(), ActionType::call);
    // The size and the pointer are asserted before use, because indexing an empty list or
    // following a null pointer would crash the test instead of failing it.
    ASSERT_EQ(policy->asked().size(), 1u);
    ASSERT_NE(policy->asked()[0].preflop(), nullptr);
    EXPECT_EQ(policy->asked()[0].preflop()->kind, DecisionOpportunityKind::facingAllIn);
    EXPECT_EQ(policy->asked()[0].spotType(), StrategySpot::SpotType::tournamentPreflop);

    const auto supported = supportedOpportunities(std::vector{*decision});
    ASSERT_EQ(supported.size(), 1u);
    EXPECT_EQ(supported[0].targetAction, ActionType::call);
    // The recommended action comes first and is not repeated: call, with raise and call
    // acceptable, gives call, raise.
    EXPECT_EQ(supported[0].correctActions, (std::vector<ActionType>{ActionType::call, ActionType::raise}));
}

// A spot that cannot be built still returns a decision, so it can be counted as unsupported, but
// the policy is not asked.
TEST_F(TournamentPolicyBackedDecisionTests, UnbuildableSpotsAreUnsupportedWithoutAskingThePolicy) {
    const PreflopSpot spot;
    const ParsedHand hand = spot.hand();
    // An answer is scripted on purpose, so a missing recommendation can only come from the spot
    // and not from a silent policy.
    policy->answer(hand, ActionType::raise);
    const auto candidate = candidateOf(spot, hand);
    for (const int64_t index : {static_cast<int64_t>(hand.actions.size()), int64_t{-1}, int64_t{0}}) {
        // Past the end, before the start, and a blind post that is no hero decision.
        LeakOpportunity moved = *candidate.opportunity;
        // Changes a copy, so the candidate's own opportunity stays intact for the next index. The
        // copy lives to the end of the loop pass, as the candidate made below points to it.
        moved.decision->decisionPointIndex = index;
        const auto decision = tournamentDecision(resolver, TournamentCandidate{&moved, candidate.hand},
                                                 tournamentSpec(), DecisionOpportunityKind::unopenedEntry);
        ASSERT_TRUE(decision.has_value()) << index;
        EXPECT_FALSE(decision->recommendation.has_value()) << index;
    }
    EXPECT_TRUE(policy->asked().empty());

    LeakOpportunity undecided = *candidate.opportunity;
    // Without a recorded decision there is nothing to label as unsupported, so the result itself
    // is empty.
    undecided.decision.reset();
    EXPECT_FALSE(tournamentDecision(resolver, TournamentCandidate{&undecided, candidate.hand}, tournamentSpec(),
                                    DecisionOpportunityKind::unopenedEntry)
                     .has_value());
}

// The recommended action decides alone. A fold keeps its acceptable call in the correct actions,
// while a raise is dropped even though a shove would be acceptable.
TEST_F(TournamentPolicyBackedDecisionTests, ShoveOrFoldKeepsOnlyFoldAndAllInAnswers) {
    const PreflopSpot spot = PreflopSpot().facing(facingOpen(Position::co));
    const ParsedHand hand = spot.hand();
    const auto candidate = candidateOf(spot, hand);
    const struct {
        std::optional<ActionType> recommended;
        std::vector<ActionType> acceptable;
        // Empty means that the answer is expected to be discarded and the decision to be
        // unsupported.
        std::optional<std::vector<ActionType>> correct;
    } cases[] = {
        {ActionType::fold, {ActionType::call}, std::vector{ActionType::fold, ActionType::call}},
        {ActionType::allIn, {}, std::vector{ActionType::allIn}},
        {ActionType::raise, {ActionType::allIn}, std::nullopt},
        {ActionType::call, {}, std::nullopt},
        {std::nullopt, {ActionType::fold}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each row scripts a new answer for the same hand, replacing the one before.
        policy->answer(hand, c.recommended, c.acceptable);
        const auto decision = tournamentShoveFoldDecision(resolver, candidate, tournamentSpec());
        ASSERT_TRUE(decision.has_value());
        const auto supported = supportedOpportunities(std::vector{*decision});
        if (!c.correct) {
            EXPECT_TRUE(supported.empty());
            // The recommendation itself is removed, so the decision looks the same as one the
            // policy never answered.
            EXPECT_FALSE(decision->recommendation.has_value());
        } else {
            ASSERT_EQ(supported.size(), 1u);
            EXPECT_EQ(supported[0].correctActions, *c.correct);
        }
    }
    // The shove-or-fold question for this spot goes to the policy as facing an open.
    EXPECT_EQ(policy->asked().back().preflop()->kind, DecisionOpportunityKind::facingOpen);
}

// Short-stack open-fold over unopened spots of 5 to 20 big blinds.
LeakSpec openFoldSpec(double minExpected = 0, double maxExpected = 20) {
    // The default target of 0 to 20 percent is a ceiling; callers pass a higher minimum to test a
    // floor.
    LeakMetricConfig config;
    config.maxHeroStackBB = 20;
    config.minHeroStackBB = 5;
    return tournamentSpec(config, minExpected, maxExpected);
}

TEST_F(TournamentPolicyBackedDecisionTests, ExclusionsEndWithUnsupportedThenOutsideMetric) {
    // Ten eligible decisions: 3 without an answer, 2 where the policy folds, 5 where it opens
    // (hero: 2 folds, 1 call, 1 raise, 1 check).
    SnapshotBuilder snapshot;
    // Read together with the answers below: hands 0 to 4 get a raise, 5 and 6 a fold, and 7 to 9
    // no answer. The hero's actions in the last five must therefore have no effect on the
    // frequency.
    const ActionType heroActions[] = {ActionType::fold,  ActionType::fold, ActionType::call,  ActionType::raise,
                                      ActionType::check, ActionType::fold, ActionType::raise, ActionType::fold,
                                      ActionType::fold,  ActionType::call};
    std::vector<ParsedHand> hands;
    for (int index = 0; index < 10; ++index) {
        const PreflopSpot spot = PreflopSpot().acting(heroActions[index]);
        // Kept in a list because the evidence checks further down look up the ids by index.
        hands.push_back(spot.hand());
        snapshot.hand(hands.back()).opportunity(spot.opportunity(hands.back()));
        if (index < 5)
            policy->answer(hands.back(), ActionType::raise, {ActionType::allIn});
        else if (index < 7)
            policy->answer(hands.back(), ActionType::fold);
    }
    // At 30 big blinds this spot is over the maximum of 20, so it is a candidate but not eligible.
    const PreflopSpot deep = PreflopSpot().stack(30);
    const ParsedHand deepHand = deep.hand();
    snapshot.hand(deepHand).opportunity(deep.opportunity(deepHand));

    const auto result = TournamentShortStackOpenFoldRateEvaluator(resolver).evaluate(openFoldSpec(), snapshot.build());
    // Two folds among the five spots the policy opens: 2 / 5 is 40 percent.
    EXPECT_DOUBLE_EQ(result.frequency, 40);
    EXPECT_EQ(result.sampleSize, 5);
    EXPECT_EQ(handsOf(result.evidenceSpots), (std::vector<Uuid>{hands[0].id, hands[1].id}));
    EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::unopenedEntry);
    EXPECT_EQ(result.eventCount, 2);
    ASSERT_TRUE(result.policyCoverage.has_value());
    // Seven answers are the five raises and the two folds. Coverage is counted before the metric
    // drops the folds.
    EXPECT_EQ(*result.policyCoverage, (LeakMetricPolicyCoverage{7, 3, "no_policy_recommendation"}));
    ASSERT_TRUE(result.diagnostics.has_value());
    EXPECT_EQ(result.diagnostics->candidateOpportunities, 11);
    EXPECT_EQ(result.diagnostics->eligibleOpportunities, 10);
    EXPECT_EQ(result.diagnostics->policySupportedOpportunities, 7);
    EXPECT_EQ(result.diagnostics->denominatorOpportunities, 5);
    EXPECT_EQ(result.diagnostics->eventCount, 2);
    // The parts add up to the 11 candidates: 1 too deep, 3 unsupported, 2 outside the metric and 5
    // in the sample. Gate exclusions come first, and the two policy steps follow in the order they
    // are applied.
    const std::vector<LeakMetricExclusionCount> expected{
        {"hero_stack_above_max_bb", 1}, {"unsupported_policy_target", 3}, {"target_action_outside_metric", 2}};
    EXPECT_EQ(result.diagnostics->exclusions, expected);

    // On a floor-only target the evidence is the entries; the check is neither side.
    const auto floor =
        TournamentShortStackOpenFoldRateEvaluator(resolver).evaluate(openFoldSpec(50, 100), snapshot.build());
    // The call and the raise of hands 2 and 3 are shown. Hand 4, the check, stays in the sample as
    // a non-event but is not used as evidence.
    EXPECT_EQ(handsOf(floor.evidenceSpots), (std::vector<Uuid>{hands[2].id, hands[3].id}));
    EXPECT_EQ(floor.eventCount, 2);
}

// Covers the two ends of the funnel: one spot that passes every step, and one that is stopped
// before the policy is reached.
TEST_F(TournamentPolicyBackedDecisionTests, FullySupportedOrEmptyFunnels) {
    const PreflopSpot spot;
    const ParsedHand hand = spot.hand();
    // A recommended shove counts as entering the pot just like a raise.
    policy->answer(hand, ActionType::allIn);
    SnapshotBuilder supported;
    supported.hand(hand).opportunity(spot.opportunity(hand));
    const auto all = TournamentShortStackOpenFoldRateEvaluator(resolver).evaluate(openFoldSpec(), supported.build());
    EXPECT_EQ(all.sampleSize, 1);
    EXPECT_EQ(exclusionsOf(all), std::vector<LeakMetricExclusionCount>{});

    const PreflopSpot tooDeep = PreflopSpot().stack(40);
    const ParsedHand deepHand = tooDeep.hand();
    SnapshotBuilder none;
    none.hand(deepHand).opportunity(tooDeep.opportunity(deepHand));
    const auto empty = TournamentShortStackOpenFoldRateEvaluator(resolver).evaluate(openFoldSpec(), none.build());
    // An empty sample gives a frequency of 0 instead of a division by zero, so sampleSize has to
    // be read along with it.
    EXPECT_EQ(empty.frequency, 0);
    EXPECT_EQ(empty.sampleSize, 0);
    // Coverage is still reported when nothing was eligible, with both counts at 0.
    EXPECT_EQ(*empty.policyCoverage, (LeakMetricPolicyCoverage{0, 0, "no_policy_recommendation"}));
    EXPECT_EQ(empty.diagnostics->policySupportedOpportunities, 0);
    EXPECT_EQ(exclusionsOf(empty), (std::vector<LeakMetricExclusionCount>{{"hero_stack_above_max_bb", 1}}));
    // The one question comes from the first evaluation. The spot that is too deep is dropped by
    // its gate without asking the policy.
    EXPECT_EQ(policy->asked().size(), 1u);
}

// No answers are scripted, so three eligible spots all end as unsupported. The frequency is 0 as
// with an empty funnel, and the coverage of 0 against 3 is what tells the two apart.
TEST_F(TournamentPolicyBackedDecisionTests, NoSupportedDecisionsCountEveryEligibleOneAsUnsupported) {
    SnapshotBuilder snapshot;
    for (int index = 0; index < 3; ++index) {
        const PreflopSpot spot;
        const ParsedHand hand = spot.hand();
        snapshot.hand(hand).opportunity(spot.opportunity(hand));
    }
    const auto result = TournamentShortStackOpenFoldRateEvaluator(resolver).evaluate(openFoldSpec(), snapshot.build());
    EXPECT_EQ(result.frequency, 0);
    EXPECT_EQ(result.sampleSize, 0);
    EXPECT_EQ(exclusionsOf(result), (std::vector<LeakMetricExclusionCount>{{"unsupported_policy_target", 3}}));
    EXPECT_EQ(*result.policyCoverage, (LeakMetricPolicyCoverage{0, 3, "no_policy_recommendation"}));
}

} // namespace
} // namespace oxa
