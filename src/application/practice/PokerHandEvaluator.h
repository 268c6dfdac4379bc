#pragma once

#include "domain/hand/Card.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace oxa {

// The ranking values of a five-card hand, most significant first: at most five card values
// (two 2 … ace 14, an unknown rank 0). Held inline, so ranking a hand allocates nothing.
// Ordered element by element; a list that is a proper prefix of another is smaller.
class PokerHandKickers {
public:
    PokerHandKickers() = default;
    PokerHandKickers(std::initializer_list<int> values) {
        for (int value : values) push_back(value);
    }

    void push_back(int value) { values_[count_++] = static_cast<int8_t>(value); }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int operator[](size_t index) const { return values_[index]; }
    const int8_t* begin() const { return values_.data(); }
    const int8_t* end() const { return values_.data() + count_; }

    friend bool operator==(const PokerHandKickers& a, const PokerHandKickers& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend std::strong_ordering operator<=>(const PokerHandKickers& a, const PokerHandKickers& b) {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<int8_t, 5> values_{};
    uint8_t count_ = 0;
};

// A ranked five-card hand: category 0 (high card) … 8 (straight flush), its kickers and the
// category's name ("a pair", "a full house"). Ordered by category, then kickers; equal when all
// three are equal.
struct PokerHandValue {
    int category = 0;
    PokerHandKickers kickers;
    std::string_view name; // always one of the category names, which live for the program

    friend bool operator==(const PokerHandValue&, const PokerHandValue&) = default;
    friend std::strong_ordering operator<=>(const PokerHandValue& a, const PokerHandValue& b) {
        if (auto order = a.category <=> b.category; order != 0) return order;
        return a.kickers <=> b.kickers;
    }
};

// Ranks practice showdowns and says in plain English who won and why.
namespace PokerHandEvaluator {

// "a high card", "a pair", … "a straight flush"; a category outside 0…8 gives "a high card".
std::string_view categoryName(int category);
// A card's value: two 2 … ace 14, unknown 0.
inline int cardValue(Rank rank) { return rank == Rank::unknown ? 0 : rankOrder(rank) + 2; }

// The best five-card value among 5, 6 or 7 distinct cards. Any other count, or a card given
// twice, throws the practice engine's invalid-deck error. Straight from the cards' rank masks:
// no subset is enumerated and nothing is sorted.
PokerHandValue bestHand(std::span<const Card> cards);

// "a pair of kings", "two pair, kings and fives", "an ace-high straight", "kings full of fives".
std::string describe(const PokerHandValue& value);
// Why `winner` beats `loser` ("A flush beats a straight.", "The queen kicker beats the jack
// kicker."); none when the two are equal or nothing tells them apart.
std::optional<std::string> comparisonSentence(const PokerHandValue& loser, const PokerHandValue& winner);

} // namespace PokerHandEvaluator

} // namespace oxa
