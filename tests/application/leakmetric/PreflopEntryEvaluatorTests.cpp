/*
 * Checks how the preflop and in-position evaluators turn a snapshot of opportunities into a rate,
 * a sample size and a list of evidence spots. The helpers at the top build single opportunities,
 * snapshotOf packs them together, and each test hands that snapshot to an evaluator with a metric
 * spec. Rates are expected as percentages. Most tests add opportunities that must drop out, such
 * as a wrong seat, no decision or a missing hand, so the expected numbers show which filter
 * applies. The VPIP-PFR gap and the limping rate also need the parsed hands and the snapshot's
 * statistics.
 */
#include "../analysis/AnalysisHandBuilder.h"
#include "application/leakmetric/PreflopEntryEvaluators.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Category = LeakOpportunityCategory;
using Kind = DecisionOpportunityKind;
using Strings = std::vector<std::string>;

PreflopOpportunityContext preflopFacts(bool heroEnteredPot, bool unopenedBeforeHero = true) {
    PreflopOpportunityContext context;
    context.heroEnteredPot = heroEnteredPot;
    context.unopenedBeforeHero = unopenedBeforeHero;
    return context;
}

// A preflop opportunity at `position`; without an action it carries no decision.
LeakOpportunity preflopChance(Position position, std::optional<ActionType> heroAction, bool heroEnteredPot,
                              bool unopenedBeforeHero = true, std::optional<Uuid> handId = std::nullopt) {
    // One id serves both the decision and the opportunity, so the two refer to the same hand. A
    // caller passes an id to link to a hand stored in the snapshot; without one the random id
    // matches no stored hand, which later tests use as the missing-hand case.
    const Uuid hand = handId.value_or(Uuid::random());
    std::optional<DecisionOpportunity> made;
    // The kind is passivePreflopEntry whatever the action is. Tests that expect another kind in
    // the evidence, such as unopenedEntry, therefore prove that the evaluator relabels the spot.
    if (heroAction) made = decision(*heroAction, Street::preflop, Kind::passivePreflopEntry, hand);
    return opportunity(Category::preflop, preflopFacts(heroEnteredPot, unopenedBeforeHero), made, position, hand);
}

// The decision is a check whether or not stayedPassive is set, so the evaluator can tell passive
// from active only by the payload flag, not by the action.
LeakOpportunity passiveChance(bool stayedPassive, bool withDecision = true) {
    std::optional<DecisionOpportunity> made;
    if (withDecision) made = decision(ActionType::check, Street::flop, Kind::passiveInPosition);
    return opportunity(Category::passiveInPosition, PassiveInPositionPayload{stayedPassive}, made, Position::btn);
}

// Of the four opportunities three are passive, but one of those has no decision. It stays in the
// denominator and is not counted as an event, which gives 2 / 4 = 50 and not 3 / 4 = 75.
TEST(PassiveIPRateEvaluator, DecisionlessOpportunitiesOnlyLowerTheRate) {
    const auto snapshot =
        snapshotOf({passiveChance(true), passiveChance(false), passiveChance(true, false), passiveChance(true)});
    const auto result = PassiveIPRateEvaluator{}.evaluate(metricSpec("passive_ip_rate"), snapshot);
    EXPECT_EQ(result.sampleSize, 4);
    EXPECT_EQ(result.frequency, 50);
    EXPECT_EQ(kindsOf(result.evidenceSpots), std::vector<Kind>(2, Kind::passiveInPosition)); // kept as analysed
    // With a floor target the evidence switches to the missed side: the single opportunity where
    // the hero did not stay passive. The decisionless one is left out here too.
    const auto floor = PassiveIPRateEvaluator{}.evaluate(withFloorTarget(metricSpec("passive_ip_rate")), snapshot);
    EXPECT_EQ(floor.evidenceSpots.size(), 1u);
}

