/*
 * These tests check three rates about how the hero meets a raise before the flop: folding the big
 * blind too often, continuing against an open, and calling a three-bet after opening. The first
 * asks a policy what the hero should have done, so its spots carry a real hand and a scripted
 * policy holds the answers by hand id. The other two need no policy or hand and work from
 * opportunities alone. Each evaluator is run with a ceiling target, where the events are the
 * evidence, and with a floor target, where the missed actions are.
 */
#include "../analysis/AnalysisHandBuilder.h"
#include "application/leakmetric/OpenResponseEvaluators.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Category = LeakOpportunityCategory;
using Kind = DecisionOpportunityKind;
using Strings = std::vector<std::string>;

// The button opens and the hero answers from the big blind.
struct BigBlindSpot {
    ParsedHand hand;
    // Shares its hand id with the hand above; the evaluator needs that match to find the hand in
    // the snapshot.
    LeakOpportunity opportunity;
};

// An open that meets each condition of the big blind evaluator. The ineligible cases below start
// from it and spoil one condition at a time.
PreflopOpportunityContext cleanOpenFrom(Position opener) {
    PreflopOpportunityContext context;
    context.unopenedBeforeHero = false;
    context.heroFacingOpen = true;
    context.heroFacingOpenNoAllIn = true;
    context.openRaiserPosition = opener;
    context.openRaiseWasFirstVoluntaryAction = true;
    return context;
}

// Plays the hand through the builder and then describes its last action as the hero's decision.
// The default context names the button as opener, in line with the raise scripted here.
BigBlindSpot bigBlindFacingButton(ActionType heroAnswer, PreflopOpportunityContext context = cleanOpenFrom(Position::btn)) {
    auto b = sixMax(Position::bb);
    for (const char* name : {"Utg", "Hj", "Co"}) b.pre(name, ActionType::fold);
    b.pre("Btn", ActionType::raise, 2.5).pre("Sb", ActionType::fold);
    // A fold carries no amount, so it is passed as absent; any other answer is entered with 7.5.
    b.pre("Hero", heroAnswer, heroAnswer == ActionType::fold ? std::nullopt : std::optional<double>(7.5));
    const auto& hero = b.hand().actions.back();
    // Made on purpose with a kind other than facingOpen, so a test can see the evaluator set the
    // kind itself.
    auto made = decision(hero.type, Street::preflop, Kind::passivePreflopEntry, b.hand().id, b.last());
    // decision() invented an action with a random id. Replacing it by the hand's own action, and
    // the evidence id with it, makes the decision point at something the hand contains.
    made.heroAction = hero;
    made.evidenceSpot.heroActionId = hero.id;
    // The qualifier is required: within its own initialiser the name opportunity already means the
    // new variable, which hides the function.
    auto opportunity = testing::opportunity(Category::preflop, context, made, Position::bb, b.hand().id);
    return {b.build(), std::move(opportunity)};
}

LeakSpec overfoldSpec() {
    return metricSpec("big_blind_overfold_rate",
                      LeakMetricConfig{.openerPositions = Strings{"BTN", "CO"}, .heroPosition = "BB"});
}

struct BigBlindFixture : ::testing::Test {
    // The fixture keeps this pointer so tests can add answers after the evaluator is built. It is
    // declared first because the evaluator's initialiser reads it.
    std::shared_ptr<ScriptedStrategyPolicy> policy = std::make_shared<ScriptedStrategyPolicy>();
    BigBlindOverfoldRateEvaluator evaluator{PolicyBackedTargetActionResolver{policy}};
};

