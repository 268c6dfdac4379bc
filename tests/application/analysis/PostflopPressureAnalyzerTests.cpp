/*
 * Checks the analyzer that looks for villain aggression street by street after the flop. On each
 * street it takes the first bet or raise by a villain, then the hero's next action on that same
 * street as the answer, and gives at most one opportunity per street, in street order. Aggression
 * without an answer is still reported, with an empty decision. Amounts are expressed in big
 * blinds, so most hands use a big blind of 2 to tell chips from big blinds.
 */
#include "application/analysis/PostflopPressureAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

// The hero opens on the button; the small and big blinds call.
testing::AnalysisHandBuilder threeWay() {
    auto builder = sixMax(Position::btn, 2);
    builder.board({"Kh", "7d", "2c", "9s", "3h"});
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 6);
    // The calls are what each blind adds to its post: 1 + 5 and 2 + 4. With the hero's 6 the pot
    // is 18 chips, or 9 big blinds.
    builder.pre("Sb", A::call, 5).pre("Bb", A::call, 4);
    return builder;
}

const HandAction& actionAt(const testing::AnalysisHandBuilder& builder, int64_t index) {
    return builder.hand().actions[static_cast<size_t>(index)];
}

TEST(PostflopPressureAnalyzer, FirstAggressionOfTheStreetAndTheHeroAnswer) {
    auto builder = threeWay();
    builder.flop("Sb", A::bet, 4);
    const int64_t bet = builder.last();
    builder.flop("Bb", A::raise, 12).flop("Hero", A::call, 12);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    const LeakOpportunity& opportunity = found[0];
    EXPECT_EQ(opportunity.category, LeakOpportunityCategory::facingAggression);
    const auto context = opportunity.aggressionContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->villainPressure.actionId, actionAt(builder, bet).id);
    // The bet of 4 chips over a big blind of 2 gives 2.0. The pot is the 18 chips from before the
    // flop, without the bet itself, so 9.0.
    EXPECT_EQ(context->villainPressure.amountBB, 2.0);
    EXPECT_EQ(context->villainPressure.potBeforeActionBB, 9.0);
    ASSERT_TRUE(opportunity.decision);
    EXPECT_EQ(opportunity.decision->decisionPointIndex, builder.last());
    EXPECT_EQ(opportunity.decision->kind(), DecisionOpportunityKind::facingAggression);
    EXPECT_EQ(opportunity.decision->evidenceSpot.villainPressure, context->villainPressure);
    EXPECT_EQ(context->heroResponse, opportunity.decision);
    EXPECT_TRUE(opportunity.spotContext);
}

TEST(PostflopPressureAnalyzer, RaiseOverTheHeroBetIsTheAggression) {
    auto builder = threeWay();
    // The hero's own bet is no pressure, so the search runs on to the raise by the small blind.
    // The answer is looked for after that raise, which makes it the fold and not the earlier bet.
    builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::bet, 6).flop("Sb", A::raise, 18);
    const int64_t raise = builder.last();
    builder.flop("Bb", A::fold).flop("Hero", A::fold);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].aggressionContext()->villainPressure.actionId, actionAt(builder, raise).id);
    EXPECT_EQ(found[0].decision->heroAction.type, A::fold);
}

TEST(PostflopPressureAnalyzer, ReraiseAfterTheAnswerIsNotLookedAt) {
    auto builder = threeWay();
    builder.flop("Sb", A::check).flop("Bb", A::bet, 4);
    const int64_t bet = builder.last();
    builder.flop("Hero", A::raise, 12);
    const int64_t answer = builder.last();
    // The second raise and the call are a further exchange on the same street. The first bet and
    // its answer have already settled the street, so no second opportunity follows.
    builder.flop("Sb", A::fold).flop("Bb", A::raise, 40).flop("Hero", A::call, 28);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].aggressionContext()->villainPressure.actionId, actionAt(builder, bet).id);
    EXPECT_EQ(found[0].decision->decisionPointIndex, answer);
}

TEST(PostflopPressureAnalyzer, HeroFoldedPreflopStillGivesTheStreetWithoutDecision) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Hero", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
    builder.pre("Bb", A::call, 2).flop("Bb", A::check).flop("Utg", A::bet, 3);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    // Code that reads an opportunity of this category must test the decision before using it,
    // because the hero may not even be in the hand when the bet comes.
    EXPECT_FALSE(found[0].decision);
    EXPECT_FALSE(found[0].spotContext);
    EXPECT_FALSE(found[0].aggressionContext()->heroResponse);
    EXPECT_EQ(found[0].aggressionContext()->villainPressure.actionId, actionAt(builder, builder.last()).id);
}

TEST(PostflopPressureAnalyzer, AnswerIsSearchedOnTheSameStreetOnly) {
    auto builder = threeWay();
    builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::check);
    builder.turn("Sb", A::check).turn("Bb", A::bet, 6).turn("Hero", A::fold, std::nullopt);
    // Remove the hero's turn answer so the only later hero action lies on the river.
    ParsedHand hand = builder.build();
    // With the hero's fold gone, the last action is the turn bet of the big blind. Its copy
    // becomes a hero check on the river and gets a new id, so that it can't be taken for the bet.
    // If the search ran past the end of the street, it would find this check.
    hand.actions.pop_back();
    HandAction river = hand.actions.back();
    river.id = Uuid::random();
    river.street = Street::river;
    river.playerName = "Hero";
    river.isHero = true;
    river.type = A::check;
    river.amount.reset();
    hand.actions.push_back(river);
    const auto turn = PostflopPressureAnalyzer::streetOpportunity(hand, Street::turn);
    ASSERT_TRUE(turn);
    EXPECT_FALSE(turn->decision);
    EXPECT_FALSE(PostflopPressureAnalyzer::streetOpportunity(hand, Street::flop));
}

TEST(PostflopPressureAnalyzer, ThreeStreetsInOrder) {
    auto builder = threeWay();
    builder.flop("Sb", A::bet, 4).flop("Bb", A::fold).flop("Hero", A::call, 4);
    builder.turn("Sb", A::bet, 8).turn("Hero", A::call, 8);
    builder.river("Sb", A::bet).river("Hero", A::call, 16);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].decision->street(), Street::flop);
    EXPECT_EQ(found[1].decision->street(), Street::turn);
    EXPECT_EQ(found[2].decision->street(), Street::river);
    // The pot before the bet doesn't depend on the size of the bet, so it stays known while the
    // amount is empty.
    EXPECT_FALSE(found[2].aggressionContext()->villainPressure.amountBB); // the river bet has no amount
    EXPECT_TRUE(found[2].aggressionContext()->villainPressure.potBeforeActionBB);
}

TEST(PostflopPressureAnalyzer, ZeroBigBlindHasNoBigBlindValues) {
    auto builder = sixMax(Position::btn, 0);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 3).flop("Bb", A::bet, 3).flop("Hero", A::call, 3);
    const auto found = PostflopPressureAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    // Nothing can be expressed in units of a zero big blind, so these values stay empty instead of
    // becoming infinite. The opportunity itself is still reported.
    EXPECT_FALSE(found[0].aggressionContext()->villainPressure.amountBB);
    EXPECT_FALSE(found[0].aggressionContext()->villainPressure.potBeforeActionBB);
    EXPECT_FALSE(found[0].decision->evidenceSpot.potBeforeDecisionBB);
}

} // namespace
} // namespace oxa
