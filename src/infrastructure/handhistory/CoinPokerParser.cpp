/*
 * Turns CoinPoker hand histories into ParsedHand values by translating them into the Stars-style
 * wording that the shared helpers understand. parse splits a file at hand starts and passes the
 * hands to parseHand, which reads the header, turns away splash and straddle hands, and picks cash
 * or tournament from the table line. normalizeActionLines then rewrites the site's own action
 * words, using running street totals to tell calls, bets and raises apart. The rewritten lines go
 * to GGPokerParser::validatedBody, which supplies players, actions, board and pot. Seats must be
 * parsed before the rewrite, because player names are needed to split action lines. Bad input ends
 * in a thrown ParseError or a call to fail.
 */
#include "infrastructure/handhistory/CoinPokerParser.h"

#include "domain/money/PokerCurrency.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"
#include "support/Regex.h"
#include "support/TrimmedView.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace oxa {

namespace {

using handtext::fail;

// Groups are hand number, game, the text inside the parentheses, local time, and an optional zone
// label. The match must reach the end of the line, so trailing text after the label rejects the
// header.
const Regex& headerPattern() {
    static const Regex pattern(R"(^\s*CoinPoker\s+Hand\s+#(\d+):\s+(.+?)\s+\(([^()]*)\)\s+)"
                               R"((\d{4}/\d{2}/\d{2}\s+\d{1,2}:\d{2}:\d{2})(?:\s+(\S+))?\s*$)",
                               Regex::caseInsensitive);
    return pattern;
}

// The first group is greedy, so a tournament name may itself contain apostrophes, while the second
// group, used as the tournament ID, may not.
const Regex& tournamentTableLinePattern() {
    static const Regex pattern(R"(^Tournament '(.*)' '([^']+)' \d+-max Seat #\d+ is the button$)");
    return pattern;
}

// The sign is a single Unicode currency symbol directly before the digits; "$0.5" gives "$" and
// "0.5", and plain "50" leaves group 1 unset.
const Regex& blindPartPattern() {
    static const Regex pattern(R"(^(\p{Sc})?([\d.,]+)$)");
    return pattern;
}

const Regex& allInOrReturnPattern() {
    static const Regex pattern(R"(^(ALLIN|RETURN) (.+)$)");
    return pattern;
}

// Matched as prefixes, so board cards may follow the marker. The hole-cards marker is left out on
// purpose of the reset in normalizeActionLines: posted blinds have to keep counting towards
// preflop betting.
constexpr std::array<std::string_view, 5> streetMarkers{"*** FLOP ***", "*** TURN ***", "*** RIVER ***",
                                                        "*** SHOW DOWN ***", "*** SHOWDOWN ***"};

// Two decimals, a point and no grouping whatever the process locale.
std::string twoDecimals(double value) { return fmt::format("{:.2f}", value); }

bool startsWithAny(std::string_view line, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return line.starts_with(p); });
}

} // namespace

// Looser than headerPattern: it needs just the site words and the number. A hand whose header is
// otherwise malformed is therefore still recognised as a hand and is then refused by parseHeader.
const Regex& CoinPokerParser::handStartPattern() {
    static const Regex pattern(R"(^\s*CoinPoker\s+Hand\s+#(\d+):)", Regex::caseInsensitive);
    return pattern;
}

const HandHistoryTimestampFormatter& CoinPokerParser::timestampFormatter() {
    return HandHistoryTimestampFormatter::utc();
}

bool CoinPokerParser::canParse(std::string_view text) const { return handStartPattern().contains(text); }

CompleteHandText CoinPokerParser::completeHands(std::string_view text) const {
    return StarsStyleHandTextParser::completeHands(text, handStartPattern());
}

HandHistoryParseResult CoinPokerParser::parse(std::string_view text) const {
    return parseFile(text, handStartPattern(), siteName_, HoleCardCheck::dealtToPrefixWithBracket,
                     [this](std::string_view handText, std::string_view site) { return parseHand(handText, site); });
}

