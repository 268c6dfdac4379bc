/*
 * Builds the progress section of the deep-dive page from a leak's episodes, its trend and the
 * verdict already summarised. progressModel writes the texts and hands the trend to makeChart,
 * which scales sessions, events and figures to fractions of the axes. The certainty bands rest on
 * a small numeric chain: a continued fraction gives the incomplete beta function, and bisection
 * over that gives the quantiles. The last episode is taken as the current one throughout, and both
 * functions return nothing when there are no episodes.
 */
#include "application/leakdeepdive/LeakProgressChartPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"

#include <algorithm>
#include <cmath>

namespace oxa::LeakProgressChartPresenter {
namespace {

constexpr double smallestLentzValue = 1e-300;

// The continued fraction of the incomplete beta function, modified Lentz method.
double betaContinuedFraction(double x, double a, double b) {
    const double qab = a + b, qap = a + 1, qam = a - 1;
    // A denominator at or near zero is replaced by a tiny number, so the recurrence can pass
    // through it without dividing by zero.
    auto floored = [](double value) { return std::fabs(value) < smallestLentzValue ? smallestLentzValue : value; };
    double c = 1;
    double d = 1 / floored(1 - qab * x / qap);
    double h = d;
    // Each pass applies the even and then the odd term of the fraction. It stops once a factor
    // changes the product by less than 1e-12; the bound of 300 ends it otherwise.
    for (int m = 1; m <= 300; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 / floored(1 + aa * d);
        c = floored(1 + aa / c);
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 / floored(1 + aa * d);
        c = floored(1 + aa / c);
        const double factor = d * c;
        h *= factor;
        if (std::fabs(factor - 1) < 1e-12) break;
    }
    return h;
}

// For a count of 1 the last character is cut, so "hands" becomes "hand"; this suits only units
// whose plural adds a single letter.
std::string withUnitFor(int64_t count, const std::string& unit) {
    return count == 1 && !unit.empty() ? unit.substr(0, unit.size() - 1) : unit;
}

// The value the verdict judged, as the then-and-now box shows it: the latest check's, none
// while it is too early to judge.
std::optional<double> currentValueOf(const LeakProgress& progress, const LeakProgressSummary& summary) {
    if (summary.verdict == LeakProgressVerdict::tooEarly || progress.episodes.empty()) return std::nullopt;
    const auto& checks = progress.episodes.back().checks;
    if (checks.empty()) return std::nullopt;
    return checks.back().measurement.value;
}

} // namespace

// The regularised form, rising from 0 to 1 with x; a and b must be positive. The ends return early
// because the logarithms below are infinite there, and the gamma terms are combined as logarithms
// so that large samples do not overflow.
double incompleteBeta(double x, double a, double b) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log(1 - x));
    // The fraction converges quickly only below this point, so above it the mirrored function is
    // computed and taken from 1.
    if (x < (a + 1) / (a + b + 2)) return front * betaContinuedFraction(x, a, b) / a;
    return 1 - front * betaContinuedFraction(1 - x, b, a) / b;
}

// The function rises with x, so bisection closes in on the x where it reaches p. Fifty halvings
// narrow the interval from 1 to about 1e-15.
double betaQuantile(double p, double a, double b) {
    double lo = 0, hi = 1;
    for (int step = 0; step < 50; ++step) {
        const double mid = (lo + hi) / 2;
        if (p > incompleteBeta(mid, a, b)) lo = mid;
        else hi = mid;
    }
    return (lo + hi) / 2;
}

double niceAxisMax(double x) {
    if (!(x > 0)) return 4;
    const double step = x / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (magnitude * factor >= step) return 4 * magnitude * factor;
    return 4 * magnitude * 10;
}

// The sample size must be above 0, which makeChart ensures by filtering. The 10 % and 90 %
// quantiles of a beta distribution bound the share, and their distances from it are applied to the
// period's own value. With 5 events in 10 both parameters are 5.5, so the band reaches equally far
// either way.
CertaintyBand certaintyBand(const LeakTrendPeriod& period) {
    const double n = static_cast<double>(period.sampleSize);
    // An event count above the sample would give a share above 1 and a negative parameter.
    const double k = static_cast<double>(std::min(period.eventCount, period.sampleSize));
    const double share = k / n;
    const double a = k + 0.5, b = (n - k) + 0.5;
    const double q10 = betaQuantile(0.1, a, b), q90 = betaQuantile(0.9, a, b);
    return CertaintyBand{period.value - (share - q10) * 100, period.value + (q90 - share) * 100};
}

