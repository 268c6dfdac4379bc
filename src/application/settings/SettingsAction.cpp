#include "application/settings/SettingsAction.h"

#include <string>

namespace oxa {

namespace {

struct ActionRow {
    std::string_view raw;
    PresentationIcon icon;
};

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

std::optional<SettingsAction> settingsActionFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < actionRows.size(); ++i)
        if (actionRows[i].raw == raw) return static_cast<SettingsAction>(i);
    return std::nullopt;
}

PresentationIcon icon(SettingsAction action) { return actionRows[static_cast<std::size_t>(action)].icon; }

void to_json(Json& json, const SettingsAction& action) { json = std::string(rawValue(action)); }

} // namespace oxa
