/*
 * Runs GGPokerParser over two fixture files and over small hands put together in memory. The
 * fixture tests check whole results from parse, which collects the hands it reads and a message
 * for those it refuses. The other tests start from one valid cash hand, change a single part of it
 * and compare the outcome through ggParseHand or ggFailure. Since the unchanged hand reads without
 * error, a failure can be put down to the changed part. The messages are compared word for word,
 * so rewording one in the parser means changing it here too.
 */
#include "infrastructure/handhistory/GGPokerParser.h"

#include "infrastructure/handhistory/HandHistoryFixtures.h"
#include "infrastructure/handhistory/ParseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::readHandHistoryFixture;

// Builds the expected time from the written fields with no offset, since the headers name no time
// zone.
Date ggUtc(int year, int month, int day, int hour, int minute, int second) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, second, 0});
}

// The header, table line and body below form one valid hand, and tests replace one of them at a
// time.
const std::string ggCashHeader = "Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:30:00";
const std::string tableLine = "Table 'T' 6-max Seat #1 is the button";
const std::string ggBody = "Seat 1: Hero ($1.00 in chips)\n"
                         "Seat 2: Bob ($1.00 in chips)\n"
                         "Hero: posts small blind $0.01\n"
                         "Bob: posts big blind $0.02\n"
                         "*** HOLE CARDS ***\n"
                         "Dealt to Hero [Ah Kd]\n"
                         "Hero: folds\n"
                         "Uncalled bet ($0.01) returned to Bob\n"
                         "Bob collected $0.02 from pot\n"
                         "*** SUMMARY ***\n"
                         "Total pot $0.02 | Rake $0\n";

// The defaults let a test name just the part it changes; the line breaks after header and table
// are added here, while the body brings its own.
std::string ggHand(const std::string& header, const std::string& table = tableLine, const std::string& rest = ggBody) {
    return header + "\n" + table + "\n" + rest;
}

ParsedHand ggParseHand(const std::string& text) { return GGPokerParser{}.parseHand(text, "GGPoker"); }

// The message of the ParseError the hand fails with, or "" when it reads.
std::string ggFailure(const std::string& text) {
    try {
        ggParseHand(text);
        return "";
    } catch (const ParseError& error) {
        // For invalidFormat the bare message is compared, such as "Missing timestamp", without the
        // general sentence that parse puts before it in its error list. Other kinds are told apart
        // by their description.
        return error.kind() == ParseError::Kind::invalidFormat ? error.message() : error.description();
    }
}

// The file holds four hands, of which the last two are refused. A refused hand doesn't stop the
// others, and its message carries its place in the file and its header line.
TEST(GGPokerParser, ReadsTheCashFixture) {
    const HandHistoryParseResult result = GGPokerParser{}.parse(readHandHistoryFixture("ggpoker/cash.txt"));
    // Both counts are asserted because the lines below index into the lists.
    ASSERT_EQ(result.hands.size(), 2u);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0], "Hand 3 (Poker Hand #RC1003: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:34:00): "
                                "This hand history couldn't be parsed. Straddles are not supported");
    EXPECT_EQ(result.errors[1], "Hand 4 (Poker Hand #RC1004: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:35:30): "
                                "This hand history couldn't be parsed. Missing or invalid total pot");

    const ParsedHand& first = result.hands[0];
    EXPECT_EQ(first.site, "GGPoker");
    EXPECT_EQ(first.handNumber, "RC1001");
    EXPECT_EQ(first.timestamp, ggUtc(2024, 1, 15, 20, 30, 0));
    // An unknown zone stays unset; it must not turn into an offset of zero.
    EXPECT_EQ(first.sourceTimeZoneOffsetSeconds, std::nullopt);
    EXPECT_EQ(first.sourceTimeZoneAbbreviation, std::nullopt);
    EXPECT_EQ(first.tableName, "RushAndCash12");
    EXPECT_EQ(first.tableSize, 6);
    EXPECT_EQ(first.currencyCode, "USD");
    EXPECT_EQ(first.gameFormat, GameFormat::cash);
    EXPECT_FALSE(first.tournamentContext);
    EXPECT_DOUBLE_EQ(first.blinds.small, 0.01);
    EXPECT_DOUBLE_EQ(first.blinds.big, 0.02);
    EXPECT_EQ(first.buttonSeat, 3);
    EXPECT_EQ(first.heroUsername, "Hero");
    EXPECT_EQ(first.heroSeat, 1);
    EXPECT_EQ(first.players.size(), 5u);
    EXPECT_EQ(first.finalStreet, Street::preflop);
    // Amounts summed from decimal fractions aren't exact in binary, hence the tolerance.
    EXPECT_NEAR(first.pot, 0.05, 1e-9);
    EXPECT_NEAR(first.heroResult, 0.03, 1e-9);

    const ParsedHand& second = result.hands[1];
    EXPECT_EQ(second.finalStreet, Street::showdown);
    EXPECT_EQ(second.board.size(), 5u);
    EXPECT_NEAR(second.rake, 0.01, 1e-9);
    EXPECT_NEAR(second.heroResult, 0.17, 1e-9);
    EXPECT_EQ(second.heroPosition, Position::bb);
}

