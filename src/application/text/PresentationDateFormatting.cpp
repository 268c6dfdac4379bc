#include "application/text/PresentationDateFormatting.h"

#include "support/Text.h"

#include <array>
#include <cmath>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/reldatefmt.h>
#include <utility>

namespace oxa {

namespace PresentationDateFormatting {

namespace {

// The largest calendar unit in which the two dates differ names the text, as the platform's
// relative formatter does: 3 days and 5 hours read "3 days ago".
std::pair<double, URelativeDateTimeUnit> largestDifference(Date date, Date reference) {
    constexpr std::array<std::pair<UCalendarDateFields, URelativeDateTimeUnit>, 7> units{{
        {UCAL_YEAR, UDAT_REL_UNIT_YEAR},
        {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
        {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK},
        {UCAL_DATE, UDAT_REL_UNIT_DAY},
        {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},
        {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
        {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
    }};
    const double target = date.unixSeconds() * 1000.0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    if (U_SUCCESS(status)) {
        calendar->setTime(reference.unixSeconds() * 1000.0, status);
        for (const auto& [field, unit] : units) {
            // Each difference moves the calendar on by that many units, leaving the remainder
            // for the smaller units.
            const int32_t difference = calendar->fieldDifference(target, field, status);
            if (U_FAILURE(status)) break;
            if (difference != 0) return {static_cast<double>(difference), unit};
        }
    }
    return {std::trunc(date.secondsSince(reference)), UDAT_REL_UNIT_SECOND};
}

std::string relativeText(Date date, Date reference, UDateRelativeDateTimeFormatterStyle style) {
    const auto [offset, unit] = largestDifference(date, reference);
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::getDefault(), nullptr, style,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status)) formatter.formatNumeric(offset, unit, text, status);
    // Without locale data the exact instant still tells the player when it was.
    if (U_FAILURE(status)) return formatISO8601(date);
    return text::toUTF8(text);
}

std::string dateTimeText(Date date, icu::DateFormat::EStyle dateStyle) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(dateStyle, icu::DateFormat::kShort, icu::Locale::getDefault()));
    if (!formatter) return formatISO8601(date);
    icu::UnicodeString text;
    formatter->format(date.unixSeconds() * 1000.0, text);
    return text::toUTF8(text);
}

} // namespace

std::string compactRelative(Date date, Date reference) {
    const double interval = date.secondsSince(reference);
    if (std::fabs(interval) < 60) return "just now";
    return relativeText(date, reference, UDAT_STYLE_SHORT);
}

std::string relative(Date date, Date reference) { return relativeText(date, reference, UDAT_STYLE_LONG); }

std::string shortDateTime(Date date) { return dateTimeText(date, icu::DateFormat::kShort); }

std::string mediumDateTime(Date date) { return dateTimeText(date, icu::DateFormat::kMedium); }

} // namespace PresentationDateFormatting

} // namespace oxa
