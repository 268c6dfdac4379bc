/*
 * Checks how a leak's metric value and its target are turned into display text, a tone and gauge
 * positions. The cases build up in the order the presenter depends on: number formatting and unit
 * choice first, then the metric definition lookup, the target summary, and the comparison of a
 * value with its target. Full presentations of a leak with and without progress checks follow, and
 * then gauge fractions, threshold sentences and the raw strings of the tones. Expected strings are
 * spelled out in full, so a change of wording, unit or rounding shows up here. The specs are
 * shared constants, and a test that needs a variant copies one.
 */
#include "application/leakanalysis/LeakMetricPresenter.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using testing::progressLeak;
using testing::progressSpec;

// Each ordered comparison with this value is false, so it reaches whichever branch is left when no
// bound test succeeds.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Three metrics of the standard table: a gap in points, and two shares, one with only an
// above-target explanation and one with only a below-target explanation.
const LeakSpec gapSpec = progressSpec("preflop.passive", "vpip_pfr_gap", -5, 10);
const LeakSpec limpSpec = progressSpec("preflop.limp", "limping_rate", 0, 35);
const LeakSpec cbetSpec = progressSpec("cbet.rarely", "cbet_rate", 50, 100);
// Same bounds as `limpSpec`, so any difference between the two in the tests below comes from the
// failed metric lookup and not from the target.
const LeakSpec unknownSpec = progressSpec("x.unknown", "no_such_metric", 0, 35);

TEST(FormatLeakMetricValue, WritesOneDecimalInPercentOrPoints) {
    // Ties that a double holds exactly go to the even digit: 12.25 gives 12.2 and -4.25 gives
    // -4.2, where rounding half away from zero would give 12.3 and -4.3. The double nearest 0.05
    // lies slightly above it, so that one becomes 0.1.
    const std::vector<std::tuple<bool, double, std::string>> cases{
        {false, 12.5, "12.5%"}, {true, 3, "3.0 pts"},  {false, 0, "0.0%"},     {true, -4.25, "-4.2 pts"},
        {false, 27.46, "27.5%"}, {false, 12.25, "12.2%"}, {false, 100, "100.0%"}, {true, 0.05, "0.1 pts"},
    };
    for (const auto& [points, value, text] : cases) EXPECT_EQ(formatLeakMetricValue(points, value), text) << value;
}

// A missing spec and an unregistered metric both fall back to percent.
TEST(LeakMetricUsesPointValues, OnlyForRegisteredGapMetrics) {
    EXPECT_TRUE(leakMetricUsesPointValues(gapSpec));
    EXPECT_FALSE(leakMetricUsesPointValues(limpSpec));
    EXPECT_FALSE(leakMetricUsesPointValues(unknownSpec));
    EXPECT_FALSE(leakMetricUsesPointValues(std::nullopt));
}

TEST(LeakMetricPresenter, DefinitionsComeFromTheSharedStandardTable) {
    // Compares addresses: both calls must return the same table, not two equal ones.
    EXPECT_EQ(&LeakMetricPresenter::sharedRegistry(), &LeakMetricPresenter::sharedRegistry());
    // Pins the size of the table, so adding or removing a metric definition means changing this
    // number too.
    EXPECT_EQ(LeakMetricPresenter::sharedRegistry().definitionsByID.size(), 25u);
    ASSERT_TRUE(LeakMetricPresenter::definition(limpSpec));
    EXPECT_EQ(LeakMetricPresenter::definition(limpSpec)->presentation.eventLabel, "limps");
    // Exact match only.
    EXPECT_FALSE(LeakMetricPresenter::definition(progressSpec("a", "LIMPING_RATE", 0, 1)));
    // The trailing space is deliberate: ids are not trimmed before the lookup.
    EXPECT_FALSE(LeakMetricPresenter::definition(progressSpec("a", "limping_rate ", 0, 1)));
    EXPECT_FALSE(LeakMetricPresenter::definition(unknownSpec));

    EXPECT_EQ(LeakMetricPresenter::currentLabel(limpSpec), "Limped preflop");
    EXPECT_EQ(LeakMetricPresenter::currentLabel(unknownSpec), "Current value");

    EXPECT_FALSE(LeakMetricPresenter::valueIsShareOfSample(gapSpec));
    EXPECT_TRUE(LeakMetricPresenter::valueIsShareOfSample(limpSpec));
    // Without a definition the value counts as a share, which agrees with the percent unit such a
    // metric is shown in.
    EXPECT_TRUE(LeakMetricPresenter::valueIsShareOfSample(unknownSpec));
    EXPECT_TRUE(LeakMetricPresenter::valueIsShareOfSample(std::nullopt));
}

