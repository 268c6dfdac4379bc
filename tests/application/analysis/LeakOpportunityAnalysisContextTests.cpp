/*
 * Checks the static helpers that turn a hand and one of its actions into evidence for a leak: the
 * visible board, the pot and villain pressure in big blinds, the spot context and the players who
 * see the flop. Indices count from the start of the full action list, blind posts included. Table
 * amounts are divided by the big blind, and the results are absent when it is zero. Two tests
 * reach further, comparing AnalyzedHand's pots with HandActionAccounting and passing a hand
 * without actions through LeakOpportunityBuilder.
 */
#include "application/analysis/LeakOpportunityAnalysisContext.h"

#include "application/analysis/LeakOpportunityBuilder.h"
#include "domain/hand/HandActionAccounting.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;
using Context = LeakOpportunityAnalysisContext;

// Pairs an action with its place in the full list. The index must be in range, since the lookup
// does not check it.
IndexedHandAction indexed(const ParsedHand& hand, int64_t index) {
    return IndexedHandAction{index, hand.actions[static_cast<size_t>(index)]};
}

TEST(LeakOpportunityAnalysisContext, IndexedActionsKeepFullListIndices) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::fold).pre("Hj", A::raise, 3).pre("Co", A::fold).pre("Hero", A::call, 3);
    builder.flop("Hj", A::bet, 4).flop("Hero", A::call, 4);
    const auto all = Context::indexedActions(builder.hand());
    ASSERT_EQ(all.size(), builder.hand().actions.size());
    EXPECT_EQ(all[2].index, 2); // the first decision after the two posts
    const auto flop = Context::indexedActions(builder.hand(), Street::flop);
    ASSERT_EQ(flop.size(), 2u);
    // Filtering by street does not renumber: two posts and four preflop actions come first, so the
    // first flop action keeps index 6.
    EXPECT_EQ(flop[0].index, 6);
    EXPECT_EQ(flop[1].action.playerName, "Hero");
    EXPECT_TRUE(Context::indexedActions(builder.hand(), Street::river).empty());
}

TEST(LeakOpportunityAnalysisContext, VisibleBoardPerStreet) {
    const auto board = testing::AnalysisHandBuilder::cards({"Ah", "Kd", "7c", "2s", "9h"});
    const auto threeCards = testing::AnalysisHandBuilder::cards({"Ah", "Kd", "7c"});
    // The two counts are the cards expected from a five-card board and from one that stops at
    // three. For the turn these are 4 and 3, because a street cannot show cards the hand does not
    // have.
    struct Case {
        Street street;
        size_t full;
        size_t shortBoard;
    };
    for (const Case& c : {Case{Street::preflop, 0, 0}, Case{Street::flop, 3, 3}, Case{Street::turn, 4, 3},
                          Case{Street::river, 5, 3}, Case{Street::showdown, 5, 3}, Case{Street::unknown, 0, 0}}) {
        SCOPED_TRACE(rawValue(c.street));
        const auto visible = Context::visibleBoard(board, c.street);
        // Comparing with the front of the board checks the order of the cards as well as their
        // number.
        EXPECT_EQ(visible, std::vector<Card>(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(c.full)));
        EXPECT_EQ(Context::visibleBoard(threeCards, c.street).size(), c.shortBoard);
    }
}

