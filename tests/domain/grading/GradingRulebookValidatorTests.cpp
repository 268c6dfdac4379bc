/*
 * Checks the consistency rules a rulebook must meet after decoding, down to the exact issue texts
 * and their order. Tests usually start from emptyRulebook(), add bands, areas, thresholds or
 * policy values, and pass the result to issuesOf(), which turns the thrown GradingRulebookError
 * into a list. Since whole lists are compared, a fixture must also satisfy the rules it is not
 * about, such as known sources and sample rules, or its expectation must name the extra issues.
 */
#include "domain/grading/GradingRulebookValidator.h"
#include "domain/grading/GradingTestRulebook.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Accepts weights of zero and below, which the area checks need.
GradingAreaRule::Component ruleComponent(GradingStat stat, double weight) {
    GradingAreaRule::Component value;
    value.stat = stat;
    value.weight = weight;
    return value;
}


using testing::rulebook;

// Collects the issues so that tests can compare them as one list. An empty result means that
// validate() returned without throwing; another exception type is not caught and fails the test.
std::vector<std::string> issuesOf(const GradingRulebook& rules) {
    try {
        GradingRulebookValidator::validate(rules);
    } catch (const GradingRulebookError& error) {
        // An error thrown with no issues would otherwise look the same as a valid rulebook to the
        // caller.
        EXPECT_FALSE(error.issues().empty());
        return error.issues();
    }
    return {};
}

// Keeps the version and the valid policy. Areas, archetypes and leak thresholds are already empty
// in the default document, so nothing is left that could raise an issue by itself.
GradingRulebook emptyRulebook() {
    auto rules = rulebook();
    rules.sources.clear();
    rules.stats.clear();
    rules.bands.clear();
    return rules;
}

// Cites s1, so the rulebook under test needs a source with that id. The range is 20 to 40 and no
// optional selector is set: two such bands for the same statistic clash unless the test gives them
// different selectors.
GradingBand ruleBand(std::string id, GradingStat stat = GradingStat::vpip) {
    GradingBand b;
    b.id = std::move(id);
    b.stat = stat;
    b.format = GameFormat::cash;
    b.low = 20;
    b.high = 40;
    b.sources = {"s1"};
    return b;
}

GradingSource source(std::string id) { return GradingSource{std::move(id), "T", "P", std::nullopt, "2024", "All", {}}; }

TEST(GradingRulebookValidator, SoundRulebooksPass) {
    // Empty lists break no rule; a rulebook without bands, statistics or sources is accepted.
    EXPECT_NO_THROW(GradingRulebookValidator::validate(emptyRulebook()));
    EXPECT_NO_THROW(GradingRulebookValidator::validate(rulebook()));
}

TEST(GradingRulebookValidator, DescriptionJoinsIssues) {
    EXPECT_EQ(GradingRulebookError({"X"}).description(), "The grading rulebook is invalid: X.");
    // Issues are joined with "; " and the sentence adds the final period, so issue texts
    // themselves should not end in one.
    EXPECT_EQ(GradingRulebookError({"X", "Y"}).errorDescription(), "The grading rulebook is invalid: X; Y.");
    EXPECT_EQ(GradingRulebookError({"X"}), GradingRulebookError({"X"}));
}

TEST(GradingRulebookValidator, DuplicatesAreSortedAndReportedOnce) {
    auto rules = emptyRulebook();
    // b occurs three times and a twice, yet both are reported once, with a first although b came
    // first in the document.
    for (const char* id : {"b", "a", "b", "a", "b"}) rules.sources.push_back(source(id));
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{"duplicate source a", "duplicate source b"}));
    // Capitals sort before lower case, so B precedes z. a occurs once and is left out.
    EXPECT_EQ(GradingRulebookValidator::sortedDuplicates({"z", "B", "a", "B", "z", "z"}),
              (std::vector<std::string>{"B", "z"}));
}

