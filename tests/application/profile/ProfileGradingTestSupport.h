/*
 * Supplies the fixtures shared by the stat and area tests: gradingRulebook joins bands and rules
 * under the one policy, cashSpot makes the contexts that counts are filed under, and expectGraded
 * compares a result field by field. The functions are inline so that several test sources can
 * include them.
 */
#pragma once

// A small authored rulebook for the stat and area grading tests. Its display band is 40-60 and a
// value one band width (10 points of a 25-35 band) outside moves 10 display points, so a rate
// 1 point outside such a band lies 1 display point outside.

#include "application/profile/GradedStat.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

inline GradingPolicy gradingPolicy() {
    GradingPolicy policy;
    // The first four values are the display band 40-60, 10 display points per band width and a
    // minimum width of 5 for narrow bands.
    policy.displayScale = {40, 60, 10, 5, 2}; // gauge scale 40 / 2 / 10 = 2
    // In order: the largest gap of a strength, then where close ends, where a soft spot begins and
    // where far begins.
    policy.standing = {2, 5, 8, 15};
    policy.prioritizer = {1.2, 0.4, 10};
    policy.dashboard.fullBreakdownGap = 20;
    // Zero switches off the allowance for seat uncertainty, so seats are placed exactly as
    // measured.
    policy.sampling.seatEvidenceZ = 0;
    return policy;
}

// Leaving out players or position lets the band admit spots of that kind without limit.
inline GradingBand gradingBand(std::string id, GradingStat stat, double low, double high,
                               std::optional<GradingPlayers> players = std::nullopt,
                               std::optional<Position> position = std::nullopt,
                               GradingConfidence confidence = GradingConfidence::high) {
    GradingBand band;
    band.id = std::move(id);
    band.stat = stat;
    band.format = GameFormat::cash;
    band.players = players;
    band.position = position;
    band.low = low;
    band.high = high;
    band.sources = {"s1"};
    band.confidence = confidence;
    return band;
}

inline GradingRulebook gradingRulebook(std::vector<GradingBand> bands, std::vector<GradingStatRule> stats = {},
                                       std::vector<GradingAreaRule> areas = {}) {
    GradingRulebook rulebook;
    rulebook.version = "1";
    rulebook.policy = gradingPolicy();
    rulebook.bands = std::move(bands);
    rulebook.stats = std::move(stats);
    rulebook.areas = std::move(areas);
    return rulebook;
}

// Without a position the spot has no seat, so seat limits and seat grading drop it.
inline GradingContext cashSpot(GradingPlayers players = GradingPlayers::shortHanded,
                               std::optional<Position> position = std::nullopt) {
    GradingContext context;
    context.format = GameFormat::cash;
    context.players = players;
    context.stakes = GradingStakes::low;
    context.position = position;
    return context;
}

// Doubles compared to rounding; everything else exactly.
inline void expectGraded(const std::optional<GradedStat>& actual, const GradedStat& expected) {
    // A failure returns from this helper before the optional is read, but the calling test carries
    // on.
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(actual->stat, expected.stat);
    EXPECT_NEAR(actual->value, expected.value, 1e-9);
    EXPECT_NEAR(actual->range.low, expected.range.low, 1e-9);
    EXPECT_NEAR(actual->range.high, expected.range.high, 1e-9);
    EXPECT_EQ(actual->sample, expected.sample);
    EXPECT_EQ(actual->confidence, expected.confidence);
    // The order counts too: the grader's IDs are expected sorted.
    EXPECT_EQ(actual->bandIDs, expected.bandIDs);
    EXPECT_NEAR(actual->displayPosition, expected.displayPosition, 1e-9);
    EXPECT_NEAR(actual->deviation, expected.deviation, 1e-9);
    EXPECT_NEAR(actual->gaugeDeviation, expected.gaugeDeviation, 1e-9);
}

} // namespace oxa::testing
