/*
 * Exercises the object behind the Settings screen over real settings in a temporary folder, with
 * fakes for deletion, microphones and imports. User actions leave the body either as app commands,
 * which a callback records as text, or as direct calls on the shared controller and its import
 * workflow. The tests then read the result back from the body, the controller and the settings,
 * which must agree. Import tests first bring the workflow to a pending question, then answer it
 * through the body and wait on the event loop for the import to finish.
 */
#include "app/settings/SettingsScreenBody.h"

#include "app/design/AppFeedbackCenter.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/command/AppCommand.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"
#include "SettingsTestDoubles.h"
#include "application/importsetup/WorkflowFakes.h"
#include "application/leakanalysis/TaskRunner.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>


namespace oxa {
namespace {

using namespace oxa::testing;

// Returns whatever the test last put into devices. The fixture shares the object with the body, so
// a test can plug or unplug a device between two calls of loadOnAppear.
class FixedMicrophones final : public OxaMicrophoneCatalog {
public:
    std::vector<OxaMicrophoneChoices::Device> devices;
    std::vector<OxaMicrophoneChoices::Device> inputDevices() const override { return devices; }
};

// The fake importer, storing a new account with its first hands as the real one does.
class StoringImporter final : public HandHistoryImporting {
public:
    StoringImporter(std::shared_ptr<FakeImporter> importer, std::shared_ptr<PokerIdentityRepository> identities)
        : importer_(std::move(importer)), identities_(std::move(identities)) {}
    QCoro::Task<DirectoryScanSummary> scanDirectory(std::filesystem::path folder, std::optional<std::string> heroUsername,
                                                    std::optional<PokerIdentity> identity, bool retryFailedFiles) override {
        // Creates the account only if the repository does not know its id, so scanning again for
        // the same account adds no second row. This has to come before the call below, which moves
        // the identity away.
        if (identity && !identities_->fetchIdentity(identity->id)) identities_->createIdentity(*identity);
        return importer_->scanDirectory(std::move(folder), std::move(heroUsername), std::move(identity), retryFailedFiles);
    }
    QCoro::Task<DirectoryScanSummary> importFile(std::filesystem::path file, std::optional<std::string> heroUsername,
                                                 std::optional<PokerIdentity> identity) override {
        // Passes straight through: unlike a folder scan, importing a single file stores no account
        // here.
        return importer_->importFile(std::move(file), std::move(heroUsername), std::move(identity));
    }

private:
    std::shared_ptr<FakeImporter> importer_;
    std::shared_ptr<PokerIdentityRepository> identities_;
};

// Members are built from top to bottom: the folder gives the store and the settings their paths,
// and the controller then takes the settings, the feedback center and the telemetry. Bodies keep
// plain pointers to the controller and the feedback center, so tests hold them as locals, which
// are gone before the fixture's members are destroyed.
class SettingsScreenBodyTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(folder.root(), store);
    AppFeedbackCenter feedback;
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    SettingsScreenController controller{SettingsTabServices{settings, &feedback, telemetry, [] {}}};
    std::shared_ptr<SlowDeletion> deletion = std::make_shared<SlowDeletion>();
    std::shared_ptr<FixedMicrophones> microphones = std::make_shared<FixedMicrophones>();
    std::vector<std::string> performed;

    // Builds a body with the services most tests need. Without microphones the catalog pointer
    // stays null, which the body reports as microphones not being available. Tests that need
    // import or removal callbacks fill their own services instead.
    std::unique_ptr<SettingsScreenBody> makeBody(bool withMicrophones) {
        SettingsScreenBodyServices services;
        services.screen = &controller;
        services.settings = settings;
        if (withMicrophones) services.microphones = microphones;
        services.localDataDeletion = deletion;
        services.feedbackCenter = &feedback;
        // Records the command without running it, as its name followed by its arguments in JSON:
        // choosing large text gives set_text_size{"size":"large"}. Nothing changes in the settings
        // unless the body changes it by itself.
        services.perform = [this](const AppCommand& command) {
            performed.push_back(std::string(command.name()) + toJson(command.argumentValues()).dump());
        };
        services.appVersion = "1.4.0";
        return std::make_unique<SettingsScreenBody>(std::move(services));
    }
    static Json model(const SettingsScreenBody& body) { return jsonFromVariant(body.screenModel()); }

