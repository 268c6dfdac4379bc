/*
 * Reads an item's optional failure mode context; without one both answers are none, and a title
 * also needs the profile's agreement.
 */
#include "application/profile/PlayerFocusItem.h"

namespace oxa {

std::optional<PlayerProfileFailureModeID> PlayerFocusItem::failureModeID() const {
    if (!failureModeContext) return std::nullopt;
    return failureModeContext->id;
}

std::optional<std::string> PlayerFocusItem::alignedDimensionTitle() const {
    if (!failureModeContext || !failureModeContext->isProfileAligned) return std::nullopt;
    return failureModeContext->dimensionTitle;
}

} // namespace oxa
