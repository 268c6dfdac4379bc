/*
 * Checks the arithmetic that turns a row of played days into trend periods, on plain numbers with
 * no stores or calendar. The grouping cases feed day samples, training boundaries and a minimum
 * through one parameterized test and compare the whole list of groups. The other two tests pin the
 * minimum itself and the lookup that places a date after a day.
 */
#include "application/leakanalysis/LeakTrend.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using LeakTrendPeriodPolicy::DayRange;
using LeakTrendPeriodPolicy::Group;

TEST(LeakTrendPeriodPolicy, MinimumPeriodSampleIsHalfTheRetestSampleAndAtLeast20) {
    // Half is an integer division, so 45 gives 22. The floor of 20 catches 30, whose half is 15,
    // as well as zero and negative input.
    const std::vector<std::pair<int64_t, int64_t>> cases{{40, 20}, {41, 20}, {45, 22}, {30, 20},
                                                         {100, 50}, {0, 20},  {-10, 20}};
    for (const auto& [retest, minimum] : cases)
        EXPECT_EQ(LeakTrendPeriodPolicy::minimumPeriodSample(retest), minimum) << retest;
}

struct PeriodGroupingCase {
    const char* name;
    std::vector<int64_t> samples;
    // Indices of days after which a run has to close, whatever its sample: {0} with samples 5 and
    // 30 gives two groups instead of one run of 35.
    std::set<int64_t> trainingDays;
    int64_t minimum;
    // A group is a half-open range of day indices and a flag for a sample below the minimum, so
    // {{1, 3}, true} covers days 1 and 2.
    std::vector<Group> groups;
};

class LeakTrendGrouping : public ::testing::TestWithParam<PeriodGroupingCase> {};

TEST_P(LeakTrendGrouping, GroupsDays) {
    const auto& c = GetParam();
    std::vector<LeakTrendDay> days;
    for (const int64_t sample : c.samples) days.push_back(LeakTrendDay{sample, 0});
    EXPECT_EQ(LeakTrendPeriodPolicy::groups(days, c.trainingDays, c.minimum), c.groups) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeakTrendGrouping,
    ::testing::Values(
        PeriodGroupingCase{"runs accumulate to the minimum", {5, 10, 10}, {}, 20, {{{0, 3}, false}}},
        PeriodGroupingCase{"empty days inside a run belong to it", {0, 0, 25}, {}, 20, {{{0, 3}, false}}},
        PeriodGroupingCase{"empty trailing days join the previous period", {25, 0, 0}, {}, 20, {{{0, 3}, false}}},
        PeriodGroupingCase{"an empty run keeps the previous period's flag", {5, 0}, {0}, 20, {{{0, 2}, true}}},
        PeriodGroupingCase{"no sample at all gives no period", {0, 0, 0}, {}, 20, {}},
        PeriodGroupingCase{"no days", {}, {}, 20, {}},
        PeriodGroupingCase{"an empty run before a training boundary belongs to no period", {0, 25}, {0}, 20,
                     {{{1, 2}, false}}},
        PeriodGroupingCase{"a period never spans a training session", {5, 30}, {0}, 20,
                     {{{0, 1}, true}, {{1, 2}, false}}},
        PeriodGroupingCase{"each run closes at the minimum", {20, 20, 25}, {}, 20,
                     {{{0, 1}, false}, {{1, 2}, false}, {{2, 3}, false}}},
        PeriodGroupingCase{"the last run may stay below the minimum", {30, 5, 4}, {}, 20,
                     {{{0, 1}, false}, {{1, 3}, true}}},
        PeriodGroupingCase{"reaching the minimum on a training day is not below it", {10, 10}, {1}, 20,
                     {{{0, 2}, false}}},
        PeriodGroupingCase{"a training day past the end changes nothing", {10, 15}, {7}, 20, {{{0, 2}, false}}}),
    testing::CaseName{});

TEST(LeakTrendPeriodPolicy, LastDayIndexIsTheLatestDayStartedStrictlyBefore) {
    const std::vector<Date> days{Date{100}, Date{200}, Date{300}};
    // The answer is a zero-based index: 250 lies after the day at 200, hence 1.
    EXPECT_EQ(LeakTrendPeriodPolicy::lastDayIndex(days, Date{250}), 1);
    EXPECT_EQ(LeakTrendPeriodPolicy::lastDayIndex(days, Date{300}), 1); // strictly earlier
    EXPECT_EQ(LeakTrendPeriodPolicy::lastDayIndex(days, Date{301}), 2);
    EXPECT_EQ(LeakTrendPeriodPolicy::lastDayIndex(days, Date{100}), std::nullopt);
    EXPECT_EQ(LeakTrendPeriodPolicy::lastDayIndex({}, Date{100}), std::nullopt);
}

} // namespace
} // namespace oxa
