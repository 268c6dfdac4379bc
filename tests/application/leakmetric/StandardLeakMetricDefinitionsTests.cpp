/*
 * Pins the standard registry of leak metrics against a hand-written table: the ids, families,
 * sample kinds, flags and user-facing texts. Separate tests cover the texts that vary with the
 * spec, by street, by the multiway flag or by the spec's own id. The last two tests go through an
 * engine built over a policy, first to see which configurations each metric's validator refuses
 * and with what reason, then to run each metric on an empty snapshot. The table drives the
 * registry, text and empty-snapshot tests, so a change to a definition has to be matched there.
 */
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

// One expected definition, with the texts already resolved for the spec that the table test
// builds. Plain literals are enough for the fixed texts, as they live as long as the program.
struct Row {
    const char* id;
    LeakMetricFamily family;
    LeakSampleKind sampleKind;
    // Also predicts whether an evaluation result carries policy coverage, which the empty-snapshot
    // test checks.
    bool isPolicySensitive;
    const char* label; // for a metric configuration with street "Turn", no requireMultiway, any id
    const char* calculationFocus;
    const char* eventLabel;
    // False for the two gap metrics, whose value is a difference between two rates and so cannot
    // be read as events divided by sample.
    bool valueIsShareOfSample;
    // Expected explanation for a value under the target, and in the next field for one over it. An
    // empty optional means that the definition must return no text for that side, which is
    // different from an empty string.
    std::optional<std::string> below;
    std::optional<std::string> above;
};

using F = LeakMetricFamily;
constexpr auto hands = LeakSampleKind::hands;
constexpr auto opps = LeakSampleKind::opportunities;
// Typed as an optional string so that the rows can name an absent explanation briefly.
const std::optional<std::string> none;

