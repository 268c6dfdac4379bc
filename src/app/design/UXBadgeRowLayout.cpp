/*
 * Flows badges into rows in a single pass, then moves the child items to the positions found and
 * reports the resulting size as implicit size.
 */
#include "app/design/UXBadgeRowLayout.h"

#include <algorithm>

namespace oxa {

UXBadgeRowPlacement badgeRowPlacement(std::span<const QSizeF> sizes, double spacing, double availableWidth) {
    UXBadgeRowPlacement placement;
    double x = 0, y = 0, rowHeight = 0;
    for (const QSizeF& size : sizes) {
        // With spacing 8 and a width of 100, badges 40 wide start at 0 and 48; the third would
        // reach 96 + 40 = 136, so it wraps.
        if (availableWidth > 0 && x + size.width() > availableWidth && x > 0) {
            x = 0;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        placement.positions.emplace_back(x, y);
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
        placement.height = std::max(placement.height, y + size.height());
    }
    return placement;
}

void UXBadgeRowLayout::setSpacing(double spacing) {
    if (spacing_ == spacing) return;
    spacing_ = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void UXBadgeRowLayout::layoutChildren(const QList<QQuickItem*>& children) {
    std::vector<QSizeF> sizes;
    double oneRowWidth = 0;
    for (const QQuickItem* child : children) {
        sizes.emplace_back(child->width(), child->height());
        // Summed as if nothing wrapped, so the implicit width does not depend on the width the
        // item is given.
        oneRowWidth += child->width() + (sizes.size() > 1 ? spacing_ : 0);
    }
    const UXBadgeRowPlacement placement = badgeRowPlacement(sizes, spacing_, availableWidth());
    for (qsizetype i = 0; i < children.size(); ++i) children[i]->setPosition(placement.positions[static_cast<size_t>(i)]);
    setImplicitSize(oneRowWidth, placement.height);
}

} // namespace oxa
