/*
 * Pins how dates are worded for the user, both relative to a reference time and as date with time.
 * Each test first sets ICU's locale and zone through a guard, as the results would otherwise
 * depend on the machine.
 */
#include "IcuDefaultsGuard.h"
#include "application/text/PresentationDateFormatting.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using PresentationDateFormatting::compactRelative;
using PresentationDateFormatting::relative;

// Noon UTC on 15 June 2026. Tests pass it as the current time, so no result depends on the clock.
const Date reference = dateFromCivil(CivilDateTime{2026, 6, 15, 12, 0, 0, 0});

TEST(PresentationDateFormatting, JustNowWithinAMinuteEitherWay) {
    // A German locale shows that "just now" is fixed English text and not taken from ICU.
    testing::IcuDefaultsGuard guard("de_DE", "UTC");
    EXPECT_EQ(compactRelative(reference.addingSeconds(-59.9), reference), "just now");
    EXPECT_EQ(compactRelative(reference.addingSeconds(59.9), reference), "just now");
    EXPECT_EQ(compactRelative(reference, reference), "just now");
}

TEST(PresentationDateFormatting, AbbreviatedTextInTheLargestUnit) {
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    // The largest whole unit wins and the rest is dropped: 2 * 3600 + 60 is 7260 seconds, shown as
    // 2 hours.
    const std::vector<std::pair<double, std::string>> cases{
        {-60, "1 min. ago"},
        {-5 * 60 - 20, "5 min. ago"},
        {2 * 3600 + 60, "in 2 hr."},
        {-3 * 86400 - 5 * 3600, "3 days ago"},
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(compactRelative(reference.addingSeconds(offset), reference), text) << offset;
}

TEST(PresentationDateFormatting, ExactlyAMinuteAndTheFutureUseTheFormatter) {
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    EXPECT_EQ(compactRelative(reference.addingSeconds(-60), reference), "1 min. ago");
    EXPECT_EQ(compactRelative(reference.addingSeconds(60), reference), "in 1 min.");
    // 90 seconds is one and a half minutes and still reads as 1, so the value is cut off, not
    // rounded.
    EXPECT_EQ(compactRelative(reference.addingSeconds(90), reference), "in 1 min.");
}

TEST(PresentationDateFormatting, RelativeSpellsUnitsOutWithoutJustNow) {
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    const std::vector<std::pair<double, std::string>> cases{
        {-30, "30 seconds ago"},
        {-5 * 60 - 20, "5 minutes ago"},
        {2 * 3600 + 60, "in 2 hours"},
        {-3 * 86400 - 5 * 3600, "3 days ago"},
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(relative(reference.addingSeconds(offset), reference), text) << offset;
}

TEST(PresentationDateFormatting, DateAndTimeInTheLocaleStyles) {
    testing::IcuDefaultsGuard guard("en_US", "Europe/Berlin");
    // 12:00 UTC is 14:00 in Berlin in June; ICU puts a narrow no-break space before "PM".
    EXPECT_EQ(PresentationDateFormatting::shortDateTime(reference), "6/15/26, 2:00\u202FPM");
    EXPECT_EQ(PresentationDateFormatting::mediumDateTime(reference), "Jun 15, 2026, 2:00\u202FPM");
}

TEST(PresentationDateFormatting, FollowsTheUserLocaleBeyondAMinute) {
    testing::IcuDefaultsGuard guard("de_DE", "UTC");
    // Only rules out the English wording, so the test doesn't depend on ICU's exact German text.
    EXPECT_NE(compactRelative(reference.addingSeconds(-120), reference), "2 min. ago");
}

} // namespace
} // namespace oxa