// The rows are built on the first call and shared afterwards. Their order does not matter, because
// lookups go by id. A metric added to the registry needs a row here, since the id sets must be
// equal. In the text with "25" and "100 BB" the literal is split on purpose: a hex escape takes as
// many hex digits as follow it, so an unsplit \x93 would swallow the digits of 100.
const std::vector<Row>& standardRows() {
    static const std::vector<Row> rows{
        {"vpip_pfr_gap", F::preflop, hands, false, "VPIP-PFR gap",
         "the gap between how often you voluntarily enter pots and how often you raise preflop", "passive entries",
         false, none, "playing too passively"},
        {"limping_rate", F::preflop, hands, false, "Limped preflop",
         "all imported hands and measures how often you enter unopened pots by calling", "limps", true, none,
         "playing too passively"},
        {"cbet_rate", F::cbet, opps, false, "Continuation-bet frequency",
         "qualifying flop spots as the preflop raiser and measures how often you continuation-bet", "events", true,
         "missing profitable entries or bets", none},
        {"street_fold_rate", F::postflop, opps, false, "Folded to turn aggression",
         "qualifying turn defense spots and measures how often you fold", "events", true,
         "folding too rarely in these spots", "folding too often"},
        {"street_call_rate", F::postflop, opps, false, "Called turn aggression",
         "qualifying turn defense spots and measures how often you call", "events", true, none,
         "continuing too often"},
        {"fold_to_aggression_rate", F::postflop, opps, false, "Folded to postflop aggression",
         "qualifying defense spots across streets and measures how often you fold to aggression", "events", true,
         "folding too rarely in these spots", "folding too often"},
        {"passive_ip_rate", F::position, opps, false, "Passive in-position hands",
         "postflop hands where you act in position and measures how often you fail to bet or raise", "events", true,
         none, "playing too passively"},
        {"oop_vpip_rate", F::position, opps, false, "Entered out-of-position hands",
         "hands from out-of-position seats and measures how often you voluntarily enter the pot", "events", true, none,
         "entering too many weak spots"},
        {"open_enter_rate", F::preflop, opps, false, "Entered unopened early-position spots",
         "qualifying unopened early-position spots and measures how often you enter the pot", "events", true,
         "missing profitable entries or bets", "entering too many weak spots"},
        {"big_blind_overfold_rate", F::preflop, opps, true, "Folded big blind hands the chart defends",
         "big blind hands facing an open that the chart for that opener defends, and measures how often you fold them",
         "events", true, none, none},
        {"continue_vs_open_rate", F::preflop, opps, false, "Continued from the small blind",
         "small blind spots versus opens and measures how often you continue", "events", true, none,
         "continuing too often"},
        {"call_3bet_after_open_rate", F::preflop, opps, false, "Called after facing a 3-bet",
         "spots where you open and then face a 3-bet and measures how often you call", "events", true, none,
         "continuing too often"},
        {"position_vpip_gap", F::position, opps, false, "Button gap over cutoff",
         "the gap between how often you enter pots on the button versus the cutoff", "events", false,
         "missing profitable entries or bets", none},
        {"turn_giveup_after_cbet_rate", F::cbet, opps, false, "Gave up turn after flop c-bet",
         "turn spots after your flop c-bet gets called and measures how often you give up", "events", true, none,
         none},
        {"tournament_short_stack_open_fold_rate", F::tournament, opps, true, "Folded unopened short-stack spots",
         "tournament hands where your stack depth and position create an unopened first-in spot and measures how "
         "often you fold instead of entering",
         "events", true, none, "folding too often"},
        {"tournament_first_in_limp_rate", F::tournament, opps, false, "Tournament first-in limps",
         "supported tournament first-in spots and measures how often you enter by limping", "events", true, none,
         none},
        {"tournament_short_stack_flat_call_rate", F::tournament, opps, false, "Flat-called short-stack vs open",
         "tournament hands where you have a short stack facing a preflop open and measures how often you flat-call",
         "events", true, none, "flat-calling too often with a short stack"},
        {"tournament_short_stack_calloff_error_rate", F::tournament, opps, true, "Misplayed short-stack all-in calls",
         "tournament hands where you have a short stack facing an all-in and measures how often your call-or-fold "
         "decision falls outside the recommended range for that stack and situation",
         "events", true, none, "missing clear call-off or fold decisions"},
        {"tournament_bb_defend_error_rate", F::tournament, opps, true, "Misplayed tournament BB defends",
         "tournament hands where you are in the big blind facing a non-all-in open and measures how often your "
         "response differs from the recommendation for your stack depth and the raiser\xE2\x80\x99s position",
         "events", true, none, "missing clear big blind defend decisions"},
        {"tournament_btn_sb_steal_underuse_rate", F::tournament, opps, true, "Missed late-position tournament steals",
         "tournament hands where you are first in from the button or small blind and measures how often you pass up "
         "recommended stealing opportunities",
         "events", true, none, "missing clear late-position steal spots"},
        {"tournament_three_bet_shove_fold_error_rate", F::tournament, opps, true, "Misplayed 3-bet shove/fold spots",
         "tournament hands where you face a preflop open with a short effective stack and measures how often your "
         "response differs from the recommended shove-or-fold decision",
         "events", true, none, "missing clear shove-or-fold responses"},
        {"tournament_deep_stack_limp_rate", F::tournament, opps, false, "Deeper-Stack Open Limping",
         "unopened nonblind decisions at 25\xE2\x80\x93" "100 BB with no remaining short stack; counts first-in calls",
         "events", true, none, none},
        {"tournament_flop_strong_hand_fold_rate", F::tournament, opps, false, "Folding Sets to Small Flop Bets",
         "sets on unpaired, non-threatening flops facing a c-bet up to half pot in a heads-up single-raised pot; "
         "counts folds",
         "events", true, none, none},
        {"tournament_missed_flop_value_rate", F::tournament, opps, false, "Checking Back Flopped Sets",
         "sets checked to in position on unpaired, non-threatening flops in heads-up single-raised pots; counts checks",
         "events", true, none, none},
        {"tournament_missed_turn_value_rate", F::tournament, opps, false, "Checking Back Sets on Safe Turns",
         "flopped sets checked to on safe turns after an ordinary flop bet was called; counts checks", "events", true,
         none, none},
    };
    return rows;
}

// Built once with default providers and shared by the tests that only read definitions. None of
// them runs an evaluator through it; the tests that validate or evaluate use an engine with a
// policy instead.
const LeakMetricDefinitionRegistry& standardRegistry() {
    static const auto registry = LeakMetricDefinitionRegistry::standard(StrategyPolicyEngine::Providers{});
    return registry;
}

