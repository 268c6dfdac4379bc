// The packs' calls facing an all-in, held to arithmetic: against the hands the shover moves
// all in with (the tournament pack's own shove row, or a range stated here where the pack has
// none), every hand a call row holds has the equity the pot odds ask for, no hand it leaves out
// beats that price by more than two percent, and a hand at the row's edge (call or fold) is
// within two percent of it. A cash row is held at both ends of its depth window.

#include "application/strategy/HandEquity.h"
#include "application/strategy/ShippedPolicyPacks.h"

#include <fmt/format.h>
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

// The big blind facing a first-in shove of `stackBB`, with a big-blind ante of one big blind in
// a tournament and none in a cash game; the small blind has folded unless it is the shover.
struct CallSpot {
    const char* callRow;
    const char* shoveRow;   // the pack's row the shover plays, or
    const char* shoveRange; // the range a shover plays where the pack has no row for it
    double stackBB;
    bool shoverPostedTheSmallBlind; // the small blind, or the button heads-up
    bool headsUp;
    double anteBB = 1;

    double toCall() const { return stackBB - 1; }
    double potBeforeCall() const {
        const double deadSmallBlind = shoverPostedTheSmallBlind || headsUp ? 0 : 0.5;
        return stackBB + deadSmallBlind + 1 + anteBB;
    }
};

// Shoves the packs have no row for, as the players who make them play them. From 15 to 20 big
// blinds a first-in shove takes fewer hands than from 10 to 15 (the deeper stack opens with a
// raise instead). A cash game's shove from a short stack follows a push-or-fold chart; a deeper
// one is made by a player who wants no flop: pairs, big aces and broadways, fewer from an early
// seat than from the button.
constexpr const char* shove1520EarlyFullRing = "55+, A9s+, AJo+, KQs";
constexpr const char* shove1520Early = "44+, A8s+, ATo+, KJs+, KQo";
constexpr const char* shove1520Hijack = "33+, A5s+, A9o+, KTs+, KJo+, QJs";
constexpr const char* shove1520Cutoff = "22+, A2s+, A7o+, K9s+, KTo+, QTs+, JTs";
constexpr const char* shove1520Button = "22+, A2s+, A4o+, K7s+, K9o+, Q9s+, QTo+, J9s+, T9s";
constexpr const char* shove1520SmallBlind = "22+, A2s+, A2o+, K5s+, K8o+, Q8s+, QTo+, J8s+, JTo, T8s+, 98s";
constexpr const char* shove1520HeadsUp = "22+, A2s+, A2o+, K2s+, K7o+, Q6s+, Q9o+, J7s+, J9o+, T7s+, T9o, 97s+, 87s";
constexpr const char* cashShortEarly = "55+, A8s+, ATo+, KTs+, KQo, QJs";
constexpr const char* cashShortLate = "22+, A2s+, A8o+, K9s+, KJo+, QTs+, JTs";
constexpr const char* cashShortSteal = "22+, A2s+, A2o+, K7s+, KTo+, Q9s+, QJo, J9s+, T9s";
// Deeper, fewer hands shove: from 60 big blinds only the hands that want no flop at all.
constexpr const char* cash20to40Early = "88+, ATs+, AJo+, KQs";
constexpr const char* cash20to40Late = "55+, A8s+, ATo+, KTs+, KQo";
constexpr const char* cash20to40Steal = "22+, A2s+, A8o+, K9s+, KTo+, QTs+, JTs";
constexpr const char* cash40to60Early = "99+, AJs+, AQo+, KQs";
constexpr const char* cash40to60Late = "77+, ATs+, AJo+, KQs";
constexpr const char* cash40to60Steal = "22+, A8s+, ATo+, KJs+, KQo";
constexpr const char* cashDeepEarly = "TT+, AQs+, AKo";
constexpr const char* cashDeepLate = "99+, AJs+, AQo+";
constexpr const char* cashDeepSteal = "66+, ATs+, AJo+, KQs";

// Each row runs as a test of its own, so the suite's shards share the work.
class ShippedPackCallRanges : public ::testing::TestWithParam<CallSpot> {};

