#include "application/text/SiteTimestampText.h"

#include "support/Text.h"

#include <cstdlib>
#include <unicode/datefmt.h>
#include <unicode/simpletz.h>

namespace oxa {

namespace {
// The widest offset a fixed time zone may have; beyond it the offset is refused like the
// platform refuses it, and the formatter stays on the system zone.
constexpr int maximumOffsetSeconds = 18 * 3600;
} // namespace

std::unique_ptr<icu::TimeZone> siteClockZone(const SiteClock& clock) {
    if (const auto* zoned = std::get_if<ParsedHand::Zoned>(&clock)) {
        if (std::abs(zoned->offsetSeconds) > maximumOffsetSeconds) return nullptr;
        return std::make_unique<icu::SimpleTimeZone>(zoned->offsetSeconds * 1000, icu::UnicodeString(u"GMT"));
    }
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone());
}

std::string siteTimestampText(const ParsedHand& hand) { return siteTimestampText(hand.timestamp, hand); }

std::string siteTimestampText(Date when, const ParsedHand& hand) {
    return siteTimestampText(when, hand.sourceTimeReference());
}

std::string siteTimestampText(Date when, const SiteClock& clock) {
    // The medium date names the month and the whole year, as every other date the player reads.
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale::getDefault()));
    if (!formatter) return formatISO8601(when);
    if (auto zone = siteClockZone(clock)) formatter->adoptTimeZone(zone.release());

    icu::UnicodeString text;
    formatter->format(when.unixSeconds() * 1000.0, text);
    std::string out = text::toUTF8(text);
    if (const auto* zoned = std::get_if<ParsedHand::Zoned>(&clock)) out += " " + zoned->abbreviation;
    return out;
}

} // namespace oxa
