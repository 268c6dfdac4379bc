// The account shell over a real app model and route store: navigation through the account's
// command performer, the proactive moment's answers, the account's reactions to the
// application becoming active and preparing to quit, and the Settings screen it carries.

#include "app/context/AccountCommandPerforming.h"
#include "app/shell/AccountShell.h"

#include "app/commandcenter/AppActivities.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/settings/SettingsScreenBody.h"
#include "app/settings/SettingsScreenController.h"
#include "application/import/ImportFeedbackPresenter.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionStore.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using Lines = std::vector<std::string>;

// Each test builds one AccountShell over a real AppModel, AppSettings, DashboardStore and
// SessionStore, with doubles for the telemetry, the command performer and the session's token and
// snapshot stores. A call on the shell becomes an AppCommand, the performer moves the model's
// route store, and the test reads the outcome back through route(). Those commands run on a later
// turn of the event loop, so a test calls settle() before it reads the route. Telemetry is kept as
// plain lines, so one comparison checks content, order and repeats together.
class RecordingTelemetry final : public TelemetryReporting {
public:
    Lines events;
    void track(const TelemetryEventDescriptor& event) override {
        std::string line(rawValue(event.eventName));
        // The tab is added only when the payload carries one: opening the academy gives
        // "tab_opened academy", while "app_became_active" stays a bare name. std::get throws if
        // the payload's tab is not a string, which fails the test instead of recording a wrong
        // line.
        if (const auto tab = event.payload.find("tab"); tab != event.payload.end())
            line += " " + std::get<std::string>(tab->second.value);
        events.push_back(line);
    }
    // Kept in the same list as the events, so that a test can see the flush come after the last
    // event.
    void flush() override { events.push_back("flush"); }
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

// Moves the route for the commands the shell sends (a tab, the help centre, a leak), as the
// account's command center would; every other command is left alone.
class RouteMovingPerformer final : public AccountCommandPerforming {
public:
    // The store is held by reference and not owned, so the model it comes from has to outlive this
    // performer.
    explicit RouteMovingPerformer(AppRouteStore& routeStore) : routeStore(routeStore) {}
    // as() yields a null pointer for a command of another kind, so the tests run down the chain
    // and an unmatched command falls out at the end with the route untouched.
    void perform(const AppCommand& command) override {
        if (const auto* open = command.as<AppCommand::OpenRoute>()) {
            routeStore.navigate(AppRoute::forTab(open->tab));
        } else if (const auto* help = command.as<AppCommand::OpenHelpTopic>()) {
            // Only an absent topic becomes "overview"; an empty string that is present would pass
            // through as it is.
            routeStore.openHelpCenter(help->topicID.value_or("overview"));
        } else if (const auto* leak = command.as<AppCommand::OpenLeak>()) {
            // A leak is a detail of the dashboard tab. The route is built whole and navigated to
            // once, so no dashboard without its detail is seen in between.
            AppRoute route = AppRoute::forTab(AppTab::dashboard);
            route.detail = AppRoute::Detail::leakDeepDive(leak->leakID);
            routeStore.navigate(route);
        }
    }
    AppRouteStore& routeStore;
};

// The order of the members matters: each is built from those above it and destroyed before them.
// The folder comes first because the settings live in it, and the shell last because it uses
// everything else.
class AccountShellTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        folder.root(), std::make_shared<FileAccountPreferencesStore>(folder.preferencesFile()));
    // The clock stands still at 1000, so nothing the session derives from the time depends on when
    // the test runs.
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    std::shared_ptr<DashboardStore> dashboard = std::make_shared<DashboardStore>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    // The model gets plain pointers to the dashboard and the session, so both are declared before
    // it and stay alive until it is gone. The watcher factory returns null: no folder is watched
    // here, and a test plays a scan that ran by itself by emitting the model's signal.
    std::shared_ptr<AppModel> model = std::make_shared<AppModel>(
        settings, dashboard.get(), &session, nullptr, telemetry, nullptr,
        [] { return std::unique_ptr<HandHistoryDirectoryWatching>(); }, 2'000'000'000);
    // Each call makes a new session owner and a new performer over the same settings, dashboard
    // and model, so a second shell built from it moves the same route as the first. The activities
    // are left at their default; a test that needs them sets them on the returned context before
    // building its shell.
    AuthenticatedAppContext makeContext() {
        return AuthenticatedAppContext{SessionOwner{"u1", Uuid::random()},
                                       AccountWorkspace{"u1", folder.root()},
                                       nullptr,
                                       settings,
                                       dashboard,
                                       model,
                                       std::make_shared<RouteMovingPerformer>(model->routeStore())};
    }
    // Must stay below the other members, since makeContext() copies their shared pointers while
    // the fixture is being built; moved higher, it would read members that do not exist yet.
    AccountShell shell{makeContext(), session};

    // Asks the store again at each call, so a call after settle() sees the moved route.
    const AppRoute& route() { return model->routeStore().route(); }
};

