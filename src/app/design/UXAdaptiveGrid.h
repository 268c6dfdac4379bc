#pragma once

#include "app/design/UXAdaptiveColumnPolicy.h"
#include "app/design/UXPositioner.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <span>
#include <vector>

namespace oxa {

// The cells of a grid of `columns` equal columns over `width`, `spacing` apart both ways:
// cell i in row i / columns, column i % columns; each column (width − (columns − 1) × spacing)
// ÷ columns wide; each row as tall as its tallest cell. A cell keeps its own height, or, when
// `stretchesCells`, takes its row's height. A last, short row keeps the column widths.
struct UXAdaptiveGridPlacement {
    std::vector<QRectF> cells;
    double height = 0;
};
UXAdaptiveGridPlacement adaptiveGridPlacement(int columns, double width, double spacing,
                                              std::span<const double> cellHeights, bool stretchesCells);

// Places its children as cards in as many columns as its measured width allows under the
// policy; one column until it has been laid out. Each child is given its column's width.
class UXAdaptiveGrid : public UXPositioner {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimumCardWidth READ minimumCardWidth WRITE setMinimumCardWidth NOTIFY policyChanged)
    Q_PROPERTY(int maximumColumnCount READ maximumColumnCount WRITE setMaximumColumnCount NOTIFY policyChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY policyChanged)
    Q_PROPERTY(bool stretchesCells READ stretchesCells WRITE setStretchesCells NOTIFY stretchesCellsChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY columnCountChanged)

public:
    using UXPositioner::UXPositioner;

    double minimumCardWidth() const { return policy_.minimumCardWidth; }
    void setMinimumCardWidth(double width);
    int maximumColumnCount() const { return policy_.maximumColumnCount; }
    void setMaximumColumnCount(int count);
    double spacing() const { return policy_.spacing; }
    void setSpacing(double spacing);
    bool stretchesCells() const { return stretchesCells_; }
    void setStretchesCells(bool stretches);
    int columnCount() const { return columnCount_; }

Q_SIGNALS:
    void policyChanged();
    void stretchesCellsChanged();
    void columnCountChanged();

protected:
    void layoutChildren(const QList<QQuickItem*>& children) override;

private:
    void setPolicy(const UXAdaptiveColumnPolicy& policy);

    UXAdaptiveColumnPolicy policy_{0, 1, 0};
    bool stretchesCells_ = false;
    int columnCount_ = 1;
};

} // namespace oxa
