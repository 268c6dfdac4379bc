#include "application/leakanalysis/LeakTrendCalendar.h"

#include <gtest/gtest.h>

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