std::optional<LeakProgressChartModel> makeChart(const LeakTrend& trend, const LeakProgress& progress,
                                                LeakProgressValueFormat format, const LeakProgressSummary& summary,
                                                double targetMin, double targetMax) {
    // Pointers into the trend's own periods, which must outlive this call. The first and last kept
    // are taken as the axis's ends, so the periods must be in date order.
    std::vector<const LeakTrendPeriod*> kept;
    for (const LeakTrendPeriod& period : trend.periods)
        if (period.sampleSize > 0) kept.push_back(&period);
    if (kept.empty() || progress.episodes.empty()) return std::nullopt;
    const LeakProgressEpisode& current = progress.episodes.back();
    // A date of another year than today's carries the year on every date of the chart: the
    // sessions' and the markers' (a drill of today beside hands of an earlier year). A marker
    // past the sessions still stands at the axis's end, so their spacing stays.
    std::vector<Date> dated;
    for (const LeakTrendPeriod* period : kept) dated.push_back(period->endDate);
    for (const LeakTrendTrainingMarker& marker : trend.trainingMarkers) dated.push_back(marker.trainedAt);
    for (const LeakProgressEpisode& episode : progress.episodes) {
        if (episode.fixedAt) dated.push_back(*episode.fixedAt);
        if (episode.returnedAt) dated.push_back(*episode.returnedAt);
    }
    const bool withYear = LeakProgressSummaryPresenter::needsYear(dated, summary.readAt);
    auto shortDate = [withYear](Date date) { return LeakProgressSummaryPresenter::shortDateText(date, withYear); };

    std::vector<CertaintyBand> bands;
    for (const LeakTrendPeriod* period : kept) bands.push_back(certaintyBand(*period));
    // An upper bound of 100 or more would stretch the axis for nothing, so the lower bound counts
    // instead: a target of 60 to 100 starts at 60.
    double rawTop = targetMax < 100 ? targetMax : targetMin;
    for (const CertaintyBand& band : bands) rawTop = std::max(rawTop, band.high);
    // The figures drawn beside the sessions: the value first found, the baseline, the value now.
    rawTop = std::max({rawTop, current.baseline.value, progress.episodes.front().baseline.value,
                       currentValueOf(progress, summary).value_or(0)});
    // A share of the sample never passes 100 %, so its axis stops there.
    const double niceTop = niceAxisMax(rawTop * 1.1);
    // The tenth added keeps the highest value off the top edge: 50 becomes 55 and the axis ends at
    // 80. A percentage of 95 becomes 104.5, which would round to 200, and is held at 100.
    const double axisTop = format == LeakProgressValueFormat::percent ? std::min(niceTop, 100.0) : niceTop;

    const double start = kept.front()->endDate.secondsSinceReferenceDate;
    // At least one second, so sessions that end at the same instant do not divide by zero.
    const double span = std::max(1.0, kept.back()->endDate.secondsSinceReferenceDate - start);
    // A single session has no span, so it and each event stand in the middle. Otherwise events
    // outside the sessions' dates are held at the nearer end.
    auto x = [&](Date date) {
        if (kept.size() == 1) return 0.5;
        return std::clamp((date.secondsSinceReferenceDate - start) / span, 0.0, 1.0);
    };
    auto y = [&](double value) { return std::clamp(value / axisTop, 0.0, 1.0); };

    LeakProgressChartModel chart;
    // Compared with the current episode's baseline, strictly: a session that began at or before it
    // counts as earlier, even if it ended later.
    for (size_t i = 0; i < kept.size(); ++i)
        chart.points.push_back(LeakProgressChartPoint{x(kept[i]->endDate), y(kept[i]->value), y(bands[i].low),
                                                      y(bands[i].high), kept[i]->startDate > current.baselineDate});

    // Drills come first, then each episode's fix and return. The geometry looks up label widths by
    // this index, so the order must match the one they were measured in.
    for (const LeakTrendTrainingMarker& marker : trend.trainingMarkers)
        chart.markers.push_back({x(marker.trainedAt), "Drill · " + shortDate(marker.trainedAt), LeakProgressTone::early});
    for (const LeakProgressEpisode& episode : progress.episodes) {
        if (episode.fixedAt)
            chart.markers.push_back({x(*episode.fixedAt), "Fixed · " + shortDate(*episode.fixedAt), LeakProgressTone::positive});
        if (episode.returnedAt)
            chart.markers.push_back(
                {x(*episode.returnedAt), "Came back · " + shortDate(*episode.returnedAt), LeakProgressTone::negative});
    }

    // The axis top is four round steps, so the ticks are round too: a top of 80 gives 0, 20, 40,
    // 60 and 80.
    for (int i = 0; i <= 4; ++i)
        chart.yTicks.push_back({i * 0.25, LeakProgressValueFormats::compactText(format, i * (axisTop * 0.25))});
    for (const LeakTrendPeriod* period : kept) chart.xTicks.push_back({x(period->endDate), shortDate(period->endDate)});

    // The headline's figures stand on markers of their own, at the figure and at the date of the
    // spots it rests on: the value the leak was found at (every hand up to then) at the baseline,
    // and once a check judged it, the value judged at its latest hand. A session's dot is that
    // session's value alone, so its callout names that value. The first-found figure is shown
    // once a later session than the ones it was found on is drawn.
    const LeakProgressEpisode& first = progress.episodes.front();
    const Date anchor = first.baselineDate;
    const int64_t last = static_cast<int64_t>(kept.size()) - 1;
    if (last > 0 && kept.back()->startDate > anchor)
        chart.figures.push_back({x(anchor), y(first.baseline.value),
                                 LeakProgressValueFormats::plainText(format, first.baseline.value) + " first found",
                                 false});
    const std::optional<double> now = currentValueOf(progress, summary);
    // A current value exists only when the last episode has a check, so back() is valid here.
    const LeakProgressCheck* judged = now ? &current.checks.back() : nullptr;
    if (judged) {
        const Date at = judged->throughHandAt.value_or(kept.back()->endDate);
        chart.figures.push_back({x(at), y(*now), LeakProgressValueFormats::plainText(format, *now) + " now · " + shortDate(at),
                                 true});
    } else {
        // Without a judged value no "now" figure is drawn, and the last session's dot gets the
        // callout instead.
        chart.labels.push_back({last, LeakProgressValueFormats::plainText(format, kept.back()->value) + " · " +
                                          shortDate(kept.back()->endDate) + " session"});
    }

    chart.targetLow = y(targetMin);
    chart.targetHigh = y(targetMax);
    // The line marks one edge of the zone: the upper one when the target starts at 0 or below,
    // else the lower one, even if the upper bound is also a real limit.
    if (targetMin <= 0) {
        chart.targetLine = chart.targetHigh;
        chart.targetLabel = "Target ≤ " + LeakProgressValueFormats::compactText(format, targetMax);
    } else {
        chart.targetLine = chart.targetLow;
        chart.targetLabel = "Target ≥ " + LeakProgressValueFormats::compactText(format, targetMin);
    }

    chart.beforeLegend = summary.hasReturned ? "Before it came back" : "Before it was found";
    chart.sinceLegend = summary.hasReturned ? "Since it came back" : "Since it was found";
    chart.targetLegend = "Target zone";
    chart.certaintyLegend = "Certainty";
    chart.footnote = "Each dot is one session.";
    chart.tone = summary.tone;
    return chart;
}

