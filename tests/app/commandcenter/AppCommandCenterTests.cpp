// The command center over a real account: a temporary account folder with its database, the
// service container and the app model built over it, the center, its journal and the snapshot
// source. Screen and coach commands run as a script; the route, the answers, the journal file
// and the snapshot's version are checked after each.

#include "app/commandcenter/CommandCenterAccountTest.h"
#include "application/command/AppCommandAvailabilityEntry.h"
#include "TestPaths.h"
#include "app/commandcenter/AppRouteFactsSource.h"
#include "app/commandcenter/AppSnapshotSource.h"

#include "app/context/AccountImportSetupEnvironment.h"
#include "application/command/AppCommandMessages.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "support/Files.h"
#include "support/Json.h"
#include "support/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include <filesystem>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using C = AppCommand;
using Journal = std::map<std::string, std::pair<std::string, std::string>>; // id -> (state, result)

// The application's own resource folder, used as the catalogue by the fixtures of this file. The
// sentences expected below, such as the names of leaks and opponents, therefore depend on the
// resources in the source tree.
const fs::path shippedResources = oxa::test::sourceDir() / "resources";

// An error reporter that drops what it is given, so a failure provoked by a test leads to no
// report. The tests look at the command's answer, the toasts or the log instead.
class SilentErrors final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext&) override {}
};

// What the platform was asked to do.
struct PlatformLog {
    // Kept in order and in full, so a test can tell one opened page from several and from none.
    std::vector<std::string> openedURLs;
    bool crashReporting = false;
    bool usageAnalytics = false;
    // Starts at standard, so finding small here proves that the command reached the environment.
    AppTextSize textSize = AppTextSize::standard;
    // A count and not a flag, so that a sign-out run twice would show.
    int signOuts = 0;
};

// The route a test expects when Settings stands at the given section: the tab's own route with its
// detail exchanged, no overlay and no other part touched.
AppRoute settingsAt(SettingsSection section) {
    return AppRoute::forTab(AppTab::settings).replacingDetail(AppRoute::Detail::settings(section));
}

// Adds to the account fixture what the command tests read afterwards: the platform's log, the
// journal's file on disk and a snapshot source whose version starts at 0. The other fixtures for
// replay, practice and session review build on this one.
class AppCommandCenterTest : public testing::CommandCenterAccountTest {
protected:
    std::shared_ptr<SilentErrors> errors = std::make_shared<SilentErrors>();
    std::shared_ptr<NoopTelemetryReporter> telemetry = std::make_shared<NoopTelemetryReporter>();
    std::shared_ptr<PlatformLog> platform = std::make_shared<PlatformLog>();
    // Can be computed in an initialiser because the base class, which owns workspace, is
    // constructed before the members of this class.
    fs::path journalFile = workspace.rootURL / OperationOutcomeJournal::fileName;
    std::unique_ptr<AppSnapshotSource> source;

    AppCommandCenterTest() : CommandCenterAccountTest("oxa-command-center") {
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(shippedResources);
        openAccount(std::move(collaborators), errors);
        signIn(telemetry, "user", platformEnvironment());
        // Built over the center, so it comes after signIn. From here on it counts what the coach
        // would have to be told about.
        source = std::make_unique<AppSnapshotSource>(*center);
    }

    // The platform's side of the commands, written down in `platform`.
    AppCommandEnvironment platformEnvironment() const {
        AppCommandEnvironment environment;
        // The callbacks hold a shared reference to the log and not to the fixture. Centers made
        // one after the other by build() therefore write into the same log, and a test can still
        // read there what was done before the restart.
        auto log = platform;
        environment.openURL = [log](const std::string& url) { log->openedURLs.push_back(url); };
        environment.setCrashReportingEnabled = [log](bool on) { log->crashReporting = on; };
        // Crash reporting is the one setting with a way to read it back. There is none for the
        // usage choice or the text size, which is why the route facts below still report
        // "standard" after the size was set to large.
        environment.crashReportingEnabled = [log] { return log->crashReporting; };
        environment.setUsageAnalyticsEnabled = [log](bool on) { log->usageAnalytics = on; };
        environment.setTextSize = [log](AppTextSize size) { log->textSize = size; };
        // Counts the request and finishes at once. A coroutine because the environment expects a
        // task to wait for, and the command answers "Signed out." after it.
        environment.signOut = [log]() -> QCoro::Task<void> {
            ++log->signOuts;
            co_return;
        };
        return environment;
    }

    // A center over the same account, as after a restart of the account context.
    void build() {
        // The old source was built over the old center, so it goes first. startCenter then puts a
        // new center over the same account and the new source begins again at version 0, while the
        // files of the account stay.
        source.reset();
        startCenter(platformEnvironment());
        source = std::make_unique<AppSnapshotSource>(*center);
    }

    // Reads the file and not the center's memory, so the tests see what would survive a restart.
    // An entry without a result reads as an empty text: a command still waiting appears as
    // "running" with "". The map sorts by id, so the order of the operations has to be checked
    // elsewhere.
    Journal journalFileContents() const {
        const Json document = Json::parse(readWholeFile(journalFile));
        Journal entries;
        for (const auto& [id, entry] : document.at("entries").items())
            entries[id] = {entry.at("state").get<std::string>(), entry.value("result", std::string())};
        return entries;
    }
};

// One table drives the whole run. Each row starts from the route the row before left, so rows
// cannot be moved freely: "call-2" goes back from the help overlay that "call-1" opened.
TEST_F(AppCommandCenterTest, AScriptOfScreenAndCoachCommandsLeavesTheRouteTheAnswersAndTheJournal) {
    const std::string pointOnly(AppCommandMessages::coachCannotPress);
    struct Step {
        AppCommand command;
        std::optional<std::string> operationID; // present for the coach
        // The full answer is compared, success and sentence alike. The same answer must also be
        // found as the center's last result.
        CommandResult result;
        AppRoute route;
    };
    const AppRoute dashboard = AppRoute::initial();
    const AppRoute settingsHome = AppRoute::forTab(AppTab::settings);
    const std::vector<Step> script = {
        {C::OpenRoute{AppTab::settings}, std::nullopt, CommandResult::completed("Opened Settings."), settingsHome},
        {C::OpenHelpTopic{}, "call-1", CommandResult::completed("Opened the Help Center."),
         settingsHome.presentingOverlay(AppRoute::Overlay::helpCenter("overview"))},
        {C::GoBack{}, "call-2", CommandResult::completed("Went back."), settingsHome},
        // Point-only and privacy commands are the player's alone.
        {C::SignOut{}, "call-3", CommandResult::failed(pointOnly), settingsHome},
        {C::SetCrashReportingEnabled{true}, "call-4", CommandResult::failed(pointOnly), settingsHome},
        {C::SetCrashReportingEnabled{true}, std::nullopt, CommandResult::completed("Crash reporting is on."),
         settingsHome},
        {C::OpenImportSetup{}, "call-5",
         CommandResult::completed("Opened Hands & Imports. Choose a folder or file to import."),
         settingsAt(SettingsSection::dataImport)},
        {C::ChooseHandHistoryFolder{}, "call-6", CommandResult::failed("No folder was chosen."),
         settingsAt(SettingsSection::dataImport)},
        {C::OpenPrivacyPolicy{}, "call-7", CommandResult::completed("Opened the privacy policy."),
         settingsAt(SettingsSection::dataImport)},
        {C::SetTextSize{AppTextSize::small}, "call-8", CommandResult::completed("Text size set to small."),
         settingsAt(SettingsSection::dataImport)},
        {C::OpenRoute{AppTab::dashboard}, "call-9", CommandResult::completed("Opened Dashboard."), dashboard},
        {C::GoBack{}, "call-10", CommandResult::failed("There is no previous screen to go back to."), dashboard},
        // Activities this application does not open yet are refused, never reported done.
        {C::StartDrill{"preflop.open_limp"}, "call-11",
         CommandResult::failed("Import hands before OXAPoker can review a leak."), dashboard},
        {C::OpenLesson{}, "call-12", CommandResult::failed("Academy content is not loaded yet."), dashboard},
        {C::RevealDrillHint{"attempt", "step"}, "call-13", CommandResult::failed("Open a drill first."), dashboard},
        {C::StartPractice{"Rock", std::nullopt}, "call-14",
         CommandResult::failed("That practice opponent is not available."), dashboard},
        {C::StartPractice{}, std::nullopt,
         CommandResult::completed("Opened the Play library. Choose an opponent to practice against."),
         AppRoute::forTab(AppTab::play)},
        {C::DeleteLocalData{}, std::nullopt, CommandResult::completed("Asked you to confirm deleting local data."),
         settingsAt(SettingsSection::localData)},
    };

    int64_t routeChanges = 0;
    for (const Step& step : script) {
        const std::string label = std::string(step.command.name()) + " " + step.operationID.value_or("(screen)");
        // Taken before the command runs. The difference afterwards is what this step did to the
        // route store, and the running sum can be held against the source's version because both
        // began at zero in this test.
        const int64_t routeVersion = center->routeStore().version();
        EXPECT_EQ(perform(step.command, step.operationID), step.result) << label;
        EXPECT_EQ(center->routeStore().route(), step.route) << label;
        ASSERT_TRUE(center->lastResult()) << label;
        EXPECT_EQ(*center->lastResult(), step.result) << label;
        routeChanges += center->routeStore().version() - routeVersion;
        // Every route change counts once for the coach, and nothing else changed here.
        EXPECT_EQ(source->version(), routeChanges) << label;
    }
    // Seven rows end on another route than they began on, yet the store's version moved eight
    // times: it counts changes of the store and not commands. The refused commands add nothing to
    // it.
    EXPECT_EQ(routeChanges, 8);
    EXPECT_TRUE(platform->crashReporting);
    // The sign-out came from the coach and was refused, while crash reporting is on because the
    // player repeated what the coach had been refused. Both outcomes have to be seen on the
    // platform's side and not just in the answers.
    EXPECT_EQ(platform->signOuts, 0);
    EXPECT_EQ(platform->textSize, AppTextSize::small);
    EXPECT_EQ(platform->openedURLs, std::vector<std::string>{"https://oxapoker.com/privacy"});
    EXPECT_TRUE(activities->settingsScreen().isDeleteConfirmationPresented());

    // After a restart the journal holds every coach command and nothing of the screens'.
    build();
    // A new source counts from its own start, whatever the former one had reached.
    EXPECT_EQ(source->version(), 0);
    const Journal expected = {
        {"call-1", {"completed", "Opened the Help Center."}},
        {"call-2", {"completed", "Went back."}},
        {"call-3", {"failed", pointOnly}},
        {"call-4", {"failed", pointOnly}},
        {"call-5", {"completed", "Opened Hands & Imports. Choose a folder or file to import."}},
        {"call-6", {"failed", "No folder was chosen."}},
        {"call-7", {"completed", "Opened the privacy policy."}},
        {"call-8", {"completed", "Text size set to small."}},
        {"call-9", {"completed", "Opened Dashboard."}},
        {"call-10", {"failed", "There is no previous screen to go back to."}},
        {"call-11", {"failed", "Import hands before OXAPoker can review a leak."}},
        {"call-12", {"failed", "Academy content is not loaded yet."}},
        {"call-13", {"failed", "Open a drill first."}},
        {"call-14", {"failed", "That practice opponent is not available."}},
    };
    // Equality of the whole map proves two things at once: no coach command is missing, refused
    // ones included, and the commands pressed on a screen left no entry.
    EXPECT_EQ(journalFileContents(), expected);
    // Asked of the journal itself, since the map above is sorted as text and puts "call-10" before
    // "call-2". The order here is that of execution.
    EXPECT_EQ(center->journal().order().front(), "call-1");
    EXPECT_EQ(center->journal().order().back(), "call-14");

    // A repeated operation is answered from the journal and does not run again.
    const AppRoute before = center->routeStore().route();
    EXPECT_EQ(perform(C::OpenRoute{AppTab::dashboard}, "call-9"), CommandResult::completed("Opened Dashboard."));
    EXPECT_EQ(center->routeStore().route(), before);
    // The id decides, not the command sent with it. "call-10" belonged to going back, so a request
    // to open Academy under that id gets the old refusal and the route stays. A new command
    // therefore needs an id of its own.
    EXPECT_EQ(perform(C::OpenRoute{AppTab::academy}, "call-10"),
              CommandResult::failed("There is no previous screen to go back to."));
    EXPECT_EQ(center->routeStore().route(), before);
    // Answering from the journal must not write to it either: no new entry and no changed result.
    EXPECT_EQ(journalFileContents(), expected);
}

