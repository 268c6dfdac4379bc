#pragma once

#include "application/import/CanonicalHandSourceAdapter.h"
#include "domain/hand/Card.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/HandPlayer.h"
#include "domain/hand/Position.h"
#include "infrastructure/handhistory/StarsStyleHandLedger.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class Regex;

// The lines of one hand: its text split at "\n", each line trimmed of spaces and tabs, empty
// lines kept. The views point into the hand text (or into lines a site parser rewrote), which
// must outlive them.
using StarsStyleHandLines = std::vector<std::string_view>;

// One seat of the seat map: the player sitting there and the stack the hand started with.
struct StarsStyleSeat {
    std::string name;
    double stack = 0;

    friend bool operator==(const StarsStyleSeat&, const StarsStyleSeat&) = default;
};

// Seat number to its player; a seat occurs once. Ordered by seat number.
using StarsStyleSeatMap = std::map<int, StarsStyleSeat>;

// A seat line as read: "Seat 4: Bob (1,500 in chips)".
struct StarsStyleSeatLine {
    int seat = 0;
    std::string name;
    double stack = 0;

    friend bool operator==(const StarsStyleSeatLine&, const StarsStyleSeatLine&) = default;
};

// One entry of the player list; `name` points into the seat map it was made from.
struct StarsStylePlayer {
    std::string_view name;
    int seat = 0;
};

// Players longest name first, so that a name that is a prefix of another never takes the
// other's lines.
using StarsStylePlayerList = std::vector<StarsStylePlayer>;

// A line that belongs to a player: "Name: rest".
struct StarsStylePlayerLine {
    std::string_view name;
    int seat = 0;
    std::string_view rest;
};

// One hand as cut out of a file's text.
struct StarsStyleHandText {
    std::string text;
    // The next hand's start line began inside this hand's last line (a crashed client or a
    // careless concatenation glued them): the hand was cut off there.
    bool cutShort = false;

    friend bool operator==(const StarsStyleHandText&, const StarsStyleHandText&) = default;
};

// The reader of the hand body that PokerStars, GGPoker and CoinPoker share: seats, button,
// actions, cards, board, showdown and the money ledger. It keeps no state; every operation is
// a pure function of its arguments and may run on any number of threads at once. Each site
// parser reads its own header lines and calls these for the rest.
struct StarsStyleHandTextParser {
    // Shared patterns (ICU syntax, compiled once per process).
    static const Regex& tableNamePattern();   // "Table '([^']+)'"
    static const Regex& tableSizePattern();   // "(\d+)-max"
    static const Regex& buttonPattern();      // "Seat #(\d+) is the button"
    static const Regex& amountPattern();      // group 1 minus sign, group 2 number text
    static const Regex& raiseTotalPattern();  // "to" then an amount

    // --- Amounts -------------------------------------------------------------------------

    // The number of an amount text: everything but digits, "." and "," is dropped, the
    // separators are normalised, and the rest must be a plain decimal number.
    static std::optional<double> parseAmount(std::string_view text);
    // "1.234,56" and "1,234.56" both give "1234.56"; a trailing three-digit group is always
    // read as thousands.
    static std::string normalizedAmountText(std::string_view text);
    // The first amount of a text; a minus sign in front of it makes it no amount.
    static std::optional<double> firstAmount(std::string_view text);
    // The total of a raise ("to $0.12"); a minus sign makes it no amount.
    static std::optional<double> raiseTotal(std::string_view text);

    // --- Hands in a file -----------------------------------------------------------------

