/*
 * Tests how a grading rulebook is decoded from JSON, written back, and queried for bands, stakes,
 * sample sizes, areas and archetypes. The reading tests start from the minimal document of
 * rulebookJSON(), change a few keys and decode the result, either as text through
 * GradingRulebook::read or as a Json value through rulebook(). The selection tests instead
 * overwrite vectors on a decoded rulebook and query it with a GradingContext that makeContext()
 * builds. The tests share no state: documents, rulebooks and contexts are built afresh inside
 * them.
 */
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTestRulebook.h"

#include <gtest/gtest.h>

#include <limits>

namespace oxa {
namespace {

// Sets the members by name and leaves the others at their defaults, so a component made here
// carries no seat restriction.
GradingAreaRule::Component component(GradingStat stat, double weight) {
    GradingAreaRule::Component value;
    value.stat = stat;
    value.weight = weight;
    return value;
}

// Leaves stack, ante, position and opener unset. Leaving out stakes too gives a context whose
// stakes are unknown, which the matching tests treat differently from low or high.
GradingContext makeContext(GameFormat format, GradingPlayers players, std::optional<GradingStakes> stakes = std::nullopt) {
    GradingContext value;
    value.format = format;
    value.players = players;
    value.stakes = stakes;
    return value;
}

using testing::bandJSON;
using testing::rulebook;
using testing::rulebookJSON;

TEST(GradingRulebookReading, ReadsAValidDocumentAndRoundTrips) {
    Json json = rulebookJSON();
    json["sources"].push_back(testing::sourceJSON("s2"));
    json["sources"][1]["url"] = "https://example.org";
    // b2 goes after the b1 that rulebookJSON() already holds, so it is bands[1] below. It sets
    // optional selectors that b1 lacks, which lets the round trip cover both present and missing
    // keys.
    Json band = bandJSON("b2", "first_in_raise");
    band["format"] = "tournament";
    band["players"] = "short_handed";
    band["stack"] = "push_fold";
    band["ante"] = true;
    band["position"] = "BTN";
    band["opener"] = Json::array({"CO", "UTG+1"});
    band["reference"] = 25;
    band["derived"] = false;
    band["notes"] = "n";
    json["bands"].push_back(band);
    // The second component leaves out positions and inverted, so a full and a sparse component go
    // through the same round trip.
    json["areas"].push_back(Json::parse(R"({"area": "aggression", "format": "cash",
        "components": [{"stat": "vpip", "weight": 1, "positions": ["BTN"], "inverted": true}, {"stat": "pfr", "weight": 0.5}]})"));
    json["archetypes"].push_back(Json::parse(R"({"archetype": "balanced_builder", "format": "cash",
        "requiresNoActiveLeaks": true, "conditions": [{"area": "initiative", "standing": "not_below"}]})"));
    json["leakThresholds"].push_back(Json::parse(R"({"leak": "preflop.limping", "minExpected": 10, "maxExpected": 30,
        "minSample": 50, "severityBands": [{"minDeviation": 5, "severity": "medium"}], "sources": ["s1"],
        "confidence": "low", "baseline": {"stats": ["vpip"], "bound": "lower"}})"));

    const auto read = GradingRulebook::read(json.dump());
    // The opener list keeps the document's order, CO before UTG+1; it is not sorted on reading.
    EXPECT_EQ(read.bands[1].opener, (std::vector<Position>{Position::co, Position::utg1}));
    EXPECT_EQ(read.archetypes[0].conditions[0].standing, GradingStandingRequirement::notBelow);
    EXPECT_EQ(read.leakThresholds[0].baseline->bound, GradingLeakThreshold::Baseline::Bound::lower);
    EXPECT_EQ(read.policy.progress.gapResamples, 50);

    // Unset optionals are left out when writing, not written as null. Source 0 and band 0 come
    // from the minimal document, which has neither url, players nor opener.
    const Json written = json::encode(read);
    EXPECT_FALSE(written["sources"][0].contains("url"));
    EXPECT_FALSE(written["bands"][0].contains("players"));
    EXPECT_FALSE(written["bands"][0].contains("opener"));
    EXPECT_FALSE(written["leakThresholds"][0].contains("notes"));
    // Compares decoded rulebooks instead of text, so the check does not depend on key order or on
    // how a number is spelled.
    EXPECT_EQ(GradingRulebook::read(json::dump(written)), read);
}

TEST(GradingRulebookReading, OptionalKeysNullOrMissingAreUnset) {
    Json json = rulebookJSON();
    json["sources"][0]["url"] = nullptr;
    // An empty array is not the same as a missing key: the optional is set and holds an empty
    // list. The difference matters for matching, where a band with an empty opener list rejects a
    // context that an open band accepts.
    json["bands"][0]["opener"] = Json::array();
    // Unknown top-level keys are ignored, whatever their content.
    json["unlistedTopLevel"] = Json::parse(R"({"anything": [1, "x", null]})");
    const auto read = rulebook(json);
    EXPECT_EQ(read.sources[0].url, std::nullopt);
    const auto& band = read.bands[0];
    EXPECT_FALSE(band.players || band.stakes || band.stack || band.ante || band.position);
    ASSERT_TRUE(band.opener);
    EXPECT_TRUE(band.opener->empty());

    json["version"] = "";
    EXPECT_EQ(rulebook(json).version, "");
}

TEST(GradingRulebookReading, StrictValuesFailTheWholeDocument) {
    struct Case {
        const char* description;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needed to capture a variable would not convert.
        void (*mutate)(Json&);
    };
    // Apart from positions, enum text must match exactly: a capital, a leading or trailing blank,
    // a hyphen for an underscore or the C++ enumerator name is an error. Numbers and booleans are
    // not converted from text, and policy groups and their keys have no fallback values.
    const Case cases[] = {
        {"no version", [](Json& j) { j.erase("version"); }},
        {"null required", [](Json& j) { j["bands"][0]["low"] = nullptr; }},
        {"fractional minSample", [](Json& j) { j["stats"][0]["minSample"] = 20.5; }},
        {"minSample as text", [](Json& j) { j["stats"][0]["minSample"] = "20"; }},
        {"low as text", [](Json& j) { j["bands"][0]["low"] = "20"; }},
        {"capital confidence", [](Json& j) { j["bands"][0]["confidence"] = "Medium"; }},
        {"blank confidence", [](Json& j) { j["bands"][0]["confidence"] = " medium"; }},
        {"position number", [](Json& j) { j["bands"][0]["position"] = 3; }},
        {"stat case name", [](Json& j) { j["bands"][0]["stat"] = "vpipPfrGap"; }},
        {"stat upper case", [](Json& j) { j["bands"][0]["stat"] = "VPIP"; }},
        {"stat trailing blank", [](Json& j) { j["bands"][0]["stat"] = "vpip "; }},
        {"players hyphen", [](Json& j) { j["bands"][0]["players"] = "heads-up"; }},
        {"stack capital", [](Json& j) { j["bands"][0]["stack"] = "Deep"; }},
        {"ante as number", [](Json& j) { j["bands"][0]["ante"] = 1; }},
        {"ante as text", [](Json& j) { j["bands"][0]["ante"] = "true"; }},
        {"standing case name", [](Json& j) {
             // The rest of the entry is valid, so the standing is what fails. The accepted
             // spelling is not_below, as in the round-trip test.
             j["archetypes"].push_back(Json::parse(R"({"archetype": "balanced_builder", "format": "cash",
                 "conditions": [{"area": "initiative", "standing": "notBelow"}]})"));
         }},
        {"policy key missing", [](Json& j) { j["policy"]["progress"].erase("gapResamples"); }},
        {"policy group missing", [](Json& j) { j["policy"].erase("dashboard"); }},
        {"integer policy fraction", [](Json& j) { j["policy"]["style"]["minimumGradedAreas"] = 2.5; }},
        {"bands not an array", [](Json& j) { j["bands"] = Json::object(); }},
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps one case's damage from making the next one throw for the
        // wrong reason.
        Json json = rulebookJSON();
        c.mutate(json);
        EXPECT_THROW(GradingRulebook::read(json.dump()), JsonDecodingError) << c.description;
    }
    // A wrong top-level type and malformed text raise the same exception type as a bad field, so
    // callers can handle these failures with one catch.
    EXPECT_THROW(GradingRulebook::read("[]"), JsonDecodingError);
    EXPECT_THROW(GradingRulebook::read("{"), JsonDecodingError);
}

TEST(GradingRulebookReading, WholeNumbersReadWhateverTheirSpelling) {
    Json json = rulebookJSON();
    // An integer field accepts 20.0 because it has no fractional part, while 20.5 fails in the
    // strict cases. In the other direction, an integer 20 is fine for the floating-point low.
    json["stats"][0]["minSample"] = 20.0;
    json["bands"][0]["low"] = 20;
    const auto read = rulebook(json);
    EXPECT_EQ(read.stats[0].minSample, 20);
    EXPECT_EQ(read.bands[0].low, 20.0);
}

// Position text is forgiving about case, surrounding blanks and aliases. Text that names no seat
// becomes Position::unknown instead of an error, so a typo there does not stop the document from
// loading. The value is set, not missing, which affects matching.
TEST(GradingRulebookReading, PositionsReadLeniently) {
    const struct {
        const char* text;
        Position expected;
    } cases[] = {{"btn", Position::btn}, {" Button ", Position::btn}, {"D", Position::btn},
                 {"Cut Off", Position::co}, {"nowhere", Position::unknown}};
    for (const auto& c : cases) {
        Json json = rulebookJSON();
        json["bands"][0]["position"] = c.text;
        EXPECT_EQ(rulebook(json).bands[0].position, c.expected) << c.text;
    }
}

TEST(GradingRulebookReading, ErrorNamesThePath) {
    Json json = rulebookJSON();
    json["bands"].push_back(bandJSON("b2", "pfr"));
    json["bands"][1]["confidence"] = "Medium";
    try {
        GradingRulebook::read(json.dump());
        // Reached when read() does not throw; without it the test would pass with no check having
        // run.
        FAIL();
    } catch (const JsonDecodingError& error) {
        // The path is dotted and its array index starts at zero, so 1 is the second band, b2. b1
        // is valid, which shows that the index follows the failing element.
        EXPECT_EQ(error.codingPath(), "bands.1.confidence");
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
    }
}

TEST(GradingStandingRequirement, Admits) {
    // notBelow is not a synonym of above: it also admits inside. Plain inside, by contrast,
    // rejects above.
    EXPECT_FALSE(admits(GradingStandingRequirement::notBelow, GradingStanding::below));
    EXPECT_TRUE(admits(GradingStandingRequirement::notBelow, GradingStanding::inside));
    EXPECT_TRUE(admits(GradingStandingRequirement::notBelow, GradingStanding::above));
    EXPECT_FALSE(admits(GradingStandingRequirement::notAbove, GradingStanding::above));
    EXPECT_TRUE(admits(GradingStandingRequirement::notAbove, GradingStanding::below));
    EXPECT_FALSE(admits(GradingStandingRequirement::inside, GradingStanding::above));
    EXPECT_TRUE(admits(GradingStandingRequirement::below, GradingStanding::below));
}

// MARK: Band selection and lookups

GradingBand band(std::string id) {
    // No optional selector is set, so the band has specificity 0 and matches on format alone.
    // Tests then add just the selector they are about.
    GradingBand b;
    b.id = std::move(id);
    b.stat = GradingStat::vpip;
    b.format = GameFormat::cash;
    b.low = 20;
    b.high = 30;
    return b;
}

// Knows players and stakes but no stack, ante, position or opener, so a band that names one of
// those four fails to match until the test adds it.
GradingContext cashContext() { return makeContext(GameFormat::cash, GradingPlayers::fullRing, GradingStakes::low); }

TEST(GradingBand, MatchingRules) {
    const auto context = cashContext();
    auto open = band("open");
    EXPECT_TRUE(open.matches(context));
    EXPECT_EQ(open.specificity(), 0);

    auto tournament = open;
    tournament.format = GameFormat::tournament;
    EXPECT_FALSE(tournament.matches(context));

    // The context does not say whether there is an ante. Unknown is not taken as false, so a band
    // with ante false fails as well.
    for (bool value : {true, false}) {
        auto ante = open;
        ante.ante = value;
        EXPECT_FALSE(ante.matches(context));
    }
    auto stakes = open;
    stakes.stakes = GradingStakes::low;
    // Unknown stakes likewise fail a band that names stakes.
    EXPECT_FALSE(stakes.matches(makeContext(GameFormat::cash, GradingPlayers::fullRing)));
    EXPECT_TRUE(stakes.matches(context));

    // An opener list matches when the context's opener is one of its entries. With no opener in
    // the context the band is rejected, whereas a band without a list accepts whatever opener is
    // given.
    auto opener = open;
    opener.opener = std::vector<Position>{Position::co, Position::btn};
    EXPECT_FALSE(opener.matches(context));
    EXPECT_TRUE(opener.matches(context.withOpener(Position::btn, std::nullopt)));
    EXPECT_FALSE(opener.matches(context.withOpener(Position::sb, std::nullopt)));
    EXPECT_TRUE(open.matches(context.withOpener(Position::sb, std::nullopt)));

    // A set but empty list contains no seat, so BTN does not match it. It still counts as one
    // selector, hence specificity 1.
    auto empty = open;
    empty.opener = std::vector<Position>{};
    EXPECT_FALSE(empty.matches(context.withOpener(Position::btn, std::nullopt)));
    EXPECT_EQ(empty.specificity(), 1);

    // Position::unknown is compared like an ordinary seat and is not a wildcard: it matches
    // unknown, but neither side's unknown matches BTN.
    auto seat = open;
    seat.position = Position::unknown;
    EXPECT_TRUE(seat.matches(context.withPosition(Position::unknown)));
    EXPECT_FALSE(seat.matches(context.withPosition(Position::btn)));
    auto btnSeat = open;
    btnSeat.position = Position::btn;
    EXPECT_FALSE(btnSeat.matches(context.withPosition(Position::unknown)));
}

TEST(GradingBand, Range) {
    auto b = band("b");
    EXPECT_EQ(b.range(), (GradingBandRange{20, 30}));
    // With low at 40 and high at 30 there is no range; the bounds are not swapped.
    b.low = 40;
    EXPECT_EQ(b.range(), std::nullopt);
}

TEST(GradingRulebook, BandSelectionPrefersSpecificityThenDocumentOrder) {
    auto rules = rulebook();
    rules.bands.clear();
    auto general = band("general");
    auto byStakes = band("stakes");
    byStakes.stakes = GradingStakes::low;
    auto byPlayers = band("players");
    byPlayers.players = GradingPlayers::fullRing;
    auto both = band("both");
    both.stakes = GradingStakes::low;
    both.players = GradingPlayers::fullRing;
    auto otherStat = band("pfr");
    otherStat.stat = GradingStat::pfr;
    otherStat.players = GradingPlayers::fullRing;
    otherStat.stakes = GradingStakes::low;
    otherStat.position = Position::btn;

    // byStakes and byPlayers both have specificity 1, so neither selector outranks the other and
    // the earlier band wins. Reordering bands in a document can therefore change grading.
    rules.bands = {general, byStakes, byPlayers};
    EXPECT_EQ(rules.band(GradingStat::vpip, cashContext())->id, "stakes");
    // both names two selectors and beats general and byStakes with 0 and 1. otherStat names three,
    // yet it is for another statistic and does not compete.
    rules.bands = {general, both, byStakes, otherStat};
    EXPECT_EQ(rules.band(GradingStat::vpip, cashContext())->id, "both");
    rules.bands = {general};
    EXPECT_EQ(rules.band(GradingStat::vpip, cashContext())->id, "general");
    EXPECT_EQ(rules.band(GradingStat::threeBet, cashContext()), std::nullopt);
    // The sole band is for cash, so a tournament context gets no band instead of a near match.
    rules.bands = {byStakes};
    EXPECT_EQ(rules.band(GradingStat::vpip, makeContext(GameFormat::tournament, GradingPlayers::fullRing)),
              std::nullopt);
}

TEST(GradingRulebook, StakesAndKeyedLookups) {
    auto rules = rulebook();
    // The policy's highFromBigBlind is 1 and the limit is inclusive, so a big blind of 1 is high
    // and 0.5 is low. NaN compares false against the limit and ends up low.
    EXPECT_EQ(rules.stakes(1), GradingStakes::high);
    EXPECT_EQ(rules.stakes(0.5), GradingStakes::low);
    EXPECT_EQ(rules.stakes(std::numeric_limits<double>::quiet_NaN()), GradingStakes::low);

    // With two rules for one statistic the first wins, giving 100 and not 50. A statistic without
    // a rule gives 0, so callers can't tell a missing rule from a zero minimum here.
    rules.stats = {GradingStatRule{GradingStat::vpip, 100}, GradingStatRule{GradingStat::vpip, 50}};
    EXPECT_EQ(rules.minSample(GradingStat::vpip), 100);
    EXPECT_EQ(rules.minSample(GradingStat::pfr), 0);

    GradingLeakThreshold threshold;
    threshold.leak = "preflop.limping";
    rules.leakThresholds = {threshold};
    // Leak and source keys are compared exactly, so a difference in case finds nothing.
    EXPECT_TRUE(rules.leakThreshold("preflop.limping"));
    EXPECT_EQ(rules.leakThreshold("Preflop.Limping"), std::nullopt);
    EXPECT_EQ(rules.source("s1")->id, "s1");
    EXPECT_EQ(rules.source("S1"), std::nullopt);
    EXPECT_EQ(GradingRulebook::resourceName, "grading_rulebook.v1.json");
}

TEST(GradingRulebook, AreaLookups) {
    auto rules = rulebook();
    GradingAreaRule aggression{PlayerProfileDimensionID::aggression, GameFormat::cash, {component(GradingStat::vpip, 1)}};
    GradingAreaRule initiative{PlayerProfileDimensionID::initiative, GameFormat::tournament, {component(GradingStat::vpip, 1)}};
    GradingAreaRule noComponents{PlayerProfileDimensionID::rangeWidth, GameFormat::cash, {}};
    rules.areas = {aggression, initiative, noComponents};
    EXPECT_EQ(rules.areaRule(PlayerProfileDimensionID::aggression, GameFormat::cash), aggression);
    EXPECT_EQ(rules.areaRule(PlayerProfileDimensionID::aggression, GameFormat::tournament), std::nullopt);
    // The answer goes through two steps: the area rule for this format, then a band in the same
    // format for one of its components. Here aggression uses vpip, and b1 is a cash vpip band. No
    // components, or no area rule, gives false.
    EXPECT_TRUE(rules.hasBands(PlayerProfileDimensionID::aggression, GameFormat::cash));
    // The only vpip band is a cash band.
    EXPECT_FALSE(rules.hasBands(PlayerProfileDimensionID::initiative, GameFormat::tournament));
    EXPECT_FALSE(rules.hasBands(PlayerProfileDimensionID::rangeWidth, GameFormat::cash));
    EXPECT_FALSE(rules.hasBands(PlayerProfileDimensionID::defenseDiscipline, GameFormat::cash));

    GradingArchetypeRule first{PlayerStyleArchetypeID::measuredGrinder, GameFormat::cash, std::nullopt, {}};
    GradingArchetypeRule other{PlayerStyleArchetypeID::activeTournamentOpener, GameFormat::tournament, true, {}};
    GradingArchetypeRule second{PlayerStyleArchetypeID::balancedBuilder, GameFormat::cash, std::nullopt, {}};
    rules.archetypes = {first, other, second};
    // Filters by format and keeps document order, so first and second remain in sequence with the
    // tournament rule skipped. No match gives an empty vector.
    EXPECT_EQ(rules.archetypeRules(GameFormat::cash), (std::vector<GradingArchetypeRule>{first, second}));
    rules.archetypes.clear();
    EXPECT_TRUE(rules.archetypeRules(GameFormat::cash).empty());
}

TEST(GradingContext, DerivedContexts) {
    // The values stand for format, players, stakes, stack, ante, position and opener, in that
    // order.
    const GradingContext tournament{GameFormat::tournament, GradingPlayers::shortHanded, std::nullopt,
                                    GradingStack::deep, true, Position::btn, Position::co};
    EXPECT_EQ(tournament.withoutPosition().position, std::nullopt);
    EXPECT_EQ(tournament.withoutPosition().opener, std::nullopt);
    // Changing or removing the position also drops the opener. To have both, call withPosition
    // before withOpener; the other order loses the opener.
    EXPECT_EQ(tournament.withPosition(Position::sb).opener, std::nullopt);
    EXPECT_EQ(tournament.withPosition(Position::sb).position, Position::sb);
    // The stack argument replaces the old value, so nullopt clears deep instead of keeping it. The
    // position stays.
    EXPECT_EQ(tournament.withOpener(Position::hj, std::nullopt).stack, std::nullopt);
    EXPECT_EQ(tournament.withOpener(Position::hj, GradingStack::mid).stack, GradingStack::mid);
    EXPECT_EQ(tournament.withOpener(Position::hj, GradingStack::mid).position, Position::btn);
    // A cash context stays without a stack even when one is passed in.
    EXPECT_EQ(cashContext().withOpener(Position::hj, GradingStack::mid).stack, std::nullopt);
    // Equal contexts must hash equally, or a context could not be found again as a key in an
    // unordered container.
    EXPECT_EQ(std::hash<GradingContext>{}(tournament), std::hash<GradingContext>{}(GradingContext(tournament)));
}

TEST(GradingContext, JsonWritesPresentFieldsAndReadsPositionsLeniently) {
    const GradingContext context{GameFormat::cash, GradingPlayers::fullRing, GradingStakes::high, std::nullopt,
                                 std::nullopt, Position::utg1, std::nullopt};
    const Json json = json::encode(context);
    // Unset fields are left out, and the position is written in its canonical form, UTG+1.
    EXPECT_EQ(json, Json::parse(R"({"format": "cash", "players": "full_ring", "stakes": "high", "position": "UTG+1"})"));
    EXPECT_EQ(json::decode<GradingContext>(json), context);
    EXPECT_EQ(json::decode<GradingContext>(Json::parse(R"({"format": "cash", "players": "heads_up", "opener": "button"})"))
                  .opener,
              Position::btn);
    // players is required and strict, unlike opener, which takes the alias button just above.
    EXPECT_THROW(json::decode<GradingContext>(Json::parse(R"({"format": "cash"})")), JsonDecodingError);
    EXPECT_THROW(json::decode<GradingContext>(Json::parse(R"({"format": "cash", "players": "Heads_up"})")),
                 JsonDecodingError);
}

} // namespace
} // namespace oxa