TEST_F(AppCommandCenterTest, ACoachCommandOutsideItsPolicyChangesNothing) {
    const AppRoute settingsHome = AppRoute::forTab(AppTab::settings);
    // Starting from the Settings home makes a stray navigation visible, for instance one to the
    // section where local data is deleted.
    perform(C::OpenRoute{AppTab::settings});
    // These differ in what they would touch: the account, stored data, consents and the coach's
    // own participation. They share one refusal, so a command that fell out of the policy would
    // answer with its own sentence and fail here.
    const std::vector<AppCommand> refused = {
        C::SignOut{},
        C::DeleteLocalData{},
        C::RemovePokerAccount{},
        C::ClearMemory{},
        C::SetCrashReportingEnabled{true},
        C::SetUsageAnalyticsEnabled{true},
        C::SetLiveConversationEnabled{true},
        C::SetQuickVoiceHotkeyEnabled{true},
        C::SetParticipation{OxaParticipationState::live},
        C::Unmute{},
    };
    int index = 0;
    for (const AppCommand& command : refused) {
        const std::string id = "coach-" + std::to_string(++index);
        const int64_t version = center->routeStore().version();
        // The generation is watched besides the version because it also rises for a navigation
        // that is cancelled later, as the waiting analysis switch below shows. A refused command
        // may not even begin one, or it would overtake another command that is still loading.
        const int64_t generation = center->routeStore().navigations().generation();
        // A copy of the draft taken before the command. Comparing it by value afterwards covers
        // each setting it holds, not just the one the command names.
        const OxaSettingsDraft draft = activities->settingsScreen().viewModel().oxaDraft();
        EXPECT_EQ(perform(command, id), CommandResult::failed(std::string(AppCommandMessages::coachCannotPress)))
            << command.name();
        EXPECT_EQ(center->routeStore().version(), version) << command.name();
        EXPECT_EQ(center->routeStore().navigations().generation(), generation) << command.name();
        EXPECT_EQ(activities->settingsScreen().viewModel().oxaDraft(), draft) << command.name();
        // A refusal is an outcome as well and must be stored. at() throws when the id is missing,
        // so a command that skipped the journal could not pass.
        EXPECT_EQ(journalFileContents().at(id).first, "failed") << command.name();
    }
    EXPECT_EQ(platform->signOuts, 0);
    EXPECT_FALSE(platform->crashReporting);
    EXPECT_FALSE(platform->usageAnalytics);
    EXPECT_FALSE(activities->settingsScreen().isDeleteConfirmationPresented());
    // Live is on in this account from the start, so the switch to off further down has something
    // to change.
    EXPECT_TRUE(settings->oxaLiveModeEnabled());
    EXPECT_EQ(center->routeStore().route(), settingsHome);

    // The player may run the same commands.
    EXPECT_EQ(perform(C::SignOut{}), CommandResult::completed("Signed out."));
    EXPECT_EQ(platform->signOuts, 1);
    // Switching Live off is the coach's to do.
    EXPECT_EQ(perform(C::SetLiveConversationEnabled{false}, "coach-off"),
              CommandResult::completed("Live conversations are off."));
    EXPECT_FALSE(activities->settingsScreen().viewModel().oxaDraft().liveModeEnabled);
}

