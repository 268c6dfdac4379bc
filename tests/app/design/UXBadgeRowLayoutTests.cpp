/*
 * Checks how badges of given sizes flow into rows of a given width. Each case expects one top-left
 * position per badge and the total height. The same spacing separates badges within a row and the
 * rows themselves.
 */
#include "app/design/UXBadgeRowLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

TEST(BadgeRowPlacement, BreaksLinesOnlyWhereTheNextBadgeWouldPassTheEdge) {
    const struct {
        const char* why;
        std::vector<QSizeF> sizes;
        double spacing, width;
        std::vector<QPointF> positions;
        double height;
    } cases[] = {
        {"no badges: nothing, no height", {}, 8, 300, {}, 0},
        {"one badge at the top-leading corner", {{60, 24}}, 8, 300, {{0, 0}}, 24},
        {"three fit on one row", {{80, 24}, {80, 24}, {80, 24}}, 8, 300, {{0, 0}, {88, 0}, {176, 0}}, 24},
        {"an exact fit stays on the row", {{100, 24}, {100, 24}, {84, 24}}, 8, 300, {{0, 0}, {108, 0}, {216, 0}}, 24},
        {"a point over wraps", {{100, 24}, {100, 24}, {85, 24}}, 8, 300, {{0, 0}, {108, 0}, {0, 32}}, 56},
        {"a row is as tall as its tallest badge, badges top-aligned",
         {{100, 20}, {100, 30}, {150, 24}}, 10, 300, {{0, 0}, {110, 0}, {0, 40}}, 64},
        {"a badge wider than the row stays first and the next starts a row",
         {{400, 24}, {50, 24}}, 8, 300, {{0, 0}, {0, 32}}, 56},
        {"a wide badge after others moves down, then overflows alone",
         {{50, 24}, {400, 24}, {50, 24}}, 8, 300, {{0, 0}, {0, 32}, {0, 64}}, 88},
        {"not yet measured: one row", {{200, 24}, {200, 24}, {200, 24}}, 6, 0, {{0, 0}, {206, 0}, {412, 0}}, 24},
    };
    // In the exact fit 100 + 8 + 100 + 8 + 84 = 300 stays on the row. With 85 the sum is 301, so
    // the last badge drops to y = 24 + 8 = 32 and the height becomes 32 + 24 = 56. A width of 0
    // must not wrap, or each badge would take its own row until the width is known.
    for (const auto& c : cases) {
        const UXBadgeRowPlacement placement = badgeRowPlacement(c.sizes, c.spacing, c.width);
        EXPECT_EQ(placement.positions, c.positions) << c.why;
        EXPECT_EQ(placement.height, c.height) << c.why;
    }
}

} // namespace
} // namespace oxa
