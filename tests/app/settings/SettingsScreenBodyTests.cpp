#include "app/settings/SettingsScreenBody.h"

#include "app/design/AppFeedbackCenter.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/command/AppCommand.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"
#include "SettingsTestDoubles.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>


namespace oxa {
namespace {

using namespace oxa::testing;

class FixedMicrophones final : public OxaMicrophoneCatalog {
public:
    std::vector<OxaMicrophoneChoices::Device> devices;
    std::vector<OxaMicrophoneChoices::Device> inputDevices() const override { return devices; }
};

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

    std::unique_ptr<SettingsScreenBody> makeBody(bool withMicrophones) {
        SettingsScreenBodyServices services;
        services.screen = &controller;
        services.settings = settings;
        if (withMicrophones) services.microphones = microphones;
        services.localDataDeletion = deletion;
        services.feedbackCenter = &feedback;
        services.perform = [this](const AppCommand& command) {
            performed.push_back(std::string(command.name()) + toJson(command.argumentValues()).dump());
        };
        services.appVersion = "1.4.0";
        return std::make_unique<SettingsScreenBody>(std::move(services));
    }
    static Json model(const SettingsScreenBody& body) { return jsonFromVariant(body.screenModel()); }
};

// Every button and switch of the screen runs the app command of its name and changes nothing
// itself.
TEST_F(SettingsScreenBodyTest, ActionsAndSwitchesRunTheirCommands) {
    auto body = makeBody(false);
    body->performAction("revealDataInFinder");
    body->performAction("deleteLocalData");
    body->performAction("noSuchAction");
    body->setTextSize("large");
    body->setTextSize("Large");
    body->setLiveModeEnabled(false);
    body->setHotkeyEnabled(true);
    body->setMemoryLearningEnabled(true);
    body->setCrashReportingEnabled(false);
    body->setUsageAnalyticsEnabled(true);
    body->openImportHelp();
    body->selectPokerAccount("0f8fad5b-d9cb-469f-a165-70867728950e");
    body->selectPokerAccount("not an id");
    for (const char* name : {"scan_hand_history_folder", "import_hand_history_file", "add_poker_account",
                             "remove_poker_account_folder", "remove_poker_account", "sign_out"})
        body->runPokerAccountCommand(name);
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
    EXPECT_FALSE(settings->oxaMemoryDreamingEnabled());
    EXPECT_TRUE(controller.viewModel().oxaDraft().liveModeEnabled);
}

TEST_F(SettingsScreenBodyTest, TheScreenModelFollowsTheAccountAndTheDeletion) {
    auto body = makeBody(false);
    Json shown = model(*body);
    EXPECT_EQ(shown["privacy"]["dataLocation"]["value"], folder.root().string());
    EXPECT_EQ(shown["privacy"]["dataLocation"]["actionTitle"], "Show in File Manager");
    EXPECT_EQ(shown["privacy"]["dataLocation"]["actionIcon"], "folder-search");
    EXPECT_EQ(shown["account"]["rows"][0]["value"], "No account");
    EXPECT_EQ(shown["footer"]["appVersionText"], "OXAPoker 1.4.0");
    EXPECT_EQ(shown["localDataDeletion"]["buttonTitle"], "Delete local OXAPoker data");

    int changes = 0;
    QObject::connect(body.get(), &SettingsScreenBody::changed, [&] { ++changes; });
    body->confirmDeleteLocalData();
    body->confirmDeleteLocalData(); // a second confirmation while the first runs
    EXPECT_EQ(model(*body)["localDataDeletion"]["buttonTitle"], "Deleting...");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.viewModel().isDeletingLocalData(); }, 5000));
    EXPECT_EQ(deletion->calls, 1);
    EXPECT_GE(changes, 2);
    EXPECT_EQ(model(*body)["localDataDeletion"]["buttonTitle"], "Delete local OXAPoker data");
}

TEST_F(SettingsScreenBodyTest, TheConfirmationsClearTheirOwnState) {
    auto body = makeBody(false);
    controller.setDeleteConfirmationPresented(true);
    EXPECT_TRUE(body->isDeleteConfirmationPresented());
    body->setDeleteConfirmationPresented(false);
    EXPECT_FALSE(controller.isDeleteConfirmationPresented());
    EXPECT_EQ(body->deleteConfirmation().toMap()["confirmTitle"].toString().toStdString(), "Delete data");

    std::vector<std::string> removed;
    SettingsScreenBodyServices services;
    services.screen = &controller;
    services.settings = settings;
    services.confirmPokerAccountRemoval = [&](const PokerIdentity& identity) { removed.push_back(identity.label); };
    SettingsScreenBody withRemoval(std::move(services));
    EXPECT_FALSE(withRemoval.removalConfirmation().isValid());
    PokerIdentity identity;
    identity.label = "Main";
    controller.setAccountPendingRemoval(identity);
    EXPECT_EQ(withRemoval.removalConfirmation().toMap()["confirmTitle"].toString().toStdString(), "Remove Main");
    withRemoval.confirmAccountRemoval();
    EXPECT_EQ(removed, std::vector<std::string>{"Main"});
    EXPECT_EQ(controller.accountPendingRemoval(), std::nullopt);
    controller.setAccountPendingRemoval(identity);
    withRemoval.dismissAccountRemoval();
    EXPECT_EQ(controller.accountPendingRemoval(), std::nullopt);
    EXPECT_EQ(removed.size(), 1u);
}

