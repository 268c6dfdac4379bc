#include "application/practice/HoldingStrength.h"

#include "application/practice/HUForwardPlayError.h"
#include "application/practice/PokerHandEvaluator.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace oxa {

namespace {

using PokerHandEvaluator::bestHand;
using PokerHandEvaluator::cardValue;

// The evaluator's categories.
constexpr int holdingPairCategory = 1;
constexpr int holdingTwoPairCategory = 2;
constexpr int holdingTripsCategory = 3;
constexpr int holdingStraightCategory = 4;
constexpr int holdingFlushCategory = 5;
constexpr int holdingQuadsCategory = 7;

constexpr std::array<Suit, 4> holdingSuits{Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};

constexpr int holdingJackValue = 11;

// What the board makes by itself. Five cards are ranked by the evaluator; fewer hold no
// straight, flush or full house, so their repeated ranks say it all.
int boardOwnCategory(std::span<const Card> board) {
    if (board.size() == 5) return bestHand(board).category;
    std::array<int, 15> counts{};
    for (const Card& card : board) ++counts[static_cast<size_t>(cardValue(card.rank))];
    const int most = *std::max_element(counts.begin(), counts.end());
    const auto pairs = std::count_if(counts.begin(), counts.end(), [](int count) { return count >= 2; });
    if (most == 4) return holdingQuadsCategory;
    if (most == 3) return holdingTripsCategory;
    if (pairs == 2) return holdingTwoPairCategory;
    return pairs == 1 ? holdingPairCategory : 0;
}

// Top pair with a jack or better beside it, or a pocket pair over every board card.
bool strongPairOfHoleCards(std::span<const Card> hole, std::span<const Card> board) {
    const int first = cardValue(hole[0].rank);
    const int second = cardValue(hole[1].rank);
    int top = 0;
    for (const Card& card : board) top = std::max(top, cardValue(card.rank));
    if (first == second) return first > top;
    if (first == top) return second >= holdingJackValue;
    if (second == top) return first >= holdingJackValue;
    return false;
}

int cardsOfSuit(std::span<const Card> cards, Suit suit) {
    const auto ofSuit = [&](const Card& card) { return card.suit == suit; };
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), ofSuit));
}

struct HoleCardsOfSuit {
    int count = 0;
    int highest = 0; // the highest card value among them
};

HoleCardsOfSuit holeCardsOfSuit(std::span<const Card> hole, Suit suit) {
    HoleCardsOfSuit held;
    for (const Card& card : hole)
        if (card.suit == suit) {
            ++held.count;
            held.highest = std::max(held.highest, cardValue(card.rank));
        }
    return held;
}

// The hole cards of the suit the flush is made of: two of them, or one of jack or higher.
bool strongFlushOfHoleCards(std::span<const Card> hole, std::span<const Card> cards) {
    for (const Suit suit : holdingSuits) {
        if (cardsOfSuit(cards, suit) < 5) continue;
        const HoleCardsOfSuit held = holeCardsOfSuit(hole, suit);
        return held.count == 2 || (held.count == 1 && held.highest >= holdingJackValue);
    }
    return false;
}

bool holdsRank(std::span<const Card> cards, Rank rank) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& card) { return card.rank == rank; });
}

// The best hand of `cards` and one card more of `rank`. The card has no suit, so that it makes
// no flush.
PokerHandValue bestWithA(std::vector<Card>& cards, Rank rank) {
    cards.push_back({rank, Suit::unknown});
    const PokerHandValue hand = bestHand(cards);
    cards.pop_back();
    return hand;
}

// Whether `cards` and one card more of `rank` make a straight.
bool straightWithA(std::vector<Card>& cards, Rank rank) {
    return bestWithA(cards, rank).category == holdingStraightCategory;
}

