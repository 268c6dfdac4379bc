/*
 * Checks that the shipped leak catalogue, grading rulebook, copy texts and strategy packs agree
 * with each other and with the names used in code. The suite loads the rulebook, the spec
 * registry, the copy registry and the undecorated leak file once, and the tests read them side by
 * side. Many checks run in both directions: a leak must have its threshold and copy, and a
 * threshold or copy entry must belong to a leak. A failure usually means that one resource was
 * edited without its counterpart.
 */
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "application/strategy/StrategyPolicyPackRegistry.h"
#include "domain/grading/GradingRulebookValidator.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace oxa {
namespace {

// Every leak id another part of the application refers to by name: stated-weakness matching,
// tournament style reads, leak icons, persona choice and the stored-leak upgrade.
const std::vector<std::string> leakIdsNamedByTheApplication{
    "preflop.passive_preflop_gap",      "preflop.limping_preflop",
    "preflop.ep_open_too_wide",         "preflop.btn_open_too_tight",
    "preflop.bb_defend_vs_btn_overfold", "preflop.call_3bet_too_often",
    "cbet.cbet_too_often",              "cbet.cbet_too_rarely",
    "cbet.multiway_overcbet",           "cbet.turn_barrel_underuse",
    "postflop.overfolding_flop",        "postflop.overfolding_turn",
    "postflop.overfolding_river",       "postflop.overcalling_turn",
    "postflop.overcalling_river",       "postflop.fold_to_aggression_too_much",
    "postflop.fold_to_aggression_too_little", "postflop.one_and_done_barrel",
    "position.too_passive_ip",          "position.too_loose_oop",
    "position.btn_underexploited",      "position.sb_overdefend",
    "mtt.short_stack_open_folding",     "mtt.first_in_limping",
    "mtt.short_stack_flat_calls",       "mtt.short_stack_calloff_ranges",
    "mtt.bb_defend_by_stack_depth",     "mtt.btn_sb_steal_underuse",
    "mtt.three_bet_shove_fold",         "mtt.deep_stack_open_limping",
    "mtt.flop_strong_hand_folds",       "mtt.missed_flop_value",
    "mtt.missed_turn_value",
};

// Placeholders that deep-dive lines may contain. A new one has to be added here as well, or the
// copy test rejects the text that uses it.
const std::set<std::string> deepDiveTokens{"displayName",      "frequency",       "currentValue",   "sampleSize",
                                           "metricLabel",      "currentValueText", "targetLabel",   "targetValueText",
                                           "comparisonText",   "topPosition",     "topPotType",     "commonAfter"};
// Help texts may use four of the names above. The others, such as sampleSize or topPosition, are
// rejected in help.
const std::set<std::string> helpTokens{"displayName", "metricLabel", "targetLabel", "targetValueText"};

// Collects the distinct names found between braces. "{displayName}: {frequency} for {displayName}"
// gives displayName and frequency. Empty braces give nothing, because the pattern needs at least
// one character inside them.
std::set<std::string> tokensOf(const std::string& text) {
    // Static, so the pattern is compiled once although the function runs for each line of copy.
    static const Regex token("\\{([^}]+)\\}");
    std::set<std::string> tokens;
    for (const RegexMatch& match : token.allMatches(text)) tokens.emplace(match.groupOrEmpty(1));
    return tokens;
}

class ShippedLeakCatalogTest : public ::testing::Test {
protected:
    // Loads the resources once for the suite. The registry and the file both come from the leak
    // catalogue, but the file is decoded directly from its JSON, so that its own thresholds can be
    // compared with those of the rulebook.
    static void SetUpTestSuite() {
        const BundleLeakResourceLoader loader;
        rulebook = new GradingRulebook(LeakSpecRegistry::loadGradingRulebook(loader));
        registry = new LeakSpecRegistry(LeakSpecRegistry::load(loader, std::nullopt, ""));
        copy = new LeakCopyRegistry(LeakCopyRegistry::load(loader));
        file = new LeakSpecFile(json::decode<LeakSpecFile>(json::parse(loader.loadLeakResource("leaks.v1.json"))));
    }
    static void TearDownTestSuite() {
        delete rulebook;
        delete registry;
        delete copy;
        delete file;
    }

