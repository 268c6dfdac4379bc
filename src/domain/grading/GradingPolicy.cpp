/*
 * Computes the two derived policy values that need more than one expression and generates the JSON
 * coders, nested groups first and the whole policy last.
 */
#include "domain/grading/GradingPolicy.h"

#include "support/JsonFields.h"

namespace oxa {

double GradingPolicy::DisplayScale::gaugeScale() const {
    // Written as "> 1", the test also sends NaN to 1, so neither divisor can be zero or negative.
    const double reach = gaugeReachBandWidths > 1 ? gaugeReachBandWidths : 1;
    const double points = pointsPerBandWidthOutside > 1 ? pointsPerBandWidthOutside : 1;
    // With bandLow 40, a reach of 2 and 10 points per band width this gives 40 / 2 / 10 = 2.
    return bandLow / reach / points;
}

double GradingPolicy::shift(LeakSeverity severity) const {
    switch (severity) {
    case LeakSeverity::low: return leakShift.low;
    case LeakSeverity::medium: return leakShift.medium;
    case LeakSeverity::high: return leakShift.high;
    }
    // Reached only by a severity outside the three cases, which then counts as low.
    return leakShift.low;
}

// A field added to a group must be listed here as well; otherwise equality compares it while JSON
// does not carry it.
OXA_JSON_CODERS(GradingPolicy::DisplayScale, bandLow, bandHigh, pointsPerBandWidthOutside, minimumBandWidth,
                gaugeReachBandWidths)
OXA_JSON_CODERS(GradingPolicy::Standing, strengthMaxGap, closeGap, softSpotMinGap, farGap)
OXA_JSON_CODERS(GradingPolicy::LeakShift, low, medium, high)
OXA_JSON_CODERS(GradingPolicy::Style, minimumGradedAreas, balancedMinimumAreas)
OXA_JSON_CODERS(GradingPolicy::Status, stableMaxGap, evolvingMaxGap)
OXA_JSON_CODERS(GradingPolicy::Maturity, evolvingFromHands, matureFromHands, fullProgressHands)
OXA_JSON_CODERS(GradingPolicy::ReadConfidence, developingFromHands, confidentFromHands)
OXA_JSON_CODERS(GradingPolicy::RecentChange, minimumMovement, lookbackDays)
OXA_JSON_CODERS(GradingPolicy::Prioritizer, baseMultiplier, maximumBoost, fullBoostExtraGap)
OXA_JSON_CODERS(GradingPolicy::Stakes, highFromBigBlind)
OXA_JSON_CODERS(GradingPolicy::Dashboard, fullBreakdownGap)
OXA_JSON_CODERS(GradingPolicy::Sampling, seatEvidenceZ)
OXA_JSON_CODERS(GradingPolicy::Populations, tournamentStealMaxOpenBB)
OXA_JSON_CODERS(GradingPolicy::Progress, improvingProbability, gettingWorseProbability, fixedProbability,
                returnProbability, recentWindowMinimums, gapResamples)
OXA_JSON_CODERS(GradingPolicy, displayScale, standing, leakShift, style, status, maturity, readConfidence, recentChange,
                prioritizer, stakes, dashboard, sampling, populations, progress)

} // namespace oxa