// Whether a single card more would give the board a straight by itself.
bool oneCardStraightensTheBoard(std::span<const Card> board) {
    if (board.size() < 4) return false;
    std::vector<Card> cards(board.begin(), board.end());
    return std::any_of(allRanks.begin(), allRanks.end(),
                       [&](Rank rank) { return !holdsRank(board, rank) && straightWithA(cards, rank); });
}

// One pair of the hole cards, on its own or beside a pair on the board. Two pair whose two pairs
// are both hole cards' ranks is two pair on any board.
bool addsOnePair(const PokerHandValue& hand, int onBoard, std::span<const Card> hole) {
    if (hand.category == holdingPairCategory) return onBoard < holdingPairCategory;
    if (hand.category != holdingTwoPairCategory || onBoard != holdingPairCategory) return false;
    const int first = cardValue(hole[0].rank);
    const int second = cardValue(hole[1].rank);
    const bool bothHoleCardsPaired = first != second && (hand.kickers[0] == std::max(first, second)) &&
                                     (hand.kickers[1] == std::min(first, second));
    return !bothHoleCardsPaired;
}

// Where the highest pair of the hole cards stands among the board's distinct ranks.
HoldingStrength::Pair pairOfHoleCards(std::span<const Card> hole, std::span<const Card> board) {
    std::vector<int> ranks;
    for (const Card& card : board) ranks.push_back(cardValue(card.rank));
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    // A rank the board holds, or a pocket pair's among them: at or above the highest is top.
    const auto standing = [&](int paired) {
        if (paired >= ranks[0]) return HoldingStrength::Pair::top;
        if (ranks.size() > 1 && paired >= ranks[1]) return HoldingStrength::Pair::second;
        return HoldingStrength::Pair::weak;
    };
    const int first = cardValue(hole[0].rank);
    const int second = cardValue(hole[1].rank);
    int paired = 0; // the highest hole card rank the board holds
    for (const int value : {first, second})
        if (std::find(ranks.begin(), ranks.end(), value) != ranks.end()) paired = std::max(paired, value);
    if (first == second && paired == 0) return standing(first);
    return paired == 0 ? HoldingStrength::Pair::none : standing(paired);
}

// A straight or flush of the board's own that a hole card makes higher: the hole cards play.
bool improvesTheBoardsStraightOrFlush(const PokerHandValue& hand, std::span<const Card> board) {
    if (board.size() != 5 || hand.category < holdingStraightCategory) return false;
    const PokerHandValue own = bestHand(board);
    return hand.category == own.category && hand > own;
}

bool isStrongMadeHand(const PokerHandValue& hand, int onBoard, std::span<const Card> hole,
                      std::span<const Card> board, std::span<const Card> cards) {
    // Kickers to the board's own hand are not a hand.
    if (hand.category <= onBoard) return false;
    // Four of a suit on the board beat every hand below a flush that holds none of it, and four to
    // a straight every hand below a straight: such a hand only catches bluffs.
    const bool fourOfASuit = std::any_of(holdingSuits.begin(), holdingSuits.end(), [&](Suit suit) {
        return cardsOfSuit(board, suit) >= 4;
    });
    if (hand.category < holdingFlushCategory && fourOfASuit) return false;
    if (hand.category < holdingStraightCategory && oneCardStraightensTheBoard(board)) return false;
    if (addsOnePair(hand, onBoard, hole)) return strongPairOfHoleCards(hole, board);
    if (hand.category == holdingFlushCategory) return strongFlushOfHoleCards(hole, cards);
    // Two pair of both hole cards, trips and better the hole cards improve.
    return hand.category >= holdingTwoPairCategory;
}

enum class HoleCardFlushDraw { none, weak, good };

