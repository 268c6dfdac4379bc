/*
 * Builds the seven-day streak card from completed drills and lesson dates. Each date is reduced to
 * the start of its local day and put in a set, which both the run count and the day marks consult.
 * The lookups compare exact time values, so stored and queried days must both come from
 * startOfDay. Without a usable ICU calendar no day counts as active and the labels stay empty.
 */
#include "application/dashboard/DashboardLearningStreakPresenter.h"

#include "support/Text.h"

#include <fmt/format.h>
#include <memory>
#include <optional>
#include <set>
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>

namespace oxa {

namespace {

constexpr int daysShown = 7;

// The user's current calendar (time zone and locale of the process), for day arithmetic.
class UserCalendar {
public:
    UserCalendar() {
        UErrorCode status = U_ZERO_ERROR;
        calendar_.reset(icu::Calendar::createInstance(status));
        if (U_FAILURE(status)) calendar_.reset();
        // A midnight the clocks skip starts its day at the first valid time after it.
        if (calendar_) calendar_->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    }

    // Sets the calendar to the given time and clears the time-of-day fields, giving one value for
    // all times of the same local day. It moves the shared calendar, so each method sets its own
    // time before reading.
    std::optional<UDate> startOfDay(UDate time) {
        if (!calendar_) return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        calendar_->setTime(time, status);
        calendar_->set(UCAL_HOUR_OF_DAY, 0);
        calendar_->set(UCAL_MINUTE, 0);
        calendar_->set(UCAL_SECOND, 0);
        calendar_->set(UCAL_MILLISECOND, 0);
        const UDate start = calendar_->getTime(status);
        if (U_FAILURE(status)) return std::nullopt;
        return start;
    }

    // The day `days` calendar days before the given day start: days, not 24-hour steps.
    std::optional<UDate> daysBefore(UDate dayStart, int days) {
        if (!calendar_) return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        calendar_->setTime(dayStart, status);
        calendar_->add(UCAL_DATE, -days, status);
        const UDate moved = calendar_->getTime(status);
        if (U_FAILURE(status)) return std::nullopt;
        // Moving by calendar days can leave the time off the day's start where the clocks change,
        // so it is cut back again to match the set's values.
        return startOfDay(moved);
    }

    // The first two characters of the short weekday symbol; empty when unknown.
    std::string weekdayLabel(UDate day) {
        if (!calendar_) return {};
        UErrorCode status = U_ZERO_ERROR;
        calendar_->setTime(day, status);
        const int32_t weekday = calendar_->get(UCAL_DAY_OF_WEEK, status);
        if (U_FAILURE(status)) return {};
        icu::DateFormatSymbols symbols(icu::Locale::getDefault(), status);
        if (U_FAILURE(status)) return {};
        int32_t count = 0;
        // ICU's list is indexed by weekday number (Sunday is 1); entry 0 is unused.
        const icu::UnicodeString* names = symbols.getShortWeekdays(count);
        if (weekday < 1 || weekday >= count) return {};
        const icu::UnicodeString& name = names[weekday];
        // The cut counts code points, not UTF-16 units, so a surrogate pair is not split: "Mon"
        // becomes "Mo".
        return text::toUTF8(name.tempSubString(0, name.moveIndex32(0, 2)));
    }

private:
    std::unique_ptr<icu::Calendar> calendar_;
};

double millis(Date date) { return date.unixSeconds() * 1000.0; }

} // namespace

DashboardStreakModel DashboardLearningStreakPresenter::streak(const std::vector<DrillSession>& drillSessions,
                                                              const std::vector<Date>& completedLessonDates) const {
    UserCalendar calendar;
    const std::optional<UDate> today = calendar.startOfDay(millis(now ? now() : Date{}));

    std::set<UDate> activeDays;
    const auto addDay = [&](Date date) {
        // Several completions on one day collapse into a single entry, so they add one day to the
        // streak.
        if (const auto day = calendar.startOfDay(millis(date))) activeDays.insert(*day);
    };
    for (const DrillSession& session : drillSessions)
        if (session.completedAt) addDay(*session.completedAt);
    for (const Date& date : completedLessonDates) addDay(date);

    const auto dayBefore = [&](int days) -> std::optional<UDate> {
        if (!today) return std::nullopt;
        return days == 0 ? today : calendar.daysBefore(*today, days);
    };
    const auto isActive = [&](const std::optional<UDate>& day) { return day && activeDays.contains(*day); };

    const bool todayActive = isActive(today);
    int64_t dayCount = 0;
    // An inactive today does not break the run; counting then starts at yesterday. With yesterday
    // and the day before active but not the third day back, the count is 2. The window caps it at
    // 7, or at 6 while today is still open.
    for (int offset = todayActive ? 0 : 1; offset < daysShown; ++offset) {
        if (!isActive(dayBefore(offset))) break;
        ++dayCount;
    }

    DashboardStreakModel model;
    model.title = "Learning streak";
    model.dayCount = dayCount;
    // Runs from six days ago down to today, so the oldest day comes first and today last; states
    // and labels stay paired by position.
    for (int offset = daysShown - 1; offset >= 0; --offset) {
        const std::optional<UDate> day = dayBefore(offset);
        model.states.push_back(isActive(day) ? DashboardStreakDayState::complete : DashboardStreakDayState::pending);
        model.dayLabels.push_back(day ? calendar.weekdayLabel(*day) : std::string());
    }

    if (dayCount == 0) {
        model.encouragement = "Start a streak today.";
        model.detail = "Finish a lesson or drill.";
    } else if (todayActive) {
        // The detail is left unset here, since today's learning is already done.
        model.encouragement = fmt::format("You're on a {}-day run.", dayCount);
    } else {
        model.encouragement = "Learn today to keep the streak.";
        model.detail = "Finish a lesson or drill.";
    }
    return model;
}

} // namespace oxa
