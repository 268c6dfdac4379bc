/*
 * Checks the stat kinds, the counters behind them and the trend value. Counters are built
 * positionally, added field by field, and read through counts, which picks a pair of hits and
 * opportunities for a given kind. Each kind has its own denominator, so the pairs cannot be
 * compared by hits alone.
 */
#include "domain/stats/PlayerStatOpportunityCounts.h"
#include "domain/stats/PlayerStatTrend.h"
#include "domain/stats/PlayerStats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

TEST(PlayerStatKind, RawValues) {
    const std::pair<PlayerStatKind, const char*> cases[] = {
        {PlayerStatKind::vpip, "vpip"},         {PlayerStatKind::pfr, "pfr"},
        {PlayerStatKind::threeBet, "three_bet"}, {PlayerStatKind::cbet, "cbet"},
        {PlayerStatKind::foldToCbet, "fold_to_cbet"}, {PlayerStatKind::wtsd, "wtsd"},
    };
    // Walks allPlayerStatKinds in step with the table, so the rows must stay in that list's order.
    size_t index = 0;
    for (const auto& [kind, raw] : cases) {
        EXPECT_EQ(rawValue(kind), raw);
        EXPECT_EQ(playerStatKindFromRaw(raw), kind);
        EXPECT_EQ(allPlayerStatKinds[index++], kind);
    }
    for (const char* raw : {"threeBet", "foldToCbet", "VPIP", ""}) EXPECT_EQ(playerStatKindFromRaw(raw), std::nullopt) << raw;
}

TEST(PlayerStatOpportunityCounts, OmittedPreflopDecisionsEqualTotalHands) {
    // This shorter constructor takes eleven numbers and copies the total, 12, into
    // preflopDecisionHands. The twelve-number form takes that count as its second argument.
    const PlayerStatOpportunityCounts counts(12, 4, 3, 1, 5, 2, 3, 1, 2, 1, 6);
    EXPECT_EQ(counts.preflopDecisionHands, 12);
    EXPECT_EQ(counts.vpipHands, 4);
    EXPECT_EQ(counts.flopsSeen, 6);
}

TEST(PlayerStatOpportunityCounts, CountsPerKind) {
    // All twelve numbers differ, so reading a wrong field cannot give the right pair by chance.
    const PlayerStatOpportunityCounts c(100, 90, 25, 18, 4, 20, 7, 10, 3, 8, 11, 30);
    using P = std::pair<int64_t, int64_t>;
    // VPIP and PFR are measured against the 90 preflop decisions, not the 100 total hands.
    EXPECT_EQ(c.counts(PlayerStatKind::vpip), P(25, 90));
    EXPECT_EQ(c.counts(PlayerStatKind::pfr), P(18, 90));
    EXPECT_EQ(c.counts(PlayerStatKind::threeBet), P(4, 20));
    EXPECT_EQ(c.counts(PlayerStatKind::cbet), P(7, 10));
    EXPECT_EQ(c.counts(PlayerStatKind::foldToCbet), P(3, 8));
    EXPECT_EQ(c.counts(PlayerStatKind::wtsd), P(11, 30)); // showdowns per flop seen, not per hand
}

TEST(PlayerStatOpportunityCounts, SumIsFieldByField) {
    const PlayerStatOpportunityCounts a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    // Each field is a hundred times its partner in a, so field n must sum to 101 times n and any
    // crossed fields would show.
    const PlayerStatOpportunityCounts b(100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200);
    // A default-built object acts as zero, which makes it a valid start for a running total.
    EXPECT_EQ(a + PlayerStatOpportunityCounts(), a);
    EXPECT_EQ(a + b, PlayerStatOpportunityCounts(101, 202, 303, 404, 505, 606, 707, 808, 909, 1010, 1111, 1212));
    EXPECT_NE(a, b);
}

TEST(PlayerStatTrend, Equality) {
    EXPECT_EQ((PlayerStatTrend{{10, 20}, 25}), (PlayerStatTrend{{10, 20}, 25}));
    EXPECT_NE((PlayerStatTrend{{10, 20}, 25}), (PlayerStatTrend{{10, 20}, 50}));
    EXPECT_NE((PlayerStatTrend{{10, 20}, 25}), (PlayerStatTrend{{10}, 25}));
    // NaN is not equal to itself, so two trends built alike from it still differ.
    EXPECT_NE((PlayerStatTrend{{NAN}, 25}), (PlayerStatTrend{{NAN}, 25}));
}

} // namespace
} // namespace oxa
