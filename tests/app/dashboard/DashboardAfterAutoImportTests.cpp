// The dashboard's home page over a real account while its folder is scanned by itself: what the
// page shows during and after a scan, read from the page's own model as the screen binds it.

#include "app/commandcenter/CommandCenterAccountTest.h"
#include "app/dashboard/DashboardTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "TestPaths.h"
#include "support/Files.h"
#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

namespace fs = std::filesystem;

const fs::path pokerStarsHands = oxa::test::fixturesDir() / "handhistory" / "pokerstars";

class DashboardAfterAutoImportTest : public testing::CommandCenterAccountTest {
protected:
    const fs::path hands = root / "hands";
    PokerIdentity identity;
    std::unique_ptr<DashboardTabViewModel> tab;

    DashboardAfterAutoImportTest() : CommandCenterAccountTest("oxa-dashboard-import") {
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        openAccount(std::move(collaborators));
        fs::create_directories(hands);
        fs::copy_file(pokerStarsHands / "cash-6max.txt", hands / "cash-6max.txt");
        identity = addIdentity("Main", PokerSiteID::pokerStars, hands);
        signIn(std::make_shared<NoopTelemetryReporter>());

        DashboardTabDependencies dependencies;
        dependencies.appModel = model.get();
        dependencies.composer = DashboardHomeComposer{container->leakCatalog, {}, {}};
        dependencies.loadProfile = [profiles = container->playerProfileService](const AnalysisScope& scope) {
            profiles->loadProfileReport(scope);
            return profiles->storedProfileReport(scope);
        };
        tab = std::make_unique<DashboardTabViewModel>(std::move(dependencies));
        // The launch scan imports the folder's first file.
        runTask(model->prepareStartup(container->appModelServices));
        settled();
    }

    HandHistoryAutoImportScanOutcome scan(HandHistoryAutoImportTrigger trigger) {
        const HandHistoryAutoImportConfiguration folder{identity.heroUsername(), hands, identity};
        HandHistoryAutoImportScanOutcome outcome = runTask(model->performAutoImportScan(folder, trigger));
        settled();
        return outcome;
    }

    // Every load the scan started (the profile's, on the worker pool) has been shown.
    void settled() {
        waitFor([&] {
            return !dashboard.isLoading() && card("style").value("kind", std::string()) != "loading";
        });
    }

    Json home() const { return jsonFromVariant(tab->home()); }
    Json card(const char* name) const { return home()["model"][name]; }
    std::string footer() const { return card("footer")["value"].value("lastImportText", std::string()); }
};

// A scan that stored no hand (a file that cannot be imported) leaves the figures as they are,
// never blanked while the same answer is worked out again, but the footer says what the scan
// found, and when.
TEST_F(DashboardAfterAutoImportTest, AScanThatStoredNoHandKeepsTheFiguresAndTellsTheFailedFileOnTheFooter) {
    ASSERT_TRUE(dashboard.snapshot());
    const int handsShown = dashboard.snapshot()->totalHands;
    ASSERT_GT(handsShown, 0);
    EXPECT_EQ(footer(), "Last import: just now · added " + std::to_string(handsShown) + " hands");
    const Json figures = card("priorityEvidence");

    bool blanked = false;
    QObject::connect(&dashboard, &DashboardStore::changed, [&] { blanked = blanked || dashboard.isLoading(); });
    QObject::connect(tab.get(), &DashboardTabViewModel::homeChanged, [&] {
        for (const char* name : {"priorityEvidence", "progress", "style", "footer"})
            blanked = blanked || card(name).value("kind", std::string()) == "loading";
    });
    fs::copy_file(pokerStarsHands / "older-format.txt", hands / "older-format.txt");
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);

    EXPECT_FALSE(blanked);
    EXPECT_EQ(dashboard.snapshot()->totalHands, handsShown);
    EXPECT_EQ(card("priorityEvidence"), figures);
    EXPECT_EQ(footer(), "Last scan: just now · older-format.txt could not be imported");
}

