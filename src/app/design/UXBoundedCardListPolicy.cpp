#include "app/design/UXBoundedCardListPolicy.h"

#include <algorithm>

namespace oxa {

namespace {

constexpr double rounding = 0.5;

// Row `i`'s height: its measurement, or the minimum for a row not measured, lower, or not a
// number (which fails the comparison).
double rowHeight(std::span<const std::optional<double>> heights, int i, double minimum) {
    const std::optional<double> measured =
        static_cast<size_t>(i) < heights.size() ? heights[static_cast<size_t>(i)] : std::nullopt;
    return measured && *measured >= minimum ? *measured : minimum;
}

} // namespace

double UXBoundedCardListPolicy::viewportHeight(int itemCount, std::span<const std::optional<double>> firstRowHeights) const {
    const int shown = std::min(maximumVisibleRows, itemCount);
    if (shown <= 0) return 0;
    double height = rowSpacing * (shown - 1);
    for (int i = 0; i < shown; ++i) height += rowHeight(firstRowHeights, i, minimumRowHeight);
    return height;
}

int UXBoundedCardListPolicy::rowsBelowViewport(int itemCount, std::span<const std::optional<double>> rowHeights,
                                               double scrollOffset, double viewport) const {
    const int overflow = overflowCount(itemCount);
    if (overflow <= 0) return 0;
    // The viewport is as tall as the first rows: at the top exactly those are in view.
    if (!(scrollOffset > rounding)) return overflow;
    const double bottom = scrollOffset + viewport + rounding;
    double rowBottom = 0;
    for (int i = 0; i < itemCount; ++i) {
        rowBottom += rowHeight(rowHeights, i, minimumRowHeight);
        if (rowBottom > bottom) return itemCount - i;
        rowBottom += rowSpacing;
    }
    return 0;
}

} // namespace oxa
