/*
 * Tests the two tournament rates for calling, limping first in and flat-calling an open with a
 * short stack, by sorting single candidates into events, non-events and exclusions with a named
 * reason. Each case starts from a default spot, changes one or two things, and compares the
 * resulting outcome string. Further tests evaluate whole snapshots to check the rate, the evidence
 * chosen for each side of the target, and the diagnostics that count how many candidates survive.
 */
#include "application/leakmetric/TournamentCallRateEvaluators.h"

#include "application/leakmetric/TournamentTestSupport.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using namespace oxa::testing;

// One candidate and its expected classification. The two hooks act at different stages: arrange
// edits the description of the spot before a hand is made from it, and adjust edits the finished
// hand and opportunity, for states that the description is not used to express, such as a zero big
// blind or a foreign payload.
struct OutcomeCase {
    const char* name;
    std::function<void(PreflopSpot&)> arrange;
    std::function<void(ParsedHand&, LeakOpportunity&)> adjust;
    // Either "event", "non-event" or the exclusion reason, so one string comparison covers all
    // three results.
    const char* outcome;
};

// The adjust hook for cases that leave the finished hand and opportunity as they are.
void keepHand(ParsedHand&, LeakOpportunity&) {}

// The spot is taken by value, so the changes made by arrange stay within one case and the caller's
// spot can be reused.
std::string outcomeOf(const LeakMetricEvaluating& evaluator, const LeakSpec& spec, const OutcomeCase& c,
                      PreflopSpot spot) {
    c.arrange(spot);
    return outcomeOfSpot(evaluator, spec, spot, c.adjust);
}

// Buckets [10, 20) for the button and [20, 40) for any seat.
LeakSpec bucketSpec() {
    LeakMetricConfig config;
    config.stackPositionBuckets =
        std::vector{stackPositionBucket(10, 20, std::vector<std::string>{"BTN"}), stackPositionBucket(20, 40, std::nullopt)};
    return tournamentSpec(config);
}

// The bounds are half open: 9.99 lies below the smallest minimum of 10, and 40 is already above,
// because the largest maximum is exclusive. Going all in by calling is still a limp, since the
// action remains a call with a flag, while the allIn action is a non-event. A stack within the
// overall range can still fail if no bucket fits both the stack and the seat, as for the cutoff
// below 20.
const OutcomeCase firstInLimpCases[] = {
    {"button limp inside its bucket", [](PreflopSpot&) {}, keepHand, "event"},
    {"limp that went all in", [](PreflopSpot& s) { s.allInFlag = true; }, keepHand, "event"},
    {"first-in all-in", [](PreflopSpot& s) { s.action = ActionType::allIn; }, keepHand, "non-event"},
    {"first-in raise", [](PreflopSpot& s) { s.action = ActionType::raise; }, keepHand, "non-event"},
    {"fold", [](PreflopSpot& s) { s.action = ActionType::fold; }, keepHand, "non-event"},
    {"another payload", [](PreflopSpot&) {},
     [](ParsedHand&, LeakOpportunity& o) { o.payload = CBetOpportunityContext{2}; }, "missing_preflop_context"},
    {"no decision", [](PreflopSpot& s) { s.withDecision = false; }, keepHand, "no_hero_decision"},
    {"zero big blind", [](PreflopSpot&) {}, [](ParsedHand& h, LeakOpportunity&) { h.blinds.big = 0; },
     "missing_hero_stack"},
    {"heads-up table", [](PreflopSpot& s) { s.players = 2; }, keepHand, "heads_up_table"},
    {"below the smallest bucket", [](PreflopSpot& s) { s.heroStack = 9.99; }, keepHand, "hero_stack_below_min_bb"},
    {"at the largest bucket maximum", [](PreflopSpot& s) { s.heroStack = 40; }, keepHand, "hero_stack_above_max_bb"},
    {"cutoff inside the button bucket", [](PreflopSpot& s) { s.hero = Position::co; }, keepHand,
     "outside_stack_position_bucket"},
    {"cutoff inside the open bucket",
     [](PreflopSpot& s) {
         // A stack of exactly 20 leaves the button-only bucket [10, 20) and enters [20, 40), which
         // has no seat list, so the cutoff now counts.
         s.hero = Position::co;
         s.heroStack = 20;
     },
     keepHand, "event"},
    {"button limp after an open", [](PreflopSpot& s) { s.context = facingOpen(Position::co); }, keepHand,
     "pot_already_opened"},
};