TEST(LeakOpportunityAnalysisContext, VillainPressureInBigBlinds) {
    // With a big blind of 2 the posts are 1 and 2, so table amounts and big blinds differ and a
    // missing division would show. The raise to 6 becomes 3.0, and the pot of 3 before it becomes
    // 1.5.
    auto builder = sixMax(Position::btn, 2);
    builder.pre("Utg", A::raise, 6).pre("Hj", A::call).pre("Co", A::bet, 0).pre("Hero", A::fold);
    const ParsedHand& hand = builder.hand();

    const auto raise = Context::villainPressure(hand, indexed(hand, 2));
    ASSERT_TRUE(raise);
    EXPECT_EQ(raise->playerName, "Utg");
    EXPECT_EQ(raise->actionType, A::raise);
    EXPECT_EQ(raise->amountBB, 3.0);
    EXPECT_EQ(raise->potBeforeActionBB, 1.5); // the two blinds, 3 in table currency

    // A call without an amount still counts as pressure; only its size is absent, and the pot
    // before it is still known.
    const auto withoutAmount = Context::villainPressure(hand, indexed(hand, 3));
    ASSERT_TRUE(withoutAmount);
    EXPECT_FALSE(withoutAmount->amountBB);
    EXPECT_TRUE(withoutAmount->potBeforeActionBB);

    // An amount of zero is a known value and must stay 0.0, distinct from the missing amount
    // above.
    const auto zeroAmount = Context::villainPressure(hand, indexed(hand, 4));
    ASSERT_TRUE(zeroAmount);
    EXPECT_EQ(zeroAmount->amountBB, 0.0);

    EXPECT_FALSE(Context::villainPressure(hand, indexed(hand, 5))); // the hero's own action
}

TEST(LeakOpportunityAnalysisContext, DecisionOpportunityFillsTheEvidenceSpot) {
    auto builder = sixMax(Position::btn);
    builder.board({"Ah", "Kd", "7c"}).heroCards({"Qs", "Qh"});
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::call, 3);
    builder.pre("Sb", A::fold).pre("Bb", A::fold);
    builder.flop("Utg", A::bet, 4);
    // Read before more actions are added, because last() moves with each one. The bet is at index
    // 8, after two posts and six preflop actions, and the hero's call follows at 9.
    const int64_t bet = builder.last();
    builder.flop("Hero", A::call, 4).river("Hero", A::check);
    const ParsedHand& hand = builder.hand();

    const auto decision =
        Context::decisionOpportunity(hand, indexed(hand, bet + 1), DecisionOpportunityKind::facingAggression,
                                     indexed(hand, bet));
    EXPECT_EQ(decision.handId, hand.id);
    EXPECT_EQ(decision.decisionPointIndex, bet + 1);
    EXPECT_EQ(decision.heroAction, hand.actions[static_cast<size_t>(bet + 1)]);
    const auto& spot = decision.evidenceSpot;
    EXPECT_EQ(spot.handId, hand.id);
    EXPECT_EQ(spot.heroActionId, decision.heroAction.id);
    EXPECT_EQ(spot.street, Street::flop);
    EXPECT_EQ(spot.kind, DecisionOpportunityKind::facingAggression);
    EXPECT_EQ(spot.heroActionType, A::call);
    EXPECT_EQ(spot.heroPosition, Position::btn);
    EXPECT_EQ(spot.heroCards, testing::AnalysisHandBuilder::cards({"Qs", "Qh"}));
    EXPECT_EQ(spot.boardCards.size(), 3u);
    // The accounting works in table currency; the two sides can be compared directly only because
    // the big blind is 1 in this hand.
    EXPECT_EQ(spot.potBeforeDecisionBB,
              HandActionAccounting::potBeforeAction(static_cast<int>(bet + 1), hand.actions));
    ASSERT_TRUE(spot.villainPressure);
    EXPECT_EQ(spot.villainPressure->actionId, hand.actions[static_cast<size_t>(bet)].id);

    // A river decision with a three-card board shows those three cards.
    const auto river = Context::decisionOpportunity(hand, indexed(hand, builder.last()),
                                                    DecisionOpportunityKind::facingAggression, std::nullopt);
    EXPECT_EQ(river.evidenceSpot.boardCards.size(), 3u);
    EXPECT_FALSE(river.evidenceSpot.villainPressure);

    // The hero's own action as villain gives no pressure; no hole cards give an empty list.
    ParsedHand noCards = hand;
    // Cleared on a copy, so the hand behind the earlier checks keeps its cards.
    noCards.heroHoleCards.reset();
    const auto own = Context::decisionOpportunity(noCards, indexed(noCards, bet + 1),
                                                  DecisionOpportunityKind::facingAggression, indexed(noCards, bet + 1));
    EXPECT_FALSE(own.evidenceSpot.villainPressure);
    EXPECT_TRUE(own.evidenceSpot.heroCards.empty());
}

