#pragma once

#include "application/spot/LeakDecisionSpot.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/ParsedHand.h"

#include <optional>
#include <span>
#include <vector>

namespace oxa {

// Where the fixed good answers of a leak (no strategy row grades the spot) are the play a coach
// gives for the hero's hand, against the players still in, at the price faced. Such answers
// state a tendency, not a verdict on every hand: a spot is asked only where its answer is clearly
// the better play and where the hero's own play was not about as good; any other spot stays
// evidence and is not asked. The hand is read by the practice evaluator (HoldingStrength).
namespace StaticDrillAnswers {

// The good answers of the question the spot makes, or none when it is not asked. `correct` is
// the leak's answers that the decision offers, `available` the decision's choices.
//
// Checked to, or first to act on the street, a bet fits a strong made hand against any number of
// players (not one pair on a board of three of a suit), a good draw against one player, and on
// the flop a hand without a pair of the hole cards only as the preflop raiser, against one
// player, acting last, on a board that favours the raiser. A check fits a hand that is neither a
// strong made hand nor a good draw, where a bet would not have been about as good: one pair or a
// raiser's stab on a board that favours it, against one player.
//
// Facing a bet or raise, putting chips in fits a strong made hand or a good draw, and then calling
// and raising are both good answers (raising only while an opponent can still act). Folding fits
// a hand without a strong made hand or a good draw: on the flop only without a pair or better of
// the hole cards (a straight or a flush of a hole card is one), facing a quarter of the pot or
// more; on the turn and river only without a pair or better or with a weak pair, facing half the
// pot or more (a call of a quarter of the pot after it), and a pair not even then when the bet of
// half the pot comes after a street everyone checked. Four to a flush of a hole card, though no
// good draw, is no clear fold on the flop, nor on the turn beside a straight draw or a pair.
//
// A spot of play in position is asked only where the hero acts last on the street. Hole cards or
// a board that cannot be read make no question.
std::optional<std::vector<ActionType>> goodAnswers(const ParsedHand& hand, const LeakDecisionSpot& decision,
                                                   const std::vector<ActionType>& correct,
                                                   const std::vector<ActionType>& available);

// A flop that favours the preflop raiser: a queen or higher, or a pair, on it; not three
// different ranks within five of each other (ace high); no two cards of a suit.
bool flopFavoursTheRaiser(std::span<const Card> flop);

} // namespace StaticDrillAnswers
} // namespace oxa
