/*
 * Checks the record of a finished retest, the measurements at its two ends and the identifiers
 * stored with it. The window values are worked out from the difference between the start and end
 * measurements, so the numbers in the first test show both the arithmetic and the cases where no
 * answer exists. The remaining tests cover which keys must be present and that raw strings are
 * matched exactly.
 */
#include "domain/leak/LeakMetricID.h"
#include "domain/leak/LeakRetestRecord.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace oxa {
namespace {

// Each measurement is written as frequency, sample size and event count. The training date is left
// absent, so a test that needs one sets it afterwards.
LeakRetestRecord record(LeakMeasurement start, LeakMeasurement end) {
    return LeakRetestRecord{std::nullopt, Date{1000}, LeakRetestOutcome::improved, LeakSampleKind::hands, start, end};
}

TEST(LeakRetestRecord, WindowValues) {
    // The sample grows by 300 - 200 = 100 and the events by 75 - 60 = 15, so the window's own
    // frequency is 15 in 100, or 15.0. That differs from the end frequency of 25, which is stored
    // and not used here.
    const auto full = record({30, 200, 60}, {25, 300, 75});
    EXPECT_EQ(full.additionalSample(), 100);
    EXPECT_EQ(full.additionalEvents(), 15);
    EXPECT_EQ(full.windowFrequency(), 15.0);

    // Without an end count the new events are unknown, not zero, and the frequency is unknown with
    // them. The sample growth needs no event count and is still given.
    const auto noEndCount = record({30, 200, 60}, {25, 300, std::nullopt});
    EXPECT_EQ(noEndCount.additionalSample(), 100);
    EXPECT_EQ(noEndCount.additionalEvents(), std::nullopt);
    EXPECT_EQ(noEndCount.windowFrequency(), std::nullopt);

    // Ten new events over a sample growth of 0 would mean dividing by zero, so there is no
    // frequency.
    const auto noGrowth = record({30, 200, 60}, {25, 200, 70});
    EXPECT_EQ(noGrowth.additionalSample(), 0);
    EXPECT_EQ(noGrowth.additionalEvents(), 10);
    EXPECT_EQ(noGrowth.windowFrequency(), std::nullopt);

    // 50 - 60 would be -10, which is held at 0. The window did grow, so the frequency is a known
    // 0.0 and not absent.
    const auto fewerEvents = record({30, 200, 60}, {25, 300, 50});
    EXPECT_EQ(fewerEvents.additionalEvents(), 0);
    EXPECT_EQ(fewerEvents.windowFrequency(), 0.0);

    // A sample that shrinks from 300 to 200 counts as growth of 0, and so gives no frequency
    // either.
    const auto shrunk = record({30, 300, 60}, {25, 200, 70});
    EXPECT_EQ(shrunk.additionalSample(), 0);
    EXPECT_EQ(shrunk.windowFrequency(), std::nullopt);
}

TEST(LeakRetestRecord, JsonLeavesOutAbsentTrainingDateAndRoundTrips) {
    const auto original = record({30, 200, 60}, {25, 300, std::nullopt});
    const Json json = json::encode(original);
    EXPECT_FALSE(json.contains("trainedAt"));
    EXPECT_FALSE(json["end"].contains("eventCount"));
    EXPECT_EQ(json["outcome"], "improved");
    EXPECT_EQ(json["sampleKind"], "hands");
    EXPECT_EQ(json::decode<LeakRetestRecord>(json::parse(json::dump(json))), original);

    auto trained = original;
    // The fraction of a second has to survive encoding, or the records would no longer be equal.
    trained.trainedAt = Date{500.25};
    EXPECT_EQ(json::decode<LeakRetestRecord>(json::encode(trained)), trained);
}

TEST(LeakRetestRecord, RequiredKeysFail) {
    // The training date is already absent from this object and decoding accepts that, so it does
    // not belong in the list of required keys below.
    Json json = json::encode(record({30, 200, 60}, {25, 300, 75}));
    for (const char* key : {"completedAt", "outcome", "sampleKind", "start", "end"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(json::decode<LeakRetestRecord>(missing), JsonDecodingError) << key;
    }
}

TEST(LeakMeasurement, NullEventCountReadsAsAbsent) {
    const auto measurement =
        json::decode<LeakMeasurement>(Json::parse(R"({"frequency": 12.5, "sampleSize": 40, "eventCount": null})"));
    EXPECT_EQ(measurement, (LeakMeasurement{12.5, 40, std::nullopt}));
    EXPECT_THROW(json::decode<LeakMeasurement>(Json::parse(R"({"frequency": 12.5, "sampleSize": 40.5})")),
                 JsonDecodingError);
}

TEST(LeakRetestVocabularies, DecodeExactRawStrings) {
    EXPECT_EQ(json::decode<LeakRetestOutcome>(Json("improved")), LeakRetestOutcome::improved);
    EXPECT_EQ(json::decode<LeakRetestOutcome>(Json("resolved")), LeakRetestOutcome::resolved);
    EXPECT_EQ(json::decode<LeakRetestOutcome>(Json("unchanged")), LeakRetestOutcome::unchanged);
    EXPECT_EQ(json::decode<LeakSampleKind>(Json("hands")), LeakSampleKind::hands);
    EXPECT_EQ(json::decode<LeakSampleKind>(Json("opportunities")), LeakSampleKind::opportunities);
    for (const char* text : {"Improved", "improved ", "improving"})
        EXPECT_THROW(json::decode<LeakRetestOutcome>(Json(text)), JsonDecodingError) << text;
    EXPECT_THROW(json::decode<LeakSampleKind>(Json("Hands")), JsonDecodingError);
    // The raw-value function reports bad text with nullopt, where decoding the same kind of text
    // throws.
    EXPECT_EQ(leakSampleKindFromRaw("hands "), std::nullopt);
}

TEST(LeakMetricID, IsABareStringAndAKey) {
    const LeakMetricID id = "cbet_rate";
    EXPECT_EQ(json::encode(id), Json("cbet_rate"));
    EXPECT_EQ(json::decode<LeakMetricID>(Json("cbet_rate")), id);
    EXPECT_THROW(json::decode<LeakMetricID>(Json::parse(R"({"rawValue": "cbet_rate"})")), JsonDecodingError);
    std::unordered_map<LeakMetricID, int> registry{{"vpip_pfr_gap", 1}};
    // The lookup uses a separately built id, so it works only if hashing and equality both go by
    // the text.
    EXPECT_EQ(registry.count(LeakMetricID("vpip_pfr_gap")), 1u);
}

} // namespace
} // namespace oxa
