#pragma once

#include "domain/identity/PokerSiteID.h"

#include <string>
#include <string_view>

// The fixed English texts of the import-setup panel, the poker-account list and the sheet that
// names a new account. The ellipsis in button texts is the single character "…".
namespace oxa::ImportSetupCopy {

inline constexpr std::string_view folderLabel = "Hand-history folder";
inline constexpr std::string_view chooseFolderButton = "Choose folder…";
inline constexpr std::string_view changeFolderButton = "Change folder…";
// The second of the two buttons that stand in for a panel that picks a folder or a file.
inline constexpr std::string_view chooseFileButton = "Choose file…";
inline constexpr std::string_view pokerAccountLabel = "Poker account";
inline constexpr std::string_view displayNameLabel = "What OXA calls you (optional)";
inline constexpr std::string_view displayNameHint = "Leave this blank if you'd rather not be greeted by name.";
inline constexpr std::string_view displayNamePlaceholder = "Your name";
inline constexpr std::string_view accountQuestionTitle = "Which account do these hands belong to?";
inline constexpr std::string_view accountQuestionExplanation =
    "These exports do not name the player, and you have more than one account on this site.";
inline constexpr std::string_view screenNameQuestionTitle = "Which screen name is yours?";
inline constexpr std::string_view screenNameLabel = "Screen name";
inline constexpr std::string_view importHandsButton = "Import hands";
inline constexpr std::string_view cancelButton = "Cancel";
// The application's own folder browser, where the desktop has no folder dialog.
inline constexpr std::string_view parentFolderButton = "Up";
inline constexpr std::string_view folderPathLabel = "Folder path (Enter opens it)";
inline constexpr std::string_view noFoldersInside = "No folders inside. This folder is the one chosen.";
inline constexpr std::string_view noEntriesInside = "Nothing inside. This folder is the one chosen.";
inline constexpr std::string_view newFolderButton = "New Folder";
inline constexpr std::string_view newFolderNameLabel = "Name of the new folder";
inline constexpr std::string_view createFolderButton = "Create";
inline constexpr std::string_view folderNotCreated = "The folder could not be created here.";
inline constexpr std::string_view noAccountsTitle = "No poker accounts yet";
inline constexpr std::string_view addAccountButton = "Add account";
inline constexpr std::string_view showAccountHandsButton = "Show this account's hands";
inline constexpr std::string_view noFolderLabel = "No folder";
inline constexpr std::string_view accountFolderExplanation =
    "Choose the folder where this account's hand histories are saved. OXAPoker imports them and watches for new ones.";
inline constexpr std::string_view checkForNewHandsButton = "Check for new hands";
inline constexpr std::string_view importFileButton = "Import file…";
inline constexpr std::string_view removeFolderButton = "Remove folder";
inline constexpr std::string_view removeAccountButton = "Remove account";
inline constexpr std::string_view accountNameLabel = "Account name";

// "The folder that holds your personal PokerStars, GGPoker, or CoinPoker hand histories."
std::string folderExplanation();
std::string noAccountsExplanation();
// "Select " + label + " (" + site + ")"
std::string selectAccountLabel(std::string_view accountLabel, PokerSiteID site);
// The last import's hand count, grouped: "Last import: Added 2,500 hands."; nothing added
// (or a count below zero) reads "Last import: No new hands were added.".
std::string lastImportSummary(int handsImported);

// Title and button of the folder picker and of the file picker.
struct OpenPanelTexts {
    std::string_view folder;
    std::string_view file;
};
inline constexpr OpenPanelTexts openPanelTitles{"Choose your personal hand-history folder", "Choose a hand-history file"};
inline constexpr OpenPanelTexts openPanelPrompts{"Select Folder", "Import File"};

} // namespace oxa::ImportSetupCopy
