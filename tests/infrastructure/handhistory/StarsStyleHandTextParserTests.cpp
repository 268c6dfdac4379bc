/*
 * Feeds hand texts to the parser and checks what it reads, from single amounts through splitting a
 * file into hands to seats, actions, cards, boards and showdowns. Most tests walk a table of
 * inputs, with a trace that names the failing row. Two others build random lines from a fixed seed
 * and require the direct reading and the pattern-based reading to agree. The splitting tests share
 * one header pattern, which the caller hands to the parser.
 */
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"

#include "support/Regex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>

namespace oxa {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; in the unnamed namespace below it would not be found. PrintToString escapes line breaks,
// which keeps a failure message readable.
void PrintTo(const StarsStyleHandText& hand, std::ostream* out) {
    *out << ::testing::PrintToString(hand.text) << (hand.cutShort ? " (cut short)" : "");
}

namespace {

using P = StarsStyleHandTextParser;

// The pattern is compiled once, on first use. It is anchored at the start but allows leading
// whitespace, and it needs the word Hand and a number, so a tournament title does not match.
const Regex& starsHeader() {
    static const Regex pattern(R"(^\s*PokerStars(?:\s+Zoom)?\s+Hand\s+#(\d+))", Regex::caseInsensitive);
    return pattern;
}

Card textCard(Rank rank, Suit suit) { return Card{rank, suit}; }

// Each seat gets a stack of 100. A seat number listed twice keeps its first name, because emplace
// does not overwrite.
StarsStyleSeatMap seatsOf(std::initializer_list<std::pair<int, std::string>> entries) {
    StarsStyleSeatMap seats;
    for (const auto& [seat, name] : entries) seats.emplace(seat, StarsStyleSeat{name, 100});
    return seats;
}

// --- Amounts ---------------------------------------------------------------------------------

TEST(StarsStyleAmounts, ParseAmountNormalisesSeparators) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // One separator followed by exactly three digits marks thousands, so "1,500" is 1500, while
    // "1,5" and "12,34" have a decimal comma. With both kinds present the last one is the decimal
    // mark: "1.234,56" is 1234.56. Text that fits neither reading, such as "1,2,3", gives no
    // amount. The sign of "-3" is dropped at this level.
    const Case cases[] = {
        {"1,234.56", 1234.56}, {"1.234,56", 1234.56}, {"1,5", 1.5},     {"1,500", 1500},
        {"0.500", 0.5},        {"0.25", 0.25},        {"€12,50", 12.5}, {"1,2,3", std::nullopt},
        {"-3", 3},             {"$1,234,567", 1234567}, {"12,34", 12.34}, {"1.500", 1500},
        {"5", 5},              {"1.", 1},             {".5", 0.5},      {"", std::nullopt},
        {"abc", std::nullopt}, {".", std::nullopt},   {"1.2.3", std::nullopt}, {",500", 0.5},
        // A lone zero never heads a thousands group.
        {"0,250", 0.25},       {"$0.500", 0.5},       {"10.500", 10500}, {"0.500.000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto amount = P::parseAmount(c.text);
        // Both sides must agree on whether there is a value before either is dereferenced below.
        ASSERT_EQ(amount.has_value(), c.expected.has_value());
        if (amount) {
            EXPECT_DOUBLE_EQ(*amount, *c.expected);
        }
    }
}

TEST(StarsStyleAmounts, NormalisedTextFollowsTheGroupingRule) {
    EXPECT_EQ(P::normalizedAmountText(""), "");
    EXPECT_EQ(P::normalizedAmountText("1,234,567"), "1234567");
    // A comma that does not group thousands becomes a point. Two points in a row are then no
    // number, so parsing such a text gives no amount.
    EXPECT_EQ(P::normalizedAmountText("1,,234"), "1..234");
    EXPECT_EQ(P::normalizedAmountText("1,2345"), "1.2345");
    // Without a digit in front there is nothing to group, so three digits after the comma are
    // still decimals.
    EXPECT_EQ(P::normalizedAmountText(",500"), ".500");
    EXPECT_EQ(P::normalizedAmountText("0.500"), "0.500");
    EXPECT_EQ(P::normalizedAmountText("0,250"), "0.250");
    EXPECT_EQ(P::normalizedAmountText("3"), "3");
}

TEST(StarsStyleAmounts, AbsurdDigitRunReadsAsInfinityNotAsGarbage) {
    // 400 nines are far above the largest double, about 1.8e308. The amount still has a value, so
    // callers must expect infinity and not just a missing amount.
    const std::string huge(400, '9');
    const auto amount = P::parseAmount(huge);
    ASSERT_TRUE(amount);
    EXPECT_TRUE(std::isinf(*amount));
    // This is 1e-401, below the smallest positive double, so the bounds accept zero as well as a
    // tiny value.
    const auto tiny = P::parseAmount("0." + std::string(400, '0') + "1");
    ASSERT_TRUE(tiny);
    EXPECT_GE(*tiny, 0.0);
    EXPECT_LT(*tiny, 1e-300);
}

TEST(StarsStyleAmounts, AMinusSignThroughThePatternMeansNoAmount) {
    // parseAmount reads "-3" as 3, so the sign has to be caught here, before the digits are handed
    // over.
    EXPECT_FALSE(P::firstAmount("posts small blind -3"));
    EXPECT_EQ(P::firstAmount("posts small blind $3"), 3.0);
    EXPECT_FALSE(P::raiseTotal("raises 2 to -6"));
    EXPECT_EQ(P::raiseTotal("raises $0.04 to $0.12"), 0.12);
    // A lone amount after "raises" is not a total; the word "to" is required.
    EXPECT_FALSE(P::raiseTotal("raises 400"));
    EXPECT_EQ(P::firstAmount("calls ₮0.50"), 0.5);
}

// Amounts are matched without the regular-expression engine where the text allows it; the
// result must be exactly what the compiled patterns give.
TEST(StarsStyleAmounts, FastMatchingAgreesWithThePatterns) {
    // Group 1 of both patterns holds a minus sign and group 2 the digits. A match with a minus
    // ends the search without an amount; it does not move on to a later number in the text.
    const auto byPattern = [](const Regex& pattern, std::string_view text) -> std::optional<double> {
        const auto match = pattern.firstMatch(text);
        if (!match || !match->groupOrEmpty(1).empty()) return std::nullopt;
        return P::parseAmount(match->groupOrEmpty(2));
    };
    // The pieces mix what the two readings could treat differently: several kinds of whitespace,
    // currency signs of more than one byte, a no-break space, a digit outside ASCII and fragments
    // of the word "to".
    const char* pieces[] = {"to", "t", "o", " ", "\t", "\v", "\n", "\x1c", "$", "€", "£", "₮", "¥", "-", "0", "5",
                            "12", ".", ",", "x", "\xC2\xA0", "٣"};
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may draw other values under another library, so the trace prints the text itself.
    std::mt19937 random(20240115);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    // Zero pieces are allowed, so the empty text is covered too.
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i) text += pieces[pick(random)];
        SCOPED_TRACE(text);
        ASSERT_EQ(P::firstAmount(text), byPattern(P::amountPattern(), text));
        ASSERT_EQ(P::raiseTotal(text), byPattern(P::raiseTotalPattern(), text));
    }
}

