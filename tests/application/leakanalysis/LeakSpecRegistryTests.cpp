/*
 * Checks how the leak catalogue, the grading rulebook and the user's threshold overrides are
 * joined into a LeakSpecRegistry. A spec takes its threshold from the rulebook entry with its id,
 * or from its own catalogue entry if there is none, and a spec with neither fails the load.
 * Overrides then replace single fields on top. The fixture keeps the rulebook and the in-memory
 * resources, and the resources record each requested file, so tests can also check the order of
 * loading. Later tests cover malformed overrides and the file format on its own.
 */
#include "application/leakanalysis/LeakCatalogError.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/LeakThresholdOverrides.h"
#include "domain/grading/GradingRulebookValidator.h"
#include "LeakCatalogTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oxa {
namespace {

using testing::catalogueText;
using testing::leakJson;
using testing::leakThreshold;
using testing::MemoryLeakResources;
using testing::thresholdJson;
using testing::validRulebook;

// Compared as exact text, including the typographic apostrophes. Replacing them with plain ones
// would break the comparison.
const std::string invalidJSONDescription = "The data couldn’t be read because it isn’t in the correct format.";

class LeakSpecRegistryTest : public ::testing::Test {
protected:
    // Gives "graded" a baseline and two severity bands, and "plain" a bare threshold. Catalogue
    // entries with these ids need no threshold of their own, while any other id has to bring one.
    void SetUp() override {
        rulebook = validRulebook();
        GradingLeakThreshold graded = leakThreshold("graded", 15, 40, 50);
        graded.severityBands = {LeakSeverityBand{0, LeakSeverity::low}, LeakSeverityBand{10, LeakSeverity::high}};
        graded.baseline = GradingLeakThreshold::Baseline{{GradingStat::vpip}, std::nullopt,
                                                         GradingLeakThreshold::Baseline::Bound::upper};
        // "graded" is pushed first because the tests read it back as leakThresholds[0].
        rulebook.leakThresholds.push_back(graded);
        rulebook.leakThresholds.push_back(leakThreshold("plain", 0, 30, 20));
        // The baseline's statistic needs a band and a sample rule for the rulebook to validate.
        GradingBand vpip;
        vpip.id = "vpip";
        vpip.low = 20;
        vpip.high = 30;
        vpip.sources = {"src"};
        rulebook.bands.push_back(vpip);
        rulebook.stats.push_back(GradingStatRule{GradingStat::vpip, 100});
    }

    // Passes the fixture's rulebook along, so the catalogue is the one file read. Errors from the
    // load reach the calling test unchanged.
    LeakSpecRegistry load(const std::vector<Json>& leaks, std::string_view overrides = "") {
        resources.files["leaks.v1.json"] = catalogueText(leaks);
        return LeakSpecRegistry::load(resources, rulebook, overrides);
    }

