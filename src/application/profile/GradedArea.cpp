/*
 * Derives an area's standing: gap decides inside, signedDeviation only the side, zero counting as
 * above.
 */
#include "application/profile/GradedArea.h"

namespace oxa {

GradingStanding GradedArea::standing() const {
    if (gap <= 0) return GradingStanding::inside;
    return signedDeviation < 0 ? GradingStanding::below : GradingStanding::above;
}

} // namespace oxa