// The picker offers the system default, the present devices and a stored device that is gone;
// choosing one saves the coach draft and reports it.
TEST_F(SettingsScreenBodyTest, MicrophoneChoicesSaveTheCoachDraft) {
    {
        auto unavailable = makeBody(false);
        EXPECT_FALSE(unavailable->microphonesAvailable());
        EXPECT_EQ(unavailable->microphoneOptions().size(), 1);
        EXPECT_EQ(unavailable->selectedMicrophoneID().toStdString(), "system-default");
    }
    microphones->devices = {{"usb-1", "USB Mic"}, {"jack", "Headset"}};
    auto body = makeBody(true);
    body->loadOnAppear();
    EXPECT_TRUE(body->microphonesAvailable());
    ASSERT_EQ(body->microphoneOptions().size(), 3);
    body->selectMicrophone("usb-1");
    EXPECT_EQ(settings->oxaSettingsDraft().microphoneSelection.deviceUID, "usb-1");
    EXPECT_EQ(body->selectedMicrophoneID().toStdString(), "usb-1");
    ASSERT_EQ(telemetry->changes.size(), 1u);
    EXPECT_EQ(telemetry->changes[0].settingKey, "oxa_microphone_selection");

    microphones->devices = {{"jack", "Headset"}};
    body->loadOnAppear();
    const auto options = body->microphoneOptions();
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[2].toMap()["title"].toString().toStdString(), "Selected microphone unavailable");
    EXPECT_EQ(body->selectedMicrophoneID().toStdString(), "unavailable-selected-microphone");
    body->selectMicrophone("system-default");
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
    settings->applyImportCommit({main, folder.root() / "hands", AnalysisSelection{main.id, GameFormat::cash}});
    auto body = makeBody(false);
    body->loadOnAppear();

    std::map<std::string, std::string> folders; // label -> folder, in the repository's order
    for (const auto& account : body->pokerAccounts())
        folders[account.toMap()["label"].toString().toStdString()] = account.toMap()["folder"].toString().toStdString();
    EXPECT_EQ(folders, (std::map<std::string, std::string>{{"Main", (folder.root() / "hands").string()}, {"Weekend", ""}}));
    EXPECT_EQ(body->selectedAccountID().toStdString(), main.id.rawValue.string());

    EXPECT_EQ(settings->selectPokerIdentity(weekend.id), std::nullopt);
    ASSERT_TRUE(controller.viewModel().importSetupDraft().pokerIdentity.has_value());
    EXPECT_EQ(controller.viewModel().importSetupDraft().pokerIdentity->id, weekend.id);
    EXPECT_EQ(body->selectedAccountID().toStdString(), weekend.id.rawValue.string());
}

TEST_F(SettingsScreenBodyTest, ARecordedShortcutIsValidatedAndSaved) {
    auto body = makeBody(false);
    body->loadOnAppear();
    QVariantMap shortcut = body->hotkeyShortcut().toMap();
    shortcut["usesShift"] = true;
    body->setHotkeyShortcut(shortcut);
    EXPECT_TRUE(settings->oxaSettingsDraft().quickVoiceShortcut.usesShift);

    QVariantMap keyOnly = shortcut;
    for (const char* modifier : {"usesControl", "usesOption", "usesCommand", "usesShift"}) keyOnly[modifier] = false;
    body->setHotkeyShortcut(keyOnly);
    EXPECT_TRUE(settings->oxaSettingsDraft().quickVoiceShortcut.usesShift); // refused, the stored one stays
    ASSERT_EQ(feedback.toasts().size(), 1u);
    EXPECT_EQ(feedback.toasts()[0].title, "Shortcut needs a modifier");
    body->setHotkeyShortcut(QVariantMap{{"key", "nonsense"}}); // not a shortcut: ignored
    EXPECT_TRUE(body->hotkeyShortcut().toMap()["usesShift"].toBool());
}

} // namespace
} // namespace oxa
