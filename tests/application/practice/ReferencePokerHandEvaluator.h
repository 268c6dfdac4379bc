/*
 * bestHand checks the cards it is given and passes each five-card subset to evaluateFive, which
 * returns a category from 0 to 8 with kickers in order of weight. evaluateFive tests the strongest
 * categories first and returns at the first match, so the order of its branches decides the
 * result. Card values and category names come from PokerHandEvaluator, so a comparison with that
 * class does not check those two independently.
 */
#pragma once

// The showdown evaluator in its literal form: every five-card subset in index order, each
// ranked from its sorted values and groups, the first strictly best kept. Slow and plain; the
// production evaluator must agree with it on every hand.

#include "application/practice/HUForwardPlayError.h"
#include "application/practice/PokerHandEvaluator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace oxa::referenceevaluator {

// A plain insertion sort: five elements at most.
template <class T, class Before>
void sortSmall(T* first, size_t count, Before before) {
    // An element moves left only while it belongs strictly before its neighbour, so equal elements
    // keep their order. A count of 0 or 1 does nothing.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && before(first[j], first[j - 1]); --j) std::swap(first[j], first[j - 1]);
}

inline PokerHandValue evaluateFive(const std::array<Card, 5>& cards) {
    std::array<int, 5> values{};
    for (size_t i = 0; i < 5; ++i) values[i] = PokerHandEvaluator::cardValue(cards[i].rank);
    sortSmall(values.data(), values.size(), std::greater<>());

    // Groups: (count, value), most first, then highest value first.
    std::array<std::pair<int, int>, 5> groups{};
    // Values 13 9 9 9 5 give the groups (1,13), (3,9), (1,5), which sort to (3,9), (1,13), (1,5).
    // Later branches rely on groups[0] being the largest group.
    size_t groupCount = 0;
    for (int value : values) {
        size_t g = 0;
        while (g < groupCount && groups[g].second != value) ++g;
        if (g == groupCount) groups[groupCount++] = {0, value};
        ++groups[g].first;
    }
    sortSmall(groups.data(), groupCount,
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });

    const bool flush = std::all_of(cards.begin(), cards.end(), [&](const Card& c) { return c.suit == cards[0].suit; });

    // Straight: distinct values high to low, a 1 appended for an ace; the first run of five.
    std::array<int, 6> distinct{};
    // Six slots are enough: five different values plus the extra 1 for an ace.
    size_t distinctCount = 0;
    for (int value : values)
        if (distinctCount == 0 || distinct[distinctCount - 1] != value) distinct[distinctCount++] = value;
    if (values[0] == 14) distinct[distinctCount++] = 1;
    int straightHigh = 0;
    // For 14 5 4 3 2 1 the run at start 0 breaks after 14, and start 1 gives a straight to 5. An
    // ace with a pair can also reach five entries, as in 14 4 3 2 1, but the gap after 14 rejects
    // it.
    for (size_t start = 0; start + 5 <= distinctCount && straightHigh == 0; ++start) {
        bool run = true;
        for (size_t k = 1; k < 5; ++k) run = run && distinct[start + k] == distinct[start + k - 1] - 1;
        if (run) straightHigh = distinct[start];
    }

    auto value = [](int category, PokerHandKickers kickers) {
        return PokerHandValue{category, kickers, PokerHandEvaluator::categoryName(category)};
    };
    // The values are already sorted downwards, so the kickers come out highest first; fewer than
    // count are returned when the values run out.
    auto firstValuesExcept = [&](std::initializer_list<int> excluded, size_t count) {
        PokerHandKickers kickers;
        for (int v : values) {
            if (kickers.size() == count) break;
            if (std::find(excluded.begin(), excluded.end(), v) == excluded.end()) kickers.push_back(v);
        }
        return kickers;
    };

    if (flush && straightHigh) return value(8, {straightHigh});
    if (groups[0].first == 4) {
        PokerHandKickers kickers{groups[0].second};
        kickers.push_back(firstValuesExcept({groups[0].second}, 1)[0]);
        return value(7, kickers);
    }
    if (groups[0].first == 3) {
        // Three of a kind without a pair falls through, because a flush or a straight must be
        // tried before it is returned as category 3.
        for (size_t g = 1; g < groupCount; ++g)
            if (groups[g].first >= 2 && groups[g].second != groups[0].second)
                return value(6, {groups[0].second, groups[g].second});
    }
    if (flush) {
        PokerHandKickers kickers;
        for (int v : values) kickers.push_back(v);
        return value(5, kickers);
    }
    if (straightHigh) return value(4, {straightHigh});
    if (groups[0].first == 3) {
        PokerHandKickers kickers{groups[0].second};
        for (int v : firstValuesExcept({groups[0].second}, 2)) kickers.push_back(v);
        return value(3, kickers);
    }
    std::array<int, 2> pairs{};
    size_t pairCount = 0;
    for (size_t g = 0; g < groupCount; ++g)
        if (groups[g].first == 2 && pairCount < 2) pairs[pairCount++] = groups[g].second;
    if (pairCount == 2) {
        // The higher pair must come first to weigh more: 11 11 9 4 4 gives the kickers 11, 4, 9.
        sortSmall(pairs.data(), pairs.size(), std::greater<>());
        PokerHandKickers kickers{pairs[0], pairs[1]};
        kickers.push_back(firstValuesExcept({pairs[0], pairs[1]}, 1)[0]);
        return value(2, kickers);
    }
    if (pairCount == 1) {
        PokerHandKickers kickers{pairs[0]};
        for (int v : firstValuesExcept({pairs[0]}, 3)) kickers.push_back(v);
        return value(1, kickers);
    }
    PokerHandKickers kickers;
    for (int v : values) kickers.push_back(v);
    return value(0, kickers);
}

// Accepts five to seven cards; any other count, or a card that appears twice, throws invalidDeck
// before a hand is ranked.
inline PokerHandValue bestHand(std::span<const Card> cards) {
    if (cards.size() < 5 || cards.size() > 7) throw HUForwardPlayError(HUForwardPlayError::Code::invalidDeck);
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i] == cards[j]) throw HUForwardPlayError(HUForwardPlayError::Code::invalidDeck);
    const size_t n = cards.size();
    std::optional<PokerHandValue> best;
    // Rising indices visit each subset once: one for five cards, six for six cards, 21 for seven.
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b)
            for (size_t c = b + 1; c < n; ++c)
                for (size_t d = c + 1; d < n; ++d)
                    for (size_t e = d + 1; e < n; ++e) {
                        const PokerHandValue value = evaluateFive({cards[a], cards[b], cards[c], cards[d], cards[e]});
                        if (!best || value > *best) best = value;
                    }
    return *best;
}

} // namespace oxa::referenceevaluator
