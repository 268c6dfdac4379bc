/*
 * Pins down, with worked figures, how a leak's progress becomes a chart: the certainty bands, axis
 * tops and tick labels, the callouts and notes, and then the pixel positions. Data runs in one
 * direction. Episodes and a trend go through the summary presenter into the chart presenter, whose
 * model holds positions as fractions from 0 to 1. The geometry then turns those fractions into
 * coordinates for a given width and height, with marker labels laid out in rows. Presenter tests
 * check texts and fractions, while geometry tests mostly build a model by hand and check that the
 * drawn boxes stay clear of each other.
 */
#include "LeakDeepDiveTestSupport.h"
#include "application/leakdeepdive/LeakProgressChartGeometry.h"
#include "application/leakdeepdive/LeakProgressChartPresenter.h"
#include "application/leakdeepdive/LeakProgressMarkerLayout.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

using testing::civilNoon;
using testing::today;
using testing::deepDiveLeak;
using testing::progressCheck;
using testing::progressEpisode;
namespace Chart = LeakProgressChartPresenter;
using Placement = LeakProgressMarkerLayout::Placement;

// Builds one session of the trend. The same sample fills two neighbouring fields, and value is
// passed on as given rather than worked out from events and sample, so a row has to keep the three
// consistent itself.
LeakTrendPeriod trendPeriodOf(Date start, Date end, int64_t sample, int64_t events, double value) {
    return LeakTrendPeriod{start, end, sample, sample, events, value, false};
}

// Allows an exact comparison with a literal: 172.0 / 10 yields the same double as 17.2 written in
// the source, so EXPECT_EQ needs no tolerance.
double roundedToTenth(double value) { return std::round(value * 10) / 10; }

// The one-in-one row shows the shape of the band: 35.1 and 99.4 agree with the 10% and 90%
// quantiles of Beta(1.5, 0.5), that is, one event and no miss with a half added to each. The upper
// end therefore stays below the value of 100. Three events in a sample of one must give the same
// band as one in one, so the events count for no more than the sample.
TEST(LeakProgressChartPresenter, CertaintyBandsOfTheWorkedExamples) {
    struct Row {
        const char* reason;
        int64_t sample, events;
        double value, low, high;
    };
    const Row rows[] = {
        {"10 events in 40", 40, 10, 25, 17.2, 34.5},
        {"no event in 10", 10, 0, 0, 0.1, 12.4},
        {"one event in one: the band lies below the value", 1, 1, 100, 35.1, 99.4},
        {"more events than the sample read as an event in every spot", 1, 3, 100, 35.1, 99.4},
    };
    for (const Row& row : rows) {
        const auto band = Chart::certaintyBand(trendPeriodOf(Date{0}, Date{0}, row.sample, row.events, row.value));
        EXPECT_EQ(roundedToTenth(band.low), row.low) << row.reason;
        EXPECT_EQ(roundedToTenth(band.high), row.high) << row.reason;
    }
}

// A top is chosen so that its quarter is a round step: 33 goes up to 40 in steps of 10, and 9.9 to
// 10 in steps of 2.5. Zero and negative input still give 4, so dividing a value by the top never
// divides by zero.
TEST(LeakProgressChartPresenter, AxisTopsSplitIntoFourEvenSteps) {
    EXPECT_EQ(Chart::niceAxisMax(30 * 1.1), 40);
    EXPECT_EQ(Chart::niceAxisMax(9 * 1.1), 10);
    EXPECT_EQ(Chart::niceAxisMax(0), 4);
    EXPECT_EQ(Chart::niceAxisMax(-3), 4);
    EXPECT_EQ(Chart::betaQuantile(0.5, 1, 1), Chart::betaQuantile(0.5, 1, 1)); // deterministic
    // Beta(1, 1) is the uniform distribution, so its median is 0.5. The tolerance leaves room for
    // a numerical search.
    EXPECT_NEAR(Chart::betaQuantile(0.5, 1, 1), 0.5, 1e-12);
}

// The members are initialised in the order they are declared, and later ones read earlier ones:
// summary copies progress, and trend uses the three days. Moving progress below summary would read
// it before it exists.
struct ProgressChartFixture {
    Date day1 = civilNoon(2026, 3, 1), day2 = civilNoon(2026, 3, 4), day3 = civilNoon(2026, 3, 8);
    // The baseline of Mar 2 falls between the first session (Mar 1) and the last (Mar 8), so the
    // chart has one dot on each side of it.
    LeakProgress progress{{progressEpisode(civilNoon(2026, 3, 2), 30)}};
    // Dereferenced without a check, so the leak must have progress for which a summary exists.
    // Tests that later replace progress keep this summary unless they change it too.
    LeakProgressSummary summary = *LeakProgressSummaryPresenter::summary(
        [&] {
            Leak leak = deepDiveLeak("limp");
            leak.progress = progress;
            return leak;
        }(),
        40, today);
    // The middle session has a sample of 0 and is there to be dropped. The other two reuse the
    // counts of the band examples, 10 in 40 and 0 in 10.
    LeakTrend trend{"limp", LeakSampleKind::hands, {0, 25}, 20,
                    {trendPeriodOf(day1, day1, 40, 10, 25), trendPeriodOf(day2, day2, 0, 0, 0), trendPeriodOf(day3, day3, 10, 0, 0)},
                    {}};
};

