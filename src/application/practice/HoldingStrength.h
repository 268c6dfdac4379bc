#pragma once

#include "domain/hand/Card.h"

#include <optional>
#include <span>

namespace oxa {

// How a coach reads two hole cards on a flop, turn or river, ranked by the practice hand
// evaluator. Only what the hole cards add counts: a pair on the board, or a straight the board
// makes by itself, is nobody's hand.
struct HoldingStrength {
    // Where the pair the hole cards make stands among the board's ranks: `top` pairs the board's
    // highest rank (or is a pocket pair above every board card), `second` its second-highest (or
    // a pocket pair between those two), `weak` any other; `none` without a pair of the hole cards.
    // A hand of two pairs or a set is placed by its highest paired rank.
    enum class Pair { none, top, second, weak };

    // Two pair made with both hole cards (on any board), trips or a set, a straight, a flush with
    // two hole cards of its suit or one of jack or higher, a full house or better the hole cards
    // improve; or top pair with a jack or better beside it, or an overpair. Below a flush, never
    // on a board of four of a suit; below a straight, never where one more card straightens the
    // board.
    bool strongMadeHand = false;
    // Flop and turn only: four to a flush with both hole cards of the suit, or with one of jack
    // or higher (a lower one alone is no good draw, beside a gutshot or not); an open-ended
    // straight draw or a double gutshot (two card ranks complete a straight the hole cards take
    // part in); or a gutshot beside a top or second pair of a hole card that pairs the board. A
    // weak pair beside a gutshot is no good draw, nor a straight draw without a card of the suit
    // where the board holds three of it.
    bool goodDraw = false;
    // Flop and turn only, good draws or not: four to a flush with a hole card of the suit; a card
    // rank that completes a straight the hole cards take part in (a gutshot or better).
    bool flushDraw = false;
    bool straightDraw = false;
    // A pair or better that the hole cards add to the board's own hand: a pocket pair, a hole
    // card paired on the board, a straight or flush of a hole card, or more; a straight or flush
    // of the board's own that a hole card makes higher counts too.
    bool madeHand = false;
    Pair pair = Pair::none;
    // The hole cards add exactly one pair to the board's own hand (a pair beside a pair on the
    // board included); false for two pair of both hole cards, sets and better.
    bool onePair = false;

    // None unless there are two hole cards and three to five board cards, all known and distinct.
    static std::optional<HoldingStrength> read(std::span<const Card> holeCards, std::span<const Card> board);
    // Whether three or more of the board's cards share a suit.
    static bool threeOfASuit(std::span<const Card> board);
};

} // namespace oxa
