#pragma once

namespace oxa {

// Display deviations of several weighted parts merged into one: the seats of a seat statistic
// or the statistics of a profile area.
struct DeviationMix {
    double weight = 0;
    double signedSum = 0;
    double distanceSum = 0;
    double gaugeDistanceSum = 0;
    double positionSum = 0;
    // The part with the largest weighted distance, the first of equals.
    double dominantDistance = 0;
    double dominantDeviation = 0;

    void add(double partWeight, double deviation, double gaugeDeviation, double displayPosition);

    double meanDistance() const { return distanceSum / weight; }
    double meanGaugeDistance() const { return gaugeDistanceSum / weight; }
    double meanPosition() const { return positionSum / weight; }
    // -1 below, 1 above, 0 on neither side: the side of the mean deviation; parts that cancel
    // out exactly lean to the side of the part furthest off.
    int side() const;
};

} // namespace oxa
