/*
 * Checks how entries of a leak catalogue are read from JSON and written back, together with the
 * metric and drill settings nested in them. Most tests start from one minimal entry, add, remove
 * or replace keys, and decode again. Optional keys that are missing turn into defaults or absent
 * values, while a key that is present must have exactly the right type and spelling. Reading and
 * writing are not fully symmetric: a spec without a threshold can be read but not dumped as text,
 * and one field exists in memory only.
 */
#include "domain/leak/LeakSpec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

// Holds seven keys and no optional ones. Each call returns a new object, so a test can change its
// entry freely. The threshold is missing, which matters to tests that go on to encode the result.
Json minimalEntry() {
    return Json::parse(R"({"id": "preflop.limping", "displayName": "Limping", "category": "Preflop",
        "gameFormat": "cash", "status": "implemented", "metricId": "limping_rate", "trainingMode": "review_only"})");
}

TEST(LeakSpec, MinimalEntryTakesTheDefaults) {
    const auto spec = json::decode<LeakSpec>(minimalEntry());
    // A missing threshold is held as NaN bounds, not as 0, which would be a real limit. NaN is not
    // equal to itself, so the check needs isnan and could not use EXPECT_EQ.
    EXPECT_TRUE(std::isnan(spec.threshold.minExpected));
    EXPECT_TRUE(std::isnan(spec.threshold.maxExpected));
    EXPECT_TRUE(spec.threshold.isMissing());
    EXPECT_EQ(spec.threshold.minSample, 0);
    EXPECT_TRUE(spec.severityBands.empty());
    EXPECT_FALSE(spec.metricConfig || spec.drill || spec.profile || spec.academyLessonID);
    EXPECT_EQ(spec.retestMinAdditionalSample, 0);
    EXPECT_TRUE(spec.isImplemented());
    EXPECT_FALSE(spec.supportsDrills());
}

TEST(LeakSpec, NullsReadAsAbsentAndUnknownKeySpellingsAreIgnored) {
    Json entry = minimalEntry();
    entry["threshold"] = nullptr;
    entry["severityBands"] = nullptr;
    // The key that is read ends in "Id", not "ID". An unknown key raises no error, so a misspelt
    // one simply leaves the field absent.
    entry["academyLessonID"] = "lesson-1";
    const auto spec = json::decode<LeakSpec>(entry);
    EXPECT_TRUE(spec.threshold.isMissing());
    EXPECT_TRUE(spec.severityBands.empty());
    EXPECT_EQ(spec.academyLessonID, std::nullopt);
}

TEST(LeakSpec, StrictValues) {
    // A threshold may be left out, but one that is present must carry minSample too. Likewise a
    // profile needs the key "dimension"; "dimensionID" is the member's name and does not count.
    // Gap directions are written in camel case, unlike the training modes.
    const struct {
        const char* key;
        Json value;
    } failures[] = {
        {"trainingMode", "reviewOnly"},
        {"status", "Planned"},
        {"gameFormat", "Cash"},
        {"threshold", Json::parse(R"({"minExpected": 1, "maxExpected": 2})")},
        {"retestMinAdditionalSample", 2.5},
        {"profile", Json::parse(R"({"gapDirection": "aboveTarget"})")},
        {"profile", Json::parse(R"({"dimensionID": "aggression", "gapDirection": "aboveTarget"})")},
        {"profile", Json::parse(R"({"dimension": "aggression", "gapDirection": "above_target"})")},
    };
    for (const auto& f : failures) {
        Json entry = minimalEntry();
        entry[f.key] = f.value;
        EXPECT_THROW(json::decode<LeakSpec>(entry), JsonDecodingError) << f.key << " " << f.value.dump();
    }
    Json planned = minimalEntry();
    planned["status"] = "planned";
    planned["trainingMode"] = "policy_backed";
    const auto spec = json::decode<LeakSpec>(planned);
    EXPECT_FALSE(spec.isImplemented());
    EXPECT_TRUE(spec.supportsDrills());
}

TEST(LeakSpec, ProfileIsReadBeforeTheTrainingMode) {
    // The entry has two faults at once, no training mode and a profile without a dimension. The
    // path in the error tells which was met first, so reordering the reads in the decoder would
    // change the reported error.
    Json entry = minimalEntry();
    entry.erase("trainingMode");
    entry["profile"] = Json::parse(R"({"gapDirection": "aboveTarget"})");
    try {
        json::decode<LeakSpec>(entry);
        FAIL();
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.codingPath(), "profile.dimension");
    }
}

