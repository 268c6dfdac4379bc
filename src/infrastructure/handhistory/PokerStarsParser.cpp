/*
 * Turns PokerStars text into ParsedHand values: parse gives the file driver the hand-start pattern
 * and parseHand as the reader of one hand. parseHand works from the header (game, number, time,
 * blinds, currency, tournament) to the table, seats and hero, then to actions, pot and results.
 * The order matters, since positions need the seats and the button, and the ledger needs the big
 * blind. A required part that is missing throws ParseError, while optional parts fall back to a
 * default or stay empty. The patterns are function-local statics, compiled on first use.
 */
#include "infrastructure/handhistory/PokerStarsParser.h"

#include "domain/money/PokerCurrency.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/PokerStarsHandHistorySegmenter.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"
#include "support/Uuid.h"
#include "support/Regex.h"
#include "support/TrimmedView.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <algorithm>
#include <charconv>

namespace oxa {
namespace {

using handtext::startsWith;
using handtext::contains;
using handtext::isAsciiDigit;
using handtext::readDecimalInt;

// The first "#" with digits wins. In "PokerStars Hand #12: Tournament #34, ..." that is 12,
// because the hand number comes before the tournament number.
const Regex& handNumberPattern() {
    static const Regex pattern(R"(#(\d+))");
    return pattern;
}

// Groups 1 and 3 are the optional currency signs, 2 and 4 the small and big blind: "$0.50/$1.00"
// gives "$", "0.50", "$", "1.00".
const Regex& blindsPattern() {
    static const Regex pattern("([$€£])?([\\d.,]+)\\s*/\\s*([$€£])?([\\d.,]+)");
    return pattern;
}

const Regex& tournamentPattern() {
    static const Regex pattern(R"(Tournament #(\d+))");
    return pattern;
}

const Regex& buyInPattern() {
    static const Regex pattern(R"(Tournament #\d+,\s+(.+?)\s+Hold'em)");
    return pattern;
}

// "Level IV (50/100)" gives "IV", "50" and "100". parseHand uses only the first group, as the
// blinds come from blindsPattern.
const Regex& levelPattern() {
    static const Regex pattern(R"(Level\s+([^(]+?)\s+\(([\d.,]+)\s*/\s*([\d.,]+)\))");
    return pattern;
}

// The name is matched lazily because it may hold spaces: "Dealt to Big Al [Ah Kd]" gives "Big Al"
// and "Ah Kd".
const Regex& heroPattern() {
    static const Regex pattern(R"(Dealt to (.+?) \[(.+)\])");
    return pattern;
}

const Regex& rakePattern() {
    static const Regex pattern("Rake\\s+(?:[$€£])?([\\d.,]+)");
    return pattern;
}

// Every hand-start line holds a "#"; lines without one need not be tried against the pattern.
constexpr std::string_view handStartMarker = "#";

// The header up to its first date ("2024/01/15"), where the blinds must be: the date's
// "2024/01" would otherwise read as a pair of blinds in a header that has none.
std::string_view beforeFirstDate(std::string_view header) {
    // In the shape, "d" stands for any ASCII digit and other characters stand for themselves. The
    // loop bound keeps at + i inside the header, so a header shorter than the shape is never
    // indexed.
    constexpr std::string_view shape = "dddd/dd/dd";
    for (size_t at = 0; at + shape.size() <= header.size(); ++at) {
        bool date = true;
        for (size_t i = 0; i < shape.size() && date; ++i)
            date = shape[i] == 'd' ? isAsciiDigit(header[at + i]) : header[at + i] == shape[i];
        if (date) return header.substr(0, at);
    }
    return header;
}

// Where the blinds pattern's first match can start at the earliest: at the run of amount
// characters just before the first "/" that follows such a run across white space, or at the
// currency sign before that run. A match needs such a run and "/", the pattern reads nothing
// before its start, and the run is all its amount part can be, so searching from there finds the
// same first match without trying every digit of the hand number before it. A text with any
// character beyond ASCII but the pattern's own currency signs is searched whole.
size_t earliestBlindsStart(std::string_view text) {
    constexpr std::string_view euro = "\xE2\x82\xAC";
    constexpr std::string_view pound = "\xC2\xA3";
    const auto isAmountCharacter = [](char c) { return isAsciiDigit(c) || c == '.' || c == ','; };
    // The pattern's white space in ASCII.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
    // A currency sign is stepped over by its length less one, as the loop's own increment adds the
    // last byte. Any other byte beyond ASCII gives up the shortcut and returns 0.
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            if (text.substr(i).starts_with(euro)) i += euro.size() - 1;
            else if (text.substr(i).starts_with(pound)) i += pound.size() - 1;
            else return 0;
        }
    }
    // For "Limit ($0.50/$1.00" the slash is reached first, then start walks back over "0.50" to
    // its "0", and the "$" before it moves the result one place further left.
    for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1)) {
        size_t end = slash;
        while (end > 0 && isSpace(text[end - 1])) --end;
        // This slash has no amount before it, so it cannot belong to a pair of blinds and the next
        // one is tried.
        if (end == 0 || !isAmountCharacter(text[end - 1])) continue;
        size_t start = end - 1;
        while (start > 0 && isAmountCharacter(text[start - 1])) --start;
        if (start >= 1 && text[start - 1] == '$') return start - 1;
        if (text.substr(0, start).ends_with(euro)) return start - euro.size();
        if (text.substr(0, start).ends_with(pound)) return start - pound.size();
        return start;
    }
    // No slash qualified. Searching the whole text leaves it to the pattern to report that there
    // is no match.
    return 0;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What may stand just before "Hold'em No Limit" in the header: the hand number's colon, a
