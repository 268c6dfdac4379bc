#include "application/practice/HoldingStrength.h"

#include "PracticeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using practicetest::cards;

TEST(HoldingStrength, ReadsMadeHandsAndDrawsAsACoachWould) {
    const struct {
        const char* hole;
        const char* board;
        bool strong;
        bool draw;
    } cases[] = {
        // Air, and pairs the board makes by itself.
        {"2c 7d", "9s Ks 6h", false, false},
        {"2c 7d", "Kh Kd 6s", false, false},
        {"Ac Qd", "Kh Kd Ks 6s 2c", false, false},
        {"Ac Qd", "5h 6d 7s 8c 9h", false, false},
        // Top pair by its kicker, overpairs and pairs under the top card.
        {"Ah Kd", "Kc 7s 2h", true, false},
        {"Kh Jd", "Kc 7s 2h", true, false},
        {"Kh 5d", "Kc 7s 2h", false, false},
        {"Qs Qh", "Jc 7s 2h", true, false},
        {"9s 9h", "Jc 7s 2h", false, false},
        {"7d 7h", "Ad Qh 8d", false, false},
        {"Jh 7d", "Kc 7s 2h", false, false},
        {"Kd Qh", "Kc 6s 6h", true, false},
        {"As 6d", "Kc Kd 6h", false, false},
        // Two pair, sets, trips and better.
        {"Kh 7d", "Kc 7s 2h", true, false},
        {"7d 7h", "Kc Kd 6s", false, false},
        {"7d 7h", "Kc 7s 2h", true, false},
        {"Kh 2d", "Kc Ks 6h", true, false},
        {"6d 6h", "Kc Kd 6s", true, false},
        {"Ts Jd", "7c 8s 9h", true, false},
        {"As 3s", "Ks 9s 2s", true, false},
        {"Qs 3d", "Ks 9s 2s 7s", true, false},
        {"3s 4d", "Ks 9s 2s 7s", false, false},
        // Boards that beat such hands by themselves: four of a suit, four to a straight.
        {"Kc 4h", "Jd 6d 8d Kh 4d", false, false},
        {"Ah Ks", "Kc 7d 2d 9d 4d", false, false},
        {"Ac Ad", "7d Qh 6h 4s 8h", false, false},
        {"Kd 9h", "Kc Qd Jh Ts", true, false},
        // Draws: two-card and nut flush draws, open-enders, double gutshots and combos.
        {"8s 7s", "9s 6d 2s", false, true},
        {"As 5d", "Ks 7s 2s", false, true},
        {"5s 3d", "Ks 7s 2s", false, false},
        {"8d 7c", "9s 6d 2h", false, true},
        {"Jd Tc", "Ah Ks 2c", false, false},
        {"Jd Tc", "Ah Ks Th", false, true},
        {"7s 7h", "Jc Tc 9h", false, false},
        {"9d 5c", "Ah 7s 6c Kd", false, false},
        {"9d 5c", "Jh 7s 3c 2d", false, false},
        {"Td 6c", "8h 7s 4c", false, true},
        {"Ad Kc", "Qh Js 2c", false, false},
        {"Ad 2c", "5h 6s 7c 8d", false, false},
        // No draws on the river.
        {"8s 7s", "9s 6d 2s Kc Ah", false, false},
        {"Kd Qh", "Kc 7s 2h 9d 4c", true, false},
    };
    for (const auto& c : cases) {
        const auto strength = HoldingStrength::read(cards(c.hole), cards(c.board));
        ASSERT_TRUE(strength) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->strongMadeHand, c.strong) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->goodDraw, c.draw) << c.hole << " on " << c.board;
    }
}

TEST(HoldingStrength, ReadsNothingWithoutTwoKnownDistinctCardsAndAFlop) {
    EXPECT_FALSE(HoldingStrength::read(cards("Ah"), cards("Kc 7s 2h")));
    EXPECT_FALSE(HoldingStrength::read(cards("Ah Kd"), cards("Kc 7s")));
    EXPECT_FALSE(HoldingStrength::read(cards("Ah Kd"), cards("Kc 7s 2h 3d 4d 5d")));
    EXPECT_FALSE(HoldingStrength::read(cards("Ah Kd"), cards("Ah 7s 2h")));
    const std::vector<Card> oneUnknown{Card{Rank::ace, Suit::hearts}, Card{Rank::unknown, Suit::unknown}};
    EXPECT_FALSE(HoldingStrength::read(oneUnknown, cards("Kc 7s 2h")));
}

} // namespace
} // namespace oxa
