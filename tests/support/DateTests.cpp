#include "support/Clock.h"
#include "support/Date.h"
#include "support/ServiceDate.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(Date, FormatsISO8601WithMilliseconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "2001-01-01T00:00:00.000Z"},
        {0.5, "2001-01-01T00:00:00.500Z"},
        {-1, "2000-12-31T23:59:59.000Z"},
        {736'259'400.123, "2024-05-01T12:30:00.123Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatISO8601(Date{c.seconds}), c.text) << c.seconds;
}

TEST(Date, ParsesISO8601Forms) {
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"2001-01-01T00:00:00.000Z", 0.0},
        {"2001-01-01T00:00:00Z", 0.0},
        {"2001-01-01", 0.0},
        {"2001-01-01T02:00:00+02:00", 0.0},
        {"2001-01-01T00:00:00.25Z", 0.25},
        {"2001-01-01T00:00:00", std::nullopt}, // a time needs a zone
        {"2001-13-01", std::nullopt},
        {"2001-02-29", std::nullopt},
        {"2024-02-29", 730'857'600.0},
        {"2001-01-01T24:00:00Z", std::nullopt},
        {"garbage", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseISO8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->secondsSinceReferenceDate, *c.seconds) << c.text;
        }
    }
}

TEST(Date, ServiceDatesReadAZonelessDateTimeAsUTC) {
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"2001-01-01T00:00:00.250Z", 0.25},
        {"2001-01-01T00:00:00Z", 0.0},
        {"2001-01-02", 86400.0},
        {"2001-01-01T10:15:00", 36900.0},        // no zone: UTC
        {"2001-01-01T10:15:00.5", 36900.5},
        {"2001-01-01T12:15:00+02:00", 36900.0},
        {"2001-01-01T10:15", std::nullopt},     // no seconds
        {"2001-13-01", std::nullopt},           // a day counts as zoned, so no retry as UTC
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseServiceDate(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->secondsSinceReferenceDate, *c.seconds) << c.text;
        }
    }
}

TEST(Date, TimeZoneDesignatorIsAZOrASignAmongTheLastSixCharacters) {
    const struct {
        const char* text;
        bool zoned;
    } cases[] = {
        {"2001-01-01T00:00:00Z", true}, {"2001-01-01T00:00:00z", true}, {"2001-01-01T00:00:00+0200", true},
        {"2001-01-01T00:00:00-02:00", true}, {"2001-01-01", true}, {"2001-01-01T00:00:00", false},
        {"", false}, {"Z1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasTimeZoneDesignator(c.text), c.zoned) << c.text;
}

TEST(Date, SQLiteTextRoundTripsAcrossTheWholeRange) {
    for (Date date : {Date::distantPast(), Date{0}, Date{736'259'400.123}, Date::distantFuture()}) {
        const std::string text = formatSQLiteDate(date);
        const auto back = parseSQLiteDate(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(formatSQLiteDate(*back), text);
    }
    EXPECT_EQ(formatSQLiteDate(Date::distantPast()), "0001-01-01 00:00:00.000");
    EXPECT_EQ(formatSQLiteDate(Date{736'259'400.5}), "2024-05-01 12:30:00.500");
}

TEST(Date, SQLiteTextSortsInTimeOrder) {
    EXPECT_LT(formatSQLiteDate(Date::distantPast()), formatSQLiteDate(Date{-1}));
    EXPECT_LT(formatSQLiteDate(Date{-1}), formatSQLiteDate(Date{0}));
    EXPECT_LT(formatSQLiteDate(Date{0}), formatSQLiteDate(Date::distantFuture()));
}

TEST(Date, UnixConversionUsesTheReferenceOffset) {
    EXPECT_DOUBLE_EQ(Date::fromUnixSeconds(978'307'200).secondsSinceReferenceDate, 0);
    EXPECT_DOUBLE_EQ(Date{10}.unixSeconds(), 978'307'210);
}

TEST(Clock, FixedClockAdvances) {
    FixedClock clock(Date{100});
    clock.advance(5);
    EXPECT_EQ(clock.now(), Date{105});
    EXPECT_GT(SystemClock().now(), parseISO8601("2020-01-01").value());
}

} // namespace
} // namespace oxa