    // An import setup over the fakes and the real account repository; the dashboard read after
    // an import is a snapshot of the imported scope.
    static ImportSetupEnvironment importEnvironment(std::shared_ptr<FakeInspector> inspector,
                                                    std::shared_ptr<FakeImporter> importer,
                                                    std::shared_ptr<PokerIdentityRepository> repository) {
        // The same repository goes to the environment and to the storing importer, so an account
        // created during a scan is visible to the workflow and to the settings that use this
        // repository.
        return ImportSetupEnvironment{
            std::move(inspector),
            repository,
            std::make_shared<ImportWorkflow<DashboardSnapshot>>(std::make_shared<StoringImporter>(std::move(importer), repository),
                                                                std::make_shared<FakeAnalyzer>(), nullptr, nullptr),
            AnalysisScopeResolver{std::make_shared<FakeHandRepository>()},
            [](std::optional<AnalysisScope> scope, DirectoryScanSummary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
                // The lambda captures nothing and its parameters live in the coroutine frame, so
                // the coroutine does not depend on the lambda object staying alive.
                DashboardSnapshot snapshot;
                snapshot.scope = std::move(scope);
                co_return snapshot;
            },
            std::make_shared<FakeReporter>(),
            errorFeedbackOf};
    }
};

// Every button and switch of the screen runs the app command of its name and changes nothing
// itself.
TEST_F(SettingsScreenBodyTest, ActionsAndSwitchesRunTheirCommands) {
    auto body = makeBody(false);
    body->performAction("revealDataInFinder");
    body->performAction("deleteLocalData");
    // An unknown action name is ignored: the list below has no entry for it.
    body->performAction("noSuchAction");
    body->setTextSize("large");
    // Size names are case-sensitive, so only the lower-case "large" above yields a command.
    body->setTextSize("Large");
    body->setLiveModeEnabled(false);
    body->setHotkeyEnabled(true);
    body->setMemoryLearningEnabled(true);
    body->setCrashReportingEnabled(false);
    body->setUsageAnalyticsEnabled(true);
    body->openImportHelp();
    // The id is parsed rather than passed on as text: the lower-case input comes out in upper case
    // in the command. Text that is not an id, as in the next call, yields no command.
    body->selectPokerAccount("0f8fad5b-d9cb-469f-a165-70867728950e");
    body->selectPokerAccount("not an id");
    // Six names go in and five come out: "sign_out" is a name this entry point does not pass on,
    // so QML cannot use it to run an arbitrary command.
    for (const char* name : {"scan_hand_history_folder", "import_hand_history_file", "add_poker_account",
                             "remove_poker_account_folder", "remove_poker_account", "sign_out"})
        body->runPokerAccountCommand(name);
    // The whole list is compared, so an extra command, a missing one or a different order fails
    // the test.
    EXPECT_EQ(performed, (std::vector<std::string>{
                             "reveal_data_in_finder{}", "delete_local_data{}", R"(set_text_size{"size":"large"})",
                             R"(set_live_conversation_enabled{"enabled":false})",
                             R"(set_quick_voice_hotkey_enabled{"enabled":true})",
                             R"(set_memory_learning_enabled{"enabled":true})",
                             R"(set_crash_reporting_enabled{"enabled":false})",
                             R"(set_usage_analytics_enabled{"enabled":true})",
                             R"(open_help_topic{"topicID":"settings-data"})",
                             R"(select_poker_account{"accountID":"0F8FAD5B-D9CB-469F-A165-70867728950E"})",
                             "scan_hand_history_folder{}", "import_hand_history_file{}", "add_poker_account{}",
                             "remove_poker_account_folder{}", "remove_poker_account{}"}));
    // The recorded commands were never executed, so both values must still be what they were,
    // although the switches above asked for the opposite.
    EXPECT_FALSE(settings->oxaMemoryDreamingEnabled());
    EXPECT_TRUE(controller.viewModel().oxaDraft().liveModeEnabled);
}

TEST_F(SettingsScreenBodyTest, TheScreenModelFollowsTheAccountAndTheDeletion) {
    auto body = makeBody(false);
    Json shown = model(*body);
    // The location shown is the root folder the settings were created with.
    EXPECT_EQ(shown["privacy"]["dataLocation"]["value"], folder.root().string());
    EXPECT_EQ(shown["privacy"]["dataLocation"]["actionTitle"], "Show in File Manager");
    EXPECT_EQ(shown["privacy"]["dataLocation"]["actionIcon"], "folder-search");
    // No account repository has been configured in this test, so the row shows its placeholder.
    EXPECT_EQ(shown["account"]["rows"][0]["value"], "No account");
    EXPECT_EQ(shown["footer"]["appVersionText"], "OXAPoker 1.4.0");
    EXPECT_EQ(shown["localDataDeletion"]["buttonTitle"], "Delete local OXAPoker data");

    int changes = 0;
    QObject::connect(body.get(), &SettingsScreenBody::changed, [&] { ++changes; });
    // Starts the deletion itself, whereas performAction("deleteLocalData") only issues a command.
    // The busy flag is set before the call returns, which is why the second confirmation is turned
    // away and the title below already reads "Deleting...".
    body->confirmDeleteLocalData();
    body->confirmDeleteLocalData(); // a second confirmation while the first runs
    EXPECT_EQ(model(*body)["localDataDeletion"]["buttonTitle"], "Deleting...");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.viewModel().isDeletingLocalData(); }, 5000));
    EXPECT_EQ(deletion->calls, 1);
    // Setting and clearing the busy flag each announce a change. The check is a lower bound, so
    // further announcements do not break it.
    EXPECT_GE(changes, 2);
    EXPECT_EQ(model(*body)["localDataDeletion"]["buttonTitle"], "Delete local OXAPoker data");
}

