/*
 * Holds the stored form of a player profile to exact rules for writing and reading. Most tests
 * take the same fixture, encode it, change the value or its JSON, and compare what decoding gives
 * or check that it throws. Older documents are read through defaults, and style, evidence and
 * confidence may be rebuilt from other members. The last tests call the derived values directly
 * and cover the separate change record.
 */
#include "domain/profile/PlayerProfileReport.h"
#include "domain/profile/PlayerProfileSnapshot.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

// The text is a valid constant, so the parsed optional is dereferenced without a check.
Uuid snapshotId() { return *Uuid::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301"); }

// The numbers agree with each other: the gauge score 74.5 lies 9.5 above the upper limit 65, hence
// the gap and the standing. Optional members are filled in so that a round trip covers them too.
PlayerProfileAreaGrade grade() {
    PlayerProfileAreaGrade value;
    value.standing = GradingStanding::above;
    value.gap = 9.5;
    value.closeness = PlayerProfileCloseness::away;
    value.isSoftSpot = true;
    value.breakdownProgress = 0.475;
    value.leakPriorityMultiplier = 1.16;
    value.rangeLow = 35;
    value.rangeHigh = 65;
    value.confidence = GradingConfidence::medium;
    value.stats = {PlayerProfileStatGrade{GradingStat::vpip, 31.25, 20, 28, 412, GradingStanding::above,
                                          GradingConfidence::high}};
    value.gaugeScore = 74.5;
    return value;
}

// The tests rely on the order of the dimensions: the first has a grade, a stat and a signal, the
// second has no grade. The second scores 40 against 50 with 10 samples of 200 wanted, which the
// derived-value tests use.
PlayerProfileSnapshot snapshot() {
    std::vector<PlayerProfileDimension> dimensions{
        PlayerProfileDimension(PlayerProfileDimensionID::rangeWidth, "Range Width", "How wide.", 74.5, 50, 412, 300,
                               "Wide.", {PlayerProfileSignal{"vpip", "VPIP", "31%", PlayerProfileTone::warning}},
                               grade()),
        PlayerProfileDimension(PlayerProfileDimensionID::aggression, "Aggression", "How often.", 40, 50, 10, 200,
                               "Not compared.", {}, std::nullopt)};
    // The optional members, and those with reading defaults, get values that differ from the
    // defaults, so a member lost on the way shows up as an inequality.
    return PlayerProfileSnapshot(
        snapshotId(), "Hero", GameFormat::tournament,
        Date{787654321.123456789}, // a sub-millisecond fraction
        Date{787650000.0004}, 1234, 3, PlayerProfileMaturity::evolving, 0.2468, "Evolving",
        PlayerStyleDescriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredAggressor), "Summary",
                              "Advice", false),
        dimensions, {PlayerProfileStrength{"s1", "Strength", "Detail", {"a", "b"}}},
        {PlayerProfileBreakdown{"b1", "Breakdown", "Detail", {}}}, PlayerProfileReadConfidence::developing, 60);
}

TEST(PlayerProfileSnapshot, JsonRoundTripsExactlyDatesIncluded) {
    // Kept in a variable because encoding, decoding and encoding again must all refer to the same
    // value.
    const auto original = snapshot();
    const std::string text = original.encodedJSON();
    // The encoded form is a single line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto decoded = PlayerProfileSnapshot::decodeJSON(text);
    EXPECT_EQ(decoded, original);
    // The very same doubles, not merely close ones.
    EXPECT_EQ(decoded.generatedAt.secondsSinceReferenceDate, 787654321.123456789);
    EXPECT_EQ(decoded.latestHandAt->secondsSinceReferenceDate, 787650000.0004);
    // Encoding the decoded value gives the same text, so reading and writing again leaves a stored
    // document unchanged.
    EXPECT_EQ(decoded.encodedJSON(), text);
}