TEST_F(AccountShellTest, TheShellsNavigationMovesTheRouteOnTheNextTurn) {
    shell.selectTab("settings");
    EXPECT_EQ(route().tab, AppTab::dashboard) << "the command runs after the tap returns";
    settle();
    EXPECT_EQ(route().tab, AppTab::settings);

    struct Case {
        std::string topic;
        std::string shownTopic;
    };
    // The empty topic comes out as the performer's default, and a named one arrives unchanged.
    for (const Case& c : {Case{"", "overview"}, Case{"oxa-assistant", "oxa-assistant"}}) {
        shell.openHelp(QString::fromStdString(c.topic));
        settle();
        ASSERT_TRUE(route().overlay);
        const auto* help = std::get_if<AppRoute::Overlay::HelpCenter>(&route().overlay->value);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->topicID, c.shownTopic);
    }
    // An unknown tab name leaves the route where the first step put it. That it is still Settings
    // also shows that the help overlays lay over the tab without changing it.
    shell.selectTab("no such tab");
    settle();
    EXPECT_EQ(route().tab, AppTab::settings);
}

// The Settings screen's import card after a scan of the folder that ran by itself: the card it
// showed ("No new hands were added") gives way to the scan that stored hands since; with no card
// shown none appears, and a scan of its own running keeps its progress.
TEST_F(AccountShellTest, TheSettingsImportCardTellsOfHandsAFolderScanStoredSince) {
    // The workflow is reached through the Settings screen and the card through the shell, yet
    // feedback shown on the one appears on the other. The card is held by reference, so each check
    // below reads its present feedback.
    ImportSetupWorkflow& workflow = shell.settingsScreen().importWorkflow();
    const DataImportWorkflowViewModel& card = shell.importSetup();
    DirectoryScanSummary stored;
    stored.scannedFiles = 10;
    stored.importedFiles = 1;
    stored.handsImported = 1000;

    Q_EMIT model->autoImportStoredHands(stored);
    EXPECT_FALSE(card.feedback()) << "no card was shown";

    DirectoryScanSummary nothingNew;
    nothingNew.scannedFiles = 9;
    nothingNew.unchangedFiles = 9;
    // All 9 scanned files are unchanged and no hand was added, which gives the "No new hands"
    // wording checked below. This puts up the card that the next signal has to replace.
    workflow.showFeedback(ImportFeedbackPresenter::feedback(nothingNew, ImportOperation::directoryScan, false));
    ASSERT_TRUE(card.feedback());
    EXPECT_EQ(card.feedback()->message, "No new hands were added. All 9 files in this folder were already imported.");

    // The same summary that did nothing above now replaces the card, because one is showing: its
    // 1000 hands read as "Added 1,000 hands."
    Q_EMIT model->autoImportStoredHands(stored);
    ASSERT_TRUE(card.feedback());
    EXPECT_EQ(card.feedback()->title, "Folder scan complete");
    EXPECT_EQ(card.feedback()->message, "Added 1,000 hands.");
}

