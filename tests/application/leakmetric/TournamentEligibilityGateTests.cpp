/*
 * Checks how tournament leak opportunities are picked, filtered by gates, and counted when a gate
 * rejects them. GateFixture builds one known-good spot, a table of gate rows bends it one way at a
 * time, and a fresh fixture per row keeps the changes from leaking into the next. Later tests
 * build snapshots, turn them into candidates and run ordered gate lists over them. The rule that
 * ties the parts together is that the bound gates let an unknown value pass, so that a separate
 * presence gate can report it under its own reason.
 */
#include "application/leakmetric/TournamentEligibilityClassification.h"

#include "application/leakmetric/TournamentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace oxa {
namespace {

using namespace oxa::testing;
using Gate = TournamentEligibilityGate;

// Raw texts are matched exactly in both directions. The table spells them out so that changing a
// text by accident fails here, which the loop over all values further down could not notice, since
// it compares the mapping with itself.
TEST(TournamentDiagnosticReasonTests, RawValuesRoundTripAndUnknownTextsGiveNoReason) {
    const std::pair<TournamentDiagnosticReason, const char*> cases[] = {
        {TournamentDiagnosticReason::missingPreflopContext, "missing_preflop_context"},
        {TournamentDiagnosticReason::openNotFirstIn, "open_not_first_voluntary_action"},
        {TournamentDiagnosticReason::heroStackOutsideDeepRange, "hero_stack_outside_25_100_bb"},
        {TournamentDiagnosticReason::effectiveStackOutsidePostflopRange, "effective_stack_outside_20_100_bb"},
        {TournamentDiagnosticReason::decisionSPROutsideRange, "decision_spr_outside_2_12"},
        {TournamentDiagnosticReason::notSmallNonAllInFlopCBet, "not_small_nonallin_flop_cbet"},
        {TournamentDiagnosticReason::headsUpTable, "heads_up_table"},
        {TournamentDiagnosticReason::notSupportedFlopBetCall, "not_supported_flop_bet_call"},
    };
    // The raw text is streamed only on the reverse lookup, so a failure there names the row; a
    // failure of the forward lookup prints both texts anyway.
    for (const auto& [reason, raw] : cases) {
        EXPECT_EQ(rawValue(reason), raw);
        EXPECT_EQ(tournamentDiagnosticReasonFromRaw(raw), reason) << raw;
    }
    // Every case has its own raw value that reads back to it.
    for (int index = 0; index <= static_cast<int>(TournamentDiagnosticReason::notSupportedFlopBetCall); ++index) {
        // The walk casts each number from 0 up to notSupportedFlopBetCall, so it relies on the
        // enumerators being contiguous. A reason declared after that one is not reached until the
        // bound is moved.
        const auto reason = static_cast<TournamentDiagnosticReason>(index);
        // An enumerator without a text would show up as an empty string here.
        EXPECT_FALSE(rawValue(reason).empty()) << index;
        EXPECT_EQ(tournamentDiagnosticReasonFromRaw(rawValue(reason)), reason) << rawValue(reason);
    }
    // Near misses must give no reason: different letter case, a trailing space, an empty text, and
    // the reason text that policy coverage uses, which is not one of the diagnostic reasons.
    for (const char* text : {"Heads_Up_Table", "heads_up_table ", "", "no_policy_recommendation"})
        EXPECT_FALSE(tournamentDiagnosticReasonFromRaw(text).has_value()) << text;
}

// The hero on the button with 30 big blinds at a six-handed table, raising first in.
struct GateFixture {
    // Rows change the hand and the opportunity independently. The opportunity is made from the
    // hand once, so a later change to the hand is not carried over into it.
    ParsedHand hand;
    LeakOpportunity opportunity;

