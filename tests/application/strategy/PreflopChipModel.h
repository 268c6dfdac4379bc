#pragma once

// The chip model the cash pack's preflop rows are worked out by, so a test can hold a row to
// it. A call or an open is worth the chips it wins over folding, in big blinds:
//
// - A hand realises a share of its all-in equity after the flop: a base for the seat times the
//   hand's playability. The bases: the big blind out of position 0.79 (heads-up as well), in
//   position against a small blind that opens into a table of three or more 0.95; a cold caller
//   in position 0.90, the small blind cold calling with the big blind behind 0.70; an opener the
//   big blind calls 0.70 from the small blind and 0.90 from the heads-up button.
// - Playability is graded by rank and kicker, so that no hand is more than 0.08 from its
//   neighbours (the next kicker, or the next high card with the same kicker):
//   pairs 0.90 for 22 and 0.02 more a rank up to 1.0 from 77;
//   suited broadways 1.05; suited aces 1.04 for A9s, 0.01 less a kicker below, A5s-A2s 0.01 more;
//   other suited hands 1.08 for a connector, 0.045 less for every rank of gap beyond it, never
//   below 0.88, kings 0.06 more, queens 0.03, jacks 0.01, and from a nine down 0.03 less for
//   every rank the low card is below a four;
//   offsuit broadways 0.98; offsuit aces 0.95 for A9o, 0.02 less a kicker below, A5o-A2o 0.01
//   more; offsuit kings, queens, jacks and tens from K9o 0.91, Q9o 0.90, J9o 0.91 and T9o 0.93,
//   0.0215, 0.025, 0.03 and 0.035 less a kicker below; lower offsuit hands from their connector
//   (98o 0.91, 87o 0.90, 76o 0.89, 65o 0.88, 54o 0.86, 43o 0.80, 32o 0.74), 0.04 less for every
//   rank of gap beyond it.
// - An open up to the seat's usual size (3 big blinds from the small blind, 2.5 from any other
//   seat) comes from the seat's whole opening range in the packs. A larger one comes from its
//   strongest hands only (by all-in equity against a random hand), as many classes as it takes
//   to hold the share sqrt(usual / open) of the range's combinations: 91 % at 3 big blinds,
//   71 % at 5.
// - A hand within a tenth of a big blind of folding is at its row's edge: either play is fine.

#include "application/strategy/HandEquity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::testing {

// Plays worth this much more or less than folding are as good as folding.
inline constexpr double edgeMarginBB = 0.1;

inline constexpr double bigBlindShareOutOfPosition = 0.79;
inline constexpr double bigBlindShareAgainstSmallBlind = 0.95;
inline constexpr double coldCallerShareInPosition = 0.90;
inline constexpr double smallBlindColdCallShare = 0.70;
inline constexpr double smallBlindOpenerShare = 0.70;
inline constexpr double headsUpButtonOpenerShare = 0.90;

// The share of its equity a hand keeps after the flop, relative to the seat's base.
inline double playability(const StrategyHandClass& hand) {
    // Ranks as their face values, a deuce 2 and an ace 14.
    const int high = rankOrder(hand.high) + 2, low = rankOrder(hand.low) + 2;
    const int gap = high - low;
    switch (hand.suitedness) {
    case StrategyHandClass::Suitedness::pair: return std::min(1.0, 0.90 + 0.02 * (high - 2));
    case StrategyHandClass::Suitedness::suited: {
        if (low >= 10) return 1.05;
        if (high == 14) return 1.04 - 0.01 * (9 - low) + (low <= 5 ? 0.01 : 0);
        double share = std::max(0.88, 1.08 - 0.045 * (gap - 1));
        share += high == 13 ? 0.06 : high == 12 ? 0.03 : high == 11 ? 0.01 : 0;
        if (high <= 9 && low < 4) share -= 0.03 * (4 - low);
        return share;
    }
    case StrategyHandClass::Suitedness::offsuit: {
        if (low >= 10) return 0.98;
        if (high == 14) return 0.95 - 0.02 * (9 - low) + (low <= 5 ? 0.01 : 0);
        if (high >= 10) {
            const double nine = high == 13 ? 0.91 : high == 12 ? 0.90 : high == 11 ? 0.91 : 0.93;
            const double step = high == 13 ? 0.0215 : high == 12 ? 0.025 : high == 11 ? 0.03 : 0.035;
            return nine - step * (9 - low);
        }
        static constexpr std::array<double, 10> connector{0, 0, 0, 0.74, 0.80, 0.86, 0.88, 0.89, 0.90, 0.91};
        return connector[static_cast<size_t>(high)] - 0.04 * (gap - 1);
    }
    }
    return 1.0;
}

