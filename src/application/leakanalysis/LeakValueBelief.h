#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace oxa {

// What is believed about the true value of a leak's metric, given a finite sample. Levels and
// ranges are in the unit of the metric's frequency: percent for shares of a sample,
// percentage points for gaps.
struct LeakValueBelief {
    // Events out of a sample. The true rate follows Beta(e + 0.5, n - e + 0.5) (a Jeffreys
    // prior), with n the sample (never negative) and e the events limited to 0..n.
    struct Share {
        int64_t events = 0;
        int64_t sample = 0;
        friend bool operator==(const Share&, const Share&) = default;
    };
    // Plausible values of the metric in the order drawn; a single value stands for a point.
    struct Resampled {
        std::vector<double> values;
        friend bool operator==(const Resampled&, const Resampled&) = default;
    };

    std::variant<Share, Resampled> representation;

    static LeakValueBelief share(int64_t events, int64_t sample) { return {Share{events, sample}}; }
    static LeakValueBelief resampled(std::vector<double> values) { return {Resampled{std::move(values)}}; }

    // An empty resampled list knows nothing: 0.5 either way.
    double probabilityBelow(double level) const;
    double probabilityAbove(double level) const;
    // Both ends included; an empty resampled list, or low above high, gives 0.
    double probabilityInside(double low, double high) const;

    // The probability that the true value differs from the one a baseline measured
    // (`baselineValue` on `baselineSample`), this belief coming from `sample`: "unchanged" and
    // "changed" weigh alike beforehand, so a small sample that unchanged play would as easily
    // give keeps most of its weight on "unchanged". A share compares its events with the
    // baseline's (the Jeffreys two-sample Bayes factor); resampled values compare their mean
    // with the baseline, their spread standing for the sampling error of both (a unit-information
    // normal Bayes factor). 1 without a baseline sample; an empty list gives 0, values without
    // spread 1 when their mean is not the baseline's and 0 when it is.
    double probabilityOfChange(double baselineValue, int64_t baselineSample, int64_t sample) const;

    friend bool operator==(const LeakValueBelief&, const LeakValueBelief&) = default;
};

// I_x(a, b), the regularized incomplete beta function: the probability that a Beta(a, b)
// variable lies below x. 0 at or below x = 0, 1 at or above x = 1.
double regularizedIncompleteBeta(double x, double a, double b);

// The continued fraction that regularizedIncompleteBeta multiplies (modified Lentz, at most
// 300 steps; the last value stands when it has not converged). The progress chart inverts the
// same distribution with it, so it stays callable on its own.
double incompleteBetaContinuedFraction(double x, double a, double b);

} // namespace oxa
