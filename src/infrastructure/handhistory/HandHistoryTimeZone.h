#pragma once

#include "support/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

class HandHistoryTimestampFormatter;

// What the zone label written after a hand's start time stands for.
struct HandHistoryTimeZone {
    // A zone of the system's zone database ("America/New_York"); its offset follows the
    // summer time of the hand's date.
    struct Identifier {
        std::string value;
        friend bool operator==(const Identifier&, const Identifier&) = default;
    };
    // Seconds east of UTC (negative west of Greenwich), whatever the date.
    struct FixedOffset {
        int seconds = 0;
        friend bool operator==(const FixedOffset&, const FixedOffset&) = default;
    };

    // The instant a wall-clock text stands for in a zone, and the zone's offset from UTC in
    // force at that instant.
    struct Reading {
        Date date;
        int offsetSeconds = 0;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    std::variant<Identifier, FixedOffset> value;

    static HandHistoryTimeZone identifier(std::string id) { return {Identifier{std::move(id)}}; }
    static HandHistoryTimeZone fixedOffset(int seconds) { return {FixedOffset{seconds}}; }

    // A reader of "yyyy/MM/dd HH:mm:ss" (one- or two-digit hour) set to this zone.
    HandHistoryTimestampFormatter makeFormatter() const;

    // The widest offset the offset syntax can write, 14:59 either side of UTC.
    static constexpr int largestOffsetSeconds = 14 * 3600 + 59 * 60;

    // "+05:30", "-03", "+0545": a sign, two hour digits (at most 14), an optional colon and
    // optionally two minute digits (at most 59). Seconds east of UTC, or none.
    static std::optional<int> parseOffset(std::string_view text);
    // The offset syntax first, then the table of zone labels (any letter case). None for a
    // label in neither.
    static std::optional<HandHistoryTimeZone> fromLabel(std::string_view label);
    // Reads the wall-clock text in the zone. None when the zone is unknown to the zone
    // database or the text is no readable time in it.
    static std::optional<Reading> parseTimestamp(std::string_view text, const HandHistoryTimeZone& zone);

    friend bool operator==(const HandHistoryTimeZone&, const HandHistoryTimeZone&) = default;
};

// Reads hand-history start times of the fixed form "yyyy/MM/dd HH:mm:ss" as the en_US_POSIX
// date formatter does: the hour may have one or two digits, impossible dates (month 13,
// February 30, hour 24) are refused, and so is a wall time that the zone skips when its clocks
// go forward. A repeated wall time (clocks going back) reads as the later of its two instants.
// Readers hold no mutable state, so one instance may be shared by any number of threads.
class HandHistoryTimestampFormatter {
public:
    explicit HandHistoryTimestampFormatter(HandHistoryTimeZone zone) : zone_(std::move(zone)) {}

    const HandHistoryTimeZone& zone() const { return zone_; }

    // The instant and the zone's offset at that instant; none for unreadable text or a zone
    // the zone database does not know.
    std::optional<HandHistoryTimeZone::Reading> read(std::string_view text) const;
    std::optional<Date> date(std::string_view text) const;
    // Whether the text is a possible wall time that this zone skipped (its clocks went forward
    // over it), which `read` refuses.
    bool skips(std::string_view text) const;

    // The process-wide reader in UTC (offset 0), shared by the site parsers.
    static const HandHistoryTimestampFormatter& utc();

private:
    HandHistoryTimeZone zone_;
};

} // namespace oxa
