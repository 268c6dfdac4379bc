#pragma once

namespace oxa {

// How many equal columns of cards fit a width: each at least `minimumCardWidth` wide,
// `spacing` apart, never more than `maximumColumnCount`. A valid policy has
// `minimumCardWidth + spacing > 0` and `maximumColumnCount >= 1`; every user states all three.
struct UXAdaptiveColumnPolicy {
    double minimumCardWidth = 0;
    int maximumColumnCount = 1;
    double spacing = 0;

    // k columns fit from k × minimumCardWidth + (k − 1) × spacing on; a width that is not a
    // positive finite number gives 1. The result always lies within 1 and the maximum, even
    // for a policy that breaks the invariants.
    int columnCount(double availableWidth) const;

    friend bool operator==(const UXAdaptiveColumnPolicy&, const UXAdaptiveColumnPolicy&) = default;
};

} // namespace oxa