// --- Hands in a file -------------------------------------------------------------------------

TEST(StarsStyleSplitHands, DropsTextBeforeTheFirstHeaderAndNormalisesLineEnds) {
    // Mixes the line ends CRLF, CR and LF, and puts byte order marks before a header and inside a
    // line. The lone CR followed by CRLF makes one empty line, which stays in the first hand.
    const std::string text =
        "garbage before\r\n"
        "\xEF\xBB\xBFPokerStars Hand #1: a\r\n"
        "line one\r"
        "\r\n"
        "line\xEF\xBB\xBF two\n"
        "\n\n"
        "pokerstars zoom hand #2: b\n"
        "  x  \n";
    const auto hands = P::splitHands(text, starsHeader());
    ASSERT_EQ(hands.size(), 2u);
    // The empty line inside the hand is kept, but those after its last line are dropped, as are
    // the byte order marks.
    EXPECT_EQ(hands[0], "PokerStars Hand #1: a\nline one\n\nline two");
    // Spaces at the end of the hand go, while the indentation of its last line stays.
    EXPECT_EQ(hands[1], "pokerstars zoom hand #2: b\n  x");
}

TEST(StarsStyleSplitHands, TwoHeadersInARowGiveAHeaderOnlyHand) {
    // A header directly after another one still closes the first hand, which then has no summary
    // and is incomplete.
    const auto hands = P::splitHands("PokerStars Hand #1: a\nPokerStars Hand #2: b\n*** SUMMARY ***\nTotal pot 5", starsHeader());
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[0], "PokerStars Hand #1: a");
    EXPECT_FALSE(P::isCompleteHand(hands[0]));
    EXPECT_TRUE(P::isCompleteHand(hands[1]));
}