// Reads one piece of the blinds text, such as "$0.5", ignoring blanks around it. The negated
// comparison rejects zero and would reject NaN too. A piece without a sign leaves currencySign
// unset, which later marks the blinds as chips.
CoinPokerParser::BlindPart CoinPokerParser::parseBlindPart(std::string_view piece) {
    const auto match = blindPartPattern().firstMatch(text::trimmedSpacesTabsView(piece));
    const auto amount = match ? StarsStyleHandTextParser::parseAmount(match->groupOrEmpty(2)) : std::nullopt;
    if (!amount || !(*amount > 0)) fail("No blinds found");
    BlindPart part;
    if (const auto sign = match->group(1)) part.currencySign = std::string(*sign);
    part.amount = *amount;
    return part;
}

CoinPokerParser::Header CoinPokerParser::parseHeader(std::string_view headerLine) {
    const auto match = headerPattern().firstMatch(headerLine);
    if (!match || !match->group(1) || !match->group(2) || !match->group(3) || !match->group(4)) {
        fail("Unrecognized hand header");
    }
    // The comparison is case-sensitive even though the header pattern is not, so "nlh" counts as
    // an unsupported game.
    if (*match->group(2) != "NLH") throw ParseError::unsupportedGame();

    std::vector<BlindPart> parts;
    std::string_view blindsText = *match->group(3);
    while (!blindsText.empty()) {
        // find returns npos for the last piece; clamping it to the length makes that piece run to
        // the end and then empties blindsText, which ends the loop. Empty pieces are skipped, so
        // "1/2/" still yields two parts.
        const size_t slash = std::min(blindsText.find('/'), blindsText.size());
        if (slash > 0) parts.push_back(parseBlindPart(blindsText.substr(0, slash)));
        blindsText = slash < blindsText.size() ? blindsText.substr(slash + 1) : std::string_view{};
    }
    if (parts.size() != 2 && parts.size() != 3) fail("No blinds found");

    Header header;
    // Signs must agree on every part, and a missing sign differs from a present one: "$1/$2" and
    // "1/2" pass, "$1/2" fails. The size check above makes front() valid here.
    for (const BlindPart& part : parts) {
        if (part.currencySign != parts.front().currencySign) fail("Conflicting blind currencies");
    }
    if (const auto& sign = parts.front().currencySign) {
        header.currencyCode = PokerCurrency::code(*sign);
        if (!header.currencyCode) throw ParseError::invalidFormat("Unsupported currency '" + *sign + "'");
    }
    header.blinds = Blinds{parts[0].amount, parts[1].amount};
    if (parts.size() == 3) header.ante = parts[2].amount;

    const std::string_view time = *match->group(4);
    // The time is first read as UTC, and that reading stands unless a known zone label below
    // replaces it.
    const auto utc = timestampFormatter().date(time);
    if (!utc) fail("Missing timestamp");
    header.timestamp = *utc;
    // An unknown label, or a time that cannot be read in its zone, is not an error: the UTC
    // reading stays and zoneOffsetSeconds remains unset, which parseHand uses to decide whether to
    // store the label.
    if (const auto label = match->group(5)) {
        header.zoneLabel = std::string(*label);
        if (const auto zone = HandHistoryTimeZone::fromLabel(*label)) {
            if (const auto reading = HandHistoryTimeZone::parseTimestamp(time, *zone)) {
                header.timestamp = reading->date;
                header.zoneOffsetSeconds = reading->offsetSeconds;
            }
        }
    }
    header.handNumber = std::string(*match->group(1));
    return header;
}

// Keeps each player's chips put in on the current street. A raise line states the new total, so it
// overwrites: after a posted 2, "raises 4 to 6" gives 6, not 8. Calls, bets and blinds state the
// chips added, so a posted 2 followed by "calls 4" also gives 6. Antes and other actions are
// ignored because they do not count towards the bet to match.
void CoinPokerParser::trackStreetContribution(std::string_view actionText, const std::string& playerName,
                                              std::map<std::string, double, std::less<>>& contributions,
                                              double& highestContribution) {
    if (actionText.starts_with("raises")) {
        const auto total = StarsStyleHandTextParser::raiseTotal(actionText);
        if (!total) return;
        contributions[playerName] = *total;
    } else if (startsWithAny(actionText, {"calls", "bets", "posts small blind", "posts big blind"})) {
        const auto amount = StarsStyleHandTextParser::firstAmount(actionText);
        if (!amount) return;
        contributions[playerName] += *amount;
    } else {
        return;
    }
    highestContribution = std::max(highestContribution, contributions[playerName]);
}

