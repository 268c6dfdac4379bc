/*
 * Checks how a leak's stored progress turns into the verdict, texts, dates and track positions of
 * a summary. Most tests build a leak through leakWith, hand it to the presenter with a minimum
 * sample and a current date, and compare fields of the optional result. The verdict picks the
 * wording, while the episode's baseline and its checks supply the numbers. Further tests call the
 * date and percent helpers directly, and the last one reads the summary as JSON. Date texts depend
 * on the current date passed in and on the ICU default zone, so both count as input.
 */
#include "../text/IcuDefaultsGuard.h"
#include "LeakDeepDiveTestSupport.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using testing::civilNoon;
using testing::today;
using testing::deepDiveLeak;
using testing::progressCheck;
using testing::progressEpisode;

// Start of most episodes here, hence the "since Mar 4" in the expected texts. It carries no year
// because today falls in 2026 as well.
const Date baselineDay = civilNoon(2026, 3, 4);

// An empty list still sets leak.progress, which is how a leak with progress but no episode is
// built. The kind decides the unit in the texts: hands reads as "hands", opportunities as "spots".
Leak leakWith(std::vector<LeakProgressEpisode> episodes, LeakSampleKind kind = LeakSampleKind::hands) {
    Leak leak = deepDiveLeak("limp", LeakLifecycle::new_, LeakFixState::awareness, kind);
    leak.progress = LeakProgress{std::move(episodes)};
    return leak;
}

// There are two ways to have nothing to show: progress that was never set, and progress with an
// empty episode list. Both give an empty optional, so a caller has to test the result before
// reading it.
TEST(LeakProgressSummaryPresenter, NoneWithoutProgressOrEpisode) {
    EXPECT_FALSE(LeakProgressSummaryPresenter::summary(deepDiveLeak("limp"), 40, today));
    EXPECT_FALSE(LeakProgressSummaryPresenter::summary(leakWith({}), 40, today));
}

// With no check yet, the whole minimum of 40 is still to come: remainingSample is 40, the text
// counts 0 of 40, and the date is the episode's baseline.
TEST(LeakProgressSummaryPresenter, EpisodeWithoutChecksIsTooEarly) {
    const auto summary = LeakProgressSummaryPresenter::summary(leakWith({progressEpisode(baselineDay, 40)}), 40, today);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->verdict, LeakProgressVerdict::tooEarly);
    EXPECT_EQ(summary->badgeText, "Too early");
    EXPECT_EQ(summary->tone, LeakProgressTone::early);
    EXPECT_EQ(summary->changeText, "0 of 40 new hands");
    EXPECT_EQ(summary->newSampleText, "+0 new hands");
    EXPECT_EQ(summary->remainingSample, 40);
    EXPECT_EQ(summary->sinceDate, baselineDay);
    EXPECT_EQ(summary->sinceText, "since Mar 4");
    EXPECT_EQ(summary->changeSinceText(), "0 of 40 new hands since Mar 4");
    // There is no current value to set against the baseline, so the share is absent, which is not
    // the same as a share of 0.
    EXPECT_FALSE(summary->gapClosedShare);
    // A baseline of 40 lies 10 above the band of 0...30. As the only point outside the band it
    // takes the outermost position, 0.375, and now stays empty because no check has measured one.
    EXPECT_EQ(summary->track, (LeakProgressTrack{0.375, std::nullopt}));
    EXPECT_EQ(summary->sampleUnit, "hands");
    EXPECT_FALSE(summary->hasReturned);

    // A baseline of 20 is already inside the band, so its marker sits at the target end, 1.0.
    const auto inside = LeakProgressSummaryPresenter::summary(leakWith({progressEpisode(baselineDay, 20)}), 40, today);
    EXPECT_EQ(inside->track, (LeakProgressTrack{1.0, std::nullopt}));
}

