/*
 * Turns a time zone label into a fixed offset or a named zone, and reads "yyyy/MM/dd HH:mm:ss"
 * wall times in that zone as instants with the offset in force. A timestamp is first split into
 * fields and checked against the calendar. A fixed offset is then plain arithmetic, while a named
 * zone goes through an ICU calendar kept per thread. Failures come back as no value, and skips can
 * tell whether a time is missing because the zone's clocks jumped over it.
 */
#include "infrastructure/handhistory/HandHistoryTimeZone.h"

#include "support/Regex.h"
#include "support/Text.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace oxa {

namespace {

struct WallClock {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Walks a UTF-8 text code point by code point. Decimal digits of any script count, as they
// do for the platform's date reader.
class CodePoints {
public:
    explicit CodePoints(std::string_view text) : text_(text) {}

    bool atEnd() const { return offset_ >= text_.size(); }

    // Decodes from a copy of the offset, so the position stays put. Callers check atEnd first,
    // because U8_NEXT reads a byte without testing for the end. Ill-formed UTF-8 yields a negative
    // value, which number and whitespaceRun test for before asking ICU about the character.
    UChar32 peek() const {
        size_t i = offset_;
        UChar32 c = 0;
        U8_NEXT(text_.data(), i, text_.size(), c);
        return c;
    }

    void advance() {
        UChar32 c = 0;
        U8_NEXT(text_.data(), offset_, text_.size(), c);
        (void)c;
    }

    // A run of decimal digits of between `minDigits` and `maxDigits` digits.
    std::optional<int> number(int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        while (!atEnd()) {
            const UChar32 c = peek();
            if (c < 0 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) break;
            // A run that is too long fails as a whole instead of being cut, so a month of "123" is
            // refused. The limits also keep the value within int: the longest run asked for is the
            // year's six digits. Digits already passed are not given back, so a caller must give
            // up after a failure.
            if (++digits > maxDigits) return std::nullopt;
            value = value * 10 + u_charDigitValue(c);
            advance();
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    }

    // Moves on only when the character matches.
    bool literal(UChar32 expected) {
        if (atEnd() || peek() != expected) return false;
        advance();
        return true;
    }

    bool whitespaceRun() {
        bool any = false;
        while (!atEnd()) {
            const UChar32 c = peek();
            if (c < 0 || !u_isUWhiteSpace(c)) break;
            any = true;
            advance();
        }
        return any;
    }

private:
    std::string_view text_;
    size_t offset_ = 0;
};

// "yyyy/MM/dd HH:mm:ss" with the whole text consumed; the fields are checked against the
// calendar later.
std::optional<WallClock> readWallClock(std::string_view text) {
    // Spaces are accepted only between date and time; leading or trailing ones make the reading
    // fail. One-digit fields are fine: "2024/3/5 7:05:09" gives 2024, 3, 5, 7, 5, 9.
    CodePoints input(text);
    auto year = input.number(1, 6);
    if (!year || !input.literal('/')) return std::nullopt;
    auto month = input.number(1, 2);
    if (!month || !input.literal('/')) return std::nullopt;
    auto day = input.number(1, 2);
    if (!day || !input.whitespaceRun()) return std::nullopt;
    auto hour = input.number(1, 2);
    if (!hour || !input.literal(':')) return std::nullopt;
    auto minute = input.number(1, 2);
    if (!minute || !input.literal(':')) return std::nullopt;
    auto second = input.number(1, 2);
    if (!second || !input.atEnd()) return std::nullopt;
    return WallClock{*year, *month, *day, *hour, *minute, *second};
}

bool isPossible(const WallClock& clock) {
    if (clock.year < 1) return false;
    CivilDateTime civil{clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second, 0};
    // The explicit limits refuse 24:00:00 and a leap second of 60, whatever the civil check
    // allows.
    return isValidCivil(civil) && clock.hour <= 23 && clock.second <= 59;
}

// Takes the fields as if they were UTC; the caller still has to subtract the zone's offset.
Date utcDate(const WallClock& clock) {
    return dateFromCivil(CivilDateTime{clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second, 0});
}

// Calendars of named zones, one set per thread: ICU calendars are not thread-safe and are
// costly to build, and a hand reads up to two zoned times. The set stays tiny (the label
// table names nine zones); it is emptied should a caller bring many more.
icu::Calendar* calendarForZone(const std::string& identifier) {
    // The map owns the calendars, and callers get a bare pointer. It is valid on this thread only,
    // and only until the map is emptied, so it must not be kept across a call for another zone. A
    // null entry remembers an identifier that failed, which spares building it again.
    thread_local std::map<std::string, std::unique_ptr<icu::Calendar>, std::less<>> calendars;
    if (auto found = calendars.find(identifier); found != calendars.end()) return found->second.get();
    if (calendars.size() >= 64) calendars.clear();

    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())))));
    icu::UnicodeString resolvedID;
    // ICU does not fail on an unknown identifier but returns the zone "Etc/Unknown", which behaves
    // like GMT. Without this check a misspelt zone would silently be read as UTC.
    if (!zone || zone->getID(resolvedID) == icu::UnicodeString(u"Etc/Unknown")) {
        calendars.emplace(identifier, nullptr);
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, hence the release.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
        calendars.emplace(identifier, nullptr);
        return nullptr;
    }
    // Proleptic Gregorian throughout, so that named zones and fixed offsets read old dates
    // alike.
    calendar->setGregorianChange(-8.64e15, status);
    // Strict, like the date formatter: impossible fields and skipped wall times are refused.
    calendar->setLenient(false);
    icu::Calendar* result = calendar.get();
    calendars.emplace(identifier, std::move(calendar));
    return result;
}