TEST_F(SettingsScreenBodyTest, TheConfirmationsClearTheirOwnState) {
    auto body = makeBody(false);
    // The flag lives in the controller. The body only reads and writes it, so a change made on
    // either side shows on the other.
    controller.setDeleteConfirmationPresented(true);
    EXPECT_TRUE(body->isDeleteConfirmationPresented());
    body->setDeleteConfirmationPresented(false);
    EXPECT_FALSE(controller.isDeleteConfirmationPresented());
    EXPECT_EQ(body->deleteConfirmation().toMap()["confirmTitle"].toString().toStdString(), "Delete data");

    std::vector<std::string> removed;
    // Filled by hand because makeBody leaves out the removal callback. The callback captures the
    // list above by reference, so the list is declared first and outlives the body.
    SettingsScreenBodyServices services;
    services.screen = &controller;
    services.settings = settings;
    services.confirmPokerAccountRemoval = [&](const PokerIdentity& identity) { removed.push_back(identity.label); };
    SettingsScreenBody withRemoval(std::move(services));
    // With no account pending the confirmation is an invalid QVariant, which tells the screen to
    // show no dialog.
    EXPECT_FALSE(withRemoval.removalConfirmation().isValid());
    PokerIdentity identity;
    identity.label = "Main";
    controller.setAccountPendingRemoval(identity);
    EXPECT_EQ(withRemoval.removalConfirmation().toMap()["confirmTitle"].toString().toStdString(), "Remove Main");
    // Hands the pending account to the callback and clears it, so the dialog closes and the same
    // account cannot be confirmed twice.
    withRemoval.confirmAccountRemoval();
    EXPECT_EQ(removed, std::vector<std::string>{"Main"});
    EXPECT_EQ(controller.accountPendingRemoval(), std::nullopt);
    controller.setAccountPendingRemoval(identity);
    // Clears the pending account as well but skips the callback, so the list of removed labels
    // stays at one entry.
    withRemoval.dismissAccountRemoval();
    EXPECT_EQ(controller.accountPendingRemoval(), std::nullopt);
    EXPECT_EQ(removed.size(), 1u);
}

