/*
 * Checks the analyzer that asks whether a hero in late position ever took the initiative after the
 * flop. It gives at most one opportunity per hand in these tests, tied to the hero's first
 * postflop action, with the villain aggression just before it as pressure and a flag that is true
 * if the hero never bet or raised on any street. Most hands start from heroCallsUtgOpen() and add
 * their own postflop play.
 */
#include "application/analysis/PassiveInPositionOpportunityAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

// The UTG player opens and the hero calls at `heroPosition`; the others fold.
testing::AnalysisHandBuilder heroCallsUtgOpen(Position heroPosition) {
    auto builder = sixMax(heroPosition);
    builder.board({"Kh", "7d", "2c", "9s", "3h"});
    builder.pre("Utg", A::raise, 3);
    const std::pair<const char*, Position> order[] = {
        {"Hj", Position::hj}, {"Co", Position::co}, {"Btn", Position::btn}, {"Sb", Position::sb}, {"Bb", Position::bb}};
    // Walks the seats behind the opener in preflop order. The hero's seat acts under the name Hero
    // and the others fold: for the button that is Hj fold, Co fold, Hero call, Sb fold, Bb fold.
    // The position must be one of these five, or the hero would get no action at all.
    for (const auto& [name, position] : order) {
        if (position == heroPosition) builder.pre("Hero", A::call, 3);
        else builder.pre(name, A::fold);
    }
    return builder;
}

TEST(PassiveInPositionOpportunityAnalyzer, ChecksBehindThenBets) {
    auto builder = heroCallsUtgOpen(Position::btn);
    builder.flop("Utg", A::check).flop("Hero", A::check);
    const int64_t firstPostflop = builder.last();
    builder.turn("Utg", A::check).turn("Hero", A::bet, 4);
    const auto found = PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].category, LeakOpportunityCategory::passiveInPosition);
    ASSERT_TRUE(found[0].decision);
    // The hero acts twice after the flop, but the opportunity is tied to the first action. The
    // later turn bet counts only towards stayedPassive, which it makes false.
    EXPECT_EQ(found[0].decision->decisionPointIndex, firstPostflop);
    EXPECT_EQ(found[0].decision->kind(), DecisionOpportunityKind::passiveInPosition);
    EXPECT_FALSE(found[0].decision->evidenceSpot.villainPressure);
    EXPECT_EQ(found[0].stayedPassive(), false);
}

TEST(PassiveInPositionOpportunityAnalyzer, CallsABetAndChecksDown) {
    auto builder = heroCallsUtgOpen(Position::co);
    builder.flop("Utg", A::bet, 4);
    const int64_t bet = builder.last();
    builder.flop("Hero", A::call, 4).turn("Utg", A::check).turn("Hero", A::check);
    builder.river("Utg", A::check).river("Hero", A::check);
    const auto found = PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    // The hero answers right after the bet, so the decision sits one index further on.
    EXPECT_EQ(found[0].decision->decisionPointIndex, bet + 1);
    ASSERT_TRUE(found[0].decision->evidenceSpot.villainPressure);
    EXPECT_EQ(found[0].decision->evidenceSpot.villainPressure->actionId, builder.hand().actions[static_cast<size_t>(bet)].id);
    EXPECT_EQ(found[0].stayedPassive(), true);
}

TEST(PassiveInPositionOpportunityAnalyzer, PressureIsTheLastAggressionBeforeTheHero) {
    testing::AnalysisHandBuilder builder;
    builder.seat("A", Position::sb).seat("B", Position::bb).seat("Hero", Position::hj).blinds();
    builder.pre("Hero", A::raise, 3).pre("A", A::call, 2.5).pre("B", A::call, 2);
    // There are two aggressions before the hero acts. The raise to 9 is the one the hero has to
    // answer, so it is the pressure, not the opening bet of 3.
    builder.flop("A", A::bet, 3).flop("B", A::raise, 9);
    const int64_t raise = builder.last();
    builder.flop("Hero", A::allIn, 97);
    const auto found = PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].decision->evidenceSpot.villainPressure->actionId,
              builder.hand().actions[static_cast<size_t>(raise)].id);
    EXPECT_EQ(found[0].stayedPassive(), false); // an all-in is aggressive
}

TEST(PassiveInPositionOpportunityAnalyzer, OnlyButtonCutoffAndHijack) {
    struct Case {
        Position position;
        bool expected;
    };
    for (const Case& c : {Case{Position::btn, true}, Case{Position::co, true}, Case{Position::hj, true},
                          Case{Position::sb, false}, Case{Position::bb, false}}) {
        SCOPED_TRACE(rawValue(c.position));
        auto builder = heroCallsUtgOpen(c.position);
        builder.flop("Utg", A::check).flop("Hero", A::check);
        EXPECT_EQ(PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand()).size(), c.expected ? 1u : 0u);
    }
    // The big blind acts first on the flop, so the hero is last to act here and still gets no
    // opportunity. The named seat decides, not the real order of play. These hands are seated by
    // hand because the six-max table lacks some of the positions.
    for (Position position : {Position::utg, Position::utg1, Position::mp, Position::mp1}) {
        SCOPED_TRACE(rawValue(position));
        testing::AnalysisHandBuilder builder;
        builder.seat("Villain", Position::bb).seat("Hero", position);
        builder.pre("Hero", A::raise, 3).pre("Villain", A::call, 2).flop("Villain", A::check).flop("Hero", A::check);
        EXPECT_TRUE(PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand()).empty());
    }
}

TEST(PassiveInPositionOpportunityAnalyzer, NoPostflopDecisionGivesNothing) {
    auto builder = sixMax(Position::btn);
    // The hero folds before the flop and so has no postflop action to tie an opportunity to.
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::fold);
    EXPECT_TRUE(PassiveInPositionOpportunityAnalyzer{}.opportunities(builder.hand()).empty());
}

} // namespace
} // namespace oxa
