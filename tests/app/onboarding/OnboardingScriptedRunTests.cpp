// Onboarding driven from the first story page to the finish through the flow's own operations,
// on both paths, over a real account: its folder with "preferences.json", its database with the
// coach's memories, the account's composition root and the start-up that opens the flow.

#include "app/appmodel/AppModel.h"
#include "app/container/ServiceContainer.h"
#include "TestPaths.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/onboarding/OnboardingFlowViewModel.h"
#include "app/onboarding/OnboardingTestSupport.h"
#include "app/shell/AccountShell.h"
#include "application/autoimport/HandHistoryDirectoryWatching.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionStore.h"
#include "application/session/SessionTestSupport.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;
using Lines = std::vector<std::string>;

// Turns a task without a result into one that yields true once the inner task is done, which gives
// runTask a value to wait for. An exception from the inner task passes through the co_await and
// skips the co_return.
QCoro::Task<bool> finished(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return true;
}

// Runs an operation of the flow or the app model until it is done.
void runScriptedTask(QCoro::Task<void> task) { runTask(finished(std::move(task))); }

// The account service as far as the flow reaches it: sign-in and the display name.
class FakeAuthService final : public AuthServicing {
public:
    // Holds each name in the order sent, with an empty optional for a call that carried no name.
    std::vector<std::optional<std::string>> namesSent;
    QCoro::Task<AuthSessionPayload> signIn() override { co_return payload("user-1", "A1", "R1"); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string> name) override {
        namesSent.push_back(name);
        // Echoes the name back in the user, as if the account had accepted it.
        co_return SessionStatusPayload{user("user-1", name)};
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return payload("user-1", "A2", "R2"); }
    QCoro::Task<void> logout(std::string) override { co_return; }
};

// Discards reports, so a captured exception shows up in a test only through its effect on the
// state or events being checked.
class SilentErrors final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext&) override {}
};

// The folder dialog, answered with one folder, or cancelled while `folder` is none.
class ChosenFolder final : public FileSystemLocationPicking {
public:
    explicit ChosenFolder(std::optional<fs::path> folder) : folder(std::move(folder)) {}
    // Reads `folder` when the dialog is opened, so a test may change the answer after the fixture
    // is built. The other two dialogs answer as cancelled whatever `folder` holds.
    QCoro::Task<std::optional<fs::path>> chooseDirectory(std::string, std::string) override { co_return folder; }
    QCoro::Task<std::optional<fs::path>> chooseFile(std::string, std::string) override { co_return std::nullopt; }
    QCoro::Task<std::optional<fs::path>> chooseFolderOrFile(std::string, std::string) override {
        co_return std::nullopt;
    }
    std::optional<fs::path> folder;
};

// The folder watch a committed folder starts; it never reports a change here.
class QuietWatcher final : public HandHistoryDirectoryWatching {
public:
    void start(const fs::path&, Handler) override {}
    void stop() override {}
};

// Passed to AppModel as a factory; each call hands the caller a new watcher to own.
std::unique_ptr<HandHistoryDirectoryWatching> quietWatcher() { return std::make_unique<QuietWatcher>(); }

// Sends nothing anywhere: the flow's only command here is the leak a review opens.
class IgnoredCommands final : public AccountCommandPerforming {
public:
    void perform(const AppCommand&) override {}
};

// The constructor signs in, lays out the folders and builds the container, settings, model and
// shell in that order, since each later object takes earlier ones. A test then calls
// startAccount(), drives the returned flow and compares the events drained by telemetry->take()
// with an exact list. Preferences, memories and the model's route show what was really stored and
// where the player ends up.
class OnboardingScriptedRunTest : public ::testing::Test {
protected:
    // Comes first because hands and workspace are derived from its root in their initializers, and
    // picker in turn from hands.
    TemporaryAccountFolder folder;
    fs::path hands = folder.root() / "hands";
    AccountWorkspace workspace{"user-1", folder.root() / "account"};
    std::shared_ptr<OnboardingTelemetryLines> telemetry = std::make_shared<OnboardingTelemetryLines>();
    std::shared_ptr<ServiceContainer> container;
    std::shared_ptr<AppSettings> settings;
    // The model keeps a pointer to this session and the shell receives a reference, so it is
    // declared before both and outlives them.
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    std::shared_ptr<DashboardStore> dashboard = std::make_shared<DashboardStore>();
    std::shared_ptr<AppModel> model;
    std::unique_ptr<AccountShell> shell;

