/*
 * Decides whether the lines of one hand add up to a hand worth keeping, and pulls out the seats,
 * ante, hero cards and pot totals on the way. Reading is left to StarsStyleHandTextParser; the
 * code here compares what was read with what the text holds, so that a token the parser skipped
 * still gets the hand refused. The seat map from parseSeats is the kind that buildLedger takes,
 * and the resulting ledger is weighed in checkAccounting against the totals from summaryTotals.
 * checkAmountsFinite comes last, since it needs the finished ParsedHand.
 */
#include "infrastructure/handhistory/StarsStyleHandValidation.h"

#include "domain/hand/ParsedHand.h"
#include "infrastructure/handhistory/ParseError.h"
#include "support/NumberText.h"
#include "support/Regex.h"
#include "support/TrimmedView.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

using handtext::startsWith;
using handtext::contains;

// Half a cent: sums of doubles such as 0.1 + 0.2 miss the exact value by a tiny fraction and must
// still pass, while a real difference of 0.01 must not.
constexpr double accountingTolerance = 0.005;

// Group 1 is the name, group 2 the text in the brackets: "Dealt to Bob [Ah Kd]" gives "Bob" and
// "Ah Kd". The line has to end after the bracket, apart from white space.
const Regex& heroLinePattern() {
    static const Regex pattern(R"(^Dealt to (.+?) \[(.+)\]\s*$)");
    return pattern;
}

// The currency sign is optional, so "Rake $0.05" and "Rake 0.05" both capture "0.05". A minus sign
// before the number prevents a match, which summaryTotals treats as a missing rake.
const Regex& totalRakePattern() {
    static const Regex pattern("Rake\\s+(?:[$€£₮])?([\\d.,]+)");
    return pattern;
}

size_t spaceSeparatedTokenCount(std::string_view text) {
    size_t count = 0;
    bool inToken = false;
    for (char c : text) {
        if (c == ' ') {
            inToken = false;
        } else if (!inToken) {
            inToken = true;
            ++count;
        }
    }
    return count;
}

// Compares each pair, which is cheap for the seven cards at most that a hero and a full board
// make. Lists of none or one pass.
bool allDifferent(const std::vector<Card>& cards) {
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i] == cards[j]) return false;
    return true;
}

// The first amount of the text after a line's first ": ".
std::optional<double> amountAfterColon(std::string_view line) {
    // Starting behind the colon keeps digits in a player's name out of the amount: "Bob77: posts
    // the ante 5" gives 5, not 77.
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    return StarsStyleHandTextParser::firstAmount(line.substr(colon + 2));
}

} // namespace

void StarsStyleHandValidation::checkStreets(const StarsStyleHandLines& lines) {
    static constexpr std::string_view knownMarkers[] = {"*** HOLE CARDS ***", "*** FLOP ***",     "*** TURN ***",
                                                        "*** RIVER ***",      "*** SUMMARY ***",  "*** SHOW DOWN ***",
                                                        "*** SHOWDOWN ***"};
    size_t boardLines = 0;
    for (const std::string_view line : lines) {
        // Markers are compared as prefixes because street lines go on with cards: "*** FLOP ***
        // [2c 7d Jh]" passes, while "*** FIRST FLOP ***" matches none of them and refuses the
        // hand.
        if (startsWith(line, "***") && std::none_of(std::begin(knownMarkers), std::end(knownMarkers),
                                                    [&](std::string_view marker) { return startsWith(line, marker); }))
            throw ParseError::invalidFormat("Unsupported streets or multiple runouts");
        if (startsWith(line, "Board [")) ++boardLines;
    }
    if (boardLines >= 2) throw ParseError::invalidFormat("Unsupported streets or multiple runouts");
}

std::optional<double> StarsStyleHandValidation::anteAmount(const StarsStyleHandLines& lines) {
    for (const std::string_view line : lines) {
        // The first ante line settles the result. If its amount can't be read, the answer is empty
        // and later antes are not tried.
        if (contains(line, ": posts the ante") || contains(line, ": posts ante")) return amountAfterColon(line);
    }
    return std::nullopt;
}

StarsStyleSeatMap StarsStyleHandValidation::parseSeats(const StarsStyleHandLines& lines, int tableSize) {
    StarsStyleSeatMap seats;
    for (const std::string_view line : lines) {
        if (!StarsStyleHandTextParser::isSeatLine(line)) continue;
        const auto seat = StarsStyleHandTextParser::parseSeatLine(line);
        // The order matters: `seat` is tested before it is dereferenced. At a table of 6, seat 7
        // is refused, and so is an empty stack. Names must be unique as well as seats, because
        // splitPlayerLine assigns later lines to players by name.
        const bool valid = seat && seat->seat >= 1 && seat->seat <= tableSize && seat->stack > 0 &&
                           !seats.contains(seat->seat) &&
                           std::none_of(seats.begin(), seats.end(),
                                        [&](const auto& entry) { return entry.second.name == seat->name; });
        if (!valid) throw ParseError::invalidFormat("Invalid or duplicate seat");
        seats.emplace(seat->seat, StarsStyleSeat{seat->name, seat->stack});
    }
    if (seats.size() < 2) throw ParseError::invalidFormat("No seats parsed");
    return seats;
}

