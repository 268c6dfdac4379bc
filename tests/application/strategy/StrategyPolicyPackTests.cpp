/*
 * Checks policy packs on their way from JSON text to rows that can answer for a hand. Decoding
 * resolves named ranges and stored words and throws JsonDecodingError; validation is a separate
 * later step that throws StrategyPolicyPackError for bad metadata, ranges, actions or clashing
 * rows. A pack can therefore decode and still be invalid. Most cases start from a small row and
 * pack built by the helpers and change one thing, so the resulting message can be tied to that
 * change.
 */
#include "application/strategy/StrategyPolicyPack.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Sets no position, stack, table size or ante filter, so two such rows clash as soon as their
// ranges share a hand. Tests add or erase keys afterwards to reach other cases.
Json rowJson(const std::string& id, const std::string& range, const std::string& action = "raise") {
    return Json{{"id", id},
                {"policyId", "p"},
                {"family", "Open raising"},
                {"gameFormat", "cash"},
                {"spot", "preflop_unopened"},
                {"range", range},
                {"recommendedAction", action},
                {"confidence", "high"},
                {"reasonCodes", Json::array({"unopened_entry"})}};
}

Json packJson(Json rows) {
    return Json{{"version", "7"},
                {"metadata", {{"sourceName", "Test"}, {"curationStatus", "internal_baseline"}}},
                {"rows", std::move(rows)}};
}

// Dumps the value back to text so that the tests pass through the same text decoding as a stored
// pack.
StrategyPolicyPack read(const Json& json) { return StrategyPolicyPack::decode(json.dump()); }

// Turns the outcome into one comparable string, "valid" when nothing is thrown. Only pack errors
// are caught, so any other exception escapes and fails the test.
std::string validationMessage(StrategyPolicyPack pack) {
    try {
        pack.validate();
    } catch (const StrategyPolicyPackError& error) {
        return error.description();
    }
    return "valid";
}

// Only decoding errors are turned into text, as the coding path followed by the description;
// "read" means the pack decoded, not that it would validate.
std::string readingMessage(const Json& json) {
    try {
        read(json);
    } catch (const JsonDecodingError& error) {
        return error.codingPath() + ": " + error.debugDescription();
    }
    return "read";
}

TEST(StrategyPolicyPackTests, ReadsRowsAndResolvesNamedRanges) {
    Json json = packJson(Json::array({rowJson("a", "")}));
    // The key is removed altogether, leaving rangeRef as the row's only source of hands.
    json["rows"][0].erase("range");
    json["rows"][0]["rangeRef"] = "premium";
    // Positions accept the word "button" for btn and ignore surrounding blanks; the action below
    // accepts "all in" with a space.
    json["rows"][0]["heroPositions"] = Json::array({"button", " co "});
    json["rows"][0]["recommendedAction"] = "all in";
    // The unused entry is not a readable range, yet decoding succeeds, so named ranges are not
    // parsed at this stage.
    json["ranges"] = {{"premium", "QQ+, AK"}, {"unused", "not a range"}};
    const auto pack = read(json);
    ASSERT_EQ(pack.rows.size(), 1u);
    const auto& row = pack.rows[0];
    // The row receives the text of the named range and keeps the name as well, so later steps can
    // work from range alone.
    EXPECT_EQ(row.range, "QQ+, AK");
    EXPECT_EQ(row.rangeRef, "premium");
    EXPECT_EQ(row.heroPositions, (std::vector<Position>{Position::btn, Position::co}));
    EXPECT_EQ(row.recommendedAction, ActionType::allIn);
    EXPECT_FALSE(row.isFallback);
    EXPECT_EQ(pack.version, "7");
    EXPECT_EQ(pack.policyIds(), (std::set<std::string>{"p"}));
    EXPECT_EQ(pack.provenance(), (StrategyPolicyProvenance{"Test", StrategyPolicyCurationStatus::internalBaseline, {}}));
}