    // Stacks are in big blinds and are chosen so that each comparison has a distinct answer: the
    // hero's 30 lies between Hj's 20 and Sb's 60. Three folds ahead of the hero leave the pot
    // unopened, and table.last() makes the hero's raise the decision of the opportunity.
    GateFixture() {
        TournamentTable table;
        table.seat("Utg", Position::utg, 50).seat("Hj", Position::hj, 20).seat("Co", Position::co, 40);
        table.seat("Hero", Position::btn, 30).seat("Sb", Position::sb, 60).seat("Bb", Position::bb, 10).blinds();
        table.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Co", ActionType::fold);
        table.pre("Hero", ActionType::raise, 2.2);
        hand = table.build();
        opportunity = preflopOpportunity(hand, table.last());
    }

    // Returns a reference into hand.players, so callers change the stored player and not a copy.
    HandPlayer& player(const std::string& name) {
        for (auto& player : hand.players)
            if (player.username == name) return player;
        // A misspelt name throws and fails the test, instead of leaving the fixture unchanged and
        // letting a row pass for the wrong reason.
        throw std::logic_error(name);
    }
    // Converts big blinds to chips with the hand's current big blind. Called after a row has set
    // the blind to 0, it would store a stack of 0, so the stack has to be set first.
    void heroStackBB(double stack) { player("Hero").startingStack = stack * hand.blinds.big; }
    // std::get throws std::bad_variant_access when the payload holds another type, so a row that
    // swaps the payload to a c-bet context must not call this afterwards.
    PreflopOpportunityContext& context() { return std::get<PreflopOpportunityContext>(opportunity.payload); }
    // Names the villain the effective stack is measured against. The opportunity must still have
    // its decision, because the optional is dereferenced without a check. The name is not looked
    // up among the seats, which lets a row name a player who is not at the table.
    void pressureFrom(const std::string& name) {
        LeakVillainPressure pressure;
        pressure.playerName = name;
        pressure.actionType = ActionType::raise;
        opportunity.decision->evidenceSpot.villainPressure = pressure;
    }
};

// One row: build a gate, bend the standard spot, and compare the verdict. A row should change just
// what its name says, since other differences could decide the result unnoticed.
struct GateCase {
    const char* name;
    // A factory instead of a finished gate, so the gate is made while the test runs and not during
    // static initialisation of the table.
    std::function<Gate()> gate;
    std::function<void(GateFixture&)> arrange;
    bool passes;
};

// Used by rows that judge the standard spot as built: button, 30 big blinds, unopened pot, raise.
void noGate(GateFixture&) {}

// Minimums are inclusive and maximums exclusive. A stack of 15 fits the first bucket, which is for
// the button alone; 22 falls between the buckets; 30 fits the second, which takes any seat; 40 is
// already outside it.
const std::vector<DecodedStackPositionBucket> gappedBuckets{
    {10, 20, std::vector<Position>{Position::btn}},
    {25, 40, std::nullopt},
};

// Rows come mostly in pairs, one on each side of a rule. For bounds the pair sits on the edge: 30
// passes a minimum of 30 and fails a maximum of 30, while 29.99 does the opposite. Where the big
// blind is 0 or the hero is not seated, the stack is unknown: heroStack fails, but the minimum,
// maximum and bucket gates pass.
const GateCase gateCases[] = {
    {"preflop payload passes", [] { return Gate::preflopContext(); }, noGate, true},
    {"other payload fails", [] { return Gate::preflopContext(); },
     [](GateFixture& f) { f.opportunity.payload = CBetOpportunityContext{2}; }, false},
    {"decision passes", [] { return Gate::heroDecision(); }, noGate, true},
    {"no decision fails", [] { return Gate::heroDecision(); }, [](GateFixture& f) { f.opportunity.decision.reset(); },
     false},
    {"seated hero and big blind pass", [] { return Gate::heroStack(); }, noGate, true},
    {"zero big blind fails", [] { return Gate::heroStack(); }, [](GateFixture& f) { f.hand.blinds.big = 0; }, false},
    {"hero not seated fails", [] { return Gate::heroStack(); }, [](GateFixture& f) { f.hand.heroUsername = "Nobody"; },
     false},
    {"minimum itself passes", [] { return Gate::heroStackAtLeast(30); }, noGate, true},
    {"below minimum fails", [] { return Gate::heroStackAtLeast(30); }, [](GateFixture& f) { f.heroStackBB(29.99); },
     false},
    {"minimum with unknown stack passes", [] { return Gate::heroStackAtLeast(30); },
     [](GateFixture& f) { f.hand.blinds.big = 0; }, true},
    {"maximum itself fails", [] { return Gate::heroStackBelow(30); }, noGate, false},
    {"just under maximum passes", [] { return Gate::heroStackBelow(30); }, [](GateFixture& f) { f.heroStackBB(29.99); },
     true},
    {"maximum with unknown stack passes", [] { return Gate::heroStackBelow(30); },
     [](GateFixture& f) { f.hand.heroUsername = "Nobody"; }, true},
    {"bucket for the button", [] { return Gate::stackPositionBuckets(gappedBuckets); },
     [](GateFixture& f) { f.heroStackBB(15); }, true},
    {"bucket for another seat", [] { return Gate::stackPositionBuckets(gappedBuckets); },
     [](GateFixture& f) {
         // A stack of 15 is in range for the first bucket, so the seat alone decides. The player
         // stays on the button in the hand; changing heroPosition on the opportunity is enough to
         // fail, which shows where the gate reads the seat from.
         f.heroStackBB(15);
         f.opportunity.heroPosition = Position::co;
     },
     false},
    {"stack in the gap between buckets", [] { return Gate::stackPositionBuckets(gappedBuckets); },
     [](GateFixture& f) { f.heroStackBB(22); }, false},
    {"bucket without positions", [] { return Gate::stackPositionBuckets(gappedBuckets); }, noGate, true},
    {"bucket maximum is exclusive", [] { return Gate::stackPositionBuckets(gappedBuckets); },
     [](GateFixture& f) { f.heroStackBB(40); }, false},
    {"buckets with unknown stack pass", [] { return Gate::stackPositionBuckets(gappedBuckets); },
     [](GateFixture& f) { f.hand.blinds.big = 0; }, true},
    {"positions without a list pass", [] { return Gate::heroPositions(std::nullopt); }, noGate, true},
    {"position in the list",
     [] {
         // The fixture's button is second in the list, so a check of the first entry alone would
         // fail this row.
         return Gate::heroPositions(std::vector{Position::co, Position::btn});
     },
     noGate, true},
    {"position outside the list", [] { return Gate::heroPositions(std::vector{Position::co}); }, noGate, false},
    {"single position matches", [] { return Gate::heroPosition(Position::btn); }, noGate, true},
    {"single position differs", [] { return Gate::heroPosition(Position::bb); }, noGate, false},
    {"openers without a list pass", [] { return Gate::openerPositions(std::nullopt); },
     [](GateFixture& f) { f.opportunity.payload = CBetOpportunityContext{2}; }, true},
    {"opener in the list", [] { return Gate::openerPositions(std::vector{Position::co}); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, true},
    {"opener outside the list", [] { return Gate::openerPositions(std::vector{Position::btn}); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, false},
    {"missing opener reads as unknown", [] { return Gate::openerPositions(std::vector{Position::unknown}); }, noGate,
     true},
    {"unopened pot", [] { return Gate::unopenedPot(); }, noGate, true},
    {"opened pot", [] { return Gate::unopenedPot(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, false},
    {"unopened flag needs the preflop payload", [] { return Gate::unopenedPot(); },
     [](GateFixture& f) { f.opportunity.payload = CBetOpportunityContext{2}; }, false},
    {"facing an open", [] { return Gate::facingOpen(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, true},
    {"not facing an open", [] { return Gate::facingOpen(); }, noGate, false},
    {"non-all-in open", [] { return Gate::facingNonAllInOpen(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, true},
    {"all-in open", [] { return Gate::facingNonAllInOpen(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co, true); }, false},
    {"open first in", [] { return Gate::openWasFirstIn(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co); }, true},
    {"open after a limp", [] { return Gate::openWasFirstIn(); },
     [](GateFixture& f) {
         // The payload is replaced before the flag is cleared, because context() edits whatever
         // payload is current. In the other order the new payload would wipe out the change.
         f.opportunity.payload = facingOpen(Position::co);
         f.context().openRaiseWasFirstVoluntaryAction = false;
     },
     false},
    {"nothing between open and hero", [] { return Gate::noInterveningAction(); }, noGate, true},
    {"a call between open and hero", [] { return Gate::noInterveningAction(); },
     [](GateFixture& f) { f.context().hasInterveningVoluntaryActionAfterOpenBeforeHero = true; }, false},
    {"intervening flag needs the preflop payload", [] { return Gate::noInterveningAction(); },
     [](GateFixture& f) { f.opportunity.payload = CBetOpportunityContext{2}; }, false},
    {"facing all in", [] { return Gate::facingAllIn(); },
     [](GateFixture& f) { f.opportunity.payload = facingOpen(Position::co, true); }, true},
    {"not facing all in", [] { return Gate::facingAllIn(); }, noGate, false},
    {"recorded action in the list", [] { return Gate::heroActions({ActionType::raise}); }, noGate, true},
    {"raise marked all in is no all-in type", [] { return Gate::heroActions({ActionType::allIn}); },
     [](GateFixture& f) { f.opportunity.decision->heroAction.isAllIn = true; }, false},
    {"actions need a decision", [] { return Gate::heroActions({ActionType::raise}); },
     [](GateFixture& f) { f.opportunity.decision.reset(); }, false},
    {"effective stack present", [] { return Gate::effectiveStack(); }, noGate, true},
    {"effective stack without big blind", [] { return Gate::effectiveStack(); },
     [](GateFixture& f) { f.hand.blinds.big = 0; }, false},
    {"effective stack gate without decision", [] { return Gate::effectiveStack(); },
     [](GateFixture& f) {
         // With a zero big blind alone this gate fails, as the row above shows. Dropping the
         // decision as well makes it pass, which leaves the spot to be reported as having no
         // decision by the gate for that.
         f.hand.blinds.big = 0;
         f.opportunity.decision.reset();
     },
     true},
    // Against the named 20 big blind player the effective stack is 20.
    {"effective minimum itself passes", [] { return Gate::effectiveStackAtLeast(20); },
     [](GateFixture& f) { f.pressureFrom("Hj"); }, true},
    {"effective maximum itself fails", [] { return Gate::effectiveStackBelow(20); },
     [](GateFixture& f) { f.pressureFrom("Hj"); }, false},
    // Without pressure the deepest other stack (60) makes the hero's 30 effective.
    {"no pressure measures against the deepest stack", [] { return Gate::effectiveStackBelow(30); }, noGate, false},
    {"unseated pressure measures against the deepest stack", [] { return Gate::effectiveStackAtLeast(30); },
     [](GateFixture& f) { f.pressureFrom("Gone"); }, true},
    {"effective bound without decision passes", [] { return Gate::effectiveStackAtLeast(1000); },
     [](GateFixture& f) { f.opportunity.decision.reset(); }, true},
    {"three players are no heads-up table", [] { return Gate::notHeadsUp(); },
     [](GateFixture& f) { f.hand.players.resize(3); }, true},
    {"two players are heads up", [] { return Gate::notHeadsUp(); }, [](GateFixture& f) { f.hand.players.resize(2); },
     false},
};

// Gates are tested alone here, so a verdict never depends on what an earlier gate would have
// rejected. The name in the message is the one link back to the row.
TEST(TournamentEligibilityGateTests, EachGatePassesOrFailsAsItsTestSays) {
    for (const GateCase& c : gateCases) {
        GateFixture fixture;
        // Arranging comes before the check and works on this row's own fixture. The gate gets no
        // reference to the fixture when it is built; it sees the changes through the opportunity
        // and hand passed to passes().
        c.arrange(fixture);
        const Gate gate = c.gate();
        EXPECT_EQ(gate.passes(fixture.opportunity, fixture.hand), c.passes) << c.name;
    }
}

// The reason belongs to the gate and is read without running it, so arguments such as an empty
// list or a bound of 1 are mere fillers. The texts describe the failure and not the demand:
// facingAllIn reports not_facing_all_in.
TEST(TournamentEligibilityGateTests, EachGateReportsItsOwnReason) {
    const std::pair<Gate, const char*> cases[] = {
        {Gate::preflopContext(), "missing_preflop_context"},
        {Gate::heroDecision(), "no_hero_decision"},
        {Gate::heroStack(), "missing_hero_stack"},
        {Gate::heroStackAtLeast(1), "hero_stack_below_min_bb"},
        {Gate::heroStackBelow(1), "hero_stack_above_max_bb"},
        {Gate::stackPositionBuckets({}), "outside_stack_position_bucket"},
        {Gate::heroPositions(std::nullopt), "position_out_of_scope"},
        {Gate::heroPosition(Position::bb), "hero_position_out_of_scope"},
        {Gate::openerPositions(std::nullopt), "opener_position_out_of_scope"},
        {Gate::unopenedPot(), "pot_already_opened"},
        {Gate::facingOpen(), "not_facing_open"},
        {Gate::facingNonAllInOpen(), "facing_all_in_open"},
        {Gate::openWasFirstIn(), "open_not_first_voluntary_action"},
        {Gate::noInterveningAction(), "intervening_action_after_open"},
        {Gate::facingAllIn(), "not_facing_all_in"},
        {Gate::heroActions({}), "hero_action_outside_scope"},
        {Gate::effectiveStack(), "missing_effective_stack"},
        {Gate::effectiveStackAtLeast(1), "effective_stack_below_min_bb"},
        {Gate::effectiveStackBelow(1), "effective_stack_above_max_bb"},
        {Gate::notHeadsUp(), "heads_up_table"},
    };
    for (const auto& [gate, raw] : cases) EXPECT_EQ(rawValue(gate.reason), raw);
}

// A candidate needs three things at once: a preflop category, a hand that is stored in the
// snapshot, and a tournament format. Each rejected opportunity here breaks one of them.
TEST(TournamentCandidateTests, OnlyPreflopOpportunitiesOfStoredTournamentHandsAreCandidates) {
    TournamentTable table;
    table.seat("Hero", Position::btn, 30).seat("Sb", Position::sb, 30).seat("Bb", Position::bb, 30).blinds();
    table.pre("Hero", ActionType::raise, 2);
    const ParsedHand tournament = table.build();
    ParsedHand cash = table.build();
    // A fresh id keeps the cash hand apart from the tournament hand built from the same table, so
    // its rejection rests on the game format.
    cash.id = Uuid::random();
    cash.gameFormat = GameFormat::cash;
    // This hand is never added to the snapshot; its opportunity is, and so points to a hand that
    // cannot be found.
    ParsedHand missing = table.build();
    missing.id = Uuid::random();

    // Built like the undecided preflop opportunity added last, which is accepted, and then given
    // another category. The category is therefore what rejects it.
    LeakOpportunity postflop = preflopOpportunity(tournament, std::nullopt);
    postflop.category = LeakOpportunityCategory::cbet;
    SnapshotBuilder snapshot;
    // Five opportunities go in, and the first and last are expected to come out in that order.
    snapshot.preflop(tournament, table.last()).preflop(cash, table.last()).opportunity(postflop);
    snapshot.opportunity(preflopOpportunity(missing, table.last())).preflop(tournament, std::nullopt);

    const auto candidates = TournamentCandidate::candidates(snapshot.build());
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].hand->id, tournament.id);
    // The decision tells the two candidates of the same hand apart. An opportunity without a
    // decision is still a candidate; leaving it out is the work of the heroDecision gate.
    EXPECT_TRUE(candidates[0].opportunity->decision.has_value());
    EXPECT_FALSE(candidates[1].opportunity->decision.has_value());
    EXPECT_TRUE(TournamentCandidate::candidates(LeakAnalysisSnapshot{}).empty());
}

// Tests first call hand() for each candidate they want, then classify() with a gate list. The
// hands add up in snapshot_ within one test, and their order matters for the order of the
// exclusions.
class TournamentClassificationTests : public ::testing::Test {
protected:
    // A candidate of a table with `players` players, the hero holding `stackBB`.
    ParsedHand hand(int players, double stackBB, double bigBlind = 100) {
        TournamentTable table;
        // The array has four seats, so players may be at most 4; a larger count would read past
        // its end.
        const Position seats[] = {Position::btn, Position::sb, Position::bb, Position::utg};
        table.seat("Hero", seats[0], stackBB);
        for (int index = 1; index < players; ++index) table.seat("P" + std::to_string(index), seats[index], 30);
        table.pre("Hero", ActionType::raise, 2);
        ParsedHand built = table.build();
        // Set after the build, so passing 0 makes the stack in big blinds unknown without
        // affecting how the table was put together.
        built.blinds.big = bigBlind;
        // No blinds are posted at this table, so the hero's raise is action 0 and serves as the
        // decision.
        snapshot_.preflop(built, 0);
        return built;
    }

    TournamentEligibilityClassification classify(const std::vector<Gate>& gates) {
        // Rebuilt from all hands stored so far, so a hand added after this call is missed. A
        // second call replaces the candidate list of the first.
        candidates_ = TournamentCandidate::candidates(snapshot_.build());
        return TournamentEligibilityClassification::classify(candidates_, gates);
    }

    SnapshotBuilder snapshot_;
    std::vector<TournamentCandidate> candidates_;
};

// The hands are, in order, heads-up, without a big blind, eligible, and heads-up again. The last
// one raises the count of the entry that is already first, giving 2 and 1 instead of a new entry
// or a sorted list.
TEST_F(TournamentClassificationTests, ExclusionsKeepTheOrderInWhichReasonsWereFirstMet) {
    hand(2, 30);
    hand(3, 30, 0);
    const ParsedHand eligible = hand(3, 30);
    hand(2, 30);

    const auto classification = classify({Gate::notHeadsUp(), Gate::heroStack()});
    ASSERT_EQ(classification.eligible.size(), 1u);
    EXPECT_EQ(classification.eligible[0].hand->id, eligible.id);
    const std::vector<LeakMetricExclusionCount> expected{{"heads_up_table", 2}, {"missing_hero_stack", 1}};
    EXPECT_EQ(classification.exclusions, expected);
}

TEST_F(TournamentClassificationTests, OnlyTheFirstFailingGateCounts) {
    // A zero big blind passes both bound gates and is still reported as a missing stack.
    hand(3, 500, 0);
    // With a stack of 500 this hand clears the minimum of 10 and stops at the maximum of 20, so it
    // never reaches the heroStack gate.
    hand(3, 500);
    const auto classification = classify({Gate::heroStackAtLeast(10), Gate::heroStackBelow(20), Gate::heroStack()});
    EXPECT_TRUE(classification.eligible.empty());
    const std::vector<LeakMetricExclusionCount> expected{{"missing_hero_stack", 1}, {"hero_stack_above_max_bb", 1}};
    EXPECT_EQ(classification.exclusions, expected);

    // Moving heroStack to the front gives the same counts: the hand with a zero blind fails at
    // once, and the other passes the first two gates and stops at the maximum.
    const auto reordered = classify({Gate::heroStack(), Gate::notHeadsUp(), Gate::heroStackBelow(20)});
    const std::vector<LeakMetricExclusionCount> reorderedExpected{{"missing_hero_stack", 1},
                                                                  {"hero_stack_above_max_bb", 1}};
    EXPECT_EQ(reordered.exclusions, reorderedExpected);
}

// Covers both empty inputs: no candidates with a gate, then candidates with no gates.
TEST_F(TournamentClassificationTests, EmptyListsClassifyNothingAway) {
    EXPECT_TRUE(classify({Gate::heroStack()}).eligible.empty());
    EXPECT_TRUE(classify({Gate::heroStack()}).exclusions.empty());

    // This hand is heads-up and has no usable big blind, so it would fail either of those gates;
    // with an empty gate list it still counts as eligible.
    hand(2, 30, 0);
    hand(3, 30);
    const auto classification = classify({});
    EXPECT_EQ(classification.eligible.size(), 2u);
    EXPECT_TRUE(classification.exclusions.empty());
}

} // namespace
} // namespace oxa