TEST(LeakSpec, ProfileMetadataUsesTheCatalogueKeys) {
    Json entry = minimalEntry();
    entry["profile"] = Json::parse(R"({"dimension": "range_width", "gapDirection": "belowTarget"})");
    const auto spec = json::decode<LeakSpec>(entry);
    ASSERT_TRUE(spec.profile);
    EXPECT_EQ(spec.profile->dimensionID, PlayerProfileDimensionID::rangeWidth);
    EXPECT_EQ(spec.profile->gapDirection, PlayerProfileGapDirection::belowTarget);
    EXPECT_EQ(spec.profile->failureModeID, std::nullopt);

    entry["profile"]["failureMode"] = "steal_underuse";
    // Only the profile is compared, and the result is never dumped to text: this entry has no
    // threshold, and its NaN bounds would make the dump throw.
    const Json written = json::encode(json::decode<LeakSpec>(entry));
    EXPECT_EQ(written["profile"],
              Json::parse(R"({"dimension": "range_width", "gapDirection": "belowTarget", "failureMode": "steal_underuse"})"));
}

TEST(LeakSpec, EncodingWritesRequiredFieldsAndLeavesOutTheGradedRange) {
    Json entry = minimalEntry();
    // Real bounds are needed here, because NaN bounds would make the comparison of whole objects
    // below fail.
    entry["threshold"] = Json::parse(R"({"minExpected": 0, "maxExpected": 20, "minSample": 50})");
    entry["severityBands"] = Json::parse(R"([{"minDeviation": 10, "severity": "high"}, {"minDeviation": 0, "severity": "low"}])");
    entry["academyLessonId"] = "lesson-1";
    entry["retestMinAdditionalSample"] = 40;
    auto spec = json::decode<LeakSpec>(entry);
    // The bands keep the order of the entry, with the higher deviation first; they are not sorted
    // on reading.
    EXPECT_EQ(spec.severityBands[0], (LeakSeverityBand{10, LeakSeverity::high}));
    // Set in memory after decoding. Encoding must drop it, so it is lost once a spec has been
    // written and read again.
    spec.followsGradedRange = GradingLeakThreshold::Baseline{{GradingStat::vpip}, std::nullopt,
                                                             GradingLeakThreshold::Baseline::Bound::upper};
    const Json written = json::encode(spec);
    EXPECT_FALSE(written.contains("followsGradedRange"));
    EXPECT_FALSE(written.contains("metricConfig"));
    // The entry spells out each key the encoder writes, so comparing whole objects catches an
    // extra key as well as a missing one.
    EXPECT_EQ(written, entry);

    const auto reread = json::decode<LeakSpec>(written);
    EXPECT_EQ(reread.followsGradedRange, std::nullopt);
    // Compares the JSON and not the specs, since the reread spec has lost the graded range and
    // would differ.
    EXPECT_EQ(json::encode(reread), written);

    Json emptyBands = json::encode(json::decode<LeakSpec>(minimalEntry()).severityBands);
    EXPECT_EQ(emptyBands, Json::array());
}

TEST(LeakSpec, MissingThresholdCannotBeWritten) {
    // JSON has no way to write NaN. Encoding to a Json value works, as the profile test shows, and
    // turning that value into text is what throws.
    EXPECT_THROW(json::dump(json::encode(json::decode<LeakSpec>(minimalEntry()))), JsonEncodingError);
}