// Produces exactly one output line per input line, in the same order. Lines that are not player
// actions pass through unchanged.
std::vector<std::string> CoinPokerParser::normalizeActionLines(const StarsStyleHandLines& lines,
                                                               const StarsStyleSeatMap& seats) {
    const StarsStylePlayerList players = StarsStyleHandTextParser::playersByNameLength(seats);
    std::map<std::string, double, std::less<>> contributions;
    double highest = 0;
    bool inSummary = false;

    std::vector<std::string> rewritten;
    rewritten.reserve(lines.size());
    for (std::string_view line : lines) {
        // From the summary marker onwards text is copied verbatim, so nothing there is rewritten
        // or counted as betting.
        if (inSummary || line.starts_with("*** SUMMARY ***")) {
            inSummary = true;
            rewritten.emplace_back(line);
            continue;
        }
        if (std::any_of(streetMarkers.begin(), streetMarkers.end(),
                        [&](std::string_view marker) { return line.starts_with(marker); })) {
            // Bets to match start again from zero on a new street; stale totals would turn an
            // opening all-in into a call or raise.
            contributions.clear();
            highest = 0;
            rewritten.emplace_back(line);
            continue;
        }
        const auto playerLine = StarsStyleHandTextParser::splitPlayerLine(line, players);
        if (!playerLine) {
            rewritten.emplace_back(line);
            continue;
        }
        const std::string name(playerLine->name);
        std::string action(playerLine->rest);

        if (const auto allInOrReturn = allInOrReturnPattern().firstMatch(playerLine->rest)) {
            const auto amount = StarsStyleHandTextParser::firstAmount(allInOrReturn->groupOrEmpty(2));
            // An absurd digit run reads as infinity: no amount that could be stored.
            if (!amount || !(*amount > 0) || !std::isfinite(*amount)) {
                throw ParseError::invalidFormat("Invalid amount in '" + std::string(line) + "'");
            }
            if (allInOrReturn->groupOrEmpty(1) == "RETURN") {
                // Returned chips no longer count as the player's contribution. The rewritten line
                // puts the name at the end, so the loop continues past the "name: action" form
                // below.
                contributions[name] -= *amount;
                rewritten.push_back("Uncalled bet (" + twoDecimals(*amount) + ") returned to " + name);
                continue;
            }
            const auto existing = contributions.find(name);
            // An ALLIN amount is the chips added now, so earlier chips on this street are included
            // before comparing. With 10 to match and 2 already in, ALLIN 5 totals 7 and becomes
            // "calls 5.00"; ALLIN 18 totals 20 and becomes "raises 10.00 to 20.00". With nothing
            // bet yet, ALLIN 30 becomes "bets 30.00". Exactly matching the highest bet is a call.
            const double total = (existing == contributions.end() ? 0.0 : existing->second) + *amount;
            if (highest >= total) {
                action = "calls " + twoDecimals(*amount) + " and is all-in";
            } else if (highest != 0) {
                action = "raises " + twoDecimals(total - highest) + " to " + twoDecimals(total) + " and is all-in";
            } else {
                action = "bets " + twoDecimals(*amount) + " and is all-in";
            }
        } else if (action.starts_with("posts auto big blind")) {
            // Replaces just the opening words and keeps the amount after them. Without this the
            // tracker would not recognise the post and the big blind would be missing from the
            // street totals.
            action.replace(0, std::string_view("posts auto big blind").size(), "posts big blind");
        }
        // Must follow the rewrite, since the tracker knows the verbs written above and would
        // ignore a raw ALLIN. All-in amounts are thus counted as rounded to two decimals.
        trackStreetContribution(action, name, contributions, highest);
        rewritten.push_back(name + ": " + action);
    }
    return rewritten;
}

