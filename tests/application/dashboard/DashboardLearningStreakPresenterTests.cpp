/*
 * Checks how lesson dates and finished drills become a streak over seven calendar days, with the
 * oldest day first and today last. The fixture fixes the ICU locale and time zone, newYork turns
 * wall-clock times into dates, and streakAt hands the presenter a clock that stands still. Results
 * therefore do not depend on the day or the machine the tests run on.
 */
#include "../text/IcuDefaultsGuard.h"
#include "application/dashboard/DashboardLearningStreakPresenter.h"

#include <gtest/gtest.h>
#include <unicode/gregocal.h>

namespace oxa {
namespace {

using State = DashboardStreakDayState;
constexpr auto done = DashboardStreakDayState::complete;
constexpr auto open = DashboardStreakDayState::pending;

// Wall-clock times in New York, whose clocks went forward on 2026-03-08 and back on 2026-11-01.
class DashboardLearningStreakTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the guard is in place before the
    // test body starts and is destroyed after it ends.
    testing::IcuDefaultsGuard guard{"en_US", "America/New_York"};

    static Date newYork(int month, int day, int hour) {
        UErrorCode status = U_ZERO_ERROR;
        // The calendar adopts the time zone object and deletes it, so nothing has to be freed
        // here.
        icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone("America/New_York"), status);
        // The set call below leaves the milliseconds alone; without clear they would keep the
        // value from the moment of construction.
        calendar.clear();
        // ICU counts months from zero, so June, passed in as 6, becomes 5.
        calendar.set(2026, month - 1, day, hour, 0, 0);
        const UDate millis = calendar.getTime(status);
        // ICU calls do nothing once the status holds an error, so this one check also covers a
        // failed construction.
        EXPECT_TRUE(U_SUCCESS(status));
        return Date::fromUnixSeconds(millis / 1000.0);
    }

    static DashboardStreakModel streakAt(Date now, std::vector<Date> lessons, std::vector<DrillSession> drills = {}) {
        return DashboardLearningStreakPresenter{[now] { return now; }}.streak(drills, lessons);
    }

    static DrillSession drill(std::optional<Date> completedAt) {
        DrillSession session;
        session.startedAt = completedAt.value_or(Date{});
        session.completedAt = completedAt;
        return session;
    }
};

TEST_F(DashboardLearningStreakTest, NoActivity) {
    const DashboardStreakModel model = streakAt(newYork(6, 17, 10), {});
    EXPECT_EQ(model.title, "Learning streak");
    EXPECT_EQ(model.dayCount, 0);
    EXPECT_EQ(model.states, std::vector<State>(7, open));
    EXPECT_EQ(model.encouragement, "Start a streak today.");
    EXPECT_EQ(model.detail, "Finish a lesson or drill.");
}

TEST_F(DashboardLearningStreakTest, TodayOnly) {
    // The lesson is 22 hours old but falls on the same date, so it counts for today.
    const DashboardStreakModel model = streakAt(newYork(6, 17, 22), {newYork(6, 17, 0)});
    EXPECT_EQ(model.dayCount, 1);
    EXPECT_EQ(model.states.back(), done);
    EXPECT_EQ(model.encouragement, "You're on a 1-day run.");
    EXPECT_EQ(model.detail, std::nullopt);
}

TEST_F(DashboardLearningStreakTest, RunEndingYesterday) {
    // The week shown runs from the 11th to the 17th, so lessons on the 15th and 16th fill indexes
    // 4 and 5. Today is still open, yet the run of two stands, because it may end yesterday.
    const DashboardStreakModel model = streakAt(newYork(6, 17, 10), {newYork(6, 16, 23), newYork(6, 15, 8)});
    EXPECT_EQ(model.dayCount, 2);
    EXPECT_EQ(model.states, (std::vector<State>{open, open, open, open, done, done, open}));
    EXPECT_EQ(model.encouragement, "Learn today to keep the streak.");
    EXPECT_EQ(model.detail, "Finish a lesson or drill.");
}

TEST_F(DashboardLearningStreakTest, RunIsCappedAtTheShownWeek) {
    std::vector<Date> tenDays;
    for (int day = 8; day <= 17; ++day) tenDays.push_back(newYork(6, day, 12));
    EXPECT_EQ(streakAt(newYork(6, 17, 20), tenDays).dayCount, 7);
    EXPECT_EQ(streakAt(newYork(6, 17, 20), tenDays).states, std::vector<State>(7, done));
    // Without the 17th, nine days in a row remain, the 8th to the 16th. Only the 11th to the 16th
    // lie in the week shown, hence 6.
    tenDays.pop_back();
    EXPECT_EQ(streakAt(newYork(6, 17, 20), tenDays).dayCount, 6);
}

TEST_F(DashboardLearningStreakTest, UnfinishedDrillsCountForNothingAndOneDayCountsOnce) {
    EXPECT_EQ(streakAt(newYork(6, 17, 20), {}, {drill(std::nullopt)}).dayCount, 0);
    // Two lessons and one drill on the same date still make one day.
    const DashboardStreakModel model =
        streakAt(newYork(6, 17, 20), {newYork(6, 17, 9), newYork(6, 17, 11)}, {drill(newYork(6, 17, 15))});
    EXPECT_EQ(model.dayCount, 1);
}

TEST_F(DashboardLearningStreakTest, CalendarDaysAcrossClockChanges) {
    // A 23-hour day (8 March): from midnight on the 9th, 24-hour steps would land on the 7th.
    const DashboardStreakModel spring =
        streakAt(newYork(3, 9, 0), {newYork(3, 7, 23), newYork(3, 8, 23), newYork(3, 9, 0)});
    EXPECT_EQ(spring.dayCount, 3);
    EXPECT_EQ(spring.states, (std::vector<State>{open, open, open, open, done, done, done}));

    // A 25-hour day (1 November).
    const DashboardStreakModel autumn =
        streakAt(newYork(11, 2, 0), {newYork(10, 31, 1), newYork(11, 1, 23), newYork(11, 2, 0)});
    // 2 November 2026 is a Monday, so the seven labels start at Tuesday, 27 October.
    EXPECT_EQ(autumn.dayCount, 3);
    EXPECT_EQ(autumn.dayLabels, (std::vector<std::string>{"Tu", "We", "Th", "Fr", "Sa", "Su", "Mo"}));
}

TEST_F(DashboardLearningStreakTest, DayLabelsFollowTheWeekdays) {
    // 17 June 2026 is a Wednesday.
    EXPECT_EQ(streakAt(newYork(6, 17, 10), {}).dayLabels,
              (std::vector<std::string>{"Th", "Fr", "Sa", "Su", "Mo", "Tu", "We"}));
}

TEST_F(DashboardLearningStreakTest, JSONForm) {
    const Json json = streakAt(newYork(6, 17, 22), {newYork(6, 17, 0)});
    // Index 6 is the last slot, today, and states are written as names rather than numbers.
    EXPECT_EQ(json["states"][6], "complete");
    EXPECT_EQ(json["dayCount"], 1);
    // A detail that is nullopt is left out of the object, not written as null.
    EXPECT_FALSE(json.contains("detail"));
}

} // namespace
} // namespace oxa
