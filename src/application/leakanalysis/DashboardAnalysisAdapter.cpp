/*
 * Forwards the dashboard's checks to the leak repository, the leak detector and the profile
 * service, keeping no results between calls, so each answer reflects what those objects report at
 * that moment.
 */
#include "application/leakanalysis/DashboardAnalysisAdapter.h"

namespace oxa {

DashboardAnalysisAdapter::DashboardAnalysisAdapter(std::shared_ptr<LeakRepository> leakRepository,
                                                   LeakDetectionService leakDetector,
                                                   std::shared_ptr<PlayerProfileMaintaining> playerProfileService)
    : leakRepository_(std::move(leakRepository)), leakDetector_(std::move(leakDetector)),
      playerProfileService_(std::move(playerProfileService)) {}

bool DashboardAnalysisAdapter::hasStoredLeaks(const AnalysisScope& scope) {
    // Which leaks are stored, not what they hold: the evidence is most of a leak's row.
    return !leakRepository_->fetchLeakVersions(scope).empty();
}

bool DashboardAnalysisAdapter::needsReanalysis(const AnalysisScope& scope) {
    return leakDetector_.needsReanalysis(scope);
}

// Exceptions pass through here; DashboardRefreshWorkflow::rebuildCheck logs those derived from
// std::exception and carries on with the snapshot.
void DashboardAnalysisAdapter::loadProfileReport(const AnalysisScope& scope) {
    playerProfileService_->loadProfileReport(scope);
}

} // namespace oxa