// The total is the larger of the minimum and the check's remaining count, and the done part is the
// total minus what remains. Here max(40, 25) = 40 and 40 - 25 = 15.
TEST(LeakProgressSummaryPresenter, TooEarlyCountsTowardTheLargerOfMinimumAndRemaining) {
    const auto partway = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 40, {progressCheck(LeakProgressVerdict::tooEarly, 35, 25, 15)})}), 40, today);
    EXPECT_EQ(partway->changeText, "15 of 40 new hands");
    // Now 60 remain, more than the minimum, so the total is 60 and 60 - 60 = 0 are done. The
    // check's own count of 15 since the start does not enter the text; the case above cannot show
    // that, as both ways give 15 there.
    const auto beyond = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 40, {progressCheck(LeakProgressVerdict::tooEarly, 35, 60, 15)})}), 40, today);
    EXPECT_EQ(beyond->changeText, "0 of 60 new hands");
    EXPECT_EQ(beyond->remainingSample, 60);
}

// A gap is how far a value lies outside the band, and 0 inside it. The share is (baseline gap -
// current gap) / baseline gap: 38 to 37 gives (8 - 7) / 8 = 0.125, and a gap that grew gives a
// negative share.
struct GapCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    std::string name;
    LeakProgressVerdict verdict;
    double baseline;
    double current;
    // Empty when the baseline lies inside the band, because its gap of 0 cannot be a divisor.
    std::optional<double> share;
    // The verdict chooses "closed" or "widened" and the share gives only the size, so improving
    // with -0.5 still reads "Gap closed 50%". An empty share counts as 0%. A widening of -1.0
    // stays in percent, while one of -4.0 is told in points.
    std::string changeText;
    // The band sits at 1.0 and the point farther from it at 0.375; the other lands at 1 - 0.625 *
    // gap / larger gap. For 40 to 42.5 the gaps are 10 and 12.5, so start is 1 - 0.625 * 0.8 = 0.5
    // and now is 0.375.
    LeakProgressTrack track;
};

class LeakProgressSummaryGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(LeakProgressSummaryGapTest, ShareTextAndTrack) {
    const GapCase& c = GetParam();
    // The minimum sample is 0 because every verdict in this table is a judged one, whose text does
    // not count toward a minimum.
    const auto summary = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, c.baseline, {progressCheck(c.verdict, c.current)})}), 0, today);
    ASSERT_TRUE(summary);
    // Presence has to agree first, since the dereference below needs a value on both sides.
    ASSERT_EQ(summary->gapClosedShare.has_value(), c.share.has_value());
    if (c.share) {
        EXPECT_DOUBLE_EQ(*summary->gapClosedShare, *c.share);
    }
    EXPECT_EQ(summary->changeText, c.changeText);
    // Positions such as 0.5833333333333333 have no exact binary form, so the comparison allows a
    // few units in the last place.
    EXPECT_DOUBLE_EQ(summary->track.start, c.track.start);
    // Stops the test before an empty optional is dereferenced. The expected side has no such
    // check, so each new GapCase must set track.now.
    ASSERT_TRUE(summary->track.now);
    EXPECT_DOUBLE_EQ(*summary->track.now, *c.track.now);
}

// The band is 0...30: a value of 38 lies 8 above it.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, LeakProgressSummaryGapTest,
    ::testing::Values(
        GapCase{"ImprovingHalfRoundsUp",
                LeakProgressVerdict::improving,
                38,
                37,
                0.125,
                "Gap closed 13%",
                {0.375, 0.453125}},
        GapCase{"GettingWorse", LeakProgressVerdict::gettingWorse, 40, 42.5, -0.25, "Gap widened 25%", {0.5, 0.375}},
        GapCase{"ImprovingWithNegativeShareReadsClosed",
                LeakProgressVerdict::improving,
                40,
                45,
                -0.5,
                "Gap closed 50%",
                {0.5833333333333333, 0.375}},
        GapCase{
            "BaselineInsideBand", LeakProgressVerdict::improving, 20, 35, std::nullopt, "Gap closed 0%", {1.0, 0.375}},
        GapCase{"BothInsideBand", LeakProgressVerdict::holding, 20, 25, std::nullopt, "Inside the noise", {1.0, 1.0}},
        GapCase{"FixedCarriesShare", LeakProgressVerdict::fixed, 40, 20, 1.0, "Inside the target", {0.375, 1.0}},
        // A gap of 0.25 grown to 1.25 "widened 400%": the points it moved say what happened.
        GapCase{"GettingWorseFromAGapNearZero",
                LeakProgressVerdict::gettingWorse,
                30.25,
                31.25,
                -4.0,
                "Gap widened 1.0 pts",
                {0.875, 0.375}},
        GapCase{"AGapDoubledStaysInPercent",
                LeakProgressVerdict::gettingWorse,
                34,
                38,
                -1.0,
                "Gap widened 100%",
                {0.6875, 0.375}}),
    [](const auto& info) { return info.param.name; });

