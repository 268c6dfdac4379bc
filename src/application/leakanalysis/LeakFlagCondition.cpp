/*
 * Builds the phrase that says when a leak is flagged. A leak that follows a graded range gets
 * wording without figures; any other gets its threshold bounds, formatted by the metric presenter
 * in points or percent.
 */
#include "application/leakanalysis/LeakFlagCondition.h"

#include "application/leakanalysis/LeakMetricPresenter.h"

#include <algorithm>

namespace oxa {

std::string flagCondition(const LeakSpec& spec) {
    if (const auto& range = spec.followsGradedRange) {
        // An empty stats list also reads as "gap", since all_of is true for no elements.
        const bool isGap = std::all_of(range->stats.begin(), range->stats.end(),
                                       [](GradingStat stat) { return stat == GradingStat::vpipPfrGap; });
        const bool isUpper = range->bound == GradingLeakThreshold::Baseline::Bound::upper;
        return std::string("when your ") + (isGap ? "gap" : "rate") + " is " + (isUpper ? "above" : "below") +
               " the healthy range for the tables you play";
    }
    const bool points = leakMetricUsesPointValues(spec);
    const double minimum = spec.threshold.minExpected;
    const double maximum = spec.threshold.maxExpected;
    // A minimum of 0 or less leaves only the upper end to name: 0 and 32 give "rises above 32.0%"
    // for a rate in percent.
    if (minimum <= 0 && maximum < 100) return "if your rate rises above " + formatLeakMetricValue(points, maximum);
    if (minimum > 0 && maximum >= 100) return "if your rate falls below " + formatLeakMetricValue(points, minimum);
    return "if your rate falls outside " + formatLeakMetricValue(points, minimum) + "-" +
           formatLeakMetricValue(points, maximum);
}

} // namespace oxa
