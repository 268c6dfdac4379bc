#include "application/dashboard/DashboardSnapshotBuilder.h"

#include "domain/money/PokerCurrency.h"
#include "domain/session/SessionSource.h"

#include <exception>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace oxa {
namespace {

constexpr int recentSessionLimit = 7;
constexpr int recentDrillSessionLimit = 30;

// The distinct currency codes of rows read in batches; past two nothing more is learnt.
class CurrencyCodes {
public:
    void add(std::span<const HandMoneySummaryRow> rows) {
        for (const HandMoneySummaryRow& row : rows) {
            if (codes_.size() > 1) return;
            if (row.currencyCode) codes_.insert(*row.currencyCode);
        }
    }

    MoneyDisplayCurrency displayCurrency() const {
        if (codes_.size() > 1) return MoneyDisplayCurrency{MoneyDisplayCurrency::Mixed{}};
        if (codes_.empty()) return MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}};
        const std::string& code = *codes_.begin();
        return MoneyDisplayCurrency{MoneyDisplayCurrency::Single{code, PokerCurrency::amountPrefix(code)}};
    }

private:
    std::set<std::string> codes_;
};

} // namespace

DashboardSnapshotBuilder::DashboardSnapshotBuilder(std::shared_ptr<HandRepository> handRepository,
                                                   std::shared_ptr<LeakRepository> leakRepository,
                                                   std::shared_ptr<ImportFileRepository> importFileRepository,
                                                   std::shared_ptr<DrillRepository> drillRepository,
                                                   PlayerFocusPlanService focusPlanService,
                                                   PlayerFocusPlanContextBuilder focusPlanContextBuilder,
                                                   AnalysisScopeResolver scopeResolver,
                                                   std::optional<AnalysisCoverageService> analysisCoverageService,
                                                   std::shared_ptr<DrillAvailabilityProviding> drillAvailabilityProvider)
    : handRepository(std::move(handRepository)),
      leakRepository(std::move(leakRepository)),
      importFileRepository(std::move(importFileRepository)),
      drillRepository(std::move(drillRepository)),
      focusPlanService(std::move(focusPlanService)),
      focusPlanContextBuilder(std::move(focusPlanContextBuilder)),
      scopeResolver(std::move(scopeResolver)),
      analysisCoverageService(std::move(analysisCoverageService)),
      drillAvailabilityProvider(std::move(drillAvailabilityProvider)) {}

DashboardSnapshot DashboardSnapshotBuilder::emptySnapshot() const {
    DashboardSnapshot snapshot;
    PlayerFocusPlanContext context;
    context.trainingState = TrainingState::empty();
    snapshot.focusPlan = focusPlanService.makePlan(context);
    snapshot.trainingState = TrainingState::empty();
    snapshot.moneySummary = MoneySummarySnapshot::empty();
    return snapshot;
}