// A file of new hands refreshes the dashboard: until the new figures are ready the page keeps
// the ones it showed, never "Loading your style read" or any other card's loading state.
TEST_F(DashboardAfterAutoImportTest, ARefreshAfterNewHandsKeepsTheFiguresShownUntilTheNewOnesAreReady) {
    ASSERT_TRUE(dashboard.snapshot());
    const int handsBefore = dashboard.snapshot()->totalHands;
    const Json styleBefore = card("style");
    ASSERT_NE(styleBefore.value("kind", std::string()), "loading");

    std::vector<Json> shownWhileLoading;
    QObject::connect(tab.get(), &DashboardTabViewModel::homeChanged, [&] {
        if (dashboard.isLoading() || dashboard.snapshot()->totalHands == handsBefore) shownWhileLoading.push_back(home());
    });
    bool refreshed = false;
    QObject::connect(&dashboard, &DashboardStore::changed, [&] {
        if (!dashboard.isLoading()) return;
        refreshed = true;
        shownWhileLoading.push_back(home()); // the page as the refresh begins
    });
    fs::copy_file(pokerStarsHands / "zoom.txt", hands / "zoom.txt");
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);

    ASSERT_TRUE(refreshed) << "new hands refresh the dashboard";
    ASSERT_FALSE(shownWhileLoading.empty());
    for (const Json& shown : shownWhileLoading) {
        for (const char* name : {"priorityEvidence", "progress", "style", "footer"})
            EXPECT_NE(shown["model"][name].value("kind", std::string()), "loading") << name << ": " << shown.dump();
        EXPECT_EQ(shown["model"]["style"], styleBefore);
    }
    EXPECT_GT(dashboard.snapshot()->totalHands, handsBefore);
    EXPECT_EQ(footer(), "Last import: just now · added 1 hand");
}

// A file that cannot be imported is told on the scan that met it, and stays on the footer while
// it is unchanged: the scans that run by themselves later (every launch) pass it over without
// telling it anew, but it still stands refused. Changed, it is read again; gone from the folder,
// it is no longer listed.
TEST_F(DashboardAfterAutoImportTest, ARefusedFileStaysOnTheFooterUntilItChangesOrLeavesTheFolder) {
    // The Omaha hand of the mixed file, alone: a game OXAPoker does not read.
    const std::string mixed = readWholeFile(pokerStarsHands / "mixed-games.txt");
    const std::string omaha = mixed.substr(0, mixed.find("PokerStars Hand #250500000002"));
    writeFileAtomically(hands / "omaha.txt", omaha);
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    ASSERT_EQ(footer(), "Last scan: just now · omaha.txt could not be imported");

    for (const auto trigger : {HandHistoryAutoImportTrigger::launch, HandHistoryAutoImportTrigger::fileSystemEvent}) {
        const HandHistoryAutoImportScanOutcome outcome = scan(trigger);
        EXPECT_FALSE(outcome.notice) << "told once: no notice says it again";
        EXPECT_EQ(footer(), "Last scan: just now · omaha.txt could not be imported");
    }

    // New hands beside it: both are said.
    fs::copy_file(pokerStarsHands / "zoom.txt", hands / "zoom.txt");
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(footer(), "Last import: just now · added 1 hand · omaha.txt could not be imported");

    fs::remove(hands / "omaha.txt");
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(footer(), "Last scan: just now · no new hands");

    // Back, and then changed into hands OXAPoker reads (the zoom hand, stored already): refused
    // once more, then read and no longer refused.
    writeFileAtomically(hands / "omaha.txt", omaha);
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(footer(), "Last scan: just now · omaha.txt could not be imported");
    writeFileAtomically(hands / "omaha.txt", readWholeFile(pokerStarsHands / "zoom.txt"));
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);
    EXPECT_EQ(footer(), "Last scan: just now · no new hands");
}

// The hands a scan added and the files it refused are told together, on the coach's card and
// on the footer: three of four real PokerStars files of an older format were refused while the
// card told only of one new hand.
TEST_F(DashboardAfterAutoImportTest, TheHandsAddedAndTheFilesRefusedAreToldTogether) {
    model->routeStore().navigate(AppRoute::forTab(AppTab::academy));
    fs::copy_file(pokerStarsHands / "zoom.txt", hands / "zoom.txt");
    for (const char* name : {"older-1.txt", "older-2.txt", "older-3.txt"})
        fs::copy_file(pokerStarsHands / "older-format.txt", hands / name);
    scan(HandHistoryAutoImportTrigger::fileSystemEvent);

    const auto& card = model->activeOxaProactiveMoment();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "Done importing");
    EXPECT_EQ(card->message,
              "OXAPoker added 1 new hand. Open Dashboard to see what changed. 3 files could not be imported.");
    EXPECT_EQ(footer(), "Last import: just now · added 1 hand · 3 files could not be imported");
    ASSERT_TRUE(dashboard.snapshot());
    std::vector<std::string> refused;
    for (const ImportedFileStatus& file : dashboard.snapshot()->refusedFiles)
        refused.push_back(fs::path(file.path).filename().string());
    EXPECT_EQ(refused, (std::vector<std::string>{"older-1.txt", "older-2.txt", "older-3.txt"}));
}

} // namespace
} // namespace oxa
