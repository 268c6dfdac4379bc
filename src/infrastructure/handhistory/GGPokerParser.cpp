/*
 * Turns the text of a single hand into a ParsedHand, or throws at the first thing it can't accept,
 * so no partly filled hand gets out. Control runs from parse through parseHand, which refuses
 * unsupported games first, then reads the header, the table line and the seats, and passes the
 * rest to validatedBody. That function works out positions, hero, actions, board and money, and
 * checks the cards and the accounting on the way. The methods share no changing state: results
 * travel in local structs, and the patterns are constants built on first use.
 */
#include "infrastructure/handhistory/GGPokerParser.h"

#include "domain/money/PokerCurrency.h"
#include "infrastructure/handhistory/ParseError.h"
#include "support/Regex.h"
#include "support/Text.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <algorithm>
#include <limits>

namespace oxa {

namespace {

using handtext::fail;

// The pattern is a function-local static, here and in the functions below, so it is compiled once
// on the first call, and C++ guarantees that this is done once even when threads race for it.
const Regex& tournamentNumberPattern() {
    static const Regex pattern(R"(Tournament\s+#(\d+))");
    return pattern;
}

// Tied to the end of the header: text after the time, apart from white space, prevents a match,
// and parseHand then reports a missing timestamp.
const Regex& headerTimePattern() {
    static const Regex pattern(R"((\d{4}/\d{2}/\d{2}\s+\d{1,2}:\d{2}:\d{2})\s*$)");
    return pattern;
}

// Groups 1 and 3 are the optional signs, 2 and 4 the amounts: "$0.05/$0.10" gives "$", "0.05",
// "$", "0.10". The date has the same shape, so callers take the first match and rely on the blinds
// standing before it. Without blinds, "2024/05" out of "2024/05/01" would match, but it has no
// sign, so the hand is still refused.
const Regex& cashBlindsPattern() {
    static const Regex pattern(R"((\p{Sc})?([\d.,]+)\s*/\s*(\p{Sc})?([\d.,]+))");
    return pattern;
}

// Groups are level, small blind, big blind and the optional inner ante: "Level12(500/1,000(100))"
// gives "12", "500", "1,000" and "100". Without the inner brackets group 4 is absent, which
// parseTournamentLevel treats differently from an ante it can't read.
const Regex& tournamentLevelPattern() {
    static const Regex pattern(
        R"(Level\s*([^()\s]+)\s*\(\s*([\d.,]+)\s*/\s*([\d.,]+)\s*(?:\(\s*([^()]*?)\s*\))?\s*\))");
    return pattern;
}

// "Hold'em No Limit" in exact letter case, and no short deck in any.
void requireGGNoLimitHoldem(std::string_view header) {
    if (header.find("Hold'em No Limit") == std::string_view::npos ||
        text::containsIgnoringCase(header, "short deck")) {
        throw ParseError::unsupportedGame();
    }
}

// A straddle is a forced bet the ledger does not read: the hand would fail on its accounting,
// whose numbers tell the player nothing. It is refused in the words the other sites use.
// GGPoker writes "name: straddle $0.04"; the Stars form "posts straddle" is refused alike.
void refuseStraddles(const StarsStyleHandLines& lines) {
    // The scan ends at the summary, so wording below that line can't cause a refusal.
    for (std::string_view line : lines) {
        if (line.starts_with("*** SUMMARY ***")) return;
        if (line.find(": straddle ") != std::string_view::npos || line.find(": posts straddle ") != std::string_view::npos)
            fail("Straddles are not supported");
    }
}

// What readGGTableLine returns keeps 2 <= size <= 10 and 1 <= buttonSeat <= size.
struct TableInformation {
    std::string name;
    int size = 0;
    int buttonSeat = 0;
};

// The first line that begins with "Table": size first, then the quoted name, then the button.
TableInformation readGGTableLine(const StarsStyleHandLines& lines) {
    std::string_view tableLine;
    for (std::string_view line : lines) {
        if (line.starts_with("Table")) {
            tableLine = line;
            break;
        }
    }
    // With no "Table" line the searched text stays empty, no digits can be captured, and the hand
    // fails on this size check.
    const auto sizeMatch = StarsStyleHandTextParser::tableSizePattern().firstMatch(tableLine);
    const auto size = sizeMatch ? handHistoryDecimalInteger(sizeMatch->groupOrEmpty(1)) : std::nullopt;
    if (!size || *size < 2 || *size > 10) fail("Missing or unsupported table size");

    const auto nameMatch = StarsStyleHandTextParser::tableNamePattern().firstMatch(tableLine);
    const std::string name = nameMatch ? std::string(nameMatch->groupOrEmpty(1)) : std::string("Unknown");
    if (name == "Unknown") fail("Missing or invalid table information");

    const auto buttonMatch = StarsStyleHandTextParser::buttonPattern().firstMatch(tableLine);
    const auto button = buttonMatch ? handHistoryDecimalInteger(buttonMatch->groupOrEmpty(1)) : std::nullopt;
    // Only the range is checked here. Whether anyone sits in that seat isn't known until the seats
    // are read, so validatedBody settles it through resolveButtonSeat.
    if (!button || *button < 1 || *button > *size) fail("Missing or invalid table information");
    return TableInformation{name, *size, *button};
}

} // namespace

// Takes ASCII digits only, so a sign, space or comma gives none, while leading zeros are fine
// ("007" is 7). The limit is tested after each digit, so value never grows past ten times the int
// maximum and can't overflow long long; "2147483648" gives none.
std::optional<int> handHistoryDecimalInteger(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

// One pattern serves canParse, completeHands, parse and parseHand, so they agree on what begins a
// hand. Group 1 is the hand number, which may hold letters.
const Regex& GGPokerParser::handStartPattern() {
    static const Regex pattern(R"(^\s*Poker\s+Hand\s+#([A-Za-z0-9]+):)", Regex::caseInsensitive);
    return pattern;
}

const HandHistoryTimestampFormatter& GGPokerParser::timestampFormatter() { return HandHistoryTimestampFormatter::utc(); }

bool GGPokerParser::canParse(std::string_view text) const { return handStartPattern().contains(text); }

CompleteHandText GGPokerParser::completeHands(std::string_view text) const {
    return StarsStyleHandTextParser::completeHands(text, handStartPattern());
}

HandHistoryParseResult GGPokerParser::parse(std::string_view text) const {
    return parseFile(text, handStartPattern(), siteName_, HoleCardCheck::dealtToPrefixWithBracket,
                     [this](std::string_view handText, std::string_view site) { return parseHand(handText, site); });
}

// The refusals come before any field is read, so an unsupported game or a straddle is reported as
// such and not as some missing field. The site name is taken from the argument, not from
// siteName_.
ParsedHand GGPokerParser::parseHand(std::string_view handText, std::string_view siteName) const {
    const StarsStyleHandLines lines = StarsStyleHandTextParser::handLines(handText);
    if (lines.empty()) fail("Empty hand");
    const std::string_view header = lines.front();
    requireGGNoLimitHoldem(header);
    refuseStraddles(lines);
    StarsStyleHandValidation::checkStreets(lines);

    const auto handNumber = handStartPattern().firstMatch(header);
    if (!handNumber) fail("No hand number found");

    const auto time = headerTimePattern().firstMatch(header);
    // A time that is absent and one the formatter can't read end in the same error. The header
    // time is taken as UTC.
    const auto timestamp = time ? timestampFormatter().date(time->groupOrEmpty(1)) : std::nullopt;
    if (!timestamp) fail("Missing timestamp");

    ParsedHand hand;
    // The id takes nothing from the hand text, so it can't show that two texts hold the same hand;
    // site and handNumber can.
    hand.id = Uuid::timeOrdered();
    hand.site = std::string(siteName);
    hand.handNumber = std::string(handNumber->groupOrEmpty(1));
    hand.timestamp = *timestamp;

    // This test alone picks the branch. A header without "Tournament #" is read as a cash game and
    // must then carry blinds with a currency sign.
    const bool isTournament = header.find("Tournament #") != std::string_view::npos;
    if (isTournament) {
        const auto tournament = tournamentNumberPattern().firstMatch(header);
        if (!tournament) fail("No tournament ID found");
        const TournamentLevel level = parseTournamentLevel(header);
        TournamentContext context;
        context.tournamentId = std::string(tournament->groupOrEmpty(1));
        context.level = level.level;
        // An ante in the header wins; the hand's own lines are consulted only when the header
        // names none.
        context.ante = level.ante ? level.ante : StarsStyleHandValidation::anteAmount(lines);
        hand.gameFormat = GameFormat::tournament;
        hand.tournamentContext = std::move(context);
        hand.blinds = Blinds{level.smallBlind, level.bigBlind};
    } else {
        // parseCashCurrency searches the same header with the same pattern, so the amounts here
        // and the signs there come from the same match.
        const auto blinds = cashBlindsPattern().firstMatch(header);
        const auto small = blinds ? StarsStyleHandTextParser::parseAmount(blinds->groupOrEmpty(2)) : std::nullopt;
        const auto big = blinds ? StarsStyleHandTextParser::parseAmount(blinds->groupOrEmpty(4)) : std::nullopt;
        if (!small || !big) fail("No blinds found");
        hand.gameFormat = GameFormat::cash;
        hand.currencyCode = parseCashCurrency(header);
        hand.blinds = Blinds{*small, *big};
    }

    const TableInformation table = readGGTableLine(lines);
    hand.tableName = table.name;
    hand.tableSize = table.size;

    const StarsStyleSeatMap seats = StarsStyleHandValidation::parseSeats(lines, table.size);
    // The empty list means that no deduction labels are allowed for these hands. The button seat
    // is taken back from the body, since the resolved seat may differ from the declared one.
    ValidatedBody body = validatedBody(lines, seats, table.buttonSeat, hand.blinds.big, isTournament, {});
    hand.buttonSeat = body.buttonSeat;
    hand.heroUsername = std::move(body.heroUsername);
    hand.heroSeat = body.heroSeat;
    hand.heroPosition = body.heroPosition;
    hand.heroHoleCards = std::move(body.heroHoleCards);
    hand.board = std::move(body.board);
    hand.finalStreet = body.finalStreet;
    hand.pot = body.pot;
    hand.rake = body.rake;
    hand.heroResult = body.heroResult;
    hand.players = std::move(body.players);
    hand.actions = std::move(body.actions);
    // Runs last because it looks at the finished hand, with its blinds, stacks, actions and
    // results all filled in.
    StarsStyleHandValidation::checkAmountsFinite(hand);
    return hand;
}

GGPokerParser::TournamentLevel GGPokerParser::parseTournamentLevel(std::string_view headerLine) {
    // The last match counts, so text of the same shape earlier in the header, such as in a
    // tournament's name, is passed over.
    const auto match = tournamentLevelPattern().lastMatch(headerLine);
    if (!match || !match->group(1) || !match->group(2) || !match->group(3)) fail("No tournament level found");
    const auto small = StarsStyleHandTextParser::parseAmount(*match->group(2));
    const auto big = StarsStyleHandTextParser::parseAmount(*match->group(3));
    if (!small || !big) fail("No tournament blinds found");
    std::optional<double> ante;
    // Brackets that hold no readable amount refuse the hand. Treating them as no ante would hide
    // the problem behind parseHand's fallback.
    if (const auto anteText = match->group(4)) {
        ante = StarsStyleHandTextParser::firstAmount(*anteText);
        if (!ante) fail("Invalid tournament ante");
    }
    return TournamentLevel{std::string(*match->group(1)), *small, *big, ante};
}

// Collects the distinct signs of both blinds: "$0.05/$0.10" and "$0.05/0.10" each give one sign
// and pass, "$0.05/€0.10" gives two and is refused, and no sign at all is refused too.
std::string GGPokerParser::parseCashCurrency(std::string_view headerLine) {
    const auto match = cashBlindsPattern().firstMatch(headerLine);
    if (!match) fail("No currency found");
    std::vector<std::string_view> signs;
    for (size_t group : {1u, 3u}) {
        const auto sign = match->group(group);
        if (sign && !sign->empty() && std::find(signs.begin(), signs.end(), *sign) == signs.end()) {
            signs.push_back(*sign);
        }
    }
    if (signs.empty()) fail("No currency found");
    if (signs.size() > 1) fail("Conflicting blind currencies");
    auto code = PokerCurrency::code(signs.front());
    if (!code) throw ParseError::invalidFormat("Unsupported currency '" + std::string(signs.front()) + "'");
    return *code;
}

// Order matters: the occupied seats settle the button, the button settles the positions, and the
// actions need those positions. Any check that fails throws, so a returned body has passed them
// all.
GGPokerParser::ValidatedBody GGPokerParser::validatedBody(const StarsStyleHandLines& lines,
                                                          const StarsStyleSeatMap& seats, int declaredButtonSeat,
                                                          double bigBlind, bool isTournament,
                                                          const std::vector<std::string>& allowedDeductionLabels) {
    ValidatedBody body;
    std::vector<int> occupiedSeats;
    occupiedSeats.reserve(seats.size());
    for (const auto& [seat, player] : seats) occupiedSeats.push_back(seat);
    body.buttonSeat = StarsStyleHandTextParser::resolveButtonSeat(declaredButtonSeat, occupiedSeats);

    StarsStyleHeroHoleCards hero = StarsStyleHandValidation::heroHoleCards(lines);
    // The hero is found by exact name, so hole cards dealt to a name that has no seat refuse the
    // hand.
    const auto heroSeat = std::find_if(seats.begin(), seats.end(),
                                       [&](const auto& entry) { return entry.second.name == hero.name; });
    if (heroSeat == seats.end()) throw ParseError::missingHeroInfo();
    body.heroSeat = heroSeat->first;

    const std::map<int, Position> positions = TablePositions::positionsBySeat(occupiedSeats, body.buttonSeat);
    auto positionOf = [&](int seat) {
        const auto found = positions.find(seat);
        return found == positions.end() ? Position::unknown : found->second;
    };
    body.heroPosition = positionOf(body.heroSeat);

    body.players.reserve(seats.size());
    for (const auto& [seat, player] : seats) {
        HandPlayer handPlayer;
        handPlayer.username = player.name;
        handPlayer.seat = seat;
        handPlayer.position = positionOf(seat);
        handPlayer.startingStack = player.stack;
        // Only the hero's cards are known at this point; applyShownCards handles the cards other
        // players showed.
        if (player.name == hero.name) handPlayer.holeCards = hero.cards;
        body.players.push_back(std::move(handPlayer));
    }

    body.actions = StarsStyleHandTextParser::parseActions(lines, positions, seats, hero.name);
    body.finalStreet = StarsStyleHandTextParser::detectFinalStreet(lines);
    body.board = StarsStyleHandTextParser::parseBoard(lines);
    StarsStyleHandValidation::checkCards(lines, body.board, hero.cards);

    // The totals come from the summary and the ledger from the lines of play. They are checked
    // against each other before pot and rake are taken from the one and the hero's result from the
    // other.
    const StarsStyleSummaryTotals totals =
        StarsStyleHandValidation::summaryTotals(lines, isTournament, allowedDeductionLabels);
    const StarsStyleHandLedger ledger = StarsStyleHandTextParser::buildLedger(lines, seats, bigBlind);
    StarsStyleHandValidation::checkAccounting(ledger, totals);
    body.pot = totals.totalPot;
    body.rake = totals.rake;
    body.heroResult = ledger.netOf(hero.name);

    body.players = StarsStyleHandTextParser::applyShownCards(std::move(body.players), lines);
    body.players = StarsStyleHandTextParser::applyCollections(std::move(body.players), ledger);
    // The hero's name and cards are moved out last, because the steps above, from parseActions to
    // netOf, still read them.
    body.heroUsername = std::move(hero.name);
    body.heroHoleCards = std::move(hero.cards);
    return body;
}

} // namespace oxa
