#pragma once

#include "app/design/UXPositioner.h"

#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <span>
#include <vector>

namespace oxa {

// Where the badges of a row go: left to right, `spacing` apart; a badge that would pass the
// right edge starts a new row, unless it is the first of its row (a badge wider than the row
// stays and overflows). A badge that ends exactly at the edge stays. Rows are `spacing` apart,
// each as tall as its tallest badge, badges top-aligned. While `availableWidth` is 0 (not yet
// measured) nothing wraps.
struct UXBadgeRowPlacement {
    std::vector<QPointF> positions;
    // What the badges cover: 0 for no badges.
    double height = 0;
};
UXBadgeRowPlacement badgeRowPlacement(std::span<const QSizeF> sizes, double spacing, double availableWidth);

// Places its children as a badge row by their own sizes, wrapping at its measured width.
class UXBadgeRowLayout : public UXPositioner {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    using UXPositioner::UXPositioner;

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void layoutChildren(const QList<QQuickItem*>& children) override;

private:
    double spacing_ = 0;
};

} // namespace oxa
