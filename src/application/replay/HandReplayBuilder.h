#pragma once

#include "application/replay/HandReplayBuilding.h"

#include <string>

namespace oxa {

// Cuts a hand into steps: the table before anyone acts, a street step whenever the street
// changes, one step per action, then how the hand ends: the unmatched part of the last bet
// back to its player, the rest of the board the file shows, a summary step when the recorded
// pot still differs from what the steps hold by more than 0.01, a showdown step (where the
// opponents' shown cards turn face up) and one step per player who collected, in seat order.
// At every step the stacks and the pot (which holds the bets in front) add up to the chips the
// hand started with, less the rake once the pot is collected. A repeated seat or user name
// keeps its first player (the second is logged), so such a hand still replays.
class HandReplayBuilder final : public HandReplayBuilding {
public:
    ReplayTimeline buildTimeline(const ParsedHand& hand) const override;
};

// The label of a street step: "Preflop", "Flop dealt A♠ T♥ 2♣", "Showdown", "Street updated";
// cards written as every text writes them.
std::string replayStreetLabel(Street street, const std::vector<Card>& visibleBoard);
// The board visible on a street: none preflop, three on the flop, four on the turn, all after.
std::vector<Card> replayVisibleBoard(Street street, const std::vector<Card>& board);

} // namespace oxa
