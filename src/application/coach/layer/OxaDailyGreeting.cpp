/*
 * Works out what a turn may tell the coach about the time of day and the player's absence. Times
 * become calendar days in a given zone, kept as text keys, and the keys are compared to find the
 * first message of a day and the days away. One entry point only looks at the markers, while the
 * other also moves them to today; storing them is left to the caller.
 */
#include "application/coach/layer/OxaDailyGreeting.h"

#include <QDate>
#include <QDateTime>

#include <fmt/format.h>

#include <cmath>

namespace oxa::OxaDailyGreeting {

namespace {

QDateTime greetingLocalTime(Date date, const QTimeZone& zone) {
    // Rounds down, not toward zero: -0.0005 seconds becomes -1 millisecond and stays in 1969 in
    // UTC, where a plain cast would give 0 and the next day.
    const auto milliseconds = static_cast<qint64>(std::floor(date.unixSeconds() * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(milliseconds, zone);
}

// Strict "yyyy-MM-dd" of a real day; QDate's own parser would follow no locale but accepts
// single digits.
std::optional<QDate> greetingDayFromKey(const std::string& key) {
    // The length is checked first, which keeps the fixed positions read below within the string.
    if (key.size() != 10 || key[4] != '-' || key[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    // Start and length of year, month and day: "2024-03-09" reads as 2024, 3 and 9.
    const std::pair<size_t, size_t> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int index = 0; index < 3; ++index) {
        for (size_t offset = 0; offset < spans[index].second; ++offset) {
            const char digit = key[spans[index].first + offset];
            if (digit < '0' || digit > '9') return std::nullopt;
            fields[index] = fields[index] * 10 + (digit - '0');
        }
    }
    const QDate day(fields[0], fields[1], fields[2]);
    // Digits in the right places can still name no day, such as "2023-02-29".
    if (!day.isValid()) return std::nullopt;
    return day;
}

} // namespace

bool carriesPersonalContext(OxaTurnKind kind, bool deliveryOnly) {
    if (deliveryOnly) return false;
    switch (kind) {
    case OxaTurnKind::playerText:
    case OxaTurnKind::pushToTalk:
    case OxaTurnKind::elementQuestion:
    case OxaTurnKind::discuss: return true;
    case OxaTurnKind::activityIntro:
    case OxaTurnKind::checkFeedback:
    case OxaTurnKind::completion:
    case OxaTurnKind::proactive:
    case OxaTurnKind::dreamer: return false;
    }
    return false;
}

OxaPartOfDay partOfDay(int hour) {
    if (hour >= 5 && hour <= 11) return OxaPartOfDay::morning;
    if (hour >= 12 && hour <= 17) return OxaPartOfDay::afternoon;
    if (hour >= 18 && hour <= 22) return OxaPartOfDay::evening;
    // Takes 23 and 0 to 4, and also any number outside the hours of a day.
    return OxaPartOfDay::late;
}

std::string dayKey(Date date, const QTimeZone& zone) {
    const QDate day = greetingLocalTime(date, zone).date();
    return fmt::format("{:04}-{:02}-{:02}", day.year(), day.month(), day.day());
}

int64_t daysBetween(const std::optional<std::string>& earlier, const std::string& later) {
    if (!earlier) return 0;
    const auto from = greetingDayFromKey(*earlier);
    const auto to = greetingDayFromKey(later);
    if (!from || !to) return 0;
    const qint64 days = from->daysTo(*to);
    // A clock or zone change can put the later key first: from 2024-03-10 to 2024-03-08 is -2,
    // reported as 0. From 2024-02-28 to 2024-03-01 is 2.
    return days < 1 ? 0 : days;
}

// Repeated calls on one day keep reporting a first message until evaluate marks the day as
// greeted.
std::optional<OxaPersonalContext> personalContext(Date now, const OxaGreetingMarkers& markers, bool allowed,
                                                  const QTimeZone& zone) {
    if (!allowed) return std::nullopt;
    const std::string today = dayKey(now, zone);
    return OxaPersonalContext{partOfDay(greetingLocalTime(now, zone).time().hour()),
                              !markers.lastGreetingDay || *markers.lastGreetingDay != today,
                              daysBetween(markers.lastActiveDay, today)};
}

// With both markers at 2024-03-01, a call at 09:00 on 2024-03-04 gives morning, first message, 3
// days. Another at 20:00 gives evening, not first, 0 days.
std::optional<OxaPersonalContext> evaluate(Date now, bool allowed, OxaGreetingMarkers& markers,
                                           const QTimeZone& zone) {
    if (!allowed) return std::nullopt;
    const std::string today = dayKey(now, zone);
    const bool alreadyGreeted = markers.lastGreetingDay && *markers.lastGreetingDay == today;
    const OxaPartOfDay part = partOfDay(greetingLocalTime(now, zone).time().hour());
    // Must be computed before lastActiveDay is set to today, or the absence would always be 0.
    const int64_t days = daysBetween(markers.lastActiveDay, today);
    markers.lastActiveDay = today;
    if (!alreadyGreeted) markers.lastGreetingDay = today;
    return OxaPersonalContext{part, !alreadyGreeted, days};
}

} // namespace oxa::OxaDailyGreeting
