/*
 * Pins down how a progress value is written as percent or points: which format a spec leads to,
 * the short, long, plain and compact texts, and the wording of a target band.
 */
#include "LeakDeepDiveTestSupport.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "application/leakdeepdive/LeakProgressValueFormat.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace LeakProgressValueFormats;
constexpr auto percent = LeakProgressValueFormat::percent;
constexpr auto points = LeakProgressValueFormat::points;

// A missing spec and an unknown metric both end in percent, so callers always get a usable format.
TEST(LeakProgressValueFormat, ForSpecFallsBackToPercent) {
    EXPECT_EQ(forSpec(std::nullopt), percent);
    LeakSpec unknown = testing::deepDiveSpec("x");
    unknown.metricId = "no_such_metric";
    EXPECT_EQ(forSpec(unknown), percent);
    EXPECT_EQ(forSpec(testing::deepDiveSpec("x")), percent); // cbet_rate is a share of its sample
}

TEST(LeakProgressValueFormat, TextsPerFormat) {
    EXPECT_EQ(shortText(points, 3), "3.0 pts");
    EXPECT_EQ(longText(points, 3), "3.0 points");
    EXPECT_EQ(plainText(points, 3), "3.0");
    EXPECT_EQ(shortText(percent, 3), "3.0%");
    EXPECT_EQ(longText(percent, 3), "3.0%");
    EXPECT_EQ(plainText(percent, 3), "3.0%");
    EXPECT_EQ(shortText(percent, 25), "25.0%");
}

// Decimals are dropped only if the value itself is whole: 12.0 gives "12%", but 12.96 rounds to
// "13.0%" and keeps its zero. Points carry no unit here.
TEST(LeakProgressValueFormat, CompactText) {
    const std::vector<std::tuple<LeakProgressValueFormat, double, std::string>> cases{
        {percent, 12.0, "12%"}, {points, 12.0, "12"},      {percent, 12.5, "12.5%"},
        {percent, 0, "0%"},     {percent, 12.96, "13.0%"}, {percent, -3, "-3%"},
    };
    for (const auto& [format, value, expected] : cases) EXPECT_EQ(compactText(format, value), expected) << value;
}

// A lower edge of 0 is tested first, so 0 to 100 reads "100% or less". An upper edge of 100 or
// beyond counts as open, as with 5 to 120.
TEST(LeakProgressValueFormat, BandText) {
    EXPECT_EQ(bandText(percent, 0, 25), "25% or less");
    EXPECT_EQ(bandText(percent, 60, 100), "60% or more");
    EXPECT_EQ(bandText(percent, 0, 100), "100% or less");
    EXPECT_EQ(bandText(percent, 20.5, 35), "between 20.5% and 35%");
    EXPECT_EQ(bandText(points, 5, 120), "5 or more");
}

} // namespace
} // namespace oxa
