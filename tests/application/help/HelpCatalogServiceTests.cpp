/*
 * Tests the help service, which joins the hand-written help catalogue with topics generated from
 * the leak catalogue, and the selection logic that sits on top of it. Each test gets a fresh
 * service from the fixture, built from a small static catalogue and five leaks. Topics are then
 * read by section, by id or through search, and the selection turns a topic id and a query into
 * the topic to show. The expected orders and sentences depend on the exact ids, titles and texts
 * in the helpers, so a change there moves results in several tests.
 */
#include "application/help/HelpCatalogService.h"
#include "application/help/HelpCenterSelection.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "../leakanalysis/LeakCatalogTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::catalogueText;
using testing::leakJson;
using testing::leakThreshold;
using testing::MemoryLeakResources;
using testing::validRulebook;

// articleSections is written even when there are no blocks, because a topic without that key does
// not decode.
Json topicJson(const std::string& id, const std::string& sectionID, const std::string& title,
               const std::string& summary, std::vector<Json> blocks = {}) {
    return Json{{"id", id},         {"sectionID", sectionID},   {"title", title},
                {"summary", summary}, {"articleSections", blocks}, {"relatedTopicIDs", Json::array()}};
}

Json block(const std::string& title, const std::string& body) { return Json{{"title", title}, {"body", body}}; }

// A small catalogue: every row of the search table has one field that matches.
HelpCatalogFile staticCatalogue() {
    // This topic's id has the same text as its section's id. It is also the topic the selection
    // falls back to, so it has to stay in the catalogue.
    Json withTooltip = topicJson("overview", "overview", "Welcome", "Start here");
    withTooltip["tooltip"] = Json{{"overview", "The short text"}};
    const Json file{
        {"version", 1},
        {"sections",
         Json::array({
             Json{{"id", "overview"}, {"title", "Overview"}, {"summary", "First steps"}, {"topicIDs", {"overview", "summary-only", "title-equal"}}},
             Json{{"id", "settings"}, {"title", "Settings"}, {"summary", "Privacy and folders"}, {"topicIDs", {"blocks"}}},
             Json{{"id", "concepts"}, {"title", "Concepts"}, {"summary", "Poker ideas"}, {"topicIDs", Json::array()}},
             Json{{"id", "leak-library"}, {"title", "Leak Library"}, {"summary", "Every leak"}, {"topicIDs", {"leak.static"}}},
         })},
        {"topics",
         Json::array({withTooltip,
                      topicJson("summary-only", "overview", "Position play", "About pot odds and more"),
                      topicJson("title-equal", "overview", "Pot Odds", "Another summary"),
                      topicJson("blocks", "settings", "Folders", "Where files live",
                                {block("Pot odds in the folder", "x"), block("Other", "Café pot odds body")}),
                      topicJson("leak.static", "leak-library", "Static leak page", "Written by hand")})}};
    return json::decode<HelpCatalogFile>(file);
}

class HelpCatalogServiceTest : public ::testing::Test {
protected:
    HelpCatalogService service(HelpCatalogFile file = staticCatalogue()) {
        GradingRulebook rulebook = validRulebook();
        rulebook.leakThresholds = {leakThreshold("static", 0, 30, 20), leakThreshold("lower", 0, 30, 20),
                                   leakThreshold("Upper", 0, 30, 20), leakThreshold("planned", 0, 30, 20),
                                   leakThreshold("drill", 0, 30, 20)};
        // This name and the next differ in the case of the first letter, which separates a
        // code-point sort from one that ignores case: "Alpha leak" comes first and "alpha leak"
        // last.
        Json lower = leakJson("lower");
        lower["displayName"] = "alpha leak";
        Json upper = leakJson("Upper");
        upper["displayName"] = "Alpha leak";
        Json planned = leakJson("planned");
        planned["status"] = "planned";
        Json drill = leakJson("drill");
        drill["displayName"] = "Beta leak";
        drill["trainingMode"] = "policy_backed";
        Json fixed = leakJson("static");
        fixed["displayName"] = "Zulu leak";
        // The leaks go in as lower, static, planned, Upper, drill. That is not the sorted order,
        // so a service that kept the file order would fail the tests.
        resources.files["leaks.v1.json"] = catalogueText({lower, fixed, planned, upper, drill});
        LeakCopyRegistry copy;
        // These texts reach the leak "lower", which has no copy of its own here. {displayName} is
        // filled in, giving "alpha leak means X."
        copy.defaults.help = LeakHelpEntry{"{displayName} means X.", "It costs chips."};
        // The first bullet becomes this leak's tooltip, and the second does not appear in it.
        // {verb} has no value here and turns into empty text, which leaves both spaces around it
        // in the result.
        copy.leaks["drill"].deepDive = {{"explanationBullets", {"You {verb} too often.", "Second"}}};
        return HelpCatalogService(std::make_shared<StrategyPolicyEngine>(),
                                  HelpCatalogRegistry(std::move(file)),
                                  LeakCatalogService(LeakSpecRegistry::load(resources, rulebook, ""), copy));
    }

