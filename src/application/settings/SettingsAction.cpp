/*
 * Ties each Settings action to its raw name, icon, app command and coach element id. Names and
 * icons come from one table indexed by the enumerator's value, while commands come from a switch;
 * the element id is then built from the command's name, not from the raw name. A new action
 * therefore needs an enumerator, a table row at the same position and a case in the switch.
 */
#include "application/settings/SettingsAction.h"

#include "application/coach/contract/OxaElementIDFormat.h"
#include "application/command/AppCommand.h"
#include "support/RawValues.h"

#include <string>

namespace oxa {

namespace {

struct ActionRow {
    std::string_view raw;
    PresentationIcon icon;
};

// Rows stand in enumerator order, because lookups cast the action to an index: syncNow has the
// value 2 and reads the third row.
constexpr std::array<ActionRow, 11> actionRows{{
    {"signOut", PresentationIcon::doorOpen},
    {"manageAccount", PresentationIcon::userRound},
    {"syncNow", PresentationIcon::refreshCW},
    {"chooseHandHistoryFolder", PresentationIcon::folderOpen},
    {"revealDataInFinder", PresentationIcon::folderSearch},
    {"openPrivacyPolicy", PresentationIcon::lock},
    {"openTerms", PresentationIcon::fileText},
    {"sendFeedback", PresentationIcon::messageSquare},
    {"openDocs", PresentationIcon::fileText},
    {"checkForUpdates", PresentationIcon::refreshCW},
    {"deleteLocalData", PresentationIcon::trash2},
}};

} // namespace

std::string_view rawValue(SettingsAction action) { return actionRows[static_cast<std::size_t>(action)].raw; }

// The reverse lookup compares exactly, case included, and gives none for an unknown name.
std::optional<SettingsAction> settingsActionFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < actionRows.size(); ++i)
        if (actionRows[i].raw == raw) return static_cast<SettingsAction>(i);
    return std::nullopt;
}

PresentationIcon icon(SettingsAction action) { return actionRows[static_cast<std::size_t>(action)].icon; }

OXA_RAW_VALUE_ENCODER(SettingsAction)

AppCommand command(SettingsAction action) {
    // Without a default case, a compiler can warn when an enumerator is not handled.
    switch (action) {
    case SettingsAction::signOut: return AppCommand::SignOut{};
    case SettingsAction::manageAccount: return AppCommand::ManageAccount{};
    case SettingsAction::syncNow: return AppCommand::SyncNow{};
    case SettingsAction::chooseHandHistoryFolder: return AppCommand::ChooseHandHistoryFolder{};
    case SettingsAction::revealDataInFinder: return AppCommand::RevealDataInFinder{};
    case SettingsAction::openPrivacyPolicy: return AppCommand::OpenPrivacyPolicy{};
    case SettingsAction::openTerms: return AppCommand::OpenTerms{};
    case SettingsAction::sendFeedback: return AppCommand::SendFeedback{};
    case SettingsAction::openDocs: return AppCommand::OpenDocs{};
    case SettingsAction::checkForUpdates: return AppCommand::CheckForUpdates{};
    case SettingsAction::deleteLocalData: return AppCommand::DeleteLocalData{};
    }
    // Reached only by a value outside the enumerators.
    return AppCommand::OpenDocs{};
}

std::string oxaElementID(SettingsAction action) { return OxaElementIDFormat::join("settings", command(action).name()); }

} // namespace oxa