// Four folds, one for each way a policy can answer. A fold enters the sample only where the policy
// answers and does not accept folding, so one hand of the four is measured.
TEST_F(BigBlindFixture, MeasuresFoldsWhereThePolicyContinuesAndReportsItsCoverage) {
    const auto defendCalled = bigBlindFacingButton(ActionType::fold);  // policy: call
    const auto policyFolds = bigBlindFacingButton(ActionType::fold);   // policy: fold
    const auto unanswered = bigBlindFacingButton(ActionType::fold);    // policy: nothing
    const auto atTheEdge = bigBlindFacingButton(ActionType::fold);     // policy: call, or fold as well
    policy->answers[defendCalled.hand.id] = recommending(ActionType::call, {ActionType::raise});
    policy->answers[policyFolds.hand.id] = recommending(ActionType::fold);
    // Fold is among the acceptable actions, so folding here is no mistake and the hand leaves the
    // sample, though it still counts as covered.
    policy->answers[atTheEdge.hand.id] = recommending(ActionType::call, {ActionType::call, ActionType::fold});

    const auto snapshot =
        snapshotOf({defendCalled.opportunity, policyFolds.opportunity, unanswered.opportunity, atTheEdge.opportunity},
                   {defendCalled.hand, policyFolds.hand, unanswered.hand, atTheEdge.hand});
    const auto result = evaluator.evaluate(overfoldSpec(), snapshot);
    EXPECT_EQ(result.sampleSize, 1);
    // The one measured hand was folded: 1 of 1 is 100 percent.
    EXPECT_EQ(result.frequency, 100);
    ASSERT_EQ(result.evidenceSpots.size(), 1u);
    EXPECT_EQ(result.evidenceSpots[0].handId, defendCalled.hand.id);
    EXPECT_EQ(result.evidenceSpots[0].kind, Kind::facingOpen);
    // Three decisions got a recommendation and one did not. Coverage is counted before the hands
    // where folding is right are dropped, which is why it exceeds the sample of 1.
    EXPECT_EQ(result.policyCoverage, (LeakMetricPolicyCoverage{3, 1, "no_policy_recommendation"}));
    EXPECT_FALSE(result.diagnostics);
    // The policy is asked once for each of the four hands, and with the leak's id, not the
    // metric's.
    EXPECT_EQ(policy->askedLeakIds, Strings(4, "test.big_blind_overfold_rate"));
}

// The event is the fold, not a departure from the policy: raising where it calls still counts as
// defending. Two hands without a fold give 0 percent.
TEST_F(BigBlindFixture, AThreeBetWhereThePolicyCallsIsANonEvent) {
    const auto threeBet = bigBlindFacingButton(ActionType::raise);
    const auto call = bigBlindFacingButton(ActionType::call);
    policy->answers[threeBet.hand.id] = recommending(ActionType::call);
    policy->answers[call.hand.id] = recommending(ActionType::call);
    const auto snapshot = snapshotOf({threeBet.opportunity, call.opportunity}, {threeBet.hand, call.hand});
    const auto result = evaluator.evaluate(overfoldSpec(), snapshot);
    EXPECT_EQ(result.sampleSize, 2);
    EXPECT_EQ(result.frequency, 0);
    EXPECT_TRUE(result.evidenceSpots.empty());
    const auto floor = evaluator.evaluate(withFloorTarget(overfoldSpec()), snapshot);
    // With a floor target the same two defences become the evidence, in snapshot order.
    EXPECT_EQ(actionsOf(floor.evidenceSpots), (std::vector{ActionType::raise, ActionType::call}));
}

// Each change breaks one condition of an otherwise eligible fold whose answer is already scripted,
// so an empty question log means the decision was dropped earlier, not that an answer was lacking.
TEST_F(BigBlindFixture, IneligibleDecisionsLeaveBeforeThePolicyIsAsked) {
    struct Case {
        const char* name;
        std::function<void(LeakOpportunity&)> change;
    };
    const std::vector<Case> cases{
        {"a limper before the opener", [](auto& o) { std::get<PreflopOpportunityContext>(o.payload).openRaiseWasFirstVoluntaryAction = false; }},
        {"a caller between open and hero", [](auto& o) { std::get<PreflopOpportunityContext>(o.payload).hasInterveningVoluntaryActionAfterOpenBeforeHero = true; }},
        {"an all-in open", [](auto& o) { std::get<PreflopOpportunityContext>(o.payload).heroFacingOpenNoAllIn = false; }},
        {"an opener outside the list", [](auto& o) { std::get<PreflopOpportunityContext>(o.payload).openRaiserPosition = Position::utg; }},
        {"no opener position", [](auto& o) { std::get<PreflopOpportunityContext>(o.payload).openRaiserPosition.reset(); }},
        {"another hero seat", [](auto& o) { o.heroPosition = Position::sb; }},
        {"no decision", [](auto& o) { o.decision.reset(); }},
        {"a missing hand", [](auto& o) { o.handId = Uuid::random(); }},
        {"another payload", [](auto& o) { o.payload = CBetOpportunityContext{2}; }},
    };
    for (const auto& c : cases) {
        auto spot = bigBlindFacingButton(ActionType::fold);
        policy->answers[spot.hand.id] = recommending(ActionType::call);
        c.change(spot.opportunity);
        // The fixture's policy serves the whole loop, so the log is emptied to keep one case's
        // questions from being blamed on the next.
        policy->askedHands.clear();
        const auto result = evaluator.evaluate(overfoldSpec(), snapshotOf({spot.opportunity}, {spot.hand}));
        EXPECT_TRUE(policy->askedHands.empty()) << c.name;
        EXPECT_EQ(result.sampleSize, 0) << c.name;
        // Zero on both sides: an ineligible decision is not counted as unsupported either.
        EXPECT_EQ(result.policyCoverage, (LeakMetricPolicyCoverage{0, 0, "no_policy_recommendation"})) << c.name;
    }
}

