/*
 * Sorts a copy of the cards by rank and joins their texts.
 */
#include "domain/hand/HoleCards.h"

#include <algorithm>

namespace oxa {

std::vector<Card> highCardFirst(std::vector<Card> cards) {
    // `unknown` is the highest enumerator, 13, and would otherwise sort before the ace; -1 puts it
    // below two, which is 0.
    const auto order = [](const Card& card) { return card.rank == Rank::unknown ? -1 : rankOrder(card.rank); };
    std::stable_sort(cards.begin(), cards.end(),
                     [&](const Card& left, const Card& right) { return order(left) > order(right); });
    return cards;
}

std::string holeCardsText(const std::vector<Card>& cards, std::string_view separator) {
    std::string text;
    for (const Card& card : highCardFirst(cards)) {
        if (!text.empty()) text += separator;
        text += cardText(card);
    }
    return text;
}

} // namespace oxa