StarsStyleHeroHoleCards StarsStyleHandValidation::heroHoleCards(const StarsStyleHandLines& lines) {
    std::vector<StarsStyleHeroHoleCards> found;
    bool unmatchedLine = false;
    for (const std::string_view line : lines) {
        if (!startsWith(line, "Dealt to ")) continue;
        const auto match = heroLinePattern().firstMatch(line);
        if (!match) {
            // Not an error yet, since another line may still show the cards. The flag only picks
            // the error below: a "Dealt to" line without readable cards means missing hole cards,
            // no such line at all means a missing hero.
            unmatchedLine = true;
            continue;
        }
        const std::string_view cardText = match->groupOrEmpty(2);
        std::vector<Card> cards = StarsStyleHandTextParser::parseCards(cardText);
        if (cards.size() != 2 || spaceSeparatedTokenCount(cardText) != 2 || cards[0] == cards[1])
            throw ParseError::invalidFormat("Invalid hero hole cards");
        found.push_back({std::string(match->groupOrEmpty(1)), std::move(cards)});
    }
    if (found.empty()) throw unmatchedLine ? ParseError::missingHoleCards() : ParseError::missingHeroInfo();
    // Repeated lines for one name are accepted, and the first one's cards are returned. Cards
    // dealt to a second name leave no way to tell who the hero is.
    for (const auto& entry : found)
        if (entry.name != found.front().name)
            throw ParseError::invalidFormat("Ambiguous hero: multiple players were dealt hole cards");
    return found.front();
}

void StarsStyleHandValidation::checkCards(const StarsStyleHandLines& lines, const std::vector<Card>& board,
                                          const std::vector<Card>& heroCards) {
    std::vector<Card> all = heroCards;
    all.insert(all.end(), board.begin(), board.end());
    // No board, a flop, a turn or a river: 0, 3, 4 or 5 cards. One or two cards can't come from a
    // whole street.
    const bool boardSizeValid = board.size() == 0 || (board.size() >= 3 && board.size() <= 5);
    if (heroCards.size() != 2 || heroCards[0] == heroCards[1] || !boardSizeValid || !allDifferent(all))
        throw ParseError::invalidFormat("Invalid or repeated cards");
    // The board passed in holds only cards that could be read, so the raw lines are gone through
    // again to find tokens that were dropped.
    for (const std::string_view line : lines) {
        if (!startsWith(line, "Board [") && !startsWith(line, "*** FLOP ***") && !startsWith(line, "*** TURN ***") &&
            !startsWith(line, "*** RIVER ***"))
            continue;
        // Each group is judged alone, because a street line can split its cards: "*** TURN *** [2c
        // 7d Jh] [As]" is a group of three and a group of one.
        for (const std::string_view group : StarsStyleHandTextParser::bracketGroups(line)) {
            const std::vector<Card> cards = StarsStyleHandTextParser::parseCards(group);
            if (cards.size() != spaceSeparatedTokenCount(group) || !allDifferent(cards))
                throw ParseError::invalidFormat("Invalid board cards");
        }
    }
}