// The axis runs from Mar 1 to Mar 8, seven days, so the figure found on Mar 2 stands at x = 1/7.
// Its height is 30 of a top of 40, which is 0.75.
TEST(LeakProgressChartPresenter, ChartOfKeptSessionsWithTicksTargetAndCallouts) {
    ProgressChartFixture f;
    const auto chart = Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25);
    // ASSERT leaves the test on failure, which keeps the lines below from dereferencing an empty
    // optional.
    ASSERT_TRUE(chart);
    // The session without a sample is left out; raw top 34.5 × 1.1 gives 40.
    ASSERT_EQ(chart->points.size(), 2u);
    EXPECT_EQ(chart->points[0].x, 0);
    EXPECT_EQ(chart->points[1].x, 1);
    EXPECT_EQ(chart->points[0].y, 25.0 / 40);
    EXPECT_FALSE(chart->points[0].isSinceStart);
    EXPECT_TRUE(chart->points[1].isSinceStart);
    std::vector<std::string> yLabels;
    for (const auto& tick : chart->yTicks) yLabels.push_back(tick.label);
    EXPECT_EQ(yLabels, (std::vector<std::string>{"0%", "10%", "20%", "30%", "40%"}));
    ASSERT_EQ(chart->xTicks.size(), 2u);
    EXPECT_EQ(chart->xTicks[0].label, "Mar 1");
    // With a target of 0 to 25 the line is drawn at the upper bound and the label reads "≤". A
    // target of 60 to 100 takes the lower bound and "≥" instead.
    EXPECT_EQ(chart->targetLine, chart->targetHigh);
    EXPECT_EQ(chart->targetLabel, "Target ≤ 25%");
    // The value the leak was found at (30, on every hand up to Mar 2) stands on a marker of its own
    // at that value and date, not on the 25 of the first session alone; not yet judged, the last
    // session's callout names that session's value.
    EXPECT_EQ(chart->figures, (std::vector<LeakProgressChartFigure>{{1.0 / 7, 0.75, "30.0% first found", false}}));
    // The index counts the kept points, not the trend's periods: the Mar 8 session is point 1 here
    // although it is period 2.
    EXPECT_EQ(chart->labels, (std::vector<LeakProgressChartLabel>{{1, "0.0% · Mar 8 session"}}));
    EXPECT_EQ(chart->beforeLegend, "Before it was found");
    EXPECT_EQ(chart->sinceLegend, "Since it was found");
    EXPECT_EQ(chart->footnote, "Each dot is one session.");
}

// Hands of 2023 and a drill of today: the chart spans years, so every date it writes carries its
// year, while the drill's marker stands at the axis's end and the sessions keep their spacing.
TEST(LeakProgressChartPresenter, ADrillOfAnotherYearPutsTheYearOnEveryDate) {
    ProgressChartFixture f;
    // Jan 6 lies exactly halfway between the other two days, which gives the middle dot an x that
    // can be checked exactly.
    const Date jan2 = civilNoon(2023, 1, 2), jan6 = civilNoon(2023, 1, 6), jan10 = civilNoon(2023, 1, 10);
    f.progress = LeakProgress{{progressEpisode(civilNoon(2023, 1, 5), 30)}};
    f.trend.periods = {trendPeriodOf(jan2, jan2, 40, 10, 25), trendPeriodOf(jan6, jan6, 40, 12, 30),
                       trendPeriodOf(jan10, jan10, 40, 8, 20)};
    // Almost four years after the last session. Only the trend and progress are replaced, so the
    // summary still has the reading day of the fixture, in 2026.
    f.trend.trainingMarkers = {LeakTrendTrainingMarker{civilNoon(2026, 12, 29), 2}};
    const auto chart = Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25);
    ASSERT_TRUE(chart);
    std::vector<std::string> xLabels;
    for (const auto& tick : chart->xTicks) xLabels.push_back(tick.label);
    EXPECT_EQ(xLabels, (std::vector<std::string>{"Jan 2, 2023", "Jan 6, 2023", "Jan 10, 2023"}));
    ASSERT_EQ(chart->markers.size(), 1u);
    EXPECT_EQ(chart->markers[0].label, "Drill · Dec 29, 2026");
    EXPECT_EQ(chart->markers[0].x, 1);
    // (6 − 2) / (10 − 2) = 0.5. If the axis stretched to the drill's date, all three dots would be
    // squeezed together near 0.
    EXPECT_EQ(chart->points[1].x, 0.5);
    EXPECT_EQ(chart->labels, (std::vector<LeakProgressChartLabel>{{2, "20.0% · Jan 10, 2023 session"}}));

    // Without the drill the dates are of one year: read today they still carry it, read in
    // that year they go without.
    f.trend.trainingMarkers.clear();
    EXPECT_EQ(Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25)->xTicks[2].label,
              "Jan 10, 2023");
    // Only the reading day changes between this call and the one before, so the missing year in
    // the label can come from nothing else.
    f.summary.readAt = civilNoon(2023, 3, 1);
    EXPECT_EQ(Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25)->xTicks[2].label,
              "Jan 10");
}

