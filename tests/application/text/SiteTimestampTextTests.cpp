/*
 * Checks that a hand's time is shown in the zone of the site it came from, and what happens when
 * that zone is incomplete or out of range.
 */
#include "IcuDefaultsGuard.h"
#include "application/text/SiteTimestampText.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

ParsedHand handAt(Date timestamp, std::optional<int> offset, std::optional<std::string> abbreviation) {
    ParsedHand hand;
    hand.timestamp = timestamp;
    hand.sourceTimeZoneOffsetSeconds = offset;
    hand.sourceTimeZoneAbbreviation = std::move(abbreviation);
    return hand;
}

// 2024-03-05 17:30 UTC.
const Date played = dateFromCivil(CivilDateTime{2024, 3, 5, 17, 30, 0, 0});

TEST(SiteTimestampText, ShowsTheSiteZoneWithItsLabel) {
    testing::IcuDefaultsGuard guard("en_US", "Europe/Berlin");
    // The month by name and the whole year, as every other date the player reads.
    EXPECT_EQ(siteTimestampText(handAt(played, -5 * 3600, "EST")), "Mar 5, 2024, 12:30\u202FPM EST");
}

TEST(SiteTimestampText, WithoutOffsetOrLabelShowsUTCWithoutLabel) {
    testing::IcuDefaultsGuard guard("en_US", "Europe/Berlin");
    // Offset and label are needed together, and an empty label counts as missing. Berlin as the
    // default proves the fallback is UTC, as local time would read 6:30.
    for (const ParsedHand& hand : {handAt(played, -5 * 3600, ""), handAt(played, std::nullopt, "EST"),
                                   handAt(played, std::nullopt, std::nullopt)}) {
        const std::string text = siteTimestampText(hand);
        EXPECT_NE(text.find("5:30"), std::string::npos) << text;
        EXPECT_EQ(text.find("EST"), std::string::npos) << text;
        EXPECT_FALSE(text.ends_with(" ")) << text;
    }
}

TEST(SiteTimestampText, AnOffsetBeyondAnyZoneStaysOnTheSystemZone) {
    testing::IcuDefaultsGuard guard("en_US", "UTC");
    // Applying 30 hours would give 11:30 PM the next day. The offset is ignored, but the label is
    // kept.
    const std::string text = siteTimestampText(handAt(played, 30 * 3600, "XYZ"));
    EXPECT_NE(text.find("5:30"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" XYZ")) << text;
}

} // namespace
} // namespace oxa