// "since Jan 10" reads as this year's: a date of another year, or dates across years, carry it.
TEST(LeakProgressSummaryPresenter, DatesOfAnotherYearCarryTheirYear) {
    // throughHand becomes the check's throughHandAt, and now is the date of reading. If either
    // falls in another year than the baseline, the baseline is written with its year.
    struct Case {
        const char* name;
        Date baseline;
        Date throughHand;
        Date now;
        const char* since;
    };
    const std::vector<Case> cases{
        {"hands across years", civilNoon(2023, 1, 10), civilNoon(2025, 8, 2), today, "since Jan 10, 2023"},
        {"hands of an earlier year", civilNoon(2023, 1, 10), civilNoon(2023, 8, 2), today, "since Jan 10, 2023"},
        {"hands of this year", civilNoon(2026, 1, 10), civilNoon(2026, 8, 2), today, "since Jan 10"},
        {"the new year just begun", civilNoon(2025, 12, 20), civilNoon(2026, 1, 5), civilNoon(2026, 1, 6),
         "since Dec 20, 2025"},
    };
    for (const Case& row : cases) {
        // From 30.3 to 31.3 the gap grows from 0.3 to 1.3, a share of about -3.3, so the change
        // reads as 1.0 pts in each row and only the date part varies.
        LeakProgressCheck check = progressCheck(LeakProgressVerdict::gettingWorse, 31.3);
        check.throughHandAt = row.throughHand;
        const auto summary =
            LeakProgressSummaryPresenter::summary(leakWith({progressEpisode(row.baseline, 30.3, {check})}), 40, row.now);
        ASSERT_TRUE(summary) << row.name;
        EXPECT_EQ(summary->sinceText, row.since) << row.name;
        EXPECT_EQ(summary->changeSinceText(), std::string("Gap widened 1.0 pts ") + row.since) << row.name;
    }

    // The second argument asks for the year; left out, the text has only month and day.
    EXPECT_EQ(LeakProgressSummaryPresenter::shortDateText(civilNoon(2012, 3, 4), true), "Mar 4, 2012");
    // One date in the current year is not enough: the other, in 2012, still calls for years.
    EXPECT_TRUE(LeakProgressSummaryPresenter::needsYear({civilNoon(2012, 3, 4), civilNoon(2025, 3, 4)}, civilNoon(2025, 6, 1)));
    EXPECT_FALSE(LeakProgressSummaryPresenter::needsYear({civilNoon(2025, 1, 4), civilNoon(2025, 12, 4)}, civilNoon(2025, 12, 5)));
    // These dates share a year with each other but not with today, so they need it too.
    EXPECT_TRUE(LeakProgressSummaryPresenter::needsYear({civilNoon(2025, 1, 4), civilNoon(2025, 12, 4)}, today));
    EXPECT_FALSE(LeakProgressSummaryPresenter::needsYear({}, today));
}