TEST(LeakMetricConfig, EmptyAndAbsentDiffer) {
    const auto empty = json::decode<LeakMetricConfig>(Json::object());
    EXPECT_EQ(json::encode(empty), Json::object());

    // The lower stack limit of 40 is above the upper one of 20 and is still accepted, so decoding
    // does not compare the two. The position "btn" is kept as plain text, although an evidence
    // spot would refuse that spelling.
    const auto config = json::decode<LeakMetricConfig>(Json::parse(
        R"({"positions": [], "heroPosition": "btn", "minHeroStackBB": 40, "maxHeroStackBB": 20,
            "stackPositionBuckets": [{"maxHeroStackBB": 15}], "requireMultiway": null})"));
    ASSERT_TRUE(config.positions);
    // An empty list is present and empty, which is not the same as no list, and the difference has
    // to survive writing.
    EXPECT_TRUE(config.positions->empty());
    EXPECT_EQ(config.heroPosition, "btn");
    EXPECT_EQ(config.minHeroStackBB, 40);
    EXPECT_EQ(config.requireMultiway, std::nullopt);
    ASSERT_TRUE(config.stackPositionBuckets);
    EXPECT_EQ((*config.stackPositionBuckets)[0].minHeroStackBB, std::nullopt);
    EXPECT_EQ((*config.stackPositionBuckets)[0].positions, std::nullopt);
    const Json written = json::encode(config);
    EXPECT_EQ(written["positions"], Json::array());
    EXPECT_FALSE(written.contains("openerPositions"));
    EXPECT_FALSE(written.contains("requireMultiway"));
    EXPECT_EQ(written["stackPositionBuckets"], Json::parse(R"([{"maxHeroStackBB": 15.0}])"));
}

TEST(LeakMetricConfig, WrongTypesFail) {
    // The bucket fails because it has no maxHeroStackBB; the test above shows that its minimum may
    // be missing. Numbers in quotes are not converted.
    for (const char* text : {R"({"requireMultiway": "yes"})", R"({"positions": "BTN"})",
                             R"({"stackPositionBuckets": [{"minHeroStackBB": 10}]})", R"({"maxHeroStackBB": "20"})"})
        EXPECT_THROW(json::decode<LeakMetricConfig>(Json::parse(text)), JsonDecodingError) << text;
}

TEST(LeakDrillConfig, ReadsExactActionsAndKeepsListsAsGiven) {
    const auto minimal = json::decode<LeakDrillConfig>(Json::parse(R"({"mistakeAction": "call"})"));
    EXPECT_EQ(minimal.mistakeAction, ActionType::call);
    EXPECT_FALSE(minimal.mistakeStreet || minimal.correctActions || minimal.policyId || minimal.hint ||
                 minimal.hintRules);
    EXPECT_EQ(json::encode(minimal), Json::parse(R"({"mistakeAction": "call"})"));

    EXPECT_EQ(json::decode<LeakDrillConfig>(Json::parse(R"({"mistakeAction": "allIn"})")).mistakeAction,
              ActionType::allIn);
    // One bad element, such as "raise " with its trailing space or "3bet", fails the whole config
    // and is not skipped. A hint rule must have a hint, and the mistake action is the one key a
    // config cannot do without.
    for (const char* text : {R"({"mistakeAction": "all_in"})", R"({"mistakeAction": "Call"})",
                             R"({"mistakeAction": "call", "mistakeStreet": "Flop"})",
                             R"({"mistakeAction": "call", "correctActions": ["fold", "raise "]})",
                             R"({"mistakeAction": "call", "hintRules": [{"facingPressure": true}]})",
                             R"({"mistakeAction": "call", "hintRules": [{"plays": ["fold", "3bet"], "hint": "Both"}]})",
                             R"({})"})
        EXPECT_THROW(json::decode<LeakDrillConfig>(Json::parse(text)), JsonDecodingError) << text;

    // The first rule says facingPressure is false and the second does not mention it. The two must
    // stay distinct, so the second reads as absent and is written back without the key.
    const Json full = Json::parse(R"({"mistakeAction": "fold", "mistakeStreet": "turn",
        "correctActions": ["call", "raise"], "policyId": "p1", "hint": "General",
        "hintRules": [{"facingPressure": false, "correctAction": "call", "hint": "Call"}, {"hint": "Any"},
                      {"plays": ["call", "fold"], "hint": "Call or fold"}]})");
    const auto config = json::decode<LeakDrillConfig>(full);
    ASSERT_TRUE(config.hintRules);
    EXPECT_EQ((*config.hintRules)[1].facingPressure, std::nullopt);
    EXPECT_EQ((*config.hintRules)[0].correctAction, ActionType::call);
    EXPECT_EQ((*config.hintRules)[2].plays, (std::vector<ActionType>{ActionType::call, ActionType::fold}));
    EXPECT_EQ(json::encode(config), full);

    // An empty rule list is written back as [], whereas a config without rules has no such key.
    const auto noRules = json::decode<LeakDrillConfig>(Json::parse(R"({"mistakeAction": "call", "hintRules": []})"));
    EXPECT_EQ(json::encode(noRules)["hintRules"], Json::array());
}

} // namespace
} // namespace oxa
