/*
 * Checks the PokerStars reader on fixture files and on small hands built in code. parse splits a
 * text into hands and returns those it could read plus one numbered line for each that failed; in
 * the cases here where no hand can be read, it throws a ParseError for the whole text. parseHand
 * reads a single hand and throws directly. The built hands start from one valid default and swap a
 * header, table or hole-card line, so an expected error can be traced to that line.
 */
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "TestPaths.h"

#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/PokerStarsHandHistorySegmenter.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"
#include "support/Date.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oxa {
namespace {

// Shared by the tests and const, so they can call only const methods on it. At namespace scope it
// can be used in lambdas without a capture.
const PokerStarsParser parser;

std::string fixture(const std::string& name) {
    return DefaultHandHistoryTextLoader().loadText(oxa::test::fixturesDir() / "handhistory" /
                                                   "pokerstars" / name);
}

Date utc(const char* iso) { return parseISO8601(iso).value(); }

std::vector<Card> cards(const char* text) { return StarsStyleHandTextParser::parseCards(text); }

// The name must be one of the hand's players. The result refers into hand.players, so the hand has
// to outlive it.
const HandPlayer& player(const ParsedHand& hand, std::string_view name) {
    const auto found = std::find_if(hand.players.begin(), hand.players.end(),
                                    [&](const HandPlayer& p) { return p.username == name; });
    EXPECT_NE(found, hand.players.end()) << name;
    return *found;
}

// Error lines quote a failed hand's whole first line, so tests build their expected messages from
// this same constant.
constexpr const char* defaultHeader =
    "PokerStars Hand #2501: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]";
constexpr const char* defaultTable = "Table 'Alpha' 6-max Seat #1 is the button";

// A small complete hand in which the hero folds the small blind.
std::string hand(std::string header = defaultHeader, std::string table = defaultTable,
                 std::string dealt = "Dealt to Hero [Ah Kd]") {
    std::string text = header + "\n";
    // An empty table argument leaves the line out altogether, not blank, which is how the table
    // test gets a hand without one.
    if (!table.empty()) text += table + "\n";
    // The money is the same whatever the arguments are: Hero posts 0.01 and folds, Ann gets 0.01
    // of her 0.02 back and collects the pot of 0.01 + 0.01 = 0.02. The hand has three actions, two
    // posts and a fold, and costs Hero 0.01.
    text +=
        "Seat 1: Ann ($1.00 in chips)\n"
        "Seat 2: Hero ($1.00 in chips)\n"
        "Hero: posts small blind $0.01\n"
        "Ann: posts big blind $0.02\n"
        "*** HOLE CARDS ***\n";
    text += dealt + "\n";
    text +=
        "Hero: folds\n"
        "Uncalled bet ($0.01) returned to Ann\n"
        "Ann collected $0.02 from pot\n"
        "*** SUMMARY ***\n"
        "Total pot $0.02 | Rake $0\n";
    return text;
}

// Runs the code and returns a copy of the ParseError it throws. An exception that is not a
// ParseError passes through and fails the test by itself.
ParseError parseErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const ParseError& error) {
        return error;
    }
    ADD_FAILURE() << "no ParseError";
    return ParseError::invalidFormat("<none>");
}

// --- Contract --------------------------------------------------------------------------------

TEST(PokerStarsParser, RecognisesItsHandStart) {
    EXPECT_EQ(parser.siteName(), "PokerStars");
    // Case does not matter, and neither do blanks before the start or repeated blanks inside it.
    EXPECT_TRUE(parser.canParse("pokerstars hand #7: Hold'em"));
    EXPECT_TRUE(parser.canParse("  PokerStars Zoom Hand #7:"));
    EXPECT_TRUE(parser.canParse("\n\tPOKERSTARS  HAND  #12"));
    // The word before the number decides: "Tournament" and "Game" lines from the same site are no
    // hand starts.
    EXPECT_FALSE(parser.canParse("PokerStars Tournament #7, Freeroll"));
    EXPECT_FALSE(parser.canParse("PokerStars Game #7: Hold'em"));
    // The start has to be the first thing in the text; one on a later line is not looked for here.
    EXPECT_FALSE(parser.canParse("Summary\nPokerStars Hand #7:"));
}

TEST(PokerStarsParser, CompleteHandTextDropsAHandCutOffAtTheEnd) {
    const std::string text = fixture("cut-off.txt");
    const std::string complete = parser.completeHandText(text);
    EXPECT_TRUE(complete.starts_with("PokerStars Hand #250400000001:"));
    EXPECT_EQ(complete.find("#250400000002"), std::string::npos);
    // The cut falls right after the last line of the last complete hand, so no line end and
    // nothing of the next hand is left over.
    EXPECT_TRUE(complete.ends_with("Seat 9: Bob (button) folded before Flop (didn't bet)"));
    // Read whole, the cut-off hand is refused: it would be stored with a pot of 0 and what the
    // hero had put in by the cut as the result.
    const auto result = parser.parse(text);
    ASSERT_EQ(result.hands.size(), 1u);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(result.errors[0].starts_with("Hand 2 (PokerStars Hand #250400000002:")) << result.errors[0];
    EXPECT_TRUE(result.errors[0].ends_with("Incomplete hand: it stops before its total pot")) << result.errors[0];
}

// --- Whole files -----------------------------------------------------------------------------