// The set comparison catches a missing, extra or misspelled id. It would hide a row listed twice,
// because the set collapses duplicates, so the size of the registry is also compared with the
// number of rows: 26 rows with one repeat would give 25 ids against a size of 26.
TEST(StandardLeakMetricDefinitions, HoldsExactlyTheTwentyFiveRows) {
    std::set<std::string> expected;
    for (const auto& row : standardRows()) expected.insert(row.id);
    EXPECT_EQ(standardRegistry().supportedMetricIDs(), expected);
    EXPECT_EQ(standardRegistry().definitionsByID.size(), standardRows().size());
}

TEST(StandardLeakMetricDefinitions, EveryRowsFieldsAndTexts) {
    // The street is capitalised on purpose. The two street rows expect "turn" in their texts, so
    // the same spec also shows that the word is lowercased, while the other rows must not be
    // affected by it.
    const auto spec = [](const char* metricId) {
        return metricSpec(metricId, LeakMetricConfig{.street = "Turn"});
    };
    for (const auto& row : standardRows()) {
        // Adds the metric id to a failure message, since the assertions in the loop are the same
        // for each row.
        SCOPED_TRACE(row.id);
        const auto definition = standardRegistry().definition(row.id);
        // An ASSERT leaves the whole test, not just this pass of the loop, so a missing definition
        // also stops the checks of the rows after it. It is needed because the lines below
        // dereference the definition.
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->id.rawValue, row.id);
        EXPECT_EQ(definition->family, row.family);
        EXPECT_EQ(definition->sampleKind, row.sampleKind);
        EXPECT_EQ(definition->isPolicySensitive, row.isPolicySensitive);
        ASSERT_TRUE(definition->evaluator);
        const auto& p = definition->presentation;
        // Label, focus and explanations are functions of the spec, while the event label and the
        // share flag are plain values. The spec must therefore be passed even for metrics whose
        // text never changes.
        EXPECT_EQ(p.label(spec(row.id)), row.label);
        EXPECT_EQ(p.calculationFocus(spec(row.id)), row.calculationFocus);
        EXPECT_EQ(p.eventLabel, row.eventLabel);
        EXPECT_EQ(p.valueIsShareOfSample, row.valueIsShareOfSample);
        EXPECT_EQ(p.belowTargetExplanation(spec(row.id)), row.below);
        EXPECT_EQ(p.aboveTargetExplanation(spec(row.id)), row.above);
        // The registry answers the same question directly from a spec, and its answer has to agree
        // with the definition's own flag.
        EXPECT_EQ(standardRegistry().valueIsShareOfSample(spec(row.id)), row.valueIsShareOfSample);
    }
}

// Without a configuration, or with one that names no street, the text falls back to the literal
// word "street". A given street is inserted in lower case, so "RIVER" becomes "Folded to river
// aggression".
TEST(StandardLeakMetricDefinitions, StreetWordRule) {
    const auto definition = standardRegistry().definition("street_fold_rate");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->presentation.label(metricSpec("street_fold_rate")), "Folded to street aggression");
    EXPECT_EQ(definition->presentation.label(metricSpec("street_fold_rate", LeakMetricConfig{})),
              "Folded to street aggression");
    EXPECT_EQ(definition->presentation.label(metricSpec("street_fold_rate", LeakMetricConfig{.street = "RIVER"})),
              "Folded to river aggression");
    const auto call = standardRegistry().definition("street_call_rate");
    // The fallback word applies to the calculation focus as well as to the label, and to the call
    // metric as well as the fold metric.
    EXPECT_EQ(call->presentation.calculationFocus(metricSpec("street_call_rate")),
              "qualifying street defense spots and measures how often you call");
}

// Only an explicit true switches the wording to "multiway". No configuration, an unset flag and an
// explicit false all keep "qualifying", so the optional must not be tested merely for having a
// value: that would turn the false case into multiway.
TEST(StandardLeakMetricDefinitions, MultiwayRuleForTheContinuationBetFocus) {
    const auto definition = standardRegistry().definition("cbet_rate");
    ASSERT_TRUE(definition);
    const std::string qualifying =
        "qualifying flop spots as the preflop raiser and measures how often you continuation-bet";
    struct Case {
        std::optional<LeakMetricConfig> config;
        std::string focus;
    };
    for (const auto& c : {Case{std::nullopt, qualifying}, Case{LeakMetricConfig{}, qualifying},
                          Case{LeakMetricConfig{.requireMultiway = false}, qualifying},
                          Case{LeakMetricConfig{.requireMultiway = true},
                               "multiway flop spots as the preflop raiser and measures how often you continuation-bet"}})
        EXPECT_EQ(definition->presentation.calculationFocus(metricSpec("cbet_rate", c.config)), c.focus);
}