// A share near the top would round its axis up to 200 %: a percentage stops at 100 %, while a
// metric in points keeps its rounded top.
TEST(LeakProgressChartPresenter, APercentagesAxisStopsAtAHundred) {
    struct Row {
        const char* reason;
        LeakProgressValueFormat format;
        double value;
        int64_t events;
        std::vector<std::string> yLabels;
    };
    // The counts are out of 80 hands: 77 give about 96.2 and 48 give 60. With the band's upper end
    // and the headroom of a tenth, the first goes past 100, where the next round top is 200. The
    // second stays under 80.
    const Row rows[] = {
        {"a share of 96 %", LeakProgressValueFormat::percent, 96.2, 77,
         {"0%", "25%", "50%", "75%", "100%"}},
        {"a share of 60 % keeps its rounded top", LeakProgressValueFormat::percent, 60, 48,
         {"0%", "20%", "40%", "60%", "80%"}},
        {"points of 96", LeakProgressValueFormat::points, 96.2, 77, {"0", "50", "100", "150", "200"}},
    };
    for (const Row& row : rows) {
        // A fresh fixture for each row, so that one row's periods cannot carry over into the next.
        ProgressChartFixture f;
        f.trend.periods = {trendPeriodOf(f.day1, f.day1, 80, row.events, row.value),
                           trendPeriodOf(f.day3, f.day3, 80, row.events, row.value)};
        const auto chart = Chart::makeChart(f.trend, f.progress, row.format, f.summary, 0, 25);
        ASSERT_TRUE(chart) << row.reason;
        std::vector<std::string> yLabels;
        for (const auto& tick : chart->yTicks) yLabels.push_back(tick.label);
        EXPECT_EQ(yLabels, row.yLabels) << row.reason;
        // The band's ends are fractions of the axis top, so 1.0 is the plot's upper edge. Holding
        // the axis at 100 must not push a band above it.
        for (const auto& point : chart->points) EXPECT_LE(point.bandHigh, 1.0) << row.reason;
    }
}

TEST(LeakProgressChartPresenter, ReturnedLeakLegendsMarkersAndFloorTarget) {
    ProgressChartFixture f;
    // Found on Feb 20, fixed on Mar 3 and back on Mar 6, the day the second episode starts. The
    // first episode supplies both the "Fixed" and the "Came back" marker, and its 30, not the
    // second episode's 28, is the "first found" figure.
    LeakProgressEpisode first = progressEpisode(civilNoon(2026, 2, 20), 30, {}, civilNoon(2026, 3, 3));
    first.returnedAt = civilNoon(2026, 3, 6);
    f.progress = LeakProgress{{first, progressEpisode(civilNoon(2026, 3, 6), 28)}};
    // The fixture's summary was made from a single episode that never returned, so the flag is set
    // by hand to agree with the two episodes above.
    f.summary.hasReturned = true;
    f.trend.trainingMarkers = {LeakTrendTrainingMarker{civilNoon(2026, 3, 2), 0}};
    const auto chart = Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 60, 100);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->beforeLegend, "Before it came back");
    EXPECT_EQ(chart->sinceLegend, "Since it came back");
    ASSERT_EQ(chart->markers.size(), 3u);
    EXPECT_EQ(chart->markers[0].label, "Drill · Mar 2");
    EXPECT_EQ(chart->markers[0].tone, LeakProgressTone::early);
    EXPECT_EQ(chart->markers[1].label, "Fixed · Mar 3");
    EXPECT_EQ(chart->markers[2].label, "Came back · Mar 6");
    EXPECT_EQ(chart->markers[2].tone, LeakProgressTone::negative);
    EXPECT_EQ(chart->targetLine, chart->targetLow);
    EXPECT_EQ(chart->targetLabel, "Target ≥ 60%");
    // Every session started after the first baseline: the first-found figure stands at the
    // chart's start, at the value found.
    ASSERT_EQ(chart->figures.size(), 1u);
    EXPECT_EQ(chart->figures.front().x, 0);
    EXPECT_EQ(chart->figures.front().text, "30.0% first found");
}

