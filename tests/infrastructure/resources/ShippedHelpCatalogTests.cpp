/*
 * Checks the help catalogue as shipped, not a test copy: sections, topics, tooltips, links and the
 * topics built for leaks. One catalogue service is assembled for the whole suite from the bundled
 * help and leak resources, and the tests only read from it. Two hand-written tables list the
 * topics and tooltips the application relies on. Another test scans the source tree with regular
 * expressions, so that the tables cannot fall behind the code.
 */
#include "application/help/HelpCatalogService.h"
#include "TestPaths.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/presentation/UXMarkdownBlock.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/resources/BundleHelpResourceLoader.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace oxa {
namespace {

// Every help topic the application names in code.
const std::vector<HelpTopicID> topicsNamedByTheApplication{
    HelpTopicID::overview,
    HelpTopicID::gettingStarted,
    HelpTopicID::isOXAPokerAPokerSite,
    HelpTopicID::cashAndTournaments,
    HelpTopicID::oxaAssistant,
    HelpTopicID::dashboardOverview,
    HelpTopicID::dashboardPriorityEvidence,
    HelpTopicID::playerProfileOverview,
    HelpTopicID::playerProfileStatistics,
    HelpTopicID::playerProfileDimensions,
    HelpTopicID::dashboardProofPanel,
    HelpTopicID::dashboardProgress,
    HelpTopicID::dashboardStyleSummary,
    HelpTopicID::dashboardTrainingStreak,
    HelpTopicID::priorityLeaks,
    HelpTopicID::dashboardOtherLeaks,
    HelpTopicID::estimatedLeakPressure,
    HelpTopicID::leakDeepDiveHeader,
    HelpTopicID::leakSessionOccurrence,
    HelpTopicID::leakPatternSnapshot,
    HelpTopicID::leakExplanation,
    HelpTopicID::leakTriggerAwareness,
    HelpTopicID::leakResolutionProgress,
    HelpTopicID::liveTablesOverview,
    HelpTopicID::liveGameState,
    HelpTopicID::liveRangeContext,
    HelpTopicID::trainingOverview,
    HelpTopicID::academyOverview,
    HelpTopicID::academyProgress,
    HelpTopicID::academyLessonFlow,
    HelpTopicID::playVsBot,
    HelpTopicID::drillFlow,
    HelpTopicID::handReplay,
    HelpTopicID::settingsGeneral,
    HelpTopicID::settingsPrivacy,
    HelpTopicID::settingsData,
    HelpTopicID::whenHandsAreNotFound,
    HelpTopicID::conceptsCalculations,
    HelpTopicID::pokerPositions,
    HelpTopicID::potTypes,
    HelpTopicID::extractionModes,
    HelpTopicID::leakLibraryOverview,
};

// The topics whose tooltip a screen shows: the dashboard home's cards, the player profile, the
// leak deep dive, the Learn tab and lesson view, the Play tab, the local-data settings, the
// coach and onboarding.
const std::vector<HelpTopicID> tooltipTopics{
    HelpTopicID::dashboardPriorityEvidence, HelpTopicID::dashboardProofPanel,   HelpTopicID::dashboardOtherLeaks,
    HelpTopicID::dashboardStyleSummary,     HelpTopicID::dashboardTrainingStreak, HelpTopicID::dashboardProgress,
    HelpTopicID::playerProfileOverview,     HelpTopicID::playerProfileStatistics, HelpTopicID::playerProfileDimensions,
    HelpTopicID::leakDeepDiveHeader,        HelpTopicID::leakSessionOccurrence, HelpTopicID::leakPatternSnapshot,
    HelpTopicID::leakResolutionProgress,    HelpTopicID::pokerPositions,        HelpTopicID::potTypes,
    HelpTopicID::academyOverview,           HelpTopicID::academyProgress,       HelpTopicID::academyLessonFlow,
    HelpTopicID::playVsBot,                 HelpTopicID::settingsData,          HelpTopicID::oxaAssistant,
    HelpTopicID::gettingStarted,
};

// Holds one catalogue service for all tests of the suite. Since it is shared, a test must not
// change it.
class ShippedHelpCatalogTest : public ::testing::Test {
protected:
    // Runs once before the first test, which avoids loading and parsing the resources again for
    // each one. The same leak loader supplies both the specs and the copy, so the two come from
    // one bundle.
    static void SetUpTestSuite() {
        const BundleLeakResourceLoader leaks;
        help = new HelpCatalogService(std::make_shared<StrategyPolicyEngine>(defaultStrategyPolicyProviders()),
                                      HelpCatalogRegistry(BundleHelpResourceLoader()),
                                      LeakCatalogService(LeakSpecRegistry::load(leaks, std::nullopt, ""),
                                                         LeakCopyRegistry::load(leaks)));
    }
    // Pairs with the new in the suite setup; the service is a plain pointer and nothing else
    // releases it.
    static void TearDownTestSuite() { delete help; }

