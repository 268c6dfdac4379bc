#include "app/design/UXBoundedCardListPolicy.h"

#include <algorithm>

namespace oxa {

double UXBoundedCardListPolicy::viewportHeight(int itemCount, std::span<const std::optional<double>> firstRowHeights) const {
    const int shown = std::min(maximumVisibleRows, itemCount);
    if (shown <= 0) return 0;
    double height = rowSpacing * (shown - 1);
    for (int i = 0; i < shown; ++i) {
        const std::optional<double> measured =
            static_cast<size_t>(i) < firstRowHeights.size() ? firstRowHeights[static_cast<size_t>(i)] : std::nullopt;
        // A height that is not a number fails the comparison and counts as the minimum.
        height += measured && *measured >= minimumRowHeight ? *measured : minimumRowHeight;
    }
    return height;
}

} // namespace oxa
