/*
 * Checks the parser at three depths: whole fixture files through parse, single hands assembled
 * from string pieces through parseHand, and the header and action-line helpers called directly.
 * The string builders supply a hand that parses, so a refusal test can swap one piece and tie the
 * resulting message to that piece. Refusals inside a batch arrive as strings next to the parsed
 * hands, whereas a single hand throws ParseError, which failure() turns back into text. The action
 * tests feed short line lists to normalizeActionLines and compare the rewritten text exactly, down
 * to the two decimals.
 */
#include "infrastructure/handhistory/CoinPokerParser.h"

#include "infrastructure/handhistory/HandHistoryFixtures.h"
#include "infrastructure/handhistory/ParseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::readHandHistoryFixture;

Date utc(int year, int month, int day, int hour, int minute, int second) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, second, 0});
}

// Kept as a separate string and joined with +, because in one literal the digits that follow would
// be read as part of the last hex escape.
const std::string tether = "\xE2\x82\xAE"; // ₮
const std::string cashTable = "Table 'Lisbon' 6-max Seat #1 is the button";
const std::string tournamentTable = "Tournament 'Sunday' '777' 6-max Seat #1 is the button";
// The amounts balance: 0.05 + 0.10 posted, less the 0.05 returned, leaves the 0.10 that is
// collected and shown as the total pot with no rake. Changing one figure means changing the
// others, since tests expecting success use this text too.
const std::string body = "Seat 1: Hero (10 in chips)\n"
                         "Seat 2: Bob (10 in chips)\n"
                         "Hero: posts small blind 0.05\n"
                         "Bob: posts big blind 0.10\n"
                         "*** HOLE CARDS ***\n"
                         "Dealt to Hero [Ah Kd]\n"
                         "Hero: folds\n"
                         "Bob: RETURN 0.05\n"
                         "Bob collected 0.10 from pot\n"
                         "*** SUMMARY ***\n"
                         "Total pot 0.10 | Rake 0\n";

std::string coinHand(const std::string& header, const std::string& table = cashTable, const std::string& rest = body) {
    return header + "\n" + table + "\n" + rest;
}

// The zone is appended as is, so a caller must include the leading space, as in " XYZ".
std::string cashHeader(const std::string& blinds = tether + "0.05/" + tether + "0.10", const std::string& zone = "") {
    return "CoinPoker Hand #12: NLH (" + blinds + ") 2024/01/15 20:30:00" + zone;
}

ParsedHand parseHand(const std::string& text) { return CoinPokerParser{}.parseHand(text, "CoinPoker"); }

// Returns the refusal text, or an empty string when the hand parses, so comparing with "" asserts
// success. Exceptions other than ParseError pass through and fail the test.
std::string failure(const std::string& text) {
    try {
        parseHand(text);
        return "";
    } catch (const ParseError& error) {
        // For invalidFormat the bare message is compared, without the general sentence that
        // precedes it in the batch errors; other kinds are compared by their description.
        return error.kind() == ParseError::Kind::invalidFormat ? error.message() : error.description();
    }
}

TEST(CoinPokerParser, ReadsTheCashFixture) {
    const HandHistoryParseResult result = CoinPokerParser{}.parse(readHandHistoryFixture("coinpoker/cash.txt"));
    // ASSERT stops the test here, since the indexing below would run past the end of a shorter
    // vector. The first error is printed to show why a hand went missing.
    ASSERT_EQ(result.hands.size(), 2u) << (result.errors.empty() ? "" : result.errors.front());
    ASSERT_EQ(result.errors.size(), 3u);
    // The 3 is a hand's position in the batch, separate from its own number 9004. The header line
    // is quoted in full so that the user can find the hand.
    EXPECT_EQ(result.errors[0], "Hand 3 (CoinPoker Hand #9004: NLH (" + tether + "0.05/" + tether +
                                    "0.10) 2024/01/15 20:35:00): This hand history couldn't be parsed. Splash pots "
                                    "are not supported");
    EXPECT_NE(result.errors[1].find("Straddles are not supported"), std::string::npos);
    EXPECT_NE(result.errors[2].find("Missing or invalid total pot"), std::string::npos);

    const ParsedHand& allIn = result.hands[0];
    EXPECT_EQ(allIn.site, "CoinPoker");
    EXPECT_EQ(allIn.handNumber, "9001");
    EXPECT_EQ(allIn.currencyCode, "USDT");
    EXPECT_EQ(allIn.gameFormat, GameFormat::cash);
    // The stored instant is UTC: 01:30 on the 16th with an offset of -18000 seconds is 20:30 on
    // the 15th at the table.
    EXPECT_EQ(allIn.timestamp, utc(2024, 1, 16, 1, 30, 0));
    EXPECT_EQ(allIn.sourceTimeZoneOffsetSeconds, -18000);
    EXPECT_EQ(allIn.sourceTimeZoneAbbreviation, "ET");
    EXPECT_EQ(allIn.tableName, "Lisbon");
    EXPECT_NEAR(allIn.pot, 10.10, 1e-9);
    EXPECT_NEAR(allIn.rake, 0.50, 1e-9);
    EXPECT_NEAR(allIn.heroResult, 4.60, 1e-9);
    EXPECT_EQ(allIn.finalStreet, Street::showdown);
    // Without this flag the loop would pass silently if no raise by Ann were found.
    bool sawAllInRaise = false;
    for (const HandAction& action : allIn.actions) {
        if (action.playerName == "Ann" && action.type == ActionType::raise) {
            sawAllInRaise = true;
            EXPECT_TRUE(action.isAllIn);
            EXPECT_NEAR(action.amount.value_or(0), 5.0, 1e-9);
        }
    }
    EXPECT_TRUE(sawAllInRaise);

    const ParsedHand& splashFee = result.hands[1];
    // A numeric zone works as well as a named one: 5 h 30 min is 5 * 3600 + 30 * 60 = 19800
    // seconds, and the label keeps the text as written.
    EXPECT_EQ(splashFee.sourceTimeZoneOffsetSeconds, 19800);
    EXPECT_EQ(splashFee.sourceTimeZoneAbbreviation, "+05:30");
    EXPECT_NEAR(splashFee.rake, 0.40, 1e-9);
    EXPECT_NEAR(splashFee.heroResult, 5.45, 1e-9);
}