// The picker offers the system default, the present devices and a stored device that is gone;
// choosing one saves the coach draft and reports it.
TEST_F(SettingsScreenBodyTest, MicrophoneChoicesSaveTheCoachDraft) {
    {
        // Without a catalog the picker still has one row, the system default, and that row is
        // selected.
        auto unavailable = makeBody(false);
        EXPECT_FALSE(unavailable->microphonesAvailable());
        EXPECT_EQ(unavailable->microphoneOptions().size(), 1);
        EXPECT_EQ(unavailable->selectedMicrophoneID().toStdString(), "system-default");
    }
    microphones->devices = {{"usb-1", "USB Mic"}, {"jack", "Headset"}};
    auto body = makeBody(true);
    // Reads the device list; the devices have to be set before this call to appear among the
    // options.
    body->loadOnAppear();
    EXPECT_TRUE(body->microphonesAvailable());
    // One row for the system default plus the two devices.
    ASSERT_EQ(body->microphoneOptions().size(), 3);
    body->selectMicrophone("usb-1");
    EXPECT_EQ(settings->oxaSettingsDraft().microphoneSelection.deviceUID, "usb-1");
    EXPECT_EQ(body->selectedMicrophoneID().toStdString(), "usb-1");
    // One choice makes one report, even though the whole draft is saved.
    ASSERT_EQ(telemetry->changes.size(), 1u);
    EXPECT_EQ(telemetry->changes[0].settingKey, "oxa_microphone_selection");

    // The chosen "usb-1" is now missing. The options become the system default, "jack" and a
    // placeholder for the stored device, so there are three rows again and the placeholder is at
    // index 2.
    microphones->devices = {{"jack", "Headset"}};
    body->loadOnAppear();
    const auto options = body->microphoneOptions();
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[2].toMap()["title"].toString().toStdString(), "Selected microphone unavailable");
    // The selected id is the placeholder's own and not "usb-1", so the picker has a row that
    // matches it. The stored choice is not overwritten by the reload.
    EXPECT_EQ(body->selectedMicrophoneID().toStdString(), "unavailable-selected-microphone");
    body->selectMicrophone("system-default");
    // The system default is stored as no device at all; the id "system-default" exists only for
    // the picker.
    EXPECT_EQ(settings->oxaSettingsDraft().microphoneSelection.deviceUID, std::nullopt);
}