TEST(GGPokerParser, ReadsTheTournamentFixtureWithAntesSidePotsAndShowdown) {
    const HandHistoryParseResult result = GGPokerParser{}.parse(readHandHistoryFixture("ggpoker/tournament.txt"));
    // The first parse error is printed when the count is wrong; the check for an empty list keeps
    // front() from being called on nothing.
    ASSERT_EQ(result.hands.size(), 2u) << (result.errors.empty() ? "" : result.errors.front());
    const ParsedHand& allIn = result.hands[0];
    EXPECT_EQ(allIn.gameFormat, GameFormat::tournament);
    // Tournament amounts are chips, so no currency is set.
    EXPECT_EQ(allIn.currencyCode, std::nullopt);
    ASSERT_TRUE(allIn.tournamentContext);
    EXPECT_EQ(allIn.tournamentContext->tournamentId, "4000");
    EXPECT_EQ(allIn.tournamentContext->level, "5");
    EXPECT_EQ(allIn.tournamentContext->ante, 30.0);
    EXPECT_EQ(allIn.tableName, "12");
    EXPECT_DOUBLE_EQ(allIn.blinds.big, 200);
    // Whole chip counts of this size are exact in a double, so no tolerance is needed here.
    EXPECT_DOUBLE_EQ(allIn.pot, 7230);
    EXPECT_DOUBLE_EQ(allIn.heroResult, -3000);
    EXPECT_EQ(allIn.finalStreet, Street::showdown);
    // Of these two opponents, Villain2 must end up with two known cards, and Villain3 with none
    // set rather than an empty list.
    for (const HandPlayer& player : allIn.players) {
        if (player.username == "Villain2") {
            ASSERT_TRUE(player.holeCards);
            EXPECT_EQ(player.holeCards->size(), 2u);
        }
        if (player.username == "Villain3") {
            EXPECT_FALSE(player.holeCards);
        }
    }

    const ParsedHand& quick = result.hands[1];
    EXPECT_EQ(quick.timestamp, ggUtc(2024, 1, 15, 9, 5, 0));
    EXPECT_EQ(quick.tournamentContext->level, "1");
    // A level without an ante gives no value, which is kept apart from an ante of zero.
    EXPECT_EQ(quick.tournamentContext->ante, std::nullopt);
    EXPECT_DOUBLE_EQ(quick.heroResult, 50);
}

// Leading blank lines and spaces are skipped and letter case is ignored, but other text before the
// hand start makes the parser decline. The hand number may mix letters and digits; a hyphen breaks
// the match.
TEST(GGPokerParser, ClaimsOnlyTextsThatBeginWithItsHandStart) {
    const GGPokerParser parser;
    EXPECT_TRUE(parser.canParse("\n\n  Poker Hand #RC1: x"));
    EXPECT_TRUE(parser.canParse("POKER HAND #abc9:"));
    EXPECT_FALSE(parser.canParse("Notes\nPoker Hand #RC1: x"));
    EXPECT_FALSE(parser.canParse("PokerStars Hand #1: x"));
    EXPECT_FALSE(parser.canParse("Poker Hand #RC-1: x"));
    // Matching ignores case, yet the hand number keeps the case it was written in.
    EXPECT_EQ(ggParseHand(ggHand("poker hand #Ab12C: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:30:00")).handNumber,
              "Ab12C");
}

