/*
 * Checks how a leak's sample size turns into a strength band, a label and the texts shown beside
 * it. The tests build a leak reading and an optional spec, pass both to LeakSamplePresenter, and
 * compare the result with fixed values. The spec supplies the minimum sample and the metric, while
 * the reading supplies the counts and the percentage. Without a usable spec the presenter falls
 * back to a low band, a generic event word or no share text. The last test covers the band's raw
 * values and its JSON form.
 */
#include "application/leakanalysis/LeakSampleStrength.h"

#include "LeakProgressTrackerFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

using testing::progressLeak;
using testing::progressSpec;

// The defaults are fillers for tests that look at the sample size alone. A test that reads the
// event count or the percentage passes its own, so changing a default leaves the expected texts as
// they are.
Leak sampled(int64_t sampleSize, LeakSampleKind kind = LeakSampleKind::opportunities, int64_t events = 10,
             double frequency = 30) {
    return progressLeak("leak.a", {0, 35}, Date{0}, LeakFixState::awareness, sampleSize, kind, events, frequency);
}

TEST(LeakSamplePresenter, BandsByTheRatioToTheMinimumSample) {
    const auto spec = progressSpec("leak.a", "cbet_rate", 50, 100, 50);
    // With a minimum of 50, medium starts at twice the minimum and high at four times: 100 / 50 =
    // 2 is medium, 199 / 50 = 3.98 is still medium, and 200 / 50 = 4 is high. The pairs sit on
    // both sides of each limit, so a change from >= to > would show.
    const std::vector<std::pair<int64_t, LeakSampleStrengthBand>> cases{
        {200, LeakSampleStrengthBand::high},   {1000, LeakSampleStrengthBand::high},
        {199, LeakSampleStrengthBand::medium}, {100, LeakSampleStrengthBand::medium},
        {99, LeakSampleStrengthBand::low},     {0, LeakSampleStrengthBand::low},
    };
    for (const auto& [sample, band] : cases) {
        EXPECT_EQ(LeakSamplePresenter::band(sampled(sample), spec), band) << sample;
        // A sample is sufficient from medium upwards, so this has to move together with the band
        // limits.
        EXPECT_EQ(LeakSamplePresenter::hasSufficientSample(sampled(sample), spec), band != LeakSampleStrengthBand::low)
            << sample;
    }
    EXPECT_EQ(LeakSamplePresenter::mediumSampleSize(spec), 100);
    // The ratio is not an integer division: 3 / 2 reaches 1.5, below medium; 5 / 2 is 2.5.
    const auto odd = progressSpec("leak.a", "cbet_rate", 50, 100, 2);
    EXPECT_EQ(LeakSamplePresenter::band(sampled(3), odd), LeakSampleStrengthBand::low);
    EXPECT_EQ(LeakSamplePresenter::band(sampled(5), odd), LeakSampleStrengthBand::medium);
    // 7 / 2 = 3.5 stays medium and 8 / 2 = 4 is exactly the start of high.
    EXPECT_EQ(LeakSamplePresenter::band(sampled(7), odd), LeakSampleStrengthBand::medium);
    EXPECT_EQ(LeakSamplePresenter::band(sampled(8), odd), LeakSampleStrengthBand::high);
}

TEST(LeakSamplePresenter, NoUsableMinimumMeansALowSample) {
    // A minimum of zero has to be caught before the ratio is taken: as a floating-point division,
    // 100000 / 0 is infinite and would pass for a high sample.
    for (const int64_t minSample : {0, -5}) {
        const auto spec = progressSpec("leak.a", "cbet_rate", 50, 100, minSample);
        EXPECT_EQ(LeakSamplePresenter::band(sampled(100000), spec), LeakSampleStrengthBand::low);
        EXPECT_EQ(LeakSamplePresenter::label(sampled(100000), spec), "Low sample");
    }
    EXPECT_EQ(LeakSamplePresenter::band(sampled(100000), std::nullopt), LeakSampleStrengthBand::low);
}

