/*
 * Checks the summary that PreflopLine draws from a hand's preflop actions when it is constructed:
 * the hero's first action, the first raise, a three-bet over the hero's raise and the answer to
 * it, and the players left for the flop. The fields build on three static rules that sort actions
 * into line actions, those that enter the pot and aggressive ones. Several tests stop the hand
 * early on purpose, because fields must stay empty when the action they describe never came.
 */
#include "application/analysis/PreflopLine.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

TEST(PreflopLine, HandWithoutActionsHasNoHeroLine) {
    testing::AnalysisHandBuilder builder;
    builder.seat("Hero", Position::btn).seat("Villain", Position::bb);
    const PreflopLine line(builder.hand());
    EXPECT_FALSE(line.heroFirstIndex);
    EXPECT_FALSE(line.heroFirstAction);
    EXPECT_FALSE(line.heroIsFirstIn);
    EXPECT_FALSE(line.openRaise);
    EXPECT_EQ(line.raiseCount, 0);
    EXPECT_FALSE(line.heroFacesOneRaise);
    EXPECT_FALSE(line.heroFacesSingleRaise);
    EXPECT_FALSE(line.heroOpened);
    EXPECT_FALSE(line.heroMadeFirstRaise);
    EXPECT_FALSE(line.threeBet);
    EXPECT_FALSE(line.heroResponseToThreeBet);
    // Players count as seeing the flop until they fold, so with no actions everyone seated is in
    // the set.
    EXPECT_EQ(line.playersSeeingFlop, (std::set<std::string>{"Hero", "Villain"}));
}

TEST(PreflopLine, WalkLeavesOnlyTheBigBlindHero) {
    auto builder = sixMax(Position::bb);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
    const PreflopLine line(builder.hand());
    EXPECT_FALSE(line.heroFirstIndex); // the blind post is no line action
    EXPECT_FALSE(line.heroIsFirstIn);
    EXPECT_EQ(line.playersSeeingFlop, (std::set<std::string>{"Hero"}));
}

TEST(PreflopLine, FirstInFoldAndLimp) {
    {
        auto builder = sixMax(Position::co);
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::fold);
        const PreflopLine line(builder.hand());
        // The index counts all actions of the hand, blind posts included: the posts are 0 and 1,
        // Utg is 2, Hj is 3 and the hero 4.
        EXPECT_EQ(line.heroFirstIndex, 4);
        // Being first in says only that nobody entered the pot before the hero. It holds for a
        // fold and a limp too, while heroOpened also needs a raise.
        EXPECT_TRUE(line.heroIsFirstIn);
        EXPECT_FALSE(line.heroOpened);
    }
    {
        auto builder = sixMax(Position::co);
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::call, 1);
        const PreflopLine line(builder.hand());
        EXPECT_TRUE(line.heroIsFirstIn);
        EXPECT_FALSE(line.heroOpened);
        EXPECT_FALSE(line.heroMadeFirstRaise);
    }
}

TEST(PreflopLine, RaiseOverALimperIsTheFirstRaiseButNoOpen) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::call, 1).pre("Hj", A::fold).pre("Hero", A::raise, 4);
    const PreflopLine line(builder.hand());
    EXPECT_FALSE(line.heroIsFirstIn);
    EXPECT_FALSE(line.heroOpened);
    EXPECT_TRUE(line.heroMadeFirstRaise);
    // openRaise is the first raise of the hand, even over a limper. It can therefore be set to the
    // hero's own action while heroOpened is false.
    ASSERT_TRUE(line.openRaise);
    EXPECT_EQ(line.openRaise->index, builder.last());
}

TEST(PreflopLine, SingleRaiseNeedsNoLimperAndNoColdCaller) {
    struct Case {
        const char* name;
        bool limpBefore;
        bool coldCall;
        bool single;
    };
    // One raise is in front of the hero in all three cases, so heroFacesOneRaise stays true. A
    // caller on either side of that raise is enough to make heroFacesSingleRaise false.
    for (const Case& c : {Case{"clean", false, false, true}, Case{"cold call", false, true, false},
                          Case{"limp before", true, false, false}}) {
        SCOPED_TRACE(c.name);
        auto builder = sixMax(Position::btn);
        // A fold has no amount. The explicit optional gives both branches a common type, which a
        // plain 1 and nullopt would not have.
        builder.pre("Utg", c.limpBefore ? A::call : A::fold, c.limpBefore ? std::optional<double>(1) : std::nullopt);
        builder.pre("Hj", A::raise, 3);
        builder.pre("Co", c.coldCall ? A::call : A::fold, c.coldCall ? std::optional<double>(3) : std::nullopt);
        builder.pre("Hero", A::fold);
        const PreflopLine line(builder.hand());
        EXPECT_TRUE(line.heroFacesOneRaise);
        EXPECT_EQ(line.heroFacesSingleRaise, c.single);
    }
}