TEST(PokerStarsParser, CashFileReadsEveryField) {
    const auto result = parser.parse(fixture("cash-6max.txt"));
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.hands.size(), 4u);

    const ParsedHand& first = result.hands[0];
    EXPECT_FALSE(first.pokerIdentityID);
    EXPECT_EQ(first.site, "PokerStars");
    EXPECT_EQ(first.handNumber, "250100000001");
    // The stored date is UTC and the offset is kept beside it: 19:30 UTC plus 3600 seconds gives
    // back a wall time of 20:30.
    EXPECT_EQ(first.timestamp, utc("2024-01-15T19:30:00Z"));
    EXPECT_EQ(first.sourceTimeZoneOffsetSeconds, 3600);
    EXPECT_EQ(first.sourceTimeZoneAbbreviation, "CET");
    EXPECT_EQ(first.tableName, "Alpha");
    EXPECT_EQ(first.tableSize, 6);
    EXPECT_EQ(first.currencyCode, "USD");
    EXPECT_EQ(first.gameFormat, GameFormat::cash);
    EXPECT_FALSE(first.tournamentContext);
    // Amounts read straight from the text are compared exactly, because the literal and the parsed
    // text give the same double.
    EXPECT_EQ(first.blinds.small, 0.01);
    EXPECT_EQ(first.blinds.big, 0.02);
    EXPECT_EQ(first.buttonSeat, 3);
    EXPECT_EQ(first.heroUsername, "Hero");
    EXPECT_EQ(first.heroSeat, 4);
    EXPECT_EQ(first.heroPosition, Position::sb);
    EXPECT_EQ(first.heroHoleCards, cards("Ah Kd"));
    EXPECT_TRUE(first.board.empty());
    EXPECT_EQ(first.finalStreet, Street::preflop);
    EXPECT_EQ(first.pot, 0.04);
    EXPECT_EQ(first.rake, 0.0);
    // The result is worked out by adding and subtracting amounts, so it is compared with a
    // tolerance.
    EXPECT_NEAR(first.heroResult, 0.02, 1e-12);
    ASSERT_EQ(first.players.size(), 5u);
    // The button is seat 3, so Hero in seat 4 is the small blind and Eve the big blind. With five
    // players only two places remain before the button, and they are named hj and co; utg appears
    // in the six-handed Zoom hand.
    const std::vector<std::pair<const char*, Position>> positions{
        {"Ann", Position::hj}, {"Bob", Position::co}, {"Cid", Position::btn}, {"Hero", Position::sb}, {"Eve", Position::bb}};
    for (const auto& [name, position] : positions) EXPECT_EQ(player(first, name).position, position) << name;
    EXPECT_EQ(player(first, "Eve").startingStack, 0.8);
    EXPECT_EQ(player(first, "Hero").holeCards, cards("Ah Kd"));
    // Another player's cards are known only if the hand shows them; otherwise the optional stays
    // empty.
    EXPECT_FALSE(player(first, "Ann").holeCards);
    ASSERT_EQ(first.actions.size(), 7u);
    EXPECT_EQ(first.actions[5].type, ActionType::raise);
    EXPECT_EQ(first.actions[5].amount, 0.06);
    EXPECT_TRUE(first.actions[5].isHero);

    const ParsedHand& showdown = result.hands[1];
    EXPECT_EQ(showdown.finalStreet, Street::showdown);
    EXPECT_EQ(showdown.board, cards("2c 7d Jh 3s 9c"));
    EXPECT_EQ(showdown.pot, 0.49);
    EXPECT_EQ(showdown.rake, 0.02);
    EXPECT_NEAR(showdown.heroResult, 0.23, 1e-12);
    EXPECT_EQ(player(showdown, "Ann").holeCards, cards("Jd Tc"));
    EXPECT_EQ(showdown.heroPosition, Position::btn);

    const ParsedHand& sidePot = result.hands[2];
    EXPECT_EQ(sidePot.finalStreet, Street::showdown);
    // The pot is the total before rake: of these 12.00, 0.30 is rake and Cid collects the
    // remaining 11.70, as the collections test checks.
    EXPECT_EQ(sidePot.pot, 12.0);
    EXPECT_EQ(sidePot.rake, 0.3);
    EXPECT_NEAR(sidePot.heroResult, -5.0, 1e-12);
    const auto allIns = std::count_if(sidePot.actions.begin(), sidePot.actions.end(), [](const HandAction& a) { return a.isAllIn; });
    EXPECT_EQ(allIns, 3);
    EXPECT_EQ(player(sidePot, "Cid").holeCards, cards("Kh Ks"));

    const ParsedHand& twoBlinds = result.hands[3];
    EXPECT_EQ(twoBlinds.buttonSeat, 2);
    EXPECT_EQ(twoBlinds.finalStreet, Street::showdown);
    EXPECT_NEAR(twoBlinds.heroResult, -0.01, 1e-12);
    EXPECT_FALSE(player(twoBlinds, "Ann").holeCards); // mucked: only the summary names the cards
    EXPECT_EQ(player(twoBlinds, "Fay").holeCards, cards("9d 9s"));
    // A post of 0.03 stays a single big-blind action with its full amount; it is not split into
    // two actions.
    EXPECT_EQ(twoBlinds.actions[2].type, ActionType::postBigBlind);
    EXPECT_EQ(twoBlinds.actions[2].amount, 0.03);

    // Hands of one file get different ids.
    EXPECT_NE(result.hands[0].id, result.hands[1].id);
}

// Each player's collection lines add up (a side pot and the main pot are one sum); the
// summary's "collected (…)" seat lines are not counted again; players who took nothing have none.
TEST(PokerStarsParser, CollectionsGoToTheirPlayers) {
    const auto result = parser.parse(fixture("cash-6max.txt"));
    ASSERT_EQ(result.hands.size(), 4u);
    struct Case {
        std::size_t hand;
        std::string name;
        std::optional<double> collected;
    };
    // A missing value and a collected 0 are different here, so players who took nothing are
    // expected to have no value. For hand 2, Cid's 11.70 is the pot of 12.00 less the rake of
    // 0.30.
    for (const Case& row : std::vector<Case>{{0, "Hero", 0.04}, {0, "Eve", std::nullopt}, {2, "Cid", 11.70},
                                             {2, "Hero", std::nullopt}, {2, "Bob", std::nullopt}, {3, "Fay", 0.15},
                                             {3, "Ann", std::nullopt}}) {
        const std::optional<double> collected = player(result.hands[row.hand], row.name).collected;
        // Stops here if only one side has a value. After it, testing one of them is enough to
        // dereference both.
        ASSERT_EQ(collected.has_value(), row.collected.has_value()) << row.name;
        if (collected) {
            EXPECT_NEAR(*collected, *row.collected, 1e-9) << row.name;
        }
    }
}