TEST(CoinPokerParser, ReadsTheTournamentFixture) {
    const HandHistoryParseResult result = CoinPokerParser{}.parse(readHandHistoryFixture("coinpoker/tournament.txt"));
    ASSERT_EQ(result.hands.size(), 2u) << (result.errors.empty() ? "" : result.errors.front());
    const ParsedHand& first = result.hands[0];
    EXPECT_EQ(first.gameFormat, GameFormat::tournament);
    EXPECT_EQ(first.currencyCode, std::nullopt);
    EXPECT_EQ(first.tableName, "Sunday Special");
    // The context is optional and must be present before the lines below dereference it.
    ASSERT_TRUE(first.tournamentContext);
    EXPECT_EQ(first.tournamentContext->tournamentId, "777");
    EXPECT_EQ(first.tournamentContext->level, std::nullopt);
    EXPECT_EQ(first.tournamentContext->ante, 10.0);
    EXPECT_EQ(first.sourceTimeZoneOffsetSeconds, std::nullopt);
    EXPECT_DOUBLE_EQ(first.heroResult, 370);
    EXPECT_EQ(first.finalStreet, Street::flop);

    const ParsedHand& second = result.hands[1];
    EXPECT_EQ(second.tournamentContext->ante, 10.0); // from the first ante post
    // An offset of zero is a known zone and differs from the nullopt expected for the first hand.
    EXPECT_EQ(second.sourceTimeZoneOffsetSeconds, 0);
    EXPECT_EQ(second.sourceTimeZoneAbbreviation, "utc");
    EXPECT_DOUBLE_EQ(second.heroResult, -110);
}

TEST(CoinPokerParser, ReadsHeaders) {
    // The site prefix and the zone match in any case, and the hour may have one digit. ET is five
    // hours behind, so 9:30 becomes 14:30 UTC.
    const auto header = CoinPokerParser::parseHeader("coinpoker hand #12: NLH (50/100/10) 2024/01/15 9:30:00 et");
    EXPECT_EQ(header.handNumber, "12");
    EXPECT_EQ(header.ante, 10.0);
    EXPECT_EQ(header.currencyCode, std::nullopt);
    EXPECT_EQ(header.timestamp, utc(2024, 1, 15, 14, 30, 0));
    EXPECT_EQ(header.zoneLabel, "et");
    EXPECT_EQ(header.zoneOffsetSeconds, -18000);

    // With an unknown zone the clock time is taken unshifted as UTC. The header still reports the
    // label, but the finished hand drops it, so no abbreviation appears without an offset.
    const auto unknownZone = CoinPokerParser::parseHeader(cashHeader(tether + "0.05/" + tether + "0.10", " XYZ"));
    EXPECT_EQ(unknownZone.currencyCode, "USDT");
    EXPECT_EQ(unknownZone.ante, std::nullopt);
    EXPECT_EQ(unknownZone.timestamp, utc(2024, 1, 15, 20, 30, 0));
    EXPECT_EQ(unknownZone.zoneLabel, "XYZ");
    EXPECT_EQ(unknownZone.zoneOffsetSeconds, std::nullopt);
    const ParsedHand unknownZoneHand = parseHand(coinHand(cashHeader(tether + "0.05/" + tether + "0.10", " XYZ")));
    EXPECT_EQ(unknownZoneHand.sourceTimeZoneAbbreviation, std::nullopt);
}