TEST(PreflopLine, RaiseAndReraiseBeforeHero) {
    auto builder = sixMax(Position::btn);
    builder.pre("Utg", A::raise, 3).pre("Hj", A::raise, 9).pre("Co", A::fold).pre("Hero", A::fold);
    const PreflopLine line(builder.hand());
    // The field means exactly one raise, not at least one, so the second raise turns it off.
    EXPECT_FALSE(line.heroFacesOneRaise);
    EXPECT_FALSE(line.heroFacesSingleRaise);
    EXPECT_GE(line.raiseCount, 2);
}

TEST(PreflopLine, ShoveIsAggressiveButAnAllInCallIsNot) {
    {
        auto builder = sixMax(Position::btn);
        builder.pre("Utg", A::allIn, 100).pre("Hj", A::fold);
        const PreflopLine line(builder.hand());
        ASSERT_TRUE(line.openRaise);
        EXPECT_EQ(line.openRaise->action.type, A::allIn);
        EXPECT_EQ(line.raiseCount, 1);
    }
    {
        auto builder = sixMax(Position::btn);
        // The last argument marks the call as all-in. The player put in the last chips but did not
        // raise, so the raise count stays at 0, unlike for the shove above.
        builder.pre("Utg", A::call, 1, true).pre("Hj", A::fold);
        const PreflopLine line(builder.hand());
        EXPECT_FALSE(line.openRaise);
        EXPECT_EQ(line.raiseCount, 0);
    }
}

TEST(PreflopLine, ThreeBetPassesOverCallsAndResponseIsTheNextHeroAction) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 3).pre("Btn", A::call, 3);
    builder.pre("Sb", A::raise, 12);
    const int64_t threeBetIndex = builder.last();
    builder.pre("Bb", A::fold).pre("Hero", A::call, 12);
    const PreflopLine line(builder.hand());
    EXPECT_TRUE(line.heroOpened);
    EXPECT_TRUE(line.heroMadeFirstRaise);
    ASSERT_TRUE(line.threeBet);
    // The button's call lies between the two raises and is passed over. The answer is then the
    // hero's next action after the three-bet, past the big blind's fold.
    EXPECT_EQ(line.threeBet->index, threeBetIndex);
    ASSERT_TRUE(line.heroResponseToThreeBet);
    EXPECT_EQ(line.heroResponseToThreeBet->index, builder.last());
    EXPECT_EQ(line.heroResponseToThreeBet->action.type, A::call);
}

TEST(PreflopLine, OpenOnlyCalledHasNoThreeBet) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 3).pre("Btn", A::call, 3);
    const PreflopLine line(builder.hand());
    EXPECT_FALSE(line.threeBet);
    EXPECT_FALSE(line.heroResponseToThreeBet);
}

TEST(PreflopLine, ThreeBetWithoutFurtherHeroAction) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 3).pre("Btn", A::raise, 9);
    const PreflopLine line(builder.hand());
    // The three-bet is recorded by itself; it doesn't wait for an answer by the hero.
    EXPECT_TRUE(line.threeBet);
    EXPECT_FALSE(line.heroResponseToThreeBet);
}

TEST(PreflopLine, HeadsUpSingleRaisedPot) {
    struct Case {
        const char* name;
        bool secondCaller;
        bool threeBet;
        bool expected;
    };
    // The two failing cases each break one condition. Two callers leave one raise but three
    // players, so the pot is still single-raised. The three-bet leaves two players but has two
    // raises, so it fails both checks.
    for (const Case& c : {Case{"open and one call", false, false, true}, Case{"two callers", true, false, false},
                          Case{"three-bet and call", false, true, false}}) {
        SCOPED_TRACE(c.name);
        auto builder = sixMax(Position::btn);
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
        builder.pre("Sb", c.secondCaller ? A::call : A::fold, c.secondCaller ? std::optional<double>(3) : std::nullopt);
        if (c.threeBet) builder.pre("Bb", A::raise, 9).pre("Hero", A::call, 9);
        else builder.pre("Bb", A::call, 3);
        const PreflopLine line(builder.hand());
        EXPECT_EQ(line.isHeadsUpSingleRaisedPot(), c.expected);
        EXPECT_EQ(line.isSingleRaisedPot(), !c.threeBet);
    }
}

TEST(PreflopLine, ActionClassesGoByTypeAlone) {
    EXPECT_TRUE(PreflopLine::isLineAction(A::fold));
    EXPECT_TRUE(PreflopLine::isLineAction(A::allIn));
    EXPECT_FALSE(PreflopLine::isLineAction(A::postBigBlind));
    EXPECT_FALSE(PreflopLine::isLineAction(A::unknown));
    HandAction allInCall;
    allInCall.type = A::call;
    allInCall.isAllIn = true;
    // The two rules part here: an all-in call puts money in and so enters the pot, but the all-in
    // flag doesn't make it aggressive. Only the action type does.
    EXPECT_TRUE(PreflopLine::entersPot(allInCall));
    EXPECT_FALSE(PreflopLine::isAggressive(allInCall));
}

} // namespace
} // namespace oxa
