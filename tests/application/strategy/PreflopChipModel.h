#pragma once

// The chip model the cash pack's preflop rows are worked out by, so a test can hold a row to
// it. A call or an open is worth the chips it wins over folding, in big blinds:
//
// - A hand realises a share of its all-in equity after the flop: a base for the seat (the big
//   blind out of position 0.79, heads-up as well; in position against a small blind that opens
//   into a table of three or more 0.95), times the hand's playability by the first class that
//   matches: pairs 22-66 0.92, 77+ 1.0; suited aces 1.05; suited broadways 1.05; suited
//   connectors and one-gappers 54s-T9s, 64s-T8s 1.08; other suited hands with a gap of two or
//   less 0.98; other suited 0.90; offsuit broadways 0.98; offsuit aces A2o-A9o 0.88; offsuit
//   connectors 54o-T9o 0.90; offsuit one-gappers 0.85; offsuit kings and queens K2o-K9o and
//   Q2o-Q9o 0.78; other offsuit 0.72.
// - An open up to the seat's usual size (3 big blinds from the small blind, 2.5 from any other
//   seat) comes from the seat's whole opening range in the packs. A larger one comes from its
//   strongest hands only (by all-in equity against a random hand), as many classes as it takes
//   to hold the share sqrt(usual / open) of the range's combinations: 91 % at 3 big blinds,
//   71 % at 5.
// - A hand within a tenth of a big blind of folding is at its row's edge: either play is fine.

#include "application/strategy/HandEquity.h"

#include <algorithm>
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

// The share of its equity a hand keeps after the flop, relative to the seat's base.
inline double playability(const StrategyHandClass& hand) {
    const int high = rankOrder(hand.high), low = rankOrder(hand.low);
    const int ten = rankOrder(Rank::ten), ace = rankOrder(Rank::ace), four = rankOrder(Rank::four);
    const int gap = high - low;
    switch (hand.suitedness) {
    case StrategyHandClass::Suitedness::pair: return high <= rankOrder(Rank::six) ? 0.92 : 1.0;
    case StrategyHandClass::Suitedness::suited:
        if (high == ace) return 1.05;
        if (low >= ten) return 1.05;
        if (high <= ten && low >= four && gap <= 2) return 1.08;
        if (gap <= 3) return 0.98;
        return 0.90;
    case StrategyHandClass::Suitedness::offsuit:
        if (low >= ten) return 0.98;
        if (high == ace) return 0.88;
        if (high <= ten && low >= four && gap == 1) return 0.90;
        if (gap == 2) return 0.85;
        if (hand.high == Rank::king || hand.high == Rank::queen) return 0.78;
        return 0.72;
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