TEST_F(AppCommandCenterTest, NavigatingCommandsSupersedeAnAnalysisSwitchStillWaiting) {
    const int64_t before = center->routeStore().navigations().generation();
    // The workers wait until the other commands are in: a refresh already done when awaited
    // would answer at once.
    auto gate = std::make_shared<QSemaphore>(0);
    // One blocking job per worker thread fills the pool, so the refresh has to queue behind them.
    // With one job fewer a thread would be free and the refresh could be done before the next
    // command is given.
    const int workers = QThreadPool::globalInstance()->maxThreadCount();
    for (int i = 0; i < workers; ++i) QThreadPool::globalInstance()->start([gate] { gate->acquire(); });
    // Begins the command and comes back without waiting for its answer. The checks that follow
    // look at it in mid-flight, and the returned state shows later when it is done.
    const auto switching = testing::start(center->perform(C::SetAnalysisFormat{GameFormat::tournament}, "switch"));
    EXPECT_FALSE(switching->done) << "the refresh waits for its worker";
    // A coach command still waiting shows as running in the file.
    EXPECT_EQ(journalFileContents().at("switch"), (std::pair<std::string, std::string>{"running", ""}));
    // The first run under this id has no result to repeat yet. The second is refused and not
    // queued, so the switch is carried out once.
    EXPECT_EQ(perform(C::SetAnalysisFormat{GameFormat::tournament}, "switch"),
              CommandResult::failed("That command is still running."));
    EXPECT_EQ(perform(C::OpenRoute{AppTab::academy}), CommandResult::completed("Opened Academy."));
    // One permit for each blocked worker. With fewer, a worker would stay in acquire() and the
    // waitForDone() below would not come back.
    gate->release(workers);
    // Waiting for the pool finishes the refresh, and turning the event loop brings its result back
    // to the waiting command on this thread. It may take several rounds, and the limit of 1000
    // ends the test instead of letting it hang.
    for (int turn = 0; turn < 1000 && !switching->done; ++turn) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(switching->done);
    EXPECT_EQ(*switching->value, CommandResult::failed("Navigation cancelled."));
    EXPECT_EQ(journalFileContents().at("switch"), (std::pair<std::string, std::string>{"failed", "Navigation cancelled."}));
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::academy));
    // The chosen format was stored before the wait and stays. What was cancelled is the move to
    // the Dashboard, so the player remains on Academy with the tournament format selected.
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::tournament);
    // One generation for the switch and one for opening Academy. The duplicate that was refused
    // took none.
    EXPECT_EQ(center->routeStore().navigations().generation(), before + 2);

    // Unsuperseded, it answers with the format's word once the refresh is done.
    EXPECT_EQ(perform(C::SetAnalysisFormat{GameFormat::cash}), CommandResult::completed("Opened your Cash analysis."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
}

TEST_F(AppCommandCenterTest, PokerAccountsAreSelectedAndAChangeResetsNavigation) {
    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    const PokerIdentity bob = addIdentity("Bob", PokerSiteID::ggPoker, root / "bob");
    // Adding an account also selects it, so Bob, added second, is the active one. The cases below
    // start from that.
    ASSERT_EQ(settings->activePokerIdentityID(), bob.id);

    const AppState state = center->appState();
    // One choice per account in the settings' order, labelled with the site.
    std::vector<CommandChoice> expectedChoices;
    // The expected list is built by walking the settings rather than written down, because the
    // order of the two accounts is the settings' own. The label joins the account's name with its
    // site.
    for (const PokerIdentity& identity : settings->pokerIdentities())
        expectedChoices.push_back(identity.id == ann.id ? CommandChoice{ann.id.rawValue.string(), "Ann (PokerStars)"}
                                                        : CommandChoice{bob.id.rawValue.string(), "Bob (GGPoker)"});
    ASSERT_EQ(expectedChoices.size(), 2u);
    EXPECT_EQ(state.pokerAccountChoices, expectedChoices);
    EXPECT_TRUE(state.hasHero);
    EXPECT_TRUE(state.hasAnalysis);

    perform(C::OpenRoute{AppTab::settings});
    perform(C::OpenImportSetup{});
    // Moves to another section than the import setup, so that the account change later has a
    // section it must keep and a history entry it must drop.
    center->routeStore().navigate(settingsAt(SettingsSection::memory));
    ASSERT_EQ(center->routeStore().history().size(), 1u);
    const int64_t generation = center->routeStore().navigations().generation();

    struct Case {
        std::string accountID;
        CommandResult result;
    };
    const std::vector<Case> cases = {
        {bob.id.rawValue.string(), CommandResult::completed("Bob is already the selected account.")},
        {"not-a-uuid", CommandResult::failed("That poker account is not configured.")},
        {ann.id.rawValue.string(), CommandResult::completed("Switched to Ann.")},
    };
    // The order matters: Bob is still selected for the first case, the second names no account,
    // and just the last one changes the selection. An id that cannot be read gets the same kind of
    // answer as an unknown account and does not throw.
    for (const Case& c : cases) EXPECT_EQ(perform(C::SelectPokerAccount{c.accountID}), c.result) << c.accountID;

    EXPECT_EQ(settings->activePokerIdentityID(), ann.id);
    // The switch took a generation of its own and the account change another; Settings keeps
    // the section it shows (every account's alike), with no history.
    EXPECT_EQ(center->routeStore().navigations().generation(), generation + 3);
    EXPECT_EQ(center->routeStore().route(), settingsAt(SettingsSection::memory));
    EXPECT_TRUE(center->routeStore().history().empty());
    // The form on the Settings screen is a copy of the settings. After a change of account it must
    // have been filled again, or the screen would still offer the former account's data.
    EXPECT_EQ(activities->settingsScreen().viewModel().importSetupDraft(), settings->importSetupDraft());

    EXPECT_EQ(perform(C::RemovePokerAccount{}), CommandResult::completed("Asked you to confirm removing Ann."));
    // The command leaves the account waiting for a yes and shows the section that asks for it. The
    // removal itself runs through confirmPokerAccountRemoval further down.
    EXPECT_EQ(activities->settingsScreen().accountPendingRemoval(), ann);
    EXPECT_EQ(center->routeStore().route(), settingsAt(SettingsSection::dataImport));
    EXPECT_EQ(settings->pokerIdentities().size(), 2u) << "nothing is removed before the confirmation";

    EXPECT_EQ(perform(C::RemovePokerAccountFolder{}), CommandResult::completed("Stopped watching that folder."));
    EXPECT_FALSE(settings->handHistoryDirectory());
    // The same command twice: the first has taken the folder away, so the second has nothing to
    // remove and says so instead of reporting success again.
    EXPECT_EQ(perform(C::RemovePokerAccountFolder{}), CommandResult::failed("That account has no folder to remove."));

    // The confirmation removes the account, and the notice of its automatic import goes with it.
    const std::string annKey = ann.id.rawValue.string();
    // The notice is filed under the account's key, so the test can see that this one entry goes
    // with the account.
    model->applyAutoImportNotice(
        HandHistoryAutoImportNotice{HandHistoryAutoImportNoticeTone::warning, "Folder unavailable", "Check it."}, annKey);
    ASSERT_TRUE(model->importAutomationNotice());
    center->confirmPokerAccountRemoval(ann.id);
    EXPECT_FALSE(model->importAutomationNotice());
    EXPECT_FALSE(model->importAutomationNotices().contains(annKey));
    EXPECT_EQ(activities->settingsScreen().accountPendingRemoval(), std::nullopt);
    ASSERT_EQ(settings->pokerIdentities().size(), 1u);
    EXPECT_EQ(settings->pokerIdentities().front().id, bob.id);
    // Passes without a feedback center as well as with one that is empty. What it excludes is a
    // toast left over from the removal.
    EXPECT_TRUE(model->feedbackCenter() == nullptr || model->feedbackCenter()->toasts().empty());
}

TEST_F(AppCommandCenterTest, AnOpenSessionReviewLivesOnlyWhileTheRouteShowsIt) {
    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    occurrence.title = "Tuesday night";
    // Sets the review and then routes to it, with the same occurrence id in both. The route shows
    // a review by that id, and the exit commands below are matched against it.
    auto open = [&] {
        activities->setSessionReview(SessionReviewActivity{AnalysisScope::forIdentity(ann, GameFormat::cash),
                                                           occurrence, std::nullopt, std::nullopt, "leak.a", "Leak A"});
        center->routeStore().navigate(
            AppRoute::initial().replacingDetail(AppRoute::Detail::review(occurrence.id.string())));
    };

    open();
    EXPECT_EQ(center->appState().sessionReview,
              (SessionReviewActivityState{occurrence.id.string(), std::string("leak.a")}));
    // The leak named when the review was set is the context the coach gets, as id and name, for as
    // long as the review is open.
    EXPECT_EQ(center->currentLeakContext(), (std::pair<std::string, std::string>{"leak.a", "Leak A"}));
    // The help centre over the review keeps it.
    EXPECT_EQ(perform(C::OpenHelpTopic{}).isSuccess(), true);
    EXPECT_EQ(perform(C::GoBack{}), CommandResult::completed("Went back."));
    EXPECT_TRUE(activities->sessionReview());

    // Exit names the review the route shows, goes back and closes it.
    EXPECT_EQ(perform(C::ExitActivity{"someone-else"}), CommandResult::failed("That activity is no longer open."));
    EXPECT_EQ(perform(C::ExitActivity{occurrence.id.string()}), CommandResult::completed("Left the activity."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
    EXPECT_FALSE(activities->sessionReview());
    EXPECT_EQ(perform(C::ExitActivity{occurrence.id.string()}),
              CommandResult::failed("No lesson, drill, replay, practice, or review is open."));

    // Any other route closes it too.
    open();
    perform(C::OpenRoute{AppTab::profile});
    EXPECT_FALSE(activities->sessionReview());
}

TEST_F(AppCommandCenterTest, HelpTopicsAndAccountManagementAnswerAsTheCatalogueAndEnvironmentAllow) {
    EXPECT_EQ(perform(C::OpenHelpTopic{"no.such.topic"}), CommandResult::failed("That Help Center topic does not exist."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
    // Opens the same "overview" overlay that a help command without a topic shows. An unknown
    // topic, as above, opens nothing and leaves the route alone.
    EXPECT_EQ(perform(C::OpenDocs{}), CommandResult::completed("Opened the Help Center."));
    EXPECT_EQ(center->routeStore().route().overlay, AppRoute::Overlay::helpCenter("overview"));

    // A refusal must come before the browser is involved, which the empty list of opened addresses
    // confirms.
    EXPECT_EQ(perform(C::ManageAccount{}), CommandResult::failed("Account management is not available offline."));
    EXPECT_TRUE(platform->openedURLs.empty());
}

TEST_F(AppCommandCenterTest, ClearingMemoryForgetsTheScopeAndEmptiesTheJournal) {
    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    // Gives the journal an entry to lose. Without it the empty file at the end would prove
    // nothing.
    perform(C::OpenRoute{AppTab::settings}, "before");
    // With nothing remembered the command refuses, and the entry just written stays. The journal's
    // order further down still begins with "before".
    EXPECT_EQ(perform(C::ClearMemory{}), CommandResult::failed("OXA has nothing remembered to forget."));

    UserMemory remembered;
    remembered.id = Uuid::random();
    // The account, the format and the screen name together place this memory in the scope on
    // display. With another value in one of them it would lie outside what the command clears.
    remembered.ownership = MemoryOwnership::scoped;
    remembered.pokerIdentityID = ann.id;
    remembered.gameFormat = GameFormat::cash;
    remembered.heroUsername = "Hero";
    remembered.content = "Plays too many hands from early position.";
    // Written straight to the repository, not through a command, so the journal holds nothing
    // about it.
    container->userMemoryRepository->insertMemory(remembered);
    ASSERT_TRUE(center->appState().hasMemories);

    // The coach may only point at it.
    EXPECT_EQ(perform(C::ClearMemory{}, "forget"),
              CommandResult::failed(std::string(AppCommandMessages::coachCannotPress)));
    EXPECT_EQ(center->journal().order(), (std::vector<std::string>{"before", "forget"}));

    const int64_t memoryEdits = model->memoryEditGeneration();
    EXPECT_EQ(perform(C::ClearMemory{}),
              CommandResult::completed("OXA forgot what it knew about this poker account and format."));
    EXPECT_FALSE(center->appState().hasMemories);
    // The edit generation has to rise even though the memory was written behind the model's back:
    // it marks that the player changed what is remembered.
    EXPECT_GT(model->memoryEditGeneration(), memoryEdits);
    EXPECT_TRUE(center->journal().order().empty());
    // The exact text of an emptied journal. Both parts must go together, as ids left in the order
    // would point at entries that are no longer there.
    EXPECT_EQ(readWholeFile(journalFile), R"({"entries":{},"order":[]})");
}

TEST_F(AppCommandCenterTest, MemoryCommandsRunInTheCurrentScope) {
    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    // The id of the first active memory, or an empty text when there is none. It is asked while
    // the table runs, since the note does not exist when the table is written.
    const auto noteID = [&]() -> std::string {
        const auto active = container->userMemoryRepository->fetchActiveMemories();
        return active.empty() ? "" : active.front().id.string();
    };
    struct Row {
        const char* name;
        std::function<AppCommand()> command;
        CommandResult result;
        // Carried on from row to row: the blank note stores nothing, the real one makes it 1, the
        // two refused bookmarks leave it there and forgetting brings it back to 0.
        size_t remembered; // active memories afterwards
    };
    const std::vector<Row> rows{
        {"a blank note", [] { return C::SaveNote{" \n "}; }, CommandResult::failed("There is nothing to remember."), 0},
        {"a note", [] { return C::SaveNote{"  Plays evenings after work.\n"}; }, CommandResult::completed("Saved that note."),
         1},
        {"a hand that is no id", [] { return C::BookmarkHand{"hand-1", std::nullopt}; },
         CommandResult::failed("I could not find that hand."), 1},
        {"a hand of no account", [] { return C::BookmarkHand{Uuid::random().string(), "why"}; },
         CommandResult::failed("I could not find that hand in this poker account and format."), 1},
        {"forgetting the note", [&] { return C::DismissMemory{noteID()}; }, CommandResult::completed("Forgot that."), 0},
        {"nothing left to forget", [&] { return C::DismissMemory{Uuid::random().string()}; },
         CommandResult::failed("OXA has nothing remembered to forget."), 0},
    };
    int index = 0;
    for (const auto& row : rows) {
        const int64_t revision = model->memoryRevision();
        EXPECT_EQ(perform(row.command(), "memory-" + std::to_string(++index)), row.result) << row.name;
        EXPECT_EQ(container->userMemoryRepository->fetchActiveMemories().size(), row.remembered) << row.name;
        // The revision moves exactly when the command succeeded. Screens reload on it, so a
        // refusal that raised it would make them read again for nothing, and a success without it
        // would leave them showing old data.
        EXPECT_EQ(model->memoryRevision() > revision, row.result.isSuccess()) << row.name;
        // Looks closer at the second row alone, where the note was saved. Its text has lost the
        // spaces and the line end around it, and it belongs to the account whose scope was open.
        if (index != 2) continue;
        const UserMemory note = container->userMemoryRepository->fetchActiveMemories().at(0);
        EXPECT_EQ(note.content, "Plays evenings after work.");
        EXPECT_EQ(note.ownership, MemoryOwnership::scoped);
        EXPECT_EQ(note.pokerIdentityID, ann.id);
        EXPECT_EQ(note.provenance, (MemoryProvenance{MemoryProvenance::Source::userStated, "You asked OXA to remember this"}));
    }
    // Forgetting bars every dream signalled before it for the hero.
    EXPECT_EQ(model->memoryForgetBarrierByHero().count(settings->activeHeroUsername()), 1u);
}

// A memory command whose storage fails answers with its own sentence; what the storage said is
// kept in the log, never shown.
TEST_F(AppCommandCenterTest, MemoryCommandsWhoseStorageFailsAnswerWithTheirOwnSentence) {
    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    // A bookmark in the scope, so that forgetting is on offer.
    OxaObservation bookmark;
    // Filled so that it lies in the current scope: the account's id, its screen name and the cash
    // format. An observation outside the scope would not put forgetting on offer.
    bookmark.id = Uuid::random();
    bookmark.pokerIdentityID = ann.id;
    bookmark.heroUsername = ann.heroUsername();
    bookmark.gameFormat = GameFormat::cash;
    bookmark.kind = OxaObservation::Kind::handBookmark;
    bookmark.subjectType = OxaObservation::SubjectType::hand;
    bookmark.subjectID = Uuid::random().string();
    bookmark.title = "Bookmarked hand";
    bookmark.body = "Flagged for review";
    bookmark.confidence = 1.0;
    bookmark.source = OxaObservation::Source::oxaUserAction;
    bookmark.createdAt = Date{1000};
    container->oxaObservationRepository->saveObservation(bookmark);
    ASSERT_TRUE(center->appState().hasMemories);
    // Moving the two tables away makes later reads and writes of hands and notes fail with the
    // database's own error. The bookmark was saved before and its table is untouched, so
    // hasMemories can still be answered.
    container->database.writer->writeWithoutTransaction([](DatabaseConnection& connection) {
        connection.execute("ALTER TABLE hand RENAME TO hand_moved_away");
        connection.execute("ALTER TABLE user_memory RENAME TO user_memory_moved_away");
    });

    std::vector<std::shared_ptr<spdlog::logger>> loggers{log::category("AppCommands"),
                                                         log::category("OxaMemoryActions")};
    // Keeps the last 16 lines in memory. It is hung on both loggers because the failures are
    // written by two different parts, and the test does not have to know which of them handles a
    // row.
    const auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    for (const auto& logger : loggers) logger->sinks().push_back(sink);
    struct Row {
        const char* name;
        AppCommand command;
        std::string answer;
        // Compared with the newest line after each command. The storage's words must be there and,
        // as the answer is compared in full, nowhere in what the player reads.
        std::string logged; // what the storage said, in the log
    };
    const std::vector<Row> rows{
        {"a note the storage cannot write", C::SaveNote{"Plays evenings."}, "OXAPoker could not save that note.",
         "no such table: user_memory"},
        {"a hand the storage cannot read", C::BookmarkHand{Uuid::random().string(), std::nullopt},
         "OXAPoker could not bookmark that hand.", "no such table: hand"},
        {"a memory the storage cannot read", C::DismissMemory{Uuid::random().string()},
         "OXAPoker could not forget that memory.", "no such table: user_memory"},
    };
    for (const Row& row : rows) {
        const int64_t revision = model->memoryRevision();
        EXPECT_EQ(perform(row.command, std::string("failing-") + row.name), CommandResult::failed(row.answer))
            << row.name;
        const std::vector<std::string> lines = sink->last_formatted();
        EXPECT_TRUE(!lines.empty() && lines.back().find(row.logged) != std::string::npos) << row.name;
        // A failed write has changed nothing, so the screens get no reason to reload.
        EXPECT_EQ(model->memoryRevision(), revision) << row.name;
    }
    // The loggers are shared by name and live on after the test, so the sink is taken off again.
    // Otherwise later tests in the same process would go on writing into it.
    for (const auto& logger : loggers) std::erase(logger->sinks(), sink);
}

TEST_F(AppCommandCenterTest, TheCoachSeesTheHeroAndOnlyTheCommandsItCanRunNow) {
    EXPECT_FALSE(source->snapshotHero()) << "no hero without a screen name";
    std::vector<std::string> names;
    // The list holds what can be run now, so an entry marked unavailable or carrying a reason
    // would be wrong by itself. What cannot be run is tested by its absence from the names.
    for (const auto& entry : source->commandAvailability()) {
        EXPECT_TRUE(entry.available);
        EXPECT_FALSE(entry.reason);
        names.push_back(entry.name);
    }
    // In the vocabulary's order; going back, leaks and activities are not on offer here.
    const std::vector<std::string> expectedStart = {"open_route", "set_analysis_format", "open_help_topic"};
    // Stops before the next line builds a vector from the first three names, which would read past
    // the end of a shorter list.
    ASSERT_GE(names.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), expectedStart);
    for (const char* absent : {"go_back", "open_leak", "exit_activity", "reveal_drill_hint", "open_lesson", "mute"})
        EXPECT_EQ(std::find(names.begin(), names.end(), absent), names.end()) << absent;
    // The player may run these; the coach may only point at them, so they are not on offer to it.
    for (const char* pointOnly :
         {"sign_out", "delete_local_data", "set_crash_reporting_enabled", "set_usage_analytics_enabled"})
        EXPECT_EQ(std::find(names.begin(), names.end(), pointOnly), names.end()) << pointOnly;
    // A consent the coach may take back is on offer: it may turn Live off.
    EXPECT_NE(std::find(names.begin(), names.end(), "set_live_conversation_enabled"), names.end());

    const PokerIdentity ann = addIdentity("Ann", PokerSiteID::ggPoker, root / "ann");
    // The fields are the screen name, the format, the site and the account's label. The format is
    // taken from the model because it may be a fallback and need not be a choice the player made.
    EXPECT_EQ(source->snapshotHero(),
              (OxaSnapshotHero{"Hero", model->effectiveGameFormat(), std::string("GGPoker"), std::string("Ann")}));
    const auto entries = source->commandAvailability();
    const auto select = std::find_if(entries.begin(), entries.end(),
                                     [](const auto& entry) { return entry.name == "select_poker_account"; });
    // Guards the dereference below. The command appears once an account exists, and its choices
    // let the coach name the account by id.
    ASSERT_NE(select, entries.end());
    EXPECT_EQ(select->choices, (std::vector<CommandChoice>{{ann.id.rawValue.string(), "Ann (GGPoker)"}}));
}

TEST_F(AppCommandCenterTest, TheSetOfOpenActivitiesCountsOnceItHasChanged) {
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    activities->setSessionReview(SessionReviewActivity{AnalysisScope{}, occurrence, std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt});
    // Setting the activity does not raise the version at once. Changes within one turn of the
    // event loop can so be counted together instead of one by one.
    EXPECT_EQ(source->version(), 0) << "counted on the next turn of the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(source->version(), 1);

    int signals = 0;
    // Connected after the first change, so it counts what follows. The route change and the
    // closing of the review give two signals, and the version goes from 1 to 3.
    QObject::connect(source.get(), &AppSnapshotSource::changed, [&] { ++signals; });
    perform(C::OpenRoute{AppTab::academy}); // one route change, and the review closes
    EXPECT_EQ(source->version(), 3);
    EXPECT_EQ(signals, 2);

    // A new dashboard snapshot counts at once: a change of poker account drops the published one.
    addIdentity("Ann", PokerSiteID::pokerStars, root / "ann");
    // Read without turning the event loop, which is what tells this change from the one at the
    // beginning of the test.
    EXPECT_EQ(source->version(), 4);
}

TEST_F(AppCommandCenterTest, RouteFactsReadTheLiveSettingsAndEnvironment) {
    const AppRouteFactsSource facts(*center);
    // A fresh account has no screen name yet.
    EXPECT_EQ(facts.onboardingFacts(), (OnboardingFacts{false, false, settings->hasCompletedOnboarding()}));
    EXPECT_EQ(facts.settingsFacts(SettingsSection::memory).memoryCount, 0);

    perform(C::SetTextSize{AppTextSize::large});
    perform(C::SetCrashReportingEnabled{true});
    const SettingsFacts dataImport = facts.settingsFacts(SettingsSection::dataImport);
    EXPECT_EQ(dataImport.section, "data_import");
    EXPECT_TRUE(dataImport.crashReportingEnabled);
    EXPECT_FALSE(dataImport.usageAnalyticsEnabled);
    // The environment of this fixture gives no reading of the text size, so the facts fall back to
    // standard although large was just set. Crash reporting has a reading and shows the new value.
    EXPECT_EQ(dataImport.textSize, "standard") << "the environment's reading, not the last command";
    EXPECT_FALSE(facts.isAdmin());

    EXPECT_FALSE(facts.sessionReviewActivity());
    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    activities->setSessionReview(SessionReviewActivity{AnalysisScope{}, occurrence, std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt});
    const auto review = facts.sessionReviewActivity();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->id, occurrence.id.string());
    // A review has no steps of its own to tell apart, so its id serves as the key for as long as
    // it is open.
    EXPECT_EQ(review->attemptKey, review->id);
    EXPECT_EQ(review->phase, "reviewing");
}

TEST_F(AppCommandCenterTest, WithoutAPickerEveryImportStopsAtItsCancelledChoice) {
    const std::vector<std::pair<AppCommand, std::string>> cases = {
        {C::ChooseHandHistoryFolder{}, "No folder was chosen."},
        {C::ImportHandHistoryFile{}, "No file was chosen."},
        {C::AddPokerAccount{}, "No folder or file was chosen."},
    };
    for (const auto& [command, reason] : cases) {
        // The command's own name is the operation id, which gives each case an entry of its own to
        // look up in the journal.
        EXPECT_EQ(perform(command, std::string(command.name())), CommandResult::failed(reason)) << command.name();
        EXPECT_EQ(journalFileContents().at(std::string(command.name())).second, reason) << command.name();
    }
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
    EXPECT_FALSE(settings->handHistoryDirectory());
}

// An account addition that found the hands of a site without screen names waits for the
// account's name. The Settings screen's name goes through the center, which adds the account
// under it, imports its hands, selects it and raises the coach's moment; a name nobody waits
// for, or one the account cannot import with, changes nothing, and an unusable name keeps the
// question open.
TEST_F(AppCommandCenterTest, ANamedPendingAccountIsAddedWithItsHands) {
    const fs::path folder = root / "gg-side";
    fs::create_directories(folder);
    // A real hand file of a site that does not write the player's screen name, which is why the
    // import has to stop and ask.
    fs::copy_file(oxa::test::fixturesDir() / "handhistory" / "ggpoker" / "cash.txt", folder / "cash.txt");
    const auto environment = accountImportSetupEnvironment(container, telemetry, errors);
    ASSERT_TRUE(environment);
    SettingsScreenController& screen = activities->settingsScreen();
    // Gives the name as the screen would and waits until the center is done with it, then turns
    // the event loop for what was queued. The inner closure is a temporary that lives to the end
    // of the runTask expression, so the task has to finish inside that expression.
    const auto name = [&](std::string text) {
        testing::runTask([&]() -> QCoro::Task<bool> {
            co_await center->namePendingAccount(std::move(text));
            co_return true;
        }());
        QCoreApplication::processEvents();
    };

    center->setImportSetupEnvironmentFactory([environment] { return *environment; });
    // The environment is in place but no account waits for a name. This shows that the missing
    // question alone is enough to make the call do nothing.
    name("Side");
    EXPECT_TRUE(settings->pokerIdentities().empty());
    EXPECT_FALSE(screen.importSetup().feedback());

    testing::runTask(screen.importWorkflow().addAccount(ImportSetupSource::directory(folder), std::nullopt, *environment));
    ASSERT_TRUE(screen.importSetup().pendingNewAccount());
    // With an empty factory the account has nothing to import with. The question must survive
    // that, since the folder already chosen would be lost with it.
    center->setImportSetupEnvironmentFactory({});
    name("Side");
    EXPECT_TRUE(screen.importSetup().pendingNewAccount()) << "the account cannot import: the question stays";

    center->setImportSetupEnvironmentFactory([environment] { return *environment; });
    // The name is blank after trimming. The question stays open, a message titled with the site's
    // account appears, and neither an account nor a moment for the coach comes of it.
    name(" \n");
    EXPECT_TRUE(screen.importSetup().pendingNewAccount());
    ASSERT_TRUE(screen.importSetup().feedback());
    EXPECT_EQ(screen.importSetup().feedback()->title, "Add GGPoker account");
    EXPECT_TRUE(settings->pokerIdentities().empty());
    EXPECT_FALSE(model->activeOxaProactiveMoment());

    name("Side");
    EXPECT_FALSE(screen.importSetup().pendingNewAccount());
    const auto added = settings->activePokerIdentity();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->label, "Side");
    EXPECT_EQ(added->site, PokerSiteID::ggPoker);
    EXPECT_EQ(settings->pokerIdentities().size(), 1u);
    // The folder of the pending addition becomes the account's own folder. The rescans further
    // down read from it.
    EXPECT_EQ(settings->handHistoryDirectory(), std::optional<fs::path>(folder));
    EXPECT_EQ(screen.viewModel().importSetupDraft(), settings->importSetupDraft());
    // The file holds two hands that import; the parser refuses its other two.
    EXPECT_EQ(container->handRepository->countHandsForHero(settings->activeHeroUsername(), std::nullopt, std::nullopt), 2);
    const auto& moment = model->activeOxaProactiveMoment();
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->trigger, OxaProactiveMoment::Trigger::importComplete);
    // The moment reports the hands that were stored, the same 2 the repository counts, and not the
    // four found in the file.
    EXPECT_EQ(moment->handsImported, 2);

    // A rescan counts what it found that was not stored yet.
    EXPECT_EQ(perform(C::ScanHandHistoryFolder{}), CommandResult::completed("Scanned the folder: 0 new hands."));
    // Two hands come from the new file. The cash hands already stored are read again by the scan
    // but do not count as new, which is why the answer is 2 and not 4.
    fs::copy_file(oxa::test::fixturesDir() / "handhistory" / "ggpoker" / "tournament.txt", folder / "tournament.txt");
    EXPECT_EQ(perform(C::ScanHandHistoryFolder{}), CommandResult::completed("Scanned the folder: 2 new hands."));
}

TEST_F(AppCommandCenterTest, ALeakOfTheCurrentScopeOpensOnTheDashboardTab) {
    const PokerIdentity identity = addIdentity("Main", PokerSiteID::pokerStars, root / "hands");
    // One leak in each format under the same account and screen name. The cash scope is on
    // display, so the tournament leak exists in storage and must still be refused.
    container->leakRepository->saveLeak(
        testing::makeLeak(identity.id, "Hero", GameFormat::cash, "preflop.passive_preflop_gap"));
    container->leakRepository->saveLeak(
        testing::makeLeak(identity.id, "Hero", GameFormat::tournament, "mtt.first_in_limping"));
    // Begins outside the Dashboard tab, so a refusal can be seen to stay put and a success to
    // change tabs.
    center->routeStore().restart(settingsAt(SettingsSection::privacy));

    const std::pair<AppCommand, CommandResult> refused[] = {
        {C::OpenLeak{" \n"}, CommandResult::failed("I could not find a leak to open.")},
        {C::OpenLeak{"preflop.no_such_leak"}, CommandResult::failed("I could not find that leak in the latest analysis.")},
        {C::OpenLeak{"mtt.first_in_limping"},
         CommandResult::failed("I could not find that leak in the latest analysis.")}, // another format's
    };
    for (const auto& [command, result] : refused) {
        EXPECT_EQ(perform(command), result);
        EXPECT_EQ(center->routeStore().route(), settingsAt(SettingsSection::privacy)) << "nothing moved";
    }

    // Spaces around the id open the same leak; from another tab the history starts at the
    // Dashboard's root, so going back leads there.
    EXPECT_EQ(perform(C::OpenLeak{" preflop.passive_preflop_gap\n"}),
              CommandResult::completed("Opened Passive Preflop Entries."));
    // The answer comes once the deep dive has loaded.
    ASSERT_TRUE(activities->deepDive());
    EXPECT_FALSE(activities->deepDive()->isLoading());
    // The command waits for the load before it answers, so the snapshot can be read right away,
    // without waiting here.
    ASSERT_TRUE(activities->deepDive()->snapshot());
    EXPECT_EQ(activities->deepDive()->snapshot()->leak.leakId, "preflop.passive_preflop_gap");
    AppRoute deepDive = AppRoute::forTab(AppTab::dashboard);
    deepDive.detail = AppRoute::Detail::leakDeepDive("preflop.passive_preflop_gap");
    EXPECT_EQ(center->routeStore().route(), deepDive);
    EXPECT_EQ(center->routeStore().history(), std::vector<AppRoute>{AppRoute::forTab(AppTab::dashboard)});

    // The loaded evidence holds no such session: nothing opens and the route stays.
    EXPECT_EQ(perform(C::OpenSessionReview{"preflop.passive_preflop_gap", Uuid::random().string()}),
              CommandResult::failed("That session is not part of this leak's evidence."));
    EXPECT_FALSE(activities->sessionReview());
    EXPECT_EQ(center->routeStore().route(), deepDive);
    EXPECT_EQ(perform(C::OpenSessionReview{"preflop.no_such_leak", Uuid::random().string()}),
              CommandResult::failed("I could not find that leak in the latest analysis."));
    EXPECT_TRUE(perform(C::GoBack{}).isSuccess());
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));
    EXPECT_FALSE(activities->deepDive()) << "the Dashboard's home closes the deep dive";
}

