#pragma once

// Preflop all-in equity worked out over the practice game's own hand evaluator, so a range, a
// lesson's answer or a pack row can be held to arithmetic. A seeded Monte Carlo: every trial
// deals the hero one combination of its hand, the villain one combination of its range that
// shares no card with it (every combination equally likely, which is how card removal weighs
// a range) and a five-card board from the rest; a tie counts half. The same call always gives
// the same number.

#include "application/practice/PokerHandEvaluator.h"
#include "application/strategy/StrategyHandClass.h"
#include "application/strategy/StrategyHandRange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace oxa::testing {

using HoleCards = std::array<Card, 2>;

struct EquityEstimate {
    double equity = 0;        // the hero's share of the pot, 0 … 1
    double standardError = 0; // of that share, from the trials' spread
    long trials = 0;
};

inline Card cardOfIndex(int index) { return Card{allRanks[static_cast<size_t>(index / 4)], static_cast<Suit>(index % 4)}; }
inline int indexOfCard(const Card& card) { return rankOrder(card.rank) * 4 + static_cast<int>(card.suit); }

// Every two-card combination of a class (6 for a pair, 4 suited, 12 offsuit).
inline std::vector<HoleCards> combinationsOf(const StrategyHandClass& handClass) {
    std::vector<HoleCards> combos;
    const auto suits = std::array{Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = 0; b < 4; ++b) {
            const Card high{handClass.high, suits[a]}, low{handClass.low, suits[b]};
            switch (handClass.suitedness) {
            case StrategyHandClass::Suitedness::pair:
                if (a < b) combos.push_back({high, low});
                break;
            case StrategyHandClass::Suitedness::suited:
                if (a == b) combos.push_back({high, low});
                break;
            case StrategyHandClass::Suitedness::offsuit:
                if (a != b) combos.push_back({high, low});
                break;
            }
        }
    return combos;
}

inline std::vector<HoleCards> combinationsOf(const StrategyHandRange& range) {
    std::vector<HoleCards> combos;
    for (const StrategyHandClass& handClass : range.hands())
        for (const HoleCards& combo : combinationsOf(handClass)) combos.push_back(combo);
    return combos;
}

// The hero's equity, all in before the flop, with one of `heroCombos` (each equally likely)
// against `villainRange`.
class AllInEquity {
public:
    AllInEquity(std::vector<HoleCards> heroCombos, const StrategyHandRange& villainRange, uint64_t seed = 20261219)
        : hero_(toIndices(heroCombos)), villain_(toIndices(combinationsOf(villainRange))), random_(seed) {}

    // Draws `trials` more deals and returns the estimate over every deal drawn so far.
    EquityEstimate run(long trials) {
        for (long i = 0; i < trials; ++i) deal();
        return estimate();
    }

    // Deals until the estimate lies clearly (four standard errors) on one side of `threshold`,
    // or `maxTrials` deals are drawn: hands far from a price settle in a few thousand deals.
    EquityEstimate aroundThreshold(double threshold, long maxTrials = 200000) {
        for (long batch = 2000; trials_ < maxTrials; batch *= 2) {
            const EquityEstimate current = run(std::min(batch, maxTrials - trials_));
            if (std::abs(current.equity - threshold) > 4 * current.standardError + 0.001) break;
        }
        return estimate();
    }

private:
    using Pair = std::pair<int, int>;

    static std::vector<Pair> toIndices(const std::vector<HoleCards>& combos) {
        std::vector<Pair> pairs;
        for (const HoleCards& combo : combos) pairs.emplace_back(indexOfCard(combo[0]), indexOfCard(combo[1]));
        return pairs;
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

    void deal() {
        const Pair hero = hero_[pick(hero_.size())];
        Pair villain{};
        for (int attempt = 0;; ++attempt) {
            if (attempt > 10000) throw std::invalid_argument("the range holds no hand beside the hero's cards");
            villain = villain_[pick(villain_.size())];
            if (villain.first != hero.first && villain.first != hero.second && villain.second != hero.first &&
                villain.second != hero.second)
                break;
        }
        std::array<int, 52> deck{};
        int size = 0;
        for (int card = 0; card < 52; ++card)
            if (card != hero.first && card != hero.second && card != villain.first && card != villain.second)
                deck[static_cast<size_t>(size++)] = card;
        std::array<Card, 7> heroCards{}, villainCards{};
        heroCards[0] = cardOfIndex(hero.first);
        heroCards[1] = cardOfIndex(hero.second);
        villainCards[0] = cardOfIndex(villain.first);
        villainCards[1] = cardOfIndex(villain.second);
        for (size_t i = 0; i < 5; ++i) {
            const size_t chosen = i + pick(static_cast<size_t>(size) - i);
            std::swap(deck[i], deck[chosen]);
            heroCards[2 + i] = villainCards[2 + i] = cardOfIndex(deck[i]);
        }
        const auto order = PokerHandEvaluator::bestHand(heroCards) <=> PokerHandEvaluator::bestHand(villainCards);
        const double share = order > 0 ? 1.0 : order == 0 ? 0.5 : 0.0;
        sum_ += share;
        sumOfSquares_ += share * share;
        ++trials_;
    }

    EquityEstimate estimate() const {
        if (trials_ == 0) return {};
        const double mean = sum_ / static_cast<double>(trials_);
        const double variance = std::max(0.0, sumOfSquares_ / static_cast<double>(trials_) - mean * mean);
        return {mean, std::sqrt(variance / static_cast<double>(trials_)), trials_};
    }

    std::vector<Pair> hero_;
    std::vector<Pair> villain_;
    std::mt19937_64 random_;
    double sum_ = 0;
    double sumOfSquares_ = 0;
    long trials_ = 0;
};

inline EquityEstimate equityOf(const HoleCards& hero, const StrategyHandRange& villain, long trials = 100000) {
    return AllInEquity({hero}, villain).run(trials);
}

inline EquityEstimate equityOf(const StrategyHandClass& hero, const StrategyHandRange& villain, long trials = 100000) {
    return AllInEquity(combinationsOf(hero), villain).run(trials);
}

// The share of the final pot a call puts in: the equity the call needs by chip expectation.
inline double potOdds(double toCall, double potBeforeCall) { return toCall / (potBeforeCall + toCall); }

} // namespace oxa::testing