// The calls run in a fixed order and the first failure ends the build: callers and tests
// rely on a failed read stopping every later one.
DashboardSnapshot DashboardSnapshotBuilder::build(const std::optional<AnalysisScope>& scope) const {
    if (!scope) return emptySnapshot();
    const HandAnalysisQuery query{*scope};

    DashboardSnapshot snapshot;
    snapshot.totalHands = handRepository->countHands(query, std::nullopt);
    snapshot.importedHands = handRepository->countHands(query, SessionSource::imported);
    snapshot.recentSessionSummaries = handRepository->fetchSessionSummaries(recentSessionLimit, query);
    snapshot.importedSessions = handRepository->countSessions(query, SessionSource::imported);
    snapshot.liveSessions = handRepository->countSessions(query, SessionSource::live);
    if (scope->pokerIdentityID)
        snapshot.trackedFiles = importFileRepository->countFileStatusesForIdentity(*scope->pokerIdentityID);
    snapshot.tables = handRepository->fetchTableInventory(query);

    // Active leaks feed the focus plan and the availability maps only.
    const std::vector<Leak> activeLeaks = leakRepository->fetchActiveLeaks(*scope);
    const PlayerFocusPlanContext context = focusPlanContextBuilder.build(activeLeaks, scope);
    snapshot.focusPlan = focusPlanService.makePlan(context);
    snapshot.trainingState = context.trainingState;
    snapshot.playerProfileContext = context.profileContext;

    if (drillAvailabilityProvider) {
        // Availability only decorates the dashboard: a leak the provider cannot answer for
        // simply has no entry.
        for (const Leak& leak : activeLeaks) {
            try {
                snapshot.drillAvailabilityByLeakID.insert_or_assign(leak.leakId,
                                                                    drillAvailabilityProvider->availability(leak));
            } catch (const std::exception&) {
            }
        }
        for (const Leak& leak : activeLeaks) {
            if (leak.fixState != LeakFixState::awaitingRetest) continue;
            try {
                snapshot.practiceAvailabilityByLeakID.insert_or_assign(
                    leak.leakId, drillAvailabilityProvider->practiceAvailability(leak));
            } catch (const std::exception&) {
            }
        }
    }

    snapshot.allLeaks = leakRepository->fetchLeaks(*scope);
    if (analysisCoverageService) snapshot.analysisCoverage = analysisCoverageService->coverageSnapshot(*scope);
    snapshot.recentDrillSessions = drillRepository->fetchDrillSessions(recentDrillSessionLimit, *scope);
    snapshot.totalProfit = handRepository->fetchHeroAggregateStats(query).totalProfit;
    snapshot.moneySummary = moneySummary(query, snapshot.recentSessionSummaries);
    snapshot.averageBigBlind = averageBigBlind(snapshot.tables);
    snapshot.availableGameFormats = scopeResolver.availableGameFormats(scope);
    if (scope->pokerIdentityID) {
        snapshot.lastScanAt = importFileRepository->lastScanDateForIdentity(*scope->pokerIdentityID);
        std::vector<ImportedFileStatus> latest =
            importFileRepository->fetchRecentFileStatusesForIdentity(*scope->pokerIdentityID, 1);
        if (!latest.empty()) snapshot.lastScannedFileStatus = std::move(latest.front());
    }

    snapshot.scope = scope;
    snapshot.heroUsername = scope->heroUsername;
    snapshot.gameFormat = scope->gameFormat;
    snapshot.hasAnyData = snapshot.totalHands > 0;
    return snapshot;
}

// The rows are added up batch by batch as they are read, each batch decoded on the worker pool
// while the next is read: a scope's actions texts run to hundreds of megabytes.
MoneySummarySnapshot DashboardSnapshotBuilder::moneySummary(
    const HandAnalysisQuery& query, const std::vector<SessionSummaryRow>& recentSessionSummaries) const {
    // Tournament amounts are chips whatever currency the buy-in was paid in.
    const bool chips = query.scope.gameFormat == GameFormat::tournament;
    MoneySummaryCalculator::RunningTotals allTime;
    CurrencyCodes codes;
    handRepository->readMoneySummaryRows(std::nullopt, query, [&](std::vector<HandMoneySummaryRow> rows) {
        if (!chips) codes.add(rows);
        allTime.add(std::move(rows));
    });
    MoneySummarySnapshot summary;
    summary.allTime = allTime.totals();
    summary.currency = chips ? MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}} : codes.displayCurrency();
    if (!recentSessionSummaries.empty()) {
        // The newest session by start date, as the summaries are ordered.
        const Session& session = recentSessionSummaries.front().session;
        MoneySummaryCalculator::RunningTotals sessionTotals;
        handRepository->readMoneySummaryRows(
            session.id, query, [&](std::vector<HandMoneySummaryRow> rows) { sessionTotals.add(std::move(rows)); });
        summary.lastSession = MoneySummarySession{session.startDate, sessionTotals.totals()};
    }
    return summary;
}

MoneyDisplayCurrency DashboardSnapshotBuilder::displayCurrency(const std::vector<HandMoneySummaryRow>& rows) {
    CurrencyCodes codes;
    codes.add(rows);
    return codes.displayCurrency();
}

double DashboardSnapshotBuilder::averageBigBlind(const std::vector<TableInventoryRow>& tables) {
    long long hands = 0;
    for (const TableInventoryRow& row : tables) hands += row.handCount;
    if (hands <= 0) return 0;
    double weighted = 0;
    for (const TableInventoryRow& row : tables) weighted += static_cast<double>(row.handCount) * row.bigBlind;
    return weighted / static_cast<double>(hands);
}

} // namespace oxa