TEST(LeakProgressChartPresenter, OneSessionSitsInTheMiddleAndNoSampleGivesNoChart) {
    ProgressChartFixture f;
    f.trend.periods = {trendPeriodOf(f.day1, f.day1, 40, 10, 25)};
    const auto chart = Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25);
    ASSERT_TRUE(chart);
    // A single date leaves no span to divide by, so the dot goes to the centre instead of to
    // either end.
    EXPECT_EQ(chart->points.front().x, 0.5);
    EXPECT_EQ(chart->labels.size(), 1u);
    EXPECT_TRUE(chart->figures.empty());
    // The only session has no sample. Once it is left out there is nothing to draw, and the result
    // is an empty optional rather than a chart without points.
    f.trend.periods = {trendPeriodOf(f.day1, f.day1, 0, 0, 0)};
    EXPECT_FALSE(Chart::makeChart(f.trend, f.progress, LeakProgressValueFormat::percent, f.summary, 0, 25));
}

// Every callout stands on a point drawn at the figure it names: a session's callout on that
// session's dot, the headline's figures ("first found", "now") on markers of their own at theirs,
// never on a dot drawn at another figure.
TEST(LeakProgressChartPresenter, EachCalloutStandsOnAPointDrawnAtItsOwnFigure) {
    struct Row {
        const char* reason;
        std::vector<LeakTrendPeriod> sessions;
        LeakProgress progress;
        std::vector<std::string> callouts; // the session callouts, then the figures
    };
    const Date jan2 = civilNoon(2023, 1, 2), jan10 = civilNoon(2023, 1, 10), feb1 = civilNoon(2023, 2, 1),
               feb2 = civilNoon(2023, 2, 2);
    // The helper dates every check Date{1000}. throughHandAt is set here to Feb 2, the day the
    // "now" callouts are expected to carry.
    LeakProgressCheck judged = progressCheck(LeakProgressVerdict::improving, 46.2, 0, 800, {0, 40});
    judged.throughHandAt = feb2;
    // The second episode of the "came back" row has a baseline of 66, yet the callout must name
    // 70, the value of this first one.
    LeakProgressEpisode returned = progressEpisode(jan2, 70, {}, jan10);
    returned.returnedAt = feb1;
    const Row rows[] = {
        {"not yet judged", {trendPeriodOf(jan2, jan10, 400, 240, 60), trendPeriodOf(feb1, feb2, 40, 20, 50)},
         LeakProgress{{progressEpisode(jan10, 58.5)}}, {"50.0% · Feb 2 session", "58.5% first found"}},
        // The small-blind chart: the last session one hand at 100 %, the check 46.2 %.
        {"judged, the last session one hand", {trendPeriodOf(jan2, jan10, 400, 240, 60), trendPeriodOf(feb2, feb2, 1, 1, 100)},
         LeakProgress{{progressEpisode(jan10, 58.5, {judged})}}, {"58.5% first found", "46.2% now · Feb 2"}},
        {"came back", {trendPeriodOf(jan2, jan2, 400, 280, 70), trendPeriodOf(feb2, feb2, 40, 26, 65)},
         LeakProgress{{returned, progressEpisode(feb1, 66, {judged})}}, {"70.0% first found", "46.2% now · Feb 2"}},
    };
    for (const Row& row : rows) {
        Leak leak = deepDiveLeak("limp");
        leak.progress = row.progress;
        const auto summary = LeakProgressSummaryPresenter::summary(leak, 40, feb2);
        const LeakTrend trend{"limp", LeakSampleKind::opportunities, {0, 40}, 20, row.sessions, {}};
        const auto chart = Chart::makeChart(trend, row.progress, LeakProgressValueFormat::percent, *summary, 0, 40);
        ASSERT_TRUE(chart) << row.reason;
        // std::stod reads the leading number and stops at the percent sign, so "100%" gives 100.
        // The same trick takes 46.2 out of "46.2% now · Feb 2".
        const double top = std::stod(chart->yTicks.back().label);
        std::vector<std::string> texts;
        // Turns a height back into a value and compares it with the number in the callout's own
        // text. Dividing by the top and multiplying again may round, hence the comparison within a
        // few units in the last place. It also collects the texts, so the two loops below must run
        // in the order the rows list them: labels, then figures.
        const auto standsOnItsFigure = [&](const std::string& text, double y) {
            texts.push_back(text);
            EXPECT_DOUBLE_EQ(y * top, std::stod(text)) << row.reason << ": " << text;
        };
        // at() throws on an index outside the points, a negative one included, since that converts
        // to a huge unsigned number.
        for (const auto& label : chart->labels) standsOnItsFigure(label.text, chart->points.at(label.pointIndex).y);
        for (const auto& figure : chart->figures) standsOnItsFigure(figure.text, figure.y);
        EXPECT_EQ(texts, row.callouts) << row.reason;
    }
}