TEST(LeakSamplePresenter, LabelsAndDetails) {
    const auto limps = progressSpec("preflop.limp", "limping_rate", 0, 35, 50);
    const auto cbet = progressSpec("cbet.rarely", "cbet_rate", 50, 100, 100);
    EXPECT_EQ(LeakSamplePresenter::labelWithDetail(sampled(240), cbet), "Medium sample (240 spots analyzed)");
    // The count of 240 is the same as above, where 240 / 100 = 2.4 gave medium. Without a spec
    // there is no minimum to compare with, so the band drops to low but the count is still shown.
    EXPECT_EQ(LeakSamplePresenter::labelWithDetail(sampled(240), std::nullopt), "Low sample (240 spots analyzed)");
    EXPECT_EQ(LeakSamplePresenter::label(sampled(240), progressSpec("a", "cbet_rate", 0, 1, 40)), "High sample");
    // For a sample counted in hands the detail names two numbers, the hands and the events among
    // them. The event word comes through the spec, with "events" as the fallback when there is no
    // spec or its metric is unknown.
    EXPECT_EQ(LeakSamplePresenter::sampleDetail(sampled(500, LeakSampleKind::hands, 42), limps), "500 hands, 42 limps");
    EXPECT_EQ(LeakSamplePresenter::sampleDetail(sampled(12500, LeakSampleKind::hands, 1042), limps),
              "12,500 hands, 1,042 limps");
    EXPECT_EQ(LeakSamplePresenter::sampleDetail(sampled(1500, LeakSampleKind::hands, 3), std::nullopt),
              "1,500 hands, 3 events");
    EXPECT_EQ(LeakSamplePresenter::sampleDetail(sampled(500, LeakSampleKind::hands, 7),
                                                progressSpec("a", "no_such_metric", 0, 1)),
              "500 hands, 7 events");
    EXPECT_EQ(LeakSamplePresenter::eventLabel(limps), "limps");
    EXPECT_EQ(LeakSamplePresenter::eventLabel(std::nullopt), "events");
}

// One reading and the share text expected for it. The value is a percentage from 0 to 100, and an
// empty text means that no share may be shown.
struct ShareCase {
    const char* name;
    LeakSampleKind kind;
    int64_t sample;
    double value;
    std::optional<LeakSpec> spec;
    std::optional<std::string> text;
};

class LeakSampleEventShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(LeakSampleEventShare, CountsTheReadingsEvents) {
    const auto& c = GetParam();
    // The reading's own event count is passed as 0, so the number in the text has to be worked out
    // from the percentage and the sample size.
    EXPECT_EQ(LeakSamplePresenter::eventShareText(sampled(c.sample, c.kind, 0, c.value), c.spec), c.text) << c.name;
}

const LeakSpec shareSpec = progressSpec("cbet.rarely", "cbet_rate", 50, 100, 20);
// The metric is a difference between two rates, so its value of 5 does not say how many of the 40
// spots were taken.
const LeakSpec strengthGapSpec = progressSpec("preflop.passive", "vpip_pfr_gap", -5, 10, 20);

// The count is the percentage of the sample, rounded to the nearest whole spot: 33.3% of 40 is
// 13.32, shown as 13, and 12.5% of 4 is 0.5, shown as 1. Values outside 0 to 100 give no text. NaN
// needs its own case because it compares false with both bounds, so a check for "below 0 or above
// 100" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Readings, LeakSampleEventShare,
    ::testing::Values(
        ShareCase{"33.3% of 40", LeakSampleKind::opportunities, 40, 33.3, shareSpec, "13 of 40 spots"},
        ShareCase{"a half rounds up", LeakSampleKind::opportunities, 4, 12.5, shareSpec, "1 of 4 spots"},
        ShareCase{"one spot taken", LeakSampleKind::opportunities, 1, 100, shareSpec, "1 of 1 spot"},
        ShareCase{"one spot missed", LeakSampleKind::opportunities, 1, 0, shareSpec, "0 of 1 spot"},
        ShareCase{"a gap is no share", LeakSampleKind::opportunities, 40, 5, strengthGapSpec, std::nullopt},
        ShareCase{"a hands sample", LeakSampleKind::hands, 40, 33.3, shareSpec, std::nullopt},
        ShareCase{"no spec", LeakSampleKind::opportunities, 40, 33.3, std::nullopt, std::nullopt},
        ShareCase{"unregistered metric", LeakSampleKind::opportunities, 40, 33.3,
                  progressSpec("a", "no_such_metric", 0, 1), std::nullopt},
        ShareCase{"no sample", LeakSampleKind::opportunities, 0, 0, shareSpec, std::nullopt},
        ShareCase{"negative value", LeakSampleKind::opportunities, 40, -1, shareSpec, std::nullopt},
        ShareCase{"above 100", LeakSampleKind::opportunities, 40, 100.5, shareSpec, std::nullopt},
        ShareCase{"not a number", LeakSampleKind::opportunities, 40, std::numeric_limits<double>::quiet_NaN(),
                  shareSpec, std::nullopt}),
    testing::CaseName{});

