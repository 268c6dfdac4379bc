#include "application/practice/PreflopEquity.h"

#include "application/strategy/HandEquity.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::cards;

TEST(PreflopEquityTest, PublishedFiguresAndTheCardsThatReadThem) {
    struct Row {
        const char* holeCards;
        double equity; // all in against one random hand, as the usual tables print it
    };
    const std::vector<Row> rows{
        {"Ah Ad", 0.852}, {"Kc Ks", 0.824}, {"Ah Kh", 0.670}, {"Kh Ad", 0.653}, {"Ad Kh", 0.653},
        {"7c 2d", 0.346}, {"2d 7c", 0.346}, {"3s 2h", 0.323}, {"2s 2h", 0.503}, {"Ts 9s", 0.541},
    };
    for (const Row& row : rows) {
        const auto equity = PreflopEquity::againstRandomHand(cards(row.holeCards));
        ASSERT_TRUE(equity) << row.holeCards;
        EXPECT_NEAR(*equity, row.equity, 0.0015) << row.holeCards;
    }
    EXPECT_FALSE(PreflopEquity::againstRandomHand(cards("Ah")));
    EXPECT_FALSE(PreflopEquity::againstRandomHand(cards("Ah Kd Qc")));
    EXPECT_FALSE(PreflopEquity::againstRandomHand(cards("Ah Ah")));
    EXPECT_FALSE(PreflopEquity::againstRandomHand(std::vector{Card{Rank::unknown, Suit::hearts}, cards("Ad")[0]}));
    EXPECT_FALSE(PreflopEquity::isRaisingHand(cards("Ah")));
}

// The line between a hand to raise and one to check: ace-deuce and king-four suited fall just
// short of 55 %, king-seven offsuit and jack-ten offsuit just clear it.
TEST(PreflopEquityTest, RaisingHandsClearFiftyFivePercent) {
    for (const char* hand : {"Ah 2d", "Kd 4d", "Qd 4h", "Ts 7h", "9h 8h"})
        EXPECT_FALSE(PreflopEquity::isRaisingHand(cards(hand))) << hand;
    for (const char* hand : {"Kc 7h", "Jd Tc", "Ac 3d", "4s 4d", "Qh 8h"})
        EXPECT_TRUE(PreflopEquity::isRaisingHand(cards(hand))) << hand;
}

// Every entry of the table agrees with hands dealt out on the practice evaluator: a misplaced
// or swapped entry (suited for offsuit) is off by a point or more.
TEST(PreflopEquityTest, EveryStartingHandAgreesWithDealtOutBoards) {
    const StrategyHandRange any = StrategyHandRange::parse("any");
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const std::vector<testing::HoleCards> combos = testing::combinationsOf(hand);
        const testing::HoleCards& first = combos.front();
        const auto table = PreflopEquity::againstRandomHand(std::vector{first[0], first[1]});
        ASSERT_TRUE(table) << hand.description();
        const testing::EquityEstimate dealt = testing::AllInEquity(combos, any).run(20000);
        EXPECT_NEAR(*table, dealt.equity, 4 * dealt.standardError + 0.001) << hand.description();
    }
}

} // namespace
} // namespace oxa
