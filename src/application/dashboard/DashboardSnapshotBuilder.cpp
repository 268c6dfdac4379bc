#include "application/dashboard/DashboardSnapshotBuilder.h"

#include "domain/money/PokerCurrency.h"
#include "domain/session/SessionSource.h"
#include "support/Json.h"
#include "support/Log.h"

#include <exception>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace oxa {
namespace dashboard_detail {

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

    const std::set<std::string>& codes() const { return codes_; }
    void insert(std::string code) { codes_.insert(std::move(code)); }

private:
    std::set<std::string> codes_;
};

// What a build reads from every hand row of the scope: kept with the scope's derived facts
// under their revision, which moves on whenever a hand of the scope (or its session's source)
// changes, so that later builds read it back instead.
struct ScopeTotals {
    std::vector<TableInventoryRow> tables;
    double totalProfit = 0;
    MoneyTotals allTime;
    CurrencyCodes codes;
};

constexpr std::string_view keptTotalsName = "dashboard-scope-totals";

std::string keptText(const ScopeTotals& totals) {
    Json tables = Json::array();
    for (const TableInventoryRow& row : totals.tables) {
        Json sources = Json::array();
        for (const SessionSource source : row.sources) sources.push_back(std::string(rawValue(source)));
        tables.push_back(Json::array({row.tableName, row.site, row.stakes, row.bigBlind,
                                      row.currencyCode ? Json(*row.currencyCode) : Json(), std::string(rawValue(row.gameFormat)),
                                      row.handCount, row.sessionCount, row.lastSeen.secondsSinceReferenceDate, sources}));
    }
    Json codes = Json::array();
    for (const std::string& code : totals.codes.codes()) codes.push_back(code);
    return json::dump(Json::array({tables, totals.totalProfit, totals.allTime.played, totals.allTime.won,
                                   totals.allTime.net, codes}));
}

std::optional<ScopeTotals> fromKeptText(const std::string& text) {
    try {
        const Json document = json::parse(text);
        ScopeTotals totals;
        for (const Json& item : document.at(0)) {
            TableInventoryRow row;
            row.tableName = json::asString(item.at(0));
            row.site = json::asString(item.at(1));
            row.stakes = json::asString(item.at(2));
            row.bigBlind = item.at(3).get<double>();
            if (!item.at(4).is_null()) row.currencyCode = json::asString(item.at(4));
            const auto format = gameFormatFromRaw(json::asString(item.at(5)));
            if (!format) return std::nullopt;
            row.gameFormat = *format;
            row.handCount = item.at(6).get<int>();
            row.sessionCount = item.at(7).get<int>();
            row.lastSeen = Date{item.at(8).get<double>()};
            for (const Json& source : item.at(9)) {
                const auto known = sessionSourceFromRaw(json::asString(source));
                if (!known) return std::nullopt;
                row.sources.push_back(*known);
            }
            totals.tables.push_back(std::move(row));
        }
        totals.totalProfit = document.at(1).get<double>();
        totals.allTime = MoneyTotals{document.at(2).get<double>(), document.at(3).get<double>(), document.at(4).get<double>()};
        for (const Json& code : document.at(5)) totals.codes.insert(json::asString(code));
        return totals;
    } catch (const std::exception& error) {
        log::category("Dashboard")->warn("The kept scope totals could not be read: {}", error.what());
        return std::nullopt;
    }
}

} // namespace dashboard_detail

using namespace dashboard_detail;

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

    // The scope's totals kept with its derived facts, when there are any for their revision.
    const std::shared_ptr<HandFactsSource> handFacts =
        analysisCoverageService ? analysisCoverageService->handFacts : nullptr;
    std::optional<std::string> revision;
    std::optional<ScopeTotals> kept;
    if (handFacts) {
        revision = handFacts->facts(*scope)->revision();
        if (const auto text = handFacts->keptResult(*scope, keptTotalsName, *revision)) kept = fromKeptText(*text);
    }
    ScopeTotals read;

    DashboardSnapshot snapshot;
    snapshot.totalHands = handRepository->countHands(query, std::nullopt);
    snapshot.importedHands = handRepository->countHands(query, SessionSource::imported);
    snapshot.recentSessionSummaries = handRepository->fetchSessionSummaries(recentSessionLimit, query);
    snapshot.importedSessions = handRepository->countSessions(query, SessionSource::imported);
    snapshot.liveSessions = handRepository->countSessions(query, SessionSource::live);
    if (scope->pokerIdentityID)
        snapshot.trackedFiles = importFileRepository->countFileStatusesForIdentity(*scope->pokerIdentityID);
    snapshot.tables = kept ? kept->tables : (read.tables = handRepository->fetchTableInventory(query));

    // Active leaks feed the focus plan and the availability maps only.
    const std::vector<Leak> activeLeaks = leakRepository->fetchActiveLeaks(*scope);
    const PlayerFocusPlanContext context = focusPlanContextBuilder.build(activeLeaks, scope, revision);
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
    snapshot.totalProfit =
        kept ? kept->totalProfit : (read.totalProfit = handRepository->fetchHeroAggregateStats(query).totalProfit);
    snapshot.moneySummary = moneySummary(query, snapshot.recentSessionSummaries, kept ? &*kept : nullptr, read);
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

    // Kept only when the scope's facts did not move on while the rows were read.
    if (handFacts && !kept && handFacts->facts(*scope)->revision() == *revision)
        handFacts->keepResult(*scope, keptTotalsName, *revision, keptText(read));
    return snapshot;
}

// The rows are added up batch by batch as they are read, each batch decoded on the worker pool
// while the next is read: a scope's actions texts run to hundreds of megabytes.
MoneySummarySnapshot DashboardSnapshotBuilder::moneySummary(const HandAnalysisQuery& query,
                                                           const std::vector<SessionSummaryRow>& recentSessionSummaries,
                                                           const ScopeTotals* kept, ScopeTotals& read) const {
    // Tournament amounts are chips whatever currency the buy-in was paid in.
    const bool chips = query.scope.gameFormat == GameFormat::tournament;
    if (!kept) {
        MoneySummaryCalculator::RunningTotals allTime;
        handRepository->readMoneySummaryRows(std::nullopt, query, [&](std::vector<HandMoneySummaryRow> rows) {
            if (!chips) read.codes.add(rows);
            allTime.add(std::move(rows));
        });
        read.allTime = allTime.totals();
    }
    const ScopeTotals& totals = kept ? *kept : read;
    MoneySummarySnapshot summary;
    summary.allTime = totals.allTime;
    summary.currency = chips ? MoneyDisplayCurrency{MoneyDisplayCurrency::TournamentChips{}} : totals.codes.displayCurrency();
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