// Beside "2,159 spots analyzed" (the leak's whole sample) the bar of a progress check counts the
// spots its verdict rests on, and says which: every new spot since the baseline, or the newest
// of them where only those were judged.
TEST(LeakSamplePresenter, EventShareReadsTheLatestProgressCheck) {
    // The measurement holds the percentage, the sample and the events, which agree with each
    // other: 87 / 93 is 93.548...% and 800 / 2,000 is 40%. The wording turns on sampleSinceStart:
    // 3,000 new spots against 2,000 judged gives "the latest", while an equal or absent count
    // gives "new".
    struct Row {
        const char* name;
        LeakProgressMeasurement measured;
        std::optional<int64_t> sampleSinceStart;
        const char* text;
    };
    const std::vector<Row> rows{
        {"every new spot judged", {93.5483870967742, 93, 87}, 93, "87 of 93 new spots"},
        {"a check stored without its count since the start", {93.5483870967742, 93, 87}, std::nullopt,
         "87 of 93 new spots"},
        {"one new spot", {100, 1, 1}, 1, "1 of 1 new spot"},
        {"the newest of more new spots", {40, 2000, 800}, 3000, "800 of the latest 2,000 spots"},
    };
    for (const Row& row : rows) {
        // The leak's own reading, 96.2% of 2,159 spots, differs from the rows' measurements, so a
        // share text taken from the wrong source would not match.
        auto leak = sampled(2159, LeakSampleKind::opportunities, 0, 96.2);
        LeakProgressEpisode episode{Date{0}, {96.2, 2159, 2077}, std::nullopt, std::nullopt, {}, std::nullopt};
        episode.checks.push_back(LeakProgressCheck{Date{1}, Date{1}, LeakProgressVerdict::holding, row.measured, {0, 60},
                                                   0, 0, 0, 0, row.sampleSinceStart, std::nullopt});
        leak.progress = LeakProgress{{episode}};
        EXPECT_EQ(LeakSamplePresenter::sampleDetail(leak, shareSpec), "2,159 spots analyzed") << row.name;
        EXPECT_EQ(LeakSamplePresenter::eventShareText(leak, shareSpec), row.text) << row.name;
    }
}

TEST(LeakSampleStrengthBand, RawValuesAndLabels) {
    const std::vector<std::tuple<LeakSampleStrengthBand, std::string, std::string>> cases{
        {LeakSampleStrengthBand::high, "high", "High sample"},
        {LeakSampleStrengthBand::medium, "medium", "Medium sample"},
        {LeakSampleStrengthBand::low, "low", "Low sample"},
    };
    for (const auto& [band, raw, text] : cases) {
        EXPECT_EQ(rawValue(band), raw);
        EXPECT_EQ(label(band), text);
        // The raw text is what gets stored, so it has to lead back to the same band, both through
        // the lookup and through JSON.
        EXPECT_EQ(leakSampleStrengthBandFromRaw(raw), band);
        Json json = band;
        EXPECT_EQ(json, Json(raw));
        EXPECT_EQ(json.get<LeakSampleStrengthBand>(), band);
    }
    // Raw values are case-sensitive. The plain lookup reports an unknown text with an empty
    // result, whereas decoding from JSON throws.
    EXPECT_FALSE(leakSampleStrengthBandFromRaw("High"));
    EXPECT_THROW(Json("Medium").get<LeakSampleStrengthBand>(), JsonDecodingError);
}

} // namespace
} // namespace oxa
