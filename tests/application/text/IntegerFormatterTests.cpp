/*
 * Pins the English text for whole numbers and counted nouns, whatever locale the user has set.
 */
#include "IcuDefaultsGuard.h"
#include "application/text/IntegerFormatter.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

TEST(IntegerFormatter, GroupsThousandsWithCommas) {
    // The smallest int64_t is included because its absolute value doesn't fit the type, so a
    // formatter that negates first would overflow.
    const std::vector<std::pair<int64_t, std::string>> cases{
        {0, "0"},
        {999, "999"},
        {1234, "1,234"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(IntegerFormatter::format(n), text);
}

TEST(IntegerFormatter, SameTextWhateverTheUserLocale) {
    for (const char* locale : {"de_DE", "fr_FR", "hi_IN", "ar_EG"}) {
        // Scoped to the loop body, so the previous defaults are restored before the next locale is
        // set.
        testing::IcuDefaultsGuard guard(locale, "UTC");
        EXPECT_EQ(IntegerFormatter::format(1234567), "1,234,567") << locale;
    }
}

TEST(IntegerFormatter, NounsFollowExactlyOne) {
    EXPECT_EQ(IntegerFormatter::handCount(1), "1 hand");
    EXPECT_EQ(IntegerFormatter::handCount(0), "0 hands");
    EXPECT_EQ(IntegerFormatter::handCount(2), "2 hands");
    // Only exactly 1 takes the singular; minus one counts as plural.
    EXPECT_EQ(IntegerFormatter::handCount(-1), "-1 hands");
    EXPECT_EQ(IntegerFormatter::handCount(1234), "1,234 hands");
    EXPECT_EQ(IntegerFormatter::countLabel(1, "spot", "spots"), "1 spot");
    EXPECT_EQ(IntegerFormatter::countLabel(3, "spot", "spots"), "3 spots");
}

} // namespace
} // namespace oxa
