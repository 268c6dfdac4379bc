#include "application/text/SiteTimestampText.h"

#include "support/Text.h"

#include <cstdlib>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

namespace oxa {

namespace {
// The widest offset a fixed time zone may have; beyond it the offset is refused like the
// platform refuses it, and the formatter stays on the system zone.
constexpr int maximumOffsetSeconds = 18 * 3600;
} // namespace

std::string siteTimestampText(const ParsedHand& hand) { return siteTimestampText(hand.timestamp, hand); }

std::string siteTimestampText(Date when, const ParsedHand& hand) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kShort, icu::Locale::getDefault()));
    if (!formatter) return formatISO8601(when);

    const bool hasZoneLabel = hand.sourceTimeZoneOffsetSeconds && hand.sourceTimeZoneAbbreviation &&
                              !hand.sourceTimeZoneAbbreviation->empty();
    if (hasZoneLabel) {
        const int offset = *hand.sourceTimeZoneOffsetSeconds;
        if (std::abs(offset) <= maximumOffsetSeconds)
            formatter->adoptTimeZone(new icu::SimpleTimeZone(offset * 1000, icu::UnicodeString(u"GMT")));
    } else {
        formatter->setTimeZone(*icu::TimeZone::getGMT());
    }

    icu::UnicodeString text;
    formatter->format(when.unixSeconds() * 1000.0, text);
    std::string out = text::toUTF8(text);
    if (hasZoneLabel) out += " " + *hand.sourceTimeZoneAbbreviation;
    return out;
}

} // namespace oxa