    // Shared by all tests of the suite, which must treat these objects as read-only.
    static GradingRulebook* rulebook;
    static LeakSpecRegistry* registry;
    static LeakCopyRegistry* copy;
    static LeakSpecFile* file;
};

// Definitions for the static members; they stay null until the suite setup fills them.
GradingRulebook* ShippedLeakCatalogTest::rulebook = nullptr;
LeakSpecRegistry* ShippedLeakCatalogTest::registry = nullptr;
LeakCopyRegistry* ShippedLeakCatalogTest::copy = nullptr;
LeakSpecFile* ShippedLeakCatalogTest::file = nullptr;

TEST_F(ShippedLeakCatalogTest, HoldsEveryLeakTheApplicationNamesAndNothingElse) {
    std::vector<std::string> ids;
    for (const LeakSpec& spec : registry->leaks()) ids.push_back(spec.id);
    // Sorting needs a copy, as the table itself is const.
    std::vector<std::string> expected = leakIdsNamedByTheApplication;
    std::sort(ids.begin(), ids.end());
    std::sort(expected.begin(), expected.end());
    // Sorted vectors are compared instead of sets so that an id listed twice in the catalogue is
    // noticed as well.
    EXPECT_EQ(ids, expected);
    for (const std::string& id : leakIdsNamedByTheApplication) {
        ASSERT_TRUE(registry->spec(id)) << id;
        EXPECT_TRUE(registry->spec(id)->isImplemented()) << id;
        // The id prefix decides the format: mtt.first_in_limping must be a tournament leak,
        // cbet.cbet_too_often a cash leak.
        EXPECT_EQ(registry->spec(id)->gameFormat,
                  id.starts_with("mtt.") ? GameFormat::tournament : GameFormat::cash)
            << id;
    }
}

TEST_F(ShippedLeakCatalogTest, EveryLeakIsValidForTheMetricEngine) {
    const LeakMetricEngine engine(std::make_shared<StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
    for (const LeakSpec& spec : registry->leaks()) {
        // Caught inside the loop so that one invalid leak is reported with its id and the rest are
        // still checked.
        try {
            engine.validate(spec);
        } catch (const std::exception& error) {
            ADD_FAILURE() << spec.id << ": " << error.what();
        }
    }
}

TEST_F(ShippedLeakCatalogTest, EveryLeakHasARulebookThresholdThatTheFileRepeats) {
    std::set<std::string> catalogued;
    // Walks the decoded file and not the registry, because the point is to compare the values
    // written in the file.
    for (const LeakSpec& own : file->leaks) {
        catalogued.insert(own.id);
        const std::optional<GradingLeakThreshold> entry = rulebook->leakThreshold(own.id);
        // The comparisons below dereference the entry, so a leak without a rulebook threshold ends
        // the test here.
        ASSERT_TRUE(entry) << own.id;
        // The file's copy is only a fallback; it must not drift from the rulebook.
        EXPECT_EQ(own.threshold.minExpected, entry->minExpected) << own.id;
        EXPECT_EQ(own.threshold.maxExpected, entry->maxExpected) << own.id;
        EXPECT_EQ(own.threshold.minSample, entry->minSample) << own.id;
        EXPECT_EQ(own.severityBands, entry->severityBands) << own.id;

        // From here on the checks use the spec the registry hands out, which is what its callers
        // get. A leak missing from it makes value() throw and fails the test.
        const LeakSpec joined = registry->spec(own.id).value();
        EXPECT_LE(joined.threshold.minExpected, joined.threshold.maxExpected) << own.id;
        EXPECT_GT(joined.threshold.minSample, 0) << own.id;
        EXPECT_GT(joined.retestMinAdditionalSample, 0) << own.id;
        // A floor target always reaches 100 so that the evidence shows the missed actions.
        if (joined.threshold.minExpected > 0) {
            // A range of 40 to 100 passes and 40 to 60 fails. A range that starts at 0 may end
            // lower.
            EXPECT_GE(joined.threshold.maxExpected, 100) << own.id;
        }
        ASSERT_FALSE(joined.severityBands.empty()) << own.id;
        // One band has to start at a deviation of 0. If the lowest started at 5, a deviation of 3
        // would lie below all of them.
        EXPECT_TRUE(std::any_of(joined.severityBands.begin(), joined.severityBands.end(),
                                [](const LeakSeverityBand& band) { return band.minDeviation == 0; }))
            << own.id;
    }
    // The opposite direction: a threshold left behind after its leak was removed or renamed is
    // reported.
    for (const GradingLeakThreshold& entry : rulebook->leakThresholds) {
        EXPECT_TRUE(catalogued.contains(entry.leak)) << "rulebook threshold without a leak: " << entry.leak;
    }
}

TEST_F(ShippedLeakCatalogTest, EveryLeakHasCopyWithKnownTokens) {
    const LeakCopyService service{*copy};
    for (const LeakSpec& spec : registry->leaks()) {
        const auto own = copy->leaks.find(spec.id);
        ASSERT_NE(own, copy->leaks.end()) << spec.id;
        // The leak needs a help text of its own; an entry without one is not enough.
        ASSERT_TRUE(own->second.help) << spec.id;
        EXPECT_FALSE(copy->deepDiveLines(spec.id, LeakCopyRegistry::explanationBulletsKey).empty()) << spec.id;
        EXPECT_FALSE(copy->deepDiveLines(spec.id, LeakCopyRegistry::triggerBulletsKey).empty()) << spec.id;
        EXPECT_TRUE(service.shortExplanation(spec.id)) << spec.id;
        const LeakHelpCopyContent help = service.helpContent(spec);
        // The summary is checked after the service has built it, so a placeholder still in braces
        // here was not filled in.
        EXPECT_TRUE(tokensOf(help.summary).empty()) << spec.id << ": " << help.summary;
    }
    // Finds copy whose leak id is no longer in the catalogue or is misspelled.
    for (const auto& [leakId, entry] : copy->leaks) {
        EXPECT_TRUE(registry->spec(leakId)) << "copy without a leak: " << leakId;
    }

    // The entries are copied into a list so that the shared defaults can go through the same token
    // check. "defaults" is only a label for the failure messages, not a leak id.
    std::vector<std::pair<std::string, LeakCopyEntry>> entries(copy->leaks.begin(), copy->leaks.end());
    entries.emplace_back("defaults", copy->defaults);
    for (const auto& [leakId, entry] : entries) {
        if (entry.deepDive) {
            for (const auto& [key, lines] : *entry.deepDive)
                for (const std::string& line : lines)
                    for (const std::string& token : tokensOf(line)) {
                        EXPECT_TRUE(deepDiveTokens.contains(token)) << leakId << " " << key << ": {" << token << "}";
                    }
        }
        if (entry.help) {
            // Visits both help texts through pointers, so neither string is copied.
            for (const std::string* text : {&entry.help->whatItIs, &entry.help->whyItMatters})
                for (const std::string& token : tokensOf(*text)) {
                    EXPECT_TRUE(helpTokens.contains(token)) << leakId << " help: {" << token << "}";
                }
        }
    }
}

TEST_F(ShippedLeakCatalogTest, DrillsAndProfileLinksFitTheTrainingMode) {
    // Gathers the policy ids from all shipped packs first, since a drill names a policy but not
    // the pack that holds it.
    std::set<std::string> shippedPolicies;
    const BundleStrategyPolicyPackLoader packs;
    for (const std::string& name : shippedStrategyPolicyPackNames())
        for (const std::string& id : StrategyPolicyPackRegistry::load(packs, name).pack.policyIds())
            shippedPolicies.insert(id);

    for (const LeakSpec& spec : registry->leaks()) {
        // Stands before the skip below, so leaks without drills need a profile link too.
        EXPECT_TRUE(spec.profile) << spec.id;
        if (!spec.supportsDrills()) continue;
        ASSERT_TRUE(spec.drill) << spec.id;
        const LeakDrillConfig& drill = *spec.drill;
        // Policy-backed drills take their answers from a named policy, so the id must be set and
        // exist in a shipped pack.
        if (spec.trainingMode == LeakTrainingMode::policyBacked) {
            ASSERT_TRUE(drill.policyId) << spec.id;
            EXPECT_TRUE(shippedPolicies.contains(*drill.policyId)) << spec.id << ": " << *drill.policyId;
            // Existing in a pack is not enough: a cash leak that named the tournament baseline
            // would pass the check above and fail here.
            EXPECT_EQ(*drill.policyId, spec.gameFormat == GameFormat::cash ? "preflop_cash_baseline"
                                                                           : "preflop_mtt_baseline")
                << spec.id;
        } else {
            // Static drills answer from the listed actions and must not name a policy.
            EXPECT_FALSE(drill.policyId) << spec.id;
            // Tests for presence before emptiness, because the list is optional and may only be
            // dereferenced when set.
            ASSERT_TRUE(drill.correctActions && !drill.correctActions->empty()) << spec.id;
            // The mistake being trained must not also be listed as a correct answer.
            EXPECT_EQ(std::count(drill.correctActions->begin(), drill.correctActions->end(), drill.mistakeAction), 0)
                << spec.id;
        }
    }
}

TEST_F(ShippedLeakCatalogTest, RulebookBandsEveryStatisticInBothFormatsAndBuildsEveryArea) {
    // Each statistic is paired with cash and with tournament, so a band for one format does not
    // hide a gap in the other.
    for (const GradingStat stat : gradingStatAllCases)
        for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
            const bool banded = std::any_of(rulebook->bands.begin(), rulebook->bands.end(), [&](const GradingBand& band) {
                return band.stat == stat && band.format == format;
            });
            EXPECT_TRUE(banded) << rawValue(stat) << " " << rawValue(format);
        }
    // Profile areas need a rule per format in the same way as the statistics need bands.
    for (const PlayerProfileDimensionID area : playerProfileDimensionIDAllCases)
        for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
            EXPECT_TRUE(rulebook->areaRule(area, format)) << rawValue(area) << " " << rawValue(format);
        }
    // Archetypes are only required to exist for each format; their content is not examined here.
    EXPECT_FALSE(rulebook->archetypeRules(GameFormat::cash).empty());
    EXPECT_FALSE(rulebook->archetypeRules(GameFormat::tournament).empty());
}

} // namespace
} // namespace oxa