TEST(LeakOpportunityAnalysisContext, PrecomputedPotsMatchTheAccounting) {
    auto builder = sixMax(Position::btn);
    // The line mixes a re-raise, an all-in, folds and a call of 97 that tops up an earlier 3 to
    // 100, then moves to later streets, so the pots have to follow repeated contributions by one
    // player.
    builder.pre("Utg", A::raise, 3).pre("Hj", A::call, 3).pre("Co", A::raise, 10).pre("Hero", A::allIn, 100);
    builder.pre("Sb", A::fold).pre("Bb", A::fold).pre("Utg", A::fold).pre("Hj", A::call, 97);
    builder.flop("Hj", A::check).turn("Hj", A::bet, 5);
    const ParsedHand& hand = builder.hand();
    const AnalyzedHand analyzed(hand);
    // There is one pot per action, and entry i belongs to action i; the sizes must agree before
    // the loop reads both lists by the same index.
    ASSERT_EQ(analyzed.potBeforeAction.size(), hand.actions.size());
    // The values are compared exactly, with no tolerance for rounding.
    for (size_t i = 0; i < hand.actions.size(); ++i)
        EXPECT_EQ(analyzed.potBeforeAction[i], HandActionAccounting::potBeforeAction(static_cast<int>(i), hand.actions))
            << i;
}

TEST(LeakOpportunityAnalysisContext, ZeroBigBlindDropsEveryBigBlindValue) {
    auto builder = sixMax(Position::btn, 0);
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::fold);
    const ParsedHand& hand = builder.hand();
    // Index 5 is the hero's fold and index 2 the opening raise he faces.
    const auto decision = Context::decisionOpportunity(hand, indexed(hand, 5), DecisionOpportunityKind::facingOpen,
                                                       indexed(hand, 2));
    EXPECT_FALSE(decision.evidenceSpot.potBeforeDecisionBB);
    // The pressure itself survives a zero big blind; only its two figures in big blinds are
    // dropped.
    ASSERT_TRUE(decision.evidenceSpot.villainPressure);
    EXPECT_FALSE(decision.evidenceSpot.villainPressure->amountBB);
    EXPECT_FALSE(decision.evidenceSpot.villainPressure->potBeforeActionBB);
}

TEST(LeakOpportunityAnalysisContext, SpotContextOnlyWithADecision) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    const ParsedHand& hand = builder.hand();
    // Without a decision there is no spot to describe, so the result is empty.
    EXPECT_FALSE(Context::spotContext(hand, std::nullopt));
    const auto decision = Context::decisionOpportunity(hand, indexed(hand, 5), DecisionOpportunityKind::unopenedEntry,
                                                       std::nullopt);
    const auto context = Context::spotContext(hand, decision);
    ASSERT_TRUE(context);
    // The hero's raise follows two posts and three folds, which puts it at index 5.
    EXPECT_EQ(context->decisionPointIndex, 5);
    EXPECT_EQ(context->handID, hand.id);
}

TEST(LeakOpportunityAnalysisContext, PlayersSeeingFlopKeepAllInsAndSilentPlayers) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::allIn, 100).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::call, 100);
    // The blinds have posted but not acted since. Only a fold removes a player, so they are kept,
    // as is the player who is all in.
    EXPECT_EQ(Context::playersSeeingFlop(builder.hand()), (std::set<std::string>{"Utg", "Hero", "Sb", "Bb"}));
}

TEST(LeakOpportunityAnalysisContext, HandWithoutActionsYieldsOnlyThePreflopOpportunity) {
    testing::AnalysisHandBuilder builder;
    // No blinds are posted here, so the action list is truly empty; sixMax would already have
    // added two posts.
    builder.seat("Hero", Position::btn).seat("Villain", Position::bb);
    const auto snapshot = LeakOpportunityBuilder{}.makeSnapshot(PlayerStats{}, {builder.build()});
    ASSERT_EQ(snapshot.opportunities.size(), 1u);
    EXPECT_EQ(snapshot.opportunities[0].category, LeakOpportunityCategory::preflop);
    // The preflop opportunity is still reported, but with no hero action to point at it carries no
    // decision.
    EXPECT_FALSE(snapshot.opportunities[0].decision);
}

} // namespace
} // namespace oxa