TEST(TournamentFirstInLimpRateEvaluatorTests, EachCandidateIsAnEventANonEventOrExcludedForItsReason) {
    for (const OutcomeCase& c : firstInLimpCases)
        EXPECT_EQ(outcomeOf(TournamentFirstInLimpRateEvaluator{}, bucketSpec(), c, PreflopSpot{}), c.outcome) << c.name;
}

TEST(TournamentFirstInLimpRateEvaluatorTests, WithoutBucketsTheStackWindowAndPositionsApply) {
    // Skips the arrange and adjust steps, so that only the configuration and the spot passed in
    // decide the outcome.
    const auto outcome = [](LeakMetricConfig config, PreflopSpot spot) {
        const OutcomeCase c{"", [](PreflopSpot&) {}, keepHand, ""};
        return outcomeOf(TournamentFirstInLimpRateEvaluator{}, tournamentSpec(config), c, spot);
    };
    // Neither a maximum nor buckets: every known stack is above the maximum of 0.
    EXPECT_EQ(outcome({}, PreflopSpot{}), "hero_stack_above_max_bb");

    // The window follows the same half-open rule as the buckets: 10 is inside and 20 is not. The
    // seat name is matched without regard to case, as "btn" selects the button.
    LeakMetricConfig window;
    window.minHeroStackBB = 10;
    window.maxHeroStackBB = 20;
    window.positions = std::vector<std::string>{"btn"};
    EXPECT_EQ(outcome(window, PreflopSpot{}), "event");
    EXPECT_EQ(outcome(window, PreflopSpot().seat(Position::co)), "position_out_of_scope");
    EXPECT_EQ(outcome(window, PreflopSpot().stack(20)), "hero_stack_above_max_bb");
    EXPECT_EQ(outcome(window, PreflopSpot().stack(10)), "event");

    // Buckets that fail to decode leave the window in charge.
    window.stackPositionBuckets = std::vector{stackPositionBucket(std::nullopt, 0, std::nullopt)};
    // The cutoff is still refused for its seat and not for a bucket, which shows that the
    // button-only position list remains in force.
    EXPECT_EQ(outcome(window, PreflopSpot().seat(Position::co)), "position_out_of_scope");
}