TEST(PokerStarsParser, WindowsLineEndsReadTheSameThroughTheLoader) {
    std::string crlf;
    // Puts a carriage return before each line feed. The bytes are read raw, not through the
    // loader, so that the loader meets the Windows line ends in the written copy.
    for (const char c : readWholeFile(oxa::test::fixturesDir() / "handhistory/pokerstars/cash-6max.txt")) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // A random folder name keeps test runs at the same time from writing over each other's file.
    const auto folder = std::filesystem::temp_directory_path() / ("oxa-pokerstars-" + Uuid::random().string());
    std::filesystem::create_directories(folder);
    // The three bytes before the text are the UTF-8 byte order mark, so the loader has to deal
    // with it and with the line ends in one go.
    writeFileAtomically(folder / "crlf.txt", "\xEF\xBB\xBF" + crlf);
    const std::string text = DefaultHandHistoryTextLoader().loadText(folder / "crlf.txt");
    // Removed before the first assertion, so that a failing one does not leave the folder behind.
    std::filesystem::remove_all(folder);
    const auto fromCrlf = parser.parse(text);
    const auto fromLf = parser.parse(fixture("cash-6max.txt"));
    // Must stop on a difference, because the loop indexes both lists by the length of one.
    ASSERT_EQ(fromCrlf.hands.size(), fromLf.hands.size());
    EXPECT_TRUE(fromCrlf.errors.empty());
    for (size_t i = 0; i < fromLf.hands.size(); ++i) {
        EXPECT_EQ(fromCrlf.hands[i].handNumber, fromLf.hands[i].handNumber);
        EXPECT_EQ(fromCrlf.hands[i].heroResult, fromLf.hands[i].heroResult);
        EXPECT_EQ(fromCrlf.hands[i].board, fromLf.hands[i].board);
        EXPECT_EQ(fromCrlf.hands[i].actions.size(), fromLf.hands[i].actions.size());
    }
    // Carriage returns that reach the reader unconverted are line ends too.
    EXPECT_EQ(parser.parse(crlf).hands.size(), fromLf.hands.size());
}

TEST(PokerStarsParser, TournamentFileReadsContextAntesAndBuyIns) {
    const auto result = parser.parse(fixture("tournament.txt"));
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.hands.size(), 2u);

    const ParsedHand& first = result.hands[0];
    EXPECT_EQ(first.gameFormat, GameFormat::tournament);
    // The amounts at the table are chips, so the hand has no currency; that of the buy-in is kept
    // in the tournament context.
    EXPECT_FALSE(first.currencyCode);
    // 18:30 UTC at an offset of 7200 seconds is 20:30 on the clock, the summer reading of CEST.
    EXPECT_EQ(first.timestamp, utc("2024-07-15T18:30:00Z"));
    EXPECT_EQ(first.sourceTimeZoneOffsetSeconds, 7200);
    EXPECT_EQ(first.sourceTimeZoneAbbreviation, "CEST");
    EXPECT_EQ(first.tableName, "3000000001 1");
    EXPECT_EQ(first.tableSize, 9);
    EXPECT_EQ(first.blinds.small, 10);
    EXPECT_EQ(first.blinds.big, 20);
    EXPECT_EQ(first.tournamentContext,
              (TournamentContext{"3000000001", "I", 3.0, 0.98, std::nullopt, 0.12, "USD"}));
    EXPECT_EQ(first.heroPosition, Position::sb);
    EXPECT_EQ(first.finalStreet, Street::showdown);
    // Chip counts are whole numbers that a double holds exactly, so even the computed result needs
    // no tolerance.
    EXPECT_EQ(first.pot, 3003);
    EXPECT_EQ(first.heroResult, 1503);

    const ParsedHand& walk = result.hands[1];
    // A buy-in of three parts fills the middle amount, which is empty in the first hand, and the
    // currency follows the tournament, not the site.
    EXPECT_EQ(walk.tournamentContext, (TournamentContext{"3000000002", "V", 10.0, 2.5, 2.5, 0.5, "EUR"}));
    EXPECT_EQ(walk.heroPosition, Position::bb);
    EXPECT_EQ(player(walk, "Ann").startingStack, 4800);
    EXPECT_EQ(walk.heroResult, 70);
}

TEST(PokerStarsParser, ZoomHand) {
    const auto result = parser.parse(fixture("zoom.txt"));
    ASSERT_EQ(result.hands.size(), 1u);
    const ParsedHand& zoom = result.hands[0];
    EXPECT_EQ(zoom.handNumber, "250300000001");
    EXPECT_EQ(zoom.currencyCode, "USD");
    // 12 March 2024 falls two days after New York moved its clocks forward, so ET is -14400 here:
    // 16:00 UTC was 12:00 at the table.
    EXPECT_EQ(zoom.timestamp, utc("2024-03-12T16:00:00Z"));
    EXPECT_EQ(zoom.sourceTimeZoneOffsetSeconds, -14400);
    EXPECT_EQ(zoom.sourceTimeZoneAbbreviation, "ET");
    EXPECT_EQ(zoom.finalStreet, Street::flop);
    EXPECT_EQ(zoom.board, cards("Jc 4c 4d"));
    EXPECT_NEAR(zoom.heroResult, 1.11, 1e-12);
    // Six players fill every place: after the two blinds come utg, hj and co, and Ann has the
    // button.
    const std::vector<std::pair<const char*, Position>> positions{{"Hero", Position::sb}, {"Bob", Position::bb},
                                                                  {"Cid", Position::utg}, {"Dee", Position::hj},
                                                                  {"Eve", Position::co},  {"Ann", Position::btn}};
    for (const auto& [name, position] : positions) EXPECT_EQ(player(zoom, name).position, position) << name;
}