// The snapshot writes its own dates as plain numbers and does not follow the date strategy in
// force around it. Otherwise the stored format would depend on the caller.
TEST(PlayerProfileSnapshot, DatesAreNumbersOfSecondsSince2001EvenUnderAnIsoEncoder) {
    auto value = snapshot();
    value.generatedAt = Date{0};
    {
        // The strategy applies only until the end of this block; the encoding further down runs
        // without it.
        ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
        EXPECT_EQ(json::encode(value)["generatedAt"], Json(0.0));
    }
    value.generatedAt = Date{1.5};
    const Json json = json::encode(value);
    EXPECT_EQ(json["generatedAt"], Json(1.5));
    // IDs are written in upper case with hyphens.
    EXPECT_EQ(json["id"], "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    EXPECT_EQ(json["schemaVersion"], 11);
    // The kind is an object with a type, and the archetype appears under its raw name and not its
    // enumerator name.
    EXPECT_EQ(json["style"]["kind"], Json::parse(R"({"type": "archetype", "archetypeID": "structured_aggressor"})"));
}

// Absent optionals are left out at the top level and inside nested values alike, and reading the
// shorter document restores an equal snapshot.
TEST(PlayerProfileSnapshot, ConstructorSetsTheCurrentSchemaAndAbsentMembersAreLeftOut) {
    auto value = snapshot();
    EXPECT_EQ(value.schemaVersion, 11);
    value.latestHandAt.reset();
    value.styleReadHandCountdown.reset();
    // The first dimension is the one with a grade, so the optional may be dereferenced here.
    value.dimensions[0].grade->gaugeScore.reset();
    const Json json = json::encode(value);
    EXPECT_FALSE(json.contains("latestHandAt"));
    EXPECT_FALSE(json.contains("styleReadHandCountdown"));
    EXPECT_FALSE(json["dimensions"][0]["grade"].contains("gaugeScore"));
    EXPECT_FALSE(json["dimensions"][1].contains("grade"));
    EXPECT_EQ(PlayerProfileSnapshot::decodeJSON(json::dump(json)), value);

    // An explicit null reads like a missing member, even though the encoder does not write one.
    Json withNulls = json;
    withNulls["latestHandAt"] = nullptr;
    withNulls["styleReadHandCountdown"] = nullptr;
    EXPECT_EQ(json::decode<PlayerProfileSnapshot>(withNulls), value);
}

// A missing schema version reads as 0 and not as the current 11, so old documents stay
// recognisable. The fixture holds tournament, 3 sessions, developing and non-actionable advice, so
// the values expected below can only come from the defaults.
TEST(PlayerProfileSnapshot, LegacyDocumentsReadWithDefaults) {
    Json json = json::encode(snapshot());
    for (const char* key : {"schemaVersion", "gameFormat", "importedSessionCount", "strengths", "breakdowns",
                            "readConfidence"})
        json.erase(key);
    json["style"].erase("adviceIsActionable");
    const auto read = json::decode<PlayerProfileSnapshot>(json);
    EXPECT_EQ(read.schemaVersion, 0);
    EXPECT_EQ(read.gameFormat, GameFormat::cash);
    EXPECT_EQ(read.importedSessionCount, 0);
    EXPECT_TRUE(read.strengths.empty());
    EXPECT_TRUE(read.breakdowns.empty());
    EXPECT_EQ(read.readConfidence, PlayerProfileReadConfidence::early);
    EXPECT_TRUE(read.style.adviceIsActionable);
}

TEST(PlayerProfileSnapshot, RequiredMembersAndBadValuesFail) {
    const Json json = json::encode(snapshot());
    // These members have no default. Each pass starts from a complete copy, so a throw is due to
    // the one erased key.
    for (const char* key : {"id", "heroUsername", "generatedAt", "handsAnalyzed", "maturity", "maturityProgress",
                            "statusText", "style", "dimensions"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(json::decode<PlayerProfileSnapshot>(missing), JsonDecodingError) << key;
    }
    // Each case spoils one value of a valid document. Raw names must match exactly, including
    // case, and a fractional sample is refused instead of being cut to 1. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const struct {
        const char* description;
        void (*mutate)(Json&);
    } cases[] = {
        {"bad uuid", [](Json& j) { j["id"] = "nope"; }},
        {"maturity case", [](Json& j) { j["maturity"] = "Evolving"; }},
        {"grade standing", [](Json& j) { j["dimensions"][0]["grade"]["standing"] = "Above"; }},
        {"stat", [](Json& j) { j["dimensions"][0]["grade"]["stats"][0]["stat"] = "VPIP"; }},
        {"tone", [](Json& j) { j["dimensions"][0]["supportingSignals"][0]["tone"] = "good"; }},
        {"kind type", [](Json& j) { j["style"]["kind"]["type"] = "archetypes"; }},
        {"kind without archetype", [](Json& j) { j["style"]["kind"].erase("archetypeID"); }},
        {"title missing", [](Json& j) { j["style"].erase("title"); }},
        {"sample fraction", [](Json& j) { j["dimensions"][0]["grade"]["stats"][0]["sample"] = 1.5; }},
        {"card bullets", [](Json& j) { j["strengths"][0].erase("bullets"); }},
    };
    for (const auto& c : cases) {
        Json bad = json;
        c.mutate(bad);
        EXPECT_THROW(json::decode<PlayerProfileSnapshot>(bad), JsonDecodingError) << c.description;
    }
}

// JSON has no form for NaN or infinity. Encoding therefore throws, both for a member of the
// snapshot and for one deep inside a dimension.
TEST(PlayerProfileSnapshot, NonFiniteNumbersFailToEncode) {
    auto value = snapshot();
    value.maturityProgress = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(value.encodedJSON(), JsonEncodingError);
    // Starts afresh so that the NaN from the first check cannot cause the second throw.
    value = snapshot();
    value.dimensions[0].currentScore = std::numeric_limits<double>::infinity();
    EXPECT_THROW(value.encodedJSON(), JsonEncodingError);
}

// A stored kind decides the style and the title is rebuilt from it. Only when the kind is absent
// or null is the stored title looked up.
TEST(PlayerStyleDescriptor, ReadingTakesTheKindOrTheTitle) {
    // An unknown title such as Custom becomes the mixed profile and takes that profile's title, so
    // the stored text is lost. With a forming kind, the title Anything is replaced by Early Style
    // Read.
    const struct {
        Json json;
        PlayerStyleReadKind kind;
        const char* title;
    } cases[] = {
        {Json::parse(R"({"title": "Structured Aggressor", "summary": "", "currentAdvice": ""})"),
         PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredAggressor), "Structured Aggressor"},
        {Json::parse(R"({"title": "Custom", "summary": "", "currentAdvice": ""})"),
         PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile), "Mixed Profile"},
        {Json::parse(R"({"kind": {"type": "forming"}, "title": "Anything", "summary": "", "currentAdvice": ""})"),
         PlayerStyleReadKind::forming(), "Early Style Read"},
        {Json::parse(R"({"kind": null, "title": "Tournament Profile", "summary": "", "currentAdvice": ""})"),
         PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile), "Tournament Profile"},
    };
    for (const auto& c : cases) {
        const auto descriptor = json::decode<PlayerStyleDescriptor>(c.json);
        EXPECT_EQ(descriptor.kind, c.kind) << c.json.dump();
        EXPECT_EQ(descriptor.title, c.title);
    }
    // The title is required even where a stored kind would make it redundant.
    EXPECT_THROW(json::decode<PlayerStyleDescriptor>(
                     Json::parse(R"({"kind": {"type": "forming"}, "summary": "", "currentAdvice": ""})")),
                 JsonDecodingError);
    // A broken kind is an error. The reader does not fall back to the title, although this one
    // would identify the archetype.
    EXPECT_THROW(json::decode<PlayerStyleDescriptor>(Json::parse(
                     R"({"kind": {"type": "archetype"}, "title": "Structured Aggressor", "summary": "", "currentAdvice": ""})")),
                 JsonDecodingError);
    EXPECT_EQ(PlayerStyleDescriptor(PlayerStyleReadKind::forming(), "s", "a", true).title, "Early Style Read");
}