TEST(LeakProgressChartPresenter, ProgressModelNotesAndThenNowBox) {
    Leak leak = deepDiveLeak("limp");
    leak.progress = LeakProgress{{progressEpisode(civilNoon(2026, 3, 4), 30, {progressCheck(LeakProgressVerdict::tooEarly, 28, 1)})}};
    auto summary = LeakProgressSummaryPresenter::summary(leak, 40, today);
    ASSERT_TRUE(summary);
    // A count of 1 brings out the singular "hand" in the note.
    summary->remainingSample = 1;
    auto model = Chart::progressModel(leak, std::nullopt, std::nullopt, *summary);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->thenNow.note, "OXAPoker needs 1 more new hand before it can judge this leak.");
    EXPECT_EQ(model->thenNow.nowText, "—");
    EXPECT_EQ(model->thenNow.thenText, "30.0%");
    EXPECT_EQ(model->title, "Progress since first found");
    EXPECT_FALSE(model->chart);

    // The target ends at 30, so the gap was 38 − 30 = 8 and is now 37 − 30 = 7. One eighth, 12.5%,
    // has closed, which the note rounds to 13%. The 80 hands are the sample the helper puts into
    // each measurement.
    leak.progress = LeakProgress{{progressEpisode(civilNoon(2026, 3, 4), 38, {progressCheck(LeakProgressVerdict::improving, 37)})}};
    summary = LeakProgressSummaryPresenter::summary(leak, 40, today);
    model = Chart::progressModel(leak, std::nullopt, std::nullopt, *summary);
    EXPECT_EQ(model->thenNow.note,
              "The gap closed 13% since Mar 4, judged on 80 new hands. OXAPoker checks again after every import.");
    EXPECT_EQ(model->thenNow.nowText, "37.0%");

    // A drilled leak awaiting its retest: beside the check's count, the retest's own, counted from
    // the drill; the same count is not said twice.
    struct Retest {
        const char* reason;
        LeakProgressVerdict verdict;
        int64_t checkRemaining;
        int64_t retestRemaining;
        const char* note;
    };
    const Retest retests[] = {
        {"the check needs fewer", LeakProgressVerdict::tooEarly, 14, 40,
         "OXAPoker needs 14 more new hands before it can judge this leak. The retest after your drill needs 40 more "
         "new hands."},
        {"both need as many", LeakProgressVerdict::tooEarly, 40, 40,
         "OXAPoker needs 40 more new hands before it can judge this leak."},
        {"one more for the retest", LeakProgressVerdict::holding, 0, 1,
         "No clear change since Mar 4, judged on 80 new hands. OXAPoker checks again after every import. The retest "
         "after your drill needs 1 more new hand."},
        {"the retest is ready", LeakProgressVerdict::holding, 0, 0,
         "No clear change since Mar 4, judged on 80 new hands. OXAPoker checks again after every import."},
    };
    for (const Retest& row : retests) {
        Leak drilled = deepDiveLeak("limp", LeakLifecycle::recurring, LeakFixState::awaitingRetest);
        drilled.drillsCompleted = 1;
        // The retest starts counting at the present sample size, so no hand has been played
        // towards it yet and the full target is still outstanding. That lets retestRemaining
        // double as the target, with 0 meaning the retest is ready.
        drilled.retestStartSampleSize = drilled.sampleSize;
        drilled.retestTargetAdditionalSample = row.retestRemaining;
        drilled.progress = LeakProgress{
            {progressEpisode(civilNoon(2026, 3, 4), 38, {progressCheck(row.verdict, 37, row.checkRemaining, 80)})}};
        const auto drilledSummary = LeakProgressSummaryPresenter::summary(drilled, 40, today);
        EXPECT_EQ(Chart::progressModel(drilled, std::nullopt, std::nullopt, *drilledSummary)->thenNow.note, row.note)
            << row.reason;
    }
}

