/*
 * Tests the view model that holds the editable drafts of the Settings screen and saves them into
 * the app settings. The fixture uses real settings and a real account database, over a file store
 * that counts writes and can be told to fail. Most tests change a draft and then compare four
 * places: the draft, the settings, the telemetry and the toasts. A refused or failed save must
 * leave the draft equal to the stored values and report nothing to telemetry. The last test covers
 * the text size, which is kept in QSettings instead.
 */
#include "app/settings/SettingsScreenController.h"
#include "app/settings/SettingsTabViewModel.h"

#include "app/design/AppFeedbackCenter.h"
#include "app/design/TextSize.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"
#include "SettingsTestDoubles.h"

#include <QCoro/QCoroTimer>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace oxa {
namespace {

using namespace oxa::testing;
using namespace std::chrono_literals;

// Later members are built from earlier ones, so their order matters: the store needs the folder,
// the settings need the store, and the two references need the objects they point into.
class SettingsTabViewModelTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> repository =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<AppSettings> settingsHandle = std::make_shared<AppSettings>(folder.root(), store);
    AppSettings& settings = *settingsHandle;
    AppFeedbackCenter feedback;
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    int noticeDismissals = 0;
    SettingsScreenController controller{
        SettingsTabServices{settingsHandle, &feedback, telemetry, [this] { ++noticeDismissals; }}};
    SettingsTabViewModel& viewModel = controller.viewModel();

    // Copies the toasts as pairs of title and message, which can be compared as a whole.
    std::vector<std::pair<std::string, std::optional<std::string>>> toasts() const {
        std::vector<std::pair<std::string, std::optional<std::string>>> shown;
        for (const auto& toast : feedback.toasts()) shown.emplace_back(toast.title, toast.message);
        return shown;
    }
};

TEST_F(SettingsTabViewModelTest, SavingTheCoachDraft) {
    viewModel.reloadDrafts();
    const OxaSettingsDraft stored = viewModel.oxaDraft();

    // Equal to what is stored: nothing written, nothing reported.
    viewModel.saveOxaDraft(stored);
    EXPECT_EQ(store->saves, 0);
    EXPECT_TRUE(telemetry->changes.empty());

    // An enabled shortcut with only a key is refused and the screen snaps back.
    OxaSettingsDraft keyOnly = stored;
    // Enabled, with all four modifiers off and the key K: the combination that is not allowed.
    keyOnly.quickVoiceShortcut = {true, false, false, false, false, OxaShortcutKey::k};
    viewModel.saveOxaDraft(keyOnly);
    // The refusal comes before the store is touched, so the write count does not move.
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(viewModel.oxaDraft(), stored);
    EXPECT_EQ(toasts(), (decltype(toasts()){{"Shortcut needs a modifier",
                                             "Choose at least one modifier key for quick voice."}}));
    // The same shortcut switched off is accepted.
    keyOnly.quickVoiceShortcut.isEnabled = false;
    viewModel.saveOxaDraft(keyOnly);
    EXPECT_EQ(settings.oxaQuickVoiceShortcut(), keyOnly.quickVoiceShortcut);
    // The report says "disabled" and leaves out the keys.
    EXPECT_EQ(telemetry->changes,
              (std::vector<SettingChange>{{"oxa", "oxa_quick_voice_shortcut", std::string("disabled")}}));

    // A device and then back to the system default with live mode off: microphone first.
    telemetry->changes.clear();
    OxaSettingsDraft device = viewModel.oxaDraft();
    device.microphoneSelection = {"usb-mic"};
    viewModel.saveOxaDraft(device);
    OxaSettingsDraft back = device;
    back.microphoneSelection = {};
    back.liveModeEnabled = false;
    // One save with two changed fields gives two reports, in a fixed order. Together with the
    // device chosen before, that makes three.
    viewModel.saveOxaDraft(back);
    EXPECT_EQ(telemetry->changes,
              (std::vector<SettingChange>{{"oxa", "oxa_microphone_selection", std::string("selected_microphone")},
                                          {"oxa", "oxa_microphone_selection", std::string("system_default")},
                                          {"oxa", "oxa_live_mode_enabled", std::string("push_to_talk")}}));

    // A failed save: the toast carries the reason and the draft shows what the settings hold.
    telemetry->changes.clear();
    store->failWrites = true;
    OxaSettingsDraft live = back;
    live.liveModeEnabled = true;
    viewModel.saveOxaDraft(live);
    EXPECT_EQ(toasts().front(),
              (std::pair<std::string, std::optional<std::string>>{"Settings couldn't be saved",
                                                                  FailableFileStore::failureText(folder.preferencesFile())}));
    // Live mode was switched on in the draft but never stored, so the draft has to fall back to
    // off.
    EXPECT_EQ(viewModel.oxaDraft(), settings.oxaSettingsDraft());
    EXPECT_TRUE(telemetry->changes.empty());
}

TEST_F(SettingsTabViewModelTest, RemovingTheActiveAccountsFolder) {
    EXPECT_FALSE(viewModel.removeHandHistoryFolder()); // no active account

    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann", "Ann"};
    repository->createIdentity(ann);
    settings.configurePokerIdentities(repository);
    // Makes Ann the active account with a folder; the refusal above came from having no active
    // account.
    settings.applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
    viewModel.reloadDrafts();

    store->failWrites = true;
    // The write fails, so the call returns false and the draft keeps the folder.
    EXPECT_FALSE(viewModel.removeHandHistoryFolder());
    EXPECT_EQ(viewModel.importSetupDraft().handHistoryDirectory, std::filesystem::path("/hands/ann"));
    EXPECT_EQ(toasts().front().first, "Settings couldn't be saved");
    EXPECT_TRUE(telemetry->changes.empty());

    store->failWrites = false;
    EXPECT_TRUE(viewModel.removeHandHistoryFolder());
    EXPECT_EQ(viewModel.importSetupDraft().handHistoryDirectory, std::nullopt);
    // The report carries only false for the folder, not its path.
    EXPECT_EQ(telemetry->changes, (std::vector<SettingChange>{{"setup", "hand_history_directory", false}}));
}