TEST(GradingRulebookValidator, BandChecks) {
    auto rules = emptyRulebook();
    rules.sources = {source("s1")};
    // Sample rules for the three statistics used below keep "no sample rule" issues out of the
    // expected list.
    rules.stats = {GradingStatRule{GradingStat::vpip, 10}, GradingStatRule{GradingStat::firstInLimp, 10}, GradingStatRule{GradingStat::firstInEntry, 10}};

    // Its reference of 90 is not reported: with low above high there is no range to compare it
    // with. The players value, like the selectors on the following bands, also keeps this band
    // from clashing with the others.
    auto inverted = ruleBand("inv");
    inverted.low = 40;
    inverted.high = 20;
    inverted.reference = 90;
    inverted.players = GradingPlayers::headsUp;
    auto edge = ruleBand("edge");
    // A reference equal to high passes, so the upper bound is inclusive; 45 in the next band does
    // not.
    edge.reference = 40;
    edge.players = GradingPlayers::shortHanded;
    auto outside = ruleBand("out");
    outside.reference = 45;
    outside.players = GradingPlayers::fullRing;
    auto tiny = ruleBand("tiny");
    // Lies below low, which is 1, and also shows how a tiny number is printed in the message.
    tiny.reference = 0.00001;
    tiny.low = 1;
    tiny.stakes = GradingStakes::low;
    auto unsourced = ruleBand("nosrc");
    // Unknown sources are reported per citation, so the repeated x gives two issues. s1 exists and
    // gives none.
    unsourced.sources = {"x", "s1", "x"};
    unsourced.stakes = GradingStakes::high;
    auto empty = ruleBand("empty");
    empty.sources = {};
    empty.ante = true; // a cash band with ante
    // Stack and ante together produce one issue, not two.
    empty.stack = GradingStack::deep;
    // Limp and entry carry opposite seat rules: the first must leave the position unset, the
    // second must set it. Both bands break their rule.
    auto limp = ruleBand("limp", GradingStat::firstInLimp);
    limp.position = Position::btn;
    auto entry = ruleBand("entry", GradingStat::firstInEntry);
    auto tournament = ruleBand("tour");
    tournament.format = GameFormat::tournament;
    tournament.stakes = GradingStakes::low;
    // Stack and ante are allowed in a tournament band, so this one adds nothing to the list.
    auto tournamentOK = ruleBand("tourok");
    tournamentOK.format = GameFormat::tournament;
    tournamentOK.stack = GradingStack::mid;
    tournamentOK.ante = false;
    rules.bands = {inverted, edge, outside, tiny, unsourced, empty, limp, entry, tournament, tournamentOK};

    // Issues follow the order of the bands, not their ids or the kind of problem.
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{
                                   "band inv has low above high",
                                   "band out reference 45.0 is outside its range",
                                   "band tiny reference 1e-05 is outside its range",
                                   "band nosrc cites unknown source x",
                                   "band nosrc cites unknown source x",
                                   "band empty has no source",
                                   "cash band empty names a tournament stack or ante",
                                   "band limp must not name a seat",
                                   "band entry must name a seat",
                                   "tournament band tour names cash stakes",
                               }));
}

TEST(GradingRulebookValidator, SelectorKeysAndClashes) {
    auto key = ruleBand("k", GradingStat::threeBet);
    key.players = GradingPlayers::fullRing;
    key.stakes = GradingStakes::high;
    key.opener = std::vector<Position>{Position::co, Position::bb};
    // The fields are stat, format, players, stakes, stack, ante, position and opener, with * for
    // an unset one. Openers are put in a fixed order, so CO, BB becomes BB+CO.
    EXPECT_EQ(key.selectorKey(), "three_bet|cash|full_ring|high|*|*|*|BB+CO");
    auto tournament = ruleBand("t");
    tournament.format = GameFormat::tournament;
    tournament.stack = GradingStack::pushFold;
    tournament.ante = false;
    tournament.position = Position::utg1;
    // An empty opener list leaves the last field blank instead of *, so the band does not share a
    // key with one that has no opener condition.
    tournament.opener = std::vector<Position>{};
    EXPECT_EQ(tournament.selectorKey(), "vpip|tournament|*|*|push_fold|false|UTG+1|");

    auto rules = emptyRulebook();
    rules.sources = {source("s1")};
    rules.stats = {GradingStatRule{GradingStat::threeBet, 10}};
    // Id and range are not part of the key, and neither is the order of openers. The twin differs
    // in those alone, so both bands would apply to the same contexts and the validator reports the
    // shared key.
    auto twin = key;
    twin.id = "k2";
    twin.low = 1;
    twin.high = 2;
    twin.opener = std::vector<Position>{Position::bb, Position::co};
    rules.bands = {key, twin};
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{"two bands select three_bet|cash|full_ring|high|*|*|*|BB+CO"}));
}

