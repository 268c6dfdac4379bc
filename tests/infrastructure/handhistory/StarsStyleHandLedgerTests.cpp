/*
 * Runs short hand texts through the ledger builder and the validation functions and checks the
 * money, the recorded issues and the error messages that come out. The helpers cut a text into
 * lines, seat a list of names and pass both on with a big blind. The validation tests work on a
 * ledger filled in by hand or directly on lines. They mostly compare the message of a thrown
 * ParseError, where an empty string stands for no error.
 */
#include "infrastructure/handhistory/StarsStyleHandLedger.h"

#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using P = StarsStyleHandTextParser;

// Seats are numbered from 1 in list order with a stack of 10 each, so the default names give Ann
// seat 1, Bob seat 2 and Hero seat 3. The stack is no limit for the ledger: the ante test invests
// 15 for Ann.
StarsStyleSeatMap seats(std::initializer_list<const char*> names) {
    StarsStyleSeatMap map;
    int seat = 1;
    for (const char* name : names) map.emplace(seat++, StarsStyleSeat{name, 10});
    return map;
}

// The big blind must fit the hand text, because it decides how much of a combined small and big
// blind post is live. Names left out of the list count as unknown players.
StarsStyleHandLedger ledgerOf(const std::string& hand, double bigBlind = 0.02,
                              std::initializer_list<const char*> names = {"Ann", "Bob", "Hero"}) {
    return P::buildLedger(P::handLines(hand), seats(names), bigBlind);
}

TEST(StarsStyleHandLedger, BalancingCashHand) {
    const std::string hand =
        "Ann: posts small blind $0.01\n"
        "Bob: posts big blind $0.02\n"
        "*** HOLE CARDS ***\n"
        "Hero: raises $0.04 to $0.06\n"
        "Ann: folds\n"
        "Bob: folds\n"
        "Uncalled bet ($0.04) returned to Hero\n"
        "Hero collected $0.05 from pot\n"
        "*** SUMMARY ***\n"
        "Total pot $0.05 | Rake $0\n"
        "Seat 3: Hero collected ($0.05)\n";
    // Ann puts in 0.01, Bob 0.02 and Hero 0.06, which makes 0.09. Of that 0.04 goes back uncalled
    // and 0.05 is collected. The collection repeated on the seat line after the summary marker
    // must not be added again.
    const auto ledger = ledgerOf(hand);
    EXPECT_TRUE(ledger.issues.empty());
    EXPECT_NEAR(ledger.totalInvested(), 0.09, 1e-12);
    EXPECT_NEAR(ledger.totalReturned(), 0.04, 1e-12);
    EXPECT_NEAR(ledger.totalCollected(), 0.05, 1e-12);
    // Net is collected plus returned minus invested: 0.05 + 0.04 - 0.06 = 0.03.
    EXPECT_NEAR(ledger.netOf("Hero"), 0.03, 1e-12);
    // A name without an entry gives exactly zero instead of an error.
    EXPECT_EQ(ledger.netOf("Nobody"), 0.0);
    // The books balance because 0.09 invested less 0.04 returned equals the reported pot of 0.05,
    // and the 0.05 collected equals that pot with no rake or fees.
    const auto totals = StarsStyleHandValidation::summaryTotals(P::handLines(hand), false, {});
    EXPECT_NO_THROW(StarsStyleHandValidation::checkAccounting(ledger, totals));
}

TEST(StarsStyleHandLedger, TwoBlindPostIsPartlyDeadMoney) {
    // With a big blind of 0.02, the post of 0.03 splits into 0.01 dead and 0.02 live. The call
    // adds 0.04 to the live part, and the flop marker closes the street at 0.06, so Ann has 0.07
    // in.
    const auto ledger = ledgerOf("Ann: posts small & big blinds $0.03\nAnn: calls $0.04\n*** FLOP ***\n");
    EXPECT_NEAR(ledger.entries.at("Ann").invested, 0.07, 1e-12);
    // With the street still open the split shows: 0.01 dead at once, 0.06 on the street.
    const auto open = ledgerOf("Ann: posts small & big blinds $0.03\nAnn: raises $0.04 to $0.06\n");
    // If the whole post counted toward the street, the raise to 0.06 would swallow it and leave
    // 0.06 here instead of 0.07.
    EXPECT_NEAR(open.entries.at("Ann").invested, 0.07, 1e-12);
    // A combined post no larger than the big blind has no excess to treat as dead, so the amount
    // must come out unchanged.
    const auto small = ledgerOf("Ann: posts small & big blinds $0.02\n");
    EXPECT_NEAR(small.entries.at("Ann").invested, 0.02, 1e-12);
}