// The account list shows every poker account with its folder, and a change of the active
// account elsewhere (a command, the coach) reloads the import draft for it.
TEST_F(SettingsScreenBodyTest, TheAccountListFollowsTheActiveAccount) {
    RepositoryDatabase database;
    const PokerIdentity main = identity(PokerSiteID::pokerStars, "PatTheShark", "Main");
    const PokerIdentity weekend = identity(PokerSiteID::ggPoker, std::nullopt, "Weekend");
    database.insertIdentity(main);
    database.insertIdentity(weekend);
    settings->configurePokerIdentities(std::make_shared<SQLitePokerIdentityRepository>(database.handle()));
    // Makes Main the active account and records its folder. Weekend gets no commit, which is why
    // its folder is expected to be empty below.
    settings->applyImportCommit({main, folder.root() / "hands", AnalysisSelection{main.id, GameFormat::cash}});
    auto body = makeBody(false);
    body->loadOnAppear();

    std::map<std::string, std::string> folders; // label -> folder, in the repository's order
    for (const auto& account : body->pokerAccounts())
        folders[account.toMap()["label"].toString().toStdString()] = account.toMap()["folder"].toString().toStdString();
    // Keyed by label, so this compares the pairs of account and folder and leaves the order of the
    // list unchecked.
    EXPECT_EQ(folders, (std::map<std::string, std::string>{{"Main", (folder.root() / "hands").string()}, {"Weekend", ""}}));
    EXPECT_EQ(body->selectedAccountID().toStdString(), main.id.rawValue.string());

    // The returned optional holds an error; nullopt means the account was selected.
    EXPECT_EQ(settings->selectPokerIdentity(weekend.id), std::nullopt);
    // Nothing here reloads the drafts by hand: the switch in the settings has to reach the import
    // draft by itself. The assertion guards the access to the optional on the next line.
    ASSERT_TRUE(controller.viewModel().importSetupDraft().pokerIdentity.has_value());
    EXPECT_EQ(controller.viewModel().importSetupDraft().pokerIdentity->id, weekend.id);
    EXPECT_EQ(body->selectedAccountID().toStdString(), weekend.id.rawValue.string());
}

