#pragma once

#include "domain/hand/Card.h"

#include <optional>
#include <span>

namespace oxa {

// How much two hole cards are worth before the flop, for the practice table's judgements.
namespace PreflopEquity {

// The share of the pot two hole cards win all in before the flop against one random hand,
// 0 … 1: 0.852 for two aces, 0.346 for seven-two offsuit. Read from a table of the 169
// starting hands worked out once with the practice hand evaluator (ten million deals each, to
// a tenth of a percent), so every call gives the same answer at no cost. None unless there are
// exactly two cards of known, different ranks or suits.
std::optional<double> againstRandomHand(std::span<const Card> holeCards);

// A hand to raise heads-up rather than check or call: at least 55 % against a random hand.
bool isRaisingHand(std::span<const Card> holeCards);

} // namespace PreflopEquity

} // namespace oxa
