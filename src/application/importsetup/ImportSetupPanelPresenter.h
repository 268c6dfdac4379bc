#pragma once

#include "application/command/AppCommand.h"
#include "application/importsetup/ImportSetupSource.h"
#include "application/presentation/UXFeedback.h"
#include "application/settings/SettingsDrafts.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The two layouts of the import setup panel: the onboarding flow's folder step and the
// settings screen's poker sources.
enum class ImportSetupActionMode { onboarding, settings };

std::string_view rawValue(ImportSetupActionMode mode);
std::optional<ImportSetupActionMode> importSetupActionModeFromRaw(std::string_view raw);

// One poker account of the account list: the account and its hand-history folder, if any.
struct PokerAccountListAccount {
    PokerIdentity identity;
    std::optional<std::filesystem::path> folder;

    friend bool operator==(const PokerAccountListAccount&, const PokerAccountListAccount&) = default;
};

// A control the coach can see and, where allowed, press: a button whose press runs `command`.
// Its JSON is the one form of a coach element (OxaElementJson) that the screens hand the coach's
// registry.
struct CoachElementModel {
    std::string id;
    std::string label;
    std::optional<AppCommand> command = std::nullopt; // none: only to look at
    // The coach may only point at it (the player alone removes an account).
    bool highlightOnly = false;
    bool isAvailable = false;

    friend bool operator==(const CoachElementModel&, const CoachElementModel&) = default;
};

// An account's name and its site, as the title of a row and of the onboarding account group.
struct PokerAccountTitleModel {
    std::string label; // exactly as stored, even when empty
    std::string siteName;

    friend bool operator==(const PokerAccountTitleModel&, const PokerAccountTitleModel&) = default;
};

struct PokerAccountRowModel {
    std::string id; // the identity id's text, uppercase and hyphenated
    PokerAccountTitleModel title;
    bool isSelected = false;
    // Pressing the row selects it: false while it is selected or the list is busy.
    bool canSelect = false;
    // "Show this account's hands" while not selected, else empty.
    std::string hint;
    CoachElementModel selectElement;
    bool hasFolder = false;
    // The folder's last path component, or "No folder".
    std::string folderName;
    std::optional<std::string> folderPath;

    friend bool operator==(const PokerAccountRowModel&, const PokerAccountRowModel&) = default;
};

struct PokerAccountListModel {
    std::vector<PokerAccountRowModel> rows;
    std::string folderStatus;
    bool isBusy = false;
    bool isScanning = false;
    // The host can scan the selected account's folder now.
    bool showsCheckForNewHands = false;
    // The coach sees the trailing "Add account" only when there are rows.
    std::optional<CoachElementModel> addAccountElement;
    CoachElementModel removeAccountElement;
    CoachElementModel removeFolderElement;
    CoachElementModel importFileElement;

    friend bool operator==(const PokerAccountListModel&, const PokerAccountListModel&) = default;
};

// What the panel reads: its host's fields and the import setup's published state.
struct ImportSetupPanelInput {
    ImportSetupActionMode mode = ImportSetupActionMode::onboarding;
    ImportSetupDraft draft;
    bool isScanning = false;
    std::optional<UXFeedbackTone> feedbackTone;
    // The folder or file the scanning and the feedback are about; none when unknown (they are
    // then taken for the draft's folder's).
    std::optional<ImportSetupSource> workSource;
    // The hands the last finished scan added, when there is a scan summary.
    std::optional<int> handsImported;
    bool hasPendingHeroSwitch = false;
    std::vector<PokerIdentity> pendingDestinations;
    bool hasNotice = false;
    std::vector<PokerAccountListAccount> accounts;
    std::optional<PokerIdentityID> selectedAccountID;
    bool hasCheckForNewHands = false;
    // Settings: the selected account's files that stand refused, by their lines (the name, then
    // why), and the lines the import setup's feedback lists.
    std::vector<std::string> refusedFiles;
    std::vector<std::string> feedbackDetails;
};

struct ImportSetupDestinationModel {
    std::string id;
    PokerAccountTitleModel title;

    friend bool operator==(const ImportSetupDestinationModel&, const ImportSetupDestinationModel&) = default;
};

struct ImportSetupPanelModel {
    std::string mode;
    // No import runs and no question waits.
    bool canAct = false;
    std::string folderStatus;
    // Shown when there is a scan summary and no feedback.
    std::optional<std::string> lastImportLine;
    // Onboarding: the folder group.
    std::optional<std::string> folderDescription; // only while no folder is chosen
    std::optional<std::string> folderName;
    std::optional<std::string> folderPath;
    std::string folderButtonTitle;
    std::string folderButtonStyle;
    std::optional<PokerAccountTitleModel> pokerAccount;
    // The account question, asked while not empty.
    std::vector<ImportSetupDestinationModel> destinations;
    PokerAccountListModel accountList;
    // Settings: the files that stand refused ("3 files could not be imported." and a line each),
    // whenever the feedback shown does not list them all; none while an import runs.
    std::optional<UXInlineFeedbackModel> refusedFiles;

    friend bool operator==(const ImportSetupPanelModel&, const ImportSetupPanelModel&) = default;
};

namespace ImportSetupPanelPresenter {

ImportSetupPanelModel present(const ImportSetupPanelInput& input);

PokerAccountListModel accountList(const std::vector<PokerAccountListAccount>& accounts,
                                  const std::optional<PokerIdentityID>& selectedID, std::string folderStatus,
                                  bool isBusy, bool isScanning, bool hasCheckForNewHands);

// The name a folder or file is shown by: its last component, also for a path written with a
// trailing separator.
std::string locationName(const std::filesystem::path& location);

// The fixed texts of the panel, the account list and the add-account sheet, by name.
Json copy();

} // namespace ImportSetupPanelPresenter

void to_json(Json& json, const CoachElementModel& model);
void to_json(Json& json, const PokerAccountTitleModel& model);
void to_json(Json& json, const PokerAccountRowModel& model);
void to_json(Json& json, const PokerAccountListModel& model);
void to_json(Json& json, const ImportSetupDestinationModel& model);
void to_json(Json& json, const ImportSetupPanelModel& model);

} // namespace oxa