// Labels are centred on their marker, moved inside the limits, and then put into the lowest row
// where they fit. A label of width 60 at 100 covers 70 to 130. With a gap of 8 the next in that
// row may start at 138, so a centre of 168 fits and one of 160 goes to row 1.
TEST(LeakProgressMarkerLayout, PlacementsAndRows) {
    struct Row {
        const char* reason;
        std::vector<double> centres, widths;
        std::vector<Placement> expected;
    };
    const Row rows[] = {
        {"none", {}, {}, {}},
        {"100 apart share a row", {100, 200}, {60, 60}, {{70, 0}, {170, 0}}},
        {"60 apart clash", {100, 160}, {60, 60}, {{70, 0}, {130, 1}}},
        {"exactly the gap apart share the row", {100, 168}, {60, 60}, {{70, 0}, {138, 0}}},
        {"far right moves left, far left moves right", {590, 10}, {60, 20}, {{540, 0}, {32, 0}}},
        {"wider than the room starts at the left limit", {300}, {700}, {{32, 0}}},
        {"first fit goes back to row 0", {100, 140, 200}, {60, 60, 40}, {{70, 0}, {110, 1}, {180, 0}}},
        {"input order kept when unsorted", {200, 100}, {60, 60}, {{170, 0}, {70, 0}}},
        {"a missing width counts as 0", {100, 104}, {60}, {{70, 0}, {104, 1}}},
        {"unmeasured labels share a row only 8 apart", {100, 108, 112}, {}, {{100, 0}, {108, 0}, {112, 1}}},
    };
    for (const Row& row : rows) {
        // The left limit is 32, the right limit 600 and the gap 8. Results come back in the order
        // of the centres passed in, whatever their order along the axis.
        const auto placed = LeakProgressMarkerLayout::placements(row.centres, row.widths, 32, 600, 8);
        EXPECT_EQ(placed, row.expected) << row.reason;
    }
    EXPECT_EQ(LeakProgressMarkerLayout::rowCount({}), 0);
    // The count is the highest row plus one, not the number of distinct rows: rows 0 and 2 need
    // the height of three.
    EXPECT_EQ(LeakProgressMarkerLayout::rowCount({{0, 0}, {0, 2}}), 3);
}

// The margins follow from the figures: 37 on the left and 5 on the right leave 558 of 600, and a
// label band of 22 with 24 below for the dates leaves 194 of 240. One label row is reserved even
// without markers.
TEST(LeakProgressChartGeometry, SixHundredByTwoFortyAndItsFloors) {
    LeakProgressChartModel model;
    const auto plot = LeakProgressChartGeometry::make(model, 600, 240, {});
    EXPECT_EQ(plot.labelRows, 1);
    EXPECT_EQ(plot.plotWidth(), 558);
    EXPECT_EQ(plot.xPosition(0), 37);
    EXPECT_EQ(plot.xPosition(1), 595);
    EXPECT_EQ(plot.labelBand(), 22);
    EXPECT_EQ(plot.plotHeight(), 194);
    EXPECT_EQ(plot.yPosition(1), 22);
    EXPECT_EQ(plot.yPosition(0), 216);
    EXPECT_EQ(plot.xLabelY(), 228);

    // Smaller than its margins: 40 − 42 and 30 − 46 are both negative. The floor of 1 keeps the
    // axes from running backwards.
    const LeakProgressChartGeometry narrow{40, 30, 1};
    EXPECT_EQ(narrow.plotWidth(), 1);
    EXPECT_EQ(narrow.plotHeight(), 1);
}

TEST(LeakProgressChartGeometry, TwoMarkersOnOneDateTakeTwoRowsAndTheChartGrows) {
    LeakProgressChartModel model;
    model.markers = {{0.5, "Drill · Mar 2", LeakProgressTone::early}, {0.5, "Fixed · Mar 2", LeakProgressTone::positive}};
    // Without measured widths both labels count as 0 wide, but on the same date they are still
    // closer than the gap, so the second row is needed before anything is measured.
    const auto unmeasured = LeakProgressChartGeometry::make(model, 600, 240, {});
    EXPECT_EQ(unmeasured.labelRows, 2);
    const auto measured = LeakProgressChartGeometry::make(model, 600, 262, {{0, 80}, {1, 80}});
    EXPECT_EQ(measured.labelRows, 2);
    // Each extra row adds 22 to the height, 240 + 22 = 262, so the plot itself keeps its 194. Row
    // centres follow at 11 and 33.
    EXPECT_EQ(LeakProgressChartGeometry::plotHeightForRows(2), 262);
    EXPECT_EQ(measured.plotHeight(), 194);
    const auto labels = measured.markerLabels(model, {{0, 80}, {1, 80}});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].centreY, 11);
    EXPECT_EQ(labels[1].centreY, 33);
}

TEST(LeakProgressChartGeometry, CalloutsStandBesideTheirAnchorsInsideThePlot) {
    LeakProgressChartModel model;
    model.points = {{0, 0, 0, 0, false}, {1, 1, 1, 1, true}};
    // Only the first two labels name an existing point. Indexes 5 and −1 must be skipped without
    // reading outside the points.
    model.labels = {{0, "first"}, {1, "last"}, {5, "nowhere"}, {-1, "before"}};
    const LeakProgressChartGeometry plot{600, 240, 1};
    const auto callouts = plot.callouts(model, {40, 40}, 0);
    ASSERT_EQ(callouts.size(), 2u);
    // After its dot, above it.
    EXPECT_EQ(callouts[0].index, 0u);
    EXPECT_EQ(callouts[0].left, 37 + 10);
    EXPECT_EQ(callouts[0].centreY, 216 - 14);
    EXPECT_FALSE(callouts[0].alignTrailing);
    // At the plot's right end it ends at its dot; at its top there is no room above the dot
    // under the marker labels' band, so it goes below the dot rather than over it.
    EXPECT_EQ(callouts[1].index, 1u);
    EXPECT_EQ(callouts[1].left, 595 - 40);
    EXPECT_EQ(callouts[1].centreY, 22 + 14);
    EXPECT_TRUE(callouts[1].alignTrailing);
}

