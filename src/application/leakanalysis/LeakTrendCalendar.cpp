#include "application/leakanalysis/LeakTrendCalendar.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace oxa {
namespace {

std::unique_ptr<icu::TimeZone> knownZone(const std::string& identifier) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())))));
    icu::UnicodeString resolved;
    if (!zone || zone->getID(resolved) == icu::UnicodeString(u"Etc/Unknown")) return nullptr;
    return zone;
}

// ICU calendars are not thread-safe and are costly to build, so each thread keeps one per
// zone it has used (in practice one: the system's).
icu::Calendar& calendarForZone(const std::string& identifier) {
    thread_local std::map<std::string, std::unique_ptr<icu::Calendar>, std::less<>> calendars;
    if (auto found = calendars.find(identifier); found != calendars.end()) return *found->second;
    if (calendars.size() >= 16) calendars.clear();

    auto zone = knownZone(identifier);
    if (!zone) throw std::invalid_argument("Unknown time zone: " + identifier);
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) throw std::runtime_error("Cannot build a calendar for time zone " + identifier);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    icu::Calendar& result = *calendar;
    calendars.emplace(identifier, std::move(calendar));
    return result;
}

} // namespace

LeakTrendCalendar LeakTrendCalendar::current() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString identifier;
    zone->getID(identifier);
    std::string text;
    identifier.toUTF8String(text);
    if (!knownZone(text)) return LeakTrendCalendar("UTC");
    return LeakTrendCalendar(std::move(text));
}

LeakTrendCalendar::LeakTrendCalendar(std::string zoneIdentifier) : zoneIdentifier_(std::move(zoneIdentifier)) {
    calendarForZone(zoneIdentifier_);
}

Date LeakTrendCalendar::startOfDay(Date date) const {
    icu::Calendar& calendar = calendarForZone(zoneIdentifier_);
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(date.unixSeconds() * 1000.0, status);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    const UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) throw std::runtime_error("Cannot compute the start of a day in " + zoneIdentifier_);
    return Date::fromUnixSeconds(millis / 1000.0);
}

Date LeakTrendCalendar::startOfNextDay(Date dayStart) const {
    // A local day lasts between 23 and 25 hours (27 where a zone moved by three hours), so 30
    // hours on is always within the next day, or, where a zone skipped a whole date, within the
    // first day after it.
    return startOfDay(Date::fromUnixSeconds(dayStart.unixSeconds() + 30 * 3600.0));
}

} // namespace oxa