struct TargetCase {
    bool points;
    double minimum, maximum;
    // Expected label, value text, kind, and then the bounds as the summary reports them, which can
    // differ from the bounds passed in.
    LeakMetricPresenter::TargetSummary summary;
};

class LeakMetricTargetSummary : public ::testing::TestWithParam<TargetCase> {};

TEST_P(LeakMetricTargetSummary, NamesTheTarget) {
    const auto& c = GetParam();
    EXPECT_EQ(LeakMetricPresenter::targetSummary(c.points, c.minimum, c.maximum), c.summary)
        << c.minimum << ".." << c.maximum;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, LeakMetricTargetSummary,
    ::testing::Values(
        TargetCase{false, 0, 35, {"Target ceiling", "35.0%", LeakTargetKind::ceiling, 0, 35}},
        TargetCase{false, 20, 100, {"Target floor", "20.0%", LeakTargetKind::floor, 20, 100}},
        TargetCase{false, 20, 140, {"Target floor", "20.0%", LeakTargetKind::floor, 20, 100}},
        TargetCase{false, 15, 30, {"Target range", "15.0%-30.0%", LeakTargetKind::range, 15, 30}},
        TargetCase{false, 0, 100, {"Target range", "0.0%-100.0%", LeakTargetKind::range, 0, 100}},
        TargetCase{true, -5, 10, {"Target ceiling", "10.0 pts", LeakTargetKind::ceiling, 0, 10}},
        TargetCase{true, 5, 20, {"Target range", "5.0 pts-20.0 pts", LeakTargetKind::range, 5, 20}}));

TEST(LeakMetricPresenter, TargetSummaryOfASpecUsesItsUnit) {
    EXPECT_EQ(LeakMetricPresenter::targetSummary(gapSpec).valueText, "10.0 pts");
    EXPECT_EQ(LeakMetricPresenter::targetSummary(cbetSpec).valueText, "50.0%");
    EXPECT_EQ(LeakMetricPresenter::targetSummary(unknownSpec).valueText, "35.0%");
}

// Only the label and kind are checked: bounds that are not numbers compare unequal even to
// themselves, so comparing whole summaries could not succeed.
TEST(LeakMetricPresenter, NotANumberBoundsAreARange) {
    const auto summary = LeakMetricPresenter::targetSummary(false, nan, nan);
    EXPECT_EQ(summary.label, "Target range");
    EXPECT_EQ(summary.kind, LeakTargetKind::range);
}

struct ComparisonCase {
    // Also becomes the test's name through `CaseName`, so names must stay distinct once
    // punctuation and spaces have turned into underscores.
    const char* name;
    std::optional<LeakSpec> spec;
    // The bounds are passed separately from the spec and may differ from its threshold, as with
    // `cbetSpec` judged against 50..99. The spec supplies the explanation after the dash.
    double value, minimum, maximum;
    std::string text;
    LeakMetricComparisonTone tone;
};

class LeakMetricComparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(LeakMetricComparison, PlacesTheValueAgainstTheTarget) {
    const auto& c = GetParam();
    EXPECT_EQ(LeakMetricPresenter::comparison(c.spec, c.value, c.minimum, c.maximum),
              (LeakMetricPresenter::Comparison{c.text, c.tone}))
        << c.name;
}

