#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "application/dashboard/MoneySummaryCalculator.h"
#include "application/drill/DrillAvailability.h"
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"
#include "application/profile/PlayerFocusPlanService.h"
#include "application/repositories/DrillRepository.h"
#include "application/repositories/HandRepository.h"
#include "application/repositories/ImportFileRepository.h"
#include "application/repositories/LeakRepository.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/money/MoneySummarySnapshot.h"

#include <memory>
#include <optional>
#include <vector>

namespace oxa {

struct DashboardScopeTotals;

// Reads the snapshot's import facts afresh for its scope's poker identity: the tracked files,
// the time of the last scan, that scan as one status and how many of its files failed. A
// snapshot without a poker identity is left as it is. Throws what the repository throws.
void readDashboardImportFacts(ImportFileRepository& importFileRepository, DashboardSnapshot& snapshot);

// The only producer of dashboard snapshots. Holds its collaborators and nothing else, so one
// builder serves every refresh of an account; a build is synchronous and its reads are not
// wrapped in one transaction.
struct DashboardSnapshotBuilder {
    std::shared_ptr<HandRepository> handRepository;
    std::shared_ptr<LeakRepository> leakRepository;
    std::shared_ptr<ImportFileRepository> importFileRepository;
    std::shared_ptr<DrillRepository> drillRepository;
    PlayerFocusPlanService focusPlanService;
    PlayerFocusPlanContextBuilder focusPlanContextBuilder;
    AnalysisScopeResolver scopeResolver;
    MoneySummaryCalculator moneySummaryCalculator;
    std::optional<AnalysisCoverageService> analysisCoverageService;
    std::shared_ptr<DrillAvailabilityProviding> drillAvailabilityProvider; // may be null

    DashboardSnapshotBuilder(std::shared_ptr<HandRepository> handRepository,
                             std::shared_ptr<LeakRepository> leakRepository,
                             std::shared_ptr<ImportFileRepository> importFileRepository,
                             std::shared_ptr<DrillRepository> drillRepository, PlayerFocusPlanService focusPlanService,
                             PlayerFocusPlanContextBuilder focusPlanContextBuilder, AnalysisScopeResolver scopeResolver,
                             std::optional<AnalysisCoverageService> analysisCoverageService = std::nullopt,
                             std::shared_ptr<DrillAvailabilityProviding> drillAvailabilityProvider = nullptr);

    // The snapshot of the scope; without one the empty snapshot, reading nothing. The first
    // error of a repository or service read ends the build unchanged; the drill-availability
    // provider's errors only leave the leak concerned out of its map.
    DashboardSnapshot build(const std::optional<AnalysisScope>& scope) const;

    // The snapshot of no scope: nothing read, every count zero, an empty focus plan.
    DashboardSnapshot emptySnapshot() const;

    // The currency a cash scope's money is shown in: unknown without any code, mixed with
    // two or more distinct codes (compared exactly as stored), else that one code.
    static MoneyDisplayCurrency displayCurrency(const std::vector<HandMoneySummaryRow>& rows);

    // Hand-weighted mean big blind of the tables; 0 when they hold no hands.
    static double averageBigBlind(const std::vector<TableInventoryRow>& tables);

private:
    // The all-time totals from `kept`, or read into `read`.
    MoneySummarySnapshot moneySummary(const HandAnalysisQuery& query,
                                      const std::vector<SessionSummaryRow>& recentSessionSummaries,
                                      const DashboardScopeTotals* kept, DashboardScopeTotals& read) const;
};

} // namespace oxa