TEST(StandardLeakMetricDefinitions, ButtonRuleForUnopenedEntry) {
    const auto definition = standardRegistry().definition("open_enter_rate");
    ASSERT_TRUE(definition);
    // The spec has no configuration at all, so the wording cannot come from a configured position.
    // The test then replaces only the spec's own id, which is separate from the metric id used to
    // find the definition.
    auto spec = metricSpec("open_enter_rate");
    spec.id = "preflop.btn_open_too_tight";
    EXPECT_EQ(definition->presentation.label(spec), "Entered unopened button spots");
    EXPECT_EQ(definition->presentation.calculationFocus(spec),
              "qualifying unopened button spots and measures how often you enter the pot");
    // The match is case-sensitive: with "BTN" in place of "btn" the text returns to the
    // early-position wording, in both the label and the focus.
    spec.id = "preflop.BTN_open_too_tight";
    EXPECT_EQ(definition->presentation.label(spec), "Entered unopened early-position spots");
    EXPECT_EQ(definition->presentation.calculationFocus(spec),
              "qualifying unopened early-position spots and measures how often you enter the pot");
}

TEST(StandardLeakMetricDefinitions, ValidatorsOfTheRows) {
    // One configuration per validator that only that validator (of those in the table) refuses
    // with its own reason, checked through an engine built over a policy.
    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>());
    // One metric id and the reason expected when its configuration is present but empty. No reason
    // means that validation must pass.
    struct Case {
        const char* id;
        std::optional<std::string> reason; // with an empty configuration
    };
    // Every metric of the table appears, including those that accept an empty configuration, so a
    // validator attached to the wrong metric shows up. Where several fields are required, the
    // reason names just one: position_vpip_gap reports primaryPosition although the secondary is
    // unset too.
    const std::vector<Case> cases{
        {"vpip_pfr_gap", std::nullopt},
        {"limping_rate", std::nullopt},
        {"cbet_rate", std::nullopt},
        {"street_fold_rate", "missing required 'street'"},
        {"street_call_rate", "missing required 'street'"},
        {"fold_to_aggression_rate", std::nullopt},
        {"passive_ip_rate", std::nullopt},
        {"oop_vpip_rate", std::nullopt},
        {"open_enter_rate", "missing required 'positions'"},
        {"big_blind_overfold_rate", "missing required 'heroPosition'"},
        {"continue_vs_open_rate", "missing required 'heroPosition'"},
        {"call_3bet_after_open_rate", std::nullopt},
        {"position_vpip_gap", "missing required 'primaryPosition'"},
        {"turn_giveup_after_cbet_rate", std::nullopt},
        {"tournament_short_stack_open_fold_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_first_in_limp_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_short_stack_flat_call_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_short_stack_calloff_error_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_bb_defend_error_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_btn_sb_steal_underuse_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_three_bet_shove_fold_error_rate", "missing required positive 'maxHeroStackBB'"},
        {"tournament_deep_stack_limp_rate", std::nullopt},
        {"tournament_flop_strong_hand_fold_rate", std::nullopt},
        {"tournament_missed_flop_value_rate", std::nullopt},
        {"tournament_missed_turn_value_rate", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto spec = metricSpec(c.id, LeakMetricConfig{});
        // Both ways out of validate are checked. If it returns, no reason may have been expected.
        // If it throws, the reason must match, and the placeholder "(passes)" makes an unexpected
        // refusal fail with a readable difference, as no expected reason has that text.
        try {
            engine.validate(spec);
            EXPECT_FALSE(c.reason);
        } catch (const LeakMetricEngineError& error) {
            EXPECT_EQ(error.reason(), c.reason.value_or("(passes)"));
        }
    }
    // The rows that tell their stack validators apart.
    struct Distinct {
        const char* id;
        LeakMetricConfig config;
        std::optional<std::string> reason;
    };
    // An empty configuration gives the seven short-stack metrics the same reason, so these cases
    // use configurations on which their validators differ. A bucket list that is set but empty
    // gets its own reason, in place of the one about a missing maximum. The name "\\" stands for
    // an unsupported seat, and for the big blind defend metric it is the opener list that is
    // checked.
    const std::vector<Distinct> distinct{
        // Buckets instead of a top-level maximum.
        {"tournament_short_stack_open_fold_rate",
         LeakMetricConfig{.stackPositionBuckets = std::vector<LeakStackPositionBucket>{}},
         "stackPositionBuckets must not be empty"},
        {"tournament_first_in_limp_rate",
         LeakMetricConfig{.stackPositionBuckets = std::vector<LeakStackPositionBucket>{}},
         "stackPositionBuckets must not be empty"},
        // maxHeroStack built to check positions.
        {"tournament_short_stack_flat_call_rate", LeakMetricConfig{.positions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10},
         "contains unsupported position"},
        {"tournament_short_stack_calloff_error_rate",
         LeakMetricConfig{.positions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10}, "contains unsupported position"},
        {"tournament_bb_defend_error_rate",
         LeakMetricConfig{.openerPositions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10},
         "contains unsupported opener position"},
        {"tournament_btn_sb_steal_underuse_rate",
         LeakMetricConfig{.positions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10}, "contains unsupported position"},
        {"tournament_three_bet_shove_fold_error_rate",
         LeakMetricConfig{.positions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10, .minHeroStackBB = 11},
         "minHeroStackBB must not exceed maxHeroStackBB"},
        {"tournament_three_bet_shove_fold_error_rate",
         LeakMetricConfig{.positions = std::vector<std::string>{"\\"}, .maxHeroStackBB = 10}, std::nullopt},
    };
    // The shove-or-fold metric appears twice to show both sides of its rule. A minimum of 11 over
    // a maximum of 10 is refused for the range, and without the minimum the same configuration
    // passes, although its seat name is one that the call-off metric refuses.
    for (const auto& c : distinct) {
        SCOPED_TRACE(c.id);
        try {
            engine.validate(metricSpec(c.id, c.config));
            EXPECT_FALSE(c.reason);
        } catch (const LeakMetricEngineError& error) {
            EXPECT_EQ(error.reason(), c.reason.value_or("(passes)"));
        }
    }
}