// The verdict line names what the verdict rests on: every new spot since the baseline, or the
// newest of them; a fix, the check that found it inside; a change the newest hands went back on
// is named with them, never as noise.
TEST(LeakProgressSummaryPresenter, TheVerdictLineNamesTheSpotsItRestsOn) {
    struct Row {
        const char* reason;
        // Oldest check first. The last one gives the current state, and for a fix the earlier ones
        // decide which sample is named.
        std::vector<LeakProgressCheck> checks;
        const char* verdictText;
        // True only when the newest hands undo a change the whole sample still shows, so the other
        // rows leave the default.
        bool held = false;
    };
    // judged is the sample the verdict was measured on and since is the count from the baseline.
    // When they are equal the line says "3,000 new spots"; with 2,000 judged out of 3,200 it says
    // "the latest 2,000 spots".
    const auto check = [](LeakProgressVerdict verdict, double value, int64_t judged, int64_t since,
                          std::optional<LeakProgressMeasurement> window = std::nullopt) {
        LeakProgressCheck made = progressCheck(verdict, value, 0, since);
        made.measurement.sampleSize = judged;
        made.recentWindow = window;
        return made;
    };
    using V = LeakProgressVerdict;
    // A fix names the first check of the unbroken run of fixed checks at the end: 3,000 followed
    // by 40 names 3,000. An improving check in between starts a new run, so the last fix names its
    // own 3,500. In the row with a window, 35 closes half of the gap of 10, but the newest 120
    // spots measure 39, next to the baseline of 40.
    const Row rows[] = {
        {"every new spot", {check(V::improving, 35, 3000, 3000)}, "Gap closed 50% since Mar 4, judged on 3,000 new spots"},
        {"one new spot", {check(V::holding, 40, 1, 1)}, "Inside the noise since Mar 4, judged on 1 new spot"},
        {"the newest of a resampled metric's spots", {check(V::gettingWorse, 45, 2000, 3200)},
         "Gap widened 50% since Mar 4, judged on the latest 2,000 spots"},
        {"the newest hands went back", {check(V::holding, 35, 2200, 2200, LeakProgressMeasurement{39, 120, 47})},
         "Gap closed 50% since Mar 4, but the latest 120 spots are back near the old rate", true},
        {"a fix rests on the check that found it, not on the few spots after it",
         {check(V::fixed, 20, 3000, 3000), check(V::fixed, 22, 40, 40)},
         "Inside the target since Mar 4, judged on 3,000 new spots"},
        {"a fix without a spot after it", {check(V::fixed, 20, 3000, 3000), check(V::fixed, 0, 0, 0)},
         "Inside the target since Mar 4, judged on 3,000 new spots"},
        {"fixed again after a target that no longer took it in", {check(V::fixed, 20, 3000, 3000),
          check(V::improving, 20, 3000, 3000), check(V::fixed, 19, 3500, 3500)},
         "Inside the target since Mar 4, judged on 3,500 new spots"},
        {"too early names nothing", {progressCheck(V::tooEarly, 0, 40, 0)}, "0 of 40 new spots since Mar 4"},
    };
    for (const Row& row : rows) {
        // The minimum of 40 matters only to the last row, where 40 remaining gives 0 of 40.
        const auto summary = LeakProgressSummaryPresenter::summary(
            leakWith({progressEpisode(baselineDay, 40, row.checks)}, LeakSampleKind::opportunities), 40, today);
        ASSERT_TRUE(summary) << row.reason;
        EXPECT_EQ(summary->verdictText, row.verdictText) << row.reason;
        EXPECT_EQ(summary->heldByNewestHands, row.held) << row.reason;
    }
}

// A recorded fix date replaces the baseline as the start of the "since" text. The verdict alone
// does not move it: without that date, a fixed episode still counts from its baseline.
TEST(LeakProgressSummaryPresenter, FixedRunsFromTheFixDate) {
    const Date fixedAt = civilNoon(2026, 4, 10);
    const auto withFix = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 40, {progressCheck(LeakProgressVerdict::fixed, 20)}, fixedAt)}), 0, today);
    EXPECT_EQ(withFix->sinceDate, fixedAt);
    EXPECT_EQ(withFix->sinceText, "since Apr 10");
    EXPECT_EQ(withFix->tone, LeakProgressTone::positive);
    const auto withoutFix = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 40, {progressCheck(LeakProgressVerdict::fixed, 20)})}), 0, today);
    EXPECT_EQ(withoutFix->sinceDate, baselineDay);
}

TEST(LeakProgressSummaryPresenter, NewSampleTextSingularForOne) {
    // sinceStart is the check's count of new sample since the episode began. Empty means not
    // recorded, which differs from 0 and makes the text fall back to the check's sample size.
    const auto text = [](std::optional<int64_t> sinceStart) {
        return LeakProgressSummaryPresenter::summary(
                   leakWith({progressEpisode(baselineDay, 40,
                                             {progressCheck(LeakProgressVerdict::holding, 35, 0, sinceStart)})},
                            LeakSampleKind::opportunities),
                   0, today)
            ->newSampleText;
    };
    EXPECT_EQ(text(1), "+1 new spot");
    EXPECT_EQ(text(2), "+2 new spots");
    EXPECT_EQ(text(std::nullopt), "+80 new spots"); // the check's own sample without a count since the start
}

