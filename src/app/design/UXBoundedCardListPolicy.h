#pragma once

#include <optional>
#include <span>

namespace oxa {

// How many card rows a bounded list shows before it scrolls, and its gaps. Every row is at
// least `minimumRowHeight` tall, which is also the height of a row not yet measured.
struct UXBoundedCardListPolicy {
    int maximumVisibleRows = 1;
    double minimumRowHeight = 0;
    double rowSpacing = 0;
    double overflowAffordanceSpacing = 0;

    // The rows beyond the visible limit; 0 or less means the list shows whole.
    int overflowCount(int itemCount) const { return itemCount - maximumVisibleRows; }

    // The scrolling viewport's height: the first min(limit, count) rows at their measured
    // heights (`firstRowHeights[i]`, none for a row not measured; a height below the minimum or
    // not a number counts as the minimum) plus the gaps between them. Later rows never count.
    double viewportHeight(int itemCount, std::span<const std::optional<double>> firstRowHeights) const;

    // The rows the overflow line counts: at the list's top (`scrollOffset` 0) the rows beyond the
    // limit; scrolled, every row not wholly inside the viewport, below it, a row cut by the
    // viewport's bottom edge included. `rowHeights[i]` is row i's measured height (the same
    // minimum rule as the viewport), `scrollOffset` how far the viewport's top lies below the
    // first row's, `viewport` its height. Half a point either way is taken as rounding.
    int rowsBelowViewport(int itemCount, std::span<const std::optional<double>> rowHeights, double scrollOffset,
                          double viewport) const;

    friend bool operator==(const UXBoundedCardListPolicy&, const UXBoundedCardListPolicy&) = default;
};

} // namespace oxa
