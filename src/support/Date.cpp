/*
 * Converts between Date and calendar fields or text in UTC. Reading goes through parseDateTime,
 * which walks the text once, checks the fields with isValidCivil and turns them into seconds; the
 * parsers built on it differ in the separator and in how strict they are about time and zone.
 * Writing goes through civilFromDate, which rounds to whole milliseconds first. The day arithmetic
 * uses years that begin in March, so the leap day comes last.
 */
#include "support/Date.h"
#include "support/RFC3339Date.h"
#include "support/ServiceDate.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace oxa {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year. 1970-01-01 becomes year 1969
    // with doy 306, in era 4 with doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Undoes daysFromCivil: day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January, so the year goes up from 1969 to 1970.
void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y += m <= 2;
}

// Rounds down where C++ division rounds towards zero: -1 ms over 86'400'000 gives day -1, leaving
// 86'399'999 ms, which is 23:59:59.999 on 1969-12-31.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; isValidCivil tests the month before calling.
int daysInMonth(int64_t y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` ASCII digits at `pos`.
bool readDigits(std::string_view text, size_t& pos, size_t count, int64_t& out) {
    // On failure neither `pos` nor `out` is changed.
    if (pos + count > text.size()) return false;
    int64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

enum class DatePart { optional, required };
enum class OffsetColon { optional, required };

// Parses "yyyy-MM-dd" + separator + "HH:mm:ss" [".fraction"] + zone, where the time part
// may be absent entirely unless required. `separator` is 'T' or ' '; `zoneRequired` demands "Z"
// or an offset.
std::optional<Date> parseDateTime(std::string_view text, char separator, bool zoneRequired,
                                  DatePart time = DatePart::optional, OffsetColon colon = OffsetColon::optional) {
    size_t pos = 0;
    CivilDateTime c;
    int64_t v = 0;
    if (!readDigits(text, pos, 4, c.year) || !expect(text, pos, '-')) return std::nullopt;
    if (!readDigits(text, pos, 2, v)) return std::nullopt;
    c.month = static_cast<int>(v);
    if (!expect(text, pos, '-') || !readDigits(text, pos, 2, v)) return std::nullopt;
    c.day = static_cast<int>(v);
    // A bare date is midnight UTC and is accepted even with `zoneRequired`, so "2024-05-01" passes
    // parseISO8601 but not parseRFC3339.
    if (pos == text.size()) {
        if (time == DatePart::required || !isValidCivil(c)) return std::nullopt;
        return dateFromCivil(c);
    }
    if (!expect(text, pos, separator)) return std::nullopt;
    if (!readDigits(text, pos, 2, v)) return std::nullopt;
    c.hour = static_cast<int>(v);
    if (!expect(text, pos, ':') || !readDigits(text, pos, 2, v)) return std::nullopt;
    c.minute = static_cast<int>(v);
    if (!expect(text, pos, ':') || !readDigits(text, pos, 2, v)) return std::nullopt;
    c.second = static_cast<int>(v);
    double fraction = 0;
    if (expect(text, pos, '.')) {
        const size_t start = pos;
        double scale = 0.1;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            fraction += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    int64_t offsetSeconds = 0;
    if (pos < text.size()) {
        if (text[pos] == 'Z') {
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int64_t hh = 0, mm = 0;
            if (!readDigits(text, pos, 2, hh)) return std::nullopt;
            // expect runs first, so a colon is consumed in both modes; "+0200" passes only when
            // the colon is optional.
            if (!expect(text, pos, ':') && colon == OffsetColon::required) return std::nullopt;
            if (!readDigits(text, pos, 2, mm)) return std::nullopt;
            if (hh > 23 || mm > 59) return std::nullopt;
            // The offset is subtracted at the end: 12:00 at "+02:00" has 7200 and becomes 10:00
            // UTC.
            offsetSeconds = sign * (hh * 3600 + mm * 60);
        } else {
            return std::nullopt;
        }
    } else if (zoneRequired) {
        return std::nullopt;
    }
    // Rejects trailing text and impossible fields such as February 30 or second 60. This must
    // precede dateFromCivil, which does not check and would carry such a day into March.
    if (pos != text.size() || !isValidCivil(c)) return std::nullopt;
    const Date base = dateFromCivil(c);
    // Millisecond fractions are kept exact to the millisecond, as written.
    const double ms = std::round(fraction * 1000.0) / 1000.0;
    // A longer fraction has been rounded: ".9996" becomes 1.000 and carries into the next second.
    return Date{base.secondsSinceReferenceDate + ms - static_cast<double>(offsetSeconds)};
}

// Rounding before the split lets 1.9996 s come out as 2.000 instead of 1 s with 999 ms.
int64_t totalMilliseconds(Date date) {
    return static_cast<int64_t>(std::llround(date.unixSeconds() * 1000.0));
}

} // namespace

Date Date::distantPast() { return dateFromCivil({1, 1, 1, 0, 0, 0, 0}); }
Date Date::distantFuture() { return dateFromCivil({4001, 1, 1, 0, 0, 0, 0}); }

CivilDateTime civilFromDate(Date date) {
    const int64_t ms = totalMilliseconds(date);
    // Flooring keeps `rest` from 0 to 86'399'999 also before 1970, so no time field is negative.
    const int64_t days = floorDiv(ms, 86'400'000);
    int64_t rest = ms - days * 86'400'000;
    CivilDateTime c;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    c.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    c.second = static_cast<int>(rest / 1000);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

Date dateFromCivil(const CivilDateTime& c) {
    const int64_t days = daysFromCivil(c.year, c.month, c.day);
    const int64_t seconds = days * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
    return Date::fromUnixSeconds(static_cast<double>(seconds) + c.millisecond / 1000.0);
}

bool isValidCivil(const CivilDateTime& c) {
    return c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= daysInMonth(c.year, c.month) &&
           c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 && c.second >= 0 &&
           c.second <= 59 && c.millisecond >= 0 && c.millisecond <= 999;
}

std::string formatISO8601(Date date) {
    const CivilDateTime c = civilFromDate(date);
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:03d}Z", c.year, c.month, c.day,
                       c.hour, c.minute, c.second, c.millisecond);
}

std::optional<Date> parseISO8601(std::string_view text) { return parseDateTime(text, 'T', true); }

std::optional<Date> parseRFC3339(std::string_view text) {
    return parseDateTime(text, 'T', true, DatePart::required, OffsetColon::required);
}

// Text without a zone is read as UTC: "2024-05-01T10:00:00" fails first and is tried again with
// "Z". Text that already has a zone is not retried, since a second one could not help.
std::optional<Date> parseServiceDate(std::string_view text) {
    if (auto date = parseISO8601(text)) return date;
    if (hasTimeZoneDesignator(text)) return std::nullopt;
    return parseISO8601(std::string(text) + 'Z');
}

bool hasTimeZoneDesignator(std::string_view text) {
    if (text.empty()) return false;
    if (text.back() == 'Z' || text.back() == 'z') return true;
    // Six characters hold "+hh:mm" and, after a full time, stop short of the date's hyphens:
    // "2024-05-01T10:00:00" leaves ":00:00".
    const std::string_view tail = text.substr(text.size() > 6 ? text.size() - 6 : 0);
    return tail.find_first_of("+-") != std::string_view::npos;
}

// No zone is written; the fields are UTC, and parseSQLiteDate reads text without a zone as UTC
// again.
std::string formatSQLiteDate(Date date) {
    const CivilDateTime c = civilFromDate(date);
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}.{:03d}", c.year, c.month, c.day,
                       c.hour, c.minute, c.second, c.millisecond);
}

std::optional<Date> parseSQLiteDate(std::string_view text) {
    if (auto date = parseDateTime(text, ' ', false)) return date;
    return parseDateTime(text, 'T', false);
}

std::string formatDayUTC(Date date) {
    const CivilDateTime c = civilFromDate(date);
    return fmt::format("{:04d}-{:02d}-{:02d}", c.year, c.month, c.day);
}

} // namespace oxa