TEST(PokerStarsParser, FixturesBalanceLikeValidatedSites) {
    // Authored fixtures must be sound hands: their money adds up under the strict checks.
    for (const char* name : {"cash-6max.txt", "tournament.txt", "zoom.txt"}) {
        for (const std::string& text : StarsStyleHandTextParser::splitHands(fixture(name),
                                                                            PokerStarsHandHistorySegmenter::handStartPattern())) {
            // Names the hand by its first line in any failure below. If the text has no line end,
            // find returns npos and substr takes it whole.
            SCOPED_TRACE(text.substr(0, text.find('\n')));
            const ParsedHand parsed = parser.parseHand(text, "PokerStars");
            const auto lines = StarsStyleHandTextParser::handLines(text);
            const auto seats = StarsStyleHandValidation::parseSeats(lines, parsed.tableSize);
            const auto totals = StarsStyleHandValidation::summaryTotals(lines, parsed.tournamentContext.has_value(), {});
            // Books the hand's lines into a ledger and holds it against the summary's totals.
            // parseHand does not demand this: the last test's hand collects 2.50 from a total pot
            // of 1.60 and is still read.
            EXPECT_NO_THROW(StarsStyleHandValidation::checkAccounting(
                StarsStyleHandTextParser::buildLedger(lines, seats, parsed.blinds.big), totals));
            EXPECT_NO_THROW(StarsStyleHandValidation::checkCards(lines, parsed.board, *parsed.heroHoleCards));
        }
    }
}

// A hand of another game is said to be of a game OXAPoker does not read, once: it is no text
// that failed to parse.
TEST(PokerStarsParser, OtherGamesAreRefusedAndTheFileGoesOn) {
    const auto result = parser.parse(fixture("mixed-games.txt"));
    ASSERT_EQ(result.hands.size(), 1u);
    EXPECT_EQ(result.hands[0].handNumber, "250500000002");
    ASSERT_EQ(result.errors.size(), 2u);
    // Numbers in error lines are places in the file and count the hands that were read: the
    // readable hand is second, so the failures are 1 and 3. The sentence also stands without the
    // "couldn't be parsed" prefix.
    EXPECT_EQ(result.errors[0],
              "Hand 1 (PokerStars Hand #250500000001: Omaha Pot Limit ($0.05/$0.10 USD) - 2024/02/02 19:00:00 ET): "
              "Only No Limit Hold'em is supported");
    EXPECT_EQ(result.errors[1],
              "Hand 3 (PokerStars Hand #250500000003: Hold'em Pot Limit ($0.05/$0.10 USD) - 2024/02/02 19:02:00 ET): "
              "Only No Limit Hold'em is supported");
}

// A file that holds only hands of other games fails with that sentence alone; beside a hand
// that fails for another reason, the file fails as a text that could not be parsed.
TEST(PokerStarsParser, AFileOfOtherGamesOnlySaysSoOnce) {
    const std::string omaha = "PokerStars Hand #2601: Omaha Pot Limit ($0.01/$0.02 USD) - 2024/01/15 20:30:00 CET";
    const std::string limit = "PokerStars Hand #2602: Hold'em Limit ($0.02/$0.04 USD) - 2024/01/15 20:31:00 CET";
    // "(./.)" has the shape of blinds but no digits, so the hand gets past the game check and
    // fails at its blinds.
    const std::string noBlinds = "PokerStars Hand #2603: Hold'em No Limit (./.) - 2024/01/15 20:32:00 CET";
    // The expected error has no hand label, although two hands failed: when the other games are
    // the only reason, the file gets the bare case.
    const ParseError otherGames = parseErrorOf([&] { parser.parse(hand(omaha) + "\n\n" + hand(limit)); });
    EXPECT_EQ(otherGames, ParseError::unsupportedGame());
    EXPECT_EQ(otherGames.description(), "Only No Limit Hold'em is supported");

    // The file's error quotes its first failed hand, here the Omaha one, even though the second is
    // what makes it a parsing failure.
    const ParseError mixed = parseErrorOf([&] { parser.parse(hand(omaha) + "\n\n" + hand(noBlinds)); });
    EXPECT_EQ(mixed.description(), "This hand history couldn't be parsed. Hand 1 (" + omaha +
                                       "): Only No Limit Hold'em is supported");
}

// Games whose longer name holds "Hold'em No Limit" are other games (a two-board Split Hold'em
// hand read as Hold'em had an empty board and its flop and turn actions filed under the
// preflop); what may stand before a plain Hold'em No Limit is the hand number, a mixed game's
// parenthesis or a buy-in.
TEST(PokerStarsParser, GameNamesThatOnlyEndInHoldemNoLimitAreRefused) {
    // Added to the refused headers as well, so that a missing time cannot be what refuses them.
    const char* times = " - 2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]";
    // "$1+$0.10 USD 6+ Hold'em" is the hardest to tell apart, since "6+" in front of the name
    // looks much like another part of the buy-in.
    const char* refused[] = {
        "PokerStars Hand #9: 6+ Hold'em No Limit ($0.25/$0.50)",
        "PokerStars Hand #9: Split Hold'em No Limit ($0.01/$0.02 USD)",
        "PokerStars Zoom Hand #9:  Split Hold'em No Limit ($0.01/$0.02)",
        "PokerStars Hand #9: Tournament #30, $1+$0.10 USD Split Hold'em No Limit - Level I (10/20)",
        "PokerStars Hand #9: Tournament #30, $1+$0.10 USD 6+ Hold'em No Limit - Level I (10/20)",
        "PokerStars Hand #9: Showtime Hold'em No Limit ($0.01/$0.02 USD)",
        "PokerStars Hand #9: Hold'em Pot Limit ($0.01/$0.02 USD)",
    };
    for (const char* header : refused) {
        EXPECT_EQ(parseErrorOf([&] { parser.parseHand(hand(header + std::string(times)), "PokerStars"); }),
                  ParseError::unsupportedGame())
            << header;
    }
    const char* accepted[] = {
        "PokerStars Hand #9: Hold'em No Limit ($0.01/$0.02 USD)",
        "PokerStars Zoom Hand #9:  Hold'em No Limit ($0.01/$0.02)",
        "PokerStars Hand #9: Mixed NLH/PLO (Hold'em No Limit, $0.01/$0.02 USD)",
        "PokerStars Hand #9: Tournament #30, $0.98+$0.12 USD Hold'em No Limit - Level I (10/20)",
        "PokerStars Hand #9: Tournament #30, Freeroll  Hold'em No Limit - Level I (10/20)",
        "PokerStars Hand #9: Tournament #30, 100+10 Hold'em No Limit - Level I (10/20)",
        "PokerStars Hand #9: Tournament #30, \u20AC2.50+\u20AC0.50 Hold'em No Limit - Level I (10/20)",
    };
    // Reading must succeed in full, not just recognise the game: blinds, time and hero are read
    // after the header is accepted.
    for (const char* header : accepted) {
        EXPECT_NO_THROW(parser.parseHand(hand(header + std::string(times)), "PokerStars")) << header;
    }
}

