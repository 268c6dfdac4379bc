/*
 * Checks how hole cards become one of the 169 starting-hand classes and how range text becomes a
 * set of those classes. Text goes through StrategyHandRange::parse, and the outcome is compared
 * either as a comma-joined list of class descriptions or, when the text is refused, as an error
 * kind and message. The membership test at the end joins both halves by asking whether a class
 * built from cards lies in a parsed range.
 */
#include "application/strategy/StrategyHandRange.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cards;

// Expected strings depend on the order of hands() as well as on its contents. That order follows
// the description text, not card strength, so 77+ reads 77,88,99,AA,JJ,KK,QQ,TT with digits before
// letters.
std::string notation(const StrategyHandRange& range) {
    std::string text;
    for (const auto& handClass : range.hands()) {
        if (!text.empty()) text += ",";
        text += handClass.description();
    }
    return text;
}

TEST(StrategyHandClassTests, HoleCardsMapToClasses) {
    struct Case {
        std::vector<Card> holeCards;
        std::optional<std::string> expected;
    };
    // Card order does not matter, but count does: one or three cards give no class, and neither
    // does an unknown rank. Two unknown suits compare equal yet must not count as suited, so such
    // an ace and king become AKo.
    const std::vector<Case> cases{
        {cards({"Kh", "Ah"}), "AKs"},
        {cards({"Ah", "Kh"}), "AKs"},
        {cards({"Ah", "Kd"}), "AKo"},
        {cards({"Kh", "Kd"}), "KK"},
        {{Card{Rank::ace, Suit::unknown}, Card{Rank::king, Suit::unknown}}, "AKo"},
        {{Card{Rank::nine, Suit::unknown}, Card{Rank::nine, Suit::unknown}}, "99"},
        {cards({"Ah"}), std::nullopt},
        {cards({"Ah", "Kh", "Qh"}), std::nullopt},
        {{Card{Rank::unknown, Suit::hearts}, Card{Rank::king, Suit::hearts}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto handClass = StrategyHandClass::fromHoleCards(c.holeCards);
        // The assert ends the test on a mismatch, so a class found below always has an expected
        // text to dereference.
        ASSERT_EQ(handClass.has_value(), c.expected.has_value());
        if (handClass) {
            EXPECT_EQ(handClass->description(), *c.expected);
        }
    }
}

TEST(StrategyHandClassTests, AllClassesAndTheirSortedOrder) {
    EXPECT_EQ(StrategyHandClass::all().size(), 169u);
    const auto& sorted = StrategyHandClass::allSorted();
    ASSERT_EQ(sorted.size(), 169u);
    EXPECT_EQ(sorted[0].description(), "22");
    EXPECT_EQ(sorted[1].description(), "32o");
    EXPECT_EQ(sorted[2].description(), "32s");
    EXPECT_EQ(sorted[3].description(), "33");
    int combinations = 0;
    for (const auto& handClass : sorted) combinations += handClass.combinationCount();
    // 13 pairs of 6 combinations, 78 suited classes of 4 and 78 offsuit classes of 12 give 78 +
    // 312 + 936 = 1326, which is the number of two-card hands in 52 cards.
    EXPECT_EQ(combinations, 1326);
    // Equal ranks always make a pair, whatever suitedness is passed.
    EXPECT_EQ(StrategyHandClass(Rank::queen, Rank::queen, StrategyHandClass::Suitedness::suited).description(), "QQ");
    EXPECT_EQ(suitednessFromRaw(""), StrategyHandClass::Suitedness::pair);
    // Raw suitedness is matched by exact case, unlike the range grammar, which takes "aks" for
    // AKs.
    EXPECT_EQ(suitednessFromRaw("S"), std::nullopt);
}

TEST(StrategyHandRangeTests, GrammarExpandsToClasses) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A plus keeps the high card and raises the kicker until just below it, so K9o+ stops at KQo;
    // on a pair it climbs to AA. A missing suffix means both suited and offsuit, the ends of a
    // dash may come in either order, and blank pieces between commas are skipped.
    const std::vector<Case> cases{
        {"aks", "AKs"},
        {"ka", "AKo,AKs"},
        {"KAs", "AKs"},
        {"QQs", "QQ"},
        {"AAx+", "AA"},
        {"77+", "77,88,99,AA,JJ,KK,QQ,TT"},
        {"ATs+", "AJs,AKs,AQs,ATs"},
        {"K9o+", "K9o,KJo,KQo,KTo"},
        {"AKs+", "AKs"},
        {"22-55", "22,33,44,55"},
        {"55-22", "22,33,44,55"},
        {"A5s-A2s", "A2s,A3s,A4s,A5s"},
        {"KTo-KQo", "KJo,KQo,KTo"},
        {" AKs ,, QQ,\n", "AKs,QQ"},
    };
    for (const auto& c : cases) EXPECT_EQ(notation(StrategyHandRange::parse(c.text)), c.expected) << c.text;

    for (const auto* text : {"any", " ANY ", "Any"}) EXPECT_EQ(StrategyHandRange::parse(text).count(), 169u);
    EXPECT_EQ(StrategyHandRange::parse("22+"), StrategyHandRange::parse("22-AA"));
    EXPECT_EQ(StrategyHandRange::parse("22+").count(), 13u);
}

TEST(StrategyHandRangeTests, BadTextsFailWithTheirMessages) {
    struct Case {
        std::string text;
        StrategyHandRangeError::Kind kind;
        std::string message;
    };
    using K = StrategyHandRangeError::Kind;
    // A dash needs two ends with the same suitedness and, unless both are pairs, the same high
    // card. Blanks are trimmed around a comma piece but not around the dash, hence 'AKs ' in one
    // message. One bad piece fails the whole text, even after good ones.
    const std::vector<Case> cases{
        {"any, AKs", K::invalidHandClass, "Invalid hand class 'any'."},
        {"", K::emptyRange, "Hand range '' does not contain any hands."},
        {"  ", K::emptyRange, "Hand range '  ' does not contain any hands."},
        {",,", K::emptyRange, "Hand range ',,' does not contain any hands."},
        {"AKs AQs", K::invalidHandClass, "Invalid hand class 'AKs AQs'."},
        {"AXs", K::invalidHandClass, "Invalid hand class 'AXs'."},
        {"AXs+", K::invalidHandClass, "Invalid hand class 'AXs'."},
        {"AK+", K::invalidRangeToken, "Invalid hand range token 'AK+'."},
        {"AKs-AQo", K::invalidRangeToken, "Invalid hand range token 'AKs-AQo'."},
        {"AK-AQ", K::invalidRangeToken, "Invalid hand range token 'AK-AQ'."},
        {"AA-AKs", K::invalidRangeToken, "Invalid hand range token 'AA-AKs'."},
        {"AKs-KQs", K::invalidRangeToken, "Invalid hand range token 'AKs-KQs'."},
        {"T9s-65s", K::invalidRangeToken, "Invalid hand range token 'T9s-65s'."},
        {"A-K-Q", K::invalidRangeToken, "Invalid hand range token 'A-K-Q'."},
        {"AKs-", K::invalidRangeToken, "Invalid hand range token 'AKs-'."},
        {"AKs - AQs", K::invalidHandClass, "Invalid hand class 'AKs '."},
        {"10s", K::invalidHandClass, "Invalid hand class '10s'."},
        {"AKx", K::invalidHandClass, "Invalid hand class 'AKx'."},
        {"AKQs", K::invalidHandClass, "Invalid hand class 'AKQs'."},
        {"QQ, AKs, ZZ", K::invalidHandClass, "Invalid hand class 'ZZ'."},
    };
    for (const auto& c : cases) {
        try {
            StrategyHandRange::parse(c.text);
            // Reached only when nothing was thrown; without it a bad text that parsed would pass
            // unnoticed.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const StrategyHandRangeError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.text;
            EXPECT_EQ(error.description(), c.message) << c.text;
        }
    }
}

TEST(StrategyHandRangeTests, MembershipAndOverlap) {
    const auto range = StrategyHandRange::parse("TT+, AQs+");
    EXPECT_TRUE(range.contains(*StrategyHandClass::fromHoleCards(cards({"Ah", "Qh"}))));
    EXPECT_FALSE(range.contains(*StrategyHandClass::fromHoleCards(cards({"Ah", "Qd"}))));
    // A class that breaks the invariants is in no range.
    EXPECT_FALSE(range.contains(StrategyHandClass(Rank::queen, Rank::ace, StrategyHandClass::Suitedness::suited)));
    EXPECT_TRUE(range.overlaps(StrategyHandRange::parse("AKs")));
    // 99-22 ends just below TT, and AKo is a different class from the AKs that AQs+ brings in, so
    // no class is shared.
    EXPECT_FALSE(range.overlaps(StrategyHandRange::parse("99-22, AKo")));
}

} // namespace
} // namespace oxa