std::optional<HandHistoryTimeZone::Reading> readInNamedZone(const WallClock& clock, const std::string& identifier) {
    icu::Calendar* calendar = calendarForZone(identifier);
    if (!calendar) return std::nullopt;
    // The calendar is reused, so fields left from the previous reading, milliseconds included,
    // have to go first.
    calendar->clear();
    // ICU counts months from 0, so March is passed as 2.
    calendar->set(clock.year, clock.month - 1, clock.day, clock.hour, clock.minute, clock.second);
    UErrorCode status = U_ZERO_ERROR;
    // The fields are only resolved here, so this is where the strict calendar reports an
    // impossible or skipped time. A time that occurs twice when clocks go back is read as the
    // later one, ICU's default.
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    // The false says that `millis` is an instant in UTC, not a local time. Both offsets are in
    // milliseconds and add up: New York in July gives -18000000 + 3600000, so -14400 seconds, and
    // 12:00 there is 16:00 UTC.
    calendar->getTimeZone().getOffset(millis, false, rawOffset, dstOffset, status);
    if (U_FAILURE(status)) return std::nullopt;
    return HandHistoryTimeZone::Reading{Date::fromUnixSeconds(millis / 1000.0), (rawOffset + dstOffset) / 1000};
}

// A skipped wall time reads differently with the offset before the jump than with the one after
// it; any other time reads the same with both.
bool skippedInNamedZone(const WallClock& clock, const std::string& identifier) {
    const icu::Calendar* strict = calendarForZone(identifier);
    if (!strict) return false;
    // Works on a clone, because the cached calendar must stay strict for readInNamedZone, and ICU
    // applies the skipped-time option only to a lenient calendar.
    std::unique_ptr<icu::Calendar> lenient(strict->clone());
    if (!lenient) return false;
    lenient->setLenient(true);
    auto instant = [&](UCalendarWallTimeOption option) -> std::optional<UDate> {
        lenient->setSkippedWallTimeOption(option);
        lenient->clear();
        lenient->set(clock.year, clock.month - 1, clock.day, clock.hour, clock.minute, clock.second);
        UErrorCode status = U_ZERO_ERROR;
        const UDate millis = lenient->getTime(status);
        if (U_FAILURE(status)) return std::nullopt;
        return millis;
    };
    // LAST uses the offset before the jump and FIRST the one after it. For 2024/03/10 02:30:00 in
    // New York that is 07:30 UTC against 06:30 UTC, so the time was skipped.
    const std::optional<UDate> before = instant(UCAL_WALLTIME_LAST);
    const std::optional<UDate> after = instant(UCAL_WALLTIME_FIRST);
    return before && after && *before != *after;
}

// `isIdentifier` says which field counts: the zone name, or else the offset in seconds east of
// UTC.
struct LabelEntry {
    std::string_view label;
    bool isIdentifier;
    std::string_view identifier;
    int offset;
};

// Labels are in upper case because fromLabel compares them with an upper-cased label. "EST" is
// -18000 on any date, while "ET" follows New York's daylight saving time; "CET" and "CEST" both
// name Berlin, so there the date decides the offset and not the label. The array size must equal
// the number of rows: a spare row would have an empty label and offset 0, and would turn an empty
// label into UTC.
constexpr std::array<LabelEntry, 35> labelTable{{
    {"ET", true, "America/New_York", 0},
    {"CT", true, "America/Chicago", 0},
    {"MT", true, "America/Denver", 0},
    {"PT", true, "America/Los_Angeles", 0},
    {"AT", true, "America/Halifax", 0},
    {"EST", false, {}, -18000},
    {"EDT", false, {}, -14400},
    {"CST", false, {}, -21600},
    {"CDT", false, {}, -18000},
    {"MST", false, {}, -25200},
    {"MDT", false, {}, -21600},
    {"PST", false, {}, -28800},
    {"PDT", false, {}, -25200},
    {"UTC", false, {}, 0},
    {"GMT", false, {}, 0},
    {"BST", true, "Europe/London", 0},
    {"WET", true, "Europe/Lisbon", 0},
    {"WEST", true, "Europe/Lisbon", 0},
    {"CET", true, "Europe/Berlin", 0},
    {"CEST", true, "Europe/Berlin", 0},
    {"EET", true, "Europe/Helsinki", 0},
    {"EEST", true, "Europe/Helsinki", 0},
    {"IST", false, {}, 19800},
    {"AST", false, {}, -14400},
    {"HKT", false, {}, 28800},
    {"SGT", false, {}, 28800},
    {"NZT", true, "Pacific/Auckland", 0},
    {"NZST", true, "Pacific/Auckland", 0},
    {"NZDT", true, "Pacific/Auckland", 0},
    {"MSK", false, {}, 10800},
    {"TRT", false, {}, 10800},
    {"BRT", false, {}, -10800},
    {"JST", false, {}, 32400},
    {"AEST", false, {}, 36000},
    {"AEDT", false, {}, 39600},
}};

