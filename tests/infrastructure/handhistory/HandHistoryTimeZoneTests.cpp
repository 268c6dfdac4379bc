/*
 * Checks the way from a zone label to an instant. A label is read first as a numeric offset and
 * then through a table, giving either a fixed offset or a named zone; parseTimestamp then combines
 * a zone with a wall-clock text into a UTC date and the offset in force. Where a label, zone or
 * time cannot be read, the result is an empty optional. New York and Berlin supply the summer-time
 * cases.
 */
#include "infrastructure/handhistory/HandHistoryTimeZone.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace oxa {
namespace {

// Builds the expected instant from UTC fields, so no zone rule under test takes part in the
// expectation.
Date zoneUtc(int year, int month, int day, int hour, int minute, int second) {
    return dateFromCivil(CivilDateTime{year, month, day, hour, minute, second, 0});
}

TEST(HandHistoryTimeZone, ParseOffsetReadsTheOffsetSyntaxOnly) {
    struct Case {
        const char* text;
        std::optional<int> seconds;
    };
    // A sign and two hour digits are required, while minutes and the colon may be left out.
    // "+05:30" is 5 * 3600 + 30 * 60 = 19800. Hour 15, minute 60, a single digit and a trailing
    // blank are each refused.
    const std::vector<Case> cases{
        {"+05:30", 19800}, {"-03", -10800},        {"+0545", 20700},        {"+14:00", 50400},
        {"-00:00", 0},     {"+15:00", std::nullopt}, {"+05:60", std::nullopt}, {"+5:00", std::nullopt},
        {"05:00", std::nullopt}, {"+05:3", std::nullopt}, {"+05:30 ", std::nullopt}, {"", std::nullopt},
        {"+\u0660\u0665", std::nullopt}, // other scripts' digits match \d but are no integer
    };
    for (const Case& c : cases) EXPECT_EQ(HandHistoryTimeZone::parseOffset(c.text), c.seconds) << c.text;
}

TEST(HandHistoryTimeZone, FromLabelUsesTheOffsetSyntaxThenTheTableInAnyCase) {
    using Z = HandHistoryTimeZone;
    EXPECT_EQ(Z::fromLabel("+01:00"), Z::fixedOffset(3600));
    EXPECT_EQ(Z::fromLabel("utc"), Z::fixedOffset(0));
    EXPECT_EQ(Z::fromLabel("GMT"), Z::fixedOffset(0));
    // ET becomes a named zone, so its offset depends on the date. AST below is a fixed -4 hours,
    // which is -14400 seconds in any month.
    EXPECT_EQ(Z::fromLabel("et"), Z::identifier("America/New_York"));
    EXPECT_EQ(Z::fromLabel("AT"), Z::identifier("America/Halifax"));
    EXPECT_EQ(Z::fromLabel("AST"), Z::fixedOffset(-14400));
    // A summer label can still map to the whole zone: a January time labelled CEST is read with
    // Berlin's winter offset.
    EXPECT_EQ(Z::fromLabel("CEST"), Z::identifier("Europe/Berlin"));
    EXPECT_EQ(Z::fromLabel("NzDt"), Z::identifier("Pacific/Auckland"));
    EXPECT_EQ(Z::fromLabel("IST"), Z::fixedOffset(19800));
    EXPECT_EQ(Z::fromLabel("AEDT"), Z::fixedOffset(39600));
    // Unknown and empty labels give no zone; they do not fall back to UTC.
    EXPECT_EQ(Z::fromLabel("XYZ"), std::nullopt);
    EXPECT_EQ(Z::fromLabel(""), std::nullopt);
}

TEST(HandHistoryTimeZone, EveryIdentifierOfTheTableIsKnownToTheZoneDatabase) {
    // Building an identifier does not check it, so a misspelt name in the table shows only when a
    // time is read with it, as the loop does.
    for (const char* label : {"ET", "CT", "MT", "PT", "AT", "BST", "WET", "CET", "EET", "NZT"}) {
        auto zone = HandHistoryTimeZone::fromLabel(label);
        ASSERT_TRUE(zone) << label;
        EXPECT_TRUE(HandHistoryTimeZone::parseTimestamp("2024/01/15 12:00:00", *zone)) << label;
    }
}

TEST(HandHistoryTimeZone, NamedZonesFollowSummerTimeFixedOffsetsDoNot) {
    const auto et = HandHistoryTimeZone::identifier("America/New_York");
    auto winter = HandHistoryTimeZone::parseTimestamp("2024/01/15 14:30:00", et);
    ASSERT_TRUE(winter);
    // 14:30 at -5 hours is 19:30 UTC. The July reading below is at -4 hours and gives 18:30.
    EXPECT_EQ(winter->date, zoneUtc(2024, 1, 15, 19, 30, 0));
    EXPECT_EQ(winter->offsetSeconds, -18000);
    auto summer = HandHistoryTimeZone::parseTimestamp("2024/07/15 14:30:00", et);
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->date, zoneUtc(2024, 7, 15, 18, 30, 0));
    EXPECT_EQ(summer->offsetSeconds, -14400);

