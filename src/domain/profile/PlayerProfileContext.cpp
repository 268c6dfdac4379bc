/*
 * Decides whether a graded dimension backs up a leak by comparing its standing with the leak's
 * direction.
 */
#include "domain/profile/PlayerProfileContext.h"

namespace oxa {

bool PlayerProfileContextDimension::isAlignedWith(PlayerProfileGapDirection direction) const {
    if (!isActionable || !grade || !grade->isSoftSpot) return false;
    switch (direction) {
    case PlayerProfileGapDirection::aboveTarget: return grade->standing == GradingStanding::above;
    case PlayerProfileGapDirection::belowTarget: return grade->standing == GradingStanding::below;
    }
    // Reached only by a direction that neither case names.
    return false;
}

} // namespace oxa