std::optional<LeakDeepDiveProgressModel> progressModel(const Leak& leak, const std::optional<LeakSpec>& spec,
                                                       const std::optional<LeakTrend>& trend,
                                                       const LeakProgressSummary& summary) {
    // The texts follow the summary's choice about the year; the chart makes its own, over its
    // sessions and markers as well.
    auto shortDate = [&summary](Date date) {
        return LeakProgressSummaryPresenter::shortDateText(date, summary.datesCarryYear);
    };
    if (!leak.progress || leak.progress->episodes.empty()) return std::nullopt;
    const LeakProgressEpisode& episode = leak.progress->episodes.back();
    const LeakProgressValueFormat format = LeakProgressValueFormats::forSpec(spec);
    const LeakMetricPresentation presentation = LeakMetricPresenter::presentation(leak, spec);
    const LeakProgressCheck* check = episode.checks.empty() ? nullptr : &episode.checks.back();
    // The target shown is the one the latest check was judged against; the leak's own bounds serve
    // only until there is a check.
    const LeakTargetBounds bounds = check ? check->targetBounds : leak.targetBounds;
    const std::optional<double> currentValue = currentValueOf(*leak.progress, summary);

    const std::string dateText = shortDate(summary.sinceDate);
    const std::string sinceText = summary.hasReturned ? "since it came back on " + dateText : "since " + dateText;
    const std::string judged = summary.judgedText.empty() ? "" : ", " + summary.judgedText;
    std::string note;
    switch (summary.verdict) {
    case LeakProgressVerdict::tooEarly:
        note = "OXAPoker needs " + IntegerFormatter::format(summary.remainingSample) + " more new " +
               withUnitFor(summary.remainingSample, summary.sampleUnit) + " before it can judge this leak.";
        break;
    case LeakProgressVerdict::improving:
        note = "The gap closed " + summary.gapChangeAmount + " " + sinceText + judged +
               ". OXAPoker checks again after every import.";
        break;
    case LeakProgressVerdict::gettingWorse:
        note = "The gap widened " + summary.gapChangeAmount + " " + sinceText + judged +
               ". OXAPoker checks again after every import.";
        break;
    // Three outcomes: not held back by the newest hands, no clear change; held back with a share
    // above 0, the gap closed; held back with a share of 0, below 0 or absent, it widened.
    case LeakProgressVerdict::holding:
        // Held back by the newest hands, the change is named beside the hands that held it.
        note = (!summary.heldByNewestHands            ? "No clear change " + sinceText
                : summary.gapClosedShare.value_or(0) > 0 ? "The gap closed " + summary.gapChangeAmount + " " + sinceText
                                                         : "The gap widened " + summary.gapChangeAmount + " " + sinceText) +
               judged + ". OXAPoker checks again after every import.";
        break;
    case LeakProgressVerdict::fixed:
        note = "Inside the target since " + dateText + judged + ". OXAPoker keeps checking it on new hands.";
        break;
    }
    // A drilled leak's retest counts its own spots, from the drill on: said beside the check's.
    const std::optional<int64_t> named =
        summary.verdict == LeakProgressVerdict::tooEarly ? std::optional<int64_t>(summary.remainingSample) : std::nullopt;
    // The count the note has already stated is passed along, and only the too-early verdict states
    // one.
    if (const auto retest = LeakWorkflowResolver::retestAfterDrillSentence(leak, named, summary.sampleUnit))
        note += " " + *retest;

    LeakDeepDiveProgressModel model;
    model.title = "Progress since first found";
    model.subtitle = presentation.currentLabel + " per session · real hands only";
    model.badgeText = summary.badgeText;
    model.tone = summary.tone;
    // The chart stays empty without a trend or when no session has a sample; the then-and-now box
    // below is filled regardless.
    if (trend)
        model.chart =
            makeChart(*trend, *leak.progress, format, summary, bounds.minExpected, bounds.maxExpected);
    // "Then" is the current episode's baseline, so after a return it can differ from the chart's
    // "first found" figure, which comes from the first episode.
    model.thenNow = LeakProgressThenNowModel{
        presentation.currentLabel + " · target " +
            LeakProgressValueFormats::bandText(format, bounds.minExpected, bounds.maxExpected),
        LeakProgressValueFormats::plainText(format, episode.baseline.value),
        currentValue ? LeakProgressValueFormats::plainText(format, *currentValue) : "—",
        note,
        summary.tone,
    };
    return model;
}

} // namespace oxa::LeakProgressChartPresenter