TEST_P(ShippedPackCallRanges, TheCallsClearThePotOddsAndNoFoldBeatsThem) {
    static const PolicyPackProvider packs = shippedPolicyPackProvider();
    const CallSpot& spot = GetParam();
    constexpr double noise = 0.003;  // the estimate's own spread at the price
    constexpr double leeway = 0.02; // a fold may beat the price by this much
    const StrategyHandRange shove =
        spot.shoveRow ? *rowOf(packs, spot.shoveRow).parsedRange : StrategyHandRange::parse(spot.shoveRange);
    const StrategyPolicyRow& row = rowOf(packs, spot.callRow);
    const StrategyHandRange calls = *row.parsedRange;
    const double need = potOdds(spot.toCall(), spot.potBeforeCall());
    std::string clearing;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted()) {
        const double equity = AllInEquity(combinationsOf(hand), shove).aroundThreshold(need, 100000).equity;
        if (equity >= need) clearing += (clearing.empty() ? "" : ",") + hand.description();
        if (calls.contains(hand) && row.actionsFor(hand).size() > 1) {
            // Near the price, so known closely: an estimate that stopped once clear of it is not.
            const double close = AllInEquity(combinationsOf(hand), shove).run(200000).equity;
            EXPECT_NEAR(close, need, leeway) << hand.description() << " is at the edge with " << close << " for a price of " << need;
        } else if (calls.contains(hand))
            EXPECT_GE(equity, need - noise) << hand.description() << " has " << equity << " for a price of " << need;
        else
            EXPECT_LE(equity, need + leeway) << hand.description() << " has " << equity << " for a price of " << need;
    }
    if (HasFailure()) std::printf("%s: the hands that clear %.4f are %s\n", spot.callRow, need, clearing.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Packs, ShippedPackCallRanges,
    ::testing::Values(
        CallSpot{"mtt-call-allin-ep-under10", "mtt-push-under10-ep", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-utg-short-under10", "mtt-push-under10-utg-short", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-mp-under10", "mtt-push-under10-mp", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-hj-under10", "mtt-push-under10-hj", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-co-under10", "mtt-push-under10-co", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-btn-under10", "mtt-push-under10-btn", nullptr, 8, false, false},
        CallSpot{"mtt-call-allin-sb-under10", "mtt-push-under10-sb", nullptr, 8, true, false},
        CallSpot{"mtt-call-allin-ep-10to15", "mtt-push-10to15-ep", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-utg-short-10to15", "mtt-push-10to15-utg-short", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-mp-10to15", "mtt-push-10to15-mp", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-hj-10to15", "mtt-push-10to15-hj", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-co-10to15", "mtt-push-10to15-co", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-btn-10to15", "mtt-push-10to15-btn", nullptr, 12, false, false},
        CallSpot{"mtt-call-allin-sb-10to15", "mtt-push-10to15-sb", nullptr, 12, true, false},
        CallSpot{"mtt-call-allin-ep-15to20", nullptr, shove1520EarlyFullRing, 17, false, false},
        CallSpot{"mtt-call-allin-utg-short-15to20", nullptr, shove1520Early, 17, false, false},
        CallSpot{"mtt-call-allin-mp-15to20", nullptr, shove1520Early, 17, false, false},
        CallSpot{"mtt-call-allin-hj-15to20", nullptr, shove1520Hijack, 17, false, false},
        CallSpot{"mtt-call-allin-co-15to20", nullptr, shove1520Cutoff, 17, false, false},
        CallSpot{"mtt-call-allin-btn-15to20", nullptr, shove1520Button, 17, false, false},
        CallSpot{"mtt-call-allin-sb-15to20", nullptr, shove1520SmallBlind, 17, true, false},
        CallSpot{"mtt-hu-call-allin-under10", "mtt-hu-btn-push-under10", nullptr, 8, true, true},
        CallSpot{"mtt-hu-call-allin-10to15", "mtt-hu-btn-push-10to15", nullptr, 12, true, true},
        CallSpot{"mtt-hu-call-allin-15to20", nullptr, shove1520HeadsUp, 17, true, true},
        CallSpot{"cash-vs-allin-early-short-call", nullptr, cashShortEarly, 15, false, false, 0},
        CallSpot{"cash-vs-allin-late-short-call", nullptr, cashShortLate, 15, false, false, 0},
        CallSpot{"cash-vs-allin-steal-short-call", nullptr, cashShortSteal, 15, false, false, 0},
        CallSpot{"cash-vs-allin-early-20to40-call", nullptr, cash20to40Early, 20, false, false, 0},
        CallSpot{"cash-vs-allin-early-20to40-call", nullptr, cash20to40Early, 39.9, false, false, 0},
        CallSpot{"cash-vs-allin-late-20to40-call", nullptr, cash20to40Late, 20, false, false, 0},
        CallSpot{"cash-vs-allin-late-20to40-call", nullptr, cash20to40Late, 39.9, false, false, 0},
        CallSpot{"cash-vs-allin-steal-20to40-call", nullptr, cash20to40Steal, 20, false, false, 0},
        CallSpot{"cash-vs-allin-steal-20to40-call", nullptr, cash20to40Steal, 39.9, false, false, 0},
        CallSpot{"cash-vs-allin-early-40to60-call", nullptr, cash40to60Early, 40, false, false, 0},
        CallSpot{"cash-vs-allin-early-40to60-call", nullptr, cash40to60Early, 59.9, false, false, 0},
        CallSpot{"cash-vs-allin-late-40to60-call", nullptr, cash40to60Late, 40, false, false, 0},
        CallSpot{"cash-vs-allin-late-40to60-call", nullptr, cash40to60Late, 59.9, false, false, 0},
        CallSpot{"cash-vs-allin-steal-40to60-call", nullptr, cash40to60Steal, 40, false, false, 0},
        CallSpot{"cash-vs-allin-steal-40to60-call", nullptr, cash40to60Steal, 59.9, false, false, 0},
        CallSpot{"cash-vs-allin-early-deep-call", nullptr, cashDeepEarly, 60, false, false, 0},
        CallSpot{"cash-vs-allin-early-deep-call", nullptr, cashDeepEarly, 149.9, false, false, 0},
        CallSpot{"cash-vs-allin-late-deep-call", nullptr, cashDeepLate, 60, false, false, 0},
        CallSpot{"cash-vs-allin-late-deep-call", nullptr, cashDeepLate, 149.9, false, false, 0},
        CallSpot{"cash-vs-allin-steal-deep-call", nullptr, cashDeepSteal, 60, false, false, 0},
        CallSpot{"cash-vs-allin-steal-deep-call", nullptr, cashDeepSteal, 149.9, false, false, 0}),
    [](const ::testing::TestParamInfo<CallSpot>& info) {
        std::string name = fmt::format("{}_at_{}", info.param.callRow, info.param.stackBB);
        std::ranges::replace(name, '-', '_');
        std::ranges::replace(name, '.', '_');
        return name;
    });

} // namespace
} // namespace oxa::testing