// No callout lies over a dot of the series but its own: a run of daily dots near the plot's top
// with the last session's callout, and a "now" figure among the last dots (the issue's "94.7% ·
// Jan 10 session" across the Jan 8 and 9 dots, "11.0 now · Jan 31" over Jan 27's).
TEST(LeakProgressChartGeometry, CalloutsKeepClearOfEveryDotButTheirOwn) {
    struct Row {
        const char* reason;
        std::vector<double> ys; // the dots, evenly along the axis
        std::optional<LeakProgressChartFigure> figure;
    };
    const Row rows[] = {
        {"dots along the top", {0.93, 0.96, 0.95, 0.97, 0.94, 0.96, 0.95, 0.98, 0.96, 0.947}, std::nullopt},
        {"the last dots climbing to the top", {0.5, 0.55, 0.6, 0.7, 0.8, 0.85, 0.9, 0.93, 0.96, 0.99}, std::nullopt},
        {"a now figure among the last dots", {0.2, 0.25, 0.22, 0.3, 0.28, 0.35, 0.3, 0.32, 0.3, 0.31},
         LeakProgressChartFigure{1, 0.29, "11.0 now · Jan 31", true}},
        {"dots along the bottom", {0.02, 0.0, 0.03, 0.01, 0.0, 0.02, 0.01, 0.0, 0.03, 0.01}, std::nullopt},
    };
    for (const Row& row : rows) {
        // At a width of 300 the plot is 258 wide, so ten dots are under 29 apart and a callout of
        // 128 spans more than four of them. Moving sideways is not enough there; the height has to
        // change too.
        for (const double width : {1000.0, 560.0, 300.0}) {
            SCOPED_TRACE(std::string(row.reason) + " at " + std::to_string(static_cast<int>(width)));
            LeakProgressChartModel model;
            for (size_t i = 0; i < row.ys.size(); ++i)
                model.points.push_back({static_cast<double>(i) / static_cast<double>(row.ys.size() - 1), row.ys[i],
                                        row.ys[i], row.ys[i], true});
            model.labels = {{static_cast<int64_t>(row.ys.size() - 1), "94.7% · Jan 10 session"}};
            if (row.figure) model.figures = {*row.figure};
            model.targetLine = 0.6;
            const LeakProgressChartGeometry plot{width, 240, 1};
            const auto callouts = plot.callouts(model, {128, 104}, 70);
            // The count is checked first, because dropping a callout would otherwise pass every
            // overlap check below.
            ASSERT_EQ(callouts.size(), row.figure ? 2u : 1u);
            for (const auto& callout : callouts) {
                for (size_t dot = 0; dot < model.points.size(); ++dot) {
                    // A session's callout belongs to a dot and may touch that one. A figure has
                    // its own marker instead, so its callout is checked against every dot.
                    if (!callout.isFigure && dot == static_cast<size_t>(model.labels[callout.index].pointIndex)) continue;
                    const double x = plot.xPosition(model.points[dot].x), y = plot.yPosition(model.points[dot].y);
                    // A dot is taken as 5 to each side and a text as 8 above and below its centre.
                    // The strict comparisons let edges touch.
                    EXPECT_FALSE(callout.left < x + 5 && x - 5 < callout.left + callout.width &&
                                 callout.centreY - 8 < y + 5 && y - 5 < callout.centreY + 8)
                        << (callout.isFigure ? "the figure's" : "the session's") << " callout lies over dot " << dot;
                }
                EXPECT_GE(callout.centreY - 8, plot.labelBand());
                EXPECT_LE(callout.centreY + 8, plot.labelBand() + plot.plotHeight());
            }
        }
    }
}

