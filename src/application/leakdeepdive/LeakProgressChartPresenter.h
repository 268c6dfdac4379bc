#pragma once

#include "application/leakanalysis/LeakTrend.h"
#include "application/leakdeepdive/LeakProgressChartModel.h"
#include "application/leakdeepdive/LeakProgressSummary.h"
#include "application/leakdeepdive/LeakProgressValueFormat.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <optional>

namespace oxa {

// The progress section of a leak: a per-session chart with a certainty band, the target zone
// and dated markers, and the then-and-now box. Pure.
namespace LeakProgressChartPresenter {

// None without progress or an episode. Dates are written as the summary's (the device's zone).
std::optional<LeakDeepDiveProgressModel> progressModel(const Leak& leak, const std::optional<LeakSpec>& spec,
                                                       const std::optional<LeakTrend>& trend,
                                                       const LeakProgressSummary& summary);

// None without a period with a sample or without an episode.
std::optional<LeakProgressChartModel> makeChart(const LeakTrend& trend, const LeakProgress& progress,
                                                LeakProgressValueFormat format, const LeakProgressSummary& summary,
                                                double targetMin, double targetMax);

struct CertaintyBand {
    double low = 0;
    double high = 0;
};
// The 80 % Jeffreys interval of the period's event share, moved onto its value. More events
// than the sample are read as an event in every spot.
CertaintyBand certaintyBand(const LeakTrendPeriod& period);

// The p-quantile of the beta distribution (a, b), by bisection.
double betaQuantile(double p, double a, double b);
// The regularized incomplete beta function I_x(a, b).
double incompleteBeta(double x, double a, double b);
// An axis top that splits into four steps of 1, 2, 2.5 or 5 times a power of ten; 4 for x ≤ 0.
double niceAxisMax(double x);

} // namespace LeakProgressChartPresenter

} // namespace oxa