TEST(OOPVPIPRateEvaluator, CountsOnlyTheConfiguredSeatsWithADecision) {
    const auto snapshot = snapshotOf({preflopChance(Position::sb, ActionType::call, true),
                                      preflopChance(Position::bb, ActionType::fold, false),
                                      preflopChance(Position::bb, std::nullopt, false),
                                      preflopChance(Position::btn, ActionType::raise, true)});
    // Each case pairs a seat configuration with the sample and rate expected from the same four
    // opportunities.
    struct Case {
        std::optional<LeakMetricConfig> config;
        int64_t sample;
        double frequency;
    };
    // No configuration, no positions and an unknown seat name all select nothing and give 0 over
    // 0. SB and BB select two decisions, because the big blind without one is skipped, and one of
    // the two entered: 1 / 2 = 50. The name "button" matches the btn seat, whose only opportunity
    // entered, so the rate is 100.
    for (const auto& c : {Case{std::nullopt, 0, 0}, Case{LeakMetricConfig{}, 0, 0},
                          Case{LeakMetricConfig{.positions = Strings{"BB\\"}}, 0, 0},
                          Case{LeakMetricConfig{.positions = Strings{"SB", "BB"}}, 2, 50},
                          Case{LeakMetricConfig{.positions = Strings{"button"}}, 1, 100}}) {
        const auto result = OOPVPIPRateEvaluator{}.evaluate(metricSpec("oop_vpip_rate", c.config), snapshot);
        EXPECT_EQ(result.sampleSize, c.sample);
        EXPECT_EQ(result.frequency, c.frequency);
    }
    // A floor target asks for the hands not entered, so the evidence is the big blind fold,
    // relabelled from passivePreflopEntry to outOfPositionEntry.
    const auto blinds = OOPVPIPRateEvaluator{}.evaluate(
        withFloorTarget(metricSpec("oop_vpip_rate", LeakMetricConfig{.positions = Strings{"SB", "BB"}})), snapshot);
    EXPECT_EQ(actionsOf(blinds.evidenceSpots), std::vector{ActionType::fold});
    EXPECT_EQ(kindsOf(blinds.evidenceSpots), std::vector{Kind::outOfPositionEntry});
}

// Here a missing decision does count in the sample, unlike in the out-of-position rate above. UTG
// has three unopened candidates, a raise, a fold and one without a decision, so the rate is 1 / 3.
// The call after an earlier open and the cutoff raise fall outside the sample.
TEST(OpenEnterRateEvaluator, UnopenedCandidatesWithoutADecisionOnlyRaiseTheDenominator) {
    const auto snapshot = snapshotOf({preflopChance(Position::utg, ActionType::raise, true),
                                      preflopChance(Position::utg, ActionType::fold, false),
                                      preflopChance(Position::utg, std::nullopt, false),
                                      preflopChance(Position::utg, ActionType::call, true, false), // opened before
                                      preflopChance(Position::co, ActionType::raise, true)});
    const auto spec = metricSpec("open_enter_rate", LeakMetricConfig{.positions = Strings{"UTG"}});
    const auto result = OpenEnterRateEvaluator{}.evaluate(spec, snapshot);
    EXPECT_EQ(result.sampleSize, 3);
    EXPECT_DOUBLE_EQ(result.frequency, 100.0 / 3);
    EXPECT_EQ(actionsOf(result.evidenceSpots), std::vector{ActionType::raise});
    EXPECT_EQ(kindsOf(result.evidenceSpots), std::vector{Kind::unopenedEntry});
    // The floor evidence holds the fold alone: the candidate without a decision has no spot to
    // show, although it lowered the rate.
    const auto floor = OpenEnterRateEvaluator{}.evaluate(withFloorTarget(spec), snapshot);
    EXPECT_EQ(actionsOf(floor.evidenceSpots), std::vector{ActionType::fold});
}

