/*
 * Reads range text into a set of hand classes held as bits. The parser cuts the text at commas and
 * sends each token to the dash, plus or single expander; all three read their hands through one
 * token reader and return a list of classes, which is then inserted into the set. Any bad token
 * throws, so a caller gets a complete range or none. Bits are addressed by the dense index of a
 * class, which the queries use as well.
 */
#include "application/strategy/StrategyHandRange.h"

#include "support/Text.h"

#include <algorithm>

namespace oxa {
namespace {

// Knows upper-case symbols only, so the token is uppercased first. Ten is written T; "10s" fails
// at its first character.
std::optional<Rank> rankFromSymbol(char symbol) {
    switch (symbol) {
    case '2': return Rank::two;
    case '3': return Rank::three;
    case '4': return Rank::four;
    case '5': return Rank::five;
    case '6': return Rank::six;
    case '7': return Rank::seven;
    case '8': return Rank::eight;
    case '9': return Rank::nine;
    case 'T': return Rank::ten;
    case 'J': return Rank::jack;
    case 'Q': return Rank::queen;
    case 'K': return Rank::king;
    case 'A': return Rank::ace;
    default: return std::nullopt;
    }
}

std::vector<StrategyHandClass> bothSuitednesses(Rank high, Rank low) {
    return {StrategyHandClass(high, low, StrategyHandClass::Suitedness::suited),
            StrategyHandClass(high, low, StrategyHandClass::Suitedness::offsuit)};
}

} // namespace

StrategyHandRangeError::StrategyHandRangeError(Kind kind, std::string text, std::string description)
    : UserFacingError(std::move(description)), kind_(kind), text_(std::move(text)) {}

StrategyHandRangeError StrategyHandRangeError::invalidHandClass(std::string token) {
    // The sentence is built before the token is moved from. Writing both inside the constructor
    // call would leave their order open, and the token could already be empty.
    std::string description = "Invalid hand class '" + token + "'.";
    return StrategyHandRangeError(Kind::invalidHandClass, std::move(token), std::move(description));
}

StrategyHandRangeError StrategyHandRangeError::invalidRangeToken(std::string token) {
    std::string description = "Invalid hand range token '" + token + "'.";
    return StrategyHandRangeError(Kind::invalidRangeToken, std::move(token), std::move(description));
}

StrategyHandRangeError StrategyHandRangeError::emptyRange(std::string text) {
    std::string description = "Hand range '" + text + "' does not contain any hands.";
    return StrategyHandRangeError(Kind::emptyRange, std::move(text), std::move(description));
}

// Accepts the ranks in either order and any letter case: "kas" becomes high ace, low king, suited.
// Two different ranks without a suffix leave the suitedness open, and each expander decides what
// that means.
StrategyHandRange::HandToken StrategyHandRange::readHandToken(std::string_view token) {
    const std::string upper = text::uppercased(token);
    const size_t characters = text::graphemeCount(upper);
    // Empty text counts zero characters and is turned away here, before upper[0] is read.
    if (characters != 2 && characters != 3) throw StrategyHandRangeError::invalidHandClass(std::string(token));
    // Rank symbols are single ASCII bytes; a combining mark after the second one would join it
    // into a longer character, which the count of the two halves reveals.
    const auto first = rankFromSymbol(upper[0]);
    const auto second = upper.size() > 1 ? rankFromSymbol(upper[1]) : std::nullopt;
    if (!first || !second ||
        text::graphemeCount(std::string_view(upper).substr(0, 2)) + text::graphemeCount(std::string_view(upper).substr(2)) !=
            characters)
        throw StrategyHandRangeError::invalidHandClass(std::string(token));

    HandToken result;
    result.high = rankOrder(*first) >= rankOrder(*second) ? *first : *second;
    result.low = rankOrder(*first) >= rankOrder(*second) ? *second : *first;
    // A pair returns before a third character is examined, so "77s" reads the same as "77".
    if (result.high == result.low) {
        result.suitedness = StrategyHandClass::Suitedness::pair;
        return result;
    }
    if (characters == 2) return result;
    const std::string_view suffix = std::string_view(upper).substr(2);
    if (suffix == "S") result.suitedness = StrategyHandClass::Suitedness::suited;
    else if (suffix == "O") result.suitedness = StrategyHandClass::Suitedness::offsuit;
    else throw StrategyHandRangeError::invalidHandClass(std::string(token));
    return result;
}

std::vector<Rank> StrategyHandRange::ranksBetween(Rank a, Rank b) {
    const int from = std::min(rankOrder(a), rankOrder(b));
    const int to = std::max(rankOrder(a), rankOrder(b));
    std::vector<Rank> ranks;
    for (const Rank rank : allRanks)
        if (rankOrder(rank) >= from && rankOrder(rank) <= to) ranks.push_back(rank);
    return ranks;
}

std::vector<StrategyHandClass> StrategyHandRange::expandSingle(std::string_view token) {
    const HandToken hand = readHandToken(token);
    // An open token stands for both kinds: "AK" gives AKs and AKo.
    if (!hand.suitedness) return bothSuitednesses(hand.high, hand.low);
    return {StrategyHandClass(hand.high, hand.low, *hand.suitedness)};
}

// A pair climbs to aces: "77+" gives the eight pairs 77 to AA. Other hands keep the high rank and
// raise the low one until just below it: "ATs+" gives ATs, AJs, AQs and AKs.
std::vector<StrategyHandClass> StrategyHandRange::expandPlus(std::string_view tokenWithoutPlus, std::string_view token) {
    const HandToken hand = readHandToken(tokenWithoutPlus);
    std::vector<StrategyHandClass> classes;
    if (hand.suitedness == StrategyHandClass::Suitedness::pair) {
        for (const Rank rank : ranksBetween(hand.high, Rank::ace))
            classes.emplace_back(rank, rank, StrategyHandClass::Suitedness::pair);
        return classes;
    }
    // Unlike a single token, a plus token must state its suitedness, so "AT+" is refused. The
    // error quotes the token with its plus sign.
    if (!hand.suitedness) throw StrategyHandRangeError::invalidRangeToken(std::string(token));
    // The bounds include the high rank itself, which would make a pair, so it is left out.
    for (const Rank low : ranksBetween(hand.low, hand.high))
        if (low != hand.high) classes.emplace_back(hand.high, low, *hand.suitedness);
    return classes;
}

// Both ends count and may come in either order: "A2s-A5s" and "A5s-A2s" each give four classes.
// The ends must be two pairs, or two hands with the same high rank and the same stated suitedness.
std::vector<StrategyHandClass> StrategyHandRange::expandDash(std::string_view token) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= token.size()) {
        const size_t dash = token.find('-', start);
        const size_t end = dash == std::string_view::npos ? token.size() : dash;
        // Empty pieces are dropped before the count, so "22-" leaves one piece and throws.
        if (end > start) pieces.push_back(token.substr(start, end - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (pieces.size() != 2) throw StrategyHandRangeError::invalidRangeToken(std::string(token));

    const HandToken from = readHandToken(pieces[0]);
    const HandToken to = readHandToken(pieces[1]);
    constexpr auto pair = StrategyHandClass::Suitedness::pair;
    std::vector<StrategyHandClass> classes;
    if (from.suitedness == pair && to.suitedness == pair) {
        for (const Rank rank : ranksBetween(from.high, to.high)) classes.emplace_back(rank, rank, pair);
        return classes;
    }
    if (from.high != to.high || !from.suitedness || !to.suitedness || from.suitedness != to.suitedness ||
        from.suitedness == pair)
        throw StrategyHandRangeError::invalidRangeToken(std::string(token));
    // Both ends are unpaired hands under the same high rank, so every low in between stays below
    // it and no pair can arise.
    for (const Rank low : ranksBetween(from.low, to.low)) classes.emplace_back(from.high, low, *from.suitedness);
    return classes;
}

StrategyHandRange StrategyHandRange::parse(std::string_view text) {
    const std::string trimmed = text::trimWhitespaceNewlines(text);
    // The word counts only as the whole text. In "any, 77" it is read as a hand token and throws,
    // because N is no rank.
    if (text::lowercased(trimmed) == "any") {
        static const StrategyHandRange everyClass = [] {
            StrategyHandRange range;
            for (const auto& handClass : StrategyHandClass::all()) range.insert(handClass);
            return range;
        }();
        return everyClass;
    }

    StrategyHandRange range;
    size_t start = 0;
    // The bound includes size() so that a trailing comma yields one last empty token, which is
    // skipped like other blank tokens.
    while (start <= trimmed.size()) {
        const size_t comma = trimmed.find(',', start);
        const size_t end = comma == std::string::npos ? trimmed.size() : comma;
        const std::string token = text::trimWhitespaceNewlines(std::string_view(trimmed).substr(start, end - start));
        if (!token.empty()) {
            std::vector<StrategyHandClass> classes;
            // Only the ends of the token have been trimmed. Blanks around the dash stay in the
            // pieces, so "A2s - A5s" throws.
            if (token.find('-') != std::string::npos) classes = expandDash(token);
            else if (token.back() == '+') classes = expandPlus(std::string_view(token).substr(0, token.size() - 1), token);
            else classes = expandSingle(token);
            for (const auto& handClass : classes) range.insert(handClass);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Each token either throws or adds at least one class, so no bits means the text held no
    // tokens, as in "" or ", ,".
    if (range.bits_.none()) throw StrategyHandRangeError::emptyRange(std::string(text));
    return range;
}

// Walks the sorted list instead of the bits, because bit order follows the index grid and not the
// notation.
std::vector<StrategyHandClass> StrategyHandRange::hands() const {
    std::vector<StrategyHandClass> classes;
    for (const auto& handClass : StrategyHandClass::allSorted())
        if (contains(handClass)) classes.push_back(handClass);
    return classes;
}

bool StrategyHandRange::contains(const StrategyHandClass& handClass) const {
    const auto index = handClass.denseIndex();
    return index && bits_.test(*index);
}

// Setting a bit twice changes nothing, so "77+, 88" counts 88 once. A class without a dense index
// is dropped silently.
void StrategyHandRange::insert(const StrategyHandClass& handClass) {
    if (const auto index = handClass.denseIndex()) bits_.set(*index);
}

} // namespace oxa
