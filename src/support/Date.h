#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A point in time as seconds since 2001-01-01T00:00:00Z. The stored JSON of many records
// carries exactly this number, so it is kept as the primary representation.
struct Date {
    double secondsSinceReferenceDate = 0;

    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double referenceDateUnixOffset = 978307200.0;

    static Date fromUnixSeconds(double seconds) { return Date{seconds - referenceDateUnixOffset}; }
    double unixSeconds() const { return secondsSinceReferenceDate + referenceDateUnixOffset; }

    // 0001-01-01T00:00:00Z and 4001-01-01T00:00:00Z, the conventional "no bound" dates.
    static Date distantPast();
    static Date distantFuture();

    Date addingSeconds(double seconds) const { return Date{secondsSinceReferenceDate + seconds}; }
    double secondsSince(Date other) const { return secondsSinceReferenceDate - other.secondsSinceReferenceDate; }

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

// The civil (proleptic Gregorian, UTC) fields of a date, with millisecond precision.
struct CivilDateTime {
    int64_t year = 2001;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Millisecond-truncated civil fields of a date in UTC.
CivilDateTime civilFromDate(Date date);
// The date of civil UTC fields; no range checks beyond arithmetic.
Date dateFromCivil(const CivilDateTime& civil);
// True when the fields name a real calendar day and time (month 1-12, day within month, ...).
bool isValidCivil(const CivilDateTime& civil);

// "2024-03-05T14:30:00.123Z": UTC, always three fraction digits.
std::string formatISO8601(Date date);
// Accepts "yyyy-MM-ddTHH:mm:ss.SSSZ", the same without fraction, and a plain "yyyy-MM-dd".
// A zone offset ("+02:00") is accepted in place of "Z".
std::optional<Date> parseISO8601(std::string_view text);

// "yyyy-MM-dd HH:mm:ss.SSS" in UTC: the form the database's date columns hold.
std::string formatSQLiteDate(Date date);
// Reads the database form, also without the fraction or as a plain day.
std::optional<Date> parseSQLiteDate(std::string_view text);

// "yyyy-MM-dd" of the date in UTC.
std::string formatDayUTC(Date date);

} // namespace oxa
