/*
 * Checks that text sizes scale by a plain factor and that stored names are matched exactly, with
 * the standard size as the fallback.
 */
#include "application/settings/AppTextSize.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(AppTextSize, ScalesBaseSizesUnrounded) {
    // Large is 1.2 times the base and small 0.95 times, so 12.5 at small gives 11.875, not 12.
    const struct {
        double base;
        AppTextSize size;
        double effective;
    } cases[] = {
        {16, AppTextSize::large, 19.2},   {16, AppTextSize::small, 15.2},  {16, AppTextSize::standard, 16},
        {12.5, AppTextSize::small, 11.875}, {12.5, AppTextSize::large, 15}, {15.5, AppTextSize::small, 14.725},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(effectiveTextSize(c.base, c.size), c.effective) << c.base;
}

TEST(AppTextSize, AnUnreadableStoredValueIsStandard) {
    EXPECT_EQ(appTextSizeFromStored("large"), AppTextSize::large);
    EXPECT_EQ(appTextSizeFromStored("small"), AppTextSize::small);
    // Case and spaces count.
    for (const char* stored : {"", "Large", "huge", " small"})
        EXPECT_EQ(appTextSizeFromStored(stored), AppTextSize::standard) << stored;
}

} // namespace
} // namespace oxa