TEST_F(AppCommandCenterTest, AnOpenLeakWhoseDeepDiveCannotBeBuiltFailsWithTheLoadsSentence) {
    const PokerIdentity identity = addIdentity("Main", PokerSiteID::pokerStars, root / "hands");
    container->leakRepository->saveLeak(
        testing::makeLeak(identity.id, "Hero", GameFormat::cash, "preflop.passive_preflop_gap"));
    // The stored hands become unreadable: the leak itself is still found, its evidence is not.
    sqlite3* damaging = nullptr;
    // A second connection to the same database file, so the table vanishes beneath the open
    // account. The timeout of 5000 milliseconds lets it wait for a lock held by the account's
    // connections instead of failing at once.
    ASSERT_EQ(sqlite3_open(workspace.databaseURL().c_str(), &damaging), SQLITE_OK);
    sqlite3_busy_timeout(damaging, 5000);
    ASSERT_EQ(sqlite3_exec(damaging, "DROP TABLE hand", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(damaging);
    sqlite3_close(damaging);

    const CommandResult result = perform(C::OpenLeak{"preflop.passive_preflop_gap"});
    ASSERT_FALSE(result.isSuccess());
    // rfind with position 0 looks at the beginning of the text alone and gives 0 when it starts
    // with these words. The rest is the storage's own message and is left open.
    EXPECT_EQ(result.text().rfind("Unable to load this leak: ", 0), 0u) << result.text();
    // The page stays on the leak with the same sentence as its error, ready to retry.
    ASSERT_TRUE(activities->deepDive());
    EXPECT_FALSE(activities->deepDive()->isLoading());
    EXPECT_FALSE(activities->deepDive()->snapshot());
    // The page and the answer carry the same text, so the player and the coach read the same
    // reason. The route has moved to the leak all the same, since opening comes before loading.
    EXPECT_EQ(activities->deepDive()->errorMessage(), result.text());
    AppRoute deepDive = AppRoute::forTab(AppTab::dashboard);
    deepDive.detail = AppRoute::Detail::leakDeepDive("preflop.passive_preflop_gap");
    EXPECT_EQ(center->routeStore().route(), deepDive);
}

TEST_F(AppCommandCenterTest, AnOpenLeakOvertakenDuringItsLoadFailsWithItsSentence) {
    const PokerIdentity identity = addIdentity("Main", PokerSiteID::pokerStars, root / "hands");
    container->leakRepository->saveLeak(
        testing::makeLeak(identity.id, "Hero", GameFormat::cash, "preflop.passive_preflop_gap"));
    // Another screen replaces the deep dive while it loads; a newer navigation overtakes it.
    const std::pair<std::function<void()>, CommandResult> overtakers[] = {
        {[&] { activities->setDeepDive(nullptr); }, CommandResult::failed("Another screen replaced the leak review.")},
        {[&] { center->routeStore().navigations().advance(); }, CommandResult::failed("Navigation cancelled.")},
    };
    for (const auto& [overtake, expected] : overtakers) {
        // Each round must start without a deep dive, so that the watch below meets the newly
        // opened one and not one left by the round before.
        activities->setDeepDive(nullptr);
        // The overtaking step is queued the moment the load begins, ahead of the build's answer.
        bool hooked = false, queued = false;
        // Two stages: this connection waits for the deep dive to appear, then hangs another on the
        // deep dive itself to catch the moment it starts loading.
        const auto watch = QObject::connect(activities.get(), &AppActivities::changed, [&, overtake = overtake] {
            LeakDeepDiveController* deepDive = activities->deepDive();
            if (!deepDive || hooked) return;
            // The activities may signal more than once while the deep dive is open. This keeps the
            // inner connection from being made a second time.
            hooked = true;
            QObject::connect(deepDive, &LeakDeepDiveController::changed, deepDive, [&, deepDive, overtake] {
                // Reacts to the first signal sent while loading. Later signals, the end of the
                // load included, pass by.
                if (!deepDive->isLoading() || queued) return;
                queued = true;
                // The build must not end before the overtake: a build already finished when
                // awaited answers at once, ahead of anything queued. Every worker waits for the
                // overtake, so the build, started next, runs only after it.
                auto gate = std::make_shared<QSemaphore>(0);
                const int workers = QThreadPool::globalInstance()->maxThreadCount();
                for (int i = 0; i < workers; ++i) QThreadPool::globalInstance()->start([gate] { gate->acquire(); });
                // Queued, so the overtaking does not run inside the signal it was triggered by but
                // on a later turn of the event loop, when the command already waits for its build.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [overtake, gate, workers] {
                        // Overtake first, release after. The other way round the build could be
                        // finished before the screen or the navigation has changed, and the
                        // command would succeed.
                        overtake();
                        gate->release(workers);
                    },
                    Qt::QueuedConnection);
            });
        });
        std::optional<CommandResult> result;
        auto performing = center->perform(C::OpenLeak{"preflop.passive_preflop_gap"});
        // Takes the task by value so that the coroutine keeps it alive while it waits. It writes
        // the answer into result, which the loop below watches.
        auto body = [&](QCoro::Task<CommandResult> task) -> QCoro::Task<void> { result = co_await std::move(task); };
        auto running = body(std::move(performing));
        QElapsedTimer clock;
        clock.start();
        while (!result && clock.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The connection refers to the flags of this round by reference, so it has to go before
        // they do.
        QObject::disconnect(watch);
        // Shows that the interleaving really happened. Without it a load that never signalled
        // would let the round pass or fail for the wrong reason.
        EXPECT_TRUE(queued);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, expected) << result->text();
    }
}

// A stored three-action hand of the identity: the hero raises, the big blind calls, the hero
// bets the flop. Steps: initial, raise, call, flop dealt, bet.
ParsedHand storedReplayHand(const PokerIdentity& identity, const std::string& number) {
    // Seat 1 is the button and the hero, the villain sits in the big blind. The pot of 10 is the
    // raise, the call and the bet, 3 + 3 + 4. Action indexes and replay steps differ: the bet is
    // action 2, and step 3 is the moment before it, because the initial state and the dealt flop
    // are steps too.
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.pokerIdentityID = identity.id;
    hand.site = "PokerStars";
    hand.handNumber = number;
    hand.timestamp = Date{5000};
    hand.tableName = "Vega";
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = {0.5, 1};
    hand.buttonSeat = 1;
    hand.heroUsername = identity.heroUsername();
    hand.heroSeat = 1;
    hand.heroPosition = Position::btn;
    hand.finalStreet = Street::flop;
    hand.players = {{identity.heroUsername(), 1, Position::btn, 100, std::nullopt}, {"Villain", 3, Position::bb, 100, std::nullopt}};
    // Each action gets a random id of its own. The review tests point their evidence at the bet
    // through that id.
    auto act = [](Street street, std::string name, ActionType type, double amount, bool hero) {
        HandAction action;
        action.id = Uuid::random();
        action.street = street;
        action.playerName = std::move(name);
        action.type = type;
        action.amount = amount;
        action.isHero = hero;
        return action;
    };
    hand.actions = {act(Street::preflop, identity.heroUsername(), ActionType::raise, 3, true),
                    act(Street::preflop, "Villain", ActionType::call, 3, false),
                    act(Street::flop, identity.heroUsername(), ActionType::bet, 4, true)};
    hand.board = {{Rank::ace, Suit::spades}, {Rank::seven, Suit::hearts}, {Rank::two, Suit::clubs}};
    hand.pot = 10;
    return hand;
}

class ReplayCommandTest : public AppCommandCenterTest {
protected:
    // Runs after the base fixture has signed in, so the account is added to a live center, and it
    // is the selected one when a test starts.
    PokerIdentity main = addIdentity("Main", PokerSiteID::pokerStars, root / "main");