TEST(StrategyPolicyPackTests, ReadingFailures) {
    Json noRanges = packJson(Json::array({rowJson("a", "")}));
    noRanges["rows"][0]["rangeRef"] = "wide";
    EXPECT_EQ(readingMessage(noRanges), "rows: Row 'a' names unknown range 'wide'.");

    Json both = packJson(Json::array({rowJson("b", "AKs")}));
    both["rows"][0]["rangeRef"] = "wide";
    // The named range does exist, so the failure comes from giving both keys and not from a failed
    // lookup.
    both["ranges"] = {{"wide", "any"}};
    EXPECT_EQ(readingMessage(both), "rows: Row 'b' must give exactly one of range or rangeRef.");

    Json neither = packJson(Json::array({rowJson("c", "")}));
    EXPECT_EQ(readingMessage(neither), "rows: Row 'c' must give exactly one of range or rangeRef.");

    // An empty range beside a rangeRef counts as not given, so this row passes the exactly-one
    // rule and takes the named text.
    Json emptyRangeWithRef = packJson(Json::array({rowJson("d", "")}));
    emptyRangeWithRef["rows"][0]["rangeRef"] = "wide";
    emptyRangeWithRef["ranges"] = {{"wide", "22+"}};
    EXPECT_EQ(read(emptyRangeWithRef).rows[0].range, "22+");

    // The reasonCodes key is required, but its list may be empty.
    Json noReasons = packJson(Json::array({rowJson("e", "AKs")}));
    noReasons["rows"][0].erase("reasonCodes");
    EXPECT_NE(readingMessage(noReasons), "read");
    Json emptyReasons = packJson(Json::array({rowJson("e", "AKs")}));
    emptyReasons["rows"][0]["reasonCodes"] = Json::array();
    EXPECT_EQ(readingMessage(emptyReasons), "read");

    // These fields accept only known spellings, case included: "Cash" fails where "cash" reads. An
    // unknown word inside a list fails as well.
    for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
             {"spot", "preflop_limped"}, {"gameFormat", "Cash"}, {"confidence", "certain"},
             {"players", Json::array({"six_max"})}, {"reasonCodes", Json::array({"because"})}}) {
        Json bad = packJson(Json::array({rowJson("f", "AKs")}));
        bad["rows"][0][key] = value;
        EXPECT_NE(readingMessage(bad), "read") << key;
    }
    // Unknown action and position strings read without error.
    Json lenient = packJson(Json::array({rowJson("g", "AKs", "shove it")}));
    lenient["rows"][0]["openerPositions"] = Json::array({"somewhere"});
    const auto pack = read(lenient);
    // The unknown action is not let through for good: validation refuses it later, as the "limp"
    // row in the next test shows.
    EXPECT_EQ(pack.rows[0].recommendedAction, ActionType::unknown);
    EXPECT_EQ(pack.rows[0].openerPositions, std::vector<Position>{Position::unknown});
}

TEST(StrategyPolicyPackTests, ValidationMessagesInCheckOrder) {
    struct Case {
        const char* name;
        Json json;
        std::string message;
    };
    // With no rows in the pack, the metadata is the only thing validation can object to.
    Json blankSource = packJson(Json::array());
    blankSource["metadata"]["sourceName"] = " \n\t";
    Json unknownStatus = packJson(Json::array());
    // Decoding turns this unrecognised status into unknown, and validation then refuses it.
    unknownStatus["metadata"]["curationStatus"] = "approved";
    Json allInRaise = packJson(Json::array({rowJson("shove", "AA", "raise")}));
    // Raising is a legal play in an unopened pot but not against an all-in, so changing the spot
    // alone makes the row invalid.
    allInRaise["rows"][0]["spot"] = "preflop_facing_all_in";
    // The row covers A2s to AKs and K9s to KQs. Edge hands must come from those sixteen classes,
    // which is why K8s and K2o are reported while A2s is not.
    const auto edged = [](Json edges, const char* action = "raise") {
        Json row = rowJson("edge", "A2s+, K9s+", action);
        row["edgeHands"] = std::move(edges);
        return packJson(Json::array({row}));
    };
    // Each case expects the first failure in check order: metadata, then duplicate ids, then the
    // rows. In the ambiguous case 22+ and AA share AA, while the AKs row between them shares
    // nothing with either, so the message names the first and third rows. Edge hands outside the
    // range are listed in description order, K2o before K8s, whatever order the text gave.
    const std::vector<Case> cases{
        {"blank source", blankSource, "Invalid strategy policy pack metadata: sourceName must not be empty."},
        {"unknown status", unknownStatus, "Invalid strategy policy pack metadata: curationStatus must be known."},
        // Duplicates are found before any range is parsed.
        {"duplicate", packJson(Json::array({rowJson("x", "bad"), rowJson("y", "AA"), rowJson("x", "KK")})),
         "Duplicate strategy policy row id 'x'."},
        {"ids are exact", packJson(Json::array({rowJson("x", "AA"), rowJson("X", "KK")})), "valid"},
        {"range", packJson(Json::array({rowJson("r", "AKs AQs")})),
         "Invalid strategy policy range for row 'r': Invalid hand class 'AKs AQs'."},
        {"action", allInRaise, "Strategy policy row 'shove' uses invalid action 'raise' for spot 'preflop_facing_all_in'."},
        {"unknown action", packJson(Json::array({rowJson("u", "AA", "limp")})),
         "Strategy policy row 'u' uses invalid action 'unknown' for spot 'preflop_unopened'."},
        {"check", packJson(Json::array({rowJson("c", "AA", "check")})),
         "Strategy policy row 'c' uses invalid action 'check' for spot 'preflop_unopened'."},
        // A row's range is tested before its action, and rows one at a time.
        {"row order", packJson(Json::array({rowJson("a", "AA", "bet"), rowJson("b", "XX")})),
         "Strategy policy row 'a' uses invalid action 'bet' for spot 'preflop_unopened'."},
        {"ambiguous", packJson(Json::array({rowJson("first", "22+"), rowJson("other", "AKs"), rowJson("second", "AA")})),
         "Strategy policy rows 'first' and 'second' overlap without an explicit fallback."},
        {"empty", packJson(Json::array()), "valid"},
        // A row's edge hands hold hands of its own range, and name another play it may make.
        {"edge hands", edged({{"fold", "A2s-A4s, K9s"}, {"call", "KTs"}}), "valid"},
        {"edge hands outside the range", edged({{"fold", "A2s, K8s, K2o"}}),
         "Strategy policy row 'edge' names edge hands outside its range: K2o, K8s."},
        {"edge with the row's own action", edged({{"raise", "A2s"}}),
         "Strategy policy row 'edge' uses invalid action 'raise' for spot 'preflop_unopened'."},
        {"edge with a play the spot has not", edged({{"check", "A2s"}}),
         "Strategy policy row 'edge' uses invalid action 'check' for spot 'preflop_unopened'."},
        {"edge range", edged({{"fold", "A2s-K9s"}}),
         "Invalid strategy policy range for row 'edge': Invalid hand range token 'A2s-K9s'."},
    };
    for (const auto& c : cases) EXPECT_EQ(validationMessage(read(c.json)), c.message) << c.name;
}