TEST_F(SettingsTabViewModelTest, AnImportResultForASetupThePlayerHasLeftIsDropped) {
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann", "Ann"};
    const PokerIdentity bob{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Bob", "Bob"};
    repository->createIdentity(ann);
    repository->createIdentity(bob);
    settings.configurePokerIdentities(repository);
    ASSERT_EQ(settings.selectPokerIdentity(ann.id), std::nullopt);
    viewModel.reloadDrafts();
    // The draft's context and the active account are noted as they stand when an import starts.
    // applyImportResult later compares them with the current ones.
    const ImportSetupContext requested = viewModel.importSetupDraft().context();
    const auto requestedID = settings.activePokerIdentityID();

    ImportWorkflowResult result;
    result.pokerIdentity = ann;
    result.summary.handsImported = 3;

    // The player picked another account while the scan ran.
    ASSERT_EQ(settings.selectPokerIdentity(bob.id), std::nullopt);
    viewModel.reloadDrafts();
    // Read after the switch to Bob, so writes made by the switch are not counted against the
    // result.
    const int savesBefore = store->saves;
    // Returns true although nothing is applied: a result that is out of date is dropped and does
    // not count as a failure.
    EXPECT_TRUE(viewModel.applyImportResult(result, requested, requestedID, controller.importWorkflow()));
    EXPECT_EQ(settings.activePokerIdentityID(), bob.id);
    EXPECT_EQ(viewModel.importSetupDraft().pokerIdentity, bob);
    EXPECT_EQ(store->saves, savesBefore);

    // The draft changed but the account did not: dropped as well.
    ImportSetupDraft edited = viewModel.importSetupDraft();
    const ImportSetupContext bobContext = edited.context();
    edited.handHistoryDirectory = "/hands/new";
    viewModel.setImportSetupDraft(edited);
    // The account still matches here. Only the folder differs: the request had none and the draft
    // now says "/hands/new", which is enough to drop the result.
    EXPECT_TRUE(viewModel.applyImportResult(result, bobContext, bob.id, controller.importWorkflow()));
    EXPECT_EQ(store->saves, savesBefore);
    EXPECT_TRUE(telemetry->changes.empty());
}

TEST_F(SettingsTabViewModelTest, OneDeletionAtATimeAndTheFlagComesBackEitherWay) {
    // Both rounds use the same view model, so the second also shows that a finished deletion does
    // not block the next one.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "succeeding");
        auto deletion = std::make_shared<SlowDeletion>();
        deletion->fails = fails;
        int controllerChanges = 0;
        const auto connection = QObject::connect(&controller, &SettingsScreenController::changed,
                                                 [&] { ++controllerChanges; });
        // Not awaited: the coroutine runs up to its first suspension, so the busy flag is already
        // set when the call returns.
        auto first = viewModel.deleteLocalData(deletion);
        EXPECT_TRUE(viewModel.isDeletingLocalData());
        // Finds the flag set and ends without reaching the service, which is why only one call is
        // counted.
        auto second = viewModel.deleteLocalData(deletion);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewModel.isDeletingLocalData(); }, 5000));
        EXPECT_EQ(deletion->calls, 1);
        EXPECT_EQ(controllerChanges, 2); // on and off, announced by the controller too
        // The slot refers to a counter that ends with this round, while the controller lives on,
        // so the connection must go first.
        QObject::disconnect(connection);
    }
    EXPECT_TRUE(toasts().empty()); // a failed deletion is not shown here
}

TEST_F(SettingsTabViewModelTest, ControllerFlagsStartClosedAndAnnounceChanges) {
    EXPECT_FALSE(controller.isFeedbackComposerPresented());
    EXPECT_FALSE(controller.isDeleteConfirmationPresented());
    EXPECT_EQ(controller.accountPendingRemoval(), std::nullopt);
    int changes = 0;
    QObject::connect(&controller, &SettingsScreenController::changed, [&] { ++changes; });
    controller.setDeleteConfirmationPresented(true);
    // Setting a draft equal to the current one is announced too: one change from the flag and one
    // from here make two.
    viewModel.setOxaDraft(viewModel.oxaDraft());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(controller.isDeleteConfirmationPresented());
}

TEST(TextSizeSettingTest, RoundTripsThroughTheUserSettings) {
    // QSettings outlives the test run, so a size left from earlier would hide the default. The key
    // is removed again at the end for the same reason.
    QSettings().remove(QString::fromUtf8(appTextSizeKey.data(), qsizetype(appTextSizeKey.size())));
    EXPECT_EQ(TextSize().size(), "standard");
    TextSize chosen;
    chosen.setSize("large");
    // A new object sees the size, so it was written to the user settings and not just kept in the
    // first object.
    EXPECT_EQ(TextSize().size(), "large");
    EXPECT_DOUBLE_EQ(TextSize().factor(), 1.2);
    QSettings().setValue(QString::fromUtf8(appTextSizeKey.data(), qsizetype(appTextSizeKey.size())), "Large");
    // A stored value that is not an exact size name counts as "standard"; the capital letter is
    // enough to miss "large".
    EXPECT_EQ(TextSize().size(), "standard");
    QSettings().remove(QString::fromUtf8(appTextSizeKey.data(), qsizetype(appTextSizeKey.size())));
}

} // namespace
} // namespace oxa