// Run twice, a hand has no river marker and no "Board [" line; the first river card was lost.
TEST(PokerStarsParser, AHandRunTwiceKeepsItsFirstBoardWhole) {
    const std::string text =
        std::string(defaultHeader) + "\n" + defaultTable + "\n" +
        "Seat 1: Ann ($1.00 in chips)\n"
        "Seat 2: Hero ($1.00 in chips)\n"
        "Hero: posts small blind $0.01\n"
        "Ann: posts big blind $0.02\n"
        "*** HOLE CARDS ***\n"
        "Dealt to Hero [Ah Kd]\n"
        "Hero: raises $0.98 to $1.00 and is all-in\n"
        "Ann: calls $0.98 and is all-in\n"
        "*** FIRST FLOP *** [2c 7d Jh]\n"
        "*** FIRST TURN *** [2c 7d Jh] [Qs]\n"
        "*** FIRST RIVER *** [2c 7d Jh Qs] [Ac]\n"
        "*** SECOND FLOP *** [3s 8s Qd]\n"
        "*** SECOND TURN *** [3s 8s Qd] [4h]\n"
        "*** SECOND RIVER *** [3s 8s Qd 4h] [9c]\n"
        "*** FIRST SHOW DOWN ***\n"
        "Hero: shows [Ah Kd] (a pair of Aces)\n"
        "Ann: shows [Tc Td] (a pair of Tens)\n"
        "Hero collected $1 from pot\n"
        "*** SECOND SHOW DOWN ***\n"
        "Hero: shows [Ah Kd] (high card Ace)\n"
        "Ann: shows [Tc Td] (a pair of Tens)\n"
        "Ann collected $1 from pot\n"
        "*** SUMMARY ***\n"
        "Total pot $2 | Rake $0\n"
        "Hand was run twice\n"
        "FIRST Board [2c 7d Jh Qs Ac]\n"
        "SECOND Board [3s 8s Qd 4h 9c]\n"
        "Seat 1: Ann (big blind) showed [Tc Td] and lost with a pair of Tens, and won ($1) with a pair of Tens\n"
        "Seat 2: Hero (small blind) showed [Ah Kd] and won ($1) with a pair of Aces, and lost with high card Ace\n";
    // Both boards have their own flop, turn and river markers, so the reader must keep to the
    // first set: the river Ac belongs to the board, and nothing of the second run may be added to
    // it or replace it.
    const ParsedHand parsed = parser.parseHand(text, "PokerStars");
    EXPECT_EQ(parsed.board, cards("2c 7d Jh Qs Ac"));
    EXPECT_EQ(parsed.finalStreet, Street::showdown);
    // Hero puts in 1.00 and collects 1.00, the half won on the first board, so the hand comes out
    // even.
    EXPECT_DOUBLE_EQ(parsed.heroResult, 0.0);
    // Ann shows the same cards at both showdowns and still has two cards, not four.
    EXPECT_EQ(player(parsed, "Ann").holeCards, cards("Tc Td"));
    // The two posts, the raise and the call. Shown cards and collections are not actions, and
    // since both players were all-in before the flop, none belongs to a later street.
    ASSERT_EQ(parsed.actions.size(), 4u);
    EXPECT_TRUE(std::all_of(parsed.actions.begin(), parsed.actions.end(),
                            [](const HandAction& action) { return action.street == Street::preflop; }));
}

// A hand cut off part-way through a line, the next hand's start glued onto it: the cut hand
// was stored with the next hand's seats, actions and board, and the next hand was lost.
TEST(PokerStarsParser, AHandCutOffByTheNextHandsStartFailsAndTheNextHandReadsWhole) {
    // The button is on seat 2 here and on seat 1 in the cut hand, so a button read from the wrong
    // hand would show.
    const std::string next = hand("PokerStars Hand #2502: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:31:00 CET "
                                  "[2024/01/15 14:31:00 ET]",
                                  "Table 'Alpha' 6-max Seat #2 is the button");
    const std::string whole = hand();
    // Six characters are "Hero: ", so the cut leaves the line "Hero: PokerStars Hand #2502: ..."
    // with the next start in the middle of it.
    const std::string cut = whole.substr(0, whole.find("Hero: folds") + 6);
    const auto result = parser.parse(cut + next + "\n\n" + hand("PokerStars Hand #2503: Hold'em No Limit ($0.01/$0.02 USD) "
                                                                "- 2024/01/15 20:32:00 CET [2024/01/15 14:32:00 ET]"));
    ASSERT_EQ(result.hands.size(), 2u);
    EXPECT_EQ(result.hands[0].handNumber, "2502");
    EXPECT_EQ(result.hands[0].buttonSeat, 2);
    // The next hand's own two posts and fold; the cut hand's posts are not mixed in.
    EXPECT_EQ(result.hands[0].actions.size(), 3u);
    EXPECT_EQ(result.hands[1].handNumber, "2503");
    ASSERT_EQ(result.errors.size(), 1u);
    // The cut hand keeps place 1 and its own header as its label, although it gives no hand.
    EXPECT_EQ(result.errors[0], "Hand 1 (" + std::string(defaultHeader) +
                                    "): This hand history couldn't be parsed. Incomplete hand: the next hand begins inside it");
}