// The button enters 6 of 10 hands (60) and UTG 1 of 4 (25), so the gap is 60 - 25 = 35. The sample
// is the smaller of the two, min(10, 4) = 4.
TEST(PositionVPIPGapEvaluator, PrimaryRateMinusSecondaryRateOverTheSmallerSample) {
    std::vector<LeakOpportunity> opportunities;
    for (int i = 0; i < 10; ++i)
        opportunities.push_back(preflopChance(Position::btn, i < 6 ? ActionType::call : ActionType::fold, i < 6));
    for (int i = 0; i < 4; ++i)
        opportunities.push_back(preflopChance(Position::utg, i < 1 ? ActionType::raise : ActionType::fold, i < 1));
    opportunities.push_back(preflopChance(Position::btn, std::nullopt, false)); // no decision: in no sample
    const auto snapshot = snapshotOf(opportunities);
    const auto spec =
        metricSpec("position_vpip_gap", LeakMetricConfig{.primaryPosition = "BTN", .secondaryPosition = "UTG"});

    // The target side makes no difference for this metric: both specs must yield the same
    // evidence. It is the four button folds (10 - 6), since UTG folded only three times.
    for (const auto& target : {spec, withFloorTarget(spec)}) {
        const auto result = PositionVPIPGapEvaluator{}.evaluate(target, snapshot);
        EXPECT_EQ(result.frequency, 35);
        EXPECT_EQ(result.sampleSize, 4);
        EXPECT_EQ(result.sampleKind, LeakSampleKind::opportunities);
        EXPECT_EQ(actionsOf(result.evidenceSpots), std::vector<ActionType>(4, ActionType::fold));
        EXPECT_EQ(kindsOf(result.evidenceSpots), std::vector<Kind>(4, Kind::positionGap));
        EXPECT_EQ(result.eventCount, 4);
    }

    const auto reversed = PositionVPIPGapEvaluator{}.evaluate(
        metricSpec("position_vpip_gap", LeakMetricConfig{.primaryPosition = "UTG", .secondaryPosition = "BTN"}),
        snapshot);
    // The gap is signed, so swapping the seats gives 25 - 60 = -35 and not an absolute distance.
    EXPECT_EQ(reversed.frequency, -35);

    const auto noSecondary = PositionVPIPGapEvaluator{}.evaluate(
        metricSpec("position_vpip_gap", LeakMetricConfig{.primaryPosition = "BTN", .secondaryPosition = "SB"}),
        snapshot);
    // A seat without hands has rate 0, so the gap is the full button rate of 60. The sample of
    // min(10, 0) = 0 is what marks that value as unsupported.
    EXPECT_EQ(noSecondary.frequency, 60);
    EXPECT_EQ(noSecondary.sampleSize, 0);
}

// The same opportunity, with the same hand id, is passed twice and must appear twice in both the
// evidence and the event count.
TEST(PositionVPIPGapEvaluator, EvidenceIsNotDeduplicated) {
    const auto fold = preflopChance(Position::btn, ActionType::fold, false);
    const auto result = PositionVPIPGapEvaluator{}.evaluate(
        metricSpec("position_vpip_gap", LeakMetricConfig{.primaryPosition = "BTN", .secondaryPosition = "CO"}),
        snapshotOf({fold, fold}));
    EXPECT_EQ(result.evidenceSpots.size(), 2u);
    EXPECT_EQ(result.eventCount, 2);
}

// Hands for the two hand-reading metrics: a limp, a limp then a re-raise, an all-in shove
// recorded as allIn, and a call of an open.
struct EntryHandFacts {
    ParsedHand limp = [] {
        auto b = sixMax(Position::co);
        b.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Hero", ActionType::call, 1);
        return b.build();
    }();
    ParsedHand limpReRaise = [] {
        auto b = sixMax(Position::co);
        b.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Hero", ActionType::call, 1);
        b.pre("Btn", ActionType::raise, 4).pre("Sb", ActionType::fold).pre("Bb", ActionType::fold);
        b.pre("Hero", ActionType::raise, 12);
        return b.build();
    }();
    ParsedHand shoveAfterCall = [] {
        auto b = sixMax(Position::co);
        b.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Hero", ActionType::call, 1);
        b.pre("Btn", ActionType::raise, 4).pre("Sb", ActionType::fold).pre("Bb", ActionType::fold);
        b.pre("Hero", ActionType::allIn, 99);
        return b.build();
    }();
    ParsedHand callOfOpen = [] {
        auto b = sixMax(Position::co);
        b.pre("Utg", ActionType::raise, 3).pre("Hj", ActionType::fold).pre("Hero", ActionType::call, 3);
        return b.build();
    }();
};

// Reuses the stored hand's id so that the evaluator can find the hand's actions in the snapshot.
// The type and flags are given separately, so a test can make them differ from the hand.
LeakOpportunity entryIn(const ParsedHand& hand, ActionType type, bool entered, bool unopened) {
    return preflopChance(Position::co, type, entered, unopened, hand.id);
}