// A hand a row names at its edge is answered with the row's play and the neighbouring one.
TEST(StrategyPolicyPackTests, EdgeHandsAddTheirPlayToTheRowsOwn) {
    Json row = rowJson("edge", "A2s+, K9s+");
    // Edge actions are read leniently, so "FOLD " in capitals with a trailing blank means fold.
    row["edgeHands"] = {{"FOLD ", "A2s-A4s, K9s"}, {"call", "KTs, A4s"}};
    auto pack = read(packJson(Json::array({row})));
    pack.validate();
    const auto actionsFor = [&](const char* hand) {
        // The parsed range is a temporary that lasts until the end of the full expression, so the
        // class taken from it stays alive during the call.
        return pack.rows[0].actionsFor(*StrategyHandRange::parse(hand).hands().begin());
    };
    using enum ActionType;
    // AKs is in the row's range but at no edge, so the row's own action stands alone.
    EXPECT_EQ(actionsFor("AKs"), std::vector{raise});
    EXPECT_EQ(actionsFor("A3s"), (std::vector{raise, fold}));
    EXPECT_EQ(actionsFor("KTs"), (std::vector{raise, call}));
    // A4s lies inside A2s-A4s and is also listed under call, so both plays follow the row's raise.
    EXPECT_EQ(actionsFor("A4s"), (std::vector{raise, fold, call}));
    // A row without edge hands reads as before.
    auto plain = read(packJson(Json::array({rowJson("plain", "AA")})));
    plain.validate();
    EXPECT_TRUE(plain.rows[0].edgeHands.empty());
    EXPECT_EQ(plain.rows[0].actionsFor(*StrategyHandRange::parse("AA").hands().begin()), std::vector{raise});
}

TEST(StrategyPolicyPackTests, FallbacksAndFiltersSeparateOverlappingRanges) {
    const auto validate = [](Json a, Json b) {
        return validationMessage(read(packJson(Json::array({std::move(a), std::move(b)}))));
    };
    Json fallback = rowJson("b", "any", "fold");
    // The range "any" also holds AA, so this pair would be refused as ambiguous without the flag.
    fallback["isFallback"] = true;
    EXPECT_EQ(validate(rowJson("a", "AA"), fallback), "valid");
    Json otherPolicy = rowJson("b", "AA");
    // Rows are compared only within one policy id, so the same hand may appear under another.
    otherPolicy["policyId"] = "q";
    EXPECT_EQ(validate(rowJson("a", "AA"), otherPolicy), "valid");
    Json allIn = rowJson("b", "AA", "allIn");
    // The same hand in a different spot is no clash either, since no single decision can match
    // both rows.
    allIn["spot"] = "preflop_facing_open";
    EXPECT_EQ(validate(rowJson("a", "AA"), allIn), "valid");
}

