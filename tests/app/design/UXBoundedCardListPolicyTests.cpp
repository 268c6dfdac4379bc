/*
 * Checks a list that shows a limited number of cards and counts the rest. viewportHeight sizes the
 * window from the first rows, overflowCount gives the items past the limit, and rowsBelowViewport
 * uses the scroll offset to count what is still below. A row with no measured height counts at the
 * minimum.
 */
#include "app/design/UXBoundedCardListPolicy.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace oxa {
namespace {

using Heights = std::vector<std::optional<double>>;

TEST(UXBoundedCardListPolicy, ViewportHeightFromTheFirstRowsOnly) {
    // Three rows, at least 56 tall, 8 apart; the 12 enters none of the heights expected here. A
    // measured 40 is raised to 56, so the first case is 60 + 80 + 56 + 2 * 8 = 212.
    const UXBoundedCardListPolicy policy{3, 56, 8, 12};
    const struct {
        const char* why;
        int items;
        Heights heights;
        double viewport;
    } cases[] = {
        {"a short row counts as the minimum", 4, {60, 80, 40}, 60 + 80 + 56 + 16},
        {"no row measured yet", 5, {}, 3 * 56 + 2 * 8},
        {"an unmeasured row in the middle", 5, {60, std::nullopt, 70}, 60 + 56 + 70 + 16},
        {"a height that is not a number counts as the minimum", 4, {std::numeric_limits<double>::quiet_NaN(), 60, 60}, 56 + 120 + 16},
        {"rows past the limit never count", 6, {60, 60, 60, 500, 500}, 180 + 16},
        {"fewer items than the limit", 2, {60, 80}, 148},
        {"no items", 0, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(policy.viewportHeight(c.items, c.heights), c.viewport) << c.why;

    const UXBoundedCardListPolicy none{0, 56, 8, 12};
    EXPECT_EQ(none.viewportHeight(3, Heights{60, 60, 60}), 0);
    EXPECT_EQ(none.overflowCount(3), 3);
}

TEST(UXBoundedCardListPolicy, OverflowCountsTheRowsPastTheLimit) {
    const UXBoundedCardListPolicy policy{3, 56, 8, 12};
    EXPECT_EQ(policy.overflowCount(3), 0);
    EXPECT_EQ(policy.overflowCount(4), 1);
    // The result is not clamped: one item under a limit of three gives 1 - 3 = -2, so callers must
    // test for a positive count.
    EXPECT_EQ(policy.overflowCount(1), -2);
}

// Nine rows of 60 with gaps of 8 in a three-row viewport (196 tall): the line counts every row
// below that is not wholly in view.
TEST(UXBoundedCardListPolicy, TheRowsBelowCountEveryRowNotWhollyInView) {
    const UXBoundedCardListPolicy policy{3, 56, 8, 12};
    const Heights sixty(9, 60.0);
    const struct {
        const char* why;
        int items;
        Heights heights;
        double offset;
        double viewport;
        int below;
    } cases[] = {
        {"at the top: the rows beyond the limit", 9, sixty, 0, 196, 6},
        {"a fraction of a point down is still the top", 9, sixty, 0.4, 196, 6},
        {"30 down: the fourth row is cut by the bottom edge and counts", 9, sixty, 30, 196, 6},
        {"one row down: the fourth row is wholly in view", 9, sixty, 68, 196, 5},
        {"half a point short of it is rounding", 9, sixty, 67.6, 196, 5},
        {"the fourth row first", 9, sixty, 204, 196, 3},
        {"at the end", 9, sixty, 408, 196, 0},
        {"rows not measured count at the minimum", 9, {}, 10, 184, 6},
        {"at the top whatever the heights say", 9, {100, 100, 100}, 0, 196, 6},
        {"no overflow", 3, sixty, 0, 196, 0},
    };
    // Row tops are 68 apart. At offset 30 the view ends at 226 and cuts the fourth row, which
    // spans 204 to 264; at 68 it ends at 264 and takes it in. At the top the answer is the
    // overflow, 9 - 3 = 6, even where 100-tall rows would leave more out of view.
    for (const auto& c : cases)
        EXPECT_EQ(policy.rowsBelowViewport(c.items, c.heights, c.offset, c.viewport), c.below) << c.why;
}

} // namespace
} // namespace oxa