TEST(GGPokerParser, RefusesHeadersWithTheirMessages) {
    struct Case {
        std::string header;
        std::string message;
    };
    const std::string time = " - 2024/01/15 20:30:00";
    // The message shows which check stops the header. A date that fits the pattern but isn't in
    // the calendar, such as 2024/02/30, counts as a missing timestamp, and so does a time followed
    // by a zone name. Empty ante brackets, as in 100/200(), are an error and not the same as
    // having no ante.
    const std::vector<Case> cases{
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) Short Deck" + time, "Only No Limit Hold'em is supported"},
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) SHORT DECK" + time, "Only No Limit Hold'em is supported"},
        {"Poker Hand #RC1: Omaha Pot Limit ($0.01/$0.02)" + time, "Only No Limit Hold'em is supported"},
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02)" + time + " UTC", "Missing timestamp"},
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2024/02/30 20:30:00", "Missing timestamp"},
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/\xE2\x82\xAC" "0.02)" + time, "Conflicting blind currencies"},
        {"Poker Hand #RC1: Hold'em No Limit (0.01/0.02)" + time, "No currency found"},
        {"Poker Hand #RC1: Hold'em No Limit (\xC2\xA5" "1/\xC2\xA5" "2)" + time, "Unsupported currency '\xC2\xA5'"},
        {"Poker Hand #TM1: Tournament #, Hold'em No Limit - Level5(100/200)" + time, "No tournament ID found"},
        {"Poker Hand #TM1: Tournament #77, Hold'em No Limit - Level 5" + time, "No tournament level found"},
        {"Poker Hand #TM1: Tournament #77, Hold'em No Limit - Level5(100/200())" + time, "Invalid tournament ante"},
        {"Poker Hand #TM1: Tournament #77, Hold'em No Limit - Level5(100/200(-30))" + time, "Invalid tournament ante"},
        {"Poker Hand #TM1: Tournament #77, Hold'em No Limit - Level5(./200)" + time, "No tournament blinds found"},
    };
    for (const Case& c : cases) EXPECT_EQ(ggFailure(ggHand(c.header)), c.message) << c.header;
}

TEST(GGPokerParser, ReadsCashCurrenciesAndTournamentLevels) {
    EXPECT_EQ(GGPokerParser::parseCashCurrency("($0.01/$0.02)"), "USD");
    // A currency sign on one of the two blinds is enough, whichever side it is on; two different
    // signs are refused as conflicting in the header test above.
    EXPECT_EQ(GGPokerParser::parseCashCurrency("($0.01/0.02)"), "USD");
    EXPECT_EQ(GGPokerParser::parseCashCurrency("(0.01/\xE2\x82\xAC" "0.02)"), "EUR");
    using Level = GGPokerParser::TournamentLevel;
    // The fields are the level's name, small blind, big blind and ante, so this reads as level 5
    // with 100/200 and an ante of 30.
    EXPECT_EQ(GGPokerParser::parseTournamentLevel("Level5(100/200(30))"), (Level{"5", 100, 200, 30.0}));
    EXPECT_EQ(GGPokerParser::parseTournamentLevel("Level 3 ( 50 / 100 )"), (Level{"3", 50, 100, std::nullopt}));
    // When the text holds two levels, the last one wins.
    EXPECT_EQ(GGPokerParser::parseTournamentLevel("Level1(10/20) then Level2(20/40(5))"), (Level{"2", 20, 40, 5.0}));

    // The $5 in the header must not become the hand's currency.
    const ParsedHand tournament =
        ggParseHand(ggHand("Poker Hand #TM1: Tournament #77, $5 Hold'em No Limit - Level2(1/2) - 2024/01/15 20:30:00"));
    EXPECT_EQ(tournament.currencyCode, std::nullopt);
    EXPECT_EQ(tournament.tournamentContext->ante, std::nullopt);
}