TEST(GradingRulebookValidator, SampleRulesAndAreas) {
    auto rules = emptyRulebook();
    rules.sources = {source("s1")};
    rules.stats = {GradingStatRule{GradingStat::vpip, 10}, GradingStatRule{GradingStat::pfr, 10}};
    auto wonBand = ruleBand("w", GradingStat::wonAtShowdown);
    auto threeBetBand = ruleBand("t", GradingStat::threeBet);
    // The expected list has three_bet before won_at_showdown, the reverse of this order:
    // statistics without a sample rule are sorted by name.
    rules.bands = {wonBand, threeBetBand};
    // vpipPfrGap passes without a sample rule of its own because vpip and pfr both have one.
    // foldToThreeBet has weight 0 and no rule, so it yields two issues, weight first. A weight of
    // -1 counts as no weight too. The repeated initiative rule is reported after the checks on
    // single areas.
    rules.areas = {
        {PlayerProfileDimensionID::aggression, GameFormat::cash, {}},
        {PlayerProfileDimensionID::initiative,
         GameFormat::cash,
         {ruleComponent(GradingStat::vpipPfrGap, 1), ruleComponent(GradingStat::foldToThreeBet, 0), ruleComponent(GradingStat::vpip, -1)}},
        {PlayerProfileDimensionID::initiative, GameFormat::cash, {ruleComponent(GradingStat::vpip, 1)}},
    };
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{
                                   "stat three_bet has bands but no sample rule",
                                   "stat won_at_showdown has bands but no sample rule",
                                   "area aggression (cash) has no statistics",
                                   "area initiative gives fold_to_three_bet no weight",
                                   "area initiative uses fold_to_three_bet without a sample rule",
                                   "area initiative gives vpip no weight",
                                   "duplicate area initiative|cash",
                               }));

    rules.bands.clear();
    // With pfr's rule gone, the gap loses one of its two parts and is now reported.
    rules.stats = {GradingStatRule{GradingStat::vpip, 10}};
    rules.areas = {{PlayerProfileDimensionID::rangeWidth, GameFormat::tournament, {ruleComponent(GradingStat::vpipPfrGap, 1)}}};
    EXPECT_EQ(issuesOf(rules),
              (std::vector<std::string>{"area range_width uses vpip_pfr_gap without a sample rule"}));
}

TEST(GradingRulebookValidator, LeakThresholds) {
    auto rules = emptyRulebook();
    rules.sources = {source("s1")};
    rules.stats = {GradingStatRule{GradingStat::vpip, 10}};
    // Gives vpip a range, so the baseline below may follow it.
    rules.bands = {ruleBand("v")};
    // Breaks several rules at once: 30 is above 10, a minSample of 0 counts as no sample gate, and
    // nope is not a source. They come out in the order shown, before the baseline issues.
    GradingLeakThreshold bad;
    bad.leak = "l1";
    bad.minExpected = 30;
    bad.maxExpected = 10;
    bad.minSample = 0;
    bad.sources = {"nope"};
    // pfr has no band and is listed twice, so it is reported twice; vpip between them passes
    // because of band v.
    bad.baseline = GradingLeakThreshold::Baseline{{GradingStat::pfr, GradingStat::vpip, GradingStat::pfr},
                                                  std::nullopt, GradingLeakThreshold::Baseline::Bound::upper};
    GradingLeakThreshold noSource;
    noSource.leak = "l2";
    noSource.minSample = 5;
    auto duplicate = noSource;
    // The copy has a valid source, so what remains is its repeated id l2, reported ahead of the
    // checks on single thresholds.
    duplicate.sources = {"s1"};
    rules.leakThresholds = {bad, noSource, duplicate};
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{
                                   "duplicate leak threshold l2",
                                   "leak l1 has min above max",
                                   "leak l1 cites unknown source nope",
                                   "leak l1 has no sample gate",
                                   "leak l1 follows pfr, which has no range",
                                   "leak l1 follows pfr, which has no range",
                                   "leak l2 has no source",
                               }));
}