// The Settings import card lists the active poker account's files that stand refused, as the
// dashboard's latest scan read them from their stored statuses: after a restart, and after a
// later scan's card, as much as right after the import. Another account's snapshot lists none.
TEST_F(AccountShellTest, TheSettingsImportCardListsTheActiveAccountsFilesThatStandRefused) {
    RepositoryDatabase database;
    const PokerIdentity main = identity(PokerSiteID::pokerStars, "PatTheShark", "Main");
    const PokerIdentity weekend = identity(PokerSiteID::pokerStars, "PatOnSunday", "Weekend");
    database.insertIdentity(main);
    database.insertIdentity(weekend);
    settings->configurePokerIdentities(std::make_shared<SQLitePokerIdentityRepository>(database.handle()));
    // The commit makes the main account the active one. The shell picks snapshots by that account,
    // so the steps below depend on it, and the assertion stops the test if it did not take hold.
    settings->applyImportCommit({main, folder.root() / "hands", AnalysisSelection{main.id, GameFormat::cash}});
    ASSERT_EQ(settings->activePokerIdentityID(), main.id);

    // Builds a failed file under a full path. The shell's line keeps only the file's name and puts
    // the message after it, so "/hands/Sunday.txt" would read "Sunday.txt: This PokerStars ...".
    const auto refused = [](const char* name) {
        ImportedFileStatus file;
        file.path = std::string("/hands/") + name;
        file.status = ImportedFileStatusType::failed;
        file.errorMessage = "This PokerStars hand-history format is older than OXAPoker reads.";
        return file;
    };
    // Sends the snapshot through the dashboard's own refresh, with a loader that hands back the
    // prepared value. The shell thus hears of it as it would of a real load, and the scope says
    // whose files they are.
    const auto publish = [&](const PokerIdentity& owner, std::vector<ImportedFileStatus> files) {
        DashboardSnapshot snapshot;
        snapshot.scope = AnalysisScope::forIdentity(owner, GameFormat::cash);
        snapshot.refusedFiles = std::move(files);
        runTask(dashboard->refresh(
            [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
                co_return DashboardRefreshResult<DashboardSnapshot>{snapshot, {}};
            },
            snapshot.scope, false, [] { return true; }));
    };
    // Counts the signal apart from the list's content: the first publish brings it to 1, and the
    // same two files published again leave it there.
    int changes = 0;
    QObject::connect(&shell, &AccountShell::refusedFilesChanged, [&] { ++changes; });

    EXPECT_TRUE(shell.refusedFiles().isEmpty());
    publish(main, {refused("DateIssue1.txt"), refused("GeneralHand.txt")});
    EXPECT_EQ(shell.refusedFiles(),
              (QStringList{"DateIssue1.txt: This PokerStars hand-history format is older than OXAPoker reads.",
                           "GeneralHand.txt: This PokerStars hand-history format is older than OXAPoker reads."}));
    EXPECT_EQ(changes, 1);
    publish(main, {refused("DateIssue1.txt"), refused("GeneralHand.txt")});
    EXPECT_EQ(changes, 1) << "the same lines are not published again";
    // This snapshot does hold a refused file, so an empty list can only come from its owner not
    // being the active account.
    publish(weekend, {refused("Sunday.txt")});
    EXPECT_TRUE(shell.refusedFiles().isEmpty()) << "the snapshot of an account that is not the active one";
    publish(main, {});
    EXPECT_TRUE(shell.refusedFiles().isEmpty());
}

TEST_F(AccountShellTest, AcceptingAMomentRunsItsCommandAndDismissingOnlyClearsIt) {
    struct Case {
        const char* name;
        OxaProactiveMoment moment;
        bool accept;
        AppTab tab;
        // Empty when no leak page is expected to be open.
        std::optional<std::string> leak;
    };
    const Case cases[] = {
        {"an import accepted opens the dashboard", OxaProactiveMoment::importComplete(12), true, AppTab::dashboard,
         std::nullopt},
        {"a drill accepted opens its leak", OxaProactiveMoment::drillPattern("cash.vpip_high", "Too loose", 40), true,
         AppTab::dashboard, "cash.vpip_high"},
        {"a dismissed moment opens nothing", OxaProactiveMoment::drillPattern("cash.vpip_high", "Too loose", 40),
         false, AppTab::settings, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from Settings tells the outcomes apart: an accepted moment has to move to the
        // dashboard, and a dismissed one has to leave the tab as it was. It also clears the leak
        // page the case before may have opened.
        model->routeStore().restart(AppRoute::forTab(AppTab::settings));
        model->presentProactiveMoment(c.moment);
        c.accept ? shell.acceptProactiveMoment() : shell.dismissProactiveMoment();
        // Checked before settle(): the moment is gone as soon as the call returns, while its
        // command still waits for the next turn.
        EXPECT_FALSE(model->activeOxaProactiveMoment());
        settle();
        EXPECT_EQ(route().tab, c.tab);
        const auto* leak = std::get_if<AppRoute::Detail::LeakDeepDive>(&route().detail.value);
        // A route without a leak page gives nullopt here, so one comparison covers both the leak
        // that should open and the one that should not.
        EXPECT_EQ(leak ? std::optional(leak->leakID) : std::nullopt, c.leak);
    }
}

TEST_F(AccountShellTest, TabsAreTrackedWhileTheMainViewShowsOncePerAppearanceAndChange) {
    model->routeStore().restart(AppRoute::forTab(AppTab::academy));
    EXPECT_TRUE(telemetry->events.empty()) << "nothing is tracked before the main view shows";
    shell.setMainViewShown(true);
    // The academy is already the current tab, so this adds no line. The three expected lines are
    // the first appearance on the academy, the change to play, and play again when the view is
    // hidden and shown.
    shell.selectTab("academy");
    shell.selectTab("play");
    settle();
    shell.setMainViewShown(false);
    shell.setMainViewShown(true);
    EXPECT_EQ(telemetry->events, (Lines{"tab_opened academy", "tab_opened play", "tab_opened play"}));
}

TEST_F(AccountShellTest, OnlyAShownMainViewReactsToActivationAndQuitting) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "main view shown" : "loading, onboarding or failure shown");
        shell.setMainViewShown(shown);
        // Showing the main view records a tab of its own; clearing after it leaves only what
        // activation and quitting add.
        telemetry->events.clear();
        // Taken before both calls, so the generation has to rise by exactly one over the pair, and
        // not at all while the main view is hidden.
        const int64_t work = model->accountWorkGeneration();
        shell.applicationBecameActive();
        shell.prepareForTermination();
        if (shown) {
            EXPECT_EQ(model->accountWorkGeneration(), work + 1) << "the account's work stops first";
            EXPECT_EQ(telemetry->events, (Lines{"app_became_active", "app_terminated_cleanly", "flush"}));
        } else {
            EXPECT_EQ(model->accountWorkGeneration(), work);
            EXPECT_TRUE(telemetry->events.empty());
        }
    }
}