    MemoryLeakResources resources;
};

std::vector<std::string> ids(const std::vector<HelpTopic>& topics) {
    std::vector<std::string> result;
    for (const HelpTopic& topic : topics) result.push_back(topic.id.rawValue);
    return result;
}

// The first "leak.static" is the hand-written topic, the second the generated one, sorted by its
// name "Zulu leak". The generated names start with A (65), B (66), Z (90) and a (97), which gives
// Upper, drill, static, lower.
TEST_F(HelpCatalogServiceTest, ImplementedLeaksFollowTheLeakLibraryTopicsByName) {
    const HelpCatalogService help = service();
    // Names sort by code point, so every upper-case initial comes first; the planned leak has no topic; a static "leak." topic
    // does not stop the generated one of the same leak.
    EXPECT_EQ(ids(help.topics(HelpSectionID::leakLibrary)),
              (std::vector<std::string>{"leak.static", "leak.Upper", "leak.drill", "leak.static", "leak.lower"}));
    EXPECT_EQ(help.topic("leak.planned"), std::nullopt);
    EXPECT_EQ(help.tooltip("leak.planned"), std::nullopt);
    EXPECT_EQ(help.topic("leak.unknown"), std::nullopt);
    EXPECT_EQ(help.topic("leak."), std::nullopt);
    EXPECT_EQ(help.topic("nothing"), std::nullopt);
    // The static topic wins, and without a tooltip of its own it has none.
    EXPECT_EQ(help.topic("leak.static")->title, "Static leak page");
    EXPECT_EQ(help.tooltip("leak.static"), std::nullopt);
    // Only the leak library gets generated topics.
    EXPECT_EQ(ids(help.topics(HelpSectionID::settings)), std::vector<std::string>{"blocks"});
    EXPECT_EQ(help.section(HelpSectionID::handReplay), std::nullopt);
    // Three topics under overview, one under settings, none under concepts and five in the leak
    // library make 9; the repeated "leak.static" counts twice.
    EXPECT_EQ(help.allTopics().size(), 9u);
}

TEST_F(HelpCatalogServiceTest, AGeneratedTopicCarriesTheLeaksCopyAndPracticeMode) {
    const HelpCatalogService help = service();
    const HelpTopic lower = *help.topic("leak.lower");
    EXPECT_EQ(lower.sectionID, HelpSectionID::leakLibrary);
    EXPECT_EQ(lower.title, "alpha leak");
    EXPECT_EQ(lower.summary, "alpha leak means X. It costs chips.");
    // None of these three topics exists in the test catalogue, so the related ids of a generated
    // topic may point to nothing.
    EXPECT_EQ(lower.relatedTopicIDs,
              (std::vector<HelpTopicID>{"priority-leaks", "training-overview", "leak-library-overview"}));
    ASSERT_EQ(lower.articleSections.size(), 4u);
    EXPECT_EQ(lower.articleSections[0], (HelpArticleSection{"What it means", "alpha leak means X."}));
    EXPECT_EQ(lower.articleSections[1], (HelpArticleSection{"Why it matters", "It costs chips."}));
    EXPECT_EQ(lower.articleSections[2].title, "How it is detected");
    EXPECT_EQ(lower.articleSections[3],
              (HelpArticleSection{"Practice", "Review the example hands for this leak. Drills are not available for it."}));
    // Without a short explanation the tooltip is the "what it is" text, named for the id asked.
    EXPECT_EQ(help.tooltip("leak.lower"), (HelpTooltipContent{"alpha leak means X.", HelpTopicID("leak.lower")}));

    const HelpTopic drill = *help.topic("leak.drill");
    EXPECT_EQ(drill.articleSections[3].body,
              "You can practice this leak with drills and check your progress in new imported hands.");
    EXPECT_EQ(help.tooltip("leak.drill"), (HelpTooltipContent{"You  too often.", HelpTopicID("leak.drill")}));
    // The tooltip's JSON holds the text alone, so the topic id in the result is added by the
    // service on the way out.
    EXPECT_EQ(help.tooltip("overview"), (HelpTooltipContent{"The short text", HelpTopicID("overview")}));
}