    // A fixed offset ignores the season: the same July time is 19:30 UTC here, an hour later than
    // in the named zone.
    auto est = HandHistoryTimeZone::parseTimestamp("2024/07/15 14:30:00", HandHistoryTimeZone::fixedOffset(-18000));
    ASSERT_TRUE(est);
    EXPECT_EQ(est->date, zoneUtc(2024, 7, 15, 19, 30, 0));
    EXPECT_EQ(est->offsetSeconds, -18000);
}

TEST(HandHistoryTimeZone, ReadsOnlyPossibleWallClockTimes) {
    const auto et = HandHistoryTimeZone::identifier("America/New_York");
    const auto zero = HandHistoryTimeZone::fixedOffset(0);
    // An hour of one digit is read, and so is more than one blank between date and time.
    EXPECT_EQ(HandHistoryTimeZone::parseTimestamp("2024/01/15 9:05:00", zero)->date, zoneUtc(2024, 1, 15, 9, 5, 0));
    EXPECT_EQ(HandHistoryTimeZone::parseTimestamp("2024/01/15 \t09:05:00", zero)->date, zoneUtc(2024, 1, 15, 9, 5, 0));
    // Impossible fields are refused, not carried over: 2024/02/30 must not turn into 1 March. Each
    // text is tried with a fixed offset and with a named zone, so both must refuse it.
    for (const char* text : {"2024/13/15 10:00:00", "2024/02/30 10:00:00", "2023/02/29 10:00:00",
                             "2024/01/15 24:00:00", "2024/01/15 10:60:00", "2024/01/15 10:00:60",
                             "0000/01/01 00:00:00", "2024-01-15 10:00:00", "2024/01/15 10:00:00 ET",
                             "2024/01/1510:00:00", ""}) {
        EXPECT_FALSE(HandHistoryTimeZone::parseTimestamp(text, zero)) << text;
        EXPECT_FALSE(HandHistoryTimeZone::parseTimestamp(text, et)) << text;
    }
    // The counterpart of 2023/02/29 above: 2024 is a leap year.
    EXPECT_TRUE(HandHistoryTimeZone::parseTimestamp("2024/02/29 10:00:00", et));
}

TEST(HandHistoryTimeZone, SkippedWallTimesAreRefusedRepeatedOnesReadAsTheLater) {
    const auto et = HandHistoryTimeZone::identifier("America/New_York");
    // Clocks went from 02:00 to 03:00 on 10 March 2024 in New York.
    EXPECT_FALSE(HandHistoryTimeZone::parseTimestamp("2024/03/10 02:30:00", et));
    // 01:30 happened twice on 3 November 2024; the second time is standard time.
    auto repeated = HandHistoryTimeZone::parseTimestamp("2024/11/03 01:30:00", et);
    ASSERT_TRUE(repeated);
    // 01:30 at -5 hours is 06:30 UTC. The first 01:30, still at -4 hours, would have been 05:30.
    EXPECT_EQ(repeated->date, zoneUtc(2024, 11, 3, 6, 30, 0));
    EXPECT_EQ(repeated->offsetSeconds, -18000);
}

TEST(HandHistoryTimeZone, AnUnknownIdentifierGivesNoReading) {
    EXPECT_FALSE(HandHistoryTimeZone::parseTimestamp("2024/01/15 14:30:00",
                                                     HandHistoryTimeZone::identifier("Mars/Olympus_Mons")));
}

TEST(HandHistoryTimeZone, ConcurrentReadingsAgree) {
    const auto berlin = HandHistoryTimeZone::identifier("Europe/Berlin");
    std::vector<std::thread> threads;
    // One counter per thread: each thread writes its own element and the vector is not resized, so
    // no lock is needed.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The index is captured by value because the loop goes on changing it; the other captures
        // are references, so the threads must end before this test returns.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                auto reading = HandHistoryTimeZone::parseTimestamp("2024/07/15 20:30:00", berlin);
                if (!reading || reading->date != zoneUtc(2024, 7, 15, 18, 30, 0) || reading->offsetSeconds != 7200) {
                    ++failures[static_cast<size_t>(t)];
                }
            }
        });
    }
    // Joining comes before the counters are read; reading them earlier would race with the
    // threads.
    for (auto& thread : threads) thread.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

} // namespace
} // namespace oxa
