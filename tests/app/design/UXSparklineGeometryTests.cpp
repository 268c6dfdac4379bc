/*
 * Pins, with exact coordinates, how values become points and how points become a closed fill
 * outline. A dot of 6 in a 106 by 56 frame gives an inset of 3 and a plot area of 100 by 50, so
 * the value 0.25 lands at y = 3 + 0.75 × 50 = 40.5.
 */
#include "app/design/UXSparklineGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

TEST(SparklineGeometry, PointsSpreadOverThePlotAreaInsetByHalfTheDot) {
    const struct {
        const char* why;
        std::vector<double> values;
        double dotSize, width, height;
        std::vector<QPointF> points;
    } cases[] = {
        {"no values, no points", {}, 6, 106, 56, {}},
        {"one value sits at the right edge", {0.5}, 6, 106, 56, {{103, 28}}},
        {"0 then 1: bottom-left to top-right", {0, 1}, 6, 106, 56, {{3, 53}, {103, 3}}},
        {"equal values: a flat line at that fraction, never rescaled", {0.25, 0.25, 0.25}, 6, 106, 56,
         {{3, 40.5}, {53, 40.5}, {103, 40.5}}},
        {"values outside 0…1 are not clamped", {-0.5, 1.5}, 6, 106, 56, {{3, 78}, {103, -22}}},
        {"a frame narrower than the dot collapses the plot width", {0, 1, 0.5}, 6, 4, 56, {{3, 53}, {3, 3}, {3, 28}}},
        {"a frame lower than the dot collapses the plot height", {0, 1}, 6, 106, 5, {{3, 3}, {103, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(sparklineGeometry(c.values, c.dotSize, c.width, c.height).points, c.points) << c.why;
}

TEST(SparklineGeometry, TheFillRunsFromTheBottomEdgeThroughThePointsAndBack) {
    const std::vector<double> values{0, 1};
    const UXSparklineGeometry geometry = sparklineGeometry(values, 6, 106, 56);
    EXPECT_EQ(geometry.bottom(), 53);
    // The outline starts and ends on the bottom edge below the first point. A first value of 0
    // already lies on that edge, which is why {3, 53} comes twice at the start.
    EXPECT_EQ(geometry.areaOutline(), (std::vector<QPointF>{{3, 53}, {3, 53}, {103, 3}, {103, 53}, {3, 53}}));
    // A single point spans no width, so there is nothing to fill.
    const std::vector<double> single{0.5};
    EXPECT_TRUE(sparklineGeometry(single, 6, 106, 56).areaOutline().empty());
}

} // namespace
} // namespace oxa