TEST(PokerStarsParser, FileWithoutHoleCardsFailsAsAWhole) {
    // No hand number or header comes with this error: the missing cards concern the whole file, so
    // it is the plain case.
    EXPECT_EQ(parseErrorOf([] { parser.parse(fixture("observed.txt")); }), ParseError::missingHoleCards());
}

TEST(PokerStarsParser, FileWithoutHandsFails) {
    // An older "Game #" header is no hand start, so the text counts as holding no hands, just like
    // the empty text below.
    EXPECT_EQ(parseErrorOf([] { parser.parse("PokerStars Game #1: Hold'em No Limit ($1/$2) - 2014/01/06 7:20:20 ET"); }),
              ParseError::noHandsFound());
    EXPECT_EQ(parseErrorOf([] { parser.parse(""); }), ParseError::noHandsFound());
}

TEST(PokerStarsParser, OneBrokenHandAmongThree) {
    const std::string broken = "PokerStars Hand #2502: Hold'em No Limit (./.) - 2024/01/15 20:30:00 CET";
    const std::string text = hand() + "\n\n" + hand(broken) + "\n\n" + hand();
    const auto result = parser.parse(text);
    // The first and third hands both carry number 2501 and both are returned: the parser does not
    // drop duplicates.
    EXPECT_EQ(result.hands.size(), 2u);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "Hand 2 (" + broken + "): This hand history couldn't be parsed. No blinds found");
}

// A hand whose first line is damaged is not split off the hand before it: it comes with a
// summary of its own, so it is counted as a hand that could not be read, and the hand before
// keeps only its own lines where an empty line parts the two.
TEST(PokerStarsParser, AHandWhoseFirstLineIsDamagedIsCountedAsUnreadable) {
    const std::string damaged =
        "PokerStXrs Hxnd #2502: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:31:00 CET [2024/01/15 14:31:00 ET]";
    // The damaged hand's Ann is renamed Zed, so that its lines would show if they ended up in the
    // hand before: that hand would then have three players, not two.
    std::string swallowed = hand(damaged);
    // Searching on from the replaced place ends because "Zed" holds no "Ann"; both names have
    // three letters, so the rest of the text does not move.
    for (size_t at = swallowed.find("Ann"); at != std::string::npos; at = swallowed.find("Ann", at)) swallowed.replace(at, 3, "Zed");
    const std::string last = hand("PokerStars Hand #2503: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:32:00 CET "
                                  "[2024/01/15 14:32:00 ET]");
    const std::string unreadable = "): This hand history couldn't be parsed. Its first line is not the start of a hand";
    struct Case {
        const char* name;
        std::string separator;
        std::string label; // the swallowed hand's first line, where it can be told
        bool partedByAnEmptyLine;
    };
    // A built hand ends with a line end, so "glued" means that the damaged header is on the very
    // next line with no empty line between. Then nothing marks where the swallowed hand begins,
    // and its label falls back to "Unknown hand".
    const Case cases[] = {
        {"parted by empty lines", "\n\n\n", damaged, true},
        {"glued to the hand before", "", "Unknown hand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = parser.parse(hand() + c.separator + swallowed + "\n\n" + last);
        ASSERT_EQ(result.hands.size(), 2u);
        EXPECT_EQ(result.hands[0].handNumber, "2501");
        EXPECT_EQ(result.hands[1].handNumber, "2503");
        EXPECT_EQ(result.errors, std::vector<std::string>{"Hand 2 (" + c.label + unreadable});
        // Without an empty line the two hands cannot be parted, so nothing is claimed about the
        // lines of the hand before; it only has to be read under its own number.
        if (!c.partedByAnEmptyLine) continue;
        EXPECT_EQ(result.hands[0].players.size(), 2u) << "none of the damaged hand's players";
        EXPECT_EQ(result.hands[0].actions.size(), parser.parse(hand()).hands[0].actions.size());
    }
    // Two damaged hands in a row are two hands, and the hands after them keep their place.
    const std::string failing = "PokerStars Hand #2504: Hold'em No Limit (./.) - 2024/01/15 20:33:00 CET";
    // Five hands in the file: one good, two damaged, one good and one without readable blinds. The
    // last must be reported as Hand 5, which holds only if each damaged hand takes up a place.
    const auto twice =
        parser.parse(hand() + "\n\n" + swallowed + "\n\n" + swallowed + "\n\n" + last + "\n\n" + hand(failing));
    ASSERT_EQ(twice.hands.size(), 2u);
    // Of two damaged hands in a row, the first is labelled with its own first line and the second
    // as an unknown hand, yet each gets an error of its own.
    EXPECT_EQ(twice.errors, (std::vector<std::string>{
                                "Hand 2 (" + damaged + unreadable, "Hand 3 (Unknown hand" + unreadable,
                                "Hand 5 (" + failing + "): This hand history couldn't be parsed. No blinds found"}));
}

// A long file is read on several threads: its hands and failures keep the file's order and
// numbers across the stretches it is read in.
TEST(PokerStarsParser, ALongFileKeepsItsHandsAndFailuresInOrder) {
    const auto header = [](int number) {
        return "PokerStars Hand #" + std::to_string(number) +
               ": Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:31:00 CET [2024/01/15 14:31:00 ET]";
    };
    const std::string broken = "PokerStars Hand #3070: Hold'em No Limit (./.) - 2024/01/15 20:30:00 CET";
    const std::string damaged =
        "PokerStXrs Hxnd #3131: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:31:00 CET [2024/01/15 14:31:00 ET]";
    std::string text;
    std::vector<std::string> numbers;
    // Each hand's number is 3000 plus its place, so a hand out of order can be seen from its
    // number. Place 70 has no readable blinds and place 131 has a damaged first line, which leaves
    // 198 numbers to expect.
    for (int at = 1; at <= 200; ++at) {
        if (!text.empty()) text += "\n\n\n";
        if (at == 70) text += hand(broken);
        else if (at == 131) text += hand(damaged);
        else {
            text += hand(header(3000 + at));
            numbers.push_back(std::to_string(3000 + at));
        }
    }
    const auto result = parser.parse(text);
    std::vector<std::string> read;
    for (const ParsedHand& parsed : result.hands) read.push_back(parsed.handNumber);
    // Comparing whole lists catches a lost, doubled or swapped hand at once.
    EXPECT_EQ(read, numbers);
    // The places 70 and 131 count from the start of the file, not from the start of the stretch a
    // thread was reading.
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"Hand 70 (" + broken + "): This hand history couldn't be parsed. No blinds found",
                                        "Hand 131 (" + damaged +
                                            "): This hand history couldn't be parsed. Its first line is not the start of a hand"}));
}