// Four to a flush with a hole card of the suit: good with both hole cards of it, or one of jack
// or higher; a lower one alone draws to a flush that a higher card of the suit often beats.
HoleCardFlushDraw holeCardFlushDraw(std::span<const Card> hole, std::span<const Card> board) {
    HoleCardFlushDraw best = HoleCardFlushDraw::none;
    for (const Suit suit : holdingSuits) {
        const HoleCardsOfSuit held = holeCardsOfSuit(hole, suit);
        if (held.count == 0 || held.count + cardsOfSuit(board, suit) != 4) continue;
        if (held.count == 2 || held.highest >= holdingJackValue) return HoleCardFlushDraw::good;
        best = HoleCardFlushDraw::weak;
    }
    return best;
}

// The card ranks that would complete a straight the hole cards take part in.
int holeCardStraightCompletions(const PokerHandValue& hand, std::span<const Card> board, std::vector<Card> cards) {
    if (hand.category >= holdingStraightCategory) return 0;
    std::vector<Card> boardAndCard(board.begin(), board.end());
    int completions = 0;
    for (const Rank rank : allRanks) {
        if (holdsRank(cards, rank) || !straightWithA(cards, rank)) continue;
        // A straight of four board cards and the new one is the board's, not the hole cards',
        // unless a hole card makes a higher one beside it.
        if (board.size() == 4 && straightWithA(boardAndCard, rank) &&
            !(bestWithA(cards, rank) > bestWithA(boardAndCard, rank)))
            continue;
        ++completions;
    }
    return completions;
}

} // namespace

bool HoldingStrength::threeOfASuit(std::span<const Card> board) {
    return std::any_of(holdingSuits.begin(), holdingSuits.end(),
                       [&](Suit suit) { return cardsOfSuit(board, suit) >= 3; });
}

std::optional<HoldingStrength> HoldingStrength::read(std::span<const Card> holeCards, std::span<const Card> board) {
    if (holeCards.size() != 2 || board.size() < 3 || board.size() > 5) return std::nullopt;
    const auto unknown = [](const Card& card) { return card.isUnknown(); };
    if (std::any_of(holeCards.begin(), holeCards.end(), unknown) || std::any_of(board.begin(), board.end(), unknown))
        return std::nullopt;
    std::vector<Card> cards(holeCards.begin(), holeCards.end());
    cards.insert(cards.end(), board.begin(), board.end());
    try {
        const PokerHandValue hand = bestHand(cards);
        const int onBoard = boardOwnCategory(board);
        HoldingStrength strength;
        strength.strongMadeHand = isStrongMadeHand(hand, onBoard, holeCards, board, cards);
        strength.madeHand = hand.category > onBoard || improvesTheBoardsStraightOrFlush(hand, board);
        strength.pair = pairOfHoleCards(holeCards, board);
        strength.onePair = strength.madeHand && addsOnePair(hand, onBoard, holeCards);
        if (board.size() < 5) {
            const HoleCardFlushDraw flush = holeCardFlushDraw(holeCards, board);
            const int completions = holeCardStraightCompletions(hand, board, cards);
            // A top or second pair of a hole card adds five outs to a gutshot's four; a pocket pair
            // only two, and a weak pair's outs mostly make a second-best hand.
            const bool pairsTheBoard = std::any_of(holeCards.begin(), holeCards.end(),
                                                   [&](const Card& hole) { return holdsRank(board, hole.rank); });
            const bool pairWithOuts = pairsTheBoard && (strength.pair == HoldingStrength::Pair::top ||
                                                        strength.pair == HoldingStrength::Pair::second);
            // Three of a suit on the board make a straight draw without a card of the suit a draw
            // to the second-best hand.
            const bool straightOutsHold = flush != HoleCardFlushDraw::none || !HoldingStrength::threeOfASuit(board);
            strength.flushDraw = flush != HoleCardFlushDraw::none;
            strength.straightDraw = completions >= 1;
            strength.goodDraw = flush == HoleCardFlushDraw::good ||
                                (straightOutsHold && (completions >= 2 || (completions == 1 && pairWithOuts)));
        }
        return strength;
    } catch (const HUForwardPlayError&) {
        // A card given twice.
        return std::nullopt;
    }
}

} // namespace oxa