TEST(GGPokerParser, ChecksTheTableLine) {
    struct Case {
        std::string table;
        std::string message;
    };
    // The size is judged before the rest of the line. Sizes 1 and 11 are refused, and so is a
    // number too large for a 32-bit int. With a good size, a missing name, a missing button or a
    // button seat outside 1 to the table size gives the other message. A line that doesn't begin
    // with the word Table yields no size at all.
    const std::vector<Case> cases{
        {"Table 'T' 11-max Seat #1 is the button", "Missing or unsupported table size"},
        {"Table 'T' 1-max Seat #1 is the button", "Missing or unsupported table size"},
        {"Table 'T' 99999999999-max Seat #1 is the button", "Missing or unsupported table size"},
        {"Table 'T' 6-max Seat #7 is the button", "Missing or invalid table information"},
        {"Table 'T' 6-max Seat #0 is the button", "Missing or invalid table information"},
        {"Table 6-max Seat #1 is the button", "Missing or invalid table information"},
        {"Table 'T' 6-max", "Missing or invalid table information"},
        {"Tab 'T' 6-max Seat #1 is the button", "Missing or unsupported table size"},
    };
    for (const Case& c : cases) EXPECT_EQ(ggFailure(ggHand(ggCashHeader, c.table)), c.message) << c.table;
    // Ten seats is still accepted, and the button may be on seat 10 though nobody sits there.
    EXPECT_EQ(ggFailure(ggHand(ggCashHeader, "Table 'T' 10-max Seat #10 is the button")), "");
}

TEST(GGPokerParser, RequiresASeatedHeroAndResolvesTheButton) {
    std::string unseated = ggBody;
    // The 13 characters replaced are "Dealt to Hero". Zed has no seat line, so the cards belong to
    // nobody at the table.
    unseated.replace(unseated.find("Dealt to Hero"), 13, "Dealt to Zed");
    EXPECT_EQ(ggFailure(ggHand(ggCashHeader, tableLine, unseated)), ParseError::missingHeroInfo().description());

    // Only seats 1 and 2 are taken, so the button named here is on an empty seat.
    const ParsedHand moved = ggParseHand(ggHand(ggCashHeader, "Table 'T' 6-max Seat #5 is the button"));
    EXPECT_EQ(moved.buttonSeat, 1); // no seat above 5: wraps to the lowest
}

TEST(GGPokerParser, AFileWithoutBracketedDealtToLinesHasNoHoleCards) {
    std::string text = ggHand(ggCashHeader);
    // Drops the bracketed cards from the 21 characters of the line but leaves the words.
    text.replace(text.find("Dealt to Hero [Ah Kd]"), 21, "Dealt to Hero");
    try {
        // This error is thrown out of parse for the whole file, unlike the refusals of single
        // hands, which land in its error list.
        GGPokerParser{}.parse(text);
        FAIL();
    } catch (const ParseError& error) {
        EXPECT_EQ(error.kind(), ParseError::Kind::missingHoleCards);
    }
}

// A straddle is refused with the sentence every site gives it, not with the accounting that
// fails without it, in either way of writing it.
TEST(GGPokerParser, RefusesAStraddleInWords) {
    for (const std::string straddle : {"Hero: straddle $0.04\n", "Hero: posts straddle $0.04\n"}) {
        std::string text = ggHand(ggCashHeader);
        // The straddle goes in right after the blinds, where the betting before the cards is
        // written.
        text.insert(text.find("*** HOLE CARDS ***"), straddle);
        EXPECT_EQ(ggFailure(text), "Straddles are not supported") << straddle;
    }
    EXPECT_EQ(ggFailure(ggHand(ggCashHeader)), "") << "the same hand without it reads";
}

TEST(GGPokerParser, RefusesAnAbsurdAmount) {
    std::string text = ggHand(ggCashHeader);
    // Replaces the 18 characters up to the end of 1.00 with a stack of 400 nines. A double ends
    // near 1.8e308, so the conversion overflows and has to be reported instead of giving infinity.
    text.replace(text.find("Seat 2: Bob ($1.00"), 18, "Seat 2: Bob ($" + std::string(400, '9'));
    EXPECT_EQ(ggFailure(text), "Amount out of range");
}

// Being complete is not the same as being readable: RC1003 is kept though parse refuses it for its
// straddle, while RC1004, refused for its total pot, is dropped.
TEST(GGPokerParser, CompleteHandTextKeepsOnlyHandsWithATotalPot) {
    const std::string complete = GGPokerParser{}.completeHandText(readHandHistoryFixture("ggpoker/cash.txt"));
    EXPECT_NE(complete.find("#RC1003"), std::string::npos);
    EXPECT_EQ(complete.find("#RC1004"), std::string::npos);
}

} // namespace
} // namespace oxa