// mixed game's "(", a tournament's comma or its buy-in ("$0.98+$0.12 USD", "100+10",
// "Freeroll"). Any other word names a variant whose name ends in "Hold'em No Limit": the
// two-board "Split Hold'em", the 36-card "6+ Hold'em" and the like.
bool isWordBeforePlainHoldem(std::string_view word) {
    // Nothing stands before the game name, so no variant is named.
    if (word.empty()) return true;
    const char last = word.back();
    if (last == ':' || last == '(' || last == ',') return true;
    // Must come before the test for letters: "6+" has none and would be accepted there as if it
    // were a buy-in such as "100+10".
    if (last == '+') return false;
    if (std::none_of(word.begin(), word.end(), isAsciiLetter)) return true;
    // Two to four capitals pass as a currency code, as in "$0.98+$0.12 USD". "Split" fails on its
    // lower-case letters.
    const bool currencyCode = word.size() >= 2 && word.size() <= 4 &&
                              std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return currencyCode || word == "Freeroll";
}

// The game check: Omaha, limit, 36-card and two-board hands would otherwise enter Hold'em
// statistics (a two-board hand's streets and board read as nothing the grammar knows).
void requireNoLimitHoldem(std::string_view header) {
    // The search is case-sensitive and needs the whole phrase, so "Hold'em Limit" and "Omaha Pot
    // Limit" are refused here without looking at the word before.
    const size_t game = header.find("Hold'em No Limit");
    bool plain = game != std::string_view::npos;
    if (plain) {
        // Only the last word before the game name is judged. "Hand #12: Hold'em No Limit" leaves
        // "#12:", which passes on its colon; "Hand #12: Split Hold'em No Limit" leaves "Split",
        // which is refused.
        const std::string_view before = text::trimmedSpacesTabsView(header.substr(0, game));
        const size_t space = before.find_last_of(" \t");
        plain = isWordBeforePlainHoldem(space == std::string_view::npos ? before : before.substr(space + 1));
    }
    if (!plain) throw ParseError::unsupportedGame();
}

// A sign on the blinds decides, the small blind's before the big blind's. Without one, as in a
// tournament's "(50/100)", the header is searched for a mark. None at all gives no currency.
std::optional<std::string> currencyCode(std::string_view header, const RegexMatch& blinds) {
    for (const size_t group : {1u, 3u}) {
        const std::string_view sign = blinds.groupOrEmpty(group);
        if (!sign.empty()) return PokerCurrency::code(sign);
    }
    // Tried in table order, not in the order they appear in the header. The spaces around the
    // letter codes keep them from matching inside a longer word.
    static constexpr std::pair<std::string_view, std::string_view> marks[] = {
        {"€", "EUR"}, {"$", "USD"}, {"£", "GBP"}, {" EUR ", "EUR"}, {" USD ", "USD"}, {" GBP ", "GBP"}};
    for (const auto& [mark, code] : marks)
        if (contains(header, mark)) return std::string(code);
    return std::nullopt;
}

