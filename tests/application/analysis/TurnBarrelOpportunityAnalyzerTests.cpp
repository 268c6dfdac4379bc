/*
 * Plays hands in which the hero opens and bets the flop, then checks whether his turn action is
 * reported as a barrel opportunity. It needs a called or raised flop bet that leaves him with a
 * turn decision, and a separate flag tells whether somebody called that bet directly. The
 * three-way hand built by a shared helper is the common start, and the tests differ in the flop
 * and turn actions they add.
 */
#include "application/analysis/TurnBarrelOpportunityAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

// The hero opens on the button; the small and big blinds call.
testing::AnalysisHandBuilder threeWayToTheFlop() {
    // The board is given in full, river included, so the analyzer must cut it down to the street
    // of the decision by itself.
    auto builder = sixMax(Position::btn);
    builder.board({"Kh", "7d", "2c", "9s", "3h"});
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    // Call amounts are what is added to the blinds: 0.5 + 2.5 and 1 + 2 both match the raise to 3.
    builder.pre("Sb", A::call, 2.5).pre("Bb", A::call, 2);
    return builder;
}

// The flag follows the opponents' answers to the flop bet. The hero calling a raise does not set
// it, but the opportunity is reported in either case.
TEST(TurnBarrelOpportunityAnalyzer, FlopCallsDecideTheFlag) {
    struct Case {
        const char* name;
        A sbAnswer;
        A bbAnswer;
        bool heroCallsRaise;
        bool called;
    };
    // In the first case the small blind's call sets the flag even though the big blind raises
    // behind it. In the second the bet meets a fold and a raise, so the flag stays false.
    for (const Case& c : {Case{"one call, one raise", A::call, A::raise, true, true},
                          Case{"raise, hero calls", A::fold, A::raise, true, false},
                          Case{"one call", A::call, A::fold, false, true}}) {
        SCOPED_TRACE(c.name);
        auto builder = threeWayToTheFlop();
        builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::bet, 5);
        builder.flop("Sb", c.sbAnswer, c.sbAnswer == A::fold ? std::nullopt : std::optional<double>(5));
        builder.flop("Bb", c.bbAnswer, c.bbAnswer == A::fold ? std::nullopt : std::optional<double>(15));
        // The hero has already bet 5, so 10 more matches the raise to 15.
        if (c.heroCallsRaise) builder.flop("Hero", A::call, 10);
        builder.turn("Sb", A::check).turn("Hero", A::check);
        const auto found = TurnBarrelOpportunityAnalyzer{}.opportunities(builder.hand());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].category, LeakOpportunityCategory::turnBarrel);
        EXPECT_EQ(found[0].flopCBetWasCalled(), c.called);
        ASSERT_TRUE(found[0].decision);
        // The hero's turn check was added last, so last() names it. Checking counts as a decision
        // here just as a bet would.
        EXPECT_EQ(found[0].decision->decisionPointIndex, builder.last());
        EXPECT_EQ(found[0].decision->kind(), DecisionOpportunityKind::turnBarrelContinuation);
        // Four cards: the river is known to the hand but had not been dealt when the hero acted.
        EXPECT_EQ(found[0].decision->evidenceSpot.boardCards.size(), 4u);
    }
}

// The big blind bets into the hero on the turn and the hero folds. The decision is still recorded,
// but the evidence names no villain pressure, even though a bet of 10 was faced.
TEST(TurnBarrelOpportunityAnalyzer, LeadIntoTheHeroStillGivesTheTurnDecisionWithoutPressure) {
    auto builder = threeWayToTheFlop();
    builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::bet, 5).flop("Sb", A::fold).flop("Bb", A::call, 5);
    builder.turn("Bb", A::bet, 10).turn("Hero", A::fold);
    const auto found = TurnBarrelOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].decision->heroAction.type, A::fold);
    EXPECT_FALSE(found[0].decision->evidenceSpot.villainPressure);
}

// Three ways to end up without a turn barrel spot; each must give an empty list rather than an
// opportunity without a decision.
TEST(TurnBarrelOpportunityAnalyzer, NoOpportunity) {
    std::vector<std::pair<const char*, testing::AnalysisHandBuilder>> cases;
    {
        auto builder = threeWayToTheFlop();
        // The hero checks the flop, so his turn bet continues no flop bet.
        builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::check).turn("Hero", A::bet, 5);
        cases.emplace_back("flop checked", builder);
    }
    {
        auto builder = threeWayToTheFlop();
        // The hand is over on the flop, and no turn action follows.
        builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::bet, 5).flop("Sb", A::fold).flop("Bb", A::fold);
        cases.emplace_back("everybody folds to the bet", builder);
    }
    {
        auto builder = threeWayToTheFlop();
        builder.flop("Sb", A::check).flop("Bb", A::check).flop("Hero", A::bet, 5).flop("Sb", A::raise, 97, true);
        // The hero has put in 3 + 5 + 92 = 100, the same as the small blind's 3 + 97. Being all
        // in, he has no decision left on the turn.
        builder.flop("Bb", A::fold).flop("Hero", A::call, 92, true);
        cases.emplace_back("hero all in on the flop", builder);
    }
    for (const auto& [name, builder] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TurnBarrelOpportunityAnalyzer{}.opportunities(builder.hand()).empty());
    }
}

// Finding the opportunity depends on the actions, not on stakes. With a big blind of zero, the pot
// in big blinds cannot be worked out and stays empty.
TEST(TurnBarrelOpportunityAnalyzer, ZeroBigBlindStillGivesTheOpportunity) {
    auto builder = sixMax(Position::btn, 0);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 3).flop("Bb", A::check).flop("Hero", A::bet, 3);
    builder.flop("Bb", A::call, 3).turn("Bb", A::check).turn("Hero", A::check);
    const auto found = TurnBarrelOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].decision->evidenceSpot.potBeforeDecisionBB);
}

} // namespace
} // namespace oxa