    static HelpCatalogService* help;
};

// A static member that is not inline needs this definition outside the class; it stays null until
// the suite setup runs.
HelpCatalogService* ShippedHelpCatalogTest::help = nullptr;

TEST_F(ShippedHelpCatalogTest, HoldsTheEightSectionsInOrderAndEveryTopicTheApplicationNames) {
    // Comparing vectors checks the order as well as the content, so swapping two sections fails
    // the test.
    EXPECT_EQ(help->registry().sectionIDs(), std::vector<HelpSectionID>(allHelpSectionIDs.begin(), allHelpSectionIDs.end()));
    for (const HelpTopicID& id : topicsNamedByTheApplication) {
        const auto topic = help->registry().topic(id);
        // Stops the test on a missing topic because the lines below dereference it.
        ASSERT_TRUE(topic) << id.rawValue;
        // Listed in its own section, so the help centre can show it.
        const std::vector<HelpTopic> listed = help->topics(topic->sectionID);
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const HelpTopic& t) { return t.id == id; }))
            << id.rawValue;
        EXPECT_FALSE(topic->articleSections.empty()) << id.rawValue;
    }
    // A tooltip is asked for separately from its topic, so a topic that exists can still fail
    // here, either for having no tooltip or for a blank overview.
    for (const HelpTopicID& id : tooltipTopics) {
        const auto tooltip = help->tooltip(id);
        ASSERT_TRUE(tooltip) << id.rawValue;
        EXPECT_FALSE(text::isBlank(tooltip->overview)) << id.rawValue;
    }
}

