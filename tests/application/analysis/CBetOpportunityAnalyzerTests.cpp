/*
 * Runs CBetOpportunityAnalyzer on authored hands to fix when the hero's first flop action counts
 * as an opportunity. The hero must have made the last preflop raise without being all in, face no
 * bet on the flop, and not open the flop with an all-in. Accepted hands are then checked for the
 * decision index, the visible board and the number of players seeing the flop. Refused hands must
 * give an empty list.
 */
#include "application/analysis/CBetOpportunityAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

// The hero opens on the button and the big blind calls; everybody else folds.
testing::AnalysisHandBuilder heroOpensBigBlindCalls() {
    auto builder = sixMax(Position::btn);
    builder.board({"Kh", "7d", "2c", "9s", "3h"});
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    // A call amount is what the player adds: the big blind has 1 posted and puts in 2 more to
    // match 3.
    builder.pre("Sb", A::fold).pre("Bb", A::call, 2);
    return builder;
}

TEST(CBetOpportunityAnalyzer, CheckOrBetAsTheLastPreflopRaiser) {
    // Declining to bet is an opportunity just as betting is, so both choices must give the same
    // result.
    for (A heroFlop : {A::check, A::bet}) {
        SCOPED_TRACE(rawValue(heroFlop));
        auto builder = heroOpensBigBlindCalls();
        builder.flop("Bb", A::check).flop("Hero", heroFlop, heroFlop == A::bet ? std::optional<double>(3) : std::nullopt);
        const auto found = CBetOpportunityAnalyzer{}.opportunities(builder.hand());
        ASSERT_EQ(found.size(), 1u);
        const LeakOpportunity& opportunity = found[0];
        EXPECT_EQ(opportunity.category, LeakOpportunityCategory::cbet);
        ASSERT_TRUE(opportunity.decision);
        // The hero's flop action was added last, at index 9: two posts, six preflop actions and
        // the big blind's check come before it.
        EXPECT_EQ(opportunity.decision->decisionPointIndex, builder.last());
        EXPECT_EQ(opportunity.decision->kind(), DecisionOpportunityKind::cbetOpportunity);
        // All five board cards are set on the hand, but a flop decision may show only the first
        // three.
        EXPECT_EQ(opportunity.decision->evidenceSpot.boardCards.size(), 3u);
        EXPECT_FALSE(opportunity.decision->evidenceSpot.villainPressure);
        EXPECT_TRUE(opportunity.spotContext);
        ASSERT_TRUE(opportunity.cbetContext());
        EXPECT_EQ(opportunity.cbetContext()->playersSeeingFlop, 2);
        EXPECT_FALSE(opportunity.cbetContext()->isMultiway());
    }
}

TEST(CBetOpportunityAnalyzer, NoOpportunity) {
    struct Case {
        const char* name;
        // Held by value, so every case keeps its own hand after the block that built it ends.
        testing::AnalysisHandBuilder builder;
    };
    std::vector<Case> cases;
    {
        auto builder = heroOpensBigBlindCalls();
        builder.flop("Bb", A::bet, 2).flop("Hero", A::call, 2);
        cases.push_back({"a bet into the hero", builder});
    }
    {
        auto builder = sixMax(Position::btn);
        // The hero only calls, and the flop is checked to him, so the missing preflop raise is
        // what rules this hand out.
        builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::call, 3);
        builder.pre("Sb", A::fold).pre("Bb", A::fold).flop("Utg", A::check).flop("Hero", A::check);
        cases.push_back({"another player raised preflop", builder});
    }
    {
        auto builder = sixMax(Position::btn);
        // The hero puts in the full default stack of 100, and the big blind adds 99 to the 1
        // already posted.
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::allIn, 100);
        builder.pre("Sb", A::fold).pre("Bb", A::call, 99).flop("Hero", A::check);
        cases.push_back({"hero all in preflop", builder});
    }
    {
        auto builder = heroOpensBigBlindCalls();
        // After opening for 3, the hero has 97 of the 100 left.
        builder.flop("Bb", A::check).flop("Hero", A::allIn, 97);
        cases.push_back({"hero's first flop action is an all-in", builder});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CBetOpportunityAnalyzer{}.opportunities(c.builder.hand()).empty());
    }
}

TEST(CBetOpportunityAnalyzer, PlayersSeeingFlopCountAllInsNotFolders) {
    auto builder = sixMax(Position::btn);
    // The first player's call is flagged all in, so he has no flop action yet still sees the flop.
    // With the hero and the big blind that makes three; the three folders are left out.
    builder.pre("Utg", A::call, 1, true).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 4);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 3).flop("Bb", A::check).flop("Hero", A::bet, 5);
    const auto found = CBetOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cbetContext()->playersSeeingFlop, 3);
    EXPECT_TRUE(found[0].cbetContext()->isMultiway());
}

TEST(CBetOpportunityAnalyzer, ZeroBigBlindStillGivesTheOpportunity) {
    auto builder = sixMax(Position::btn, 0);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 3).flop("Bb", A::check).flop("Hero", A::bet, 3);
    const auto found = CBetOpportunityAnalyzer{}.opportunities(builder.hand());
    ASSERT_EQ(found.size(), 1u);
    // A pot cannot be expressed in big blinds of zero, so the value is absent while the
    // opportunity itself remains.
    EXPECT_FALSE(found[0].decision->evidenceSpot.potBeforeDecisionBB);
}

} // namespace
} // namespace oxa
