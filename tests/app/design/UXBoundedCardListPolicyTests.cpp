#include "app/design/UXBoundedCardListPolicy.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace oxa {
namespace {

using Heights = std::vector<std::optional<double>>;

TEST(UXBoundedCardListPolicy, ViewportHeightFromTheFirstRowsOnly) {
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
    EXPECT_EQ(policy.overflowCount(1), -2);
}

} // namespace
} // namespace oxa