// Returns the whole file as text. A file that cannot be opened gives an empty string and no error;
// for the header scanned below, that would surface as a count of 0 declared topics.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The tables above against the sources: every identifier HelpTopicID declares is checked,
// every identifier whose tooltip the code asks for is among the tooltip topics, and every topic
// a screen names by its raw text resolves.
TEST_F(ShippedHelpCatalogTest, TheTablesCoverEveryTopicTheSourcesName) {
    namespace fs = std::filesystem;
    // Reads the source tree and not the installed resources, so the test needs the sources on disk
    // when it runs.
    const fs::path sources = oxa::test::sourceDir() / "src";
    std::map<std::string, std::string> declared; // identifier -> raw value
    const std::string header = fileText(sources / "domain" / "help" / "HelpTopicID.h");
    // Captures the identifier and its raw text. A declaration of the form
    // HelpTopicID::potTypes{"x"} would be stored as potTypes -> x.
    const std::regex declaration(R"re(HelpTopicID::(\w+)\{"([^"]+)"\})re");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator(); ++it)
        declared[(*it)[1]] = (*it)[2];
    // Together with the loop below this ties the table to the header in both directions: a new
    // declaration without a table entry changes the count, and so does an entry dropped from the
    // table.
    ASSERT_EQ(declared.size(), topicsNamedByTheApplication.size());
    for (const auto& [name, raw] : declared)
        EXPECT_NE(std::find(topicsNamedByTheApplication.begin(), topicsNamedByTheApplication.end(), HelpTopicID(raw)),
                  topicsNamedByTheApplication.end())
            << name;

    // Matches only calls that name the topic directly, such as tooltip(HelpTopicID::potTypes). A
    // call that passes a variable is not seen, so its topic has to be added to the table by hand.
    const std::regex tooltipCall(R"re(tooltip\(HelpTopicID::(\w+)\))re");
    // QML names topics by raw text, either as openHelpTopic("x") or as topicID: "x" with optional
    // spaces after the colon. Both forms put x in the first capture group.
    const std::regex namedInQml(R"re((?:openHelpTopic\(|topicID:\s*)"([^"]+)")re");
    std::set<std::string> askedTooltips;
    std::set<std::string> qmlTopics;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h" && extension != ".qml") continue;
        // Kept in a named variable because the regex iterators point into this string and must not
        // outlive it.
        const std::string text = fileText(entry.path());
        // The two kinds of file yield different things: C++ gives identifiers, QML gives raw
        // values. They are collected in separate sets because they are checked in different ways.
        const std::regex& pattern = extension == ".qml" ? namedInQml : tooltipCall;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            (extension == ".qml" ? qmlTopics : askedTooltips).insert((*it)[1]);
    }
    for (const std::string& name : askedTooltips) {
        // Has to come before the lookup with declared[name], which would otherwise add an empty
        // entry for an unknown name.
        ASSERT_TRUE(declared.contains(name)) << name;
        EXPECT_NE(std::find(tooltipTopics.begin(), tooltipTopics.end(), HelpTopicID(declared[name])), tooltipTopics.end())
            << name;
    }
    // Resolved through the service and not through the tables, since QML already holds the raw
    // value.
    for (const std::string& raw : qmlTopics) EXPECT_TRUE(help->topic(HelpTopicID(raw))) << raw;
}

TEST_F(ShippedHelpCatalogTest, EveryLinkResolvesAndEveryArticleReadsAsMarkdownBlocks) {
    // Goes through all topics the service offers, not just those in the tables, so a broken link
    // in an unlisted topic is found too.
    for (const HelpTopic& topic : help->allTopics()) {
        for (const HelpTopicID& related : topic.relatedTopicIDs)
            EXPECT_TRUE(help->topic(related)) << topic.id.rawValue << " -> " << related.rawValue;
        for (const HelpArticleSection& block : topic.articleSections) {
            EXPECT_FALSE(text::isBlank(block.title)) << topic.id.rawValue;
            // A body that yields no blocks would leave a titled section with nothing under it.
            EXPECT_FALSE(UXMarkdownBlock::blocks(block.body).empty()) << topic.id.rawValue << ": " << block.title;
            // Bold and other inline markers are not part of the subset the help centre draws.
            EXPECT_EQ(block.body.find("**"), std::string::npos) << topic.id.rawValue << ": " << block.title;
        }
    }
}

TEST_F(ShippedHelpCatalogTest, EveryImplementedLeakHasATopicAndATooltip) {
    const std::vector<LeakSpec> specs = help->leakCatalog().implementedSpecs();
    // Without this an empty catalogue would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(specs.empty());
    // Equal counts rule out extra leak topics; the loop then shows that each implemented leak has
    // its own.
    EXPECT_EQ(help->leakTopics().size(), specs.size());
    for (const LeakSpec& spec : specs) {
        const HelpTopicID id = HelpTopicID::forLeak(spec.id);
        const auto topic = help->topic(id);
        ASSERT_TRUE(topic) << spec.id;
        EXPECT_EQ(topic->title, spec.displayName);
        // Index 2 is the third article section, so leak topics must keep at least three sections
        // in a fixed order. Inserting one before it breaks this check.
        EXPECT_TRUE(topic->articleSections[2].body.starts_with("OXAPoker looks at ")) << spec.id;
        const auto tooltip = help->tooltip(id);
        ASSERT_TRUE(tooltip) << spec.id;
        EXPECT_FALSE(text::isBlank(tooltip->overview)) << spec.id;
    }
}

} // namespace
} // namespace oxa
