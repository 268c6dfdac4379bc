#include "infrastructure/handhistory/HandHistoryTimestamp.h"

#include "infrastructure/handhistory/ParseError.h"
#include "support/Regex.h"

#include <cmath>
#include <variant>

namespace oxa {

std::optional<PokerStarsResolvedTimestamp> resolvePokerStarsTimestamp(std::string_view dateTime, Date wallClock,
                                                                      std::string_view label) {
    auto zone = HandHistoryTimeZone::fromLabel(label);
    if (!zone) return std::nullopt;
    if (const auto* fixed = std::get_if<HandHistoryTimeZone::FixedOffset>(&zone->value)) {
        return PokerStarsResolvedTimestamp{wallClock.addingSeconds(-fixed->seconds), fixed->seconds};
    }
    auto reading = HandHistoryTimeZone::parseTimestamp(dateTime, *zone);
    if (!reading) return std::nullopt;
    return PokerStarsResolvedTimestamp{reading->date, reading->offsetSeconds};
}

namespace {

// Where the pattern's first match can start at the earliest. In an ASCII line that is the first
// "dddd/"; the pattern never looks behind its start, so searching from there finds the same
// first match, without trying every earlier position of a long header. Other lines (whose
// digits may belong to any script) are searched whole.
size_t earliestDateStart(std::string_view line) {
    size_t run = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x80) return 0;
        if (c >= '0' && c <= '9') {
            ++run;
        } else if (c == '/' && run >= 4) {
            return i - 4;
        } else {
            run = 0;
        }
    }
    return line.size();
}

} // namespace

PokerStarsParsedTimestamp parsePokerStarsTimestamp(std::string_view headerLine) {
    // Labels must be written in capitals here, although the label table itself ignores case.
    static const Regex pattern(R"((\d{4}/\d{2}/\d{2}\s+\d{1,2}:\d{2}:\d{2})\s+([A-Z]{2,5}))"
                               R"((?:\s+\[(\d{4}/\d{2}/\d{2}\s+\d{1,2}:\d{2}:\d{2})\s+([A-Z]{2,5})\])?)");
    auto match = pattern.firstMatch(headerLine.substr(earliestDateStart(headerLine)));
    if (!match || !match->group(1) || !match->group(2)) throw ParseError::invalidFormat("Missing timestamp");
    const std::string_view primaryText = *match->group(1);
    const std::string_view primaryLabel = *match->group(2);

    const HandHistoryTimestampFormatter& utc = HandHistoryTimestampFormatter::utc();
    auto wallClock = utc.date(primaryText);
    if (!wallClock) {
        throw ParseError::invalidFormat("Unparseable timestamp '" + std::string(primaryText) + "'");
    }
    auto primary = resolvePokerStarsTimestamp(primaryText, *wallClock, primaryLabel);

    // A bracketed time that cannot be read or resolved is simply left out.
    std::optional<PokerStarsResolvedTimestamp> bracketed;
    auto bracketedText = match->group(3);
    auto bracketedLabel = match->group(4);
    if (bracketedText && bracketedLabel) {
        if (auto bracketedWallClock = utc.date(*bracketedText)) {
            bracketed = resolvePokerStarsTimestamp(*bracketedText, *bracketedWallClock, *bracketedLabel);
        }
    }

    if (primary) {
        if (bracketed && std::abs(primary->date.secondsSince(bracketed->date)) >= 1.0) {
            throw ParseError::invalidFormat("Timestamp zones disagree between '" + std::string(primaryLabel) +
                                            "' and '" + std::string(*bracketedLabel) + "'");
        }
        return PokerStarsParsedTimestamp{primary->date, primary->offsetSeconds, std::string(primaryLabel)};
    }
    if (bracketed) {
        // The offset the unknown primary label stood for, in whole seconds toward zero. One no
        // zone could have (the two dates years apart) is no offset at all.
        const double offset = std::trunc(wallClock->secondsSince(bracketed->date));
        if (std::abs(offset) <= HandHistoryTimeZone::largestOffsetSeconds)
            return PokerStarsParsedTimestamp{bracketed->date, static_cast<int>(offset), std::string(primaryLabel)};
    }
    // A zone that is known but skipped the time (the spring-forward hour) is not what failed.
    if (auto zone = HandHistoryTimeZone::fromLabel(primaryLabel); zone && zone->makeFormatter().skips(primaryText)) {
        throw ParseError::invalidFormat("Timestamp '" + std::string(primaryText) + "' does not exist in zone '" +
                                        std::string(primaryLabel) + "' (the clocks went forward over it)");
    }
    throw ParseError::invalidFormat("Unsupported timestamp zone '" + std::string(primaryLabel) + "'");
}

} // namespace oxa
