/*
 * Arranges child items in rows of equal-width columns, computing the cells in a free function that
 * touches no item. A changed setting is stored, announced and followed by a polish request. The
 * layout pass takes the column count from the policy and calls the function twice: first for the
 * widths, then for the positions, using the heights the children report at those widths.
 */
#include "app/design/UXAdaptiveGrid.h"

#include <algorithm>

namespace oxa {

UXAdaptiveGridPlacement adaptiveGridPlacement(int columns, double width, double spacing,
                                              std::span<const double> cellHeights, bool stretchesCells) {
    UXAdaptiveGridPlacement placement;
    columns = std::max(1, columns);
    // Three columns over 320 with spacing 10 get (320 − 20) / 3 = 100 each and start at 0, 110 and
    // 220; a width smaller than the gaps gives 0 instead of a negative number.
    const double columnWidth = std::max(0.0, (width - (columns - 1) * spacing) / columns);
    double rowTop = 0;
    for (size_t rowStart = 0; rowStart < cellHeights.size(); rowStart += static_cast<size_t>(columns)) {
        const size_t rowEnd = std::min(cellHeights.size(), rowStart + static_cast<size_t>(columns));
        const double rowHeight = *std::max_element(cellHeights.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                                   cellHeights.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        // The gap goes above every row but the first: heights 40, 60, 50, 30 in three columns put
        // the second row at 70 and give a total of 100.
        if (rowStart > 0) rowTop += spacing;
        for (size_t i = rowStart; i < rowEnd; ++i) {
            const double x = static_cast<double>(i - rowStart) * (columnWidth + spacing);
            placement.cells.emplace_back(x, rowTop, columnWidth, stretchesCells ? rowHeight : cellHeights[i]);
        }
        rowTop += rowHeight;
    }
    placement.height = rowTop;
    return placement;
}

void UXAdaptiveGrid::setPolicy(const UXAdaptiveColumnPolicy& policy) {
    if (policy_ == policy) return;
    policy_ = policy;
    Q_EMIT policyChanged();
    polish();
}

void UXAdaptiveGrid::setMinimumCardWidth(double width) { setPolicy({width, policy_.maximumColumnCount, policy_.spacing}); }
void UXAdaptiveGrid::setMaximumColumnCount(int count) { setPolicy({policy_.minimumCardWidth, count, policy_.spacing}); }
void UXAdaptiveGrid::setSpacing(double spacing) { setPolicy({policy_.minimumCardWidth, policy_.maximumColumnCount, spacing}); }

void UXAdaptiveGrid::setStretchesCells(bool stretches) {
    if (stretchesCells_ == stretches) return;
    stretchesCells_ = stretches;
    Q_EMIT stretchesCellsChanged();
    polish();
}

void UXAdaptiveGrid::layoutChildren(const QList<QQuickItem*>& children) {
    const int columns = policy_.columnCount(availableWidth());
    if (columns != columnCount_) {
        columnCount_ = columns;
        Q_EMIT columnCountChanged();
    }
    // A child's own height follows its width (wrapped text), so the widths are given first.
    const UXAdaptiveGridPlacement widths = adaptiveGridPlacement(columns, width(), policy_.spacing,
                                                                 std::vector<double>(static_cast<size_t>(children.size()), 0.0), false);
    std::vector<double> heights;
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setWidth(widths.cells[static_cast<size_t>(i)].width());
        heights.push_back(children[i]->implicitHeight());
    }
    // Must use the same columns and width as the first pass, or the measured heights would belong
    // to other cell widths.
    const UXAdaptiveGridPlacement placement = adaptiveGridPlacement(columns, width(), policy_.spacing, heights, stretchesCells_);
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QRectF& cell = placement.cells[static_cast<size_t>(i)];
        children[i]->setPosition(cell.topLeft());
        // Without the reset, a child stretched earlier would keep its old row height after
        // stretching is turned off, instead of following its implicit height again.
        if (stretchesCells_) children[i]->setHeight(cell.height());
        else children[i]->resetHeight();
    }
    setImplicitSize(policy_.minimumCardWidth, placement.height);
}

} // namespace oxa