TEST_F(BigBlindFixture, ADecisionIndexOutsideTheHandIsUnsupportedWithoutAsking) {
    auto spot = bigBlindFacingButton(ActionType::fold);
    policy->answers[spot.hand.id] = recommending(ActionType::call);
    // One past the last action, the smallest index that is out of range.
    spot.opportunity.decision->decisionPointIndex = static_cast<int64_t>(spot.hand.actions.size());
    const auto result = evaluator.evaluate(overfoldSpec(), snapshotOf({spot.opportunity}, {spot.hand}));
    EXPECT_TRUE(policy->askedHands.empty());
    // The decision itself is eligible, so it counts as unsupported here, where the ineligible ones
    // above left no trace in the coverage.
    EXPECT_EQ(result.policyCoverage, (LeakMetricPolicyCoverage{0, 1, "no_policy_recommendation"}));
    EXPECT_EQ(result.sampleSize, 0);
}

// Three decisions: one with a recommendation, one without any result, and one whose result lists
// acceptable actions but recommends none. The last counts as unsupported too, hence coverage of 1
// and 2.
TEST(PolicyBackedTargetActionResolver, SupportedDecisionsCoverageAndUniqueActions) {
    const auto a = decision(ActionType::fold);
    const auto b = decision(ActionType::call);
    const auto c = decision(ActionType::raise);
    StrategyPolicyResult acceptableOnly;
    acceptableOnly.acceptableActions = {ActionType::call};
    const std::vector<PolicyBackedDecisionOpportunity> decisions{
        {a, recommending(ActionType::call, {ActionType::raise, ActionType::call, ActionType::raise})},
        {b, std::nullopt},
        {c, acceptableOnly}};

    const auto supported = supportedOpportunities(decisions);
    ASSERT_EQ(supported.size(), 1u);
    EXPECT_EQ(supported[0].decision, a);
    EXPECT_EQ(supported[0].targetAction, ActionType::call);
    // The recommended action comes first, then the acceptable ones without repeats: call, followed
    // by raise, call, raise, becomes call, raise.
    EXPECT_EQ(supported[0].correctActions, (std::vector{ActionType::call, ActionType::raise}));
    EXPECT_EQ(policyCoverage(decisions, "some_reason"), (LeakMetricPolicyCoverage{1, 2, "some_reason"}));
    EXPECT_EQ(policyCoverage({}, "some_reason"), (LeakMetricPolicyCoverage{0, 0, "some_reason"}));
    EXPECT_EQ(policyCoverage({decisions[0]}, "r"), (LeakMetricPolicyCoverage{1, 0, "r"}));
    EXPECT_TRUE(supportedOpportunities({}).empty());
    // Repeats are dropped and the order of first appearance is kept; the result is not sorted.
    EXPECT_EQ(uniqueActions({ActionType::fold, ActionType::allIn, ActionType::fold, ActionType::call, ActionType::allIn}),
              (std::vector{ActionType::fold, ActionType::allIn, ActionType::call}));
}

// An absent opener stands for an unknown seat and an absent answer for an opportunity without a
// decision. The opener passed to cleanOpenFrom is a placeholder that the next line overwrites.
LeakOpportunity openFacedByHero(Position hero, std::optional<Position> opener, std::optional<ActionType> heroAnswer,
                           bool noAllIn = true) {
    auto context = cleanOpenFrom(Position::co);
    context.openRaiserPosition = opener;
    context.heroFacingOpenNoAllIn = noAllIn;
    std::optional<DecisionOpportunity> made;
    if (heroAnswer) made = decision(*heroAnswer, Street::preflop, Kind::passivePreflopEntry);
    return opportunity(Category::preflop, context, made, hero);
}