// The earlier episode, fixed from a baseline of 60, only makes hasReturned true. The numbers come
// from the second one: gaps of 8 and 7, a share of 0.125, rounded to 13%.
TEST(LeakProgressSummaryPresenter, ReturnedLeakUsesOnlyItsLatestEpisode) {
    const Date secondBaseline = civilNoon(2026, 6, 1);
    const auto summary = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 60, {progressCheck(LeakProgressVerdict::fixed, 20)}, baselineDay),
                  progressEpisode(secondBaseline, 38, {progressCheck(LeakProgressVerdict::improving, 37)})}),
        0, today);
    EXPECT_TRUE(summary->hasReturned);
    EXPECT_EQ(summary->sinceDate, secondBaseline);
    EXPECT_EQ(summary->changeText, "Gap closed 13%");
}

TEST(LeakProgressSummaryPresenter, ShortDateIgnoresTheLocale) {
    EXPECT_EQ(LeakProgressSummaryPresenter::shortDateText(civilNoon(2026, 3, 4)), "Mar 4");
    EXPECT_EQ(LeakProgressSummaryPresenter::shortDateText(civilNoon(2026, 12, 25)), "Dec 25");
}

// The zone has to be read on each call. A formatter that kept the first row's zone would print Mar
// 4 for Kiritimati, where noon UTC is already 02:00 on Mar 5; in Pago Pago it is 01:00 on Mar 4.
TEST(LeakProgressSummaryPresenter, ShortDateIsTheDayInTheZoneOfTheCall) {
    // One moment, noon UTC on Mar 4, read one after the other in each row's zone and locale.
    const Date moment = civilNoon(2026, 3, 4);
    const struct {
        const char* locale;
        const char* zone;
        const char* expected;
    } rows[] = {
        {"en_US", "UTC", "Mar 4"},
        {"en_US", "Pacific/Kiritimati", "Mar 5"}, // UTC+14
        {"de_DE", "Pacific/Pago_Pago", "Mar 4"},  // UTC-11, the locale's own month names unused
        {"ja_JP", "Pacific/Kiritimati", "Mar 5"},
    };
    for (const auto& row : rows) {
        // Scoped to one pass of the loop, so a row's defaults are in place just for its own
        // expectation.
        const testing::IcuDefaultsGuard guard(row.locale, row.zone);
        EXPECT_EQ(LeakProgressSummaryPresenter::shortDateText(moment), row.expected) << row.zone << " " << row.locale;
    }
}

// The sign is dropped and halves round up in size: -0.125 is 12.5 percent and becomes 13.
// Direction is left to the wording around the number.
TEST(LeakProgressSummaryPresenter, PercentIsBoundedAndZeroWhenNotFinite) {
    EXPECT_EQ(LeakProgressSummaryPresenter::percentOfShare(-0.125), 13);
    EXPECT_EQ(LeakProgressSummaryPresenter::percentOfShare(std::nullopt), 0);
    // NaN compares false with any bound, so a clamp by comparisons would let it through; it needs
    // its own test.
    EXPECT_EQ(LeakProgressSummaryPresenter::percentOfShare(std::numeric_limits<double>::quiet_NaN()), 0);
    // Converting a double that does not fit the integer type is undefined in C++, so the size is
    // capped at 10^15 before it can matter.
    EXPECT_EQ(LeakProgressSummaryPresenter::percentOfShare(-1e300), 1'000'000'000'000'000);
}

// Enums are written as strings such as "getting_worse", so a renamed value would change the JSON.
// The numbers keep their sign: from 40 to 42.5 the share is -0.25, although the text shows it
// without a minus.
TEST(LeakProgressSummary, JSONWritesVerdictAndToneAsStoredValues) {
    const auto summary = LeakProgressSummaryPresenter::summary(
        leakWith({progressEpisode(baselineDay, 40, {progressCheck(LeakProgressVerdict::gettingWorse, 42.5)})}), 0, today);
    const Json json = *summary;
    EXPECT_EQ(json["verdict"], "getting_worse");
    EXPECT_EQ(json["tone"], "negative");
    EXPECT_EQ(json["gapClosedShare"], -0.25);
    EXPECT_EQ(json["track"]["now"], 0.375);
}

} // namespace
} // namespace oxa
