/*
 * Checks the hand evaluator against a separate reference implementation, first on every five-card
 * hand and then on random seven-card hands. Smaller tables then fix the category, kickers and
 * wording of chosen hands, and the sentence that explains why one hand beats another. A last test
 * covers input that must be refused. Categories run from 0 for a high card to 8 for a straight
 * flush, and hands compare by category first, then by kickers.
 */
#include "application/practice/PokerHandEvaluator.h"

#include "PracticeTestSupport.h"
#include "ReferencePokerHandEvaluator.h"

#include <gtest/gtest.h>

#include <random>

namespace oxa {
namespace {

using practicetest::cards;
namespace E = PokerHandEvaluator;

std::vector<Card> fullDeck() {
    std::vector<Card> deck;
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks) deck.push_back(Card{rank, suit});
    return deck;
}

TEST(PokerHandEvaluatorTest, EveryFiveCardHandCountsByCategoryAndMatchesTheReference) {
    const std::vector<Card> deck = fullDeck();
    std::array<int64_t, 9> counts{};
    int64_t disagreements = 0;
    std::array<Card, 5> hand;
    // Each index starts above the one before, so every set of five cards comes up once, whatever
    // its order: 2,598,960 hands, which is also the sum of the counts below.
    for (size_t a = 0; a < 52; ++a)
        for (size_t b = a + 1; b < 52; ++b)
            for (size_t c = b + 1; c < 52; ++c)
                for (size_t d = c + 1; d < 52; ++d)
                    for (size_t e = d + 1; e < 52; ++e) {
                        hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        const PokerHandValue value = E::bestHand(hand);
                        ++counts[static_cast<size_t>(value.category)];
                        // Counted rather than reported one by one, so a broken evaluator does not
                        // print millions of failures.
                        if (value != referenceevaluator::evaluateFive(hand)) ++disagreements;
                    }
    // Listed from high card up to straight flush. The last 40 are ten possible high cards in four
    // suits, with the ace-high ones included.
    EXPECT_EQ(counts, (std::array<int64_t, 9>{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40}));
    EXPECT_EQ(disagreements, 0);
}

TEST(PokerHandEvaluatorTest, TenMillionRandomSevenCardHandsMatchTheReference) {
    std::vector<Card> deck = fullDeck();
    // A fixed seed, so a reported round can be reached again with the same standard library.
    std::mt19937_64 random(20261217);
    int64_t disagreements = 0;
    for (int round = 0; round < 10'000'000; ++round) {
        // A partial shuffle draws seven distinct cards to the end.
        for (size_t i = 0; i < 7; ++i) {
            // Step i picks among positions 0 to 51 - i and swaps the card into position 51 - i, so
            // a drawn card cannot be picked again. After seven steps the hand lies in positions 45
            // to 51. The deck is never reset, but swaps only reorder it, so it still holds 52
            // different cards.
            std::uniform_int_distribution<size_t> pick(0, 51 - i);
            std::swap(deck[51 - i], deck[pick(random)]);
        }
        const std::span<const Card> seven(deck.data() + 45, 7);
        if (E::bestHand(seven) != referenceevaluator::bestHand(seven)) {
            // Only the first three disagreements are printed, while the total is still checked at
            // the end.
            if (++disagreements <= 3) ADD_FAILURE() << "disagreement at round " << round;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST(PokerHandEvaluatorTest, BestHandsAndTheirDescriptions) {
    // The kickers hold only ranks that decide a comparison, most important first, with the ace as
    // 14. Kings with 9, 7, 5, 3 and 2 give 13, 9, 7, 5, since five cards count. With three pairs
    // the lowest one breaks up and the nine beats it as the kicker. In a wheel the ace plays low,
    // so the single kicker is 5.
    struct Row {
        const char* cards;
        int category;
        PokerHandKickers kickers;
        const char* description;
    };
    const std::vector<Row> rows{
        {"As Kd 9c 7h 3s", 0, {14, 13, 9, 7, 3}, "ace high"},
        {"Ks Kd 5c 7h 3s 2d 9h", 1, {13, 9, 7, 5}, "a pair of kings"},
        {"Ks Kd 5c 5h 3s 2d 9h", 2, {13, 5, 9}, "two pair, kings and fives"},
        {"Ks Kd 5c 5h 3s 3d 9h", 2, {13, 5, 9}, "two pair, kings and fives"},
        {"7s 7d 7c Ah 3s", 3, {7, 14, 3}, "three sevens"},
        {"As 2d 3c 4h 5s", 4, {5}, "a five-high straight"},
        {"Ts Jd Qc Kh As", 4, {14}, "an ace-high straight"},
        {"4s 5d 6c 7h 8s", 4, {8}, "an eight-high straight"},
        {"6s 7d 8c 9h Ts", 4, {10}, "a ten-high straight"},
        {"As Js 9s 4s 2s Kd", 5, {14, 11, 9, 4, 2}, "an ace-high flush"},
        // Two triples: the higher triple full of the lower.
        {"Ks Kd Kc 5h 5s 5d 2c", 6, {13, 5}, "kings full of fives"},
        {"9s 9d 9c 9h 2s Kd", 7, {9, 13}, "four nines"},
        {"5h 6h 7h 8h 9h Th", 8, {10}, "a ten-high straight flush"},
        {"Ah 2h 3h 4h 5h 9c", 8, {5}, "a five-high straight flush"},
        {"8h 7h 6h 5h 4h", 8, {8}, "an eight-high straight flush"},
    };
    for (const Row& row : rows) {
        const std::vector<Card> hand = cards(row.cards);
        const PokerHandValue value = E::bestHand(hand);
        EXPECT_EQ(value.category, row.category) << row.cards;
        EXPECT_EQ(value.kickers, row.kickers) << row.cards;
        EXPECT_EQ(value.name, E::categoryName(row.category)) << row.cards;
        EXPECT_EQ(E::describe(value), row.description) << row.cards;
    }
}

TEST(PokerHandEvaluatorTest, ComparisonSentences) {
    // The sentence names the first thing that differs: the category, then the made ranks, then the
    // kicker. Aces with a king against kings with a queen therefore mention the pairs and not the
    // kickers.
    struct Row {
        const char* loser;
        const char* winner;
        std::optional<std::string> sentence;
    };
    const std::vector<Row> rows{
        {"As 2d 3c 4h 5s", "2s 3d 4c 5h 6s", "A six-high straight beats a five-high straight."},
        {"4s 5d 6c 7h 8s", "5s 6d 7c 8h 9s", "A nine-high straight beats an eight-high straight."},
        {"Ts Jd Qc Kh As", "2s 7s 9s Js Ks", "A flush beats a straight."},
        {"Ks Kd 9c 7h 3s", "Ks Kd 5c 5h 3s", "Two pair beats a pair."},
        {"Ks Kd 4c 4h 3s", "Ks Kd 5c 5h 3s", "Fives beat fours."},
        {"Qs Qd 4c 4h 3s", "Ks Kd 4c 4h 3s", "Kings beat queens."},
        {"Ks Kd 5c 5h Js", "Ks Kd 5c 5h Qs", "The queen kicker beats the jack kicker."},
        {"As Ad Qc 7h 3s", "As Ad Kc 7h 3s", "The king kicker beats the queen kicker."},
        {"Ks Kd Qc 7h 3s", "As Ad Kc 7h 3s", "A pair of aces beats a pair of kings."},
        {"Ah Kh 8h 5h 2h", "Ah Kh 9h 5h 2h", "The nine beats the eight at the first different flush card."},
        {"Ah Kd 8h 5h 2c", "Ah Kd 9h 5h 2c", "The nine beats the eight at the first different card."},
        {"7s 7d 7c Ah 3s", "8s 8d 8c Ah 3s", "Eights beat sevens."},
        {"7s 7d 7c Ah 3s", "7s 7d 7c Ah 4s", "The four kicker beats the three kicker."},
        {"Ks Kd Kc 4h 4s", "Ks Kd Kc 5h 5s", "The pair of fives beats the pair of fours."},
        {"Qs Qd Qc 5h 5s", "Ks Kd Kc 4h 4s", "Kings full beats queens full."},
        {"9s 9d 9c 9h 2s", "9s 9d 9c 9h 3s", "The three kicker beats the two kicker."},
        {"8h 7h 6h 5h 4h", "9h 8h 7h 6h 5h", "A nine-high straight flush beats an eight-high straight flush."},
        // A board that plays for both: nothing to explain.
        {"Ts Jd Qc Kh As", "Ts Jd Qc Kh As", std::nullopt},
    };
    for (const Row& row : rows) {
        const PokerHandValue loser = E::bestHand(cards(row.loser));
        const PokerHandValue winner = E::bestHand(cards(row.winner));
        EXPECT_EQ(E::comparisonSentence(loser, winner), row.sentence) << row.loser << " < " << row.winner;
        // A row without a sentence is a tie, where neither hand is less than the other.
        if (row.sentence) {
            EXPECT_LT(loser, winner) << row.loser << " < " << row.winner;
        }
    }
    // The wheel loses to six-high.
    EXPECT_LT(E::bestHand(cards("As 2d 3c 4h 5s")), E::bestHand(cards("2s 3d 4c 5h 6s")));
}

TEST(PokerHandEvaluatorTest, WrongCountsAndRepeatedCardsAreAnInvalidDeck) {
    // Four and eight cards are outside the accepted five to seven. The other two hands have a
    // valid count but hold the ace of spades twice.
    for (const char* hand : {"As Kd 9c 7h", "As Kd 9c 7h 3s 2d 4c 5h", "As Kd 9c 7h As", "As As Kd 9c 7h 3s 2d"}) {
        try {
            E::bestHand(cards(hand));
            // Reached only if bestHand returned without throwing, which is a failure for each of
            // these hands.
            ADD_FAILURE() << hand;
        } catch (const HUForwardPlayError& error) {
            EXPECT_EQ(error.code(), HUForwardPlayError::Code::invalidDeck);
            EXPECT_EQ(error.description(), "The practice deck could not deal a complete hand.");
        }
    }
}

} // namespace
} // namespace oxa
