/*
 * Checks how many card columns fit a width, with one column as the floor for every odd input.
 * Policies are written as minimum card width, maximum columns and spacing, and each table row
 * passes one width to columnCount.
 */
#include "app/design/UXAdaptiveColumnPolicy.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(UXAdaptiveColumnPolicy, ColumnCountAtEveryEdge) {
    const struct {
        const char* why;
        UXAdaptiveColumnPolicy policy;
        double width;
        int columns;
    } cases[] = {
        {"one card and a gap short of two", {280, 3, 16}, 575, 1},
        {"exactly two cards and one gap", {280, 3, 16}, 576, 2},
        {"a point short of three", {280, 3, 16}, 871, 2},
        {"exactly three cards and two gaps", {280, 3, 16}, 872, 3},
        {"room for seven, capped at three", {280, 3, 16}, 2000, 3},
        {"narrower than one card still gets one", {280, 3, 16}, 100, 1},
        {"fractional widths are floored", {100, 10, 0}, 399.99, 3},
        {"zero width", {280, 4, 16}, 0, 1},
        {"negative width", {280, 4, 16}, -10, 1},
        {"infinite width ignores the maximum", {280, 4, 16}, infinity, 1},
        {"not a number", {280, 4, 16}, notANumber, 1},
        {"a maximum of one", {100, 1, 0}, 5000, 1},
        {"invalid: no card width and no spacing", {0, 3, 0}, 500, 1},
        {"invalid: a quotient beyond any int stays at the maximum", {1e-300, 5, 0}, 1e300, 5},
        {"invalid: a maximum below one", {100, 0, 0}, 500, 1},
    };
    // n columns need n cards and n - 1 gaps, so 576 gives (576 + 16) / (280 + 16) = 2 and 575
    // falls just short. An infinite width gives one column, but a finite width whose quotient
    // overflows gives the maximum.
    for (const auto& c : cases) EXPECT_EQ(c.policy.columnCount(c.width), c.columns) << c.why;
}

} // namespace
} // namespace oxa
