/*
 * Accumulates events and opportunities per statistic and context, then turns that mix of spots
 * into one expected range. record and add fill the nested map, contexts and total read it, and
 * gradedRange combines its counts with the rulebook's bands.
 */
#include "domain/grading/GradingTally.h"

#include "domain/grading/GradingRulebook.h"

namespace oxa {

// A declined chance still counts: one true and one false call leave 1 event and 2 opportunities.
void GradingTally::record(GradingStat stat, const GradingContext& context, bool happened) {
    add(stat, context, happened ? 1.0 : 0.0, 1.0);
}

void GradingTally::add(GradingStat stat, const GradingContext& context, double events, double opportunities) {
    // Indexing creates missing entries at zero, so a first count needs no special case.
    GradingCount& count = counts[stat][context];
    count.events += events;
    count.opportunities += opportunities;
}

GradingTally::ContextCounts GradingTally::contexts(GradingStat stat) const {
    const auto found = counts.find(stat);
    return found == counts.end() ? ContextCounts{} : found->second;
}

GradingCount GradingTally::total(GradingStat stat) const {
    GradingCount sum;
    const auto found = counts.find(stat);
    if (found == counts.end()) return sum;
    for (const auto& [context, count] : found->second) sum = sum.adding(count);
    return sum;
}

std::optional<GradingRange> GradingTally::gradedRange(const std::vector<GradingStat>& stats,
                                                      const std::optional<std::set<Position>>& positions,
                                                      const GradingRulebook& rulebook) const {
    double weightSum = 0;
    double lowSum = 0;
    double highSum = 0;
    for (const GradingStat stat : stats) {
        // The gap is never counted itself; its spots are those of VPIP.
        const GradingStat counted = stat == GradingStat::vpipPfrGap ? GradingStat::vpip : stat;
        const auto found = counts.find(counted);
        if (found == counts.end()) continue;
        for (const auto& [context, count] : found->second) {
            // Once a filter is given, contexts without a position are dropped too, and an empty
            // set keeps nothing.
            if (positions && (!context.position || !positions->contains(*context.position))) continue;
            // Asks with stat, not counted: the gap uses its own band, weighted by VPIP's
            // opportunities.
            const std::optional<GradingBand> band = rulebook.band(stat, context);
            if (!band) continue;
            const double weight = stat == GradingStat::aggressionFactor ? count.opportunities + count.events
                                                                        : count.opportunities;
            weightSum += weight;
            lowSum += weight * band->low;
            highSum += weight * band->high;
        }
    }
    // Prevents dividing by zero when no context matched.
    if (stats.empty() || !(weightSum > 0)) return std::nullopt;
    // Weighted mean of each end: 30 opportunities at 20–30 and 10 at 40–50 give 1000/40 = 25 and
    // 1400/40 = 35.
    return GradingRange{lowSum / weightSum, highSum / weightSum};
}

} // namespace oxa