// Seven candidates pass through the funnel. Two heads-up tables and one already opened pot are
// excluded, leaving 4: the limp twice, the raise and the fold. The rate is 2 / 4 = 50.
TEST(TournamentFirstInLimpRateEvaluatorTests, RateEvidenceSideAndFunnel) {
    SnapshotBuilder snapshot;
    const ParsedHand limp = PreflopSpot{}.hand();
    const ParsedHand raise = PreflopSpot().acting(ActionType::raise).hand();
    const ParsedHand fold = PreflopSpot().acting(ActionType::fold).hand();
    const ParsedHand headsUp = PreflopSpot().table(2).hand();
    snapshot.hand(limp).hand(raise).hand(fold).hand(headsUp);
    snapshot.opportunity(PreflopSpot{}.opportunity(limp));
    snapshot.opportunity(PreflopSpot{}.opportunity(limp)); // the same limp twice
    snapshot.opportunity(PreflopSpot{}.opportunity(raise));
    snapshot.opportunity(PreflopSpot().table(2).opportunity(headsUp));
    // Uses the stored limp again but with a context that faces an open, so the exclusion has to
    // come from the opportunity's context and not from the hand.
    snapshot.opportunity(PreflopSpot().facing(facingOpen(Position::co)).opportunity(limp));
    snapshot.opportunity(PreflopSpot{}.opportunity(fold));
    snapshot.opportunity(PreflopSpot().table(2).opportunity(headsUp));

    LeakSpec ceiling = bucketSpec();
    // The rate of 50 lies above 15, so the evidence is the limps themselves.
    ceiling.threshold = LeakThreshold{0, 15, 10};
    const auto limps = TournamentFirstInLimpRateEvaluator{}.evaluate(ceiling, snapshot.build());
    EXPECT_DOUBLE_EQ(limps.frequency, 50);
    EXPECT_EQ(limps.sampleSize, 4);
    // The result's event count follows the evidence, where the repeated limp appears once. The
    // diagnostics count below is 2, because it counts each event in the sample, repeats included.
    EXPECT_EQ(limps.eventCount, 1);
    ASSERT_EQ(limps.evidenceSpots.size(), 1u);
    EXPECT_EQ(limps.evidenceSpots[0].handId, limp.id);
    EXPECT_EQ(limps.evidenceSpots[0].kind, DecisionOpportunityKind::unopenedEntry);
    EXPECT_FALSE(limps.policyCoverage.has_value());
    ASSERT_TRUE(limps.diagnostics.has_value());
    EXPECT_EQ(limps.diagnostics->candidateOpportunities, 7);
    EXPECT_EQ(limps.diagnostics->eligibleOpportunities, 4);
    EXPECT_FALSE(limps.diagnostics->policySupportedOpportunities.has_value());
    EXPECT_EQ(limps.diagnostics->denominatorOpportunities, 4);
    EXPECT_EQ(limps.diagnostics->eventCount, 2);
    // Reasons are listed in the order in which they first occur, with repeats added to the first
    // entry: the heads-up table is the fourth opportunity and the opened pot the fifth.
    const std::vector<LeakMetricExclusionCount> firstMet{{"heads_up_table", 2}, {"pot_already_opened", 1}};
    EXPECT_EQ(limps.diagnostics->exclusions, firstMet);

    LeakSpec floor = bucketSpec();
    // Now 50 lies below 60, so the evidence turns to the eligible spots without a limp, the raise
    // and the fold, in snapshot order.
    floor.threshold = LeakThreshold{60, 100, 10};
    const auto missed = TournamentFirstInLimpRateEvaluator{}.evaluate(floor, snapshot.build());
    EXPECT_DOUBLE_EQ(missed.frequency, 50);
    EXPECT_EQ(handsOf(missed.evidenceSpots), (std::vector<Uuid>{raise.id, fold.id}));
    EXPECT_EQ(missed.eventCount, 2);
}

// Flat calls against a first-in open from the cutoff, hero stacks below 15 big blinds.
LeakSpec flatCallSpec(std::optional<std::vector<std::string>> positions = std::nullopt) {
    LeakMetricConfig config;
    config.minHeroStackBB = 5;
    config.maxHeroStackBB = 15;
    config.positions = std::move(positions);
    return tournamentSpec(config);
}

// The base spot for the flat-call cases: a stack of 12 is inside the window from 5 to 15, so a
// case that changes nothing is eligible and each exclusion comes from its own change.
PreflopSpot facingCutoffOpen() {
    PreflopSpot spot;
    spot.heroStack = 12;
    spot.context = facingOpen(Position::co);
    return spot;
}

