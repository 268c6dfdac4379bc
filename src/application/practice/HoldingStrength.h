#pragma once

#include "domain/hand/Card.h"

#include <optional>
#include <span>

namespace oxa {

// How a coach reads two hole cards on a flop, turn or river, ranked by the practice hand
// evaluator. Only what the hole cards add counts: a pair on the board, or a straight the board
// makes by itself, is nobody's hand.
struct HoldingStrength {
    // Two pair made with both hole cards, trips or a set, a straight, a flush with two hole cards
    // of its suit or one of jack or higher, a full house or better the hole cards improve; or top
    // pair with a jack or better beside it, or an overpair. Below a flush, never on a board of
    // four of a suit; below a straight, never where one more card straightens the board.
    bool strongMadeHand = false;
    // Flop and turn only: four to a flush with both hole cards of the suit, or with one that is
    // the king or ace; an open-ended straight draw or a double gutshot (two card ranks complete a
    // straight the hole cards take part in); or a gutshot with a hole card paired on the board or
    // with any four to a flush of the hole cards (a combo draw).
    bool goodDraw = false;
    // A pair or better that the hole cards add to the board's own hand: a pocket pair, a hole
    // card paired on the board, or more.
    bool madeHand = false;

    // None unless there are two hole cards and three to five board cards, all known and distinct.
    static std::optional<HoldingStrength> read(std::span<const Card> holeCards, std::span<const Card> board);
};

} // namespace oxa