// Evidence and confidence can each be derived when missing. Stored evidence yields the confidence,
// and without evidence the confidence is turned into samples out of 300.
TEST(PlayerProfileDimension, EvidenceAndConfidenceOfStoredDimensions) {
    const Json base = json::encode(snapshot().dimensions[1]);
    // A confidence of 0.5 gives 150 of 300; with neither member, 0.15 is assumed and gives 45.
    // From evidence, 10 of 200 would be 0.05 but is raised to 0.15, and 500 of 200 is capped at 1.
    // A minimum of 0 counts as full confidence. Where both are stored, each is kept even if they
    // disagree.
    const struct {
        const char* description;
        std::optional<Json> evidence;
        std::optional<double> confidence;
        PlayerProfileDimensionEvidence expectedEvidence;
        double expectedConfidence;
    } cases[] = {
        {"legacy confidence", std::nullopt, 0.5, {150, 300}, 0.5},
        {"neither", std::nullopt, std::nullopt, {45, 300}, 0.15},
        {"no minimum", Json::parse(R"({"sampleSize": 0, "minimumSample": 0})"), std::nullopt, {0, 0}, 1},
        {"small sample", Json::parse(R"({"sampleSize": 10, "minimumSample": 200})"), std::nullopt, {10, 200}, 0.15},
        {"large sample", Json::parse(R"({"sampleSize": 500, "minimumSample": 200})"), std::nullopt, {500, 200}, 1},
        {"both disagree", Json::parse(R"({"sampleSize": 500, "minimumSample": 200})"), 0.3, {500, 200}, 0.3},
    };
    for (const auto& c : cases) {
        Json json = base;
        // The encoded base has members of its own, so both are removed before a case adds what it
        // needs.
        json.erase("evidence");
        json.erase("confidence");
        if (c.evidence) json["evidence"] = *c.evidence;
        if (c.confidence) json["confidence"] = *c.confidence;
        const auto dimension = json::decode<PlayerProfileDimension>(json);
        EXPECT_EQ(dimension.evidence, c.expectedEvidence) << c.description;
        EXPECT_EQ(dimension.confidence, c.expectedConfidence) << c.description;
    }
    // Multiplying this by 300 gives a sample size far beyond the integer range, so reading has to
    // fail instead of converting it.
    Json absurd = base;
    absurd.erase("evidence");
    absurd["confidence"] = 1e300;
    EXPECT_THROW(json::decode<PlayerProfileDimension>(absurd), JsonDecodingError);
}

