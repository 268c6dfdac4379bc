/*
 * Collects the triggers for a new layout and runs it once in the polish step before a frame,
 * however many came in. The subclass only places the children it is handed.
 */
#include "app/design/UXPositioner.h"

#include "app/design/UXWidthMeasurement.h"

namespace oxa {

UXPositioner::UXPositioner(QQuickItem* parent) : QQuickItem(parent) {
    // The item draws nothing itself, so the scene graph needs no node for it.
    setFlag(ItemHasContents, false);
}

QList<QQuickItem*> UXPositioner::positionedChildren() const {
    QList<QQuickItem*> children;
    for (QQuickItem* child : childItems())
        if (child->isVisible() && !child->inherits("QQuickRepeater")) children.append(child);
    return children;
}

void UXPositioner::itemChange(ItemChange change, const ItemChangeData& value) {
    // Watched children report size and visibility but not position, so placing them does not by
    // itself ask for another layout.
    if (change == ItemChildAddedChange) watch(value.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void UXPositioner::watch(QQuickItem* child) {
    // Connections die with the child; a child moved elsewhere only causes a harmless layout.
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::implicitWidthChanged,
                        &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged})
        connect(child, signal, this, &QQuickItem::polish);
}

void UXPositioner::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    const double next = measuredWidth(availableWidth_, newGeometry.width());
    if (next != availableWidth_) {
        availableWidth_ = next;
        // The width is stored before the polish, because layoutChildren reads it through
        // availableWidth.
        polish();
    } else if (newGeometry.width() != oldGeometry.width()) {
        polish();
    }
}

void UXPositioner::updatePolish() { layoutChildren(positionedChildren()); }

} // namespace oxa