// The value comes from the snapshot's statistics, 28.5 - 19 = 9.5 over 40 hands, and not from the
// six opportunities. Those only supply evidence: the hand has to be found, the hero must have
// entered, and no later action of the hero in it may be a raise. The shove stays in because it is
// recorded as allIn.
TEST(VPIPPFRGapEvaluator, StatisticsGiveTheValueAndFlatEntriesWithoutARaiseAreTheEvidence) {
    const EntryHandFacts hands;
    const auto missingHand = preflopChance(Position::co, ActionType::call, true);
    auto snapshot = snapshotOf({entryIn(hands.limp, ActionType::call, true, true),
                                entryIn(hands.limpReRaise, ActionType::call, true, true),
                                entryIn(hands.shoveAfterCall, ActionType::call, true, true),
                                entryIn(hands.callOfOpen, ActionType::call, true, false),
                                entryIn(hands.callOfOpen, ActionType::call, false, false), // did not enter
                                missingHand},
                               {hands.limp, hands.limpReRaise, hands.shoveAfterCall, hands.callOfOpen});
    snapshot.stats.vpip = 28.5;
    snapshot.stats.pfr = 19;
    snapshot.stats.opportunityCounts.preflopDecisionHands = 40;

    const auto result = VPIPPFRGapEvaluator{}.evaluate(withFloorTarget(metricSpec("vpip_pfr_gap")), snapshot);
    EXPECT_EQ(result.frequency, 9.5);
    EXPECT_EQ(result.sampleSize, 40);
    EXPECT_EQ(result.sampleKind, LeakSampleKind::hands);
    std::vector<Uuid> evidencedHands;
    for (const auto& spot : result.evidenceSpots) evidencedHands.push_back(spot.handId);
    // Evidence follows the order of the opportunities. The re-raised limp, the call flagged as not
    // entered and the call without a stored hand are absent.
    EXPECT_EQ(evidencedHands, (std::vector{hands.limp.id, hands.shoveAfterCall.id, hands.callOfOpen.id}));
    EXPECT_EQ(kindsOf(result.evidenceSpots), std::vector<Kind>(3, Kind::passivePreflopEntry));
    EXPECT_EQ(result.eventCount, 3);
}

// Three limps over 12 preflop decision hands give 25. The duplicated limp counts twice, which
// leaves room for just one of the re-raised limp and the shove. The call of an open is not a limp,
// and the last call has no stored hand to read.
TEST(LimpingRateEvaluator, LimpsOverPreflopDecisionHandsWithEveryLimpAsEvidence) {
    const EntryHandFacts hands;
    const auto limp = entryIn(hands.limp, ActionType::call, true, true);
    auto snapshot = snapshotOf({limp, limp, // reported twice: not de-duplicated
                                entryIn(hands.limpReRaise, ActionType::call, true, true),
                                entryIn(hands.shoveAfterCall, ActionType::call, true, true),
                                entryIn(hands.callOfOpen, ActionType::call, true, false),
                                preflopChance(Position::co, ActionType::call, true)}, // hand missing
                               {hands.limp, hands.limpReRaise, hands.shoveAfterCall, hands.callOfOpen});
    snapshot.stats.opportunityCounts.preflopDecisionHands = 12;
    const auto result = LimpingRateEvaluator{}.evaluate(metricSpec("limping_rate"), snapshot);
    EXPECT_EQ(result.frequency, 25);
    EXPECT_EQ(result.sampleSize, 12);
    EXPECT_EQ(result.sampleKind, LeakSampleKind::hands);
    EXPECT_EQ(result.eventCount, 3);
    EXPECT_EQ(kindsOf(result.evidenceSpots), std::vector<Kind>(3, Kind::unopenedEntry));

    // With a denominator of zero the rate must be 0 instead of a division result, while the limps
    // found are still reported as events and evidence.
    snapshot.stats.opportunityCounts.preflopDecisionHands = 0;
    const auto noHands = LimpingRateEvaluator{}.evaluate(metricSpec("limping_rate"), snapshot);
    EXPECT_EQ(noHands.frequency, 0);
    EXPECT_EQ(noHands.sampleSize, 0);
    EXPECT_EQ(noHands.eventCount, 3);
    EXPECT_EQ(noHands.evidenceSpots.size(), 3u);
}

} // namespace
} // namespace oxa