// A hand cut off part-way through a line, with the next hand's start glued onto that line.
TEST(StarsStyleSplitHands, AHandStartInsideALineBeginsANewHandThere) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<StarsStyleHandText> hands;
    };
    // The flag belongs to the hand whose line was broken off, not to the one that starts there, so
    // the last hand of each row has it unset. Text before the first header is dropped without
    // marking anything, and a header after nothing but whitespace begins its own line. A "#" or
    // "Hand #" alone is not a hand start.
    const std::vector<Case> cases{
        {"glued onto an action", "PokerStars Hand #1: a\nBob: raises $0.04 to $0.0PokerStars Hand #2: b\nSeat 1: x",
         {{"PokerStars Hand #1: a\nBob: raises $0.04 to $0.0", true}, {"PokerStars Hand #2: b\nSeat 1: x", false}}},
        {"after a space, any letter case, Zoom", "PokerStars Hand #1: a\nBob: folds  pokerstars zoom hand #2: b",
         {{"PokerStars Hand #1: a\nBob: folds", true}, {"pokerstars zoom hand #2: b", false}}},
        {"glued onto a header", "PokerStars Hand #1: a - 2024/01/1PokerStars Hand #2: b",
         {{"PokerStars Hand #1: a - 2024/01/1", true}, {"PokerStars Hand #2: b", false}}},
        {"three on one line", "PokerStars Hand #1: aPokerStars Hand #2: bPokerStars Hand #3: c",
         {{"PokerStars Hand #1: a", true}, {"PokerStars Hand #2: b", true}, {"PokerStars Hand #3: c", false}}},
        {"before the first hand nothing is cut", "notes PokerStars Hand #1: a\nline",
         {{"PokerStars Hand #1: a\nline", false}}},
        {"indented hand starts are the line's own", "  PokerStars Hand #1: a\n\tPokerStars Hand #2: b",
         {{"PokerStars Hand #1: a", false}, {"PokerStars Hand #2: b", false}}},
        {"other numbers stay in their line", "PokerStars Hand #1: Tournament #2, Table 'Hand #3' Seat #4\nBob said, \"Hand #5\"",
         {{"PokerStars Hand #1: Tournament #2, Table 'Hand #3' Seat #4\nBob said, \"Hand #5\"", false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::splitHandTexts(c.text, starsHeader()), c.hands) << c.name;
        // The marker is a text that occurs in each header, here the "#" the pattern demands.
        // Passing it must not change the result.
        EXPECT_EQ(P::splitHandTexts(c.text, starsHeader(), "#"), c.hands) << c.name << " (with the marker)";
    }
}

// The cut hand stays glued to the hand after it, so that reading the complete text finds the
// cut again; before a last hand still being written it stays on its own, for the reader to
// refuse as it refuses any hand without its total pot.
TEST(StarsStyleCompleteHands, ACutHandTravelsGluedToTheHandAfterIt) {
    const std::string complete = "*** SUMMARY ***\nTotal pot 5";
    // Hand 1 is cut by hand 2, which is complete, and hand 3 is cut by hand 4, which has no total
    // pot yet.
    const std::string text = "PokerStars Hand #1: a\nBob: callsPokerStars Hand #2: b\n" + complete +
                             "\n\nPokerStars Hand #3: c\nBob: foPokerStars Hand #4: d";
    const std::string cut = P::completeHandText(text, starsHeader());
    // Hand 4 is left out and hand 3 stays, ending in the middle of its word. Hands 1 and 2 remain
    // on one line.
    EXPECT_EQ(cut, "PokerStars Hand #1: a\nBob: callsPokerStars Hand #2: b\n" + complete +
                       "\n\nPokerStars Hand #3: c\nBob: fo");
    // On the second reading hand 1 is again marked as cut. Hand 3 no longer is, because the header
    // that broke its line is gone.
    EXPECT_EQ(P::splitHandTexts(cut, starsHeader()),
              (std::vector<StarsStyleHandText>{{"PokerStars Hand #1: a\nBob: calls", true},
                                               {"PokerStars Hand #2: b\n" + complete, false},
                                               {"PokerStars Hand #3: c\nBob: fo", false}}));
    // Cut inside its summary after the total pot, a hand is complete and stands on its own.
    const std::string lateCut = "PokerStars Hand #1: a\n" + complete + "\nSeat 1: BobPokerStars Hand #2: b\n" + complete;
    EXPECT_EQ(P::completeHandText(lateCut, starsHeader()),
              "PokerStars Hand #1: a\n" + complete + "\nSeat 1: BobPokerStars Hand #2: b\n" + complete);
}

TEST(StarsStyleSplitHands, NoHeaderGivesNoHands) {
    // The title starts like a header and has a number sign, but it lacks the word Hand.
    EXPECT_TRUE(P::splitHands("PokerStars Tournament #7, Freeroll\nline", starsHeader()).empty());
    EXPECT_TRUE(P::splitHands("", starsHeader()).empty());
}

// Complete is a total pot after the summary. Only the last hand waits until it is; a hand
// before it that is not stays, for the reader to refuse and count.
TEST(StarsStyleCompleteHands, OnlyTheLastHandWaitsForItsTotalPot) {
    // Hand 1 has an indented total pot, hand 2 has none, hand 3 has one before the summary, where
    // it does not count, and hand 4 has one after another summary line.
    const std::string text =
        "PokerStars Hand #1: a\n*** SUMMARY ***\n  Total pot $1 | Rake $0\n\n"
        "PokerStars Hand #2: b\n*** SUMMARY ***\nSeat 1: x\n\n"
        "PokerStars Hand #3: c\nTotal pot 1\n*** SUMMARY ***\n\n"
        "PokerStars Hand #4: d\n*** SUMMARY ***\nSeat 1: y\nTotal pot 7\n";
    EXPECT_FALSE(P::isCompleteHand("PokerStars Hand #2: b\n*** SUMMARY ***\nSeat 1: x"));
    EXPECT_FALSE(P::isCompleteHand("PokerStars Hand #3: c\nTotal pot 1\n*** SUMMARY ***"));
    EXPECT_EQ(P::completeHandText(text, starsHeader()),
              "PokerStars Hand #1: a\n*** SUMMARY ***\n  Total pot $1 | Rake $0\n\n"
              "PokerStars Hand #2: b\n*** SUMMARY ***\nSeat 1: x\n\n"
              "PokerStars Hand #3: c\nTotal pot 1\n*** SUMMARY ***\n\n"
              "PokerStars Hand #4: d\n*** SUMMARY ***\nSeat 1: y\nTotal pot 7");
    // Adding an unfinished hand leaves the result as it was, so a file that is still growing gives
    // the same text until that hand is complete.
    EXPECT_EQ(P::completeHandText(text + "PokerStars Hand #5: e\n*** SUMMARY ***", starsHeader()),
              P::completeHandText(text, starsHeader()));
    // The last hand may also be the only one, and then nothing is left.
    EXPECT_EQ(P::completeHandText("PokerStars Hand #2: b\n*** SUMMARY ***", starsHeader()), "");
}

TEST(StarsStyleCompleteHands, TellWhetherAHandWasLeftOut) {
    const std::string complete = "*** SUMMARY ***\nTotal pot 5";
    struct Case {
        std::string name;
        std::string text;
        bool holdsEveryHand;
    };
    // The flag turns false when the last hand is held back, whether it starts on its own line or
    // inside another. Incomplete hands before it are kept in the text and so leave the flag true.
    // A text without hands has nothing to leave out.
    const std::vector<Case> cases{
        {"every hand complete", "PokerStars Hand #1: a\n" + complete + "\n\n\nPokerStars Hand #2: b\n" + complete, true},
        {"the last hand still being written", "PokerStars Hand #1: a\n" + complete + "\n\nPokerStars Hand #2: b\n", false},
        {"a cut hand kept glued to a complete one", "PokerStars Hand #1: a\nBob: callsPokerStars Hand #2: b\n" + complete,
         true},
        {"a cut hand before a hand still being written",
         "PokerStars Hand #1: a\n" + complete + "\nBob: foPokerStars Hand #2: b", false},
        {"an incomplete hand before a whole one, on lines of its own",
         "PokerStars Hand #1: a\nBob: folds\n\nPokerStars Hand #2: b\n" + complete, true},
        {"no hand", "notes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompleteHandText cut = P::completeHands(c.text, starsHeader());
        EXPECT_EQ(cut.holdsEveryHand, c.holdsEveryHand);
        // Both functions must cut the text at the same place; completeHands just adds the flag.
        EXPECT_EQ(cut.text, P::completeHandText(c.text, starsHeader()));
    }
}

TEST(StarsStyleHandLines, AreTrimmedOfSpacesAndTabsWithEmptyLinesKept) {
    // The literal is split before the "c" because a hex escape takes in as many hex digits as
    // follow, and "c" is one. The no-break space in front of it is trimmed like an ordinary space.
    const auto lines = P::handLines("a \n\t b\t\n\n\xC2\xA0" "c");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "c");
}

// --- Seats and players -----------------------------------------------------------------------

TEST(StarsStyleSeats, SeatLinesAndTheirFilter) {
    struct Case {
        std::string line;
        std::optional<StarsStyleSeatLine> seat;
    };
    // A zero stack is still read here; refusing it is left to the seat validation. A negative
    // stack, a seat number too large for an int, a missing space after the colon and a tab before
    // the parenthesis each give no seat. For seat 6 the name can't be empty, so it runs on to the
    // second " (", and the stack is 6.
    const Case cases[] = {
        {"Seat 4: Bob (1,500 in chips, $2 bounty)", StarsStyleSeatLine{4, "Bob", 1500}},
        {"Seat 1: Ann ($0 in chips)", StarsStyleSeatLine{1, "Ann", 0}},
        {"Seat 5: Dee ($4 in chips) is sitting out", StarsStyleSeatLine{5, "Dee", 4}},
        {"Seat 3: Cid (-5 in chips)", std::nullopt},
        {"Seat 99999999999: Cid (5 in chips)", std::nullopt},
        {"Seat x: Cid (5 in chips)", std::nullopt},
        // The name is the shortest text a " (" follows, the stack the shortest a ")" closes.
        {"Seat 2: Al (Pro) Smith ($3 in chips)", std::nullopt},
        {"Seat 6:  ($5 in chips) ($6 in chips)", StarsStyleSeatLine{6, " ($5 in chips)", 6}},
        {"Seat 7: Eve ()  ($7 in chips)", StarsStyleSeatLine{7, "Eve", 7}},
        {"Seat 8: Fox\t($8 in chips)", std::nullopt},
        {"Seat 9:Hal ($1 in chips)", std::nullopt},
        {"Seat 10: Ida ($1 in chips", std::nullopt},
        {"Seat 1: A\r ($1 in chips)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(P::parseSeatLine(c.line), c.seat);
        // A character beyond ASCII after the line sends it to the seat pattern itself, which
        // reads it alike.
        EXPECT_EQ(P::parseSeatLine(c.line + " \xC3\xA9"), c.seat);
    }
    // The non-ASCII letter is inside the name this time, and its bytes must come through
    // unchanged.
    EXPECT_EQ(P::parseSeatLine("Seat 2: Zo\xC3\xAB ($1.50 in chips)"), (StarsStyleSeatLine{2, "Zo\xC3\xAB", 1.5}));

    EXPECT_TRUE(P::isSeatLine("Seat 4: Bob (1,500 in chips)"));
    // Summary lines also begin with a seat number and a colon, so the chip count is what tells
    // them apart.
    EXPECT_FALSE(P::isSeatLine("Seat 3: Bob (button) folded before Flop"));
    EXPECT_FALSE(P::isSeatLine("Table 'x' Seat #3 is the button: (in chips)"));
    EXPECT_FALSE(P::isSeatLine("Seat 4 Bob (1,500 in chips)"));
}

// Lines made of the pieces seat lines are made of: a plain line is read directly, and reads as the
// seat pattern reads it (a character beyond ASCII after the line sends it to the pattern).
TEST(StarsStyleSeats, PlainLinesReadAsTheSeatPatternReadsThem) {
    // Whole fragments such as "Seat 1: " and " in chips" are among the pieces, because single
    // characters would seldom add up to something close to a seat line.
    const std::vector<std::string> pieces{"Seat ", "Seat 1: ", "1", "23", ": ", ":", " (", "(", ")", "$", "/", ".",
                                          ",", "5", " ", "\t", "\r", "\f", "\v", "a", "Bob", " in chips", "-",
                                          " bounty", "99999999999"};
    // The values are taken straight from the generator, whose sequence the C++ standard fixes, so
    // the lines are the same on each platform.
    std::mt19937 random(7);
    for (int index = 0; index < 20000; ++index) {
        std::string line;
        // Gives 1 to 10 pieces, so the line has at least one.
        const int count = 1 + static_cast<int>(random() % 10);
        for (int piece = 0; piece < count; ++piece) line += pieces[random() % pieces.size()];
        SCOPED_TRACE(::testing::PrintToString(line));
        ASSERT_EQ(P::parseSeatLine(line), P::parseSeatLine(line + " \xC3\xA9"));
    }
}

TEST(StarsStyleSeats, ANameHoldingAParenthesisIsCutThere) {
    // The name group is the shortest text followed by " (": the stack text is then "Pa".
    EXPECT_FALSE(P::parseSeatLine("Seat 2: Al (Pa) ($5 in chips)"));
}

TEST(StarsStyleSeats, ButtonResolution) {
    // A button on an empty seat moves to the next higher occupied one, from 5 to 6, and wraps
    // around to the lowest when there is none, from 7 to 1. An occupied seat is returned as it is,
    // whatever the order of the list, and an empty list gives the number back.
    EXPECT_EQ(P::resolveButtonSeat(5, {1, 3, 6}), 6);
    EXPECT_EQ(P::resolveButtonSeat(7, {1, 3, 6}), 1);
    EXPECT_EQ(P::resolveButtonSeat(3, {6, 3, 1}), 3);
    EXPECT_EQ(P::resolveButtonSeat(4, {}), 4);
}

TEST(StarsStylePlayers, LongestNameWinsALine) {
    // "Bob: x" begins with another player's name and a colon. Tried first, "Bob" would claim the
    // line "Bob: x: folds" and leave "x: folds" as the action, so the order by length is what
    // makes the split right.
    const auto seats = seatsOf({{1, "Bob"}, {2, "Bob: x"}, {3, "Al"}});
    const auto players = P::playersByNameLength(seats);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].name, "Bob: x");
    EXPECT_EQ(players[2].name, "Al");

    const auto line = P::splitPlayerLine("Bob: x: folds", players);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "Bob: x");
    EXPECT_EQ(line->seat, 2);
    EXPECT_EQ(line->rest, "folds");
    EXPECT_EQ(P::splitPlayerLine("Bob: calls 2", players)->name, "Bob");
    // The colon must follow the name directly, and in the next case the name must stand at the
    // start of the line.
    EXPECT_FALSE(P::splitPlayerLine("Bobby: calls 2", players));
    EXPECT_FALSE(P::splitPlayerLine("Dealer: Bob wins", players));
}

