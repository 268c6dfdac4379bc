/*
 * Puts the leak repository, the leak detector and the profile service behind the one interface
 * that DashboardRefreshWorkflow calls from a worker thread.
 */
#pragma once

#include "application/leakanalysis/DashboardAnalysisMaintaining.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/PlayerProfileMaintaining.h"
#include "application/repositories/LeakRepository.h"

#include <memory>

namespace oxa {

// The dashboard's view of the stored leaks, the reanalysis check and the profile report.
class DashboardAnalysisAdapter final : public DashboardAnalysisMaintaining {
public:
    DashboardAnalysisAdapter(std::shared_ptr<LeakRepository> leakRepository, LeakDetectionService leakDetector,
                             std::shared_ptr<PlayerProfileMaintaining> playerProfileService);

    // False makes the workflow rebuild a scope with hands, even when needsReanalysis is also
    // false.
    bool hasStoredLeaks(const AnalysisScope& scope) override;
    bool needsReanalysis(const AnalysisScope& scope) override;
    // The workflow gets here only when leaks are stored, none need reanalysis and no refresh is
    // forced.
    void loadProfileReport(const AnalysisScope& scope) override;

private:
    std::shared_ptr<LeakRepository> leakRepository_;
    LeakDetectionService leakDetector_;
    std::shared_ptr<PlayerProfileMaintaining> playerProfileService_;
};

} // namespace oxa
