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
        bool made; // a pair or better of the hole cards
    } cases[] = {
        // Air, and pairs the board makes by itself.
        {"2c 7d", "9s Ks 6h", false, false, false},
        {"2c 7d", "Kh Kd 6s", false, false, false},
        {"Ac Qd", "Kh Kd Ks 6s 2c", false, false, false},
        {"Ac Qd", "5h 6d 7s 8c 9h", false, false, false},
        // Top pair by its kicker, overpairs and pairs under the top card.
        {"Ah Kd", "Kc 7s 2h", true, false, true},
        {"Kh Jd", "Kc 7s 2h", true, false, true},
        {"Kh 5d", "Kc 7s 2h", false, false, true},
        {"Qs Qh", "Jc 7s 2h", true, false, true},
        {"9s 9h", "Jc 7s 2h", false, false, true},
        {"7d 7h", "Ad Qh 8d", false, false, true},
        {"Jh 7d", "Kc 7s 2h", false, false, true},
        {"Kd Qh", "Kc 6s 6h", true, false, true},
        {"As 6d", "Kc Kd 6h", false, false, true},
        // Two pair, sets, trips and better.
        {"Kh 7d", "Kc 7s 2h", true, false, true},
        {"7d 7h", "Kc Kd 6s", false, false, true},
        {"7d 7h", "Kc 7s 2h", true, false, true},
        {"Kh 2d", "Kc Ks 6h", true, false, true},
        {"6d 6h", "Kc Kd 6s", true, false, true},
        {"Ts Jd", "7c 8s 9h", true, false, true},
        {"As 3s", "Ks 9s 2s", true, false, true},
        {"Qs 3d", "Ks 9s 2s 7s", true, false, true},
        {"3s 4d", "Ks 9s 2s 7s", false, false, true},
        // A straight or flush of a low hole card is a hand, if no strong one; so is a hole card
        // that makes the board's own straight or flush higher, while one below it plays the board.
        {"Jd 4h", "7s Ah 6h Kh 5h", false, false, true},
        {"9h 3c", "Ah Kh 7h 4h 2h", false, false, true},
        {"2h 9c", "Ah Kh 7h 6h 4h", false, false, false},
        {"Tc 2d", "5h 6s 7c 8d 9h", false, false, true},
        // Boards that beat such hands by themselves: four of a suit, four to a straight.
        {"Kc 4h", "Jd 6d 8d Kh 4d", false, false, true},
        {"Ah Ks", "Kc 7d 2d 9d 4d", false, false, true},
        {"Ac Ad", "7d Qh 6h 4s 8h", false, false, true},
        {"Kd 9h", "Kc Qd Jh Ts", true, false, true},
        // Draws: two-card and nut flush draws, open-enders, double gutshots and combos.
        {"8s 7s", "9s 6d 2s", false, true, false},
        {"As 5d", "Ks 7s 2s", false, true, false},
        {"5s 3d", "Ks 7s 2s", false, false, false},
        // One hole card of the suit draws well from the jack up; a lower one is no good draw,
        // beside a gutshot or a weak pair or not.
        {"Qs 2d", "Ks 8s 5s", false, true, false},
        {"Jd 7c", "5s 4d Kd 2d", false, true, false},
        {"Td 7c", "5s 4d Kd 2d", false, false, false},
        {"9s 6d", "Ks 8s 5s", false, false, false},
        {"4s 3d", "7s 3s 5s", false, false, true},
        {"Js 4d", "7s 3s 5s", false, true, false},
        {"8d 7c", "9s 6d 2h", false, true, false},
        {"Jd Tc", "Ah Ks 2c", false, false, false},
        {"Jd Tc", "Ah Ks Th", false, false, true},
        {"7s 7h", "Jc Tc 9h", false, false, true},
        {"9d 5c", "Ah 7s 6c Kd", false, false, false},
        {"9d 5c", "Jh 7s 3c 2d", false, false, false},
        {"Td 6c", "8h 7s 4c", false, true, false},
        {"Ad Kc", "Qh Js 2c", false, false, false},
        {"Ad 2c", "5h 6s 7c 8d", false, false, false},
        // A card that gives the board its own straight is an out where a hole card makes a
        // higher one beside it: the seven makes 3-7 over the board's 2-6, and 4-8 with an eight.
        {"7h Ad", "6s 2s 5d 4d", false, true, false},
        {"Ac 9h", "6s 2s 5d 4d", false, false, false},
        // Two pair of both hole cards is two pair on a paired board too; one pair beside the
        // board's pair is not.
        {"Js 9d", "Jc 3c 3s 9s", true, false, true},
        {"9h 8h", "9c 8d 2s 2c", true, false, true},
        {"As 9d", "Jc 3c 3s 9s", false, false, true},
        // A gutshot beside a top or second pair is a good draw; beside a weak pair it is not.
        {"Js 9d", "8d 9s Qh", false, true, true},
        {"4c 2s", "6h 4h 5d", false, false, true},
        {"Ac 3s", "5s 3d 4d", false, false, true},
        // Three of a suit on the board leave a straight draw without a card of it no good draw.
        {"Js Tc", "Kd Td Qd", false, false, true},
        {"Jd Tc", "Kd Td Qd", false, true, true},
        // No draws on the river.
        {"8s 7s", "9s 6d 2s Kc Ah", false, false, false},
        {"Kd Qh", "Kc 7s 2h 9d 4c", true, false, true},
    };
    for (const auto& c : cases) {
        const auto strength = HoldingStrength::read(cards(c.hole), cards(c.board));
        ASSERT_TRUE(strength) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->strongMadeHand, c.strong) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->goodDraw, c.draw) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->madeHand, c.made) << c.hole << " on " << c.board;
    }
}

TEST(HoldingStrength, PlacesThePairOfTheHoleCardsAmongTheBoardsRanks) {
    using Pair = HoldingStrength::Pair;
    const struct {
        const char* hole;
        const char* board;
        Pair pair;
        bool onePair;
    } cases[] = {
        {"Ah Kd", "Kc 7s 2h", Pair::top, true},     {"Qs Qh", "Jc 7s 2h", Pair::top, true},
        {"Kh 5d", "Kc 7s 2h", Pair::top, true},     {"Jh 7d", "Kc 7s 2h", Pair::second, true},
        {"9s 9h", "Jc 7s 2h", Pair::second, true},  {"3c 4h", "Ks 7d 4s", Pair::weak, true},
        {"5s 5h", "Jc 7s 6h", Pair::weak, true},    {"Ah 4s", "7h 2s As 2d Qh", Pair::top, true},
        {"Ks 7d", "8s Jd Ac 3h Kh", Pair::second, true}, {"7d 7h", "Kc 7s 2h", Pair::second, false},
        {"Js 9d", "Jc 3c 3s 9s", Pair::top, false}, {"2c 7d", "9s Ks 6h", Pair::none, false},
        {"Ac Qd", "Kh Kd 6s", Pair::none, false},
    };
    for (const auto& c : cases) {
        const auto strength = HoldingStrength::read(cards(c.hole), cards(c.board));
        ASSERT_TRUE(strength) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->pair, c.pair) << c.hole << " on " << c.board;
        EXPECT_EQ(strength->onePair, c.onePair) << c.hole << " on " << c.board;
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