TEST(StarsStylePlayers, NamesAreCountedInCharactersAndRepeatedNamesKeptOnce) {
    // "Zoë" is three characters but four bytes; "Abcd" must still come first.
    const auto players = P::playersByNameLength(seatsOf({{1, "Zo\xC3\xAB"}, {2, "Abcd"}, {3, "Zo\xC3\xAB"}}));
    // Seats 1 and 3 hold the same name, which is listed once.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Abcd");
}

// --- Actions ---------------------------------------------------------------------------------

TEST(StarsStyleActions, ActionTextTable) {
    struct Case {
        const char* rest;
        std::optional<ActionType> type;
        std::optional<double> amount;
        bool allIn;
    };
    // No type means that the text is no action at all. A type without an amount is an action whose
    // amount can't be read, as with the blind of -3. A raise takes the total after "to", so
    // "raises $0.04 to $0.12" gives 0.12. With no total it falls back to the single amount, where
    // the ledger records an issue instead.
    const Case cases[] = {
        {"posts small blind $0.01", ActionType::postSmallBlind, 0.01, false},
        {"posts big blind $0.02", ActionType::postBigBlind, 0.02, false},
        {"posts small & big blinds $0.03", ActionType::postBigBlind, 0.03, false},
        {"posts the ante 5", ActionType::postAnte, 5, false},
        {"posts ante 5", ActionType::postAnte, 5, false},
        {"folds", ActionType::fold, std::nullopt, false},
        {"checks", ActionType::check, std::nullopt, false},
        {"calls $0.08", ActionType::call, 0.08, false},
        {"calls 1,500 and is all-in", ActionType::call, 1500, true},
        {"bets 20", ActionType::bet, 20, false},
        {"raises $0.04 to $0.12", ActionType::raise, 0.12, false},
        {"raises 400 to 1200 and is all-in", ActionType::raise, 1200, true},
        {"raises 400", ActionType::raise, 400, false},
        {"posts small blind -3", ActionType::postSmallBlind, std::nullopt, false},
        {"posts straddle $0.04", std::nullopt, std::nullopt, false},
        {"shows [Ah Kd]", std::nullopt, std::nullopt, false},
        {"mucks hand", std::nullopt, std::nullopt, false},
        {"is sitting out", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // Street, name, position and hero flag are handed in by the caller and must appear
        // unchanged in the action.
        const auto action = P::parseAction(c.rest, Street::flop, "Bob", Position::co, true);
        ASSERT_EQ(action.has_value(), c.type.has_value());
        // Text that is no action has nothing further to compare.
        if (!action) continue;
        EXPECT_EQ(action->type, *c.type);
        EXPECT_EQ(action->amount, c.amount);
        EXPECT_EQ(action->isAllIn, c.allIn);
        EXPECT_EQ(action->street, Street::flop);
        EXPECT_EQ(action->playerName, "Bob");
        EXPECT_EQ(action->position, Position::co);
        EXPECT_TRUE(action->isHero);
    }
}

TEST(StarsStyleActions, EveryActionHasItsOwnId) {
    const auto a = P::parseAction("folds", Street::preflop, "A", Position::bb, false);
    const auto b = P::parseAction("folds", Street::preflop, "A", Position::bb, false);
    // Equal input must still give different ids, so two identical folds in a hand can be told
    // apart.
    EXPECT_NE(a->id, b->id);
}

TEST(StarsStyleActions, WalkFollowsStreetsAndStopsAtTheSummary) {
    // Zed is not seated, so his call is skipped, as are the header and the shown cards. The fold
    // after the summary marker lies outside the walk. That leaves seven actions: two blinds, a
    // call, a check, a bet, a raise and a fold.
    const std::string hand =
        "header\n"
        "Ann: posts small blind 1\n"
        "Bob: posts big blind 2\n"
        "*** HOLE CARDS ***\n"
        "Ann: calls 1\n"
        "Zed: calls 1\n"
        "Bob: checks\n"
        "*** FIRST FLOP *** [2c 3c 4c]\n"
        "*** FLOP *** [2c 3c 4c]\n"
        "Bob: bets 2\n"
        "Ann: raises 4 to 6\n"
        "*** TURN *** [2c 3c 4c] [5c]\n"
        "*** RIVER *** [2c 3c 4c 5c] [6c]\n"
        "*** SHOW DOWN ***\n"
        "Ann: shows [Ah Ad]\n"
        "Bob: folds\n"
        "*** SUMMARY ***\n"
        "Ann: folds\n";
    const auto lines = P::handLines(hand);
    const StarsStyleSeatMap seats = seatsOf({{1, "Ann"}, {2, "Bob"}});
    // Bob's seat is left out on purpose, so that his actions show the fallback to an unknown
    // position.
    const std::map<int, Position> positions{{1, Position::btn}};
    const auto actions = P::parseActions(lines, positions, seats, "Ann");
    // The checks below index up to 6, so a wrong count has to stop the test here.
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(actions[0].type, ActionType::postSmallBlind);
    EXPECT_EQ(actions[0].position, Position::btn);
    EXPECT_TRUE(actions[0].isHero);
    EXPECT_EQ(actions[1].position, Position::unknown);
    EXPECT_FALSE(actions[1].isHero);
    EXPECT_EQ(actions[3].street, Street::preflop);
    EXPECT_EQ(actions[4].street, Street::flop);
    EXPECT_EQ(actions[5].type, ActionType::raise);
    EXPECT_EQ(actions[5].amount, 6.0);
    // The showdown marker changes the street as well, so an action after it is not counted to the
    // river.
    EXPECT_EQ(actions[6].street, Street::showdown);
    EXPECT_EQ(actions[6].type, ActionType::fold);
}

// --- Cards, board and showdown ---------------------------------------------------------------

TEST(StarsStyleCards, TokensAndLists) {
    // Ten may be written with two characters or as T, and letter case does not matter for rank or
    // suit.
    EXPECT_EQ(P::parseCard("10h"), textCard(Rank::ten, Suit::hearts));
    EXPECT_EQ(P::parseCard("Th"), textCard(Rank::ten, Suit::hearts));
    EXPECT_EQ(P::parseCard("ah"), textCard(Rank::ace, Suit::hearts));
    EXPECT_EQ(P::parseCard("2C"), textCard(Rank::two, Suit::clubs));
    EXPECT_FALSE(P::parseCard("Xx"));
    EXPECT_FALSE(P::parseCard("1h"));
    EXPECT_FALSE(P::parseCard("A"));
    // The whole token has to be a card; a valid card with more text behind it is refused.
    EXPECT_FALSE(P::parseCard("AhK"));
    EXPECT_FALSE(P::parseCard("\xC3\xA9"));
    // The list reader is lenient: it skips the unreadable token and the double space and keeps the
    // order of the rest.
    EXPECT_EQ(P::parseCards("Ah Kd  Xx 7c"),
              (std::vector<Card>{textCard(Rank::ace, Suit::hearts), textCard(Rank::king, Suit::diamonds),
                                 textCard(Rank::seven, Suit::clubs)}));
}

TEST(StarsStyleCards, BracketsReadFromTheFirstOpeningToTheLastClosing) {
    // Groups are trimmed, and the empty one and the one without a closing bracket are dropped.
    EXPECT_EQ(P::bracketGroups("x [Ah Kd] [ Qs ] [] ["), (std::vector<std::string_view>{"Ah Kd", "Qs"}));
    // The text between the outermost brackets is "Ah Kd] [Qs". Its tokens "Kd]" and "[Qs" are no
    // cards, so the ace is all that remains. Use bracketGroups for lines with more than one group.
    EXPECT_EQ(P::bracketedCards("[Ah Kd] [Qs]"), (std::vector<Card>{textCard(Rank::ace, Suit::hearts)}));
    // A closing bracket before the opening one encloses nothing and must not lead to a bad range.
    EXPECT_TRUE(P::bracketedCards("] Ah [").empty());
    EXPECT_TRUE(P::bracketedCards("no brackets").empty());
}

TEST(StarsStyleBoard, BoardLineWinsOverStreetLines) {
    // The turn line would give four cards, so the size of 3 shows that the board line was used.
    const auto lines = P::handLines("*** FLOP *** [2c 7d Jh]\n*** TURN *** [2c 7d Jh] [Qs]\nBoard [2c 7d Jh]\nBoard [3c 3d 3h]");
    EXPECT_EQ(P::parseBoard(lines).size(), 3u);
}

TEST(StarsStyleBoard, LatestStreetWithCardsGivesTheBoard) {
    // Neither the empty board line nor the unreadable river gives cards, so the search falls back
    // to the turn. Its two groups are joined to four cards, with the new card last.
    const auto lines = P::handLines("*** FLOP *** [2c 7d Jh]\n*** TURN *** [2c 7d Jh] [Qs]\n*** RIVER *** [xx yy]\nBoard []");
    EXPECT_EQ(P::parseBoard(lines),
              (std::vector<Card>{textCard(Rank::two, Suit::clubs), textCard(Rank::seven, Suit::diamonds),
                                 textCard(Rank::jack, Suit::hearts), textCard(Rank::queen, Suit::spades)}));
    // Four earlier cards and the river card make the full board of five.
    EXPECT_EQ(P::parseBoard(P::handLines("*** RIVER *** [Ah Kd 7c 2s] [9h]")).size(), 5u);
}

TEST(StarsStyleBoard, AHandRunTwiceKeepsItsFirstBoardWhole) {
    const std::vector<Card> first{textCard(Rank::three, Suit::diamonds), textCard(Rank::king, Suit::diamonds),
                                  textCard(Rank::nine, Suit::hearts), textCard(Rank::eight, Suit::hearts),
                                  textCard(Rank::four, Suit::spades)};
    // Flop and turn are shared and the river is dealt twice, so the two boards differ in their
    // last card, 4s against Kc.
    const char* runOuts =
        "*** FLOP *** [3d Kd 9h]\n*** TURN *** [3d Kd 9h] [8h]\n"
        "*** FIRST RIVER *** [3d Kd 9h 8h] [4s]\n*** SECOND RIVER *** [3d Kd 9h 8h] [Kc]\n*** SUMMARY ***\n";
    EXPECT_EQ(P::parseBoard(P::handLines(std::string(runOuts) + "FIRST Board [3d Kd 9h 8h 4s]\nSECOND Board [3d Kd 9h 8h Kc]")),
              first);
    // Without the summary's boards the first run-out's street lines give it.
    EXPECT_EQ(P::parseBoard(P::handLines(runOuts)), first);
    // The later second flop must not replace or extend the first run-out, even though the cards of
    // all its streets stand under numbered names.
    EXPECT_EQ(P::parseBoard(P::handLines("*** FIRST FLOP *** [3d Kd 9h]\n*** FIRST TURN *** [3d Kd 9h] [8h]\n"
                                         "*** FIRST RIVER *** [3d Kd 9h 8h] [4s]\n*** SECOND FLOP *** [2c 2d 2h]")),
              first);
    EXPECT_TRUE(P::parseBoard(P::handLines("Ann: folds")).empty());
}

TEST(StarsStyleFinalStreet, ShowdownNeedsTwoShowsOrARiverCall) {
    struct Case {
        const char* hand;
        Street expected;
    };
    // A showdown needs two players who show or muck, on action lines or in the summary, or a river
    // bet that was called. One player showing after a checked river leaves it at the river, and
    // the marker alone proves nothing. A river call that is raised and then followed by a fold
    // does not count, but a check after the showdown marker does not undo a final call. Without
    // street lines the hand ended preflop.
    const Case cases[] = {
        {"*** FLOP *** [2c 3c 4c]\n*** TURN *** [5c]\n*** RIVER *** [6c]\nA: checks\nB: checks\n"
         "*** SHOW DOWN ***\nA: shows [Ah Ad]\n*** SUMMARY ***",
         Street::river},
        {"*** FLOP *** [2c 3c 4c]\n*** TURN *** [5c]\n*** RIVER *** [6c]\nA: bets 5\nB: calls 5\n*** SUMMARY ***",
         Street::showdown},
        {"*** FLOP *** [2c 3c 4c]\n*** TURN *** [5c]\nA: shows [Ah Ad]\nB: mucks hand\n*** SUMMARY ***", Street::showdown},
        {"*** FLOP *** [2c 3c 4c]\n*** SUMMARY ***\nSeat 1: A showed [Ah Ad] and won\nSeat 2: B mucked [Kh Kd]",
         Street::showdown},
        {"*** FLOP *** [2c 3c 4c]\n*** SHOW DOWN ***\n*** SUMMARY ***", Street::flop},
        {"*** FLOP *** [2c 3c 4c]\n*** TURN *** [5c]\n*** RIVER *** [6c]\nA: calls 5\nB: raises 5 to 10\nA: folds\n"
         "*** SUMMARY ***",
         Street::river},
        {"*** RIVER *** [6c]\nA: bets 5\nB: calls 5\n*** SHOW DOWN ***\nA: checks\n*** SUMMARY ***", Street::showdown},
        {"A: folds", Street::preflop},
        {"*** TURN *** [5c]", Street::turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(P::detectFinalStreet(P::handLines(c.hand)), c.expected);
    }
}

TEST(StarsStyleShownCards, LaterShowWinsAndTheHeroKeepsDealtCards) {
    // The hero is dealt aces, but a line below shows him with kings; the dealt cards win.
    const std::vector<Card> dealt{textCard(Rank::ace, Suit::spades), textCard(Rank::ace, Suit::hearts)};
    std::vector<HandPlayer> players{{"Hero", 1, Position::sb, 10, dealt},
                                    {"Ann", 2, Position::bb, 10, std::nullopt},
                                    {"Bob", 3, Position::btn, 10, std::nullopt}};
    // Ann shows twice and the second pair replaces the first. Bob's cards are unreadable, so he
    // stays without any rather than getting an empty list. Zed is not among the players and must
    // not be added.
    const auto lines = P::handLines(
        "Ann: shows [2c 3c]\nHero: shows [Kd Kc]\nAnn: shows [4d 5d] (a straight)\nBob: shows [xx]\nZed: shows [6h 7h]\n"
        "*** SUMMARY ***");
    const auto shown = P::applyShownCards(players, lines);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].holeCards, dealt);
    EXPECT_EQ(shown[1].holeCards, (std::vector<Card>{textCard(Rank::four, Suit::diamonds), textCard(Rank::five, Suit::diamonds)}));
    EXPECT_FALSE(shown[2].holeCards);
    // With nothing shown, the players come back unchanged.
    EXPECT_EQ(P::applyShownCards(players, P::handLines("Ann: folds")), players);
}

} // namespace
} // namespace oxa