// Both ends of a target are inside it: 15 and 30 both lie within 15..30. A difference is taken
// between the rounded figures: 46.04 over 27.96 shows as 46.0 and 28.0, hence 18.0, while the raw
// difference of 18.08 would read 18.1. The explanation is added only if the metric has one for
// that direction. A value that is not a number is neither below nor above, so it ends up inside.
INSTANTIATE_TEST_SUITE_P(
    Values, LeakMetricComparison,
    ::testing::Values(
        ComparisonCase{"above a ceiling, with the explanation", limpSpec, 42, 0, 35,
                       "7.0 points above target - playing too passively", LeakMetricComparisonTone::warning},
        ComparisonCase{"above without a spec", std::nullopt, 42, 0, 35, "7.0 points above target",
                       LeakMetricComparisonTone::warning},
        ComparisonCase{"above a metric without an above explanation", cbetSpec, 120, 50, 99,
                       "21.0 points above target", LeakMetricComparisonTone::warning},
        ComparisonCase{"unregistered metric", unknownSpec, 42, 0, 35, "7.0 points above target",
                       LeakMetricComparisonTone::warning},
        ComparisonCase{"below a floor, with the explanation", cbetSpec, 45.8, 50, 100,
                       "4.2 points below target - missing profitable entries or bets",
                       LeakMetricComparisonTone::warning},
        ComparisonCase{"below a metric without a below explanation", limpSpec, 1, 5, 35, "4.0 points below target",
                       LeakMetricComparisonTone::warning},
        // Beside "20.0%" and a target of "52.2%" the gap is 32.2 points, not the 32.3 the unrounded
        // figures give.
        ComparisonCase{"below: the difference of the figures shown", limpSpec, 19.96, 52.24, 100,
                       "32.2 points below target", LeakMetricComparisonTone::warning},
        ComparisonCase{"above: the difference of the figures shown", std::nullopt, 46.04, 0, 27.96,
                       "18.0 points above target", LeakMetricComparisonTone::warning},
        ComparisonCase{"a gap metric still counts points", gapSpec, 13.5, -5, 10,
                       "3.5 points above target - playing too passively", LeakMetricComparisonTone::warning},
        ComparisonCase{"on the lower end of a range", std::nullopt, 15, 15, 30, "Inside target range",
                       LeakMetricComparisonTone::positive},
        ComparisonCase{"on the upper end of a range", std::nullopt, 30, 15, 30, "Inside target range",
                       LeakMetricComparisonTone::positive},
        ComparisonCase{"on a ceiling", std::nullopt, 35, 0, 35, "Inside target", LeakMetricComparisonTone::positive},
        ComparisonCase{"on a floor", std::nullopt, 20, 20, 100, "Inside target", LeakMetricComparisonTone::positive},
        ComparisonCase{"not a number", std::nullopt, nan, 15, 30, "Inside target range",
                       LeakMetricComparisonTone::positive}),
    testing::CaseName{});

TEST(LeakMetricPresenter, PresentsTheDetectionFiguresOfALeak) {
    // No progress is set, so the figures come from the leak itself: the last two arguments are the
    // event count and the frequency, both 42, and only the frequency is displayed.
    const auto leak = progressLeak("preflop.limp", {0, 35}, Date{0}, LeakFixState::awareness, 100,
                                   LeakSampleKind::hands, 42, 42);
    const LeakMetricPresentation expected{"Limped preflop", 42,  "42.0%", "Target ceiling",
                                          "35.0%",          LeakTargetKind::ceiling, 0, 35,
                                          "7.0 points above target - playing too passively",
                                          LeakMetricComparisonTone::warning};
    const auto presented = LeakMetricPresenter::presentation(leak, limpSpec);
    // Compared field by field, so a failure names the field that differs.
    EXPECT_EQ(presented.currentLabel, expected.currentLabel);
    EXPECT_EQ(presented.currentValue, expected.currentValue);
    EXPECT_EQ(presented.currentValueText, expected.currentValueText);
    EXPECT_EQ(presented.targetLabel, expected.targetLabel);
    EXPECT_EQ(presented.targetValueText, expected.targetValueText);
    EXPECT_EQ(presented.targetKind, expected.targetKind);
    EXPECT_EQ(presented.targetMinValue, expected.targetMinValue);
    EXPECT_EQ(presented.targetMaxValue, expected.targetMaxValue);
    EXPECT_EQ(presented.comparisonText, expected.comparisonText);
    EXPECT_EQ(presented.comparisonTone, expected.comparisonTone);
}

TEST(LeakMetricPresenter, PresentsTheLatestProgressCheckWhenUsable) {
    // At detection the gap was 14 against a ceiling of 10, which would read as above target. The
    // check added below has other numbers for both, so the assertions can tell which source was
    // used.
    auto leak = progressLeak("preflop.passive", {0, 10}, Date{0}, LeakFixState::awareness, 100,
                             LeakSampleKind::hands, 5, 14);
    LeakProgressEpisode episode{Date{0}, {14, 100, 5}, std::nullopt, std::nullopt, {}, std::nullopt};
    episode.checks.push_back(LeakProgressCheck{Date{1}, Date{1}, LeakProgressVerdict::improving, {8.5, 60, 3},
                                               {-5, 12}, 0.9, 0.1, 0.4, 0, 60, std::nullopt});
    // The episode is copied here, so its check has to be added before this line.
    leak.progress = LeakProgress{{episode}};

    const auto presented = LeakMetricPresenter::presentation(leak, gapSpec);
    EXPECT_EQ(presented.currentLabel, "VPIP-PFR gap");
    EXPECT_EQ(presented.currentValueText, "8.5 pts");
    EXPECT_EQ(presented.targetValueText, "12.0 pts"); // the check's target, not the leak's
    EXPECT_EQ(presented.comparisonText, "Inside target");
    EXPECT_EQ(presented.comparisonTone, LeakMetricComparisonTone::positive);

    // The same check is still read without a spec. Only the label and the unit fall back, turning
    // 8.5 points into 8.5%.
    const auto withoutSpec = LeakMetricPresenter::presentation(leak, std::nullopt);
    EXPECT_EQ(withoutSpec.currentLabel, "Current value");
    EXPECT_EQ(withoutSpec.currentValueText, "8.5%");
}