// A drill of today beside hands of an earlier year stands at the axis's end, where the "now"
// figure of the last hand is too: its dashed line never runs through the figure's callout, nor
// through a session's, at any width.
TEST(LeakProgressChartGeometry, NoCalloutIsDrawnAcrossAMarkersLine) {
    struct Row {
        const char* reason;
        double markerX;
        LeakProgressChartFigure figure;
    };
    const Row rows[] = {
        {"the drill and the now figure at the axis's end", 1, {1, 0.45, "45.5% now · Jan 5, 2024", true}},
        {"the now figure just before the drill", 1, {0.97, 0.45, "45.5% now · Jan 5, 2024", true}},
        {"a drill in the middle through the first-found figure", 0.5, {0.45, 0.6, "45.9% first found", false}},
    };
    for (const Row& row : rows) {
        // A plot of 300 has no room for both texts beside a line in its middle.
        for (const double width : {1000.0, 560.0}) {
            SCOPED_TRACE(std::string(row.reason) + " at " + std::to_string(static_cast<int>(width)));
            LeakProgressChartModel model;
            model.points = {{0, 0.47, 0.4, 0.55, false}, {0.5, 0.49, 0.42, 0.56, false}, {1, 0.45, 0.4, 0.5, true}};
            model.labels = {{2, "45.5% · Jan 5, 2024 session"}};
            model.figures = {row.figure};
            model.markers = {{row.markerX, "Drill · Dec 29, 2026", LeakProgressTone::early}};
            model.targetLine = 0.18;
            const auto plot = LeakProgressChartGeometry::make(model, width, 240, {{0, 120}});
            // At a width of 560 a marker at 1 has its line at x = 555, so the session's callout,
            // 150 wide, has to start at 404.5 or further left.
            const double line = plot.xPosition(row.markerX);
            const auto callouts = plot.callouts(model, {150, 130}, 70);
            ASSERT_EQ(callouts.size(), 2u);
            // Only the horizontal extent is compared. The line is taken to run the whole height,
            // so moving a callout up or down would not clear it.
            for (const auto& callout : callouts)
                EXPECT_FALSE(callout.left < line + 0.5 && line - 0.5 < callout.left + callout.width)
                    << (callout.isFigure ? "the figure's" : "the session's") << " callout runs across the line at "
                    << line << ": " << callout.left << " to " << callout.left + callout.width;
        }
    }
}

// Texts of the plot never lie over each other: two figures a few points apart near the plot's
// top, a session dot under them and the target label where the callouts would go.
TEST(LeakProgressChartGeometry, CalloutsKeepClearOfEachOtherTheTargetLabelAndTheFigures) {
    LeakProgressChartModel model;
    model.points = {{0, 0.5, 0.5, 0.5, false}, {0.96, 0.97, 0.97, 0.97, true}};
    // At a width of 300 these two figures are about 15 apart across and 5 apart in height, while
    // their texts are 104 and 142 wide, so the texts cannot simply sit beside their own markers.
    model.figures = {{0.94, 0.962, "96.2% first found", false}, {1, 0.935, "93.5% now · Aug 2, 2025", true}};
    model.targetLine = 0.6;
    model.markers = {{0.95, "Drill · Dec 28, 2026", LeakProgressTone::early}};
    for (const double width : {1000.0, 560.0, 300.0}) {
        SCOPED_TRACE(width);
        const auto plot = LeakProgressChartGeometry::make(model, width, 240, {{0, 110}});
        const auto callouts = plot.callouts(model, {104, 142}, 70);
        ASSERT_EQ(callouts.size(), 2u);
        // The box a text covers. The list below holds the two callouts first, then the target
        // label at index 2 and the marker label at 3, which are the numbers a failure prints.
        struct Ink {
            double left, top, right, bottom;
        };
        std::vector<Ink> inks;
        for (const auto& callout : callouts)
            inks.push_back({callout.left, callout.centreY - 8, callout.left + callout.width, callout.centreY + 8});
        const double target = plot.targetLabelCentreY(model);
        // The box from 40 to 110 is 70 wide, the same target label width that is passed to
        // callouts above. The two have to be changed together.
        inks.push_back({40, target - 8, 110, target + 8});
        for (const auto& marker : plot.markerLabels(model, {{0, 110}}))
            inks.push_back({marker.centreX - 55, marker.centreY - 8, marker.centreX + 55, marker.centreY + 8});
        // Each pair is compared once. Two boxes meet only if they overlap both across and in
        // height, so texts may share a column or a line.
        for (size_t i = 0; i < inks.size(); ++i) {
            EXPECT_GE(inks[i].left, 0) << i;
            EXPECT_LE(inks[i].right, width) << i;
            for (size_t j = i + 1; j < inks.size(); ++j)
                EXPECT_FALSE(inks[i].left < inks[j].right && inks[j].left < inks[i].right && inks[i].top < inks[j].bottom &&
                             inks[j].top < inks[i].bottom)
                    << i << " and " << j << " meet";
        }
        for (const auto& callout : callouts) {
            // Inside the plot, between the marker labels' band and the dates under it.
            EXPECT_GE(callout.centreY - 8, plot.labelBand());
            EXPECT_LE(callout.centreY + 8, plot.labelBand() + plot.plotHeight());
            // Off the other figure's marker.
            const auto& other = model.figures[1 - callout.index];
            const double ox = plot.xPosition(other.x), oy = plot.yPosition(other.y);
            EXPECT_FALSE(callout.left < ox + 6 && ox - 6 < callout.left + callout.width && callout.centreY - 8 < oy + 6 &&
                         oy - 6 < callout.centreY + 8);
        }
    }
}

} // namespace
} // namespace oxa