    std::shared_ptr<FakeAuthService> auth = std::make_shared<FakeAuthService>();
    std::shared_ptr<ChosenFolder> picker = std::make_shared<ChosenFolder>(hands);

    OnboardingScriptedRunTest() {
        // The session gets its account service here, so this has to precede signIn(). The fake
        // answers with "user-1", the same id the workspace and the shell's owner carry.
        session.configure(auth, {}, {});
        runScriptedTask(session.signIn());
        // The account folder is created before the database is opened and before the settings are
        // given a preferences file inside it.
        fs::create_directories(workspace.rootURL);
        fs::create_directories(hands);
        // Two hand files make up the folder to import; the import test's scanned_files=2 counts
        // them. copy_file throws when a fixture is missing, which fails the test before it starts.
        for (const char* file : {"evening.txt", "late.txt"})
            fs::copy_file(oxa::test::fixturesDir() / "import" / "pokerstars" / file, hands / file);
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        container = std::make_shared<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                       std::make_shared<SilentErrors>(), std::move(collaborators));
        settings = std::make_shared<AppSettings>(
            workspace.rootURL, std::make_shared<FileAccountPreferencesStore>(preferencesFile()));
        // The dashboard and the session go in as plain pointers, so the fixture has to keep both
        // alive as long as the model.
        model = std::make_shared<AppModel>(settings, dashboard.get(), &session, nullptr, telemetry, nullptr,
                                           quietWatcher,
                                           2'000'000'000);
        AccountScreenServices screens;
        screens.telemetry = telemetry;
        screens.errors = std::make_shared<SilentErrors>();
        screens.locationPicker = picker;
        shell = std::make_unique<AccountShell>(
            AuthenticatedAppContext{SessionOwner{"user-1", Uuid::random()}, workspace, container, settings, dashboard,
                                    model, std::make_shared<IgnoredCommands>()},
            session, std::move(screens));
    }
    ~OnboardingScriptedRunTest() override {
        // Taken down from the outside in: the shell was built over the model and the container, so
        // it goes first. Waiting for the thread pool and then processing events lets leftover
        // background work finish while the session, settings and dashboard still exist, since
        // members are destroyed only after this body.
        shell.reset();
        model.reset();
        container.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    fs::path preferencesFile() const { return workspace.rootURL / FileAccountPreferencesStore::fileName; }
    // Reads the file anew on each call, so a check sees what is on disk at that moment and not
    // what the settings object remembers.
    Json preferences() const { return json::parse(readWholeFile(preferencesFile())); }

    // Start-up has to run first: it routes the model to the onboarding overlay, and only then is
    // the shell asked for its flow. The shell owns the flow, so the returned reference must not be
    // used once the shell is reset or has let the flow go after a finish.
    OnboardingFlowViewModel& startAccount() {
        runScriptedTask(model->prepareStartup(container->appModelServices));
        EXPECT_EQ(model->routeOverlayName(), "onboarding");
        OnboardingFlowViewModel* flow = shell->onboarding();
        // An ASSERT macro returns without a value and so cannot be used in this function; throwing
        // ends the test instead of binding a reference to null.
        if (!flow) throw std::runtime_error("no onboarding flow at start-up");
        telemetry->take(); // the start-up's own events
        return *flow;
    }

    std::vector<std::pair<std::string, std::string>> activeMemories() const {
        std::vector<std::pair<std::string, std::string>> found;
        // A missing key or value becomes an empty string, so an incomplete memory still appears in
        // the comparison.
        for (const UserMemory& memory : container->userMemoryRepository->fetchActiveMemories())
            found.emplace_back(memory.key.value_or(""), memory.structuredValue.value_or(""));
        // Sorting by key, then value, frees the checks from the repository's order:
        // "experience_level" comes before "primary_goal" however they were stored.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(OnboardingScriptedRunTest, TheLearningPathEndsInTheAcademyWithTheAnswersStored) {
    OnboardingFlowViewModel& flow = startAccount();

    flow.appear();
    EXPECT_EQ(telemetry->take(), (Lines{"onboarding_started", "onboarding_step_viewed step=intro",
                                        "onboarding_story_viewed page_index=0"}));
    EXPECT_EQ(flow.footer().toMap()["leading"].toMap()["action"], "signOut");
    // The calls walk the pages 0, 1, 0, 1, 2, each move reporting the page it reaches. On page 2
    // the skip button is gone, leaving one trailing button, and the next continue completes the
    // intro.
    flow.continueIntro();
    flow.back();
    flow.continueIntro();
    flow.continueIntro();
    EXPECT_EQ(flow.footer().toMap()["trailing"].toList().size(), 1);
    flow.continueIntro();
    EXPECT_EQ(telemetry->take(),
              (Lines{"onboarding_story_viewed page_index=1", "onboarding_story_viewed page_index=0",
                     "onboarding_story_viewed page_index=1", "onboarding_story_viewed page_index=2",
                     "onboarding_step_completed step=intro", "onboarding_step_viewed step=intent"}));

    flow.choosePath("learn");
    // This path has four steps: intro, intent, privacy and profile. Choosing "learn" passes over
    // the setup, so privacy is the third.
    EXPECT_EQ(flow.stepLabel(), "Step 3 of 4: Privacy");
    flow.setMemoryLearningEnabled(false);
    flow.continueFromPrivacy();
    flow.answer("experienceLevel", "beginner");
    flow.answer("primaryGoal", "learn_fundamentals");
    EXPECT_EQ(telemetry->take(),
              (Lines{"onboarding_intent_selected intent=learn", "onboarding_step_completed step=intent",
                     "onboarding_step_viewed step=privacy", "onboarding_step_completed step=privacy",
                     "onboarding_step_viewed step=profile", "stated_profile_comparison_shown outcome=insufficient_data",
                     "stated_profile_answered field=experience", "stated_profile_answered field=goal"}));
    // Each answer is stored at once.
    EXPECT_EQ(preferences()["statedPlayerProfile"]["primaryGoal"], "learn_fundamentals");

    // Reports the two answers given above as answered_count=2, then completes the profile step and
    // the onboarding itself, naming the chosen path as the step.
    flow.finish();
    EXPECT_EQ(telemetry->take(), (Lines{"stated_profile_completed answered_count=2", "onboarding_step_completed step=profile",
                                        "onboarding_completed step=learn"}));
    const Json stored = preferences();
    EXPECT_EQ(stored["hasCompletedOnboarding"], true);
    EXPECT_EQ(stored["onboardingIntent"], "learn");
    // The draft's memory switch, turned off on the privacy step, reaches the file through the
    // finish. The import test leaves the switch alone and ends with true.
    EXPECT_EQ(stored["oxaMemoryDreamingEnabled"], false);
    EXPECT_EQ(stored["hasSeededOnboardingMemory"], true);
    EXPECT_EQ(stored["statedPlayerProfile"]["experienceLevel"], "beginner");
    // The answers become memories even though the memory switch was turned off: one for each
    // answer, keyed by the question.
    EXPECT_EQ(activeMemories(), (std::vector<std::pair<std::string, std::string>>{
                                    {"experience_level", "beginner"}, {"primary_goal", "learn_fundamentals"}}));
    EXPECT_EQ(model->currentTabName(), "academy");
    EXPECT_EQ(model->routeOverlayName(), "");
    // The shell no longer offers a flow after the finish, so `flow` is not touched from here on.
    EXPECT_EQ(shell->onboarding(), nullptr);
}

TEST_F(OnboardingScriptedRunTest, TheImportPathImportsTheFolderAndEndsOnTheDashboard) {
    OnboardingFlowViewModel& flow = startAccount();
    flow.appear();
    flow.continueIntro();
    // Skips from page 1, so the events below contain neither a view of page 2 nor a completion of
    // the intro.
    flow.skipIntro();
    flow.choosePath("import_hands");
    EXPECT_EQ(telemetry->take(),
              (Lines{"onboarding_started", "onboarding_step_viewed step=intro", "onboarding_story_viewed page_index=0",
                     "onboarding_story_viewed page_index=1", "onboarding_step_viewed step=intent",
                     "onboarding_intent_selected intent=import_hands", "onboarding_step_completed step=intent",
                     "onboarding_step_viewed step=import_data"}));
    // Choosing a folder and importing from it is still to come, and until then the setup cannot be
    // left.
    EXPECT_FALSE(flow.canContinueSetup());

    // The folder holds PokerStars hands: the scan asks which screen name is the player's, and
    // confirming it imports them.
    runScriptedTask(flow.runChooseHandHistoryFolder());
    EXPECT_EQ(telemetry->take(), (Lines{"hand_history_directory_picker_opened context=onboarding",
                                        "hand_history_directory_selected context=onboarding"}));
    // Stops the test here if no switch is pending, because the next line dereferences it.
    ASSERT_TRUE(flow.importWorkflow().pendingHeroSwitch());
    EXPECT_EQ(flow.importWorkflow().pendingHeroSwitch()->detectedHero, "Hero");
    EXPECT_FALSE(flow.viewModel().latestImportResult());
    runScriptedTask(flow.runContinuePendingHeroSwitch());
    // The scan events appear only now, after the confirmation; choosing the folder reported just
    // the dialog. Of the hands in the two files, four are stored and one is skipped as a
    // duplicate.
    EXPECT_EQ(telemetry->take(),
              (Lines{"import_scan_started source=directory",
                     "import_scan_completed duplicates_skipped=1 failed_files=0 hands_imported=4 imported_files=2 "
                     "rejected_hands=0 scanned_files=2 skipped_files=0 source=directory unchanged_files=0",
                     "hero_set context=onboarding"}));
    ASSERT_TRUE(flow.viewModel().latestImportResult());
    // Confirming the switch also puts the detected name into the draft, and with the import's
    // result this opens the way out of the setup.
    EXPECT_EQ(flow.viewModel().draft().importSetup.heroUsername, "Hero");
    EXPECT_TRUE(flow.canContinueSetup());
    EXPECT_TRUE(flow.hasImportedData());

    flow.setDisplayName("Ann");
    flow.continueFromSetup();
    // continueFromSetup() returns no task to wait for, so the event loop gets a turn before the
    // names sent are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(auth->namesSent, (std::vector<std::optional<std::string>>{"Ann"}));
    flow.continueFromPrivacy();
    flow.answer("selfPerceivedWeakness", "bluffing_too_much");
    flow.finish();
    const Lines finishing = telemetry->take();
    // Only the first and last four events are compared; whatever the profile step reports in
    // between is left open. The setup was entered as "import_data" but is completed as "hero".
    EXPECT_EQ(Lines(finishing.begin(), finishing.begin() + 4),
              (Lines{"onboarding_step_completed step=hero", "onboarding_step_viewed step=privacy",
                     "onboarding_step_completed step=privacy", "onboarding_step_viewed step=profile"}));
    EXPECT_EQ(Lines(finishing.end() - 4, finishing.end()),
              (Lines{"stated_profile_answered field=weakness", "stated_profile_completed answered_count=1",
                     "onboarding_step_completed step=profile", "onboarding_completed step=import_hands"}));

    const Json stored = preferences();
    EXPECT_EQ(stored["hasCompletedOnboarding"], true);
    EXPECT_EQ(stored["onboardingIntent"], "import_hands");
    EXPECT_EQ(stored["oxaMemoryDreamingEnabled"], true);
    EXPECT_EQ(stored["statedPlayerProfile"]["selfPerceivedWeakness"], "bluffing_too_much");
    EXPECT_EQ(settings->activeHeroUsername(), "Hero");
    // One question was answered, so one memory is stored; unanswered questions leave none.
    EXPECT_EQ(activeMemories(),
              (std::vector<std::pair<std::string, std::string>>{{"self_perceived_weakness", "bluffing_too_much"}}));
    // The chosen path decides the closing tab: the dashboard after an import, the academy after
    // "learn".
    EXPECT_EQ(model->currentTabName(), "dashboard");
    EXPECT_EQ(model->routeOverlayName(), "");
}

TEST_F(OnboardingScriptedRunTest, ACancelledFolderPickerChangesNothing) {
    OnboardingFlowViewModel& flow = startAccount();
    flow.appear();
    flow.skipIntro();
    flow.choosePath("import_hands");
    // A copy, not a reference, so that the comparison at the end is with the draft as it was
    // before the dialog.
    const OnboardingDraft before = flow.viewModel().draft();
    telemetry->take();
    // With no folder set, the picker answers as a cancelled dialog does.
    picker->folder.reset();
    runScriptedTask(flow.runChooseHandHistoryFolder());
    EXPECT_EQ(telemetry->take(), (Lines{"hand_history_directory_picker_opened context=onboarding",
                                        "hand_history_directory_selection_cancelled context=onboarding"}));
    EXPECT_EQ(flow.viewModel().draft(), before);
    EXPECT_FALSE(flow.viewModel().latestImportResult());
}

TEST_F(OnboardingScriptedRunTest, AnImportWhoseSetupChangedMeanwhileIsDropped) {
    OnboardingFlowViewModel& flow = startAccount();
    flow.appear();
    flow.skipIntro();
    flow.choosePath("import_hands");
    runScriptedTask(flow.runChooseHandHistoryFolder());
    // The import has to be waiting for its confirmation here, since the next steps start it and
    // interfere with it.
    ASSERT_TRUE(flow.importWorkflow().pendingHeroSwitch());
    telemetry->take();

    // A QCoro task starts running when it is called, so the import is under way before it is
    // awaited. Changing the name between the call and the wait makes the setup differ from the one
    // the import began with.
    auto importing = flow.runContinuePendingHeroSwitch();
    flow.setHeroUsername("Someone else"); // while the import runs
    runScriptedTask(std::move(importing));
    // The finished import finds another name in the draft: its result is not kept, and "Someone
    // else" is not overwritten by the detected "Hero".
    EXPECT_FALSE(flow.viewModel().latestImportResult());
    EXPECT_EQ(flow.viewModel().draft().importSetup.heroUsername, "Someone else");
    // rfind with position 0 matches only at the start of the text, so this refuses events such as
    // "hero_set" while still allowing those of the scan.
    for (const std::string& event : telemetry->take()) EXPECT_EQ(event.rfind("hero_", 0), std::string::npos) << event;
}

TEST_F(OnboardingScriptedRunTest, AnAccountWithImportedSessionsUnderAHeroSkipsOnboarding) {
    OnboardingFlowViewModel& flow = startAccount();
    flow.appear();
    flow.skipIntro();
    flow.choosePath("import_hands");
    runScriptedTask(flow.runChooseHandHistoryFolder());
    runScriptedTask(flow.runContinuePendingHeroSwitch());
    ASSERT_TRUE(flow.hasImportedData());

    // The player quits before finishing; the next start finds the sessions and the hero.
    shell.reset();
    // A second model over the same settings, session and container stands for the next start. It
    // has no flow or draft to go by, only what the import left in the account.
    auto restarted = std::make_shared<AppModel>(settings, dashboard.get(), &session, nullptr, telemetry, nullptr,
                                                quietWatcher,
                                                2'000'000'000);
    runScriptedTask(restarted->prepareStartup(container->appModelServices));
    EXPECT_EQ(restarted->routeOverlayName(), "");
    EXPECT_EQ(preferences()["hasCompletedOnboarding"], true);
    // The completion was recorded by the start-up and not by finish(), so no chosen path was
    // stored with it, although "import_hands" had been picked in the abandoned flow.
    EXPECT_FALSE(preferences().contains("onboardingIntent"));
}

} // namespace
} // namespace oxa