TEST(StarsStyleHandLedger, ARaiseReplacesTheStreetTotal) {
    // "raises 3 to 6" sets Ann's street total to 6 and absorbs her bet of 1, and the turn bet
    // starts a new street: 6 + 2 = 8. A call adds to the total instead, so Bob's raise to 3 and
    // call of 3 make 6.
    const auto ledger = ledgerOf("Ann: bets 1\nBob: raises 2 to 3\nAnn: raises 3 to 6\nBob: calls 3\n*** TURN ***\nAnn: bets 2\n", 2);
    EXPECT_EQ(ledger.entries.at("Ann").invested, 8);
    EXPECT_EQ(ledger.entries.at("Bob").invested, 6);
}

TEST(StarsStyleHandLedger, CollectionsOnSeveralLinesAndWithAColon) {
    // Ann's side pot and main pot add up to 140, and Bob's line shows that a colon after the name
    // is accepted too.
    const auto ledger = ledgerOf("Ann collected 40 from side pot\nAnn collected 100 from main pot\nBob: collected 140\n"
                                 "*** SUMMARY ***\nHero collected 999\n");
    EXPECT_EQ(ledger.entries.at("Ann").collected, 140);
    EXPECT_EQ(ledger.entries.at("Bob").collected, 140);
    // Reading stops counting at the summary marker, so the 999 leaves no entry behind, not even an
    // empty one.
    EXPECT_FALSE(ledger.entries.contains("Hero"));
}

TEST(StarsStyleHandLedger, AntesGoStraightToInvested) {
    // Antes go to the player's invested sum and to a hand-wide ante total, which the accounting
    // check later uses to word its error. Ann ends with 5 + 10 = 15.
    const auto ledger = ledgerOf("Ann: posts the ante 5\nBob: posts ante 5\nAnn: posts small blind 10\n", 20);
    EXPECT_EQ(ledger.anteTotal, 10);
    EXPECT_EQ(ledger.entries.at("Ann").invested, 15);
    EXPECT_EQ(ledger.entries.at("Bob").invested, 5);
}

TEST(StarsStyleHandLedger, FoldingPlayersHaveNoEntry) {
    // A fold puts no money in and creates no entry, while Bob's check and zero call leave him with
    // one. A call of 0 is not an invalid contribution.
    const auto ledger = ledgerOf("Ann: folds\nBob: checks\nBob: calls 0\n");
    EXPECT_FALSE(ledger.entries.contains("Ann"));
    EXPECT_TRUE(ledger.entries.contains("Bob"));
    EXPECT_TRUE(ledger.issues.empty());
}

