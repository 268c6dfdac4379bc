/*
 * Reads a grade's side from the sign of its deviation and mirrors grades on the display scale.
 */
#include "application/profile/GradedStat.h"

namespace oxa {

GradingStanding GradedStat::standing() const {
    if (deviation < 0) return GradingStanding::below;
    if (deviation > 0) return GradingStanding::above;
    return GradingStanding::inside;
}

GradedStat GradedStat::inverted() const {
    // Value, range and bandIDs stay unmirrored; position 30 with deviation -5 becomes 70 with 5.
    GradedStat mirrored = *this;
    mirrored.displayPosition = 100 - displayPosition;
    mirrored.deviation = -deviation;
    mirrored.gaugeDeviation = -gaugeDeviation;
    return mirrored;
}

} // namespace oxa
