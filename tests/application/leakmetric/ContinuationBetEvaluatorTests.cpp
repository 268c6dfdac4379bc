/*
 * Checks how two continuation-bet metrics turn a snapshot of leak opportunities into a sample
 * size, a percentage and a list of evidence spots. Two builders make flop and turn opportunities,
 * snapshotOf bundles them, with hands where a test needs them, and an evaluator runs on that
 * snapshot with a metric spec. The spec's config narrows which opportunities count, while its
 * target picks the evidence: the events themselves by default, the opposite answers with a floor
 * target. Opportunities find their hand by id, so a filter that reads the hand depends on matching
 * ids.
 */
#include "../analysis/AnalysisHandBuilder.h"
#include "application/leakmetric/ContinuationBetEvaluators.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Category = LeakOpportunityCategory;

// Without heroAction the opportunity has no decision; it still belongs to the sample but can
// supply no evidence. Without handId the decision gets a random id, so decisions from separate
// calls stay distinct.
LeakOpportunity cbetChance(std::optional<ActionType> heroAction, int playersSeeingFlop = 2,
                           std::optional<Uuid> handId = std::nullopt) {
    std::optional<DecisionOpportunity> made;
    if (heroAction)
        made = decision(*heroAction, Street::flop, DecisionOpportunityKind::cbetOpportunity,
                        handId.value_or(Uuid::random()));
    return opportunity(Category::cbet, CBetOpportunityContext{playersSeeingFlop}, made, Position::btn, handId);
}

// flopCBetWasCalled is what the requireFlopCall filter goes by. The default of true builds
// candidates that this filter keeps.
LeakOpportunity turnChance(std::optional<ActionType> heroAction, bool flopCBetWasCalled = true) {
    std::optional<DecisionOpportunity> made;
    if (heroAction) made = decision(*heroAction, Street::turn, DecisionOpportunityKind::turnBarrelContinuation);
    return opportunity(Category::turnBarrel, TurnBarrelPayload{flopCBetWasCalled}, made);
}

TEST(CBetRateEvaluator, CountsBetsOverEveryCandidateAndTakesEvidenceByTarget) {
    std::vector<LeakOpportunity> opportunities;
    for (const auto type : {ActionType::bet, ActionType::check, ActionType::bet, ActionType::allIn, ActionType::check,
                            ActionType::bet, ActionType::check, ActionType::bet})
        opportunities.push_back(cbetChance(type));
    opportunities.push_back(cbetChance(std::nullopt));
    opportunities.push_back(cbetChance(std::nullopt));
    // Another category is not a candidate.
    opportunities.push_back(turnChance(ActionType::bet));
    const auto snapshot = snapshotOf(opportunities);

    const auto ceiling = CBetRateEvaluator{}.evaluate(metricSpec("cbet_rate"), snapshot);
    // Eight decisions and two candidates without one make 10; the turn opportunity stays out. Four
    // bets give 4 / 10 = 40 percent.
    EXPECT_EQ(ceiling.sampleSize, 10);
    EXPECT_EQ(ceiling.frequency, 40);
    EXPECT_EQ(ceiling.sampleKind, LeakSampleKind::opportunities);
    // The all-in is sampled but is not a bet here. Counting it would give 50 percent and a fifth
    // evidence spot.
    EXPECT_EQ(actionsOf(ceiling.evidenceSpots), std::vector<ActionType>(4, ActionType::bet));
    EXPECT_EQ(ceiling.eventCount, 4);
    EXPECT_FALSE(ceiling.policyCoverage);
    EXPECT_FALSE(ceiling.diagnostics);

    const auto floor = CBetRateEvaluator{}.evaluate(withFloorTarget(metricSpec("cbet_rate")), snapshot);
    EXPECT_EQ(floor.frequency, 40);
    // A floor target leaves the frequency alone and shows the missed bets instead. The all-in and
    // the candidates without a decision appear on neither side.
    EXPECT_EQ(actionsOf(floor.evidenceSpots), std::vector<ActionType>(3, ActionType::check));
    EXPECT_EQ(floor.eventCount, 3);
}

TEST(CBetRateEvaluator, MultiwayFilterOnlyWhenSwitchedOn) {
    const auto snapshot = snapshotOf({cbetChance(ActionType::bet, 2), cbetChance(ActionType::bet, 3),
                                      cbetChance(ActionType::check, 4)});
    struct Case {
        std::optional<LeakMetricConfig> config;
        int64_t sample;
    };
    // No config, a default config and an explicit false behave alike. True drops the two-player
    // flop and keeps those with 3 and 4 players.
    for (const auto& c : {Case{std::nullopt, 3}, Case{LeakMetricConfig{}, 3},
                          Case{LeakMetricConfig{.requireMultiway = false}, 3},
                          Case{LeakMetricConfig{.requireMultiway = true}, 2}}) {
        EXPECT_EQ(CBetRateEvaluator{}.evaluate(metricSpec("cbet_rate", c.config), snapshot).sampleSize, c.sample);
    }
    const auto multiway =
        CBetRateEvaluator{}.evaluate(metricSpec("cbet_rate", LeakMetricConfig{.requireMultiway = true}), snapshot);
    // One bet and one check remain, so 1 / 2 = 50 percent; unfiltered it would be 2 / 3.
    EXPECT_EQ(multiway.frequency, 50);
}