TEST(StrategyPolicyPackTests, FiltersOverlap) {
    StrategyPolicyRow base;
    base.policyId = "p";
    // The change is applied to a copy, so base stays unfiltered for every case that uses it.
    const auto with = [&base](auto change) {
        StrategyPolicyRow row = base;
        change(row);
        return row;
    };
    struct Case {
        const char* name;
        StrategyPolicyRow a;
        StrategyPolicyRow b;
        bool overlap;
    };
    // Stack bounds include the minimum and exclude the maximum: 0 to 20 and 20 to 40 share
    // nothing, while a lower bound of 19.5 shares the stretch up to 20. An absent position list
    // matches any position, but an empty list matches nothing, so two empty lists do not overlap.
    // Open size caps run from zero and include the cap: caps of 2 and 0 still share zero, and a
    // cap of -1 leaves no size at all.
    const std::vector<Case> cases{
        {"same filters", base, base, true},
        {"stacks touch", with([](auto& r) { r.minHeroStackBB = 0; r.maxHeroStackBB = 20; }),
         with([](auto& r) { r.minHeroStackBB = 20; r.maxHeroStackBB = 40; }), false},
        {"stacks cross", with([](auto& r) { r.minHeroStackBB = 0; r.maxHeroStackBB = 20; }),
         with([](auto& r) { r.minHeroStackBB = 19.5; r.maxHeroStackBB = 40; }), true},
        {"effective touch", with([](auto& r) { r.maxEffectiveStackBB = 10; }),
         with([](auto& r) { r.minEffectiveStackBB = 10; }), false},
        {"positions apart", with([](auto& r) { r.heroPositions = std::vector{Position::btn}; }),
         with([](auto& r) { r.heroPositions = std::vector{Position::sb}; }), false},
        {"absent list", base, with([](auto& r) { r.heroPositions = std::vector{Position::sb}; }), true},
        {"empty lists", with([](auto& r) { r.players = std::vector<GradingPlayers>{}; }),
         with([](auto& r) { r.players = std::vector<GradingPlayers>{}; }), false},
        // A row without table sizes answers three players and more, never a table dealt heads-up.
        {"no table size against heads-up", base, with([](auto& r) { r.players = std::vector{GradingPlayers::headsUp}; }),
         false},
        {"no table size against six-max", base,
         with([](auto& r) { r.players = std::vector{GradingPlayers::headsUp, GradingPlayers::shortHanded}; }), true},
        {"ante differs", with([](auto& r) { r.ante = true; }), with([](auto& r) { r.ante = false; }), false},
        {"open caps", with([](auto& r) { r.maxOpenSizeBB = 2; }), with([](auto& r) { r.maxOpenSizeBB = 0; }), true},
        {"negative cap", with([](auto& r) { r.maxOpenSizeBB = -1; }), with([](auto& r) { r.maxOpenSizeBB = 3; }), false},
        {"format", base, with([](auto& r) { r.gameFormat = GameFormat::tournament; }), false},
        {"leaks apart", with([](auto& r) { r.leakIds = std::vector<std::string>{"a"}; }),
         with([](auto& r) { r.leakIds = std::vector<std::string>{"b"}; }), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.filtersOverlap(c.b), c.overlap) << c.name;
        // Asked both ways round because overlap must not depend on which row comes first.
        EXPECT_EQ(c.b.filtersOverlap(c.a), c.overlap) << c.name;
    }
    // Inverted bounds are accepted by validation.
    StrategyPolicyPack pack{"1", {"Test", StrategyPolicyCurationStatus::solverVerified, {}}, {}, {}};
    StrategyPolicyRow inverted = base;
    // Id, range and action are filled with values validation accepts, so the stack bounds are the
    // only unusual thing about the row.
    inverted.id = "inverted";
    inverted.range = "AA";
    inverted.recommendedAction = ActionType::raise;
    inverted.minHeroStackBB = 40;
    inverted.maxHeroStackBB = 10;
    pack.rows.push_back(inverted);
    EXPECT_EQ(validationMessage(pack), "valid");
}

} // namespace
} // namespace oxa
