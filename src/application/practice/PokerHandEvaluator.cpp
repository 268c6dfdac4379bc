/*
 * Ranks five to seven cards with bit masks and puts results and comparisons into English. bestHand
 * first folds the cards into one value mask per suit, then derives which values occur once, twice,
 * three and four times, and tests the categories from strongest to weakest, returning at the first
 * match. The kickers it stores have a fixed order within each category. describe and
 * comparisonSentence rely on that order to tell a pair or triple from a side card, so a change to
 * it must be made in both places.
 */
#include "application/practice/PokerHandEvaluator.h"

#include "application/practice/HUForwardPlayError.h"

#include <bit>
#include <cctype>

namespace oxa::PokerHandEvaluator {

namespace {

constexpr std::array<std::string_view, 9> handCategoryNames{
    "a high card", "a pair", "two pair", "three of a kind", "a straight",
    "a flush", "a full house", "four of a kind", "a straight flush"};

// Card values 0 (unknown) … 14 (ace) as bits of a 15-bit mask; an ace also plays as 1.
using ValueMask = uint32_t;
// Bits 0 to 14 give 32768 possible masks, so any set of card values is a valid index into the
// straight table.
constexpr int valueMaskSize = 1 << 15;

// Copies the ace from bit 14 to bit 1, then slides a five-bit window down from the top so that the
// best straight is found first. Ace, five, four, three and two set bits 1 to 5, which match at
// high 5, so the ace does not count as the high card there.
constexpr int straightHighOfMask(ValueMask mask) {
    if (mask & (1u << 14)) mask |= 1u << 1;
    for (int high = 14; high >= 4; --high)
        if (((mask >> (high - 4)) & 0x1Fu) == 0x1Fu) return high;
    return 0;
}

// The high card of the best straight in a set of values, 0 for none: one lookup per hand.
struct StraightTable {
    std::array<uint8_t, valueMaskSize> high{};
    constexpr StraightTable() {
        for (int mask = 0; mask < valueMaskSize; ++mask)
            high[mask] = static_cast<uint8_t>(straightHighOfMask(static_cast<ValueMask>(mask)));
    }
};
// Filled at compile time, so the table needs no set-up before the first hand.
constexpr StraightTable straightTable;

// The mask must not be empty: zero would give -1, which callers would then use as a shift count. A
// mask with bits 13 and 5 gives 13.
inline int topValue(ValueMask mask) { return std::bit_width(mask) - 1; }

// The `count` highest values of a mask, highest first, appended to the kickers. Inlined even in
// a large translation unit: a call per hand is a fifth of an enumeration's time.
[[gnu::always_inline]] inline void appendTopValues(PokerHandKickers& kickers, ValueMask mask, int count) {
    // The test for an empty mask ends the loop early when there are fewer values than asked for.
    // Callers must keep the total at five or below, since the kicker list does not check its
    // capacity.
    for (int taken = 0; taken < count && mask != 0; ++taken) {
        const int value = topValue(mask);
        kickers.push_back(value);
        mask &= ~(1u << value);
    }
}

// The category indexes the name table unchecked, so it must be 0 to 8. The names are string
// literals, so the stored view stays valid.
inline PokerHandValue handValue(int category, PokerHandKickers kickers) {
    return PokerHandValue{category, kickers, handCategoryNames[static_cast<size_t>(category)]};
}

struct RankWords {
    std::string_view singular;
    std::string_view plural;
};

RankWords rankWords(int value) {
    switch (value) {
    case 3: return {"three", "threes"};
    case 4: return {"four", "fours"};
    case 5: return {"five", "fives"};
    case 6: return {"six", "sixes"};
    case 7: return {"seven", "sevens"};
    case 8: return {"eight", "eights"};
    case 9: return {"nine", "nines"};
    case 10: return {"ten", "tens"};
    case 11: return {"jack", "jacks"};
    case 12: return {"queen", "queens"};
    case 13: return {"king", "kings"};
    case 14: return {"ace", "aces"};
    default: return {"two", "twos"};
    }
}

std::string word(int value) { return std::string(rankWords(value).singular); }
std::string plural(int value) { return std::string(rankWords(value).plural); }
// Eight and ace are the only rank words that begin with a vowel sound.
std::string article(int value) { return value == 8 || value == 14 ? "an" : "a"; }

std::string capitalised(std::string text) {
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The list's own index operator has no bounds check, so a missing kicker is read as 0 here.
int kickerAt(const PokerHandValue& value, size_t index) { return index < value.kickers.size() ? value.kickers[index] : 0; }

std::string kickerSentence(int winner, int loser) {
    return "The " + word(winner) + " kicker beats the " + word(loser) + " kicker.";
}

} // namespace

std::string_view categoryName(int category) {
    if (category < 0 || category >= static_cast<int>(handCategoryNames.size())) return handCategoryNames[0];
    return handCategoryNames[static_cast<size_t>(category)];
}


PokerHandValue bestHand(std::span<const Card> cards) {
    if (cards.size() < 5 || cards.size() > 7) throw HUForwardPlayError(HUForwardPlayError::Code::invalidDeck);

    // The values of each suit, 16 bits a suit, and the cards of each suit, a nibble a suit. A card
    // given twice finds its own bit already set in its suit. Cards of the unknown suit keep their
    // values apart.
    uint64_t suitedValues = 0;
    ValueMask unknownSuitValues = 0;
    uint32_t suitCounts = 0;
    bool repeated = false;
    for (const Card& card : cards) {
        const ValueMask bit = 1u << cardValue(card.rank);
        const auto suit = static_cast<unsigned>(card.suit);
        if (suit < 4) {
            // Values reach at most 14, so each suit's bits stay inside its own 16-bit lane. A king
            // of suit 2 sets bit 32 + 13 = 45.
            const uint64_t suited = uint64_t{bit} << (16 * suit);
            repeated |= (suitedValues & suited) != 0;
            suitedValues |= suited;
        } else {
            repeated |= (unknownSuitValues & bit) != 0;
            unknownSuitValues |= bit;
        }
        // At most seven cards are counted, so a nibble cannot overflow into the next suit's.
        suitCounts += 1u << (4 * suit);
    }
    if (repeated) throw HUForwardPlayError(HUForwardPlayError::Code::invalidDeck);

    // Values seen at least once, twice, three and four times, from the suits' values at once
    // rather than card by card: a value is in a suit at most once, so a count is how many suits hold it.
    const ValueMask s0 = static_cast<ValueMask>(suitedValues & 0xFFFFu);
    const ValueMask s1 = static_cast<ValueMask>((suitedValues >> 16) & 0xFFFFu);
    const ValueMask s2 = static_cast<ValueMask>((suitedValues >> 32) & 0xFFFFu);
    const ValueMask s3 = static_cast<ValueMask>(suitedValues >> 48);
    const ValueMask u = unknownSuitValues;
    // Pairing the suits first lets the counts below share their work. A value held by suits 0, 1
    // and 2 is in a01 and o23, so it lands in thrice; one held by suits 0 and 2 is only in o01 and
    // o23, so it stops at twice.
    const ValueMask a01 = s0 & s1, o01 = s0 | s1, a23 = s2 & s3, o23 = s2 | s3;
    ValueMask once = o01 | o23;
    ValueMask twice = a01 | a23 | (o01 & o23);
    ValueMask thrice = (a01 & o23) | (a23 & o01);
    ValueMask fourTimes = a01 & a23;
    if (u) {
        // Updated from the highest count down, so that each step reads the lower mask before the
        // unknown suit is added to it. Starting with once would make every value in u look like a
        // pair.
        fourTimes |= thrice & u;
        thrice |= twice & u;
        twice |= once & u;
        once |= u;
    }

    // A suit with five or more cards (a nibble of 5 or more reaches 8 once 3 is added): at most
    // one among seven cards.
    const uint32_t flushNibble = (suitCounts + 0x33333u) & 0x88888u;
    // The marker bit of suit s is bit 4s + 3, so bit 11 divides down to suit 2. The largest nibble
    // is 7 + 3 = 10, so the addition carries nothing into its neighbour.
    const int flushSuit = flushNibble ? std::countr_zero(flushNibble) / 4 : -1;
    const ValueMask flushValues =
        flushSuit < 0   ? 0
        : flushSuit < 4 ? static_cast<ValueMask>((suitedValues >> (16 * flushSuit)) & 0xFFFFu)
                        : unknownSuitValues;

    PokerHandKickers kickers;
    if (flushSuit >= 0) {
        // Only the flush suit's values are looked up. With nine to five in one suit and a ten in
        // another, the straight flush is nine-high, although a ten-high straight exists.
        if (const int high = straightTable.high[flushValues]) {
            kickers.push_back(high);
            return handValue(8, kickers);
        }
    }
    if (fourTimes) {
        const int quad = topValue(fourTimes);
        kickers.push_back(quad);
        // The fifth card may itself be part of a pair or triple, since once holds every value
        // present.
        appendTopValues(kickers, once & ~(1u << quad), 1);
        return handValue(7, kickers);
    }
    if (thrice) {
        const int triple = topValue(thrice);
        // The masks are cumulative, so a second triple also appears in twice and can serve as the
        // pair. Three kings, three fives and a two give kings full of fives.
        if (const ValueMask pairs = twice & ~(1u << triple)) {
            kickers.push_back(triple);
            kickers.push_back(topValue(pairs));
            return handValue(6, kickers);
        }
    }
    if (flushSuit >= 0) {
        // A sixth or seventh suited card is dropped: ace, queen, nine, seven, four and two keep
        // the first five.
        appendTopValues(kickers, flushValues, 5);
        return handValue(5, kickers);
    }
    // Repeated values collapse to one bit, so pairs do not hide a straight. The test comes before
    // three of a kind because 9 8 7 7 7 6 5 holds both.
    if (const int high = straightTable.high[once]) {
        kickers.push_back(high);
        return handValue(4, kickers);
    }
    if (thrice) {
        const int triple = topValue(thrice);
        kickers.push_back(triple);
        appendTopValues(kickers, once & ~(1u << triple), 2);
        return handValue(3, kickers);
    }
    if (twice) {
        const int high = topValue(twice);
        // Seven cards can hold three pairs. The two highest are kept and the third competes for
        // the kicker: kings, fives, fours and a three give 13, 5 and a kicker of 4.
        const ValueMask others = twice & ~(1u << high);
        if (others) {
            const int low = topValue(others);
            kickers.push_back(high);
            kickers.push_back(low);
            appendTopValues(kickers, once & ~(1u << high) & ~(1u << low), 1);
            return handValue(2, kickers);
        }
        kickers.push_back(high);
        appendTopValues(kickers, once & ~(1u << high), 3);
        return handValue(1, kickers);
    }
    // No value repeats at this point, so the five highest are the hand.
    appendTopValues(kickers, once, 5);
    return handValue(0, kickers);
}

std::string describe(const PokerHandValue& value) {
    const int k0 = kickerAt(value, 0);
    const int k1 = kickerAt(value, 1);
    switch (value.category) {
    case 1: return "a pair of " + plural(k0);
    case 2: return "two pair, " + plural(k0) + " and " + plural(k1);
    case 3: return "three " + plural(k0);
    case 4: return article(k0) + " " + word(k0) + "-high straight";
    case 5: return article(k0) + " " + word(k0) + "-high flush";
    case 6: return plural(k0) + " full of " + plural(k1);
    case 7: return "four " + plural(k0);
    case 8: return article(k0) + " " + word(k0) + "-high straight flush";
    default: return word(k0) + " high";
    }
}

std::optional<std::string> comparisonSentence(const PokerHandValue& loser, const PokerHandValue& winner) {
    // The caller decides which hand is the winner; the order of the two is not checked here.
    if (loser.category != winner.category)
        return capitalised(std::string(winner.name)) + " beats " + std::string(loser.name) + ".";
    if (loser == winner) return std::nullopt;
    const size_t common = std::min(loser.kickers.size(), winner.kickers.size());
    // Finds the first kicker that differs, which decides the wording. For pairs of kings with 13,
    // 12, 9 against 13, 11, 10 it stops at position 1 and gives "The queen kicker beats the jack
    // kicker."
    size_t position = 0;
    while (position < common && loser.kickers[position] == winner.kickers[position]) ++position;
    if (position == common) return std::nullopt;
    const int w = winner.kickers[position];
    const int l = loser.kickers[position];
    switch (winner.category) {
    case 1:
        if (position == 0) return "A pair of " + plural(w) + " beats a pair of " + plural(l) + ".";
        return kickerSentence(w, l);
    case 2:
        // Positions 0 and 1 are the two pairs, and only position 2 is a side card.
        if (position <= 1) return capitalised(plural(w)) + " beat " + plural(l) + ".";
        return kickerSentence(w, l);
    case 3:
    case 7:
        if (position == 0) return capitalised(plural(w)) + " beat " + plural(l) + ".";
        return kickerSentence(w, l);
    case 4:
        return capitalised(article(w)) + " " + word(w) + "-high straight beats " + article(l) + " " + word(l) +
               "-high straight.";
    case 5: return "The " + word(w) + " beats the " + word(l) + " at the first different flush card.";
    case 6:
        if (position == 0) return capitalised(plural(w)) + " full beats " + plural(l) + " full.";
        return "The pair of " + plural(w) + " beats the pair of " + plural(l) + ".";
    case 8:
        return capitalised(article(w)) + " " + word(w) + "-high straight flush beats " + article(l) + " " + word(l) +
               "-high straight flush.";
    default: return "The " + word(w) + " beats the " + word(l) + " at the first different card.";
    }
}

} // namespace oxa::PokerHandEvaluator
