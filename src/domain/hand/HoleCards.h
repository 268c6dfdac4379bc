#pragma once

#include "domain/hand/Card.h"

#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A player's hole cards in the order players write them: the higher rank first ("A♥3♣", not
// the "3♣A♥" a file may deal), whatever order they were dealt in. Cards of one rank keep their
// order; an unknown card comes last. A board is written as it was dealt and never comes here.
std::vector<Card> highCardFirst(std::vector<Card> cards);

// The hole cards high card first, each as `cardText` writes it, joined by `separator`: "A♥3♣",
// "T♣9♠".
std::string holeCardsText(const std::vector<Card>& cards, std::string_view separator = "");

} // namespace oxa
