#pragma once

#include "application/profile/GradedStat.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/Position.h"

#include <optional>
#include <set>
#include <vector>

namespace oxa {

// Grades the tally's counts of one statistic against the rulebook's population bands. A
// statistic without an admitting band or below its sample gate is not graded: the result is
// none, never an error.
struct StatGrader {
    // The gauge deviation as a graded statistic keeps it, and before its limits.
    struct GaugeDeviation {
        double limited = 0;
        double unlimited = 0;

        friend bool operator==(const GaugeDeviation&, const GaugeDeviation&) = default;
    };

    GradingRulebook rulebook;

    // Picks the grading mode of the statistic. Positions, when given, keep only the contexts
    // taken in those seats; the VPIP-PFR gap is always graded over the whole tally.
    std::optional<GradedStat> grade(GradingStat stat, const GradingTally& tally,
                                    const std::optional<std::set<Position>>& positions = std::nullopt) const;
    // Weighs each context by its opportunities, or for the ratio by calls plus aggressive actions.
    std::optional<GradedStat> gradePooled(GradingStat stat, const GradingTally::ContextCounts& counts,
                                          bool isRatio) const;
    // First minus second in percentage points, over the contexts counted for the first.
    std::optional<GradedStat> gradeDifference(GradingStat stat, GradingStat first, GradingStat second,
                                              const GradingTally& tally) const;
    // Judges each seat against its own band, so seats above and below their bands do not
    // cancel out into an average that looks sound.
    std::optional<GradedStat> gradeBySeat(GradingStat stat, const GradingTally::ContextCounts& counts) const;

    double displayPosition(double value, double bandLow, double bandHigh) const;
    GaugeDeviation gaugeDeviation(double value, double bandLow, double bandHigh) const;
    // Display points below the display band (negative) or above it (positive); 0 inside.
    double deviation(double displayPosition) const;

    // A context without a position is dropped; an empty set keeps nothing.
    static GradingTally::ContextCounts filterSeats(const GradingTally::ContextCounts& counts,
                                                   const std::set<Position>& positions);
    // The population range of the player's mix of spots for a leak's baseline statistics.
    std::optional<GradingRange> pooledBandRange(const std::vector<GradingStat>& stats,
                                                const std::optional<std::set<Position>>& positions,
                                                const GradingTally& tally) const;
};

} // namespace oxa
