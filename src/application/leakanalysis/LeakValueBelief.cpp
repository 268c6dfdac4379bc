/*
 * Answers probability questions about a measured value held in one of two forms: an event count,
 * read through a Beta distribution, or a list of drawn values, read by counting those that meet a
 * condition. Queries on a count go through betaParameters into regularizedIncompleteBeta, which
 * scales a continued fraction. The comparison with a baseline reduces either form to a log Bayes
 * factor and turns that into a probability. Nothing is stored or changed on the way, so the
 * queries can come in any order.
 */
#include "application/leakanalysis/LeakValueBelief.h"

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

struct BetaParameters {
    double a = 0.5;
    double b = 0.5;
};

// Both parameters stay at least 0.5 for every input, as the log gammas need. 3 events of 10 give
// Beta(3.5, 7.5); an empty or negative sample gives the bare prior, Beta(0.5, 0.5).
BetaParameters betaParameters(const LeakValueBelief::Share& share) {
    const int64_t sample = std::max<int64_t>(share.sample, 0);
    const int64_t events = sample == 0 ? 0 : std::clamp<int64_t>(share.events, 0, sample);
    return {static_cast<double>(events) + 0.5, static_cast<double>(sample - events) + 0.5};
}

// A level in percent as a proportion in [0, 1].
double proportion(double level) {
    const double x = level / 100.0;
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x;
}

// glibc's lgamma writes the global signgam; analyses run on worker threads.
double logGamma(double value) {
    // The sign is dropped: gamma is positive for the positive arguments a Beta distribution has.
    int sign = 0;
    return ::lgamma_r(value, &sign);
}

double logBeta(double a, double b) { return logGamma(a) + logGamma(b) - logGamma(a + b); }

// The probability of "changed", both weighed alike beforehand, from the log Bayes factor of
// "unchanged" against "changed".
double changedGivenFactor(double logFactorOfUnchanged) {
    // Past 700 the result is below 1e-300 and exp nears the overflow of a double, so 0 stands for
    // it. A log factor of 0 gives 0.5, one of -2.2 about 0.9.
    if (logFactorOfUnchanged > 700) return 0;
    return 1.0 / (1.0 + std::exp(logFactorOfUnchanged));
}

// Needs at least one value, since an empty list would divide 0 by 0. The callers answer that case
// first.
template <class Predicate>
double shareOf(const std::vector<double>& values, Predicate predicate) {
    const auto count = std::count_if(values.begin(), values.end(), predicate);
    return static_cast<double>(count) / static_cast<double>(values.size());
}

} // namespace

double LeakValueBelief::probabilityBelow(double level) const {
    if (const auto* share = std::get_if<Share>(&representation)) {
        const auto [a, b] = betaParameters(*share);
        return regularizedIncompleteBeta(proportion(level), a, b);
    }
    const auto& values = std::get<Resampled>(representation).values;
    if (values.empty()) return 0.5;
    // Strict here and in probabilityAbove, so drawn values equal to the level count on neither
    // side: of 1, 2, 2, 5 at level 2, a quarter lies below and a quarter above.
    return shareOf(values, [level](double value) { return value < level; });
}

double LeakValueBelief::probabilityAbove(double level) const {
    // A Beta distribution has no weight on a single point, so the complement is exact.
    if (std::holds_alternative<Share>(representation)) return 1.0 - probabilityBelow(level);
    const auto& values = std::get<Resampled>(representation).values;
    if (values.empty()) return 0.5;
    return shareOf(values, [level](double value) { return value > level; });
}

double LeakValueBelief::probabilityInside(double low, double high) const {
    if (std::holds_alternative<Share>(representation)) return std::max(0.0, probabilityBelow(high) - probabilityBelow(low));
    const auto& values = std::get<Resampled>(representation).values;
    if (values.empty()) return 0;
    return shareOf(values, [low, high](double value) { return low <= value && value <= high; });
}