TEST(PlayerProfileDimension, DerivedValues) {
    // The minimum itself is enough; one sample fewer is not.
    EXPECT_TRUE((PlayerProfileDimensionEvidence{200, 200}.isSufficient()));
    EXPECT_FALSE((PlayerProfileDimensionEvidence{199, 200}.isSufficient()));
    EXPECT_EQ(PlayerProfileDimensionEvidence::fromLegacyConfidence(0.5), (PlayerProfileDimensionEvidence{150, 300}));
    EXPECT_EQ(PlayerProfileDimensionEvidence::fromLegacyConfidence(0.0025)->sampleSize, 1); // 0.75 rounds up
    // NaN has no sample count, so the result is empty and not zero.
    EXPECT_EQ(PlayerProfileDimensionEvidence::fromLegacyConfidence(std::numeric_limits<double>::quiet_NaN()),
              std::nullopt);

    // The second dimension has no grade, so its standing comes from comparing the current score
    // with 50 until a grade is set below.
    auto dimension = snapshot().dimensions[1];
    // The plain ratio is 0.05; the constructor applies the same lower limit of 0.15 as reading
    // does.
    EXPECT_EQ(dimension.confidence, 0.15); // 10 of 200
    EXPECT_EQ(dimension.standing(), GradingStanding::below);
    dimension.currentScore = 50;
    EXPECT_EQ(dimension.standing(), GradingStanding::inside);
    // NaN is neither below nor above anything, so it ends up inside.
    dimension.currentScore = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(dimension.standing(), GradingStanding::inside);
    dimension.currentScore = 60;
    EXPECT_EQ(dimension.standing(), GradingStanding::above);
    // Once present, the grade wins: a score of 60 alone would still say above.
    dimension.grade = grade();
    dimension.grade->standing = GradingStanding::below;
    EXPECT_EQ(dimension.standing(), GradingStanding::below);

    // A strength counts as inside whatever its own standing says; the same grade without the flag
    // stays above.
    auto strength = grade();
    strength.isStrength = true;
    EXPECT_EQ(strength.effectiveStanding(), GradingStanding::inside);
    EXPECT_EQ(grade().effectiveStanding(), GradingStanding::above);
}

// A change writes its five members under their own names, and a missing deltaText is an error, not
// an empty text.
TEST(PlayerProfileChange, Json) {
    const PlayerProfileChange change{"c1", "Range", "Tighter", "+4", PlayerProfileTone::positive};
    const Json json = json::encode(change);
    EXPECT_EQ(json, Json::parse(R"({"id": "c1", "title": "Range", "detail": "Tighter", "deltaText": "+4", "tone": "positive"})"));
    EXPECT_EQ(json::decode<PlayerProfileChange>(json), change);
    Json missing = json;
    missing.erase("deltaText");
    EXPECT_THROW(json::decode<PlayerProfileChange>(missing), JsonDecodingError);
}

} // namespace
} // namespace oxa
