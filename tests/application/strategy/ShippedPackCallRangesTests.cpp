// The tournament pack's calls facing an all-in, held to arithmetic: against the hands the
// matching shove row moves all in with, every hand a call row holds has the equity the pot
// odds ask for, and no hand it leaves out beats that price by more than two percent.

#include "application/strategy/HandEquity.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace oxa::testing {
namespace {

const StrategyPolicyRow& rowOf(const PolicyPackProvider& packs, std::string_view id) {
    for (const StrategyPolicyPack& pack : packs.packs())
        for (const StrategyPolicyRow& row : pack.rows)
            if (row.id == id) return row;
    throw std::runtime_error("no pack row " + std::string(id));
}

// The big blind facing a first-in shove of `stackBB` with a big-blind ante of one big blind;
// the small blind has folded unless it is the shover.
struct CallSpot {
    const char* callRow;
    const char* shoveRow;
    double stackBB;
    bool shoverPostedTheSmallBlind; // the small blind, or the button heads-up
    bool headsUp;

    double toCall() const { return stackBB - 1; }
    double potBeforeCall() const {
        const double deadSmallBlind = shoverPostedTheSmallBlind || headsUp ? 0 : 0.5;
        return stackBB + deadSmallBlind + 1 + 1;
    }
};

// Each row runs as a test of its own, so the suite's shards share the work.
class ShippedPackCallRanges : public ::testing::TestWithParam<CallSpot> {};

TEST_P(ShippedPackCallRanges, TheCallsClearThePotOddsAndNoFoldBeatsThem) {
    static const PolicyPackProvider packs = shippedPolicyPackProvider();
    const CallSpot& spot = GetParam();
    constexpr double noise = 0.003;  // the estimate's own spread at the price
    constexpr double leeway = 0.02; // a fold may beat the price by this much
    const StrategyHandRange shove = *rowOf(packs, spot.shoveRow).parsedRange;
    const StrategyHandRange calls = *rowOf(packs, spot.callRow).parsedRange;
    const double need = potOdds(spot.toCall(), spot.potBeforeCall());
    std::string clearing;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const double equity = AllInEquity(combinationsOf(hand), shove).aroundThreshold(need, 100000).equity;
        if (equity >= need) clearing += (clearing.empty() ? "" : ",") + hand.description();
        if (calls.contains(hand))
            EXPECT_GE(equity, need - noise) << hand.description() << " has " << equity << " for a price of " << need;
        else
            EXPECT_LE(equity, need + leeway) << hand.description() << " has " << equity << " for a price of " << need;
    }
    if (HasFailure()) std::printf("%s: the hands that clear %.4f are %s\n", spot.callRow, need, clearing.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    TournamentPack, ShippedPackCallRanges,
    ::testing::Values(CallSpot{"mtt-call-allin-ep-under10", "mtt-push-under10-ep", 8, false, false},
                      CallSpot{"mtt-call-allin-utg-short-under10", "mtt-push-under10-utg-short", 8, false, false},
                      CallSpot{"mtt-call-allin-mp-under10", "mtt-push-under10-mp", 8, false, false},
                      CallSpot{"mtt-call-allin-hj-under10", "mtt-push-under10-hj", 8, false, false},
                      CallSpot{"mtt-call-allin-co-under10", "mtt-push-under10-co", 8, false, false},
                      CallSpot{"mtt-call-allin-btn-under10", "mtt-push-under10-btn", 8, false, false},
                      CallSpot{"mtt-call-allin-sb-under10", "mtt-push-under10-sb", 8, true, false},
                      CallSpot{"mtt-call-allin-ep-10to20", "mtt-push-10to15-ep", 12, false, false},
                      CallSpot{"mtt-call-allin-utg-short-10to20", "mtt-push-10to15-utg-short", 12, false, false},
                      CallSpot{"mtt-call-allin-mp-10to20", "mtt-push-10to15-mp", 12, false, false},
                      CallSpot{"mtt-call-allin-hj-10to20", "mtt-push-10to15-hj", 12, false, false},
                      CallSpot{"mtt-call-allin-co-10to20", "mtt-push-10to15-co", 12, false, false},
                      CallSpot{"mtt-call-allin-btn-10to20", "mtt-push-10to15-btn", 12, false, false},
                      CallSpot{"mtt-call-allin-sb-10to20", "mtt-push-10to15-sb", 12, true, false},
                      CallSpot{"mtt-hu-call-allin-under10", "mtt-hu-btn-push-under10", 8, true, true},
                      CallSpot{"mtt-hu-call-allin-10to20", "mtt-hu-btn-push-10to15", 12, true, true}),
    [](const ::testing::TestParamInfo<CallSpot>& info) {
        std::string name = info.param.callRow;
        std::ranges::replace(name, '-', '_');
        return name;
    });

} // namespace
} // namespace oxa::testing
