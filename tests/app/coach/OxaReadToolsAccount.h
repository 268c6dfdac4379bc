/*
 * Sets up a GoogleTest fixture that other test files share or derive from: construction opens a
 * database in a new temporary folder, registers one identity, stores its hands and sets a cash
 * scope for it. The tools reach the account through the container and through callbacks that
 * return the fixture's `scope` and `dashboard`. `dashboard` starts out null, so a test gets the
 * answers of an unloaded analysis until it calls loadDashboard(). answerText() flattens success
 * and failure into one string that can be compared with a fixture's text.
 */
#pragma once

// A real account for the coach's read tools: authored hands in which the hero folds strong big
// blinds are stored and analysed in a temporary folder, with the account's service container and
// the small authored curriculum.

#include "app/coach/AppReadToolSources.h"
#include "app/container/AuthoredAccountHands.h"
#include "TestPaths.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "application/coach/perception/OxaAppReadTools.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/repositories/HandRepository.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace oxa {

inline std::filesystem::path makeReadToolsFolder() {
    std::string pattern = "/tmp/oxa-read-tools-XXXXXX";
    // mkdtemp writes the chosen name over the X's in `pattern` itself, so the string returned
    // below is the path of the folder just created.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

inline std::string readToolsFixtureText(const std::string& name) {
    std::ifstream file(oxa::test::fixturesDir() / "coach" / "readtools" / (name + ".json"));
    // A missing file gives a text that names it, so the comparison fails with the cause in its
    // message.
    if (!file) return "(no fixture " + name + ".json)";
    std::stringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    while (!content.empty() && content.back() == '\n') content.pop_back();
    return content;
}

class OxaReadToolsAccountTest : public ::testing::Test {
protected:
    // Must stay above `workspace`, whose path is built from it: members are initialised in
    // declaration order.
    std::filesystem::path root = makeReadToolsFolder();
    AccountWorkspace workspace{"user-1", root / "account"};
    std::shared_ptr<ServiceContainer> container;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    std::optional<AnalysisScope> scope;
    std::shared_ptr<const DashboardSnapshot> dashboard;
    std::vector<ParsedHand> hands;

    // `handCount` hands of the authored corpus; its checked-in answers are those of the default.
    explicit OxaReadToolsAccountTest(int handCount = testing::authoredHands) {
        testing::ensureCoreApplication();
        std::filesystem::create_directories(workspace.rootURL);
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        collaborators.academyCatalog = std::make_shared<const AcademyCatalog>(
            testing::FixtureAcademyResources(testing::academyServiceStructure(), testing::academyServiceCopy()));
        container = std::make_shared<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                       std::make_shared<NoopErrorReporter>(), std::move(collaborators));
        container->pokerIdentityRepository->createIdentity(identity);
        hands = testing::storeAuthoredBigBlindFolds(*container, identity, handCount);
        scope = AnalysisScope(identity.id, "Nick", GameFormat::cash);
    }
    ~OxaReadToolsAccountTest() override {
        // Tasks still on the global pool could use the container or its files, so they finish
        // before the folder is removed and the members are destroyed.
        QThreadPool::globalInstance()->waitForDone();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The callbacks hold `this`, so the tools must not outlive the fixture. They return the
    // members as they are when called, not as they were when the tools were made.
    OxaAppReadTools tools() {
        return OxaAppReadTools(makeAppReadToolSources(
            container, [this] { return scope; }, [this] { return dashboard; }));
    }

    std::string answerText(const std::string& name, OxaJSONValue::Object arguments = {}) {
        const OxaToolReadResult result = testing::runTask(tools().dispatchReadTool(name, std::move(arguments), nullptr));
        if (const auto* ok = std::get_if<OxaToolReadResult::Ok>(&result.value)) return OxaCanonicalJSON::string(ok->value);
        return "failed: " + std::get<OxaToolReadResult::Failed>(result.value).reason;
    }

    // The snapshot is built once from the present scope; call this again after changing the scope
    // or the stored hands.
    void loadDashboard() {
        dashboard = std::make_shared<const DashboardSnapshot>(container->dashboardSnapshotBuilder.build(scope));
    }
};

} // namespace oxa
