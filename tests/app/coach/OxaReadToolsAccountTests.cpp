// The coach's read tools over a real account: authored hands in which the hero folds strong
// big blinds are stored and analysed, then each tool's answer is compared with its checked-in
// canonical JSON text.

#include "app/coach/AppReadToolSources.h"
#include "app/container/ServiceContainer.h"
#include "TestPaths.h"
#include "application/coach/OxaAppReadTools.h"
#include "application/coach/OxaCanonicalJSON.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/repositories/HandRepository.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;

fs::path makeReadToolsFolder() {
    std::string pattern = "/tmp/oxa-read-tools-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

std::string readToolsFixtureText(const std::string& name) {
    std::ifstream file(oxa::test::fixturesDir() / "coach" / "readtools" / (name + ".json"));
    if (!file) return "(no fixture " + name + ".json)";
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    while (!content.empty() && content.back() == '\n') content.pop_back();
    return content;
}

class OxaReadToolsAccountTest : public ::testing::Test {
protected:
    fs::path root = makeReadToolsFolder();
    AccountWorkspace workspace{"user-1", root / "account"};
    std::shared_ptr<ServiceContainer> container;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    std::optional<AnalysisScope> scope;
    std::shared_ptr<const DashboardSnapshot> dashboard;
    std::vector<ParsedHand> hands;

    OxaReadToolsAccountTest() {
        testing::ensureCoreApplication();
        fs::create_directories(workspace.rootURL);
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        container = std::make_shared<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                       std::make_shared<NoopErrorReporter>(), std::move(collaborators));
        container->pokerIdentityRepository->createIdentity(identity);
        const PokerStarsParser parser;
        for (int index = 0; index < testing::authoredHands; ++index) {
            ParsedHand hand = parser.parseHand(testing::bigBlindFold(index), "PokerStars");
            hand.pokerIdentityID = identity.id;
            hands.push_back(hand);
        }
        Session stored;
        stored.id = Uuid::random();
        stored.pokerIdentityID = identity.id;
        stored.startDate = hands.front().timestamp;
        stored.site = hands.front().site;
        stored.currencyCode = "USD";
        SQLiteCanonicalImportPersistence(container->database.writer)
            .persistSessionBatches({CanonicalSessionBatch{stored, hands}}, identity);
        testing::runTask(container->postImportAnalysisService->analyzeAfterImport(
            static_cast<int>(hands.size()), identity, {GameFormat::cash}));
        scope = AnalysisScope(identity.id, "Nick", GameFormat::cash);
    }
    ~OxaReadToolsAccountTest() override {
        QThreadPool::globalInstance()->waitForDone();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    OxaAppReadTools tools() {
        return OxaAppReadTools(makeAppReadToolSources(
            container, [this] { return scope; }, [this] { return dashboard; }));
    }

    std::string answerText(const std::string& name, OxaJSONValue::Object arguments = {}) {
        const OxaToolReadResult result = testing::runTask(tools().dispatchReadTool(name, std::move(arguments), nullptr));
        if (const auto* ok = std::get_if<OxaToolReadResult::Ok>(&result.value)) return OxaCanonicalJSON::string(ok->value);
        return "failed: " + std::get<OxaToolReadResult::Failed>(result.value).reason;
    }

    void loadDashboard() {
        dashboard = std::make_shared<const DashboardSnapshot>(container->dashboardSnapshotBuilder.build(scope));
    }
};

TEST_F(OxaReadToolsAccountTest, EachToolAnswersAsItsFixtureSays) {
    // Before the dashboard has loaded: the leaks come from the store, the focus cannot be read.
    EXPECT_EQ(answerText("get_priority_focus"), "failed: The analysis has not loaded yet. Open Dashboard first.");
    EXPECT_EQ(answerText("read_leaks"), readToolsFixtureText("read_leaks_without_dashboard"));

    loadDashboard();
    const std::vector<std::pair<std::string, OxaJSONValue::Object>> reads{
        {"read_stats", {}},
        {"read_leaks", {}},
        {"read_practice_catalog", {}},
        {"get_priority_focus", {}},
        {"read_profile", {}},
        {"search_help", {{"query", "How do I defend the big blind?"}}},
    };
    for (const auto& [name, arguments] : reads)
        EXPECT_EQ(answerText(name, arguments), readToolsFixtureText(name)) << name;

    EXPECT_EQ(answerText("read_stats", {{"format", "Tournament"}}),
              "failed: There are no imported tournament hands for Nick yet.");
    EXPECT_EQ(answerText("read_learning"), "failed: Academy progress is unavailable right now.");

    // A hand's identifier is made when it is parsed: the fixture holds a placeholder for it.
    const ParsedHand& stored = hands.front();
    std::string expected = readToolsFixtureText("read_evidence_hand");
    const std::string placeholder = "HAND-ID";
    if (const auto at = expected.find(placeholder); at != std::string::npos)
        expected.replace(at, placeholder.size(), stored.id.string());
    EXPECT_EQ(answerText("read_evidence_hand", {{"handID", stored.id.string()}}), expected);
}

TEST_F(OxaReadToolsAccountTest, TheStatisticsOfTheStoredFactsEqualThoseOfTheParsedHands) {
    OxaReadToolSources withoutFacts = makeAppReadToolSources(
        container, [this] { return scope; }, [this] { return dashboard; });
    ASSERT_TRUE(withoutFacts.handFacts) << "the account keeps its per-hand facts";
    withoutFacts.handFacts.reset();
    const OxaAppReadTools parsed(withoutFacts);
    const OxaToolReadResult fromHands = testing::runTask(parsed.dispatchReadTool("read_stats", {}, nullptr));
    const OxaToolReadResult fromFacts = testing::runTask(tools().dispatchReadTool("read_stats", {}, nullptr));
    EXPECT_EQ(fromFacts, fromHands);
}

} // namespace
} // namespace oxa