// Builds one hand, or throws on the first rule it breaks; no partly filled hand is returned.
ParsedHand CoinPokerParser::parseHand(std::string_view handText, std::string_view siteName) const {
    const StarsStyleHandLines lines = StarsStyleHandTextParser::handLines(handText);
    if (lines.empty()) fail("Empty hand");
    const Header header = parseHeader(lines.front());

    for (std::string_view line : lines) {
        if (line.starts_with("SPLASH dropped") || line.starts_with("MEGA SPLASH dropped")) {
            fail("Splash pots are not supported");
        }
    }
    // Straddles are not part of the street totals, so a later all-in would be misjudged: with a
    // big blind of 2 and a straddle of 4, ALLIN 3 would be written as a raise over 2.
    for (std::string_view line : lines) {
        if (line.find(": STRADDLE ") != std::string_view::npos) fail("Straddles are not supported");
    }
    StarsStyleHandValidation::checkStreets(lines);

    std::string_view tableLine;
    bool isTournament = false;
    // A tournament line anywhere in the hand takes priority over a "Table '" line. If neither
    // exists, tableLine stays empty and the table size check rejects the hand.
    for (std::string_view line : lines) {
        if (line.starts_with("Tournament '")) {
            tableLine = line;
            isTournament = true;
            break;
        }
    }
    if (!isTournament) {
        for (std::string_view line : lines) {
            if (line.starts_with("Table '")) {
                tableLine = line;
                break;
            }
        }
    }

    const auto sizeMatch = StarsStyleHandTextParser::tableSizePattern().firstMatch(tableLine);
    const auto tableSize = sizeMatch ? handHistoryDecimalInteger(sizeMatch->groupOrEmpty(1)) : std::nullopt;
    if (!tableSize || *tableSize < 2 || *tableSize > 10) fail("Missing or unsupported table size");
    const auto buttonMatch = StarsStyleHandTextParser::buttonPattern().firstMatch(tableLine);
    const auto buttonSeat = buttonMatch ? handHistoryDecimalInteger(buttonMatch->groupOrEmpty(1)) : std::nullopt;
    // The button has to lie within 1 to the table size, which itself is limited to 2 to 10.
    if (!buttonSeat || *buttonSeat < 1 || *buttonSeat > *tableSize) fail("Missing or invalid table information");

    ParsedHand hand;
    hand.id = Uuid::timeOrdered();
    hand.site = std::string(siteName);
    hand.handNumber = header.handNumber;
    hand.timestamp = header.timestamp;
    hand.sourceTimeZoneOffsetSeconds = header.zoneOffsetSeconds;
    // The label is stored only together with a resolved offset, so an unrecognised one is dropped.
    if (header.zoneOffsetSeconds) hand.sourceTimeZoneAbbreviation = header.zoneLabel;
    hand.tableSize = *tableSize;
    hand.blinds = header.blinds;

    if (!isTournament) {
        const auto nameMatch = StarsStyleHandTextParser::tableNamePattern().firstMatch(tableLine);
        hand.tableName = nameMatch ? std::string(nameMatch->groupOrEmpty(1)) : std::string("Unknown");
        if (hand.tableName == "Unknown") fail("Missing or invalid table information");
        // An unset currency also differs from "USDT", so a cash hand whose blinds carry no sign is
        // refused here.
        if (header.currencyCode != "USDT") fail("Unsupported currency; only USDT cash games are supported");
        hand.gameFormat = GameFormat::cash;
        hand.currencyCode = "USDT";
    } else {
        const auto tournament = tournamentTableLinePattern().firstMatch(tableLine);
        if (!tournament) fail("No tournament ID found");
        TournamentContext context;
        context.tournamentId = std::string(tournament->groupOrEmpty(2));
        // A third blind value wins: "50/100/10" gives an ante of 10. Otherwise the ante is looked
        // up in the hand's lines.
        context.ante = header.ante ? header.ante : StarsStyleHandValidation::anteAmount(lines);
        if (header.currencyCode) fail("Tournament blinds must be chips");
        hand.tableName = std::string(tournament->groupOrEmpty(1));
        hand.gameFormat = GameFormat::tournament;
        hand.tournamentContext = std::move(context);
    }

    const StarsStyleSeatMap seats = StarsStyleHandValidation::parseSeats(lines, *tableSize);
    const std::vector<std::string> rewrittenText = normalizeActionLines(lines, seats);
    const StarsStyleHandLines rewritten(rewrittenText.begin(), rewrittenText.end());

    // Validation runs on the rewritten lines, while seats come from the original ones. The
    // header's big blind and the tournament flag are passed along because the body lines alone do
    // not settle them.
    GGPokerParser::ValidatedBody body = GGPokerParser::validatedBody(rewritten, seats, *buttonSeat, header.blinds.big,
                                                                     isTournament, {"Splash Fee"});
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
    // Runs last, once blinds, pot, players and actions are all filled in, so that an overlong
    // digit run read as infinity is caught wherever it ended up.
    StarsStyleHandValidation::checkAmountsFinite(hand);
    return hand;
}

} // namespace oxa
