/*
 * Fits the panel to the screen area left after margins of 80 across and 160 down, keeping no state
 * between calls.
 */
#include "app/coach/OxaConversationPanelSize.h"

#include <algorithm>

namespace oxa {

OxaConversationPanelSize OxaConversationPanelSize::fitted(double preferredWidth, std::optional<double> visibleWidth,
                                                          std::optional<double> visibleHeight, bool isCompact) {
    double availableWidth = 944;
    double availableHeight = 608;
    if (visibleWidth && visibleHeight) {
        availableWidth = *visibleWidth - 80;
        availableHeight = *visibleHeight - 160;
    }
    const double maximumWidth = std::min(std::max(availableWidth, 0.0), 720.0);
    OxaConversationPanelSize size;
    // The maximum is applied last and beats the 320 minimum: a visible width of 300 leaves 220, so
    // a preferred 480 becomes 220.
    size.width = std::min(std::max(preferredWidth, 320.0), maximumWidth);
    if (!isCompact) size.height = std::min(availableHeight, heightCap);
    size.handleMaximumWidth = std::max(availableWidth, 0.0);
    return size;
}

} // namespace oxa