TEST(PokerStarsParser, TheDateIsNeverReadAsBlinds) {
    // "2024/01" in the date looks like two amounts with a slash between them. With no blinds in
    // the header, the reader must say so and not take the year and month.
    const std::string header = "PokerStars Hand #2502: Hold'em No Limit - 2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]";
    EXPECT_EQ(parseErrorOf([&] { parser.parseHand(hand(header), "PokerStars"); }),
              ParseError::invalidFormat("No blinds found"));
}

TEST(PokerStarsParser, OnlyHandWithAnUnseatedHeroFailsTheFile) {
    const std::string text = hand(defaultHeader, defaultTable, "Dealt to Zed [Ah Kd]");
    const ParseError error = parseErrorOf([&] { parser.parse(text); });
    // A file's only hand fails, so its error line becomes the message of an invalidFormat error.
    // The missing hero can then be told from the text but no longer from the kind.
    EXPECT_EQ(error.kind(), ParseError::Kind::invalidFormat);
    EXPECT_EQ(error.message(), std::string("Hand 1 (") + defaultHeader +
                                   "): Couldn't identify the hero in this hand. Make sure the file includes a "
                                   "'Dealt to ...' line.");
}

TEST(PokerStarsParser, HeaderReading) {
    struct Case {
        const char* header;
        double small;
        double big;
        std::optional<std::string> currency;
    };
    // The currency comes from a code inside or after the parenthesis, or from a sign such as £;
    // with neither it stays empty. In "$2/$4 - $80 Cap" the cap is not taken for a blind, and
    // commas group thousands. The last literal is split after \xA3 because a hex escape takes in
    // every hex digit that follows, and the amounts begin with one.
    const Case cases[] = {
        {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:30:00 CET", 0.01, 0.02, "USD"},
        {"PokerStars Hand #1: Hold'em No Limit (€0.05/€0.10 EUR) - 2024/01/15 20:30:00 CET", 0.05, 0.10, "EUR"},
        {"PokerStars Hand #1: Hold'em No Limit (£1/£2) - 2024/01/15 20:30:00 CET", 1, 2, "GBP"},
        {"PokerStars Hand #1: Hold'em No Limit (1/2) USD - 2024/01/15 20:30:00 CET", 1, 2, "USD"},
        {"PokerStars Hand #1: Hold'em No Limit (1/2) - 2024/01/15 20:30:00 CET", 1, 2, std::nullopt},
        {"PokerStars Hand #1: Hold'em No Limit ($2/$4 - $80 Cap -  USD) - 2024/01/15 20:30:00 CET", 2, 4, "USD"},
        {"PokerStars Hand #1: Hold'em No Limit (1,000 / 2,000) - 2024/01/15 20:30:00 CET", 1000, 2000, std::nullopt},
        // A slash that no amount follows comes before the blinds; a header beyond ASCII.
        {"PokerStars Hand #1: Hold'em No Limit 5/ x ($1/$2 USD) - 2024/01/15 20:30:00 CET", 1, 2, "USD"},
        {"PokerStars Hand #1: Hold'em No Limit \xE2\x80\x93 (\xC2\xA3" "1/\xC2\xA3" "2) - 2024/01/15 20:30:00 CET", 1, 2, "GBP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The body still posts 0.01 and 0.02 under each header, so the expected blinds can only
        // come from the header, and posts that differ from it do not refuse the hand.
        const ParsedHand parsed = parser.parseHand(hand(c.header), "PokerStars");
        EXPECT_EQ(parsed.handNumber, "1");
        EXPECT_EQ(parsed.blinds.small, c.small);
        EXPECT_EQ(parsed.blinds.big, c.big);
        EXPECT_EQ(parsed.currencyCode, c.currency);
    }
}

TEST(PokerStarsParser, TournamentHeaderReading) {
    const auto context = [](const char* header) {
        return parser.parseHand(hand(header), "PokerStars").tournamentContext;
    };
    // The two buy-in parts go to the first and last of the three amounts, and the middle one stays
    // empty.
    EXPECT_EQ(context("PokerStars Hand #2502: Tournament #3000, $0.98+$0.12 USD Hold'em No Limit - Level I (10/20) - "
                      "2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]"),
              (TournamentContext{"3000", "I", std::nullopt, 0.98, std::nullopt, 0.12, "USD"}));
    // A freeroll has neither amounts nor a currency, but it is still a tournament with an id and a
    // level. The level is kept as written, here "XII".
    EXPECT_EQ(context("PokerStars Hand #2502: Tournament #3000, Freeroll Hold'em No Limit - Level XII (100/200) - "
                      "2024/01/15 20:30:00 CET"),
              (TournamentContext{"3000", "XII", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    // Of the parts 100+10+5+1, the first, second and last are kept. The level is the one after the
    // word "Level", so "3" and not the round's "I".
    EXPECT_EQ(context("PokerStars Hand #2502: Tournament #3000, 100+10+5+1 Hold'em No Limit - Match Round I, Level 3 "
                      "(10/20) - 2024/01/15 20:30:00 CET"),
              (TournamentContext{"3000", "3", std::nullopt, 100.0, 10.0, 1.0, std::nullopt}));
    const ParsedHand parsed = parser.parseHand(
        hand("PokerStars Hand #2502: Tournament #3000, $1+$0.10 USD Hold'em No Limit (10/20) - 2024/01/15 20:30:00 CET"), "PokerStars");
    // The header has two numbers after a "#", and the hand's must not be mistaken for the
    // tournament's 3000.
    EXPECT_EQ(parsed.handNumber, "2502");
    // Without the word "Level" the level stays empty, while the hand is still read as a
    // tournament.
    EXPECT_FALSE(parsed.tournamentContext->level);
    EXPECT_EQ(parsed.gameFormat, GameFormat::tournament);
}

// Just seats 1 and 2 are taken in these hands, so the button on seat 5 at the end finds no later
// player and wraps round to seat 1.
TEST(PokerStarsParser, TableLineReading) {
    struct Case {
        const char* table;
        const char* name;
        int size;
        int button;
    };
    // The size is 9 where the line does not give one, and "heads-up" stands for 2. A name without
    // quotes is not read, and "1-max" is not taken as a size either, so that line comes out the
    // same as no table line at all.
    const Case cases[] = {
        {"Table 'Alpha' 6-max Seat #2 is the button", "Alpha", 6, 2},
        {"Table 'Beta' heads-up Seat #1 is the button", "Beta", 2, 1},
        {"Table 'Gamma' Seat #2 is the button", "Gamma", 9, 2},
        {"Table 'Delta' 10-max (Play Money) Seat #2 is the button", "Delta", 10, 2},
        {"Table Epsilon 1-max", "Unknown", 9, 1},
        {"", "Unknown", 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const ParsedHand parsed = parser.parseHand(hand(defaultHeader, c.table), "PokerStars");
        EXPECT_EQ(parsed.tableName, c.name);
        EXPECT_EQ(parsed.tableSize, c.size);
        EXPECT_EQ(parsed.buttonSeat, c.button);
    }
    // A button on an empty seat moves to the next occupied one.
    EXPECT_EQ(parser.parseHand(hand(defaultHeader, "Table 'A' 6-max Seat #5 is the button"), "PokerStars").buttonSeat, 1);
}

TEST(PokerStarsParser, HandErrors) {
    struct Case {
        std::string text;
        ParseError error;
    };
    // Has a valid header and a hero line but nobody seated; the error names the seats, not the
    // hero.
    const std::string noSeats = std::string(defaultHeader) + "\nDealt to Hero [Ah Kd]\n";
    // The hero is known only by a "Dealt to" line with cards in brackets. The name without cards
    // is not enough, and neither are cards shown by a player at showdown.
    const Case cases[] = {
        {hand("PokerStars Hand #1: Hold'em No Limit ($1/$2) - 2024/01/15 20:30:00 XYZ"),
         ParseError::invalidFormat("Unsupported timestamp zone 'XYZ'")},
        {hand("PokerStars Hand #1: Hold'em No Limit ($1/$2) - no time"), ParseError::invalidFormat("Missing timestamp")},
        {noSeats, ParseError::invalidFormat("No seats parsed")},
        {hand(defaultHeader, defaultTable, "Dealt to Hero"), ParseError::missingHeroInfo()},
        {hand(defaultHeader, defaultTable, "Hero: shows [Ah Kd]"), ParseError::missingHeroInfo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseErrorOf([&] { parser.parseHand(c.text, "PokerStars"); }), c.error);
    }
}

TEST(PokerStarsParser, AbsurdAmountsRejectTheHand) {
    std::string text = hand();
    const std::string stack = "Seat 1: Ann ($1.00 in chips)";
    // 400 digits are beyond the largest double, about 1.8e308, so the stack could only become
    // infinity. The hand is refused before such a value gets into its sums.
    text.replace(text.find(stack), stack.size(), "Seat 1: Ann ($" + std::string(400, '9') + " in chips)");
    EXPECT_EQ(parseErrorOf([&] { parser.parseHand(text, "PokerStars"); }), ParseError::invalidFormat("Amount out of range"));
}

TEST(PokerStarsParser, LooseHandsStillRead) {
    // No total pot, an unknown game word in the hero line, cards that are not cards: all read.
    std::string text = hand(defaultHeader, defaultTable, "Dealt to Hero [Ah Xx Kd]");
    // Cuts off the total pot and rake, which then read as 0. parseHand accepts this, whereas parse
    // refused the cut-off file's second hand for stopping before its total pot.
    text = text.substr(0, text.find("Total pot"));
    const ParsedHand parsed = parser.parseHand(text, "PokerStars");
    EXPECT_EQ(parsed.pot, 0.0);
    EXPECT_EQ(parsed.rake, 0.0);
    // "Xx" is no card and is passed over, so the two real cards remain.
    EXPECT_EQ(parsed.heroHoleCards, cards("Ah Kd"));
    // Hero posted the small blind of 0.01 and folded, which needs no pot line to work out.
    EXPECT_NEAR(parsed.heroResult, -0.01, 1e-12);
    EXPECT_EQ(parsed.site, "PokerStars");
}

TEST(PokerStarsParser, HeroResultIsReturnedPlusCollectedMinusInvested) {
    // The raise to 1 takes in the 0.10 already posted, so Hero's stake is 1.00 and not 1.10; the
    // result is 0.20 + 2.50 - 1.00 = 1.70. The 2.50 collected is more than the summary's total pot
    // of 1.60, so the result can only have come from the action lines.
    const std::string text = std::string(defaultHeader) +
                             "\nTable 'Alpha' 6-max Seat #1 is the button\n"
                             "Seat 1: Ann ($0.80 in chips)\nSeat 2: Hero ($5 in chips)\n"
                             "Hero: posts small blind $0.10\nAnn: posts big blind $0.20\n*** HOLE CARDS ***\n"
                             "Dealt to Hero [Ah Kd]\nHero: raises $0.80 to $1\nAnn: calls $0.60 and is all-in\n"
                             "Uncalled bet ($0.20) returned to Hero\nHero collected $2.50 from pot\n"
                             "*** SUMMARY ***\nTotal pot $1.60 | Rake $0\n";
    // The hero invested 1.00, had 0.20 returned and collected 2.50.
    EXPECT_NEAR(parser.parseHand(text, "PokerStars").heroResult, 1.70, 1e-12);
}

} // namespace
} // namespace oxa