// A heads-up table is accepted here, unlike for first-in limps. The open must be the first
// voluntary action, not all in, and with nobody entering between it and the hero. Both stack edges
// are covered: 5 is included and 15 is not.
const OutcomeCase flatCallCases[] = {
    {"flat call", [](PreflopSpot&) {}, keepHand, "event"},
    {"all-in call", [](PreflopSpot& s) { s.allInFlag = true; }, keepHand, "event"},
    {"shove", [](PreflopSpot& s) { s.action = ActionType::allIn; }, keepHand, "non-event"},
    {"fold", [](PreflopSpot& s) { s.action = ActionType::fold; }, keepHand, "non-event"},
    {"heads-up table counts", [](PreflopSpot& s) { s.players = 2; }, keepHand, "event"},
    {"zero big blind before any context test", [](PreflopSpot&) {},
     [](ParsedHand& h, LeakOpportunity& o) {
         // Breaks the big blind and the payload together, so the reported reason shows which test
         // runs first: the stack is checked before the preflop context.
         h.blinds.big = 0;
         o.payload = CBetOpportunityContext{2};
     },
     "missing_hero_stack"},
    {"below the minimum", [](PreflopSpot& s) { s.heroStack = 4.99; }, keepHand, "hero_stack_below_min_bb"},
    {"minimum itself", [](PreflopSpot& s) { s.heroStack = 5; }, keepHand, "event"},
    {"maximum itself", [](PreflopSpot& s) { s.heroStack = 15; }, keepHand, "hero_stack_above_max_bb"},
    {"another payload", [](PreflopSpot&) {},
     [](ParsedHand&, LeakOpportunity& o) { o.payload = CBetOpportunityContext{2}; }, "missing_preflop_context"},
    {"unopened pot", [](PreflopSpot& s) { s.context = unopenedPot(); }, keepHand, "not_facing_open"},
    {"a caller between open and hero",
     [](PreflopSpot& s) { s.context.hasInterveningVoluntaryActionAfterOpenBeforeHero = true; }, keepHand,
     "intervening_action_after_open"},
    {"all-in open", [](PreflopSpot& s) { s.context = facingOpen(Position::co, true); }, keepHand, "facing_all_in_open"},
    {"open after a limp", [](PreflopSpot& s) { s.context.openRaiseWasFirstVoluntaryAction = false; }, keepHand,
     "open_not_first_voluntary_action"},
    {"no decision", [](PreflopSpot& s) { s.withDecision = false; }, keepHand, "no_hero_decision"},
};

TEST(TournamentShortStackFlatCallRateEvaluatorTests, EachCandidateIsAnEventANonEventOrExcludedForItsReason) {
    for (const OutcomeCase& c : flatCallCases)
        EXPECT_EQ(outcomeOf(TournamentShortStackFlatCallRateEvaluator{}, flatCallSpec(), c, facingCutoffOpen()),
                  c.outcome)
            << c.name;
}

// The default hero sits on the button, so a list of the two blinds excludes the spot. Moving the
// hero to the big blind, with nothing else changed, makes it an event.
TEST(TournamentShortStackFlatCallRateEvaluatorTests, PositionsNarrowTheHeroSeat) {
    const OutcomeCase flat{"", [](PreflopSpot&) {}, keepHand, ""};
    EXPECT_EQ(outcomeOf(TournamentShortStackFlatCallRateEvaluator{}, flatCallSpec(std::vector<std::string>{"BB", "SB"}),
                        flat, facingCutoffOpen()),
              "position_out_of_scope");
    PreflopSpot bigBlind = facingCutoffOpen();
    bigBlind.hero = Position::bb;
    EXPECT_EQ(outcomeOf(TournamentShortStackFlatCallRateEvaluator{}, flatCallSpec(std::vector<std::string>{"BB", "SB"}),
                        flat, bigBlind),
              "event");
}

// The single flat call gives 1 / 1 = 100, and its evidence must carry the facingOpen kind, where
// the limp metric labels its evidence unopenedEntry.
TEST(TournamentShortStackFlatCallRateEvaluatorTests, EvidenceIsRelabelledAsFacingAnOpen) {
    const PreflopSpot spot = facingCutoffOpen();
    const ParsedHand hand = spot.hand();
    SnapshotBuilder snapshot;
    snapshot.hand(hand).opportunity(spot.opportunity(hand));
    const auto result = TournamentShortStackFlatCallRateEvaluator{}.evaluate(flatCallSpec(), snapshot.build());
    EXPECT_DOUBLE_EQ(result.frequency, 100);
    ASSERT_EQ(result.evidenceSpots.size(), 1u);
    EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::facingOpen);
}

} // namespace
} // namespace oxa