// An empty field means the header did not state that part, which differs from a stated zero.
struct BuyIn {
    std::optional<double> buyIn;
    std::optional<double> bounty;
    std::optional<double> fee;
};

// Splits the buy-in text at each "+" and lets the number of amounts found decide what they mean.
BuyIn readBuyIn(std::string_view header, const std::optional<std::string>& code) {
    const auto match = buyInPattern().firstMatch(header);
    if (!match) return {};
    std::string text(match->groupOrEmpty(1));
    // The check for an empty code matters: find would keep matching an empty string and erase
    // nothing, so the loop would not end.
    if (code && !code->empty()) {
        for (size_t at = text.find(*code); at != std::string::npos; at = text.find(*code, at)) text.erase(at, code->size());
    }
    std::vector<double> numbers;
    std::string_view rest = text;
    while (true) {
        const size_t plus = rest.find('+');
        // After the last "+", plus is npos and the piece is all that remains. Pieces without a
        // readable amount are skipped and do not count as a position.
        const std::string_view piece = rest.substr(0, plus);
        if (!piece.empty()) {
            if (const auto amount = StarsStyleHandTextParser::firstAmount(piece)) numbers.push_back(*amount);
        }
        if (plus == std::string_view::npos) break;
        rest = rest.substr(plus + 1);
    }
    // Two amounts are buy-in and fee; three are buy-in, bounty and fee, so 5, 5 and 1 give a
    // bounty of 5 and a fee of 1. With more than three, the last is still the fee and those
    // between the second and the last are dropped.
    switch (numbers.size()) {
    case 0: return {};
    case 1: return {numbers[0], std::nullopt, std::nullopt};
    case 2: return {numbers[0], std::nullopt, numbers[1]};
    default: return {numbers[0], numbers[1], numbers.back()};
    }
}

// These defaults stand for whatever the table line leaves out.
struct TableLine {
    std::string name = "Unknown";
    int size = 9;
    int declaredButton = 1;
};

// Uses the first line that starts with "Table". If there is none, the empty view fails every
// literal test below and the defaults are returned.
TableLine readTableLine(const StarsStyleHandLines& lines) {
    const auto found = std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return startsWith(line, "Table"); });
    const std::string_view line = found != lines.end() ? *found : std::string_view{};
    TableLine table;
    // Each pattern holds a literal that the line must contain; testing that first is cheaper.
    if (const auto name = contains(line, "Table '") ? StarsStyleHandTextParser::tableNamePattern().firstMatch(line)
                                                     : std::nullopt)
        table.name = name->groupOrEmpty(1);
    const auto sizeMatch =
        contains(line, "-max") ? StarsStyleHandTextParser::tableSizePattern().firstMatch(line) : std::nullopt;
    const auto size = sizeMatch ? readDecimalInt(sizeMatch->groupOrEmpty(1)) : std::nullopt;
    // A size that is missing, unreadable or below 2 falls through to the fixed spellings, and to
    // the default of 9 if none of them occurs.
    if (size && *size >= 2) {
        table.size = *size;
    } else if (contains(line, "6-max")) {
        table.size = 6;
    } else if (contains(line, "9-max")) {
        table.size = 9;
    } else if (contains(line, "heads-up") || contains(line, "2-max")) {
        table.size = 2;
    }
    const auto button =
        contains(line, " is the button") ? StarsStyleHandTextParser::buttonPattern().firstMatch(line) : std::nullopt;
    // A line without a readable button seat declares seat 1; parseHand then passes that seat to
    // resolveButtonSeat along with the occupied ones.
    table.declaredButton = (button ? readDecimalInt(button->groupOrEmpty(1)) : std::nullopt).value_or(1);
    return table;
}

} // namespace

// The pattern is anchored at the start, so only white space may come before the first hand for the
// text to be accepted.
bool PokerStarsParser::canParse(std::string_view text) const {
    return PokerStarsHandHistorySegmenter::handStartPattern().contains(text);
}

CompleteHandText PokerStarsParser::completeHands(std::string_view text) const {
    return StarsStyleHandTextParser::completeHands(text, PokerStarsHandHistorySegmenter::handStartPattern(),
                                                   handStartMarker);
}

HandHistoryParseResult PokerStarsParser::parse(std::string_view text) const {
    return HandHistoryParser::parseFile(
        text, PokerStarsHandHistorySegmenter::handStartPattern(), siteName_, HoleCardCheck::dealtToPrefix,
        [this](std::string_view handText, std::string_view site) { return parseHand(handText, site); },
        handStartMarker);
}