TEST_F(AccountShellTest, TheSettingsBodyFollowsTheRoutesSectionAndSendsItsCommandsThroughTheAccount) {
    for (const SettingsSection section : {SettingsSection::privacy, SettingsSection::dataImport, SettingsSection::account}) {
        SCOPED_TRACE(std::string(rawValue(section)));
        // Each round starts from a bare Settings route, so the section read back is the one just
        // set and not one left by the round before.
        model->routeStore().restart(AppRoute::forTab(AppTab::settings));
        model->routeStore().replaceDetail(AppRoute::Detail::settings(section));
        EXPECT_EQ(shell.settingsBody().routeSection().toStdString(), rawValue(section));
    }
    model->routeStore().restart(AppRoute::forTab(AppTab::dashboard));
    EXPECT_EQ(shell.settingsBody().routeSection(), QString()) << "another tab names no section";

    // The route is on the dashboard by now, so the help command works whichever tab is open. It
    // goes through the performer like the shell's own commands and needs a turn to land.
    shell.settingsBody().openImportHelp();
    settle();
    ASSERT_TRUE(route().overlay) << "the account's performer ran the help command";
    const auto* help = std::get_if<AppRoute::Overlay::HelpCenter>(&route().overlay->value);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->topicID, "settings-data");
}

TEST_F(AccountShellTest, AConfirmedRemovalRemovesThePokerAccountOrToastsWhyItCouldNot) {
    RepositoryDatabase database;
    const PokerIdentity main = identity(PokerSiteID::pokerStars, "PatTheShark", "Main");
    const PokerIdentity weekend = identity(PokerSiteID::ggPoker, std::nullopt, "Weekend");
    database.insertIdentity(main);
    database.insertIdentity(weekend);
    settings->configurePokerIdentities(std::make_shared<SQLitePokerIdentityRepository>(database.handle()));

    struct Case {
        const char* name;
        std::optional<std::string> toastMessage;
    };
    // The second removal asks about an account that is gone by then.
    for (const Case& c : {Case{"removed", std::nullopt}, Case{"already gone", "Poker account not found."}}) {
        SCOPED_TRACE(c.name);
        // Drops the toasts of the round before, so the count below belongs to this removal alone.
        model->feedbackCenter()->dismissAll();
        shell.settingsScreen().setAccountPendingRemoval(main);
        shell.settingsBody().confirmAccountRemoval();
        // One account is left in both rounds: the first takes the list from two to one, and the
        // second finds nothing to remove and must not take the other account instead.
        ASSERT_EQ(settings->pokerIdentities().size(), 1u);
        EXPECT_EQ(settings->pokerIdentities().front().id, weekend.id);
        const auto& toasts = model->feedbackCenter()->toasts();
        if (!c.toastMessage) {
            EXPECT_TRUE(toasts.empty());
            // With no toast expected, front() below would read from an empty list.
            continue;
        }
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts.front().title, "Account could not be removed");
        EXPECT_EQ(toasts.front().message, c.toastMessage);
    }
}

// The Settings screen, its import setup panel and the account's commands work on one import
// setup: the one of the account's activities.
TEST_F(AccountShellTest, TheScreenAndTheCommandsShareTheAccountsOneImportSetup) {
    auto activities = std::make_shared<AppActivities>(SettingsTabServices{settings, nullptr, nullptr, [] {}});
    AuthenticatedAppContext context = makeContext();
    // Set before the shell is built, since the constructor takes the context.
    context.activities = activities;
    AccountShell withActivities{context, session};
    // Addresses are compared, not contents: a second import setup that merely looked the same
    // would fail here.
    EXPECT_EQ(&withActivities.settingsScreen(), &activities->settingsScreen());
    EXPECT_EQ(&withActivities.importSetup(), &activities->settingsScreen().importSetup());
    EXPECT_EQ(withActivities.importSetupObject(), &activities->settingsScreen().importSetup());
}

} // namespace
} // namespace oxa
