/*
 * Spreads values as points across a frame inset for the dot, and closes them into a fill outline.
 */
#include "app/design/UXSparklineGeometry.h"

#include <algorithm>

namespace oxa {

UXSparklineGeometry sparklineGeometry(std::span<const double> values, double dotSize, double width, double height) {
    UXSparklineGeometry geometry;
    geometry.inset = dotSize / 2;
    geometry.plotWidth = std::max(0.0, width - dotSize);
    geometry.plotHeight = std::max(0.0, height - dotSize);
    const double bottom = geometry.bottom();
    const size_t count = values.size();
    for (size_t k = 0; k < count; ++k) {
        // A single value has its own case because count - 1 would divide by zero. Width 100, dot
        // 10 and three values give x = 5, 50, 95.
        const double x = count == 1 ? geometry.inset + geometry.plotWidth
                                    : geometry.inset + static_cast<double>(k) * (geometry.plotWidth / static_cast<double>(count - 1));
        // y grows downward, hence the subtraction: height 30 and dot 10 put 0.5 at 25 - 10 = 15.
        geometry.points.emplace_back(x, bottom - values[k] * geometry.plotHeight);
    }
    return geometry;
}

std::vector<QPointF> UXSparklineGeometry::areaOutline() const {
    if (points.size() < 2) return {};
    std::vector<QPointF> outline;
    outline.emplace_back(points.front().x(), bottom());
    outline.insert(outline.end(), points.begin(), points.end());
    outline.emplace_back(points.back().x(), bottom());
    // Repeating the first corner closes the outline, so three points give six.
    outline.push_back(outline.front());
    return outline;
}

} // namespace oxa