TEST(CoinPokerParser, RefusesHandsWithTheirMessages) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string time = " 2024/01/15 20:30:00";
    // Rows alter the header, table line or body of an otherwise good hand. Some limits sit at the
    // edges: an ante of 0 is refused like a missing blind, 11-max is too large, and button seat 9
    // does not fit a 6-max table. A splash line is refused even after the summary. The yen
    // literals are split because a 5 or 1 directly after \xA5 would extend the escape.
    const std::vector<Case> cases{
        {coinHand("CoinPoker Hand #12: nlh (" + tether + "0.05/" + tether + "0.10)" + time), "Only No Limit Hold'em is supported"},
        {coinHand("CoinPoker Hand #12: NLH " + tether + "0.05/" + tether + "0.10" + time), "Unrecognized hand header"},
        {coinHand(cashHeader(tether + "0.05/0.10")), "Conflicting blind currencies"},
        {coinHand(cashHeader("0.05/0.10")), "Unsupported currency; only USDT cash games are supported"},
        {coinHand(cashHeader("$0.05/$0.10")), "Unsupported currency; only USDT cash games are supported"},
        {coinHand(cashHeader("\xC2\xA5" "5/\xC2\xA5" "10")), "Unsupported currency '\xC2\xA5'"},
        {coinHand(cashHeader("0/0.10")), "No blinds found"},
        {coinHand(cashHeader("50/100/0"), tournamentTable), "No blinds found"},
        {coinHand(cashHeader("50/100/10/5"), tournamentTable), "No blinds found"},
        {coinHand(cashHeader("100")), "No blinds found"},
        {coinHand(cashHeader(tether + "50/" + tether + "100"), tournamentTable), "Tournament blinds must be chips"},
        {coinHand(cashHeader("50/100"), tournamentTable + " again"), "No tournament ID found"},
        {coinHand("CoinPoker Hand #12: NLH (50/100) 2024/13/15 20:30:00"), "Missing timestamp"},
        {coinHand(cashHeader(), "Table 'Lisbon' 11-max Seat #1 is the button"), "Missing or unsupported table size"},
        {coinHand(cashHeader(), "Table 'Lisbon' 6-max Seat #9 is the button"), "Missing or invalid table information"},
        {coinHand(cashHeader(), "Table Lisbon 6-max Seat #1 is the button"), "Missing or unsupported table size"},
        {coinHand(cashHeader(), "Table '' 6-max Seat #1 is the button"), "Missing or invalid table information"},
        {coinHand(cashHeader(), cashTable, "SPLASH dropped 1.00\n" + body), "Splash pots are not supported"},
        {coinHand(cashHeader(), cashTable, body + "MEGA SPLASH dropped 5.00\n"), "Splash pots are not supported"},
        {coinHand(cashHeader(), cashTable, "Bob: STRADDLE 0.20\n" + body), "Straddles are not supported"},
    };
    // The text is streamed so that a failing row can be identified.
    for (const Case& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

TEST(CoinPokerParser, AcceptsOnlyTheSplashFeeAsADeduction) {
    std::string withFee = body;
    // 23 is the length of the searched text, so the newline after it survives.
    withFee.replace(withFee.find("Total pot 0.10 | Rake 0"), 23, "Total pot 0.10 | Rake 0 | Splash Fee 0");
    EXPECT_EQ(failure(coinHand(cashHeader(), cashTable, withFee)), "");
    std::string withJackpot = body;
    withJackpot.replace(withJackpot.find("Total pot 0.10 | Rake 0"), 23, "Total pot 0.10 | Rake 0 | Jackpot 0.01");
    EXPECT_EQ(failure(coinHand(cashHeader(), cashTable, withJackpot)), "Unsupported pot deduction");
}

// Stacks are 100, yet an all-in for 5 or 1,500 is expected to keep its written amount, so the
// figure comes from the line and not from the stack.
StarsStyleSeatMap seats() { return {{1, {"Ann", 100}}, {2, {"Bob", 100}}, {3, {"Cid", 100}}}; }

std::vector<std::string> rewrite(const StarsStyleHandLines& lines) {
    return CoinPokerParser::normalizeActionLines(lines, seats());
}

// The ALLIN figure is what the player adds now. Added to their earlier chips on the street, it
// gives a total: with no bet yet it is a bet, above the highest total a raise, otherwise a call.
TEST(CoinPokerParser, RewritesAllInsByTheStreetsContributions) {
    EXPECT_EQ(rewrite({"Ann: ALLIN 5"}), std::vector<std::string>{"Ann: bets 5.00 and is all-in"});
    EXPECT_EQ(rewrite({"Bob: bets 2", "Ann: ALLIN 5"}),
              (std::vector<std::string>{"Bob: bets 2", "Ann: raises 3.00 to 5.00 and is all-in"}));
    EXPECT_EQ(rewrite({"Bob: bets 10", "Ann: ALLIN 5"}),
              (std::vector<std::string>{"Bob: bets 10", "Ann: calls 5.00 and is all-in"}));
    // Ann has 1 in and adds 4, making 5; that beats Bob's 3 by 2, hence "raises 2.00 to 5.00".
    EXPECT_EQ(rewrite({"Ann: posts big blind 1", "Bob: raises 2 to 3", "Ann: ALLIN 4"}),
              (std::vector<std::string>{"Ann: posts big blind 1", "Bob: raises 2 to 3",
                                        "Ann: raises 2.00 to 5.00 and is all-in"}));
    EXPECT_EQ(rewrite({"Ann: ALLIN 1,500"}), std::vector<std::string>{"Ann: bets 1500.00 and is all-in"});
    // The auto blind counts as a contribution and loses the word "auto". Bob's equal 0.10 is a
    // call, as a raise must exceed the highest total.
    EXPECT_EQ(rewrite({"Ann: posts auto big blind 0.10", "Bob: ALLIN 0.10"}),
              (std::vector<std::string>{"Ann: posts big blind 0.10", "Bob: calls 0.10 and is all-in"}));
}

TEST(CoinPokerParser, RewritesReturnsAndRestartsAtEveryStreet) {
    // A return does not lower the street's highest total. It stays at 4, so Bob's 2 is a call;
    // measured against Ann's remaining 1 it would have become a raise.
    EXPECT_EQ(rewrite({"Ann: bets 4", "Ann: RETURN 3", "Bob: ALLIN 2"}),
              (std::vector<std::string>{"Ann: bets 4", "Uncalled bet (3.00) returned to Ann",
                                        "Bob: calls 2.00 and is all-in"}));
    // The street marker clears the totals, so Ann's 5 is a new bet instead of a call against 10.
    EXPECT_EQ(rewrite({"Bob: bets 10", "*** SHOW DOWN ***", "Ann: ALLIN 5"}),
              (std::vector<std::string>{"Bob: bets 10", "*** SHOW DOWN ***", "Ann: bets 5.00 and is all-in"}));
    // After the summary marker lines pass through unchanged.
    EXPECT_EQ(rewrite({"Bob: bets 10", "*** SUMMARY ***", "Ann: ALLIN 5", "Cid: RETURN 1"}),
              (std::vector<std::string>{"Bob: bets 10", "*** SUMMARY ***", "Ann: ALLIN 5", "Cid: RETURN 1"}));
    // Zed has no seat and "allin" is in lower case, so neither line is rewritten.
    EXPECT_EQ(rewrite({"Zed: ALLIN 5", "Ann: allin 5"}), (std::vector<std::string>{"Zed: ALLIN 5", "Ann: allin 5"}));
}

TEST(CoinPokerParser, RefusesUnreadableAllInAndReturnAmounts) {
    for (const char* line : {"Ann: ALLIN -5", "Ann: ALLIN abc", "Ann: RETURN 0", "Ann: RETURN -3"}) {
        try {
            rewrite({line});
            ADD_FAILURE() << line;
        } catch (const ParseError& error) {
            EXPECT_EQ(error.message(), "Invalid amount in '" + std::string(line) + "'");
        }
    }
    // 400 nines exceed the largest double, about 1.8e308, so the amount must be refused instead of
    // becoming infinity.
    const std::string absurd = "Ann: ALLIN " + std::string(400, '9');
    EXPECT_THROW(rewrite({absurd}), ParseError);
}

// Both accumulators are passed to each call and carry over. Posts and calls add to a player's
// total (1 + 2 = 3), while a raise sets it to the figure after "to", here 9 and not 4.
TEST(CoinPokerParser, TracksContributionsOfEachKindOfAction) {
    std::map<std::string, double, std::less<>> contributions;
    double highest = 0;
    CoinPokerParser::trackStreetContribution("posts small blind 1", "Ann", contributions, highest);
    CoinPokerParser::trackStreetContribution("calls 2", "Ann", contributions, highest);
    EXPECT_EQ(contributions["Ann"], 3);
    CoinPokerParser::trackStreetContribution("raises 4 to 9", "Bob", contributions, highest);
    EXPECT_EQ(contributions["Bob"], 9);
    EXPECT_EQ(highest, 9);
    CoinPokerParser::trackStreetContribution("checks", "Cid", contributions, highest);
    CoinPokerParser::trackStreetContribution("bets -5", "Cid", contributions, highest);
    // count() is used because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_EQ(contributions.count("Cid"), 0u);
}

} // namespace
} // namespace oxa