// The panel's answers run on the Settings screen's one import setup, the one the panel shows:
// the account question continues into the chosen account, the screen-name question takes the
// detected name into the draft and imports, "Cancel" drops everything pending, and the naming
// sheet hands the new account's name on to be added.
TEST_F(SettingsScreenBodyTest, TheImportSetupsQuestionsAreAnsweredOnTheScreensOneImportSetup) {
    namespace fs = std::filesystem;
    RepositoryDatabase database;
    auto repository = std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    const PokerIdentity main = identity(PokerSiteID::ggPoker, std::nullopt, "Main");
    const PokerIdentity weekend = identity(PokerSiteID::ggPoker, std::nullopt, "Weekend");
    database.insertIdentity(main);
    database.insertIdentity(weekend);
    settings->configurePokerIdentities(repository);
    const fs::path ggFolder = folder.root() / "gg";
    const fs::path starsFolder = folder.root() / "stars";
    fs::create_directories(ggFolder);
    fs::create_directories(starsFolder);
    settings->applyImportCommit({main, ggFolder, AnalysisSelection{main.id, GameFormat::cash}});

    auto inspector = std::make_shared<FakeInspector>();
    auto importer = std::make_shared<FakeImporter>();
    // The folder reports ggPoker, a site on which two accounts are stored. That is what makes the
    // first scan ask for the account instead of picking one.
    inspector->folderSites[ggFolder] = {PokerSiteID::ggPoker};
    const ImportSetupEnvironment environment = importEnvironment(inspector, importer, repository);
    std::vector<int64_t> completed;
    std::vector<std::string> named;
    SettingsScreenBodyServices services;
    services.screen = &controller;
    services.settings = settings;
    // Hands out a copy on each call but captures the environment by reference, so the environment
    // is declared before the body and outlives it.
    services.importEnvironment = [&] { return std::optional(environment); };
    services.importCompleted = [&](const DirectoryScanSummary& summary) { completed.push_back(summary.handsImported); };
    services.namePendingAccount = [&](std::string name) { named.push_back(std::move(name)); };
    SettingsScreenBody body(std::move(services));
    body.loadOnAppear();
    DataImportWorkflowViewModel& shown = *qobject_cast<DataImportWorkflowViewModel*>(body.importSetupObject());
    // Compares addresses, not contents: a second view model with equal values would not see the
    // questions the workflow raises.
    ASSERT_EQ(&shown, &controller.importSetup());

    // Which account: the offered accounts show on the panel's view model; the choice, by its id
    // in any case, imports into it.
    ImportSetupWorkflow& workflow = controller.importWorkflow();
    // The context names no account and gives pokerStars as the site, while the folder reports
    // ggPoker. The scan therefore ends with both accounts offered and waits for a choice.
    runTask(workflow.scan({std::nullopt, ggFolder, std::nullopt, PokerSiteID::pokerStars}, false, std::nullopt, environment));
    ASSERT_EQ(shown.pendingImportDestinations(), (std::vector<PokerIdentity>{main, weekend}));
    body.continuePendingDestination(QString::fromStdString(weekend.id.rawValue.string()).toLower());
    // Waits for both conditions, because the importer is called while the scan is still running
    // and the question is only checked once it has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !importer->calls().empty() && !shown.isScanning(); }, 5000));
    EXPECT_EQ(importer->calls().back().identity, weekend);
    EXPECT_TRUE(shown.pendingImportDestinations().empty());
    EXPECT_TRUE(completed.empty()) << "no coach moment follows the account question";

    // Which screen name: the draft takes the detected name and the folder is imported for it.
    controller.viewModel().setImportSetupDraft({"alice", starsFolder, std::nullopt, PokerSiteID::pokerStars});
    // The inspection finds Bob where the draft says alice, so the scan stops and asks before
    // importing.
    inspector->directoryPreflight = {1, 0, 0, 1, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")};
    runTask(workflow.scan(controller.viewModel().importSetupDraft().context(), false, std::nullopt, environment));
    ASSERT_TRUE(shown.pendingHeroSwitch().has_value());
    EXPECT_EQ(shown.pendingHeroSwitch()->detectedHero, "Bob");
    // Set before the answer is given, so an inspection made for the continued import no longer
    // reports a different hero and raises the question again.
    inspector->directoryPreflight = {1, 1, 0, 0, {"Bob"}, ImportPreflightStatus::ready()};
    // The account question has already caused an import, so the next one is recognized by the
    // growing count and not by a list that is no longer empty.
    const size_t importsBefore = importer->calls().size();
    body.continuePendingHeroSwitch();
    // Checked before any waiting: the draft takes the detected name within the call, ahead of the
    // import.
    EXPECT_EQ(controller.viewModel().importSetupDraft().heroUsername, "Bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->calls().size() > importsBefore && !shown.isScanning(); }, 5000));
    EXPECT_EQ(importer->calls().back().heroUsername, "Bob");
    EXPECT_EQ(importer->calls().back().path, starsFolder);
    EXPECT_FALSE(shown.pendingHeroSwitch().has_value());
    // Completion arrives through its own callback and so has its own wait. If it never comes, the
    // workflow's last message is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completed.empty(); }, 5000))
        << (shown.feedback() ? shown.feedback()->message : std::string("no feedback"));
    // One entry only: this import reported its three hands, and the earlier one into Weekend added
    // nothing.
    EXPECT_EQ(completed, (std::vector<int64_t>{3}));

    // "Cancel" drops the question and brings back the stored draft.
    controller.viewModel().setImportSetupDraft({"alice", starsFolder, std::nullopt, PokerSiteID::pokerStars});
    inspector->directoryPreflight = {1, 0, 0, 1, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")};
    runTask(workflow.scan(controller.viewModel().importSetupDraft().context(), false, std::nullopt, environment));
    ASSERT_TRUE(shown.pendingHeroSwitch().has_value());
    body.cancelPendingHeroSwitch();
    EXPECT_FALSE(shown.pendingHeroSwitch().has_value());
    // The unsaved "alice" is gone; the draft equals what the settings hold.
    EXPECT_EQ(controller.viewModel().importSetupDraft(), settings->importSetupDraft());

    // The naming sheet: the site's labels are offered and the name is handed on; closing the
    // sheet cancels the wait.
    const fs::path newFolder = folder.root() / "gg-side";
    fs::create_directories(newFolder);
    inspector->folderSites[newFolder] = {PokerSiteID::ggPoker};
    runTask(workflow.addAccount(ImportSetupSource::directory(newFolder), std::nullopt, environment));
    ASSERT_TRUE(shown.pendingNewAccount().has_value());
    // Both stored accounts are on ggPoker, the site of the new folder, so both labels are offered.
    EXPECT_EQ(body.pendingAccountLabels(), (QStringList{"Main", "Weekend"}));
    const size_t importsBeforeNaming = importer->calls().size();
    body.addPendingAccount("Side");
    EXPECT_EQ(named, std::vector<std::string>{"Side"});
    EXPECT_EQ(importer->calls().size(), importsBeforeNaming) << "the body adds no account itself";
    body.cancelPendingNewAccount();
    // Closing the sheet must clear the pending account, or the workflow would go on waiting for a
    // name.
    EXPECT_FALSE(shown.pendingNewAccount().has_value());
}

// A folder added as a new account whose screen name is a stored account's would become that
// account's folder: the player is asked first, and keeping the account's folder imports
// nothing and changes nothing; agreeing imports into the account and watches the new folder.
TEST_F(SettingsScreenBodyTest, AFolderForAStoredScreenNameAsksBeforeTheAccountsFolderIsReplaced) {
    namespace fs = std::filesystem;
    RepositoryDatabase database;
    auto repository = std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    // The screen name equals the one the inspection reports for the added folder below. This match
    // turns a new account into a question about a stored one.
    const PokerIdentity hero = identity(PokerSiteID::pokerStars, "Hero", "Hero");
    database.insertIdentity(hero);
    settings->configurePokerIdentities(repository);
    const fs::path watched = folder.root() / "stars";
    const fs::path added = folder.root() / "stars-copy";
    fs::create_directories(watched);
    fs::create_directories(added);
    // Makes "stars" the folder Hero already watches; without a stored folder there would be
    // nothing to replace.
    settings->applyImportCommit({hero, watched, AnalysisSelection{hero.id, GameFormat::cash}});

    auto inspector = std::make_shared<FakeInspector>();
    auto importer = std::make_shared<FakeImporter>();
    inspector->folderSites[added] = {PokerSiteID::pokerStars};
    inspector->directoryPreflight = {1, 1, 0, 0, {"Hero"}, ImportPreflightStatus::ready()};
    const ImportSetupEnvironment environment = importEnvironment(inspector, importer, repository);
    SettingsScreenBodyServices services;
    services.screen = &controller;
    services.settings = settings;
    services.importEnvironment = [&] { return std::optional(environment); };
    SettingsScreenBody body(std::move(services));
    body.loadOnAppear();
    ImportSetupWorkflow& workflow = controller.importWorkflow();
    // Brings the workflow up to the replacement alert. It runs twice because each answer uses the
    // question up. A failed ASSERT in a lambda leaves only the lambda, so the test body goes on
    // and its own checks must catch the missing alert.
    const auto askAndAnswer = [&] {
        runTask(workflow.addAccount(ImportSetupSource::directory(added), std::nullopt, environment));
        ASSERT_TRUE(workflow.pendingHeroSwitch().has_value());
        ASSERT_EQ(workflow.pendingHeroSwitch()->detectedHero, "Hero");
        // The draft the question stands on, as the command center leaves it.
        controller.viewModel().setImportSetupDraft({"", added, std::nullopt, PokerSiteID::pokerStars});
        // Agreeing to the detected name does not import yet: Hero has a different folder, so the
        // body raises the replacement confirmation first.
        body.continuePendingHeroSwitch();
    };

    askAndAnswer();
    const QVariantMap alert = body.folderReplacementConfirmation().toMap();
    EXPECT_EQ(alert["title"].toString().toStdString(), "Change the folder of Hero?");
    EXPECT_EQ(alert["message"].toString().toStdString(),
              "Hero already watches the folder stars. Use stars-copy instead? OXAPoker then imports its hands and "
              "watches it for new ones; hands saved to stars from then on are not imported.");
    EXPECT_EQ(alert["confirmTitle"].toString().toStdString(), "Use stars-copy");
    EXPECT_EQ(alert["cancelTitle"].toString().toStdString(), "Keep stars");
    // The alert replaces a watched folder but deletes no hands, and it is not marked as
    // destructive.
    EXPECT_FALSE(alert["isDestructive"].toBool());
    EXPECT_TRUE(importer->calls().empty()) << "nothing is imported before the player says so";
    EXPECT_TRUE(workflow.pendingHeroSwitch().has_value()) << "the question waits behind the confirmation";

    // Answers both layers at once: the confirmation closes and the screen-name question behind it
    // is dropped.
    body.keepCurrentFolder();
    EXPECT_TRUE(body.folderReplacementConfirmation().isNull());
    EXPECT_FALSE(workflow.pendingHeroSwitch().has_value());
    EXPECT_TRUE(importer->calls().empty());
    // Declining leaves the stored folder as it was, not only the one in the draft.
    EXPECT_EQ(settings->handHistoryDirectoryForIdentity(hero.id), watched);
    EXPECT_EQ(controller.viewModel().importSetupDraft(), settings->importSetupDraft()) << "the stored draft is back";
    // The choice says what it did, where the import answers.
    EXPECT_EQ(workflow.feedback(), (ImportFeedback{ImportFeedback::Tone::info, "Folder not changed",
                                                   "Hero still watches the folder stars. Nothing was imported from "
                                                   "stars-copy.",
                                                   {}, false}));

    // The first round left no question and no import behind, so this one starts afresh, and the
    // first call the importer sees belongs to it.
    askAndAnswer();
    ASSERT_FALSE(body.folderReplacementConfirmation().isNull());
    body.confirmFolderReplacement();
    EXPECT_TRUE(body.folderReplacementConfirmation().isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !importer->calls().empty() && !workflow.isScanning(); }, 5000));
    EXPECT_EQ(importer->calls().back().identity, hero);
    EXPECT_EQ(importer->calls().back().path, added);
    // The folder is checked with its own wait, because the import call can be seen before the
    // result has been committed to the settings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->handHistoryDirectoryForIdentity(hero.id) == added; }, 5000));
    EXPECT_EQ(settings->pokerIdentities().size(), 1u) << "no second account named Hero";
}

TEST_F(SettingsScreenBodyTest, ARecordedShortcutIsValidatedAndSaved) {
    auto body = makeBody(false);
    body->loadOnAppear();
    // Starts from the shortcut on show and changes one flag, so the map keeps a valid key and all
    // the other fields.
    QVariantMap shortcut = body->hotkeyShortcut().toMap();
    shortcut["usesShift"] = true;
    body->setHotkeyShortcut(shortcut);
    EXPECT_TRUE(settings->oxaSettingsDraft().quickVoiceShortcut.usesShift);

    QVariantMap keyOnly = shortcut;
    // Clears all four modifiers, including the Shift just saved, and leaves a bare key.
    for (const char* modifier : {"usesControl", "usesOption", "usesCommand", "usesShift"}) keyOnly[modifier] = false;
    body->setHotkeyShortcut(keyOnly);
    EXPECT_TRUE(settings->oxaSettingsDraft().quickVoiceShortcut.usesShift); // refused, the stored one stays
    // Exactly one toast: the accepted shortcut above was saved without one, and the refused one
    // explains itself.
    ASSERT_EQ(feedback.toasts().size(), 1u);
    EXPECT_EQ(feedback.toasts()[0].title, "Shortcut needs a modifier");
    body->setHotkeyShortcut(QVariantMap{{"key", "nonsense"}}); // not a shortcut: ignored
    // Still the shortcut with Shift: neither the refused map nor the unreadable one replaced it.
    EXPECT_TRUE(body->hotkeyShortcut().toMap()["usesShift"].toBool());
}

} // namespace
} // namespace oxa