TEST_F(HelpCatalogServiceTest, TheDetectionSentenceNamesTheSpotTheFlagAndTheSample) {
    const HelpCatalogService help = service();
    // Sets what the sentence depends on: the metric, the two limits and the smallest sample. The
    // name "X" appears in none of the expected sentences.
    const auto spec = [](std::string metricId, double minimum, double maximum, int64_t sample) {
        LeakSpec value;
        value.id = "x";
        value.displayName = "X";
        value.metricId = std::move(metricId);
        value.threshold = {minimum, maximum, sample};
        return value;
    };
    LeakSpec street = spec("unknown_metric", 20, 60, 80);
    street.metricConfig = LeakMetricConfig{};
    street.metricConfig->street = "Turn";
    LeakSpec graded = spec("limping_rate", 0, 10, 300);
    // With a graded range the sentence leaves out the spec's own limits of 0 and 10 and speaks of
    // the healthy range, but it still takes the sample of 300 from the threshold.
    graded.followsGradedRange = GradingLeakThreshold::Baseline{{GradingStat::vpipPfrGap}, std::nullopt,
                                                               GradingLeakThreshold::Baseline::Bound::upper};
    // A list with the gap alone is worded as "gap". With a second stat beside it the word becomes
    // "rate", even though the gap is still first. The lower bound turns "above" into "below".
    LeakSpec gradedRate = graded;
    gradedRate.followsGradedRange->stats = {GradingStat::vpipPfrGap, GradingStat::vpip};
    gradedRate.followsGradedRange->bound = GradingLeakThreshold::Baseline::Bound::lower;

    struct Case {
        const char* reason;
        LeakSpec spec;
        std::string sentence;
    };
    // The limits choose the wording. 0 to 12.5 has no real floor and gives "rises above 12.5%", 10
    // to 100 has no real ceiling and gives "falls below 10.0%", and 20 to 60 has both and gives a
    // range. Percentages are written with one decimal.
    const std::vector<Case> cases{
        {"a known metric with a ceiling",
         spec("limping_rate", 0, 12.5, 150),
         "OXAPoker looks at all imported hands and measures how often you enter unopened pots by calling. It flags "
         "this leak if your rate rises above 12.5% once you have at least 150 qualifying spots."},
        {"no definition, no street, a floor",
         spec("unknown_metric", 10, 100, 50),
         "OXAPoker looks at qualifying spots and measures how often the tracked pattern appears. It flags this leak "
         "if your rate falls below 10.0% once you have at least 50 qualifying spots."},
        {"no definition but a street, a range",
         street,
         "OXAPoker looks at qualifying turn spots and measures how often the tracked pattern appears. It flags this "
         "leak if your rate falls outside 20.0%-60.0% once you have at least 80 qualifying spots."},
        {"a graded gap",
         graded,
         "OXAPoker looks at all imported hands and measures how often you enter unopened pots by calling. It flags "
         "this leak when your gap is above the healthy range for the tables you play once you have at least 300 "
         "qualifying spots."},
        {"a graded rate",
         gradedRate,
         "OXAPoker looks at all imported hands and measures how often you enter unopened pots by calling. It flags "
         "this leak when your rate is below the healthy range for the tables you play once you have at least 300 "
         "qualifying spots."},
    };
    for (const Case& c : cases) EXPECT_EQ(help.detectionSentence(c.spec), c.sentence) << c.reason;

    // This metric and the next replace the closing words "qualifying spots" with their own, so
    // just the end of the sentence is compared.
    EXPECT_TRUE(help.detectionSentence(spec("vpip_pfr_gap", 0, 15, 200))
                    .ends_with(" once you have at least 200 hands where you made a preflop decision."));
    EXPECT_TRUE(help.detectionSentence(spec("position_vpip_gap", 0, 15, 40))
                    .ends_with(" once you have at least 40 qualifying hands from both the button and the cutoff."));
}

