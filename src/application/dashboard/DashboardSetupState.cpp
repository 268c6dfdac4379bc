/*
 * Reduces the username, folder, stored formats and analytics failure to one setup state through
 * early returns, so the order of the tests is their precedence.
 */
#include "application/dashboard/DashboardSetupState.h"

#include "support/Text.h"

namespace oxa {

DashboardSetupState DashboardSetupState::resolve(const std::optional<std::string>& heroUsername,
                                                 const std::optional<std::filesystem::path>& handHistoryFolder,
                                                 const std::vector<GameFormat>& availableGameFormats,
                                                 const std::optional<std::string>& analyticsFailureMessage) {
    if (analyticsFailureMessage) return analyticsFailed(*analyticsFailureMessage);
    if (!heroUsername || text::isBlank(*heroUsername)) return needsHero();
    // Either one is enough: no folder but a stored cash format gives ready.
    if (!handHistoryFolder && availableGameFormats.empty()) return needsImport();
    return ready();
}

} // namespace oxa
