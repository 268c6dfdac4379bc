/*
 * Follows leak copy from the JSON document to the finished text: the registry picks the lines, the
 * renderer fills the tokens, and the service joins the two for bullets, short explanations and
 * help. Most tests share one small document whose leaks each lack something different, so that
 * fallback to the defaults can be seen per list and per help entry. The tests build registries
 * either from that document or by hand when a single field matters. Expected strings are exact,
 * including blanks, because whitespace is kept in some results and trimmed in others.
 */
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakCopyService.h"
#include "application/leakanalysis/LeakCopyTemplateRenderer.h"
#include "LeakCatalogTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::MemoryLeakResources;
using Lines = std::vector<std::string>;

// Goes through text and the loader instead of decoding the Json directly, so the file name and the
// parsing are covered too.
LeakCopyRegistry registryFrom(const Json& document) {
    MemoryLeakResources resources;
    resources.files["leak_copy.en.v1.json"] = json::dump(document);
    return LeakCopyRegistry::load(resources);
}

// Defaults with both lists and help; "own" replaces the explanation with nothing; "help-only"
// has help but no lists; "trigger-less" has its own explanation only.
Json copyDocument() {
    // The stray whitespace in the help-only texts matters: the help test expects it kept in the
    // fields and gone from the summary.
    return json::parse(R"({
        "version": 1,
        "defaults": {
            "deepDive": {
                "explanationBullets": ["Default {displayName} at {frequency}%", "second"],
                "triggerBullets": ["From {topPosition}", ""]
            },
            "help": {"whatItIs": "Default what {displayName}", "whyItMatters": "Default why"}
        },
        "leaks": {
            "own": {"deepDive": {"explanationBullets": []}},
            "help-only": {"help": {"whatItIs": " {displayName} is {metricLabel}\n", "whyItMatters": "\t "}},
            "trigger-less": {"deepDive": {"explanationBullets": ["Own {currentValue} of {sampleSize}"]}}
        }
    })");
}

// The raw value 27.46 and the ready-made text "27.5%" are separate inputs, so a test can tell a
// number formatted by the context from a text passed through.
LeakCopyContext context(std::string leakId) {
    LeakCopyContext c;
    c.leakId = std::move(leakId);
    c.displayName = "Open Limping";
    c.metricValue = 27.46;
    c.sampleSize = 120;
    c.metricLabel = "Limped preflop";
    c.currentValueText = "27.5%";
    c.targetLabel = "Target ceiling";
    c.targetValueText = "4.0%";
    c.comparisonText = "23.5 points above target";
    c.topPosition = "CO";
    c.topPotType = "single-raised pots";
    c.commonAfter = "after a long session";
    return c;
}