TEST(LeakMetricPresentation, GaugePositions) {
    LeakMetricPresentation presentation;
    // Fractions are the value over 100, held within 0 and 1, so 150 fills the gauge and -3 leaves
    // it empty.
    const std::vector<std::pair<double, double>> fractions{{150, 1}, {-3, 0}, {nan, 0}, {42, 0.42}, {100, 1}};
    for (const auto& [value, fraction] : fractions) {
        presentation.currentValue = value;
        EXPECT_DOUBLE_EQ(presentation.currentFraction(), fraction) << value;
    }
    // Infinity gives 0 although 150 gives 1, so it must not simply be clamped as a large number.
    EXPECT_EQ(LeakMetricPresentation::fraction(std::numeric_limits<double>::infinity()), 0);

    presentation.targetMinValue = 10;
    presentation.targetMaxValue = 30;
    // The target's marker sits at the middle of a range, (10 + 30) / 2 = 20, at the maximum of a
    // ceiling and at the minimum of a floor.
    const std::vector<std::pair<LeakTargetKind, double>> targets{
        {LeakTargetKind::range, 20}, {LeakTargetKind::ceiling, 30}, {LeakTargetKind::floor, 10}};
    for (const auto& [kind, value] : targets) {
        presentation.targetKind = kind;
        EXPECT_EQ(presentation.targetValue(), value);
        EXPECT_DOUBLE_EQ(presentation.targetFraction(), value / 100);
    }
}

TEST(LeakMetricPresenter, ThresholdSentences) {
    // Copies `limpSpec` and makes it follow a graded range. The sentence then quotes no number,
    // and the bound alone chooses between "below" and "above".
    auto graded = [](std::vector<GradingStat> stats, GradingLeakThreshold::Baseline::Bound bound) {
        LeakSpec spec = limpSpec;
        spec.followsGradedRange = GradingLeakThreshold::Baseline{std::move(stats), std::nullopt, bound};
        return spec;
    };
    using Bound = GradingLeakThreshold::Baseline::Bound;
    // In graded sentences "gap" or "rate" follows from the listed stats, not from the spec's
    // metric: the gap stat alone, or an empty list, says "gap", and a second stat beside it says
    // "rate". Ungraded specs quote the limiting bound in the metric's unit and say "rate" even for
    // `gapSpec`.
    const std::vector<std::pair<LeakSpec, std::string>> cases{
        {graded({GradingStat::vpipPfrGap}, Bound::lower),
         "when your gap is below the healthy range for the tables you play"},
        {graded({}, Bound::upper), "when your gap is above the healthy range for the tables you play"},
        {graded({GradingStat::vpipPfrGap, GradingStat::vpip}, Bound::upper),
         "when your rate is above the healthy range for the tables you play"},
        {graded({GradingStat::firstInRaise}, Bound::lower),
         "when your rate is below the healthy range for the tables you play"},
        {limpSpec, "if your rate rises above 35.0%"},
        {cbetSpec, "if your rate falls below 50.0%"},
        {progressSpec("x", "cbet_rate", 15, 30), "if your rate falls outside 15.0%-30.0%"},
        {gapSpec, "if your rate rises above 10.0 pts"},
    };
    for (const auto& [spec, sentence] : cases) EXPECT_EQ(LeakMetricPresenter::thresholdSentence(spec), sentence);
}

// The tones must survive a round trip through their raw strings. Parsing is case-sensitive, and an
// unrecognized string yields no tone instead of a default.
TEST(LeakMetricComparisonTone, RawValues) {
    for (const auto tone :
         {LeakMetricComparisonTone::positive, LeakMetricComparisonTone::warning, LeakMetricComparisonTone::neutral})
        EXPECT_EQ(leakMetricComparisonToneFromRaw(rawValue(tone)), tone);
    EXPECT_EQ(rawValue(LeakMetricComparisonTone::warning), "warning");
    EXPECT_FALSE(leakMetricComparisonToneFromRaw("Positive"));
    EXPECT_FALSE(leakMetricComparisonToneFromRaw(""));
}

} // namespace
} // namespace oxa