TEST(StarsStyleHandLedger, IssuesQuoteTheLine) {
    struct Case {
        const char* line;
        const char* issue;
    };
    // The issue for an unsupported forced bet quotes just the text after the player's name,
    // whereas the other issues quote the whole line. An uncalled return is invalid alike for an
    // unknown player, a zero amount or no amount.
    const Case cases[] = {
        {"Uncalled bet ($0.04) returned to Zed", "Invalid uncalled return 'Uncalled bet ($0.04) returned to Zed'"},
        {"Uncalled bet (0) returned to Ann", "Invalid uncalled return 'Uncalled bet (0) returned to Ann'"},
        {"Uncalled bet returned", "Invalid uncalled return 'Uncalled bet returned'"},
        {"Ann collected nothing from pot", "Invalid collection 'Ann collected nothing from pot'"},
        {"Ann: posts straddle $0.04", "Unsupported forced bet 'posts straddle $0.04'"},
        {"Ann: calls", "Invalid player contribution 'Ann: calls'"},
        {"Ann: posts small blind -1", "Invalid player contribution 'Ann: posts small blind -1'"},
        {"Ann: raises 4", "Missing raise total 'Ann: raises 4'"},
        {"Zed: bets 4", "Action by unknown player 'Zed: bets 4'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto ledger = ledgerOf(c.line);
        // Stops here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(ledger.issues.size(), 1u);
        EXPECT_EQ(ledger.issues[0], c.issue);
    }
    // A collection by someone who is not seated is just not a collection.
    EXPECT_TRUE(ledgerOf("Zed collected 5 from pot").issues.empty());
    // Showing cards moves no money, so an unknown name is no issue here, unlike the bet by Zed in
    // the table.
    EXPECT_TRUE(ledgerOf("Zed: shows [Ah Kd]").issues.empty());
}

// --- Validation ------------------------------------------------------------------------------

std::string messageOf(const std::function<void()>& check) {
    // An error without a message comes back as its kind number in angle brackets, so that it can't
    // be mistaken for the empty string that means nothing was thrown.
    try {
        check();
    } catch (const ParseError& error) {
        return error.message().empty() ? std::string("<kind ") + std::to_string(static_cast<int>(error.kind())) + ">"
                                       : error.message();
    }
    return "";
}

TEST(StarsStyleHandValidation, AccountingTolerance) {
    StarsStyleHandLedger ledger;
    // The totals are pot, rake and fees. An excess of 0.004 over the pot passes and 0.006 does
    // not, which places the tolerance between them. The 0.9 collected is exactly 1.0 - 0.1.
    ledger.entries["Ann"] = {1.004, 0, 0.9};
    EXPECT_EQ(messageOf([&] { StarsStyleHandValidation::checkAccounting(ledger, {1.0, 0.1, 0}); }), "");
    ledger.entries["Ann"].invested = 1.006;
    EXPECT_EQ(messageOf([&] { StarsStyleHandValidation::checkAccounting(ledger, {1.0, 0.1, 0}); }),
              "Inconsistent pot accounting (contributions total 1.006, reported 1.0)");
    // The same mismatch gets another message once the ledger holds antes, pointing to the antes as
    // the likely cause.
    ledger.anteTotal = 0.25;
    EXPECT_EQ(messageOf([&] { StarsStyleHandValidation::checkAccounting(ledger, {1.0, 0.1, 0}); }),
              "Ante accounting not recognized (contributions total 1.006 including 0.25 in antes, reported pot 1.0)");
    ledger.anteTotal = 0;
    // The 3 invested now matches the pot, so the check gets as far as the collections: 3 - 0.5 -
    // 0.25 = 2.25 was due, but 2 was collected.
    ledger.entries["Ann"] = {3, 0, 2};
    EXPECT_EQ(messageOf([&] { StarsStyleHandValidation::checkAccounting(ledger, {3, 0.5, 0.25}); }),
              "Inconsistent collection accounting (collected 2.0, pot 3.0 rake 0.5 fees 0.25)");
    // Recorded issues come before the arithmetic, which is still off here, and just the first one
    // is reported.
    ledger.issues = {"Unsupported forced bet 'posts straddle 2'", "second"};
    EXPECT_EQ(messageOf([&] { StarsStyleHandValidation::checkAccounting(ledger, {3, 0.5, 0.25}); }),
              "Unsupported forced bet 'posts straddle 2'");
}

TEST(StarsStyleHandValidation, Streets) {
    const auto check = [](const char* hand) {
        return messageOf([&] { StarsStyleHandValidation::checkStreets(P::handLines(hand)); });
    };
    EXPECT_EQ(check("*** HOLE CARDS ***\n*** FLOP *** [2c 3c 4c]\n*** SHOWDOWN ***\n*** SUMMARY ***\nBoard [2c 3c 4c]"), "");
    // A numbered street name or a second board line is enough to refuse the hand as run out more
    // than once.
    EXPECT_EQ(check("*** FIRST FLOP *** [2c 3c 4c]"), "Unsupported streets or multiple runouts");
    EXPECT_EQ(check("Board [2c 3c 4c]\nBoard [5c 6c 7c]"), "Unsupported streets or multiple runouts");
}

TEST(StarsStyleHandValidation, AnteAmount) {
    // The first ante line gives the amount; the differing 40 after it is not an error.
    EXPECT_EQ(StarsStyleHandValidation::anteAmount(P::handLines("x\nAnn: posts the ante 30\nBob: posts ante 40")), 30.0);
    // An ante line without a readable amount ends the search, so the 40 on the next line is not
    // used instead.
    EXPECT_FALSE(StarsStyleHandValidation::anteAmount(P::handLines("Ann: posts the ante\nBob: posts ante 40")));
    EXPECT_FALSE(StarsStyleHandValidation::anteAmount(P::handLines("Ann: posts small blind 5")));
}

TEST(StarsStyleHandValidation, Seats) {
    const auto check = [](const char* hand, int size = 9) {
        return messageOf([&] { StarsStyleHandValidation::parseSeats(P::handLines(hand), size); });
    };
    // The last line has no chip count, so it is not taken as a seat line and does not clash with
    // seat 1 above. Seat 9 is still within the default table size of 9.
    EXPECT_EQ(check("Seat 1: Ann (5 in chips)\nSeat 9: Bob (5 in chips)\nSeat 1: Ann (button) folded"), "");
    EXPECT_EQ(check("Seat 1: Ann (0 in chips)\nSeat 2: Bob (5 in chips)"), "Invalid or duplicate seat");
    EXPECT_EQ(check("Seat 1: Ann (5 in chips)\nSeat 10: Bob (5 in chips)"), "Invalid or duplicate seat");
    EXPECT_EQ(check("Seat 1: Ann (5 in chips)\nSeat 2: Ann (5 in chips)"), "Invalid or duplicate seat");
    EXPECT_EQ(check("Seat 1: Ann (5 in chips)\nSeat 1: Bob (5 in chips)"), "Invalid or duplicate seat");
    // One seat is as bad as none: a hand needs at least two players.
    EXPECT_EQ(check("Seat 1: Ann (5 in chips)"), "No seats parsed");
    // Seats are looked up by number, so their order in the text does not matter.
    EXPECT_EQ(StarsStyleHandValidation::parseSeats(P::handLines("Seat 2: Ann ($1,000 in chips)\nSeat 1: Bob (5 in chips)"), 6)
                  .at(2),
              (StarsStyleSeat{"Ann", 1000}));
}

TEST(StarsStyleHandValidation, HeroHoleCards) {
    // Dealt lines without cards are passed over as long as another one shows cards.
    const auto hero = StarsStyleHandValidation::heroHoleCards(P::handLines("Dealt to Ann\nDealt to Hero [Ah Kd]\nDealt to Bob"));
    EXPECT_EQ(hero.name, "Hero");
    EXPECT_EQ(hero.cards, (std::vector<Card>{{Rank::ace, Suit::hearts}, {Rank::king, Suit::diamonds}}));

    // Returns the error itself, or nothing if the hand was accepted, so that errors can be
    // compared as a whole and not just by message.
    const auto kind = [](const char* hand) {
        try {
            StarsStyleHandValidation::heroHoleCards(P::handLines(hand));
        } catch (const ParseError& error) {
            return std::optional<ParseError>(error);
        }
        return std::optional<ParseError>();
    };
    EXPECT_EQ(kind("Ann: folds"), ParseError::missingHeroInfo());
    EXPECT_EQ(kind("Dealt to Bob"), ParseError::missingHoleCards());
    EXPECT_EQ(kind("Dealt to Bob [Ah Ah]"), ParseError::invalidFormat("Invalid hero hole cards"));
    EXPECT_EQ(kind("Dealt to Bob [Ah Kd Qc]"), ParseError::invalidFormat("Invalid hero hole cards"));
    // The unreadable third token must count: a reader that skips it, as parseCards does, would be
    // left with two valid cards.
    EXPECT_EQ(kind("Dealt to Bob [Ah Kd Xx]"), ParseError::invalidFormat("Invalid hero hole cards"));
    EXPECT_EQ(kind("Dealt to Bob [Ah Kd]\nDealt to Ann [2c 3c]"),
              ParseError::invalidFormat("Ambiguous hero: multiple players were dealt hole cards"));
    // Repeating the same player's line is not ambiguous; a second player with cards is.
    EXPECT_FALSE(kind("Dealt to Bob [Ah Kd]\nDealt to Bob [Ah Kd]"));
}

TEST(StarsStyleHandValidation, Cards) {
    const std::vector<Card> hero{{Rank::ace, Suit::hearts}, {Rank::king, Suit::diamonds}};
    // The board cards and the hand text are passed separately, so a case can break one and leave
    // the other valid.
    const auto check = [&](const char* hand, std::vector<Card> board, std::vector<Card> heroCards) {
        return messageOf([&] { StarsStyleHandValidation::checkCards(P::handLines(hand), board, heroCards); });
    };
    const Card c2{Rank::two, Suit::clubs}, c3{Rank::three, Suit::clubs}, c4{Rank::four, Suit::clubs};
    EXPECT_EQ(check("*** FLOP *** [2c 3c 4c]", {c2, c3, c4}, hero), "");
    // Two cards are no possible board, and the next case fails because the hero's ace is also on
    // the board.
    EXPECT_EQ(check("", {c2, c3}, hero), "Invalid or repeated cards");
    EXPECT_EQ(check("", {c2, c3, hero[0]}, hero), "Invalid or repeated cards");
    EXPECT_EQ(check("", {}, {hero[0], hero[0]}), "Invalid or repeated cards");
    // The parsed cards are valid or empty here, so the error must come from the brackets in the
    // text itself, once for an unreadable card and once for a repeated one.
    EXPECT_EQ(check("*** FLOP *** [Ah Kd Xx]", {}, {c2, c3}), "Invalid board cards");
    EXPECT_EQ(check("Board [2c 2c 4c]", {}, hero), "Invalid board cards");
}

TEST(StarsStyleHandValidation, SummaryTotals) {
    const auto totals = [](const char* line, bool tournament, std::vector<std::string> labels = {}) {
        return StarsStyleHandValidation::summaryTotals(P::handLines(std::string("*** SUMMARY ***\n") + line), tournament,
                                                       labels);
    };
    const auto message = [&](const char* line, bool tournament, std::vector<std::string> labels = {}) {
        return messageOf([&] { totals(line, tournament, labels); });
    };
    // Deductions of zero are accepted whatever their label, since they take nothing from the pot.
    EXPECT_EQ(totals("Total pot 1,500 | Rake 0 | Jackpot 0 | Bingo 0", false), (StarsStyleSummaryTotals{1500, 0, 0}));
    EXPECT_EQ(message("Total pot $1.00 | Rake $0.05 | Jackpot $0.01", false), "Unsupported pot deduction");
    // A label passed by the caller turns that deduction into a fee, kept apart from the rake.
    const auto splash = totals("Total pot $2 | Rake $0.10 | Splash Fee $0.20", false, {"Splash Fee"});
    EXPECT_DOUBLE_EQ(splash.fees, 0.2);
    EXPECT_DOUBLE_EQ(splash.rake, 0.1);
    // Tournament hands may leave the rake out and then count as having none; the same line is
    // refused for a cash hand.
    EXPECT_EQ(totals("Total pot 3,000", true), (StarsStyleSummaryTotals{3000, 0, 0}));
    EXPECT_EQ(message("Total pot 3,000", false), "Missing or invalid rake");
    EXPECT_EQ(message("Total pot $1 | Rake $2", false), "Missing or invalid rake");
    // Rake and fees are checked together: 0.5 + 0.6 is more than the pot of 1, though neither
    // exceeds it alone.
    EXPECT_EQ(message("Total pot $1 | Rake $0.5 | Splash Fee $0.6", false, {"Splash Fee"}), "Missing or invalid rake");
    EXPECT_EQ(message("Total pot 0 | Rake 0", false), "Missing or invalid total pot");
    EXPECT_EQ(message("Total pot $1 | Rake $0 | Jackpot", false), "Unsupported pot deduction");
    // The space after the marker must not hide it; handLines trims the line first.
    EXPECT_EQ(messageOf([] {
                  StarsStyleHandValidation::summaryTotals(P::handLines("*** SUMMARY *** \nTotal pot 5 | Rake 0"), false, {});
              }),
              "");
    // A total pot counts only after the summary marker, so this one is reported as missing.
    EXPECT_EQ(messageOf([] {
                  StarsStyleHandValidation::summaryTotals(P::handLines("Total pot 5 | Rake 0"), false, {});
              }),
              "Missing or invalid total pot");
}

} // namespace
} // namespace oxa
