#pragma once

// Small fixtures of practice hands: cards written as "As Td 9c", and fixed decks that deal a
// chosen hand from their end.

#include "application/practice/HUForwardPlayEngine.h"

#include <sstream>
#include <string>
#include <vector>

namespace oxa::practicetest {

inline constexpr int hero = HUForwardPlayEngine::heroSeat;
inline constexpr int bot = HUForwardPlayEngine::botSeat;

inline Card card(const std::string& text) {
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "shdc";
    return Card{allRanks[ranks.find(text[0])], static_cast<Suit>(suits.find(text[1]))};
}

inline std::vector<Card> cards(const std::string& text) {
    std::vector<Card> result;
    std::istringstream words(text);
    for (std::string word; words >> word;) result.push_back(card(word));
    return result;
}

// A deck whose end deals the dealer's two cards, the other seat's two, then the board in
// order; the unused cards of a 52-card deck lie beneath.
inline std::vector<Card> deckDealing(const std::string& dealer, const std::string& other, const std::string& board) {
    std::vector<Card> top = cards(dealer + " " + other + " " + board);
    std::vector<Card> deck;
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks)
            if (std::find(top.begin(), top.end(), Card{rank, suit}) == top.end()) deck.push_back(Card{rank, suit});
    deck.insert(deck.end(), top.rbegin(), top.rend());
    return deck;
}

// An engine dealing the given decks in turn (the last one again after them). The count of
// decks dealt travels with each copy of the engine.
inline HUForwardPlayEngine engineDealing(std::vector<std::vector<Card>> decks) {
    return HUForwardPlayEngine(
        [decks = std::move(decks), dealt = size_t{0}]() mutable { return decks[std::min(dealt++, decks.size() - 1)]; },
        DeterministicPlayPersonaPolicy{});
}

} // namespace oxa::practicetest