// Fallback works per list, not per leak. "own" has an empty explanation list, which counts as
// present and hides the default, while its absent trigger list still comes from the defaults. An
// unknown leak gets the defaults, and an unknown key gives an empty list.
TEST(LeakCopyRegistryTest, OwnListsReplaceDefaultsWholeAndMissingOnesFallBack) {
    const LeakCopyRegistry registry = registryFrom(copyDocument());
    struct Case {
        const char* leakId;
        const char* key;
        Lines lines;
    };
    const std::vector<Case> cases{
        {"own", "explanationBullets", {}},
        {"own", "triggerBullets", {"From {topPosition}", ""}},
        {"help-only", "explanationBullets", {"Default {displayName} at {frequency}%", "second"}},
        {"trigger-less", "explanationBullets", {"Own {currentValue} of {sampleSize}"}},
        {"trigger-less", "triggerBullets", {"From {topPosition}", ""}},
        {"unknown", "explanationBullets", {"Default {displayName} at {frequency}%", "second"}},
        {"own", "otherKey", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(registry.deepDiveLines(c.leakId, c.key), c.lines) << c.leakId << " " << c.key;

    // Without any defaults the answer is an empty list, not an exception.
    LeakCopyRegistry bare;
    EXPECT_EQ(bare.deepDiveLines("any", "explanationBullets"), Lines{});
}

TEST(LeakCopyRegistryTest, UndecodableDocumentsFailToLoad) {
    // Each document starts from a fresh good copy and breaks one thing, so a throw can only come
    // from that change.
    Json noVersion = copyDocument();
    noVersion.erase("version");
    Json noDefaults = copyDocument();
    noDefaults.erase("defaults");
    Json halfHelp = copyDocument();
    // A help entry needs both halves; the lost one is not filled in from the defaults.
    halfHelp["leaks"]["help-only"]["help"].erase("whyItMatters");
    Json numberLine = copyDocument();
    // A number in a list of lines is refused rather than turned into text.
    numberLine["leaks"]["own"]["deepDive"]["explanationBullets"] = Json::array({1});
    for (const Json& document : {noVersion, noDefaults, halfHelp, numberLine})
        EXPECT_THROW(registryFrom(document), JsonDecodingError) << document.dump();

    // An absent file must surface as an error, not as an empty registry.
    MemoryLeakResources missing;
    EXPECT_THROW(LeakCopyRegistry::load(missing), std::runtime_error);
}

TEST(LeakCopyRegistryTest, WritesTheKeysItReads) {
    const LeakCopyRegistry registry = registryFrom(copyDocument());
    LeakCopyFile file{1, registry.defaults, registry.leaks};
    const Json written = file;
    // An absent part is left out of the JSON altogether; a null under the key would make
    // contains() true.
    EXPECT_FALSE(written["leaks"]["help-only"].contains("deepDive"));
    EXPECT_FALSE(written["leaks"]["own"].contains("help"));
    const LeakCopyFile read = json::decode<LeakCopyFile>(written);
    EXPECT_EQ(read.defaults, registry.defaults);
    EXPECT_EQ(read.leaks, registry.leaks);
}

TEST(TemplateRendererTest, ReplacesKnownTokensLiterallyAndLeavesTheRest) {
    // Values are inserted as they are, and an empty value is still a known one, so "[{empty}]"
    // becomes "[]".
    const TemplateVariables variables{{"a", "1"}, {"name", "{a} $1 \\n"}, {"empty", ""}};
    struct Case {
        const char* text;
        const char* rendered;
    };
    // A token is a brace pair directly around a known key. Case and inner blanks count, so "{A}"
    // and "{ a }" stay. In "{{a}}" only the inner pair is replaced, which gives "{1}".
    const std::vector<Case> cases{
        {"{a}{a} and {a}", "11 and 1"},
        {"{leakId} {A} {b} { a }", "{leakId} {A} {b} { a }"},
        {"[{empty}]", "[]"},
        {"{{a}}", "{1}"},
        {"unclosed {a", "unclosed {a"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateRenderer::render(c.text, variables), c.rendered) << c.text;
    // Values are plain text: no escapes, no group references.
    EXPECT_EQ(TemplateRenderer::render("{name}", TemplateVariables{{"name", "$1 \\n"}}), "$1 \\n");
}

// The maps are compared whole, so an extra key fails as well as a lost one. The leak id is not
// among the variables, hence "{leakId}" in a text stays as written. Both "frequency" and
// "currentValue" come from metricValue, 27.46 rounded to one decimal.
TEST(LeakCopyContextTest, TemplateVariablesHoldTheTwelveKeys) {
    const TemplateVariables variables = context("x").templateVariables();
    const TemplateVariables expected{
        {"displayName", "Open Limping"},
        {"frequency", "27.5"},
        {"currentValue", "27.5"},
        {"sampleSize", "120"},
        {"metricLabel", "Limped preflop"},
        {"currentValueText", "27.5%"},
        {"targetLabel", "Target ceiling"},
        {"targetValueText", "4.0%"},
        {"comparisonText", "23.5 points above target"},
        {"topPosition", "CO"},
        {"topPotType", "single-raised pots"},
        {"commonAfter", "after a long session"},
    };
    EXPECT_EQ(variables, expected);

    LeakCopyContext negative = context("x");
    // -3.25 is exact in binary and lies halfway between two results; the expected "-3.2" pins
    // rounding to the even digit, where rounding away from zero would give "-3.3".
    negative.metricValue = -3.25;
    EXPECT_EQ(negative.templateVariables().at("frequency"), "-3.2");
}

TEST(LeakCopyServiceTest, BulletsRenderEachLineInOrderKeepingEmptyLines) {
    // The empty second trigger line has to survive rendering, so the bullets match the source
    // lines one to one.
    const LeakCopyService service{registryFrom(copyDocument())};
    EXPECT_EQ(service.explanationBullets(context("unknown")), (Lines{"Default Open Limping at 27.5%", "second"}));
    EXPECT_EQ(service.triggerBullets(context("unknown")), (Lines{"From CO", ""}));
    EXPECT_EQ(service.explanationBullets(context("trigger-less")), Lines{"Own 27.5 of 120"});
    EXPECT_EQ(service.explanationBullets(context("own")), Lines{});
    EXPECT_EQ(service.triggerBullets(context("own")), (Lines{"From CO", ""}));
}

// Tokens are removed, not filled, because this text is made from a leak id alone with no
// measurement at hand. Only the outer whitespace is trimmed afterwards, so "You {verb} too often."
// keeps two blanks in the middle. If nothing is left of the first line the result is empty; the
// second line is not tried.
TEST(LeakCopyServiceTest, ShortExplanationIsTheFirstLineWithoutTokens) {
    struct Case {
        const char* name;
        Lines lines;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"plain", {"You limp too often.", "second"}, "You limp too often."},
        {"token between words keeps both blanks", {"You {verb} too often."}, "You  too often."},
        {"tokens are not rendered", {"{displayName} costs you {frequency}%"}, "costs you %"},
        {"blanks and tabs trimmed", {" \t Trim me\t "}, "Trim me"},
        {"only tokens and blanks", {" {a} {b} "}, std::nullopt},
        {"empty first line", {"", "second"}, std::nullopt},
        {"no lines", {}, std::nullopt},
        {"empty braces stay", {"Keep {} braces"}, "Keep {} braces"},
    };
    for (const Case& c : cases) {
        LeakCopyRegistry registry;
        // The deep dive part is optional and must be created before a list can be put into it.
        registry.leaks["x"].deepDive.emplace();
        (*registry.leaks["x"].deepDive)["explanationBullets"] = c.lines;
        const LeakCopyService service{registry};
        EXPECT_EQ(service.shortExplanation("x"), c.expected) << c.name;
    }
    const LeakCopyService shipped{registryFrom(copyDocument())};
    // The empty list of "own" hides the default line here too, so there is no short explanation.
    EXPECT_EQ(shipped.shortExplanation("own"), std::nullopt);
    EXPECT_EQ(shipped.shortExplanation("unknown"), "Default  at %");
}

// A lower bound of 0 makes this target a ceiling: the help test expects "Target ceiling" and
// "35.0%" from it.
LeakSpec spec(std::string id, std::string metricId) {
    LeakSpec spec;
    spec.id = std::move(id);
    spec.displayName = "Open Limping";
    spec.metricId = std::move(metricId);
    spec.threshold = LeakThreshold{0, 35, 100};
    return spec;
}

TEST(LeakCopyServiceTest, HelpComesWholeFromTheLeakTheDefaultsOrTheBuiltInPair) {
    const LeakCopyService withDefaults{registryFrom(copyDocument())};

    // The fields are rendered with their whitespace intact. The summary trims each half and drops
    // one that is blank, so no trailing space remains after the first sentence.
    const LeakHelpCopyContent own = withDefaults.helpContent(spec("help-only", "limping_rate"));
    EXPECT_EQ(own.whatItIs, " Open Limping is Limped preflop\n");
    EXPECT_EQ(own.whyItMatters, "\t ");
    EXPECT_EQ(own.summary, "Open Limping is Limped preflop");

    const LeakHelpCopyContent fallback = withDefaults.helpContent(spec("own", "limping_rate"));
    EXPECT_EQ(fallback.whatItIs, "Default what Open Limping");
    EXPECT_EQ(fallback.whyItMatters, "Default why");
    EXPECT_EQ(fallback.summary, "Default what Open Limping Default why");

    // With no help in the leak or the defaults, a sentence is built from the spec. The metric
    // label starts with a small letter there because it stands inside the sentence.
    const LeakCopyService bare{LeakCopyRegistry{}};
    const std::string builtInWhy =
        "When a pattern shows up too often or too rarely, it usually means you are either giving opponents an easy "
        "exploit or passing on profitable opportunities.";
    const LeakHelpCopyContent builtIn = bare.helpContent(spec("x", "limping_rate"));
    EXPECT_EQ(builtIn.whatItIs, "Open Limping means your limped preflop is outside the current target.");
    EXPECT_EQ(builtIn.whyItMatters, builtInWhy);
    EXPECT_EQ(builtIn.summary, builtIn.whatItIs + " " + builtInWhy);

    // An id without a registered metric gives the words "current value" instead of an error.
    const LeakHelpCopyContent unregistered = bare.helpContent(spec("x", "no_such_metric"));
    EXPECT_EQ(unregistered.whatItIs, "Open Limping means your current value is outside the current target.");
}

TEST(LeakCopyServiceTest, HelpTokensAreTheSpecsLabelAndTarget) {
    LeakCopyRegistry registry;
    // Help is rendered from the spec only, without a measurement, so "{frequency}" is not a known
    // token and stays in the text.
    registry.defaults.help =
        LeakHelpEntry{"{displayName}|{metricLabel}|{targetLabel}|{targetValueText}|{frequency}", "why"};
    const LeakCopyService service{registry};

    EXPECT_EQ(service.helpContent(spec("x", "limping_rate")).whatItIs,
              "Open Limping|Limped preflop|Target ceiling|35.0%|{frequency}");
    // With a lower bound above 0 both ends are shown as a range, and this metric is written in
    // points rather than percent.
    LeakSpec gap = spec("x", "vpip_pfr_gap");
    gap.threshold = LeakThreshold{5, 20, 100};
    EXPECT_EQ(service.helpContent(gap).whatItIs, "Open Limping|VPIP-PFR gap|Target range|5.0 pts-20.0 pts|{frequency}");
}

} // namespace
} // namespace oxa