    // Stores the hand in a session of its own and returns it with the ids it was stored under,
    // which the tests use to open it. Written straight through the persistence, so no import and
    // no message about one takes place.
    ParsedHand store(const PokerIdentity& identity, const std::string& number) {
        ParsedHand hand = storedReplayHand(identity, number);
        // The hand template says PokerStars. For an account at another site the hand, and the
        // session that copies its site, must carry that site's name.
        hand.site = std::string(displayName(identity.site));
        Session session;
        session.id = Uuid::random();
        session.pokerIdentityID = identity.id;
        session.startDate = hand.timestamp;
        session.site = hand.site;
        session.currencyCode = "USD";
        SQLiteCanonicalImportPersistence(container->database.writer)
            .persistSessionBatches({CanonicalSessionBatch{session, {hand}}}, identity);
        return hand;
    }

    // The route of an open replay with the step it shows. The step is part of the route, so two
    // positions in one hand are two different routes.
    static AppRoute replayRoute(const ParsedHand& hand, int64_t step) {
        return AppRoute::forTab(AppTab::dashboard).replacingDetail(AppRoute::Detail::replay(hand.id.string(), step));
    }
};

// The coach's profile facts read the stored report, held in memory and read again on the worker
// pool once the stored profile moves: the main thread never waits for it, the coach is told when
// a newer one is held, and a profile stored by an older version is rebuilt rather than reported
// empty.
TEST_F(ReplayCommandTest, TheProfileFactsReadTheStoredReportAndRebuildAnOutdatedOne) {
    // Three hands, so that the report's count can be told from the four after the next one is
    // stored.
    for (const char* number : {"301", "302", "303"}) store(main, number);
    const AnalysisScope scope = *settings->analysisScope();
    container->playerProfileService->recordProfileUpdate(scope);
    const AppRouteFactsSource facts(*center);

    const int64_t told = source->version();
    EXPECT_EQ(facts.playerProfileFacts().state, "empty") << "not read yet";
    // The first question found nothing in memory and answered "empty". The reading happens in the
    // background, so the test asks again until the report is there.
    waitFor([&] { return facts.playerProfileFacts().state == "populated"; });
    EXPECT_EQ(facts.playerProfileFacts().handsAnalyzed, 3);
    EXPECT_GT(source->version(), told);

    // A hand the stored profile does not count yet, and that profile written by an older version.
    store(main, "304");
    // Marks the stored profile as written under an older schema. That has to lead to a rebuild, in
    // which hand "304" is counted as well.
    container->database.writer->write(
        [](DatabaseConnection& connection) { connection.execute("UPDATE player_profile_snapshot SET schemaVersion = 1"); });
    EXPECT_EQ(facts.playerProfileFacts().handsAnalyzed, 3) << "what is held, while the stored one is rebuilt";
    // The old report stays readable until the new one replaces it. Seeing 4 proves a rebuild from
    // the hands, since the profile was last recorded with three.
    waitFor([&] { return facts.playerProfileFacts().handsAnalyzed == 4; });
    EXPECT_EQ(facts.playerProfileFacts().state, "populated");
}

TEST_F(ReplayCommandTest, OpeningAStoredHandShowsItsReplayOnTheDashboardTab) {
    const ParsedHand first = store(main, "101");
    const ParsedHand second = store(main, "102");
    // Without an opponent this opens the Play library, so the replay has to change tabs when it
    // opens.
    perform(C::StartPractice{});
    ASSERT_EQ(center->routeStore().route().tab, AppTab::play);

    std::string lowerCase = first.id.string();
    // Hand ids are accepted in lower case too. The route and the state still carry the id as
    // stored. Session ids in the review tests behave differently.
    for (char& character : lowerCase) character = static_cast<char>(std::tolower(character));
    EXPECT_EQ(perform(C::OpenHand{lowerCase, 2}), CommandResult::completed("Opened hand #101."));
    // From the Play tab the history starts again at the Dashboard's root; the replay opens just
    // before the flop bet's decision (step 3, the flop dealt).
    EXPECT_EQ(center->routeStore().route(), replayRoute(first, 3));
    EXPECT_EQ(center->routeStore().history(), std::vector<AppRoute>{AppRoute::forTab(AppTab::dashboard)});
    ASSERT_TRUE(activities->replay());
    const std::string firstActivity = activities->replay()->id().string();
    EXPECT_EQ(center->appState().replay,
              (ReplayActivityState{firstActivity, first.id.string(), 3, 6, false}));

    // The route follows the step, without a history entry.
    EXPECT_EQ(perform(C::ReplayStep{firstActivity, ReplayStepDirection::next}),
              CommandResult::completed("Moved to the next replay step."));
    EXPECT_EQ(center->routeStore().route(), replayRoute(first, 4));

    // A second hand replaces the detail in place and pauses the first.
    perform(C::ReplayPlay{firstActivity});
    QPointer<ReplayActivity> replaced = activities->replay();
    EXPECT_EQ(perform(C::OpenHand{second.id.string(), std::nullopt}), CommandResult::completed("Opened hand #102."));
    EXPECT_EQ(center->routeStore().route(), replayRoute(second, 0));
    EXPECT_EQ(center->routeStore().history().size(), 1u);
    EXPECT_NE(activities->replay()->id().string(), firstActivity);
    // The replaced replay may be destroyed by now, in which case the pointer is null and nothing
    // is left that could run. While it still exists it must be paused, with its timer stopped.
    if (replaced) {
        EXPECT_FALSE(replaced->playback().state().isPlaying);
        EXPECT_FALSE(replaced->playback().isTimerRunning());
    }

    // Leaving goes back to the Dashboard and closes the replay.
    const std::string secondActivity = activities->replay()->id().string();
    EXPECT_EQ(perform(C::ExitActivity{secondActivity}), CommandResult::completed("Left the activity."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));
    EXPECT_FALSE(activities->replay());
}

TEST_F(ReplayCommandTest, HandsOutsideTheScopeOrMissingAreRefused) {
    const PokerIdentity other = addIdentity("Other", PokerSiteID::ggPoker, root / "other");
    const ParsedHand foreign = store(other, "900");
    // Adding the second account selected it, so the first one is chosen again. The stored hand now
    // belongs to an account that is not on display.
    settings->selectPokerIdentity(main.id);
    center->routeStore().restart(AppRoute::forTab(AppTab::dashboard));
    // The difference is what counts. An id that cannot be read is refused without a toast, and the
    // hand from the other account adds one, hence exactly one more after both commands.
    const auto toastsBefore = feedback.toasts().size();

    EXPECT_EQ(perform(C::OpenHand{"not-a-uuid", std::nullopt}), CommandResult::failed("I could not find that hand."));
    EXPECT_EQ(perform(C::OpenHand{foreign.id.string(), std::nullopt}),
              CommandResult::failed("That hand is not in the local database."));
    ASSERT_EQ(feedback.toasts().size(), toastsBefore + 1);
    EXPECT_EQ(feedback.toasts().front().title, "Replay unavailable");
    EXPECT_EQ(feedback.toasts().front().message, "No replayable evidence spot is available for this hand.");
    EXPECT_EQ(feedback.toasts().front().tone, UXFeedbackTone::info);
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));
    EXPECT_FALSE(activities->replay());
    EXPECT_EQ(perform(C::ReplayPlay{"any"}), CommandResult::failed("Open a hand replay first."));
}

// As the coach calls it: the command, its journal entry and the bookmark the scope then holds.
TEST_F(ReplayCommandTest, BookmarkingAStoredHandKeepsItForReviewAndAnUnknownHandIsRefused) {
    const PokerIdentity other = addIdentity("Other", PokerSiteID::ggPoker, root / "other");
    const ParsedHand foreign = store(other, "900");
    settings->selectPokerIdentity(main.id);
    const ParsedHand hand = store(main, "201");
    const AnalysisScope scope(main.id, main.heroUsername(), GameFormat::cash);
    // Reads the bookmarks from storage for the first account's cash scope, leaving out
    // observations of other kinds. A bookmark made in another scope would not appear and so could
    // not hide a mistake in this one.
    const auto bookmarks = [&] {
        std::vector<std::pair<std::string, std::string>> found; // subject, body
        for (const auto& observation : container->oxaObservationRepository->fetchObservations(
                 10, scope, OxaObservation::SubjectType::hand, std::nullopt))
            if (observation.kind == OxaObservation::Kind::handBookmark)
                found.emplace_back(observation.subjectID, observation.body);
        return found;
    };
    const std::string notInScope = "I could not find that hand in this poker account and format.";
    struct Row {
        const char* name;
        AppCommand command;
        CommandResult result;
    };
    // An id that is no id gets its own sentence. A hand nobody stored and one of the other account
    // share theirs, so the answer does not give away that the second exists elsewhere.
    const std::vector<Row> refused{
        {"a hand id that is no id", C::BookmarkHand{"hand-201", std::nullopt},
         CommandResult::failed("I could not find that hand.")},
        {"a hand nobody stored", C::BookmarkHand{Uuid::random().string(), "why"}, CommandResult::failed(notInScope)},
        {"a hand of the other poker account", C::BookmarkHand{foreign.id.string(), std::nullopt},
         CommandResult::failed(notInScope)},
    };
    int call = 0;
    for (const auto& row : refused) {
        const std::string id = "bookmark-" + std::to_string(++call);
        EXPECT_EQ(perform(row.command, id), row.result) << row.name;
        EXPECT_EQ(journalFileContents().at(id), (std::pair<std::string, std::string>{"failed", row.result.text()}))
            << row.name;
        // Checked after each row, so a refusal that still saved something is caught at the row
        // that did it.
        EXPECT_TRUE(bookmarks().empty()) << row.name;
    }

    EXPECT_EQ(perform(C::BookmarkHand{hand.id.string(), "  Was the flop bet too big?\n"}, "bookmark-ok"),
              CommandResult::completed("Bookmarked that hand."));
    EXPECT_EQ(journalFileContents().at("bookmark-ok"),
              (std::pair<std::string, std::string>{"completed", "Bookmarked that hand."}));
    // One bookmark, with the hand's id as stored and the note without the spaces and the line end
    // around it.
    EXPECT_EQ(bookmarks(), (std::vector<std::pair<std::string, std::string>>{
                               {hand.id.string(), "Was the flop bet too big?"}}));
}

TEST_F(ReplayCommandTest, AReadThatFailsShowsTheFailureToastAndOpensNothing) {
    const ParsedHand hand = store(main, "105");
    // Puts the route at the Dashboard with no history, so the comparison at the end shows that the
    // failed opening moved nothing.
    center->routeStore().restart(AppRoute::forTab(AppTab::dashboard));
    // The stored hands can no longer be read: the database answers with an error.
    container->database.writer->writeWithoutTransaction(
        [](DatabaseConnection& connection) { connection.execute("ALTER TABLE hand RENAME TO hand_moved_away"); });
    const auto toastsBefore = feedback.toasts().size();

    // The coach gets a general sentence, while the player's toast carries the database's message.
    // A hand that is merely absent gets an info toast instead, so the two cases stay apart.
    EXPECT_EQ(perform(C::OpenHand{hand.id.string(), std::nullopt}),
              CommandResult::failed(std::string(AppCommandMessages::replayOpenFailed)));
    ASSERT_EQ(feedback.toasts().size(), toastsBefore + 1);
    EXPECT_EQ(feedback.toasts().front().title, "Failed to open replay");
    EXPECT_EQ(feedback.toasts().front().tone, UXFeedbackTone::error);
    // The message is the error's own text.
    ASSERT_TRUE(feedback.toasts().front().message);
    // Compares the beginning alone, up to the table's name. What the database adds after it is
    // left open.
    EXPECT_TRUE(feedback.toasts().front().message->starts_with("SQLite error 1: no such table: hand"))
        << *feedback.toasts().front().message;
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));
    EXPECT_FALSE(activities->replay());
}

TEST_F(ReplayCommandTest, ANewerNavigationCancelsTheOpening) {
    const ParsedHand hand = store(main, "103");
    const auto opening = testing::start(center->perform(C::OpenHand{hand.id.string(), std::nullopt}));
    // Given while the opening still waits for its hand. It takes a newer navigation, and the
    // opening finds that out when its read comes back.
    EXPECT_EQ(perform(C::OpenRoute{AppTab::academy}), CommandResult::completed("Opened Academy."));
    // Lets the read finish on the pool and brings its result back to this thread. The number of
    // rounds is limited so that a lost answer fails the test instead of stopping it.
    for (int turn = 0; turn < 1000 && !opening->done; ++turn) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(opening->done);
    EXPECT_EQ(*opening->value, CommandResult::failed("Navigation cancelled."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::academy));
    // A hand that was read too late must not leave a replay behind, even one that no route shows.
    EXPECT_FALSE(activities->replay());
}

