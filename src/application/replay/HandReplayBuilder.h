#pragma once

#include "application/replay/HandReplayBuilding.h"

#include <string>

namespace oxa {

// Cuts a hand into steps: the table before anyone acts, a street step whenever the street
// changes, one step per action, and a summary step when the recorded pot differs from what the
// actions add up to by more than 0.01. Chips never go back to a player: uncalled bets stay in
// the running pot. A repeated seat or user name keeps its first player (the second is logged),
// so such a hand still replays.
class HandReplayBuilder final : public HandReplayBuilding {
public:
    ReplayTimeline buildTimeline(const ParsedHand& hand) const override;
};

// The label of a street step: "Preflop", "Flop dealt A♠ K♥ 2♣", "Showdown", "Street updated".
std::string replayStreetLabel(Street street, const std::vector<Card>& visibleBoard);
// The board visible on a street: none preflop, three on the flop, four on the turn, all after.
std::vector<Card> replayVisibleBoard(Street street, const std::vector<Card>& board);

} // namespace oxa