// Guards the zero-denominator path of each evaluator: with no hands and no opportunities the
// result must be 0 over 0 with no evidence, not NaN from a division.
TEST(StandardLeakMetricDefinitions, EveryMetricMeasuresNothingInAnEmptySnapshot) {
    // One configuration that every row's validator accepts.
    const LeakMetricConfig config{.street = "flop",
                                  .positions = std::vector<std::string>{"BTN"},
                                  .openerPositions = std::vector<std::string>{"CO"},
                                  .heroPosition = "BB",
                                  .primaryPosition = "BTN",
                                  .secondaryPosition = "CO",
                                  .maxHeroStackBB = 20};
    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>());
    // One configuration serves all rows, so it fills the fields that the different validators
    // require together: a street for the street rates, positions for the open entry rate, a hero
    // seat, the two seats of the gap, and a positive maximum stack. Fields that a metric does not
    // need must not make it fail.
    for (const auto& row : standardRows()) {
        SCOPED_TRACE(row.id);
        const auto result = engine.evaluate(metricSpec(row.id, config), LeakAnalysisSnapshot{});
        EXPECT_EQ(result.frequency, 0);
        EXPECT_EQ(result.sampleSize, 0);
        EXPECT_EQ(result.eventCount, 0);
        EXPECT_TRUE(result.evidenceSpots.empty());
        // The kind of sample has to be reported even when the sample is empty, so that a zero is
        // still labelled as hands or opportunities.
        EXPECT_EQ(result.sampleKind, row.sampleKind);
        // Coverage is present exactly for the policy-sensitive metrics, even with nothing to
        // cover. A reader of the result can therefore tell "no policy involved" from "a policy was
        // used, but on no spots".
        EXPECT_EQ(result.policyCoverage.has_value(), row.isPolicySensitive);
    }
}

} // namespace
} // namespace oxa
