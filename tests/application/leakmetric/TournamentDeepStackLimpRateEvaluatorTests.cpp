/*
 * Checks an evaluator that measures how often a deep-stacked hero limps into an unopened
 * tournament pot. One table feeds single hands to the static exclusion test and pins both the
 * reasons and their precedence; a second test covers who still counts as an opponent. The
 * remaining tests run whole snapshots and follow the funnel from candidates through exclusions to
 * the denominator and the limps. No policy is involved, so the result carries no policy coverage.
 */
#include "application/leakmetric/TournamentDeepStackLimpRateEvaluator.h"

#include "application/leakmetric/TournamentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace oxa {
namespace {

using namespace oxa::testing;
using R = TournamentDiagnosticReason;

// Hero on the button after three folds; the blinds are still to act. Stacks in big blinds.
struct DeepSpot {
    // The defaults describe an eligible limp, so a case changes only what it is about. The folded
    // stacks of 5 are below the 25 required of opponents, so the eligible cases also depend on
    // folded players being skipped.
    double heroStack = 50;
    double sbStack = 40;
    double bbStack = 40;
    double foldedStack = 5; // the players who folded before the hero do not count
    ActionType heroAction = ActionType::call;
    std::optional<double> bounty;

    ParsedHand hand() const {
        TournamentTable table;
        table.seat("Utg", Position::utg, foldedStack).seat("Hj", Position::hj, foldedStack);
        table.seat("Co", Position::co, foldedStack).seat("Hero", Position::btn, heroStack);
        table.seat("Sb", Position::sb, sbStack).seat("Bb", Position::bb, bbStack).blinds();
        table.pre("Utg", ActionType::fold).pre("Hj", ActionType::fold).pre("Co", ActionType::fold);
        // Fold and check carry no amount; the other actions share the amount 1, because the cases
        // tell them apart by type alone.
        table.pre("Hero", heroAction,
                  heroAction == ActionType::fold || heroAction == ActionType::check ? std::nullopt
                                                                                    : std::optional<double>(1));
        return table.build(bounty);
    }
    // Position of the hero's action in the list: two blind posts and three folds fill 0 to 4. It
    // has to change if hand() adds or drops an action before the hero's.
    static constexpr int64_t heroIndex = 5;
};

// The two hooks run at different times: arrange shapes the spot before the hand is built, adjust
// edits the finished hand and opportunity. An empty reason means that the decision is eligible.
struct ReasonCase {
    const char* name;
    std::function<void(DeepSpot&)> arrange;
    std::function<void(ParsedHand&, LeakOpportunity&)> adjust;
    std::optional<R> reason;
};

void keep(DeepSpot&) {}
void keepLimpHand(ParsedHand&, LeakOpportunity&) {}

// Cutting the players to two also removes the hero, yet the result is headsUpTable, so table size
// is tested before the hero's stack. Folds, raises and shoves are eligible because they belong in
// the denominator; checks and bets do not. The hero's range includes both ends: 25 and 100 pass,
// 24.99 and 100.01 fail.
const ReasonCase reasonCases[] = {
    {"a limp of a deep stack", keep, keepLimpHand, std::nullopt},
    {"bounty of zero", [](DeepSpot& s) { s.bounty = 0; }, keepLimpHand, std::nullopt},
    {"a bounty", [](DeepSpot& s) { s.bounty = 5; }, keepLimpHand, R::bountyFormat},
    {"a bounty comes before the table size", [](DeepSpot& s) { s.bounty = 5; },
     [](ParsedHand& h, LeakOpportunity&) { h.players.resize(2); }, R::bountyFormat},
    {"no tournament context", keep, [](ParsedHand& h, LeakOpportunity&) { h.tournamentContext.reset(); }, std::nullopt},
    {"two players", keep, [](ParsedHand& h, LeakOpportunity&) { h.players.resize(2); }, R::headsUpTable},
    {"small blind limp", keep, [](ParsedHand&, LeakOpportunity& o) { o.heroPosition = Position::sb; },
     R::positionOutOfScope},
    {"big blind", keep, [](ParsedHand&, LeakOpportunity& o) { o.heroPosition = Position::bb; }, R::positionOutOfScope},
    {"unknown position", keep, [](ParsedHand&, LeakOpportunity& o) { o.heroPosition = Position::unknown; },
     R::positionOutOfScope},
    {"after a raiser", keep, [](ParsedHand&, LeakOpportunity& o) { o.payload = facingOpen(Position::co); },
     R::potAlreadyOpened},
    {"after a limper", keep,
     [](ParsedHand&, LeakOpportunity& o) { std::get<PreflopOpportunityContext>(o.payload).unopenedBeforeHero = false; },
     R::potAlreadyOpened},
    {"another payload", keep, [](ParsedHand&, LeakOpportunity& o) { o.payload = CBetOpportunityContext{3}; },
     R::potAlreadyOpened},
    {"no decision", keep, [](ParsedHand&, LeakOpportunity& o) { o.decision.reset(); }, R::noEligibleHeroDecision},
    {"hero checks", [](DeepSpot& s) { s.heroAction = ActionType::check; }, keepLimpHand, R::noEligibleHeroDecision},
    {"hero bets", [](DeepSpot& s) { s.heroAction = ActionType::bet; }, keepLimpHand, R::noEligibleHeroDecision},
    {"hero folds", [](DeepSpot& s) { s.heroAction = ActionType::fold; }, keepLimpHand, std::nullopt},
    {"hero raises", [](DeepSpot& s) { s.heroAction = ActionType::raise; }, keepLimpHand, std::nullopt},
    {"hero shoves", [](DeepSpot& s) { s.heroAction = ActionType::allIn; }, keepLimpHand, std::nullopt},
    {"zero big blind", keep, [](ParsedHand& h, LeakOpportunity&) { h.blinds.big = 0; }, R::missingHeroStack},
    {"hero not seated", keep, [](ParsedHand& h, LeakOpportunity&) { h.heroUsername = "Somebody"; },
     R::missingHeroStack},
    {"hero stack not finite", [](DeepSpot& s) { s.heroStack = std::numeric_limits<double>::infinity(); }, keepLimpHand,
     R::missingHeroStack},
    {"hero with exactly 25", [](DeepSpot& s) { s.heroStack = 25; }, keepLimpHand, std::nullopt},
    {"hero with exactly 100", [](DeepSpot& s) { s.heroStack = 100; }, keepLimpHand, std::nullopt},
    {"hero with 24.99", [](DeepSpot& s) { s.heroStack = 24.99; }, keepLimpHand, R::heroStackOutsideDeepRange},
    {"hero with 100.01", [](DeepSpot& s) { s.heroStack = 100.01; }, keepLimpHand, R::heroStackOutsideDeepRange},
    {"opponent with exactly 25", [](DeepSpot& s) { s.bbStack = 25; }, keepLimpHand, std::nullopt},
    {"one deep and one short opponent",
     [](DeepSpot& s) {
         // The largest stack (80) and the average (50) would both pass a limit of 25. The
         // exclusion shows that a single short opponent is enough.
         s.sbStack = 80;
         s.bbStack = 20;
     },
     keepLimpHand, R::shortOrMissingOpponentStack},
    {"opponent stack not a number", [](DeepSpot& s) { s.sbStack = std::nan(""); }, keepLimpHand,
     R::shortOrMissingOpponentStack},
    {"short players who folded before", [](DeepSpot& s) { s.foldedStack = 1; }, keepLimpHand, std::nullopt},
    {"everybody else folded before", keep,
     [](ParsedHand& h, LeakOpportunity& o) {
         // Both blinds fold ahead of the decision, which moves to the end.
         HandAction heroAction = h.actions[DeepSpot::heroIndex];
         // The hero's action was copied first, since erasing destroys the element. It was the last
         // of six, so five actions remain.
         h.actions.erase(h.actions.begin() + DeepSpot::heroIndex);
         for (const char* name : {"Sb", "Bb"}) {
             HandAction fold;
             // The added folds get ids of their own, as they are built by hand and not by the
             // table.
             fold.id = Uuid::random();
             fold.street = Street::preflop;
             fold.playerName = name;
             fold.type = ActionType::fold;
             h.actions.push_back(fold);
         }
         // The hero acts again after both blinds, so all five other players have folded by then.
         h.actions.push_back(heroAction);
         // Index 5 now holds the small blind's fold. The decision is therefore taken again from
         // the last of the eight actions, index 7.
         o.decision = decisionAt(h, static_cast<int64_t>(h.actions.size()) - 1);
     },
     R::noRemainingOpponent},
};

// The order of steps matters: the opportunity is derived from the unadjusted hand, so an
// adjustment that moves actions must also renew the decision itself.
TEST(TournamentDeepStackLimpRateEvaluatorTests, ExclusionReasonRunsTheTestsInOrder) {
    for (const ReasonCase& c : reasonCases) {
        DeepSpot spot;
        c.arrange(spot);
        ParsedHand hand = spot.hand();
        LeakOpportunity opportunity = preflopOpportunity(hand, DeepSpot::heroIndex);
        c.adjust(hand, opportunity);
        EXPECT_EQ(TournamentDeepStackLimpRateEvaluator::exclusionReason(hand, opportunity), c.reason) << c.name;
    }
}

TEST(TournamentDeepStackLimpRateEvaluatorTests, RemainingOpponentsAreThoseWhoHaveNotFoldedYet) {
    const ParsedHand hand = DeepSpot{}.hand();
    const DecisionOpportunity decision = decisionAt(hand, DeepSpot::heroIndex);
    // The set decides who is out, not the hand's actions: "Hj" folds in the hand but is missing
    // here, so he still counts as remaining. The hero is not in the set either, but he is no
    // opponent of his own.
    const std::unordered_set<std::string> folded{"Utg"};
    EXPECT_FALSE(TournamentDeepStackLimpRateEvaluator::isRemainingOpponent(hand.players[0], decision, folded));
    EXPECT_TRUE(TournamentDeepStackLimpRateEvaluator::isRemainingOpponent(hand.players[1], decision, folded));
    EXPECT_FALSE(TournamentDeepStackLimpRateEvaluator::isRemainingOpponent(hand.players[3], decision, folded));
}

// Nine opportunities go in. The cash hand is no candidate, which leaves eight; four of those are
// excluded, and the other four are two limps, a fold and a raise, giving 2 / 4 = 50 percent.
TEST(TournamentDeepStackLimpRateEvaluatorTests, CountsLimpsOverEligibleDecisionsAndReportsTheFunnel) {
    SnapshotBuilder snapshot;
    const ParsedHand limp = DeepSpot{}.hand();
    DeepSpot foldSpot;
    foldSpot.heroAction = ActionType::fold;
    const ParsedHand fold = foldSpot.hand();
    DeepSpot raiseSpot;
    raiseSpot.heroAction = ActionType::raise;
    const ParsedHand raise = raiseSpot.hand();
    DeepSpot shortSpot;
    shortSpot.heroStack = 10;
    const ParsedHand shortLimp = shortSpot.hand();
    ParsedHand headsUp = DeepSpot{}.hand();
    // Only the player list shrinks; the actions stay as they were.
    headsUp.players.resize(2);
    ParsedHand cash = DeepSpot{}.hand();
    // This hand is dropped before the funnel starts, so it appears neither as a candidate nor
    // among the exclusions.
    cash.gameFormat = GameFormat::cash;

    snapshot.preflop(limp, DeepSpot::heroIndex);
    // The same hand is reused with an open in front of the hero; the payload of the opportunity,
    // not the hand's actions, makes the pot count as opened.
    snapshot.preflop(limp, DeepSpot::heroIndex, facingOpen(Position::co));
    snapshot.preflop(fold, DeepSpot::heroIndex).preflop(raise, DeepSpot::heroIndex);
    snapshot.preflop(headsUp, DeepSpot::heroIndex).preflop(shortLimp, DeepSpot::heroIndex);
    snapshot.preflop(limp, DeepSpot::heroIndex, facingOpen(Position::hj)).preflop(cash, DeepSpot::heroIndex);
    // A repeat of the first limp. It must count again in the sample, the events and the evidence.
    snapshot.preflop(limp, DeepSpot::heroIndex);

    // A floor-only target does not move the evidence away from the limps, nor merge repeats.
    for (const LeakSpec& spec : {tournamentSpec({}, 0, 10), tournamentSpec({}, 50, 100)}) {
        const auto result = TournamentDeepStackLimpRateEvaluator{}.evaluate(spec, snapshot.build());
        EXPECT_DOUBLE_EQ(result.frequency, 50);
        EXPECT_EQ(result.sampleSize, 4);
        EXPECT_EQ(result.sampleKind, LeakSampleKind::opportunities);
        EXPECT_EQ(result.eventCount, 2);
        ASSERT_EQ(result.evidenceSpots.size(), 2u);
        // Both entries have the same id, which is how a merged repeat would show up.
        EXPECT_EQ(handsOf(result.evidenceSpots), (std::vector<Uuid>{limp.id, limp.id}));
        EXPECT_EQ(result.evidenceSpots[0].kind, DecisionOpportunityKind::unopenedEntry);
        EXPECT_FALSE(result.policyCoverage.has_value());

        ASSERT_TRUE(result.diagnostics.has_value());
        const LeakMetricDiagnostics& diagnostics = *result.diagnostics;
        // Candidates equal eligible plus excluded: 8 = 4 + (1 + 1 + 2).
        EXPECT_EQ(diagnostics.candidateOpportunities, 8);
        EXPECT_EQ(diagnostics.eligibleOpportunities, 4);
        // Left unset rather than 0, since there is no policy whose support could be counted.
        EXPECT_FALSE(diagnostics.policySupportedOpportunities.has_value());
        EXPECT_EQ(diagnostics.denominatorOpportunities, 4);
        EXPECT_EQ(diagnostics.eventCount, 2);
        // Met as opened, heads-up, outside, opened: reported by raw value.
        const std::vector<LeakMetricExclusionCount> expected{
            {"heads_up_table", 1}, {"hero_stack_outside_25_100_bb", 1}, {"pot_already_opened", 2}};
        EXPECT_EQ(diagnostics.exclusions, expected);
    }
}

// An empty snapshot must give a frequency of 0, not the NaN of dividing zero by zero, and
// diagnostics that are present but hold their default values.
TEST(TournamentDeepStackLimpRateEvaluatorTests, NoCandidatesGiveAnEmptyFunnel) {
    const auto result = TournamentDeepStackLimpRateEvaluator{}.evaluate(tournamentSpec(), LeakAnalysisSnapshot{});
    EXPECT_EQ(result.frequency, 0);
    EXPECT_EQ(result.sampleSize, 0);
    EXPECT_TRUE(result.evidenceSpots.empty());
    ASSERT_TRUE(result.diagnostics.has_value());
    EXPECT_EQ(*result.diagnostics, LeakMetricDiagnostics{});
}

} // namespace
} // namespace oxa
