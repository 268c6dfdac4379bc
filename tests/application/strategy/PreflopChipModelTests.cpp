// The playability table of the packs' chip model has no cliff: a hand realises about what its
// neighbours realise, so two neighbouring hands do not get opposite answers by the table alone.

#include "application/strategy/PreflopChipModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa::testing {
namespace {

using S = StrategyHandClass::Suitedness;

Rank rankAt(int order) { return allRanks[static_cast<size_t>(order)]; }

// Neighbours: the next kicker with the same high card, the next high card with the same kicker,
// and the next pair, each of the same kind.
TEST(PreflopChipModel, NeighbouringHandsRealiseWithinEightHundredthsOfEachOther) {
    constexpr double step = 0.08 + 1e-9;
    for (int high = 0; high < 13; ++high) {
        if (high < 12) {
            const StrategyHandClass pair(rankAt(high), rankAt(high), S::pair), next(rankAt(high + 1), rankAt(high + 1), S::pair);
            EXPECT_LE(std::abs(playability(pair) - playability(next)), step) << pair.description() << " " << next.description();
        }
        for (int low = 0; low < high; ++low)
            for (const S kind : {S::suited, S::offsuit}) {
                const StrategyHandClass hand(rankAt(high), rankAt(low), kind);
                if (low + 1 < high) {
                    const StrategyHandClass kicker(rankAt(high), rankAt(low + 1), kind);
                    EXPECT_LE(std::abs(playability(hand) - playability(kicker)), step)
                        << hand.description() << " " << kicker.description();
                }
                if (high < 12) {
                    const StrategyHandClass higher(rankAt(high + 1), rankAt(low), kind);
                    EXPECT_LE(std::abs(playability(hand) - playability(higher)), step)
                        << hand.description() << " " << higher.description();
                }
            }
    }
}

// The grades a coach reads off the table: suited hands play better than their offsuit twins,
// big pairs and broadways keep their equity, and a king with a nine is no cliff below a ten.
TEST(PreflopChipModel, TheTableGradesByRankAndKicker) {
    for (int high = 1; high < 13; ++high)
        for (int low = 0; low < high; ++low) {
            const StrategyHandClass suited(rankAt(high), rankAt(low), S::suited), offsuit(rankAt(high), rankAt(low), S::offsuit);
            EXPECT_GT(playability(suited), playability(offsuit)) << suited.description();
        }
    const auto of = [](const char* hand) { return playability(*StrategyHandRange::parse(hand).hands().begin()); };
    EXPECT_DOUBLE_EQ(of("AA"), 1.0);
    EXPECT_DOUBLE_EQ(of("KTo"), 0.98);
    EXPECT_GT(of("K9o"), 0.9);
    EXPECT_GT(of("T9s"), of("T9o") + 0.1);
    EXPECT_LT(of("72o"), of("K2o"));
    EXPECT_LT(of("22"), of("77"));
}

} // namespace
} // namespace oxa::testing
