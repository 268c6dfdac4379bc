#pragma once

#include <QPointF>

#include <span>
#include <vector>

namespace oxa {

// Where a sparkline of values (fractions of the plot height: 0 the bottom, 1 the top) draws
// in a width × height frame. The plot area is inset by half the dot on every side (collapsed
// to 0 where the frame is smaller than the dot); points are spread evenly from its left to its
// right edge, a single point sits at the right edge. Values are neither clamped nor rescaled.
struct UXSparklineGeometry {
    double inset = 0;
    double plotWidth = 0;
    double plotHeight = 0;
    std::vector<QPointF> points;

    double bottom() const { return inset + plotHeight; }
    // The closed outline of the fill under the line: down from the first point to the bottom
    // edge, through every point, down to the bottom edge at the last. Empty below two points.
    std::vector<QPointF> areaOutline() const;
};
UXSparklineGeometry sparklineGeometry(std::span<const double> values, double dotSize, double width, double height);

} // namespace oxa
