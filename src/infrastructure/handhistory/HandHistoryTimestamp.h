#pragma once

#include "infrastructure/handhistory/HandHistoryTimeZone.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// One date-time text of a PokerStars header resolved with its zone label: the instant and the
// offset from UTC in force at that instant.
struct PokerStarsResolvedTimestamp {
    Date date;
    int offsetSeconds = 0;
    friend bool operator==(const PokerStarsResolvedTimestamp&, const PokerStarsResolvedTimestamp&) = default;
};

// The start of a PokerStars hand, copied unchanged into the parsed hand's fields of the same
// meaning.
struct PokerStarsParsedTimestamp {
    Date date;
    int sourceTimeZoneOffsetSeconds = 0;
    std::string sourceTimeZoneAbbreviation;
    friend bool operator==(const PokerStarsParsedTimestamp&, const PokerStarsParsedTimestamp&) = default;
};

// Reads the time stamp of a PokerStars header line such as
// "... - 2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]". The primary time decides; the
// bracketed one stands in when the primary label is unknown and must agree (within a second)
// when both resolve. The abbreviation is always the primary label as written.
// A primary time its zone skipped (the clocks went forward over it) is read by the bracketed
// time when that resolves, as an unknown label is.
// Throws ParseError invalidFormat: "Missing timestamp", "Unparseable timestamp '…'",
// "Timestamp '…' does not exist in zone '…' (the clocks went forward over it)",
// "Unsupported timestamp zone '…'", "Timestamp zones disagree between '…' and '…'".
PokerStarsParsedTimestamp parsePokerStarsTimestamp(std::string_view headerLine);

// A date-time text read with a zone label: a known label's zone, else nothing.
std::optional<PokerStarsResolvedTimestamp> resolvePokerStarsTimestamp(std::string_view dateTime, Date wallClock,
                                                                      std::string_view label);

} // namespace oxa
