#pragma once

#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingStat.h"
#include "domain/hand/Position.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace oxa {

struct GradingRulebook;

// The low and high end of a weighted population range.
struct GradingRange {
    double low = 0;
    double high = 0;

    friend bool operator==(const GradingRange&, const GradingRange&) = default;
};

// How often, per statistic and grading context, the hero had the chance to act (opportunities)
// and took the action (events). Grading and graded leak targets read it.
struct GradingTally {
    using ContextCounts = std::unordered_map<GradingContext, GradingCount>;

    std::unordered_map<GradingStat, ContextCounts> counts;

    // One opportunity, and one event when it happened.
    void record(GradingStat stat, const GradingContext& context, bool happened);
    void add(GradingStat stat, const GradingContext& context, double events, double opportunities);
    // Empty when the statistic has nothing recorded.
    ContextCounts contexts(GradingStat stat) const;
    GradingCount total(GradingStat stat) const;

    // The population range the rulebook gives the player's own mix of spots: the bands of the
    // statistics' contexts, weighted by opportunities (for the aggression factor by calls plus
    // aggressive actions). The VPIP-PFR gap is weighed over the contexts counted for VPIP.
    // Contexts are kept only when their position is in `positions`, when that is given.
    // None when nothing carries weight.
    std::optional<GradingRange> gradedRange(const std::vector<GradingStat>& stats,
                                            const std::optional<std::set<Position>>& positions,
                                            const GradingRulebook& rulebook) const;

    friend bool operator==(const GradingTally&, const GradingTally&) = default;
};

} // namespace oxa