    GradingRulebook rulebook;
    MemoryLeakResources resources;
};

TEST_F(LeakSpecRegistryTest, RulebookEntryReplacesTheFileThresholdBandsAndSetsTheGradedRange) {
    Json graded = leakJson("graded");
    // These file values differ from the rulebook's 15, 40 and 50, so a mix-up of the two sources
    // would show in the checks below.
    graded["threshold"] = thresholdJson(1, 2, 3);
    graded["severityBands"] = Json::array({Json{{"minDeviation", 4}, {"severity", "medium"}}});
    Json own = leakJson("own");
    own["threshold"] = thresholdJson(5, 25, 40);
    own["severityBands"] = Json::array({Json{{"minDeviation", 3}, {"severity", "medium"}}});

    const LeakSpecRegistry registry = load({graded, own});

    const LeakSpec joined = registry.spec("graded").value();
    EXPECT_EQ(joined.threshold.minExpected, 15);
    EXPECT_EQ(joined.threshold.maxExpected, 40);
    EXPECT_EQ(joined.threshold.minSample, 50);
    EXPECT_EQ(joined.severityBands, rulebook.leakThresholds[0].severityBands);
    // The graded range has no source in the catalogue. It is copied from the baseline of the
    // rulebook entry, which is why the spec without an entry has none.
    EXPECT_EQ(joined.followsGradedRange, rulebook.leakThresholds[0].baseline);

    // Without a rulebook entry the file's own values stand.
    const LeakSpec kept = registry.spec("own").value();
    EXPECT_EQ(kept.threshold.minExpected, 5);
    EXPECT_EQ(kept.threshold.maxExpected, 25);
    EXPECT_EQ(kept.threshold.minSample, 40);
    ASSERT_EQ(kept.severityBands.size(), 1u);
    EXPECT_EQ(kept.severityBands[0].minDeviation, 3);
    EXPECT_FALSE(kept.followsGradedRange);
    EXPECT_TRUE(registry.overriddenIDs().empty());
    // The registry gives back the rulebook it was loaded with, so callers can grade against the
    // same bands.
    EXPECT_EQ(registry.rulebook(), rulebook);
}

TEST_F(LeakSpecRegistryTest, KeepsFileOrderAndMapsEveryId) {
    Json second = leakJson("plain");
    // A planned leak is still listed and can be looked up by id; its status matters to
    // implementedSpecs.
    second["status"] = "planned";
    const LeakSpecRegistry registry = load({leakJson("graded"), second});

    ASSERT_EQ(registry.leaks().size(), 2u);
    EXPECT_EQ(registry.leaks()[0].id, "graded");
    EXPECT_EQ(registry.leaks()[1].id, "plain");
    EXPECT_EQ(registry.byId().size(), 2u);
    EXPECT_EQ(registry.byId().at("plain").status, LeakStatus::planned);
    // An unknown id gives an empty result and does not throw.
    EXPECT_FALSE(registry.spec("unknown"));
}

TEST_F(LeakSpecRegistryTest, ASpecWithoutAnyThresholdFailsTheLoad) {
    try {
        // The first entry is complete, so the error has to name the one that lacks a threshold.
        load({leakJson("graded"), leakJson("orphan")});
        FAIL() << "expected missingThreshold";
    } catch (const LeakCatalogError& error) {
        EXPECT_EQ(error.errorCase(), LeakCatalogError::Case::missingThreshold);
        EXPECT_EQ(error.payload(), "orphan");
        EXPECT_EQ(error.errorDescription(), "Leak 'orphan' has no threshold in the grading rulebook.");
    }
}

TEST_F(LeakSpecRegistryTest, DuplicateIdsFailBeforeAnyThresholdCheck) {
    // "orphan" would fail the threshold check, but the duplicate comes first.
    try {
        // The order matters here: "orphan" stands first in the file and still is not the one
        // reported, so the search for duplicates runs over the whole list before thresholds are
        // joined.
        load({leakJson("orphan"), leakJson("dup"), leakJson("dup")});
        FAIL() << "expected duplicateLeakSpecID";
    } catch (const LeakCatalogError& error) {
        EXPECT_EQ(error.errorCase(), LeakCatalogError::Case::duplicateLeakSpecID);
        EXPECT_EQ(error.payload(), "dup");
        EXPECT_EQ(error.errorDescription(), "Duplicate leak spec id 'dup' found in leaks.v1.json.");
    }
}

TEST_F(LeakSpecRegistryTest, ThePassedRulebookIsUsedWithoutReadingOrValidatingOne) {
    rulebook.leakThresholds.push_back(leakThreshold("graded", 1, 2, 3)); // a duplicate validation would reject
    // The load succeeds although the rulebook now holds two entries for "graded". A caller who
    // passes a rulebook is responsible for having validated it.
    load({leakJson("graded")});
    EXPECT_EQ(resources.requests, std::vector<std::string>{"leaks.v1.json"});
}

TEST_F(LeakSpecRegistryTest, WithoutARulebookItIsReadAndValidatedBeforeTheCatalogue) {
    resources.files["leaks.v1.json"] = catalogueText({leakJson("graded")});
    // The rulebook goes through JSON text here, so the comparison below also shows that writing
    // and reading it loses nothing.
    resources.files["grading_rulebook.v1.json"] = json::dump(Json(rulebook));
    const LeakSpecRegistry registry = LeakSpecRegistry::load(resources, std::nullopt, "");
    EXPECT_EQ(resources.requests, (std::vector<std::string>{"grading_rulebook.v1.json", "leaks.v1.json"}));
    EXPECT_EQ(registry.rulebook(), rulebook);

    // An invalid rulebook stops the load before the catalogue is asked for.
    rulebook.leakThresholds.push_back(leakThreshold("graded", 1, 2, 3));
    // The stored text is a snapshot, so it has to be written again after the rulebook changes.
    resources.files["grading_rulebook.v1.json"] = json::dump(Json(rulebook));
    // The record of requests grows with each load. Without clearing it, the two requests from the
    // first load would still be in the list.
    resources.requests.clear();
    EXPECT_THROW(LeakSpecRegistry::load(resources, std::nullopt, ""), GradingRulebookError);
    EXPECT_EQ(resources.requests, std::vector<std::string>{"grading_rulebook.v1.json"});
}

TEST_F(LeakSpecRegistryTest, CatalogueDecodingErrorsPropagate) {
    // The cases cover text that is no JSON, missing top-level keys and bad fields inside a leak.
    // Both a missing and an unknown training mode are errors, so the field has no silent default.
    struct Case {
        const char* name;
        std::string text;
    };
    Json badTraining = leakJson("graded");
    badTraining["trainingMode"] = "Review_Only";
    Json noTraining = leakJson("graded");
    noTraining.erase("trainingMode");
    Json badThreshold = leakJson("graded");
    badThreshold["threshold"] = Json{{"minExpected", 1}, {"maxExpected", 2}, {"minSample", 2.5}};
    const std::vector<Case> cases{
        {"not JSON", "{"},
        {"no version", json::dump(Json{{"leaks", Json::array()}})},
        {"no leaks", json::dump(Json{{"version", 1}})},
        {"unknown training mode", catalogueText({badTraining})},
        {"missing training mode", catalogueText({noTraining})},
        {"fractional sample", catalogueText({badThreshold})},
    };
    for (const Case& c : cases) {
        resources.files["leaks.v1.json"] = c.text;
        // Problems with the shape of the data surface as JsonDecodingError, while problems with
        // its meaning, such as a duplicate id, are LeakCatalogError.
        EXPECT_THROW(LeakSpecRegistry::load(resources, rulebook, ""), JsonDecodingError) << c.name;
    }
}

TEST_F(LeakSpecRegistryTest, ListsOnlyImplementedSpecsByFormatInFileOrder) {
    Json planned = leakJson("plain");
    planned["status"] = "planned";
    Json tournament = leakJson("t1");
    tournament["gameFormat"] = "tournament";
    // "t1" and "c1" have no rulebook entry, so without a threshold of their own the load would
    // fail before any list could be checked.
    tournament["threshold"] = thresholdJson(0, 10, 5);
    Json cash = leakJson("c1");
    cash["threshold"] = thresholdJson(0, 10, 5);
    const LeakSpecRegistry registry = load({tournament, planned, leakJson("graded"), cash});

    auto ids = [](const std::vector<LeakSpec>& specs) {
        std::vector<std::string> out;
        for (const auto& spec : specs) out.push_back(spec.id);
        return out;
    };
    // The order is that of the file, not of the ids: "graded" comes before "c1". "plain" is
    // planned and therefore left out, with or without a format filter.
    EXPECT_EQ(ids(registry.implementedSpecs()), (std::vector<std::string>{"t1", "graded", "c1"}));
    EXPECT_EQ(ids(registry.implementedSpecs(GameFormat::cash)), (std::vector<std::string>{"graded", "c1"}));
    EXPECT_EQ(ids(registry.implementedSpecs(GameFormat::tournament)), std::vector<std::string>{"t1"});
    EXPECT_TRUE(registry.spec("plain"));
}

TEST_F(LeakSpecRegistryTest, EmptyCatalogueYieldsEmptyLists) {
    // A catalogue with no leaks is valid: the load does not throw, and the lists are simply empty.
    const LeakSpecRegistry registry = load({});
    EXPECT_TRUE(registry.leaks().empty());
    EXPECT_TRUE(registry.implementedSpecs().empty());
    EXPECT_TRUE(registry.implementedSpecs(GameFormat::cash).empty());
}

// One override document, with the threshold expected for "graded" and the ids the registry should
// report as overridden.
struct OverrideCase {
    const char* name;
    std::string overrides;
    double minExpected;
    double maxExpected;
    int64_t minSample;
    // Holds the ids whose minimum or maximum was given. A new sample size alone does not enter an
    // id here, because the graded range may still move that leak's target.
    std::set<std::string, std::less<>> overriddenIDs;
};

TEST_F(LeakSpecRegistryTest, OverridesReplaceOnlyTheFieldsTheyGive) {
    // The base is the rulebook's 15, 40 and 50. With a maximum of 33 the result is 15, 33 and 50,
    // so absent fields keep their value. Bounds are taken as they come, even when 60 and 10 cross.
    // An id that is not in the catalogue changes no spec, but "gone" is still reported because it
    // sets a bound; "other" sets a sample and is not.
    const std::vector<OverrideCase> cases{
        {"empty text", "", 15, 40, 50, {}},
        {"empty object", "{}", 15, 40, 50, {}},
        {"maximum only", R"({"graded": {"maxExpected": 33}})", 15, 33, 50, {"graded"}},
        {"minimum only", R"({"graded": {"minExpected": 2.5}})", 2.5, 40, 50, {"graded"}},
        {"sample only", R"({"graded": {"minSample": 80}})", 15, 40, 80, {}},
        {"all three, unknown keys ignored", R"({"graded": {"minExpected": 1, "maxExpected": 2, "minSample": 3, "x": true}})",
         1, 2, 3, {"graded"}},
        {"unvalidated crossing bounds", R"({"graded": {"minExpected": 60, "maxExpected": 10}})", 60, 10, 50, {"graded"}},
        {"unknown leak is still counted", R"({"gone": {"maxExpected": 5}, "other": {"minSample": 5}})", 15, 40, 50,
         {"gone"}},
        {"integral sample written with a fraction", R"({"graded": {"minSample": 20.0}})", 15, 40, 20, {}},
    };
    for (const OverrideCase& c : cases) {
        const LeakSpecRegistry registry = load({leakJson("graded")}, c.overrides);
        const LeakSpec spec = registry.spec("graded").value();
        EXPECT_EQ(spec.threshold.minExpected, c.minExpected) << c.name;
        EXPECT_EQ(spec.threshold.maxExpected, c.maxExpected) << c.name;
        EXPECT_EQ(spec.threshold.minSample, c.minSample) << c.name;
        EXPECT_EQ(registry.overriddenIDs(), c.overriddenIDs) << c.name;
        // Bands and the graded range are never touched by an override.
        EXPECT_EQ(spec.severityBands, rulebook.leakThresholds[0].severityBands) << c.name;
        EXPECT_EQ(spec.followsGradedRange, rulebook.leakThresholds[0].baseline) << c.name;
        // The map and the lookup have to agree, so the overridden value must show up in both.
        EXPECT_EQ(registry.byId().at("graded").threshold.maxExpected, c.maxExpected) << c.name;
    }
}

// Shared by the next two tests, which pin down two reactions to the same texts: decoding throws,
// loading carries on. Blanks count as malformed, unlike the empty text, which means that there are
// no overrides. A sample of 20.5 is rejected, whereas 20.0 is accepted because it is a whole
// number.
const std::vector<std::pair<const char*, std::string>> malformedOverrides{
    {"blanks", "   "},
    {"truncated", R"({"graded": {"maxExpected": 33})"},
    {"array", "[]"},
    {"number entry", R"({"graded": 3})"},
    {"null entry", R"({"graded": null})"},
    {"string number", R"({"graded": {"maxExpected": "33"}})"},
    {"fractional sample", R"({"graded": {"minSample": 20.5}})"},
    {"boolean bound", R"({"graded": {"minExpected": true}})"},
};

TEST(LeakThresholdOverridesTest, MalformedDocumentsAreInvalidOverrideErrors) {
    for (const auto& [name, text] : malformedOverrides) {
        try {
            LeakThresholdOverrides::decode(text);
            // ADD_FAILURE records the problem and lets the loop go on, so one run reports on all
            // the malformed texts. FAIL would leave the test at the first one.
            ADD_FAILURE() << name << ": expected invalidThresholdOverrides";
        } catch (const LeakCatalogError& error) {
            EXPECT_EQ(error.errorCase(), LeakCatalogError::Case::invalidThresholdOverrides) << name;
            // The payload is one fixed description for all these cases and does not say which part
            // of the text was wrong.
            EXPECT_EQ(error.payload(), invalidJSONDescription) << name;
            EXPECT_EQ(error.errorDescription(), "Invalid leak threshold override JSON: " + invalidJSONDescription)
                << name;
        }
    }
}

TEST_F(LeakSpecRegistryTest, AMalformedOverrideDocumentIsIgnoredAndTheCatalogueStillLoads) {
    for (const auto& [name, text] : malformedOverrides) {
        // The load drops the malformed document as a whole, so the rulebook's values stand and no
        // id is reported as overridden.
        const LeakSpecRegistry registry = load({leakJson("graded")}, text);
        const LeakSpec spec = registry.spec("graded").value();
        EXPECT_EQ(spec.threshold.minExpected, 15) << name;
        EXPECT_EQ(spec.threshold.maxExpected, 40) << name;
        EXPECT_EQ(spec.threshold.minSample, 50) << name;
        EXPECT_TRUE(registry.overriddenIDs().empty()) << name;
    }
}

TEST_F(LeakSpecRegistryTest, CatalogueErrorsStillComeFirstWhenTheOverridesAreMalformed) {
    // Ignoring bad overrides does not hide a broken catalogue: "orphan" has no threshold in either
    // source, and the load still fails.
    EXPECT_THROW(load({leakJson("orphan")}, "not json"), LeakCatalogError);
}

TEST(LeakSpecFileTest, WritesExactlyVersionAndLeaksAndReadsBack) {
    LeakSpecFile file;
    file.version = 3;
    LeakSpec spec;
    spec.id = "x";
    spec.displayName = "X";
    spec.category = "C";
    spec.metricId = "cbet_rate";
    spec.threshold = LeakThreshold{0, 10, 5};
    // Set on purpose, so the test can show that the graded range is left out when the file is
    // written. It belongs to the rulebook and is joined in again at load time.
    spec.followsGradedRange =
        GradingLeakThreshold::Baseline{{GradingStat::vpip}, std::nullopt, GradingLeakThreshold::Baseline::Bound::upper};
    file.leaks = {spec};

    const Json written = file;
    // Two keys at the top level, so a field added to the written file would fail here.
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(written.at("version"), 3);
    EXPECT_FALSE(written.at("leaks")[0].contains("followsGradedRange"));

    const LeakSpecFile read = json::decode<LeakSpecFile>(written);
    EXPECT_EQ(read.version, 3);
    ASSERT_EQ(read.leaks.size(), 1u);
    EXPECT_EQ(read.leaks[0].id, "x");
    EXPECT_EQ(read.leaks[0].threshold.maxExpected, 10);
    // Reading gives a spec without a graded range although the original had one. A round trip
    // through the file is therefore not enough to restore a loaded spec.
    EXPECT_FALSE(read.leaks[0].followsGradedRange);
}

} // namespace
} // namespace oxa
