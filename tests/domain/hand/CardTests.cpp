/*
 * Covers the small value types a hand is built from: ranks, suits, cards, streets and blinds, with
 * their stored text, display text and JSON reading. Ranks, suits and streets read text forgivingly
 * and fall back to unknown, but throw on a JSON value that is not text. Card and Blinds absorb
 * such failures field by field, and throw only when the value as a whole is not an object. The
 * functions ending in FromRaw stay exact throughout.
 */
#include "domain/hand/Card.h"
#include "domain/hand/HoleCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

namespace oxa {
namespace {

// T appears only in the return type, so callers have to name it, as in read<Rank>(...).
template <class T>
T read(const Json& value) {
    return json::decode<T>(value);
}

TEST(Rank, ReadsFromJsonForgivingly) {
    // Both "10" and "t" mean ten, but "1" is not an ace. Trimming covers spaces, tabs and the
    // no-break space U+00A0 but not a line break, so "A\n" is unknown.
    const std::pair<const char*, Rank> cases[] = {
        {"10", Rank::ten},   {"t", Rank::ten},       {" T ", Rank::ten},     {"\tq", Rank::queen},
        {"2", Rank::two},    {"9", Rank::nine},      {"a", Rank::ace},       {"K", Rank::king},
        {"1", Rank::unknown}, {"X", Rank::unknown},  {"", Rank::unknown},    {"unknown", Rank::unknown},
        {"A\n", Rank::unknown}, {"AA", Rank::unknown}, {"\u00A0J\u00A0", Rank::jack},
    };
    for (const auto& [text, rank] : cases) EXPECT_EQ(read<Rank>(Json(text)), rank) << '"' << text << '"';
}

TEST(Rank, ReadingTextIsRequired) {
    EXPECT_THROW(read<Rank>(Json(10)), JsonDecodingError);
    EXPECT_THROW(read<Rank>(Json(nullptr)), JsonDecodingError);
}

TEST(Rank, RawValuesAndDisplayTexts) {
    EXPECT_EQ(rawValue(Rank::ten), "T");
    EXPECT_EQ(displayText(Rank::ten), "10");
    EXPECT_EQ(displayText(Rank::unknown), "?");
    EXPECT_EQ(displayText(Rank::ace), "A");
    EXPECT_EQ(rankFromRaw("T"), Rank::ten);
    // "unknown" is itself a stored value, so it gives Rank::unknown, whereas text that is not a
    // stored value gives nullopt.
    EXPECT_EQ(rankFromRaw("unknown"), Rank::unknown);
    EXPECT_EQ(rankFromRaw("t"), std::nullopt);
    EXPECT_EQ(rankFromRaw("10"), std::nullopt);
    EXPECT_EQ(rankFromRaw(" A"), std::nullopt);
    for (Rank rank : allRanks) EXPECT_EQ(read<Rank>(json::encode(rank)), rank);
    // allRanks leaves unknown out, so the loop above does not cover its round trip.
    EXPECT_EQ(json::encode(Rank::unknown), Json("unknown"));
    EXPECT_EQ(read<Rank>(Json("unknown")), Rank::unknown);
}

TEST(Rank, AllCasesAreTheThirteenRealRanksAscending) {
    ASSERT_EQ(allRanks.size(), 13u);
    EXPECT_EQ(allRanks.front(), Rank::two);
    EXPECT_EQ(allRanks.back(), Rank::ace);
    EXPECT_EQ(std::find(allRanks.begin(), allRanks.end(), Rank::unknown), allRanks.end());
}

TEST(Suit, ReadsFromJsonForgivingly) {
    // Letters, singular and plural words and the symbols are accepted, but not other
    // abbreviations: "spd" is unknown.
    const std::pair<const char*, Suit> cases[] = {
        {"SPADE", Suit::spades},    {"Spades", Suit::spades},  {" s ", Suit::spades},  {"\u2660", Suit::spades},
        {"H", Suit::hearts},        {"heart", Suit::hearts},   {"\u2665", Suit::hearts},
        {"diamonds", Suit::diamonds}, {"\u2666", Suit::diamonds}, {"Club", Suit::clubs}, {"\u2663", Suit::clubs},
        {"spd", Suit::unknown},     {"unknown", Suit::unknown}, {"", Suit::unknown},    {"s\n", Suit::unknown},
    };
    for (const auto& [text, suit] : cases) EXPECT_EQ(read<Suit>(Json(text)), suit) << '"' << text << '"';
    EXPECT_THROW(read<Suit>(Json(1)), JsonDecodingError);
}

TEST(Suit, RawValuesSymbolsAndColours) {
    EXPECT_EQ(rawValue(Suit::hearts), "h");
    EXPECT_EQ(suitFromRaw("d"), Suit::diamonds);
    EXPECT_EQ(suitFromRaw("D"), std::nullopt);
    EXPECT_EQ(symbol(Suit::spades), "\u2660");
    EXPECT_EQ(symbol(Suit::hearts), "\u2665");
    EXPECT_EQ(symbol(Suit::diamonds), "\u2666");
    EXPECT_EQ(symbol(Suit::clubs), "\u2663");
    EXPECT_EQ(symbol(Suit::unknown), "?");
    EXPECT_TRUE(isRed(Suit::hearts));
    EXPECT_TRUE(isRed(Suit::diamonds));
    EXPECT_FALSE(isRed(Suit::spades));
    EXPECT_FALSE(isRed(Suit::clubs));
    EXPECT_FALSE(isRed(Suit::unknown));
}

TEST(Card, DisplayTextAndUnknown) {
    EXPECT_EQ((Card{Rank::ace, Suit::spades}).displayText(), "A\u2660");
    // A card shows the rank's stored text, not displayText(Rank): ten is "T" here and "10" there,
    // and an unknown rank is spelt out as "unknown".
    EXPECT_EQ((Card{Rank::ten, Suit::hearts}).displayText(), "T\u2665");
    EXPECT_EQ((Card{Rank::unknown, Suit::clubs}).displayText(), "unknown\u2663");
    EXPECT_FALSE((Card{Rank::ace, Suit::spades}).isUnknown());
    // One unknown part is enough to make the whole card unknown.
    EXPECT_TRUE((Card{Rank::unknown, Suit::spades}).isUnknown());
    EXPECT_TRUE((Card{Rank::ace, Suit::unknown}).isUnknown());
}

TEST(HoleCards, WrittenHighCardFirst) {
    const Card threeOfClubs{Rank::three, Suit::clubs};
    const Card aceOfHearts{Rank::ace, Suit::hearts};
    const Card nineOfClubs{Rank::nine, Suit::clubs};
    const Card tenOfHearts{Rank::ten, Suit::hearts};
    const Card sevenOfSpades{Rank::seven, Suit::spades};
    const Card sevenOfDiamonds{Rank::seven, Suit::diamonds};
    // Cards are ordered by rank alone and ties keep the dealt order, so a pair of sevens is
    // written as it came. An unknown rank sorts after even a three and is written "?", unlike the
    // "unknown" that Card::displayText gives.
    const struct {
        const char* reason;
        std::vector<Card> dealt;
        const char* written;
    } cases[] = {
        {"dealt low card first", {threeOfClubs, aceOfHearts}, "A♥3♣"},
        {"dealt high card first", {aceOfHearts, threeOfClubs}, "A♥3♣"},
        {"a ten over a nine", {nineOfClubs, tenOfHearts}, "T♥9♣"},
        {"a pair keeps its order", {sevenOfSpades, sevenOfDiamonds}, "7♠7♦"},
        {"the pair the other way", {sevenOfDiamonds, sevenOfSpades}, "7♦7♠"},
        {"an unknown card last", {Card{Rank::unknown, Suit::clubs}, threeOfClubs}, "3♣?♣"},
        {"one card", {nineOfClubs}, "9♣"},
        {"none", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(holeCardsText(c.dealt), c.written) << c.reason;
    EXPECT_EQ(holeCardsText({threeOfClubs, aceOfHearts}, " "), "A♥ 3♣");
    EXPECT_EQ(highCardFirst({nineOfClubs, tenOfHearts}), (std::vector<Card>{tenOfHearts, nineOfClubs}));
}

TEST(Card, EqualityAndHashingGoByRankAndSuit) {
    // The duplicate ace of spades collapses, leaving 2 of 3 entries. That needs hash and equality
    // to agree: equal cards must hash alike.
    const std::unordered_set<Card> cards{{Rank::ace, Suit::spades}, {Rank::ace, Suit::spades}, {Rank::ace, Suit::hearts}};
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_NE((Card{Rank::ace, Suit::spades}), (Card{Rank::king, Suit::spades}));
}

TEST(Card, JsonRoundTripWritesBothKeys) {
    const Card card{Rank::ten, Suit::diamonds};
    EXPECT_EQ(json::encode(card), Json::parse(R"({"rank":"T","suit":"d"})"));
    EXPECT_EQ(read<Card>(json::encode(card)), card);
    EXPECT_EQ(json::encode(Card{}), Json::parse(R"({"rank":"unknown","suit":"unknown"})"));
}

TEST(Card, ReadingAbsorbsBadPartsButNeedsAnObject) {
    const Card onlyRank = read<Card>(Json::parse(R"({"rank":"A"})"));
    EXPECT_EQ(onlyRank, (Card{Rank::ace, Suit::unknown}));
    EXPECT_TRUE(onlyRank.isUnknown());
    EXPECT_EQ(onlyRank.displayText(), "A?");
    // A number as rank throws when read alone, but inside a card it only makes that part unknown,
    // and the suit is still kept.
    EXPECT_EQ(read<Card>(Json::parse(R"({"rank":14,"suit":"s"})")), (Card{Rank::unknown, Suit::spades}));
    EXPECT_EQ(read<Card>(Json::parse(R"({"rank":null,"suit":true,"extra":1})")), Card{});
    EXPECT_EQ(read<Card>(Json::object()), Card{});
    // The short form "As" is not parsed; a card must be an object.
    EXPECT_THROW(read<Card>(Json("As")), JsonDecodingError);
}

TEST(Street, RawValuesDisplayNamesAndReading) {
    EXPECT_EQ(rawValue(Street::showdown), "showdown");
    EXPECT_EQ(displayName(Street::preflop), "Preflop");
    EXPECT_EQ(displayName(Street::river), "River");
    EXPECT_EQ(displayName(Street::unknown), "?");
    EXPECT_EQ(streetFromRaw("turn"), Street::turn);
    EXPECT_EQ(streetFromRaw("Turn"), std::nullopt);

    EXPECT_EQ(read<Street>(Json("Turn")), Street::turn);
    EXPECT_EQ(read<Street>(Json("FLOP")), Street::flop);
    // Streets ignore case but are not trimmed, so one trailing space gives unknown, where ranks
    // and suits would still read.
    EXPECT_EQ(read<Street>(Json("turn ")), Street::unknown);
    EXPECT_EQ(read<Street>(Json("unknown")), Street::unknown);
    EXPECT_EQ(read<Street>(Json("fourth")), Street::unknown);
    EXPECT_THROW(read<Street>(Json(2)), JsonDecodingError);
    EXPECT_EQ(json::encode(Street::preflop), Json("preflop"));
}

TEST(Blinds, WritesBothAmountsAsNumbers) {
    EXPECT_EQ(json::encode(Blinds{0.5, 1}), Json::parse(R"({"small":0.5,"big":1.0})"));
}

TEST(Blinds, ReadsAmountsLenientlyAndDefaultsToZero) {
    const Blinds money = read<Blinds>(Json::parse(R"({"small":"$1,000","big":"2,000"})"));
    EXPECT_EQ(money.small, 1000);
    EXPECT_EQ(money.big, 2000);

    // true is not taken as 1: an unreadable amount becomes 0, the same as the missing big blind.
    const Blinds partial = read<Blinds>(Json::parse(R"({"small":true})"));
    EXPECT_EQ(partial.small, 0);
    EXPECT_EQ(partial.big, 0);

    const Blinds numbers = read<Blinds>(Json::parse(R"({"small":1,"big":2.5,"other":"x"})"));
    EXPECT_EQ(numbers.small, 1);
    EXPECT_EQ(numbers.big, 2.5);

    // An array is refused; its two numbers are not taken as small and big by position.
    EXPECT_THROW(read<Blinds>(Json::array({1, 2})), JsonDecodingError);
}

} // namespace
} // namespace oxa
