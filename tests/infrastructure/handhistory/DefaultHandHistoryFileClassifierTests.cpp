#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"

#include <gtest/gtest.h>

#include <random>

namespace oxa {
namespace {

const std::string moreThanOneSite =
    "This file contains hands from more than one poker site. Import each site's exports separately.";
const std::string summary = "Tournament summaries can't be imported. Choose the hand-history text files instead.";
const std::string notAHandHistory = "This text isn't a supported hand-history file.";
const std::string unknownFile =
    "This file doesn't look like a supported PokerStars, GGPoker, or CoinPoker hand history.";

TEST(DefaultHandHistoryFileClassifier, ClassifiesByTheHandStartsOfTheSites) {
    struct Case {
        const char* name;
        std::string text;
        HandHistoryFileKind kind;
    };
    using Kind = HandHistoryFileKind;
    const std::vector<Case> cases{
        {"empty", "", Kind::empty()},
        {"blanks and line breaks", " \t\r\n\n  \r\n", Kind::empty()},
        {"PokerStars", "PokerStars Hand #2501: Hold'em No Limit\nTable 'A'", Kind::supported("PokerStars")},
        {"Zoom, lower case, indented", "\n  pokerstars zoom hand #42: x", Kind::supported("PokerStars")},
        {"GGPoker", "Poker Hand #RC1001: Hold'em No Limit ($0.01/$0.02)", Kind::supported("GGPoker")},
        {"CoinPoker", "junk\r\nCoinPoker Hand #9001: NLH (x)", Kind::supported("CoinPoker")},
        {"a hand start later in the file", "notes\n\nPokerStars Hand #1: x", Kind::supported("PokerStars")},
        {"two sites, one hand each", "PokerStars Hand #1: a\n\nPoker Hand #HD2: b", Kind::unsupported(moreThanOneSite)},
        {"three sites", "PokerStars Hand #1:\nPoker Hand #A:\nCoinPoker Hand #3:", Kind::unsupported(moreThanOneSite)},
        {"tournament summary", "PokerStars Tournament #123, No Limit Hold'em\nBuy-In: $1", Kind::unsupported(summary)},
        {"PokerStars words only", "PokerStars Home Games\nnothing else", Kind::unsupported(notAHandHistory)},
        {"something else", "Full Tilt Poker Game #1: x", Kind::unsupported(unknownFile)},
        {"hand start not at a line start", "see PokerStars Hand #1: x", Kind::unsupported(unknownFile)},
        // Lone carriage returns are line breaks for the patterns too.
        {"lone carriage return", "x\rPoker Hand #A1: y", Kind::supported("GGPoker")},
        // ASCII UTF-16 read as UTF-8 keeps its zero characters between the letters.
        {"zero characters", std::string("P\0o\0k\0e\0r\0", 10), Kind::unsupported(unknownFile)},
        // The header may follow blank lines, other line terminators and Unicode spaces.
        {"header after indented blank lines", "x\n  \t\n \tCoinPoker Hand #7: y", Kind::supported("CoinPoker")},
        {"header after a form feed", "x\fPoker Hand #A1: y", Kind::supported("GGPoker")},
        {"header after a line separator", "x\u2028PokerStars Hand #5: y", Kind::supported("PokerStars")},
        {"header after a no-break space", "x\n\u00a0PokerStars Hand #5: y", Kind::supported("PokerStars")},
        {"second site deep in the file",
         "PokerStars Hand #1: a\nSeat 1: P (1 in chips)\nCall\n\ncoinpoker hand #9: b", Kind::unsupported(moreThanOneSite)},
        {"site word on a later line than its candidate", "Player\nPoker Hand #A1: y", Kind::supported("GGPoker")},
    };
    const DefaultHandHistoryFileClassifier classifier;
    for (const Case& c : cases) EXPECT_EQ(classifier.classify(c.text), c.kind) << c.name;
}

// Texts made of the pieces of hand starts, notes and line breaks. The sites are looked for only
// on the lines a hand start can begin; a form feed anywhere sends the text to the patterns'
// search of the whole text, which must find the same.
TEST(DefaultHandHistoryFileClassifier, LooksForHandStartsWhereTheWholeTextSearchFindsThem) {
    const std::vector<std::string> pieces{
        "PokerStars Hand #", "Poker Hand #", "CoinPoker Hand #", "pOKERSTARS zoom HAND #", "coinpoker hand #",
        "Poker", "Stars", "Coin", "Hand", " ", "\t", "\n", "\r", "\r\n", "#", "1", "A", ":", "P", "C", "Pa",
        "Co", "PokerStars Tournament #", "PokerStars Game #", "\xC3\xA9", "\xE2\x84\xAA", "\xC5\xBF",
        "\xC2\xA0", "\xC2\x85"};
    std::mt19937 random(11);
    const DefaultHandHistoryFileClassifier classifier;
    for (int index = 0; index < 20000; ++index) {
        std::string text = "notes\n";
        const int count = 1 + static_cast<int>(random() % 12);
        for (int piece = 0; piece < count; ++piece) text += pieces[random() % pieces.size()];
        SCOPED_TRACE(::testing::PrintToString(text));
        ASSERT_EQ(classifier.classify(text), classifier.classify(text + "\f"));
    }
}

} // namespace
} // namespace oxa