    // The hands of a file's text: each starts at a line in which `handHeader` finds a match;
    // text before the first header is dropped; line ends and byte-order marks are normalised.
    // A hand start found inside a line (past its first non-blank character) begins a new hand
    // there, and the hand it cut off is marked `cutShort`. `handHeader` must be anchored with
    // "^" and its matches must hold "Hand", white space and "#", as every site's hand start
    // does: only there is a hand start looked for inside a line.
    // `headerMarker`, when given, is a text that every line the pattern can match contains
    // (the "#" of every site's hand start): other lines skip the pattern, which keeps long
    // files fast. It never changes the result.
    static std::vector<StarsStyleHandText> splitHandTexts(std::string_view fileText, const Regex& handHeader,
                                                          std::string_view headerMarker = {});
    // The texts of splitHandTexts.
    static std::vector<std::string> splitHands(std::string_view fileText, const Regex& handHeader,
                                               std::string_view headerMarker = {});
    // True when the hand has a "*** SUMMARY ***" line followed by a "Total pot" line.
    static bool isCompleteHand(std::string_view handText);
    // The hands of the text, in file order, joined with "\n\n", but for a last hand that is not
    // complete (the file may still be being written). An incomplete hand before the last is
    // kept, a hand cut off by the next hand's start glued to that hand as in the file: the
    // reader then refuses it as incomplete instead of losing it without a word.
    static std::string completeHandText(std::string_view fileText, const Regex& handHeader,
                                        std::string_view headerMarker = {});
    // The same, telling whether every hand of the text was kept, and whether its last hand is
    // still unfinished (with the player its "Dealt to" line names).
    static CompleteHandText completeHands(std::string_view fileText, const Regex& handHeader,
                                          std::string_view headerMarker = {});
    // The hand lines of a hand text.
    static StarsStyleHandLines handLines(std::string_view handText);

    // --- Seats and players ---------------------------------------------------------------

    static std::optional<StarsStyleSeatLine> parseSeatLine(std::string_view line);
    // The filter every site applies before parseSeatLine: keeps summary lines out.
    static bool isSeatLine(std::string_view line);
    // The declared seat when occupied, else the next occupied seat above it, wrapping round.
    static int resolveButtonSeat(int declaredSeat, const std::vector<int>& occupiedSeats);
    static StarsStylePlayerList playersByNameLength(const StarsStyleSeatMap& seats);
    static std::optional<StarsStylePlayerLine> splitPlayerLine(std::string_view line,
                                                               const StarsStylePlayerList& players);

    // --- Actions -------------------------------------------------------------------------

    static std::vector<HandAction> parseActions(const StarsStyleHandLines& lines,
                                                const std::map<int, Position>& positionsBySeat,
                                                const StarsStyleSeatMap& seats, std::string_view heroName);
    static std::optional<HandAction> parseAction(std::string_view rest, Street street,
                                                 std::string_view playerName, Position position, bool isHero);
    static bool isShowdownMarker(std::string_view line);

    // --- Cards, board and showdown -------------------------------------------------------

    static std::optional<Card> parseCard(std::string_view token);
    // The cards among the space-separated tokens of a text; other tokens are skipped.
    static std::vector<Card> parseCards(std::string_view text);
    // The cards between the first "[" and the last "]".
    static std::vector<Card> bracketedCards(std::string_view text);
    // Every "[...]" group of a line, trimmed, empty groups left out.
    static std::vector<std::string_view> bracketGroups(std::string_view line);
    static std::vector<Card> parseBoard(const StarsStyleHandLines& lines);
    static Street detectFinalStreet(const StarsStyleHandLines& lines);
    // Players without hole cards get those they showed; the hero keeps the dealt cards.
    static std::vector<HandPlayer> applyShownCards(std::vector<HandPlayer> players,
                                                   const StarsStyleHandLines& lines);

    // --- Money ---------------------------------------------------------------------------

    // Never fails; problems go to the ledger's issues.
    static StarsStyleHandLedger buildLedger(const StarsStyleHandLines& lines, const StarsStyleSeatMap& seats,
                                            double bigBlind);
    // Every player who took chips from the pot gets the ledger's collected amount.
    static std::vector<HandPlayer> applyCollections(std::vector<HandPlayer> players,
                                                    const StarsStyleHandLedger& ledger);
};

} // namespace oxa