TEST_F(HelpCatalogServiceTest, SearchRanksTopicsByTheirBestField) {
    const HelpCatalogService help = service();
    struct Case {
        const char* query;
        // Per result section: its raw id, then its topics in order.
        std::vector<std::vector<std::string>> expected;
    };
    // In a row the first word is the section and the rest are topics, so {"overview", "overview"}
    // holds one topic. "beta leak" returns one leak although other titles contain "leak": the
    // query is matched as a whole phrase.
    const std::vector<Case> cases{
        // Title equal (1000) before summary contains (500), whatever the file order; the
        // settings topic only matches through block titles (800) and bodies.
        {"pot odds", {{"overview", "title-equal", "summary-only"}, {"settings", "blocks"}}},
        // Case, diacritics and surrounding blanks do not matter.
        {"  \n POT ODDS\t", {{"overview", "title-equal", "summary-only"}, {"settings", "blocks"}}},
        {"cafe", {{"settings", "blocks"}}},
        {"CAFÉ", {{"settings", "blocks"}}},
        // A section's summary matches every topic of it (120 to 180): the section with the best
        // single match comes first.
        {"privacy", {{"settings", "blocks"}}},
        {"steps", {{"overview", "overview", "summary-only", "title-equal"}}},
        {"welcome", {{"overview", "overview"}}},
        // Generated leak topics are searched too.
        {"beta leak", {{"leak-library", "leak.drill"}}},
        {"nothing like this", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> actual;
        for (const HelpSection& section : help.search(c.query)) {
            std::vector<std::string> row{std::string(rawValue(section.id))};
            for (const HelpTopic& topic : section.topics) row.push_back(topic.id.rawValue);
            actual.push_back(std::move(row));
        }
        EXPECT_EQ(actual, c.expected) << "query: " << c.query;
    }

    // An empty or blank query gives every section, including the one without topics.
    EXPECT_EQ(help.search(""), help.sections());
    EXPECT_EQ(help.search(" \n"), help.sections());
    EXPECT_EQ(help.sections().size(), 4u);
}

TEST_F(HelpCatalogServiceTest, TheHelpCentreSelectionFallsBackSensibly) {
    // The service is a temporary, so the selection must itself keep alive what it needs of it; a
    // stored reference would dangle on the next line.
    const HelpCenterSelection selection(service());
    EXPECT_EQ(selection.resolvedTopicID("blocks"), HelpTopicID("blocks"));
    EXPECT_EQ(selection.resolvedTopicID("unknown"), HelpTopicID("overview"));
    EXPECT_EQ(selection.sectionID("blocks"), HelpSectionID::settings);
    EXPECT_EQ(selection.sectionID("unknown"), HelpSectionID::overview);

    // A selection that the query also finds is kept. Otherwise the first topic of the first result
    // section is taken, here "title-equal". If nothing matches at all, the old selection stays.
    EXPECT_EQ(selection.visibleTopicID("pot odds", "blocks"), HelpTopicID("blocks"));
    EXPECT_EQ(selection.visibleTopicID("pot odds", "overview"), HelpTopicID("title-equal"));
    EXPECT_EQ(selection.visibleTopicID("nothing like this", "overview"), HelpTopicID("overview"));

    const std::vector<HelpSection> results = selection.search("cafe");
    EXPECT_EQ(selection.selectedTopic("blocks", results)->id, HelpTopicID("blocks"));
    EXPECT_EQ(selection.selectedTopic("overview", results)->id, HelpTopicID("blocks"));
    // Here no result means no topic, unlike visibleTopicID, which keeps the old id. A result
    // section without topics, as on the next line, gives no topic either.
    EXPECT_EQ(selection.selectedTopic("overview", {}), std::nullopt);
    EXPECT_EQ(selection.selectedTopic("overview", {HelpSection{HelpSectionID::concepts, "C", "S", {}}}), std::nullopt);

    EXPECT_EQ(selection.sectionTitle(HelpSectionID::settings), "Settings");
    // Without a section record there is no title to show, so the raw id is used.
    EXPECT_EQ(selection.sectionTitle(HelpSectionID::handReplay), "hand-replay");

    // The three callables take the place of a service: topic by id, all sections, and search. As
    // they all give nothing, even the fallback topic is missing, and there is no section to name.
    const HelpCenterSelection empty([](const HelpTopicID&) { return std::optional<HelpTopic>(); },
                                    [] { return std::vector<HelpSection>(); },
                                    [](std::string_view) { return std::vector<HelpSection>(); });
    EXPECT_EQ(empty.sectionID("overview"), std::nullopt);
}

} // namespace
} // namespace oxa
