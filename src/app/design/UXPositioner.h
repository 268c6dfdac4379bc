#pragma once

#include <QList>
#include <QQuickItem>

namespace oxa {

// Base of the items that place their own children (the badge row, the adaptive grid): it lays
// them out again whenever a child comes, goes, shows, hides or changes size, and whenever its
// own measured width changes. Children made by a Repeater take part in the order of their
// index; the Repeater itself and hidden children do not.
class UXPositioner : public QQuickItem {
    Q_OBJECT

public:
    explicit UXPositioner(QQuickItem* parent = nullptr);

protected:
    // The width the layout works with: the item's width measured with the half-point rule,
    // 0 until the item has been laid out.
    double availableWidth() const { return availableWidth_; }
    QList<QQuickItem*> positionedChildren() const;
    virtual void layoutChildren(const QList<QQuickItem*>& children) = 0;

    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);

    double availableWidth_ = 0;
};

} // namespace oxa
