#include "application/leakanalysis/LeakTrendCalendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace oxa {
namespace {

Date utc(const char* iso) { return *parseISO8601(iso); }

struct DayCase {
    const char* zone;
    const char* instant;
    const char* startOfDay;
};

class LeakTrendCalendarDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(LeakTrendCalendarDays, StartOfTheLocalDay) {
    const auto& c = GetParam();
    EXPECT_EQ(formatISO8601(LeakTrendCalendar(c.zone).startOfDay(utc(c.instant))), c.startOfDay)
        << c.zone << " " << c.instant;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LeakTrendCalendarDays,
    ::testing::Values(
        // 23:50 and 00:10 local time fall on two days.
        DayCase{"Europe/Berlin", "2024-03-05T22:50:00Z", "2024-03-04T23:00:00.000Z"},
        DayCase{"Europe/Berlin", "2024-03-05T23:10:00Z", "2024-03-05T23:00:00.000Z"},
        // The day of the autumn change starts in summer time.
        DayCase{"Europe/Berlin", "2024-10-27T12:00:00Z", "2024-10-26T22:00:00.000Z"},
        // The day of the spring change starts in winter time.
        DayCase{"America/New_York", "2024-03-10T12:00:00Z", "2024-03-10T05:00:00.000Z"},
        // Clocks went from 00:00 to 01:00: the day starts at 01:00.
        DayCase{"America/Sao_Paulo", "2018-11-04T12:00:00Z", "2018-11-04T03:00:00.000Z"},
        DayCase{"UTC", "2024-03-05T23:59:59.999Z", "2024-03-05T00:00:00.000Z"},
        DayCase{"Asia/Kolkata", "2024-03-05T18:29:00Z", "2024-03-04T18:30:00.000Z"},
        DayCase{"Asia/Kolkata", "2024-03-05T18:30:00Z", "2024-03-05T18:30:00.000Z"}));

// The next day's start is the first minute after the day's start with another start of day.
struct NextDayCase {
    const char* zone;
    const char* instant;
};

class LeakTrendCalendarNextDay : public ::testing::TestWithParam<NextDayCase> {};

TEST_P(LeakTrendCalendarNextDay, IsTheFirstInstantOfAnotherDay) {
    const auto& c = GetParam();
    const LeakTrendCalendar calendar(c.zone);
    const Date dayStart = calendar.startOfDay(utc(c.instant));
    std::optional<Date> scanned;
    for (double minutes = 1; minutes <= 50 * 60 && !scanned; ++minutes) {
        const Date at = Date::fromUnixSeconds(dayStart.unixSeconds() + minutes * 60);
        if (calendar.startOfDay(at) != dayStart) scanned = at;
    }
    ASSERT_TRUE(scanned) << c.zone << " " << c.instant;
    EXPECT_EQ(formatISO8601(calendar.startOfNextDay(dayStart)), formatISO8601(*scanned)) << c.zone << " " << c.instant;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LeakTrendCalendarNextDay,
    ::testing::Values(NextDayCase{"UTC", "2024-03-05T12:00:00Z"},
                      // A day of 23 hours, then one of 25.
                      NextDayCase{"Europe/Berlin", "2024-03-31T12:00:00Z"},
                      NextDayCase{"Europe/Berlin", "2024-10-27T12:00:00Z"},
                      // The day before a midnight the clocks skip: the next one starts at 01:00.
                      NextDayCase{"America/Sao_Paulo", "2018-11-03T12:00:00Z"},
                      // Samoa skipped 30 December 2011 whole.
                      NextDayCase{"Pacific/Apia", "2011-12-29T12:00:00Z"},
                      // A change of half an hour.
                      NextDayCase{"Australia/Lord_Howe", "2024-10-05T12:00:00Z"},
                      NextDayCase{"Asia/Kolkata", "2024-03-05T18:29:00Z"}));

TEST(LeakTrendCalendar, RefusesAnUnknownZone) {
    EXPECT_THROW(LeakTrendCalendar("Mars/Olympus_Mons"), std::invalid_argument);
}

TEST(LeakTrendCalendar, CurrentIsAKnownZone) {
    const auto calendar = LeakTrendCalendar::current();
    EXPECT_FALSE(calendar.zoneIdentifier().empty());
    EXPECT_NO_THROW(LeakTrendCalendar(calendar.zoneIdentifier()));
}

} // namespace
} // namespace oxa
