/*
 * Translates between QML values and the C++ geometry types: arguments are unpacked from variants,
 * the policy or geometry code does the arithmetic, and results go back as numbers or maps. It
 * holds no state, so each call depends on its arguments alone.
 */
#include "app/design/UXGeometry.h"

#include "app/design/UXAdaptiveColumnPolicy.h"
#include "app/design/UXBoundedCardListPolicy.h"
#include "app/design/UXRingGaugeGeometry.h"
#include "app/design/UXSparklineGeometry.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace oxa {

namespace {
QVariantList pointList(const std::vector<QPointF>& points) {
    QVariantList list;
    for (const QPointF& point : points) list.append(point);
    return list;
}

// Undefined, null and values that do not convert give no number, which callers pass on as "not
// measured" or "no value". Not a number does convert, and is left to the geometry code to handle.
std::optional<double> number(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok ? std::optional(result) : std::nullopt;
}
} // namespace

// With no state to share, a new object per call will do, and the engine asking for it can own it.
UXGeometry* UXGeometry::create(QQmlEngine*, QJSEngine*) { return new UXGeometry; }

int UXGeometry::columnCount(double minimumCardWidth, int maximumColumnCount, double spacing, double width) const {
    return UXAdaptiveColumnPolicy{minimumCardWidth, maximumColumnCount, spacing}.columnCount(width);
}

QVariantMap UXGeometry::sparkline(const QVariantList& values, double dotSize, double width, double height) const {
    std::vector<double> fractions;
    // A value that does not convert counts as 0 here, so the list keeps its length and the later
    // points their places.
    for (const QVariant& value : values) fractions.push_back(value.toDouble());
    const UXSparklineGeometry geometry = sparklineGeometry(fractions, dotSize, width, height);
    // The dot sits on the line's last point. Without points it is a placeholder at the origin, so
    // QML must check hasDot before drawing it.
    return {{QStringLiteral("line"), pointList(geometry.points)},
            {QStringLiteral("area"), pointList(geometry.areaOutline())},
            {QStringLiteral("dot"), geometry.points.empty() ? QPointF() : geometry.points.back()},
            {QStringLiteral("hasDot"), !geometry.points.empty()}};
}

QVariantMap UXGeometry::ringGauge(double width, double height, double lineWidth, const QVariant& fraction) const {
    const UXRingGaugeGeometry geometry = ringGaugeGeometry(QSizeF(width, height), lineWidth, number(fraction));
    // A missing arc is sent as a sweep of 0 with hasArc false, because the map needs a number.
    return {{QStringLiteral("centerX"), geometry.center.x()},
            {QStringLiteral("centerY"), geometry.center.y()},
            {QStringLiteral("radius"), geometry.radius},
            {QStringLiteral("startAngle"), UXRingGaugeGeometry::startAngle},
            {QStringLiteral("sweepAngle"), geometry.sweepAngle.value_or(0)},
            {QStringLiteral("hasArc"), geometry.sweepAngle.has_value()}};
}

double UXGeometry::boundedViewportHeight(int maximumVisibleRows, double minimumRowHeight, double rowSpacing,
                                         int itemCount, const QVariantList& firstRowHeights) const {
    std::vector<std::optional<double>> heights;
    for (const QVariant& height : firstRowHeights) heights.push_back(number(height));
    // The last 0 is the overflow line's spacing, which neither the height nor the row count reads.
    return UXBoundedCardListPolicy{maximumVisibleRows, minimumRowHeight, rowSpacing, 0}.viewportHeight(itemCount, heights);
}

int UXGeometry::boundedRowsBelow(int maximumVisibleRows, double minimumRowHeight, double rowSpacing, int itemCount,
                                 const QVariantList& rowHeights, double scrollOffset, double viewportHeight) const {
    std::vector<std::optional<double>> heights;
    heights.reserve(static_cast<size_t>(rowHeights.size()));
    for (const QVariant& height : rowHeights) heights.push_back(number(height));
    return UXBoundedCardListPolicy{maximumVisibleRows, minimumRowHeight, rowSpacing, 0}.rowsBelowViewport(
        itemCount, heights, scrollOffset, viewportHeight);
}

} // namespace oxa