// The 169 classes, the strongest first by all-in equity against a random hand; worked out once.
inline const std::vector<StrategyHandClass>& strongestFirst() {
    static const std::vector<StrategyHandClass> order = [] {
        const StrategyHandRange any = StrategyHandRange::parse("any");
        std::vector<std::pair<double, StrategyHandClass>> ranked;
        for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
            ranked.emplace_back(AllInEquity(combinationsOf(hand), any).run(200000).equity, hand);
        std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<StrategyHandClass> hands;
        for (const auto& [equity, hand] : ranked) hands.push_back(hand);
        return hands;
    }();
    return order;
}

// The range an open of `openBB` is read as coming from, out of the seat's opening range.
inline StrategyHandRange assumedRange(const StrategyHandRange& opens, double usualOpenBB, double openBB) {
    if (openBB <= usualOpenBB) return opens;
    int total = 0;
    for (const StrategyHandClass& hand : opens.hands()) total += hand.combinationCount();
    const double kept = std::sqrt(usualOpenBB / openBB) * total;
    std::string text;
    int held = 0;
    for (const StrategyHandClass& hand : strongestFirst()) {
        if (!opens.contains(hand)) continue;
        if (held >= kept) break;
        text += (text.empty() ? "" : ",") + hand.description();
        held += hand.combinationCount();
    }
    return StrategyHandRange::parse(text);
}

// How many combinations of `villain` share no card with one combination of `hero` (the same for
// every combination of `hero`).
inline int compatibleCombinations(const StrategyHandClass& hero, const StrategyHandClass& villain) {
    const HoleCards held = combinationsOf(hero).front();
    int count = 0;
    for (const HoleCards& combo : combinationsOf(villain))
        if (combo[0] != held[0] && combo[0] != held[1] && combo[1] != held[0] && combo[1] != held[1]) ++count;
    return count;
}

// Equities of hands against one range, estimated once per hand and refined only where a hand
// lies near a line a test draws. Safe to share between the tests of one program.
class RangeEquities {
public:
    explicit RangeEquities(StrategyHandRange villain) : villain_(std::move(villain)) {}

    const StrategyHandRange& range() const { return villain_; }

    EquityEstimate of(const StrategyHandClass& hand, double equityLine) {
        std::lock_guard lock(mutex_);
        auto found = estimates_.find(hand.description());
        if (found == estimates_.end())
            found = estimates_.emplace(hand.description(), AllInEquity(combinationsOf(hand), villain_)).first;
        return found->second.aroundThreshold(equityLine, 400000);
    }

    // The equities against a range, one instance per distinct set of hands.
    static RangeEquities& against(const StrategyHandRange& villain) {
        static std::mutex mutex;
        static std::map<std::string, std::unique_ptr<RangeEquities>> byRange;
        std::string key;
        for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
            if (villain.contains(hand)) key += hand.description() + ",";
        std::lock_guard lock(mutex);
        auto& slot = byRange[key];
        if (!slot) slot = std::make_unique<RangeEquities>(villain);
        return *slot;
    }

private:
    StrategyHandRange villain_;
    std::mutex mutex_;
    std::map<std::string, AllInEquity> estimates_;
};

} // namespace oxa::testing