std::optional<int> twoAsciiDigits(std::string_view digits) {
    if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') {
        return std::nullopt;
    }
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// Plain ASCII labels are raised by hand, independent of the locale; only others need the Unicode
// conversion.
std::string upperCasedLabel(std::string_view label) {
    bool ascii = true;
    for (char c : label) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return text::uppercased(label);
    std::string upper(label);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

} // namespace

HandHistoryTimestampFormatter HandHistoryTimeZone::makeFormatter() const {
    return HandHistoryTimestampFormatter(*this);
}

std::optional<int> HandHistoryTimeZone::parseOffset(std::string_view text) {
    // Nearly every label is a word; only a sign can start the offset syntax.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    // Compiled once, at the first label that starts with a sign. The colon and the minutes are
    // optional, so "+05:30", "+0530" and "+05" all match.
    static const Regex offsetPattern(R"(^([+-])(\d{2}):?(\d{2})?$)");
    auto match = offsetPattern.firstMatch(text);
    if (!match) return std::nullopt;
    // "\d" also takes other scripts' digits; an integer reading of those fails.
    auto hours = twoAsciiDigits(match->groupOrEmpty(2));
    if (!hours || *hours > 14) return std::nullopt;
    int minutes = 0;
    if (auto minuteText = match->group(3)) {
        auto value = twoAsciiDigits(*minuteText);
        if (!value || *value > 59) return std::nullopt;
        minutes = *value;
    }
    // "+05:30" gives 5 * 3600 + 30 * 60 = 19800. The sign is applied to the sum, so "-03:30" is
    // -12600, with the minutes negative too.
    const int seconds = *hours * 3600 + minutes * 60;
    return match->groupOrEmpty(1) == "-" ? -seconds : seconds;
}

std::optional<HandHistoryTimeZone> HandHistoryTimeZone::fromLabel(std::string_view label) {
    // Offsets come first, then the table. The label is not trimmed, so "ET " with a space finds
    // nothing.
    if (auto offset = parseOffset(label)) return fixedOffset(*offset);
    const std::string upper = upperCasedLabel(label);
    for (const LabelEntry& entry : labelTable) {
        if (entry.label != upper) continue;
        if (entry.isIdentifier) return identifier(std::string(entry.identifier));
        return fixedOffset(entry.offset);
    }
    return std::nullopt;
}

std::optional<HandHistoryTimeZone::Reading> HandHistoryTimeZone::parseTimestamp(std::string_view text,
                                                                                const HandHistoryTimeZone& zone) {
    return zone.makeFormatter().read(text);
}

std::optional<HandHistoryTimeZone::Reading> HandHistoryTimestampFormatter::read(std::string_view text) const {
    auto clock = readWallClock(text);
    if (!clock || !isPossible(*clock)) return std::nullopt;
    if (const auto* fixed = std::get_if<HandHistoryTimeZone::FixedOffset>(&zone_.value)) {
        // Local time is UTC plus the offset, so the offset is taken away: 12:00 with -18000
        // becomes 17:00 UTC.
        return HandHistoryTimeZone::Reading{utcDate(*clock).addingSeconds(-fixed->seconds), fixed->seconds};
    }
    return readInNamedZone(*clock, std::get<HandHistoryTimeZone::Identifier>(zone_.value).value);
}

// Tells a well-formed time that the zone's clocks jumped over from one that is malformed, which
// read alone cannot do. A fixed offset has no jumps, so the answer there is false.
bool HandHistoryTimestampFormatter::skips(std::string_view text) const {
    const auto* identifier = std::get_if<HandHistoryTimeZone::Identifier>(&zone_.value);
    if (!identifier) return false;
    auto clock = readWallClock(text);
    return clock && isPossible(*clock) && skippedInNamedZone(*clock, identifier->value);
}

std::optional<Date> HandHistoryTimestampFormatter::date(std::string_view text) const {
    auto reading = read(text);
    if (!reading) return std::nullopt;
    return reading->date;
}

const HandHistoryTimestampFormatter& HandHistoryTimestampFormatter::utc() {
    // Built once, at first use, and kept for the rest of the program, so callers may hold the
    // reference.
    static const HandHistoryTimestampFormatter formatter(HandHistoryTimeZone::fixedOffset(0));
    return formatter;
}

} // namespace oxa
