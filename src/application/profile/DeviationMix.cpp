/*
 * Accumulates weighted deviations one part at a time and tells which side the mix falls on.
 */
#include "application/profile/DeviationMix.h"

#include <cmath>

namespace oxa {

namespace {

int sign(double value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

void DeviationMix::add(double partWeight, double deviation, double gaugeDeviation, double displayPosition) {
    weight += partWeight;
    signedSum += partWeight * deviation;
    distanceSum += partWeight * std::abs(deviation);
    gaugeDistanceSum += partWeight * std::abs(gaugeDeviation);
    positionSum += partWeight * displayPosition;
    // The comparison is strict, so of two equally heavy parts the earlier one stays dominant.
    if (partWeight * std::abs(deviation) > dominantDistance) {
        dominantDistance = partWeight * std::abs(deviation);
        dominantDeviation = deviation;
    }
}

// If the parts cancel exactly, the dominant one decides: 4 at weight 1 and -1 twice at weight 2
// sum to 0, and the 4 gives 1.
int DeviationMix::side() const { return signedSum != 0 ? sign(signedSum) : sign(dominantDeviation); }

} // namespace oxa
