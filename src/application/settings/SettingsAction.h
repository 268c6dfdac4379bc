#pragma once

#include "application/presentation/PresentationIcon.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

struct AppCommand;

// What a button of the Settings screen asks for; each runs the app command of the same name.
enum class SettingsAction {
    signOut,
    manageAccount,
    syncNow,
    chooseHandHistoryFolder,
    revealDataInFinder,
    openPrivacyPolicy,
    openTerms,
    sendFeedback,
    openDocs,
    checkForUpdates,
    deleteLocalData,
};

inline constexpr std::array<SettingsAction, 11> allSettingsActions{
    SettingsAction::signOut,           SettingsAction::manageAccount,      SettingsAction::syncNow,
    SettingsAction::chooseHandHistoryFolder, SettingsAction::revealDataInFinder, SettingsAction::openPrivacyPolicy,
    SettingsAction::openTerms,         SettingsAction::sendFeedback,       SettingsAction::openDocs,
    SettingsAction::checkForUpdates,   SettingsAction::deleteLocalData};

// The case name: "signOut", "revealDataInFinder", ...
std::string_view rawValue(SettingsAction action);
std::optional<SettingsAction> settingsActionFromRaw(std::string_view raw);
// The icon of a button of that action.
PresentationIcon icon(SettingsAction action);
void to_json(Json& json, const SettingsAction& action);
// The app command of the same name, which the Settings tab runs for the action.
AppCommand command(SettingsAction action);
// The coach element id of the action's button: "settings." + the command's name
// ("settings.sign_out").
std::string oxaElementID(SettingsAction action);

} // namespace oxa