TEST(CBetRateEvaluator, HeadsUpSingleRaisedPotFilterReadsTheHand) {
    // Heads-up single-raised pot: BTN opens, BB calls.
    auto headsUp = sixMax(Position::btn);
    for (const char* name : {"Utg", "Hj", "Co"}) headsUp.pre(name, ActionType::fold);
    // A call amount is the part still owed: 1.5 on top of the blind of 1 matches the open to 2.5.
    headsUp.pre("Hero", ActionType::raise, 2.5).pre("Sb", ActionType::fold).pre("Bb", ActionType::call, 1.5);
    // Three-bet pot: not single-raised.
    auto threeBet = sixMax(Position::btn);
    for (const char* name : {"Utg", "Hj", "Co"}) threeBet.pre(name, ActionType::fold);
    threeBet.pre("Hero", ActionType::raise, 2.5).pre("Sb", ActionType::fold).pre("Bb", ActionType::raise, 9);
    threeBet.pre("Hero", ActionType::call, 6.5);

    // The contexts all report two players, so the count cannot tell these candidates apart and the
    // filter must look up the hand by id. A candidate whose hand is not in the snapshot is
    // dropped.
    const auto snapshot = snapshotOf({cbetChance(ActionType::bet, 2, headsUp.hand().id),
                                      cbetChance(ActionType::bet, 2, threeBet.hand().id),
                                      cbetChance(ActionType::bet, 2, Uuid::random())}, // hand missing
                                     {headsUp.build(), threeBet.build()});
    const auto spec = metricSpec("cbet_rate", LeakMetricConfig{.headsUpSingleRaisedPotOnly = true});
    const auto result = CBetRateEvaluator{}.evaluate(spec, snapshot);
    EXPECT_EQ(result.sampleSize, 1);
    ASSERT_EQ(result.evidenceSpots.size(), 1u);
    EXPECT_EQ(result.evidenceSpots[0].handId, headsUp.hand().id);

    // Both filters leave nothing: a pot cannot be multiway and heads-up.
    const auto both = CBetRateEvaluator{}.evaluate(
        metricSpec("cbet_rate", LeakMetricConfig{.requireMultiway = true, .headsUpSingleRaisedPotOnly = true}),
        snapshot);
    EXPECT_EQ(both.sampleSize, 0);
    // An empty sample reports 0 instead of dividing by zero.
    EXPECT_EQ(both.frequency, 0);
}

TEST(CBetRateEvaluator, ADecisionReportedTwiceCountsTwiceButIsEvidencedOnce) {
    auto twice = cbetChance(ActionType::bet);
    // Both entries are copies of one opportunity and so carry the same decision.
    const auto snapshot = snapshotOf({twice, twice});
    const auto result = CBetRateEvaluator{}.evaluate(metricSpec("cbet_rate"), snapshot);
    EXPECT_EQ(result.frequency, 100);
    EXPECT_EQ(result.sampleSize, 2);
    EXPECT_EQ(result.evidenceSpots.size(), 1u);
    // eventCount follows the deduplicated evidence, not the two events behind the 100 percent.
    EXPECT_EQ(result.eventCount, 1);
}

TEST(CBetRateEvaluator, EmptySnapshot) {
    const auto result = CBetRateEvaluator{}.evaluate(metricSpec("cbet_rate"), LeakAnalysisSnapshot{});
    EXPECT_EQ(result, LeakMetricResult(0, 0, LeakSampleKind::opportunities, std::nullopt, {}));
}

TEST(TurnGiveUpAfterCBetRateEvaluator, EverythingButABetRaiseOrAllInIsAGiveUp) {
    const auto snapshot = snapshotOf({turnChance(ActionType::check), turnChance(ActionType::call),
                                      turnChance(ActionType::raise)});
    const auto ceiling = TurnGiveUpAfterCBetRateEvaluator{}.evaluate(metricSpec("turn_giveup_after_cbet_rate"), snapshot);
    // The check and the call are give-ups and the raise is not: 2 of 3.
    EXPECT_DOUBLE_EQ(ceiling.frequency, 200.0 / 3);
    EXPECT_EQ(ceiling.sampleSize, 3);
    EXPECT_EQ(actionsOf(ceiling.evidenceSpots), (std::vector{ActionType::check, ActionType::call}));

    const auto floor =
        TurnGiveUpAfterCBetRateEvaluator{}.evaluate(withFloorTarget(metricSpec("turn_giveup_after_cbet_rate")), snapshot);
    EXPECT_EQ(actionsOf(floor.evidenceSpots), std::vector{ActionType::raise});
    EXPECT_EQ(floor.eventCount, 1);
}

TEST(TurnGiveUpAfterCBetRateEvaluator, RequireFlopCallDropsUncalledCBetsAndDecisionlessCandidatesStay) {
    const auto snapshot = snapshotOf({turnChance(ActionType::bet, true), turnChance(ActionType::check, false),
                                      turnChance(std::nullopt, true), turnChance(ActionType::allIn, true)});
    const auto all = TurnGiveUpAfterCBetRateEvaluator{}.evaluate(metricSpec("turn_giveup_after_cbet_rate"), snapshot);
    EXPECT_EQ(all.sampleSize, 4);
    // Only the check is a give-up: 1 / 4 = 25 percent. The candidate without a decision enlarges
    // the sample without being an event.
    EXPECT_EQ(all.frequency, 25);
    const auto called = TurnGiveUpAfterCBetRateEvaluator{}.evaluate(
        metricSpec("turn_giveup_after_cbet_rate", LeakMetricConfig{.requireFlopCall = true}), snapshot);
    // The check goes because its flop bet was not called. That leaves the bet, the all-in and the
    // candidate without a decision, none of them a give-up.
    EXPECT_EQ(called.sampleSize, 3);
    EXPECT_EQ(called.frequency, 0);
    EXPECT_TRUE(called.evidenceSpots.empty());
}

} // namespace
} // namespace oxa