TEST_F(ReplayCommandTest, PlaybackCommandsAnswerWithTheirSentences) {
    const ParsedHand hand = store(main, "104");
    ASSERT_TRUE(perform(C::OpenHand{hand.id.string(), std::nullopt}).isSuccess());
    const std::string id = activities->replay()->id().string();
    ReplayPlaybackController& playback = activities->replay()->playback();
    // The hand's last step: the collection that ends it.
    const int64_t last = playback.state().lastIndex;
    ASSERT_GE(last, 4);
    // The rows lean on each other: the first is refused because the replay opened at step 0, the
    // pause after it because nothing plays yet, and the seek to last makes the next step forward
    // impossible.
    const std::vector<std::pair<AppCommand, CommandResult>> script{
        {C::ReplayStep{id, ReplayStepDirection::previous}, CommandResult::failed("The replay is already at the first step.")},
        {C::ReplayPause{id}, CommandResult::failed("The replay is already paused.")},
        {C::ReplaySetSpeed{id, ReplayPlaybackSpeed::x0_5}, CommandResult::completed("Replay speed set to 0.5x.")},
        {C::ReplayPlay{id}, CommandResult::completed("Playing the replay.")},
        {C::ReplaySetSpeed{id, ReplayPlaybackSpeed::x2_0}, CommandResult::completed("Replay speed set to 2x.")},
        {C::ReplayPause{id}, CommandResult::completed("Paused the replay.")},
        {C::ReplaySeek{id, last + 1}, CommandResult::failed("That replay step is not available.")},
        {C::ReplaySeek{id, last}, CommandResult::completed("Showing replay step " + std::to_string(last) + ".")},
        {C::ReplayStep{id, ReplayStepDirection::next}, CommandResult::failed("The replay is already at the last step.")},
        {C::ReplayStep{id, ReplayStepDirection::previous}, CommandResult::completed("Moved back one replay step.")},
        {C::ReplayPlay{"another-replay"}, CommandResult::failed("That activity is no longer open.")},
    };
    for (const auto& [command, result] : script) {
        // The state before the command, since what a change of speed must do depends on whether
        // the replay was playing.
        const ReplayPlaybackState before = playback.state();
        EXPECT_EQ(perform(command), result) << command.name();
        if (const auto* speed = command.as<C::ReplaySetSpeed>(); speed && before.isPlaying) {
            // Playing on at the new pace from the same step.
            EXPECT_TRUE(playback.state().isPlaying);
            EXPECT_EQ(playback.state().currentIndex, before.currentIndex);
            // The timer runs at the interval of the double speed already, not first after the next
            // step.
            EXPECT_EQ(playback.timerInterval(), 400);
        }
        // A new speed on a paused replay is kept for later. It must not start the timer.
        if (command.is<C::ReplaySetSpeed>() && !before.isPlaying) {
            EXPECT_FALSE(playback.isTimerRunning());
        }
    }
    // From last one step back. The step forward before it was refused, and the final row names
    // another replay, so neither moves the position.
    EXPECT_EQ(playback.state().currentIndex, last - 1);
    EXPECT_FALSE(playback.state().isPlaying);
}

// --- memory commands in the order given

// Holds the next write the coach's memory repositories are asked for, on its worker, until the
// test lets it go: one command's write waits while the next command is given.
class WriteHold {
public:
    // Arms the hold for one write and clears what the former round left. With an old released_
    // still true the next write would pass without stopping.
    void holdNextWrite() {
        const std::lock_guard lock(mutex_);
        armed_ = true;
        held_ = released_ = false;
    }
    // Every write of the two repositories passes here first.
    void write() {
        // A write that finds the hold not armed goes straight on. The first one to find it armed
        // disarms it, reports itself held and sleeps until release(). As it is disarmed by then,
        // further writes pass while that one waits, and the wait itself gives up the mutex so that
        // they can.
        std::unique_lock lock(mutex_);
        if (!armed_) return;
        armed_ = false;
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
    }
    // Returns false when no write has come within 20 seconds, so a command that writes nothing
    // fails the test instead of blocking it.
    bool waitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return held_; });
    }
    // Sets the flag under the mutex before waking the writer. The writer tests the flag, so a
    // wake-up that comes early or without cause does not let it go.
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool held_ = false;
    bool released_ = false;
};

// Passes each call on to the stored repository. The writing ones ask the hold first, so while one
// is held nothing of it has reached the database, and the reading ones go through without a stop,
// which lets the test look at the state meanwhile.
class HeldUserMemoryRepository final : public UserMemoryRepository {
public:
    HeldUserMemoryRepository(std::shared_ptr<UserMemoryRepository> stored, std::shared_ptr<WriteHold> hold)
        : stored_(std::move(stored)), hold_(std::move(hold)) {}
    std::vector<UserMemory> fetchActiveMemories() override { return stored_->fetchActiveMemories(); }
    // Deleting is a write like saving, so clearing the memory can be held as well. A new writing
    // method needs the same first line, or its write would slip past the hold.
    void deleteMemoriesInScope(const std::optional<AnalysisScope>& scope) override {
        hold_->write();
        stored_->deleteMemoriesInScope(scope);
    }
    std::vector<UserMemory> fetchActiveMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                       MemoryCategory category) override {
        return stored_->fetchActiveMemoriesInScope(scope, category);
    }
    std::vector<UserMemory> fetchDismissedMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                          int64_t limit) override {
        return stored_->fetchDismissedMemoriesInScope(scope, limit);
    }
    void insertMemory(const UserMemory& memory) override {
        hold_->write();
        stored_->insertMemory(memory);
    }
    void upsertMemoryByKey(const UserMemory& memory) override {
        hold_->write();
        stored_->upsertMemoryByKey(memory);
    }
    void updateMemory(const UserMemory& memory) override {
        hold_->write();
        stored_->updateMemory(memory);
    }
    void updateMemoryStatus(const Uuid& id, MemoryStatus status, Date date) override {
        hold_->write();
        stored_->updateMemoryStatus(id, status, date);
    }
    void supersedeMemory(const Uuid& id, const std::optional<UserMemory>& replacement, Date date) override {
        hold_->write();
        stored_->supersedeMemory(id, replacement, date);
    }
    std::vector<UserMemory> fetchActiveMemoriesForHero(const std::string& heroUsername,
                                                       std::optional<MemoryCategory> category) override {
        return stored_->fetchActiveMemoriesForHero(heroUsername, category);
    }
    std::vector<UserMemory> fetchDismissedMemoriesForHero(const std::string& heroUsername, int64_t limit) override {
        return stored_->fetchDismissedMemoriesForHero(heroUsername, limit);
    }
    std::optional<UserMemory> fetchActiveMemoryForKey(const std::string& heroUsername, const std::string& key) override {
        return stored_->fetchActiveMemoryForKey(heroUsername, key);
    }
    void deleteMemoriesForHero(const std::string& heroUsername) override {
        hold_->write();
        stored_->deleteMemoriesForHero(heroUsername);
    }

private:
    std::shared_ptr<UserMemoryRepository> stored_;
    std::shared_ptr<WriteHold> hold_;
};

// The counterpart for bookmarks and other observations. Both repositories are given the same hold,
// so one call of holdNextWrite catches the first write to either of them, whichever the command
// makes.
class HeldObservationRepository final : public OxaObservationRepository {
public:
    HeldObservationRepository(std::shared_ptr<OxaObservationRepository> stored, std::shared_ptr<WriteHold> hold)
        : stored_(std::move(stored)), hold_(std::move(hold)) {}
    void saveObservation(const OxaObservation& observation) override {
        hold_->write();
        stored_->saveObservation(observation);
    }
    void saveObservationUnlessDismissed(const OxaObservation& observation) override {
        hold_->write();
        stored_->saveObservationUnlessDismissed(observation);
    }
    void deleteObservation(const Uuid& id) override {
        hold_->write();
        stored_->deleteObservation(id);
    }
    void deleteObservationsByIDs(const std::vector<Uuid>& ids) override {
        hold_->write();
        stored_->deleteObservationsByIDs(ids);
    }
    void dismissObservation(const Uuid& id, Date moment) override {
        hold_->write();
        stored_->dismissObservation(id, moment);
    }
    void deleteObservationsInScope(const AnalysisScope& scope) override {
        hold_->write();
        stored_->deleteObservationsInScope(scope);
    }
    // Forgotten dismissals are a change of the storage too, so this waits like the deletions.
    void clearDismissals(const std::optional<std::string>& heroUsername) override {
        hold_->write();
        stored_->clearDismissals(heroUsername);
    }
    std::vector<OxaObservation> fetchObservationsForHero(int64_t limit, const std::optional<std::string>& heroUsername,
                                                         std::optional<GameFormat> gameFormat,
                                                         std::optional<OxaObservation::SubjectType> subjectType,
                                                         const std::optional<std::string>& subjectID) override {
        return stored_->fetchObservationsForHero(limit, heroUsername, gameFormat, subjectType, subjectID);
    }
    std::vector<OxaObservation> fetchObservations(int64_t limit, const AnalysisScope& scope,
                                                  std::optional<OxaObservation::SubjectType> subjectType,
                                                  const std::optional<std::string>& subjectID) override {
        return stored_->fetchObservations(limit, scope, subjectType, subjectID);
    }
    void deleteExpiredObservations(Date cutoff) override {
        hold_->write();
        stored_->deleteExpiredObservations(cutoff);
    }

private:
    std::shared_ptr<OxaObservationRepository> stored_;
    std::shared_ptr<WriteHold> hold_;
};

// The command center over an account whose memory repositories hold a write when asked.
class MemoryCommandOrderTest : public testing::CommandCenterAccountTest {
protected:
    // Exists before the constructor's body runs, which hands it to both repositories. The test
    // keeps its own reference to arm and release it.
    std::shared_ptr<WriteHold> hold = std::make_shared<WriteHold>();
    PokerIdentity main;

    MemoryCommandOrderTest() : CommandCenterAccountTest("oxa-memory-order") {
        // Opened here and not by openAccount, because the two repositories need its writer before
        // the account is put together. The database is then moved into the account, so both sides
        // write through the same writer.
        AppDatabase database = AppDatabase::open(workspace.databaseURL());
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(shippedResources);
        collaborators.userMemoryRepository = std::make_shared<HeldUserMemoryRepository>(
            std::make_shared<SQLiteUserMemoryRepository>(database.writer), hold);
        collaborators.oxaObservationRepository = std::make_shared<HeldObservationRepository>(
            std::make_shared<SQLiteOxaObservationRepository>(database.writer), hold);
        openAccount(std::move(database), std::move(collaborators));
        main = addIdentity("Main", PokerSiteID::pokerStars, root / "main");
        signIn(std::make_shared<NoopTelemetryReporter>());
    }