double LeakValueBelief::probabilityOfChange(double baselineValue, int64_t baselineSample, int64_t sample) const {
    if (baselineSample < 1) return 1;
    if (const auto* share = std::get_if<Share>(&representation)) {
        const auto [a1, b1] = betaParameters(*share);
        const double n0 = static_cast<double>(baselineSample);
        // The baseline comes as a percentage, so its event count is recovered by rounding: 33.3 on
        // a sample of 30 gives 9.99, hence 10.
        const double k0 = std::clamp(std::round(baselineValue * n0 / 100.0), 0.0, n0);
        const double a0 = k0 + 0.5, b0 = n0 - k0 + 0.5;
        // One rate for both samples, against a rate of each, under the same Jeffreys prior.
        const double unchanged = logBeta(a0 + a1 - 0.5, b0 + b1 - 0.5) + logBeta(0.5, 0.5);
        // Two rates divide by the prior's beta function twice, a shared rate once; after
        // cancelling, one logBeta(0.5, 0.5) remains on the unchanged side. The pooled parameters
        // lose 0.5 because a0 and a1 each hold the prior's half already. With an empty current
        // sample both sides are equal and the answer is 0.5.
        const double changed = logBeta(a0, b0) + logBeta(a1, b1);
        return changedGivenFactor(unchanged - changed);
    }
    const auto& values = std::get<Resampled>(representation).values;
    if (values.empty()) return 0;
    const double count = static_cast<double>(values.size());
    double mean = 0;
    for (const double value : values) mean += value / count;
    double spread = 0;
    for (const double value : values) spread += (value - mean) * (value - mean) / count;
    const double difference = mean - baselineValue;
    // Negated so that a NaN spread also ends here instead of reaching the divisions below.
    if (!(spread > 0)) return difference == 0 ? 0 : 1;
    // The values' spread is the sampling variance of the measurement; the baseline's scales it
    // by the samples. Under "changed" the change is as wide as one observation's variance.
    const double n1 = static_cast<double>(std::max<int64_t>(sample, 1));
    const double variance = spread * (1.0 + n1 / static_cast<double>(baselineSample));
    const double prior = spread * n1;
    // With spread 4 and both samples 100, variance is 8 and prior 400. A difference of 6 gives a
    // log factor of about -0.24 and a probability of 0.56; no difference gives 0.12.
    const double logFactor = 0.5 * std::log((variance + prior) / variance) -
                             0.5 * difference * difference * prior / (variance * (variance + prior));
    return changedGivenFactor(logFactor);
}

double regularizedIncompleteBeta(double x, double a, double b) {
    // Settled first, because the logarithms below are not finite at 0 or 1.
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const double front =
        std::exp(logGamma(a + b) - logGamma(a) - logGamma(b) + a * std::log(x) + b * std::log(1.0 - x));
    // The fraction converges fast only below the mean; above it the symmetry
    // I_x(a, b) = 1 - I_(1-x)(b, a) keeps it there.
    if (x < (a + 1.0) / (a + b + 2.0)) return front * incompleteBetaContinuedFraction(x, a, b) / a;
    // front serves both branches, as swapping a with b and x with 1 - x leaves it the same.
    return 1.0 - front * incompleteBetaContinuedFraction(1.0 - x, b, a) / b;
}

double incompleteBetaContinuedFraction(double x, double a, double b) {
    constexpr double tiny = 1e-300;
    constexpr double epsilon = 1e-12;
    constexpr int maximumIterations = 300;
    // The steps divide by these values, so one too close to zero is replaced by a tiny number.
    const auto guarded = [](double value) { return std::fabs(value) < tiny ? tiny : value; };

    double c = 1.0;
    double d = 1.0 / guarded(1.0 - (a + b) * x / (a + 1.0));
    double h = d;
    for (int m = 1; m <= maximumIterations; ++m) {
        const double twoM = 2.0 * m;
        const double even = m * (b - m) * x / ((a + twoM - 1.0) * (a + twoM));
        d = 1.0 / guarded(1.0 + even * d);
        c = guarded(1.0 + even / c);
        h *= d * c;

        const double odd = -(a + m) * (a + b + m) * x / ((a + twoM) * (a + twoM + 1.0));
        d = 1.0 / guarded(1.0 + odd * d);
        c = guarded(1.0 + odd / c);
        const double delta = d * c;
        h *= delta;
        // Tested after the odd step, when another pass would hardly move h.
        if (std::fabs(delta - 1.0) < epsilon) break;
    }
    return h;
}

} // namespace oxa