PokerStarsParsedTimestamp PokerStarsParser::parseTimestamp(std::string_view headerLine) {
    return parsePokerStarsTimestamp(headerLine);
}

// Reads one hand, or throws ParseError when a required part is missing.
ParsedHand PokerStarsParser::parseHand(std::string_view handText, std::string_view siteName) const {
    const StarsStyleHandLines lines = StarsStyleHandTextParser::handLines(handText);
    // A text without lines gives an empty header, which the game check below refuses; front() must
    // not be called on an empty container.
    const std::string_view header = lines.empty() ? std::string_view{} : lines.front();
    // Runs before any other reading, so that a hand of another game is reported as unsupported and
    // not as a hand with some missing part.
    requireNoLimitHoldem(header);

    const auto handNumber = handNumberPattern().firstMatch(header);
    if (!handNumber) throw ParseError::invalidFormat("No hand number found");

    const PokerStarsParsedTimestamp timestamp = parseTimestamp(header);

    const std::string_view beforeDate = beforeFirstDate(header);
    // Both the cut at the date and the later starting point only narrow the search. In "... ($1/$2
    // USD) - 2024/01/15 ..." the pattern sees the text from "$1" up to the date.
    const auto blindsMatch = blindsPattern().firstMatch(beforeDate.substr(earliestBlindsStart(beforeDate)));
    const auto smallBlind = blindsMatch ? StarsStyleHandTextParser::parseAmount(blindsMatch->groupOrEmpty(2)) : std::nullopt;
    const auto bigBlind = blindsMatch ? StarsStyleHandTextParser::parseAmount(blindsMatch->groupOrEmpty(4)) : std::nullopt;
    // Passing this check also proves that blindsMatch holds a value, which the dereference below
    // relies on.
    if (!smallBlind || !bigBlind) throw ParseError::invalidFormat("No blinds found");

    const std::optional<std::string> code = currencyCode(header, *blindsMatch);

    std::optional<TournamentContext> tournament;
    // Only a header with a tournament number gets a context; an empty one marks the hand as a cash
    // game further down.
    if (const auto tournamentMatch =
            contains(header, "Tournament #") ? tournamentPattern().firstMatch(header) : std::nullopt) {
        TournamentContext context;
        context.tournamentId = tournamentMatch->groupOrEmpty(1);
        if (const auto level = levelPattern().firstMatch(header))
            context.level = std::string(text::trimmedWhitespaceNewlinesView(level->groupOrEmpty(1)));
        const BuyIn buyIn = readBuyIn(header, code);
        context.buyIn = buyIn.buyIn;
        context.bounty = buyIn.bounty;
        context.fee = buyIn.fee;
        // The ante is taken from the hand's lines, not from the header.
        context.ante = StarsStyleHandValidation::anteAmount(lines);
        context.currencyCode = code;
        tournament = std::move(context);
    }

    const TableLine table = readTableLine(lines);

    // Keyed by seat number. A later line for the same seat replaces the earlier one, so each seat
    // has one occupant.
    StarsStyleSeatMap seats;
    for (const std::string_view line : lines) {
        if (!StarsStyleHandTextParser::isSeatLine(line)) continue;
        if (auto seat = StarsStyleHandTextParser::parseSeatLine(line))
            seats.insert_or_assign(seat->seat, StarsStyleSeat{std::move(seat->name), seat->stack});
    }
    if (seats.empty()) throw ParseError::invalidFormat("No seats parsed");

    std::vector<int> occupiedSeats;
    occupiedSeats.reserve(seats.size());
    for (const auto& [seat, occupant] : seats) occupiedSeats.push_back(seat);
    // From here on this resolved seat is used, both for the positions and in the finished hand,
    // and not the declared one.
    const int buttonSeat = StarsStyleHandTextParser::resolveButtonSeat(table.declaredButton, occupiedSeats);

    // The first "Dealt to " line names the hero. A missing line, one without bracketed cards, or a
    // name that no seat holds each ends in missingHeroInfo.
    const auto dealtLine = std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return startsWith(line, "Dealt to "); });
    if (dealtLine == lines.end()) throw ParseError::missingHeroInfo();
    const auto heroMatch = heroPattern().firstMatch(*dealtLine);
    if (!heroMatch) throw ParseError::missingHeroInfo();
    const std::string heroName(heroMatch->groupOrEmpty(1));
    const std::vector<Card> heroCards = StarsStyleHandTextParser::parseCards(heroMatch->groupOrEmpty(2));
    // The name must equal the seat line's name exactly, letter case included.
    const auto heroSeatEntry = std::find_if(seats.begin(), seats.end(), [&](const auto& entry) { return entry.second.name == heroName; });
    if (heroSeatEntry == seats.end()) throw ParseError::missingHeroInfo();
    const int heroSeat = heroSeatEntry->first;

    const std::map<int, Position> positions = TablePositions::positionsBySeat(occupiedSeats, buttonSeat);
    // A seat the position table does not list gets Position::unknown instead of failing the hand.
    const auto positionOf = [&](int seat) {
        const auto found = positions.find(seat);
        return found != positions.end() ? found->second : Position::unknown;
    };

    std::vector<HandPlayer> players;
    players.reserve(seats.size());
    for (const auto& [seat, occupant] : seats) {
        std::optional<std::vector<Card>> holeCards;
        // Only the hero's cards are filled in here; applyShownCards gets the list afterwards,
        // together with the lines.
        if (occupant.name == heroName) holeCards = heroCards;
        players.push_back(HandPlayer{occupant.name, seat, positionOf(seat), occupant.stack, std::move(holeCards)});
    }

    std::vector<HandAction> actions = StarsStyleHandTextParser::parseActions(lines, positions, seats, heroName);
    const Street finalStreet = StarsStyleHandTextParser::detectFinalStreet(lines);
    std::vector<Card> board = StarsStyleHandTextParser::parseBoard(lines);

    // Both stay 0 when there is no "Total pot" line or the amount cannot be read; neither case
    // rejects the hand.
    double pot = 0;
    double rake = 0;
    const auto potLine = std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return startsWith(line, "Total pot"); });
    if (potLine != lines.end()) {
        pot = StarsStyleHandTextParser::firstAmount(*potLine).value_or(0.0);
        // From "Total pot $10.50 | Rake $0.50" the pattern steps over the currency sign and
        // captures "0.50".
        if (const auto rakeMatch = contains(*potLine, "Rake") ? rakePattern().firstMatch(*potLine) : std::nullopt)
            rake = StarsStyleHandTextParser::parseAmount(rakeMatch->groupOrEmpty(1)).value_or(0.0);
    }

    // The hero's result and everyone's collections are taken; the ledger's issues are not
    // checked for this site.
    const StarsStyleHandLedger ledger = StarsStyleHandTextParser::buildLedger(lines, seats, *bigBlind);
    // The result comes from the ledger's net for the hero's name, not from the pot and rake read
    // above.
    const double heroResult = ledger.netOf(heroName);

    // Each step takes over the list and returns it, so the result must be assigned back; players
    // holds no usable list otherwise.
    players = StarsStyleHandTextParser::applyShownCards(std::move(players), lines);
    players = StarsStyleHandTextParser::applyCollections(std::move(players), ledger);

    // For a tournament the hand's own currency stays empty and the code is found in the tournament
    // context; a cash hand carries it directly.
    const bool isTournament = tournament.has_value();
    // The values are matched by position. Neighbours of one type, such as pot, rake and
    // heroResult, could be swapped without a compile error, so keep them in the order ParsedHand
    // expects.
    ParsedHand hand{
        Uuid::timeOrdered(),
        std::nullopt,
        std::string(siteName),
        std::string(handNumber->groupOrEmpty(1)),
        timestamp.date,
        timestamp.sourceTimeZoneOffsetSeconds,
        timestamp.sourceTimeZoneAbbreviation,
        table.name,
        table.size,
        isTournament ? std::nullopt : code,
        isTournament ? GameFormat::tournament : GameFormat::cash,
        std::move(tournament),
        Blinds{*smallBlind, *bigBlind},
        buttonSeat,
        heroName,
        heroSeat,
        positionOf(heroSeat),
        heroCards,
        std::move(board),
        finalStreet,
        pot,
        rake,
        heroResult,
        std::move(players),
        std::move(actions),
    };
    // Done last because it needs the complete hand, with the blinds, stacks, pot and results in
    // place.
    StarsStyleHandValidation::checkAmountsFinite(hand);
    return hand;
}

} // namespace oxa