    // Waits until the worker pool runs nothing but the held write: what a command given now
    // would run beside it has run.
    static void waitForTheOtherWorkers() {
        QElapsedTimer timer;
        timer.start();
        // One active thread is the held write itself, so the loop ends when just that one is left.
        // Turning the event loop meanwhile lets commands go on that need this thread between two
        // jobs. After 20 seconds it gives up waiting.
        while (QThreadPool::globalInstance()->activeThreadCount() > 1 && timer.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

// Two memory commands given back to back apply in that order, even while the first one's write
// waits on the account's writer: a note saved after a clear stays, one saved before it goes.
TEST_F(MemoryCommandOrderTest, TwoCommandsGivenBackToBackApplyInTheOrderGiven) {
    ParsedHand hand = storedReplayHand(main, "501");
    Session session;
    session.id = Uuid::random();
    session.pokerIdentityID = main.id;
    session.startDate = hand.timestamp;
    session.site = hand.site;
    session.currencyCode = "USD";
    // The bookmark row needs a hand that is really stored in this account, otherwise the command
    // would be refused and write nothing to hold.
    SQLiteCanonicalImportPersistence(container->database.writer).persistSessionBatches({CanonicalSessionBatch{session, {hand}}}, main);
    const AnalysisScope scope = *settings->analysisScope();
    const auto notes = [&] {
        std::vector<std::string> contents;
        for (const UserMemory& memory : container->userMemoryRepository->fetchActiveMemories())
            contents.push_back(memory.content);
        return contents;
    };
    const auto bookmarks = [&] {
        return container->oxaObservationRepository
            ->fetchObservations(10, scope, OxaObservation::SubjectType::hand, std::nullopt)
            .size();
    };
    const CommandResult cleared = CommandResult::completed("OXA forgot what it knew about this poker account and format.");
    struct Row {
        const char* name;
        AppCommand first;
        AppCommand second;
        // The answers in the order given: the first command's, then the second's. Both must
        // succeed, so the second may not be turned down because the first is still at work.
        std::vector<CommandResult> results;
        std::vector<std::string> notes;
        size_t bookmarks;
    };
    const std::vector<Row> rows{
        {"clear, then a note: the note stays", C::ClearMemory{}, C::SaveNote{"Plays evenings after work."},
         {cleared, CommandResult::completed("Saved that note.")}, {"Plays evenings after work."}, 0},
        {"a note, then clear: no note", C::SaveNote{"Plays evenings after work."}, C::ClearMemory{},
         {CommandResult::completed("Saved that note."), cleared}, {}, 0},
        {"a bookmark, then clear: no bookmark", C::BookmarkHand{hand.id.string(), std::nullopt}, C::ClearMemory{},
         {CommandResult::completed("Bookmarked that hand."), cleared}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Something to forget, so that clearing is on offer whenever it is given.
        ASSERT_EQ(perform(C::SaveNote{"Likes to be told straight."}), CommandResult::completed("Saved that note."));

        // Armed after the note above is stored. Armed before it, that note would be the write that
        // is held and its command would not come back.
        hold->holdNextWrite();
        QCoro::Task<CommandResult> first = center->perform(row.first);
        ASSERT_TRUE(hold->waitUntilHeld()) << "the first command wrote nothing";
        // Given while the first command's write is held. Were the two not kept in order, this is
        // where the second would get ahead: a clear would find nothing of the note that is still
        // waiting, and the note would outlive it.
        QCoro::Task<CommandResult> second = center->perform(row.second);
        waitForTheOtherWorkers();
        hold->release();
        EXPECT_EQ(testing::runTask(std::move(first)), row.results[0]);
        EXPECT_EQ(testing::runTask(std::move(second)), row.results[1]);
        // In the first row the clear removes the earlier note and the new one is added after it,
        // so one note is left. In the second the note is saved and then cleared, so none is.
        EXPECT_EQ(notes(), row.notes);
        EXPECT_EQ(bookmarks(), row.bookmarks);
        // Only the first row leaves something behind. After the others clearing would be refused,
        // since there is nothing to forget, and so it is asked for just when it can succeed.
        if (center->appState().hasMemories) {
            ASSERT_EQ(perform(C::ClearMemory{}), cleared) << "the next row starts from nothing";
        }
    }
}

// Forgetting bars the dreams signalled before it under the scope's hero name as a dream reads
// it, trimmed; a name of spaces bars nobody, while the inputs still start again and screens
// still reload.
TEST_F(MemoryCommandOrderTest, TheForgetBarrierIsKeyedByTheTrimmedHero) {
    struct Row {
        const char* name;
        std::string hero;
        std::vector<std::string> barred;
    };
    const std::vector<Row> rows{
        {"a name", "Hero", {"Hero"}},
        {"a name with spaces and a line end around it", "  Hero \n", {"Hero"}},
        {"spaces only", "   ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new model for each row, so the barriers found afterwards come from that row's name
        // alone.
        AppModel fresh(settings, &dashboard, &session, &feedback, nullptr, nullptr, testing::fakeWatcherFactory(watchers),
                       2'000'000'000);
        const int64_t edits = fresh.memoryEditGeneration();
        const int64_t revision = fresh.memoryRevision();
        fresh.recordUserEditedMemory(row.hero, AppCommandOrigin::player);
        std::vector<std::string> barred;
        // Looks at the names and leaves out the dates, which depend on the moment the test runs.
        for (const auto& [hero, date] : fresh.memoryForgetBarrierByHero()) barred.push_back(hero);
        EXPECT_EQ(barred, row.barred);
        // Rises for the name of spaces too. The barrier needs a hero, but the mark that memory was
        // edited does not.
        EXPECT_GT(fresh.memoryEditGeneration(), edits);
        EXPECT_GT(fresh.memoryRevision(), revision);
    }
}

} // namespace
} // namespace oxa

namespace oxa {
namespace {

// Adds a count of what the account stores, so that a whole practice session can be shown to leave
// the database as it was.
class PracticeCommandTest : public AppCommandCenterTest {
protected:
    // Rows per table of the account database, the usage log apart: practice stores nothing.
    std::map<std::string, int64_t> storedRows() {
        return container->database.writer->read([](DatabaseConnection& connection) {
            std::map<std::string, int64_t> rows;
            // The names come back as one text joined by spaces and are taken apart again below,
            // which works for table names without spaces. SQLite's own tables are left out by
            // their prefix.
            const std::string names = connection
                                          .fetchText("SELECT group_concat(name, ' ') FROM sqlite_master "
                                                     "WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                                          .value_or("");
            std::istringstream tables(names);
            for (std::string table; tables >> table;) {
                if (table == "usage_event") continue;
                // Asks each table that exists and not a fixed list, so a table added later is
                // covered as well. The name goes into the text in quotes because a table name
                // cannot be bound as a parameter.
                rows[table] = *connection.fetchInt64("SELECT COUNT(*) FROM \"" + table + "\"", {});
            }
            return rows;
        });
    }
};

TEST_F(PracticeCommandTest, APracticeSessionFromStartToExit) {
    // Taken before the session starts and compared after it has ended, with several hands and two
    // opponents in between.
    const auto rowsBefore = storedRows();
    EXPECT_EQ(perform(C::StartPractice{"rock", std::nullopt}), CommandResult::completed("Started practice against The Rock."));
    PlaySessionController* session = activities->play();
    ASSERT_TRUE(session);
    const std::string id = session->activityID();
    EXPECT_EQ(center->routeStore().route(),
              AppRoute::forTab(AppTab::play).replacingDetail(AppRoute::Detail::playSession(id)));
    EXPECT_EQ(center->routeStore().history(), std::vector<AppRoute>{AppRoute::forTab(AppTab::play)});
    // Hand 1: the hero is the button and decides first.
    ASSERT_TRUE(center->appState().play);
    // The hero is offered fold, a call of the missing half blind and a raise to 2. The false says
    // that the hand is not over.
    EXPECT_EQ(*center->appState().play,
              (PlayActivityState{id, false, {{"fold", "Fold"}, {"call", "Call $0.50"}, {"raise", "Raise to $2.00"}}}));

    // The coach may point at an action, never take it.
    EXPECT_EQ(perform(C::ChoosePlayAction{id, PokerChoiceID::raise}, "coach-1").isSuccess(), false);
    // The refusal has to come before the engine sees the action. An answer alone would not show
    // that.
    EXPECT_TRUE(session->engine().actionHistory.empty());
    // Starts with the hero still to act. A check is not legal while half a blind is missing, the
    // raise ends the hand, and so the call after it is refused for another reason, until the next
    // hand is dealt.
    const std::vector<std::pair<AppCommand, CommandResult>> script{
        {C::ChoosePlayAction{id, PokerChoiceID::check}, CommandResult::failed("That action is not legal right now.")},
        // The rock folds to the raise.
        {C::ChoosePlayAction{id, PokerChoiceID::raise}, CommandResult::completed("Chose Raise to $2.00.")},
        {C::ChoosePlayAction{id, PokerChoiceID::call}, CommandResult::failed("The hand is over. Deal the next hand.")},
        {C::DealNextHand{id}, CommandResult::completed("Dealt the next practice hand.")},
    };
    for (const auto& [command, result] : script) EXPECT_EQ(perform(command), result) << command.name();
    EXPECT_EQ(session->engine().handNumber, 2);
    EXPECT_EQ(session->completedHandCount(), 2); // the rock folded its small blind in hand 2 as well

    // Another opponent replaces the session; the history holds only the library beneath it.
    QPointer<PlaySessionController> first(session);
    EXPECT_EQ(perform(C::StartPractice{"maniac", "preflop.bb_defend_vs_btn_overfold"}),
              CommandResult::completed("Started practice against The Maniac."));
    ASSERT_TRUE(activities->play());
    EXPECT_NE(activities->play(), first.data());
    ASSERT_TRUE(activities->play()->configuration().focus);
    EXPECT_EQ(activities->play()->configuration().focus->leakID, "preflop.bb_defend_vs_btn_overfold");
    // One entry and not two: going back from the second session leads to the library and not to
    // the session it replaced.
    EXPECT_EQ(center->routeStore().history(), std::vector<AppRoute>{AppRoute::forTab(AppTab::play)});

    EXPECT_EQ(perform(C::ExitPractice{activities->play()->activityID()}), CommandResult::completed("Left the activity."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::play));
    EXPECT_FALSE(activities->play());
    EXPECT_FALSE(center->appState().play);
    // The id belongs to the first session, but with none open the sentence speaks of starting one
    // and not of an activity that has closed.
    EXPECT_EQ(perform(C::DealNextHand{id}), CommandResult::failed("Start a practice session first."));
    EXPECT_EQ(storedRows(), rowsBefore);
}

// A focus is started only against the opponent that makes its play cost chips; a refusal says
// why and leaves the open session as it was.
TEST_F(PracticeCommandTest, AFocusNoOpponentPunishesOrAnotherOpponentIsRefused) {
    ASSERT_TRUE(perform(C::StartPractice{"rock", std::nullopt}).isSuccess());
    QPointer<PlaySessionController> open(activities->play());
    // Two kinds of refusal. For the first two leaks no opponent is of use, so the sentence names
    // the leak alone. For the last two there is a fitting opponent, just not the one asked for,
    // and the sentence names it.
    const std::vector<std::pair<C::StartPractice, std::string>> refusals{
        {{"maniac", "preflop.call_3bet_too_often"},
         "Practice has no focused session for Calling Three-Bets Too Often: no opponent here makes that play cost "
         "chips."},
        {{"rock", "cbet.cbet_too_often"}, "Practice has no focused session for Continuation-Betting Too Often: no "
                                          "opponent here makes that play cost chips."},
        {{"maniac", "cbet.cbet_too_rarely"},
         "A focused session for Continuation-Betting Too Rarely plays against The Calling Station, the opponent that "
         "makes that play cost chips."},
        {{"rock", "postflop.overfolding_river"},
         "A focused session for Overfolding the River plays against The Maniac, the opponent that makes that play "
         "cost chips."},
    };
    for (const auto& [command, sentence] : refusals) {
        EXPECT_EQ(perform(command), CommandResult::failed(sentence)) << *command.focusLeak;
        // The very same controller must still be there. Comparing pointers shows that the session
        // was not closed and started again on the way.
        EXPECT_EQ(activities->play(), open.data()) << *command.focusLeak;
    }
    // The pairing the third refusal recommended, now accepted. It replaces the open session and
    // carries the focus with the leak's readable name.
    EXPECT_EQ(perform(C::StartPractice{"callingStation", "cbet.cbet_too_rarely"}),
              CommandResult::completed("Started practice against The Calling Station."));
    ASSERT_TRUE(activities->play() && activities->play()->configuration().focus);
    EXPECT_EQ(activities->play()->configuration().focus->displayName, "Continuation-Betting Too Rarely");
}

TEST_F(PracticeCommandTest, TheLibraryCommandClosesAnOpenSessionAndUnknownOpponentsAreRefused) {
    // Opponents are found by their exact id: "rock" starts a session in the tests above, "Rock"
    // does not.
    EXPECT_EQ(perform(C::StartPractice{"Rock", std::nullopt}),
              CommandResult::failed("That practice opponent is not available."));
    EXPECT_FALSE(activities->play());
    ASSERT_TRUE(perform(C::StartPractice{"callingStation", std::nullopt}).isSuccess());
    ASSERT_TRUE(activities->play());
    // Without an opponent the command means the library itself, so the open session ends and
    // nothing is left to go back to.
    EXPECT_EQ(perform(C::StartPractice{}),
              CommandResult::completed("Opened the Play library. Choose an opponent to practice against."));
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::play));
    EXPECT_TRUE(center->routeStore().history().empty());
    EXPECT_FALSE(activities->play());
}

// One leak of Main with evidence in two stored sessions: the flop bet of `marked` in a session
// that also holds `unmarked`, and the flop bet of `latest` in a later session of its own. Each
// bet is ace-four high heads-up on 9-8-7, a continuation bet a check beats.
class SessionReviewCommandTest : public ReplayCommandTest {
protected:
    // The leak whose evidence the tests walk through. The catalogue names it "Continuation-Betting
    // Too Often", which is the name the review carries.
    static constexpr std::string_view leakID = "cbet.cbet_too_often";

    SessionReviewCommandTest() {
        // The cards are set before the hands are stored, since the analysis reads the stored hand
        // and the evidence spots copy the cards from these objects.
        marked = airOnAConnectedFlop(storedReplayHand(main, "301"));
        unmarked = airOnAConnectedFlop(storedReplayHand(main, "302"));
        latest = airOnAConnectedFlop(storedReplayHand(main, "303"));
        latest.timestamp = Date{9000};
        // The hands of the first session share one start time, and the second begins later. That
        // order decides which session comes first in the deep dive and which bet is the latest
        // spot.
        first = persist({marked, unmarked}, Date{5000});
        second = persist({latest}, Date{9000});
        Leak leak = testing::makeLeak(main.id, main.heroUsername(), GameFormat::cash, std::string(leakID));
        // The spots name two of the three hands. The unmarked one sits in the first session
        // without being evidence, which the tests on replays from a review need.
        leak.evidenceSpots = LeakEvidenceSet({flopBet(marked), flopBet(latest)});
        container->leakRepository->saveLeak(leak);
        // Adding the account and storing its data may have moved the route. Starting at the
        // Dashboard's root lets the tests compare whole histories.
        center->routeStore().restart(AppRoute::forTab(AppTab::dashboard));
    }

    // Exchanges the cards and keeps players, actions and ids. The flop no longer has the ace of
    // the template, so the hero's ace-four has no pair on it.
    static ParsedHand airOnAConnectedFlop(ParsedHand hand) {
        hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::clubs}, {Rank::four, Suit::diamonds}};
        hand.board = {{Rank::nine, Suit::spades}, {Rank::eight, Suit::diamonds}, {Rank::seven, Suit::hearts}};
        return hand;
    }

    // Stores the hands as one session and returns the session with its id. Site and stakes matter
    // beyond storage: together they give the title "PokerStars $0.50/$1" in the command's answer.
    Session persist(std::vector<ParsedHand> hands, Date start) {
        Session session;
        session.id = Uuid::random();
        session.pokerIdentityID = main.id;
        session.startDate = start;
        session.site = "PokerStars";
        session.stakes = "$0.50/$1";
        session.currencyCode = "USD";
        // The hands are this function's own copies, so the fixture's hands are not touched by it.
        for (ParsedHand& hand : hands) hand.site = "PokerStars";
        SQLiteCanonicalImportPersistence(container->database.writer)
            .persistSessionBatches({CanonicalSessionBatch{session, std::move(hands)}}, main);
        return session;
    }
    // The hero's flop bet, action 2 of a stored replay hand.
    static LeakEvidenceSpot flopBet(const ParsedHand& hand) {
        // Points at the bet through its stored action id as well as its cards and street, so that
        // the spot can be found again in the stored hand. Needs hole cards, which
        // airOnAConnectedFlop has set.
        LeakEvidenceSpot spot;
        spot.handId = hand.id;
        spot.heroActionId = hand.actions[2].id;
        spot.heroActionType = ActionType::bet;
        spot.street = Street::flop;
        spot.kind = DecisionOpportunityKind::cbetOpportunity;
        spot.heroPosition = Position::btn;
        spot.heroCards = *hand.heroHoleCards;
        spot.boardCards = hand.board;
        return spot;
    }
    static AppRoute reviewRoute(const Session& session) {
        return AppRoute::forTab(AppTab::dashboard).replacingDetail(AppRoute::Detail::review(session.id.string()));
    }
    static AppRoute deepDiveRoute() {
        return AppRoute::forTab(AppTab::dashboard).replacingDetail(AppRoute::Detail::leakDeepDive(std::string(leakID)));
    }
    // The review of `session` as the command opens it, over the deep dive.
    void openReview(const Session& session) {
        // An ASSERT here ends this helper and not the test calling it. The tests check the route
        // or the review right after.
        ASSERT_EQ(perform(C::OpenSessionReview{std::string(leakID), session.id.string()}),
                  CommandResult::completed("Opened the session review for PokerStars $0.50/$1."));
    }

    ParsedHand marked, unmarked, latest;
    Session first, second;
};

TEST_F(SessionReviewCommandTest, AReviewOpensOverTheLeaksDeepDive) {
    // Without a loaded deep dive the leak is opened first.
    openReview(first);
    EXPECT_EQ(center->routeStore().route(), reviewRoute(first));
    // Both the Dashboard and the deep dive lie beneath the review, although the test asked for the
    // review alone. Going back therefore passes the leak first.
    EXPECT_EQ(center->routeStore().history(), (std::vector<AppRoute>{AppRoute::forTab(AppTab::dashboard), deepDiveRoute()}));
    ASSERT_TRUE(activities->sessionReview());
    const SessionReviewActivity& review = *activities->sessionReview();
    EXPECT_EQ(review.occurrence.sessionId, first.id);
    // The session holds two hands and just one is evidence, so that hand is marked, at action
    // index 2, the flop bet.
    EXPECT_EQ(review.highlightedHandId, marked.id);
    EXPECT_EQ(review.highlightedDecisionPointIndex, 2);
    EXPECT_EQ(review.sourceLeakID, std::string(leakID));
    EXPECT_EQ(review.sourceLeakName, "Continuation-Betting Too Often");
    ASSERT_TRUE(activities->deepDive()) << "the deep dive stays beneath the review";

    // With the deep dive loaded another review completes at once, without a reload.
    QPointer<LeakDeepDiveController> deepDive = activities->deepDive();
    bool reloaded = false;
    // Collects with or, so a loading state seen in one signal is not wiped out by a later signal
    // that finds the load done.
    QObject::connect(deepDive, &LeakDeepDiveController::changed, [&] { reloaded |= deepDive->isLoading(); });
    const auto reviewing = testing::start(center->perform(C::OpenSessionReview{std::string(leakID), second.id.string()}));
    // Done before the event loop has turned once. A reload would have needed the worker pool and
    // left the command waiting here.
    ASSERT_TRUE(reviewing->done) << "no suspension when the evidence is loaded";
    EXPECT_EQ(*reviewing->value, CommandResult::completed("Opened the session review for PokerStars $0.50/$1."));
    EXPECT_EQ(activities->deepDive(), deepDive.data());
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(activities->sessionReview()->occurrence.sessionId, second.id);

    // Session ids are compared in upper case; an id with spaces opens the leak again and then
    // looks the session up in what it loaded.
    std::string lowerCase = first.id.string();
    for (char& character : lowerCase) character = static_cast<char>(std::tolower(character));
    // Refused although the session exists: the id is compared as given with one written in upper
    // case. Opening a hand is more lenient and takes lower case.
    EXPECT_EQ(perform(C::OpenSessionReview{std::string(leakID), lowerCase}),
              CommandResult::failed("That session is not part of this leak's evidence."));
    // The space makes the leak's id differ from the open one, so the leak is opened again, where
    // the id is trimmed. The review then names it without the space.
    EXPECT_EQ(perform(C::OpenSessionReview{" " + std::string(leakID), first.id.string()}),
              CommandResult::completed("Opened the session review for PokerStars $0.50/$1."));
    EXPECT_EQ(activities->sessionReview()->sourceLeakID, std::string(leakID)) << "the leak as stored";
}

// The open deep dive is what the state says of the leak on screen: its leak at once, its
// sessions, review hand and guided-review evidence once loaded. So the coach is offered the
// review of one of its sessions, its leak is the one the coach's samples name, and a session of
// another leak is refused before the command runs.
TEST_F(SessionReviewCommandTest, TheOpenDeepDiveGivesTheStateItsLeakAndEvidence) {
    // Walks the list as it is made for the coach and picks out the one command. A command that is
    // missing altogether gives a reason of its own, so the test can tell it from one that is
    // listed but not available.
    const auto sessionReview = [&](const AppState& state) {
        for (const AppCommandAvailabilityEntry& entry : AppCommandAvailabilityEntry::entries(state, AppCommandOrigin::oxa))
            if (entry.descriptor->name == "open_session_review") return entry.availability;
        return CommandAvailability::unavailable("not listed");
    };
    AppState state = center->appState();
    EXPECT_FALSE(state.deepDiveLeakID);
    EXPECT_EQ(sessionReview(state), CommandAvailability::unavailable("Open a leak with session evidence first."));

    // Opened but still loading: the leak and nothing of its evidence.
    const Leak stored = *container->leakRepository->fetchLeak(std::string(leakID), *settings->analysisScope());
    // Put in place without starting a load, which holds it in the state between opening and the
    // arrival of the evidence.
    activities->setDeepDive(std::make_unique<LeakDeepDiveController>(stored));
    state = center->appState();
    EXPECT_EQ(state.deepDiveLeakID, std::string(leakID));
    EXPECT_TRUE(state.deepDiveSessionIDs.empty());
    EXPECT_FALSE(state.hasDeepDiveReviewHand);
    EXPECT_EQ(state.deepDiveEvidenceCount, 0);

    // Loaded: both sessions, newest first, the latest hand to review and the evidence to walk.
    activities->setDeepDive(nullptr);
    openReview(first);
    state = center->appState();
    EXPECT_EQ(state.deepDiveLeakID, std::string(leakID));
    // The second session started at 9000 and the first at 5000, so the second comes first,
    // whichever of them is under review.
    EXPECT_EQ(state.deepDiveSessionIDs, (std::vector<std::string>{second.id.string(), first.id.string()}));
    EXPECT_TRUE(state.hasDeepDiveReviewHand);
    EXPECT_EQ(state.deepDiveEvidenceCount, 2);
    EXPECT_EQ(sessionReview(state), CommandAvailability::available());
    // A random id is well formed but belongs to no session of the leak. The command's own check
    // turns it down from the state alone, with the sentence the command would give when run.
    EXPECT_EQ(AppCommand(C::OpenSessionReview{std::string(leakID), Uuid::random().string()}).availability(state),
              CommandAvailability::unavailable("That session is not part of this leak's evidence."));
    // Checking whether a command is on offer needs an example of it with its values filled in.
    // With a deep dive open the example uses that leak.
    const auto probe = AppCommandAvailabilityEntry::probeCommand(*AppCommandDescriptor::byName("start_drill"), state);
    ASSERT_TRUE(probe);
    EXPECT_EQ(*probe, AppCommand(C::StartDrill{std::string(leakID)})) << "the open leak is the sample";
}

TEST_F(SessionReviewCommandTest, AReviewsHandsReplayAsItsEvidenceAndBackToReviewShowsItAgain) {
    openReview(first);
    // A decision that is not marked for that hand opens nothing.
    EXPECT_EQ(perform(C::OpenHand{marked.id.string(), 1}),
              CommandResult::failed("That decision is not part of this session's evidence."));
    EXPECT_EQ(center->routeStore().route(), reviewRoute(first));

    // Without an index the service picks the marked flop bet: the replay opens before it.
    EXPECT_EQ(perform(C::OpenHand{marked.id.string(), std::nullopt}), CommandResult::completed("Opened hand #301."));
    // Step 3, the flop dealt, for the decision at action 2. The replay remembers that decision
    // with the session and the leak it came from, which is what leads back to the review.
    EXPECT_EQ(center->routeStore().route(), replayRoute(marked, 3));
    ASSERT_TRUE(activities->replay());
    EXPECT_EQ(activities->replay()->origin().decisionPointIndex, 2);
    EXPECT_EQ(activities->replay()->origin().originSessionID, first.id.string());
    EXPECT_EQ(activities->replay()->origin().sourceLeakID, std::string(leakID));
    EXPECT_FALSE(activities->sessionReview()) << "the replay route closes the review";

    // "Back to Review" shows the review again, from the deep dive still open beneath.
    EXPECT_EQ(perform(C::ExitActivity{activities->replay()->id().string()}),
              CommandResult::completed("Left the activity."));
    EXPECT_EQ(center->routeStore().route(), reviewRoute(first));
    ASSERT_TRUE(activities->sessionReview());
    EXPECT_EQ(activities->sessionReview()->occurrence.sessionId, first.id);
    EXPECT_FALSE(activities->replay());

    // An unmarked hand of the session opens at its start; going back lands on the review too.
    EXPECT_EQ(perform(C::OpenHand{unmarked.id.string(), std::nullopt}), CommandResult::completed("Opened hand #302."));
    // Without a marked decision in this hand there is no place to stop before, so it begins at
    // step 0.
    EXPECT_EQ(center->routeStore().route(), replayRoute(unmarked, 0));
    EXPECT_EQ(perform(C::GoBack{}), CommandResult::completed("Went back."));
    EXPECT_EQ(center->routeStore().route(), reviewRoute(first));
    EXPECT_TRUE(activities->sessionReview());

    // Closing the review returns to the deep dive.
    EXPECT_EQ(perform(C::GoBack{}), CommandResult::completed("Went back."));
    EXPECT_EQ(center->routeStore().route(), deepDiveRoute());
    EXPECT_FALSE(activities->sessionReview());
    EXPECT_TRUE(activities->deepDive());
}

TEST_F(SessionReviewCommandTest, AReviewRouteWithoutItsEvidenceIsPassedOver) {
    openReview(first);
    perform(C::OpenHand{marked.id.string(), std::nullopt});
    // The deep dive went away beneath the replay: nothing can show the review again.
    activities->setDeepDive(nullptr);
    EXPECT_EQ(perform(C::ExitActivity{activities->replay()->id().string()}),
              CommandResult::completed("Left the activity."));
    // Leaving the replay skips the review's entry and lands on the one beneath it. The route names
    // the leak, and no review is left half open.
    EXPECT_EQ(center->routeStore().route(), deepDiveRoute());
    EXPECT_FALSE(activities->sessionReview());
}

TEST_F(SessionReviewCommandTest, TheReviewSourceOfAHandWithoutOrWithAMissingLeak) {
    const AnalysisScope scope = *settings->analysisScope();
    // Written by hand and set without a deep dive, so these cases depend on what the review itself
    // says of its leak and scope.
    LeakSessionOccurrence occurrence;
    occurrence.id = first.id;
    occurrence.sessionId = first.id;
    occurrence.handIds = {marked.id};
    occurrence.title = "PokerStars $0.50/$1";
    // The same text serves as the leak's id and name. With none given the review has no source
    // leak at all.
    auto review = [&](std::optional<std::string> leak) {
        activities->setSessionReview(SessionReviewActivity{scope, occurrence, std::nullopt, std::nullopt, leak, leak});
        center->routeStore().restart(reviewRoute(first));
    };

    // A review without a source leak replays through the plain source, at the index asked for.
    review(std::nullopt);
    // This hand is no evidence of the session, yet the index is accepted here: without a source
    // leak there are no marks to hold it against. Action 2 again means step 3.
    EXPECT_EQ(perform(C::OpenHand{unmarked.id.string(), 2}), CommandResult::completed("Opened hand #302."));
    EXPECT_EQ(center->routeStore().route().detail, AppRoute::Detail::replay(unmarked.id.string(), 3));

    // A source leak that is no longer stored: the toast names the session as unavailable.
    review("preflop.limping_preflop");
    const auto toastsBefore = feedback.toasts().size();
    EXPECT_EQ(perform(C::OpenHand{marked.id.string(), std::nullopt}),
              CommandResult::failed("I could not open that hand replay."));
    ASSERT_EQ(feedback.toasts().size(), toastsBefore + 1);
    EXPECT_EQ(feedback.toasts().front().title, "Failed to open replay");
    EXPECT_EQ(feedback.toasts().front().message, "That session is not part of this leak's evidence.");
    EXPECT_EQ(center->routeStore().route(), reviewRoute(first));

    // A review of another scope refuses before anything is read.
    activities->setSessionReview(SessionReviewActivity{scope.withGameFormat(GameFormat::tournament), occurrence,
                                                       std::nullopt, std::nullopt, std::string(leakID), "Leak"});
    EXPECT_EQ(perform(C::OpenHand{marked.id.string(), std::nullopt}),
              CommandResult::failed("That belongs to another poker account or game format. Switch to it first."));
}

TEST_F(SessionReviewCommandTest, GuidedReviewCommandsAnswerAsTheirTableSays) {
    const std::string leak(leakID);
    // The evidence: the latest spot (the later session's hand), then the first session's
    // featured hand; the later session's featured hand is the latest spot already.
    const std::pair<AppCommand, CommandResult> script[] = {
        {C::ExplainMarkedDecision{"none"}, CommandResult::failed("Start a guided review first.")},
        {C::BeginGuidedReview{"preflop.limping_preflop"},
         CommandResult::failed("I could not find that leak in the latest analysis.")},
        {C::BeginGuidedReview{leak},
         CommandResult::completed("Started the guided review at Latest spot, paused before your decision.")},
        {C::ExplainMarkedDecision{"guided"}, CommandResult::completed("Explaining the decision you made at this spot.")},
        {C::ExplainMarkedDecision{"guided"}, CommandResult::failed("The decision is already being explained.")},
        {C::NextEvidenceHand{"guided"}, CommandResult::completed("Opened evidence hand 2 of 2: PokerStars $0.50/$1.")},
        {C::NextEvidenceHand{"guided"}, CommandResult::failed("There are no more evidence hands in this review.")},
    };
    for (const auto& [command, expected] : script) {
        // The id of the guided review is made when it starts, so the table cannot contain it.
        // "guided" stands in its place and is exchanged just before sending. In the first row no
        // review is open and "none" goes out as it is.
        AppCommand sent = command;
        // The commands that name the review name the one the app state shows.
        if (const auto guided = center->appState().guidedReview) {
            if (command.is<C::ExplainMarkedDecision>()) sent = C::ExplainMarkedDecision{guided->sessionID};
            if (command.is<C::NextEvidenceHand>()) sent = C::NextEvidenceHand{guided->sessionID};
        }
        EXPECT_EQ(perform(sent), expected) << command.name();
    }
    // The second hand shows paused again, before the marked decision.
    ASSERT_TRUE(activities->replay());
    // The order of the evidence is the latest spot first and then the first session's hand, so the
    // marked one is on screen after going on.
    EXPECT_EQ(activities->replay()->timeline().hand.id, marked.id);
    // The explanation given for the first hand does not carry over: the new hand waits at its own
    // decision again.
    EXPECT_EQ(center->appState().guidedReview->phase, "pause_at_decision");

    // A leak without evidence in the stored hands starts nothing.
    container->leakRepository->saveLeak(
        testing::makeLeak(main.id, main.heroUsername(), GameFormat::cash, "preflop.limping_preflop"));
    EXPECT_EQ(perform(C::BeginGuidedReview{"preflop.limping_preflop"}),
              CommandResult::failed("No replayable evidence hands are available for this leak yet."));
}

} // namespace
} // namespace oxa
