#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The geometry the layout and chart components draw, worked out in C++ so that the QML only
// places what it is given.
class UXGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static UXGeometry* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE int columnCount(double minimumCardWidth, int maximumColumnCount, double spacing, double width) const;
    // {line: [points], area: [points of the closed fill outline], dot: point, hasDot}.
    Q_INVOKABLE QVariantMap sparkline(const QVariantList& values, double dotSize, double width, double height) const;
    // {centerX, centerY, radius, startAngle, sweepAngle, hasArc}; `fraction` undefined or null
    // for no value.
    Q_INVOKABLE QVariantMap ringGauge(double width, double height, double lineWidth, const QVariant& fraction) const;
    // `firstRowHeights`: the measured heights of the first rows in order, undefined for a row
    // not measured.
    Q_INVOKABLE double boundedViewportHeight(int maximumVisibleRows, double minimumRowHeight, double rowSpacing,
                                             int itemCount, const QVariantList& firstRowHeights) const;
    // The count the overflow line shows: `rowHeights` every row's measured height in order
    // (undefined for one not measured), `scrollOffset` the viewport's top below the first row's.
    Q_INVOKABLE int boundedRowsBelow(int maximumVisibleRows, double minimumRowHeight, double rowSpacing, int itemCount,
                                     const QVariantList& rowHeights, double scrollOffset, double viewportHeight) const;
};

} // namespace oxa