// Reads, for example, "Total pot $10 | Rake $0.40 | Splash Fee $0.10" as pot 10, rake 0.40 and
// fees 0.10, provided "Splash Fee" is among the allowed labels.
StarsStyleSummaryTotals StarsStyleHandValidation::summaryTotals(const StarsStyleHandLines& lines, bool isTournament,
                                                                const std::vector<std::string>& allowedDeductionLabels) {
    const bool hasSummary = std::find(lines.begin(), lines.end(), std::string_view("*** SUMMARY ***")) != lines.end();
    const auto potLine = std::find_if(lines.begin(), lines.end(),
                                      [](std::string_view line) { return startsWith(line, "Total pot"); });
    const auto totalPot = potLine != lines.end() ? StarsStyleHandTextParser::firstAmount(*potLine) : std::nullopt;
    // The comparison is negated so that a NaN, for which each ordering test is false, is refused
    // along with zero.
    if (!hasSummary || !totalPot || !(*totalPot > 0)) throw ParseError::invalidFormat("Missing or invalid total pot");
    const std::string_view line = *potLine;

    // Tournament pots may carry no rake at all. Once the line has a "|" or the word "Rake", it
    // must pass the same tests as a cash game's line.
    if (isTournament && !contains(line, "|") && !contains(line, "Rake")) return {*totalPot, 0, 0};

    const auto rakeMatch = totalRakePattern().firstMatch(line);
    const auto rake = rakeMatch ? StarsStyleHandTextParser::parseAmount(rakeMatch->groupOrEmpty(1)) : std::nullopt;
    if (!rake || *rake > *totalPot) throw ParseError::invalidFormat("Missing or invalid rake");

    double fees = 0;
    // Walks the pieces behind each "|". What stands before the first one, the pot itself, is not a
    // deduction.
    size_t position = line.find('|');
    while (position != std::string_view::npos) {
        const size_t next = line.find('|', position + 1);
        const std::string_view piece = text::trimmedSpacesTabsView(
            line.substr(position + 1, next == std::string_view::npos ? std::string_view::npos : next - position - 1));
        // Has to move on before the `continue` below, or a "Rake" piece would be read again
        // without end.
        position = next;
        if (startsWith(piece, "Rake")) continue;
        const auto amount = StarsStyleHandTextParser::firstAmount(piece);
        if (!amount || !(*amount >= 0)) throw ParseError::invalidFormat("Unsupported pot deduction");
        const bool allowed = std::any_of(allowedDeductionLabels.begin(), allowedDeductionLabels.end(),
                                         [&](const std::string& label) { return startsWith(piece, label); });
        // An unknown label is tolerated while its amount is zero, as it then changes nothing. Any
        // other amount would go unnoticed into the balance, so the hand is refused.
        if (allowed) {
            fees += *amount;
        } else if (*amount != 0) {
            throw ParseError::invalidFormat("Unsupported pot deduction");
        }
    }
    // Rake alone was compared with the pot above; only now is the sum of the fees known.
    if (!(*totalPot >= fees + *rake)) throw ParseError::invalidFormat("Missing or invalid rake");
    return {*totalPot, *rake, fees};
}

// Worked example: 12 invested and 2 returned leave contributions of 10, which must equal the pot.
// With rake 0.40 and fees 0.10, the players must have collected 9.50.
void StarsStyleHandValidation::checkAccounting(const StarsStyleHandLedger& ledger,
                                               const StarsStyleSummaryTotals& totals) {
    // Building the ledger never throws, so its problems surface here; the first one becomes the
    // error text.
    if (!ledger.issues.empty()) throw ParseError::invalidFormat(ledger.issues.front());
    const double contributions = ledger.totalInvested() - ledger.totalReturned();
    // Written as a negated "within tolerance" so that NaN, such as infinity minus infinity, fails
    // too.
    if (!(std::fabs(contributions - totals.totalPot) <= accountingTolerance)) {
        if (ledger.anteTotal > 0)
            throw ParseError::invalidFormat("Ante accounting not recognized (contributions total " +
                                            number::shortest(contributions) + " including " +
                                            number::shortest(ledger.anteTotal) + " in antes, reported pot " +
                                            number::shortest(totals.totalPot) + ")");
        throw ParseError::invalidFormat("Inconsistent pot accounting (contributions total " +
                                        number::shortest(contributions) + ", reported " +
                                        number::shortest(totals.totalPot) + ")");
    }
    const double collected = ledger.totalCollected();
    if (!(std::fabs(collected - (totals.totalPot - totals.rake - totals.fees)) <= accountingTolerance))
        throw ParseError::invalidFormat("Inconsistent collection accounting (collected " + number::shortest(collected) +
                                        ", pot " + number::shortest(totals.totalPot) + " rake " +
                                        number::shortest(totals.rake) + " fees " + number::shortest(totals.fees) + ")");
}

// Needed besides the range checks, since infinity passes a test like parseSeats' `stack > 0`.
// Optional amounts that are absent count as fine, and one error covers the whole hand without
// naming the field.
void StarsStyleHandValidation::checkAmountsFinite(const ParsedHand& hand) {
    bool finite = std::isfinite(hand.blinds.small) && std::isfinite(hand.blinds.big) && std::isfinite(hand.pot) &&
                  std::isfinite(hand.rake) && std::isfinite(hand.heroResult);
    for (const HandPlayer& player : hand.players) finite = finite && std::isfinite(player.startingStack);
    for (const HandAction& action : hand.actions) finite = finite && (!action.amount || std::isfinite(*action.amount));
    if (const auto& context = hand.tournamentContext) {
        for (const auto& value : {context->ante, context->buyIn, context->bounty, context->fee})
            finite = finite && (!value || std::isfinite(*value));
    }
    if (!finite) throw ParseError::invalidFormat("Amount out of range");
}

} // namespace oxa