TEST(GradingRulebookValidator, PolicyChecks) {
    struct Case {
        const char* description;
        void (*mutate)(GradingPolicy&);
        std::vector<std::string> issues;
    };
    // Cases sit on or next to a limit. The scale's ends are exclusive, so 0 and 100 both fail, and
    // a steal size must be above 1. A seat allowance of exactly 0 is accepted, hence its empty
    // list.
    const Case cases[] = {
        {"band low 0", [](GradingPolicy& p) { p.displayScale.bandLow = 0; },
         {"display scale band must sit inside 0–100"}},
        {"band high 100", [](GradingPolicy& p) { p.displayScale.bandHigh = 100; },
         {"display scale band must sit inside 0–100"}},
        {"equal gaps with strength limit", [](GradingPolicy& p) {
             // The order is strength, close, soft spot, far. Equal gaps pass the ordering rule,
             // but a strength limit of 8 meets the soft spot minimum of 8, so a gap of 8 would be
             // both.
             p.standing = {8, 8, 8, 8};
         }, {"an area cannot be both a strength and a soft spot"}},
        {"gaps out of order", [](GradingPolicy& p) { p.standing.farGap = 7; },
         {"standing gaps must increase from close to soft spot to far"}},
        {"seat z zero", [](GradingPolicy& p) { p.sampling.seatEvidenceZ = 0; }, {}},
        {"seat z negative", [](GradingPolicy& p) { p.sampling.seatEvidenceZ = -0.1; },
         {"seat evidence allowance cannot be negative"}},
        {"steal size 1", [](GradingPolicy& p) { p.populations.tournamentStealMaxOpenBB = 1; },
         {"tournament steal open size must exceed the big blind"}},
        {"all five", [](GradingPolicy& p) {
             // 70 exceeds bandHigh, which is still 65, and falls under the same display scale
             // issue. With gaps of 9, 5, 8 and 6, far is below soft spot and strength is above it,
             // giving two standing issues; the overlap comes last.
             p.displayScale.bandLow = 70;
             p.standing = {9, 5, 8, 6};
             p.sampling.seatEvidenceZ = -1;
             p.populations.tournamentStealMaxOpenBB = 0.5;
         }, {"display scale band must sit inside 0–100", "standing gaps must increase from close to soft spot to far",
             "seat evidence allowance cannot be negative", "tournament steal open size must exceed the big blind",
             "an area cannot be both a strength and a soft spot"}},
    };
    for (const Case& c : cases) {
        // With bands and areas empty, the issues can come from the policy alone, and a new
        // rulebook per case undoes the last mutation.
        auto rules = emptyRulebook();
        c.mutate(rules.policy);
        EXPECT_EQ(issuesOf(rules), c.issues) << c.description;
    }
}

TEST(GradingRulebookValidator, IssuesComeInStepOrder) {
    auto rules = emptyRulebook();
    rules.sources = {source("s1"), source("s1")};
    auto inverted = ruleBand("b");
    inverted.low = 50;
    // The same band twice, with low 50 above high 40. The range issue appears per copy, while the
    // duplicate id, the shared selector and the missing sample rule appear once.
    rules.bands = {inverted, inverted};
    rules.policy.sampling.seatEvidenceZ = -1;
    EXPECT_EQ(issuesOf(rules), (std::vector<std::string>{
                                   "duplicate source s1",
                                   "duplicate band b",
                                   "band b has low above high",
                                   "band b has low above high",
                                   "two bands select vpip|cash|*|*|*|*|*|*",
                                   "stat vpip has bands but no sample rule",
                                   "seat evidence allowance cannot be negative",
                               }));
}

TEST(GradingRulebookValidator, ReferenceText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{30, "30.0"}, {22.5, "22.5"}, {0.00001, "1e-05"}, {0.0001, "0.0001"}, {-3, "-3.0"},
                 {0.1, "0.1"}, {123456.789, "123456.789"}, {1e16, "1e+16"}, {0, "0.0"}};
    for (const auto& c : cases) EXPECT_EQ(GradingRulebookValidator::referenceText(c.value), c.text);
}

} // namespace
} // namespace oxa