TEST(ContinueVsOpenRateEvaluator, ContinuesOverEveryOpenAtTheHeroSeat) {
    const auto snapshot = snapshotOf({openFacedByHero(Position::sb, Position::co, ActionType::call),
                                      openFacedByHero(Position::sb, Position::btn, ActionType::raise),
                                      openFacedByHero(Position::sb, std::nullopt, ActionType::allIn),
                                      openFacedByHero(Position::sb, Position::co, ActionType::fold),
                                      openFacedByHero(Position::sb, Position::co, ActionType::check),
                                      openFacedByHero(Position::sb, Position::co, std::nullopt),
                                      openFacedByHero(Position::sb, Position::co, ActionType::call, false), // all-in open
                                      openFacedByHero(Position::bb, Position::co, ActionType::call)});
    struct Case {
        std::optional<std::string> opponent;
        int64_t sample;
        double frequency;
    };
    // Without an opponent, the first six opportunities count and three of them continue, so 50
    // percent. "CO" keeps the call, the fold, the check and the one without a decision: 1 of 4 is
    // 25. "cutoff" names the same seat, and "XYZ" leaves an empty sample with rate 0.
    for (const auto& c : {Case{std::nullopt, 6, 50}, Case{"CO", 4, 25}, Case{"cutoff", 4, 25},
                          Case{"XYZ", 0, 0}, Case{"CO\\", 6, 50}}) {
        const auto spec =
            metricSpec("continue_vs_open_rate", LeakMetricConfig{.heroPosition = "SB", .opponentPosition = c.opponent});
        const auto result = ContinueVsOpenRateEvaluator{}.evaluate(spec, snapshot);
        EXPECT_EQ(result.sampleSize, c.sample) << c.opponent.value_or("none");
        EXPECT_EQ(result.frequency, c.frequency) << c.opponent.value_or("none");
    }
    const auto spec = metricSpec("continue_vs_open_rate", LeakMetricConfig{.heroPosition = "SB"});
    const auto ceiling = ContinueVsOpenRateEvaluator{}.evaluate(spec, snapshot);
    // The sample is 6 but the evidence has three spots, one per call, raise or all-in. The all-in
    // shows that an unknown opener still counts when no opponent is set.
    EXPECT_EQ(actionsOf(ceiling.evidenceSpots), (std::vector{ActionType::call, ActionType::raise, ActionType::allIn}));
    // The decisions were made as passivePreflopEntry, so this kind comes from the evaluator.
    EXPECT_EQ(kindsOf(ceiling.evidenceSpots), std::vector<Kind>(3, Kind::facingOpen));
    const auto floor = ContinueVsOpenRateEvaluator{}.evaluate(withFloorTarget(spec), snapshot);
    EXPECT_EQ(actionsOf(floor.evidenceSpots), std::vector{ActionType::fold}); // the check is neither
}

LeakOpportunity openedAndThreeBet(std::optional<ActionType> answer, bool heroOpened = true) {
    PreflopOpportunityContext context;
    context.heroOpenedPot = heroOpened;
    // The answer to the three-bet lives in the context, not in the opportunity's own decision,
    // which stays empty. Without an answer the field remains absent and the opportunity is left
    // out of the sample.
    if (answer) context.threeBetResponse = decision(*answer, Street::preflop, Kind::facingThreeBetAfterOpen);
    return opportunity(Category::preflop, context, std::nullopt, Position::co);
}

// Of the six, the unanswered one and the one where the hero did not open drop out. One call among
// the remaining four gives 25 percent.
TEST(Call3BetAfterOpenRateEvaluator, CallsOverEveryAnsweredThreeBetAfterAnOpen) {
    const auto snapshot = snapshotOf({openedAndThreeBet(ActionType::call), openedAndThreeBet(ActionType::raise),
                                      openedAndThreeBet(ActionType::fold), openedAndThreeBet(ActionType::allIn),
                                      openedAndThreeBet(std::nullopt), openedAndThreeBet(ActionType::call, false)});
    const auto ceiling = Call3BetAfterOpenRateEvaluator{}.evaluate(metricSpec("call_3bet_after_open_rate"), snapshot);
    EXPECT_EQ(ceiling.sampleSize, 4);
    EXPECT_EQ(ceiling.frequency, 25);
    EXPECT_EQ(kindsOf(ceiling.evidenceSpots), std::vector{Kind::facingThreeBetAfterOpen});
    const auto floor =
        Call3BetAfterOpenRateEvaluator{}.evaluate(withFloorTarget(metricSpec("call_3bet_after_open_rate")), snapshot);
    // Whatever is not a call is a missed one here, folds and raises alike.
    EXPECT_EQ(actionsOf(floor.evidenceSpots), (std::vector{ActionType::raise, ActionType::fold, ActionType::allIn}));
}

} // namespace
} // namespace oxa
