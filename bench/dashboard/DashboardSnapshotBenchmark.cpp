// The dashboard snapshot of one account's cash scope over 100,000 generated hands stored in a
// real account database, with the leaks a post-import analysis with the shipped catalogue left
// behind. The hands are stored and analysed once, outside the timing and the process. Measured: the whole
// build (money summary included) without and with the analysis-coverage service, the first
// build of the process apart from the later ones, and the money summary's own part (reading the
// rows and adding them up). Reports the process's peak resident memory, which counts the
// database file's pages mapped into it.

#include "../common/StoredAccountHands.h"
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace oxa {
namespace {

using namespace bench;

constexpr int totalHands = 100'000;
constexpr int handsPerSession = 1'000;

LeakCatalogService shippedCatalogueService() {
    const BundleLeakResourceLoader loader{ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")};
    return LeakCatalogService(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
}

// One account database for the whole run, filled and analysed once in a child process (so
// that the peak memory reported is the builds' own), removed at exit.
struct Account {
    std::filesystem::path folder;
    AppDatabase database;
    PokerIdentity identity = benchIdentity();
    AnalysisScope scope;

    Account() {
        char pattern[] = "/tmp/oxa-bench-dashboard-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("fork failed");
        if (child == 0) {
            int code = 0;
            try {
                fill();
            } catch (const std::exception& error) {
                fmt::print(stderr, "filling the account failed: {}\n", error.what());
                code = 1;
            }
            std::_Exit(code);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the account could not be filled");
        database = AppDatabase::open(folder / "db.sqlite");
    }
    ~Account() {
        database.writer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    void fill() const {
        AppDatabase filled = AppDatabase::open(folder / "db.sqlite");
        storeGeneratedCashHands(filled, identity, totalHands, handsPerSession);

        auto handRepository = std::make_shared<SQLiteHandRepository>(filled.writer);
        const PostImportAnalysisService analysis(
            AnalysisScopeResolver{handRepository},
            makeLeakDetectionService(handRepository, std::make_shared<SQLiteLeakRepository>(filled.writer),
                                     StatsService{handRepository}, shippedCatalogue()),
            std::make_shared<NoProfileService>(), std::make_shared<NoObservations>());
        const auto result = analysis.analyzeAfterImportNow(totalHands, identity, {GameFormat::cash});
        if (!result.didRun) throw std::runtime_error(result.message);
    }
};

Account& account() {
    static Account instance;
    return instance;
}

DashboardSnapshotBuilder builderOver(const Account& account, bool withCoverage) {
    auto hands = std::make_shared<SQLiteHandRepository>(account.database.writer);
    auto drills = std::make_shared<SQLiteDrillRepository>(account.database.writer);
    const LeakCatalogService catalogue = shippedCatalogueService();
    std::optional<AnalysisCoverageService> coverage;
    if (withCoverage) coverage = makeAnalysisCoverageService(hands, StatsService{hands}, shippedCatalogue());
    return DashboardSnapshotBuilder(hands, std::make_shared<SQLiteLeakRepository>(account.database.writer),
                                    std::make_shared<SQLiteImportFileRepository>(account.database.writer), drills,
                                    PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue},
                                    PlayerFocusPlanContextBuilder(hands, drills), AnalysisScopeResolver{hands},
                                    std::move(coverage));
}

void runBuild(benchmark::State& state, bool withCoverage) {
    const Account& stored = account();
    const DashboardSnapshotBuilder builder = builderOver(stored, withCoverage);
    DashboardSnapshot snapshot;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        snapshot = builder.build(stored.scope);
        benchmark::DoNotOptimize(snapshot.moneySummary);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (snapshot.totalHands != totalHands) {
        state.SkipWithError("the snapshot did not count every hand");
        return;
    }
    // The first build of a process also faults in the mapped file's pages and opens and
    // prepares the readers, which a running application pays once; so it is reported apart.
    if (milliseconds.size() > 1) {
        state.counters["first_build_ms"] = milliseconds.front();
        state.counters["later_builds_ms"] = std::accumulate(milliseconds.begin() + 1, milliseconds.end(), 0.0) /
                                            static_cast<double>(milliseconds.size() - 1);
    }
    state.counters["hands"] = snapshot.totalHands;
    state.counters["active_leaks"] = snapshot.prioritizedLeakCount();
    state.counters["played"] = snapshot.moneySummary.allTime.played;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_DashboardSnapshot(benchmark::State& state) { runBuild(state, false); }
BENCHMARK(BM_DashboardSnapshot)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DashboardSnapshotWithCoverage(benchmark::State& state) { runBuild(state, true); }
BENCHMARK(BM_DashboardSnapshotWithCoverage)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reads a scope's money rows as the builder does, batch by batch; answers how many there were.
size_t readMoneyRows(HandRepository& hands, const HandAnalysisQuery& query) {
    size_t count = 0;
    hands.readMoneySummaryRows(std::nullopt, query,
                               [&](std::vector<HandMoneySummaryRow> rows) { count += rows.size(); });
    return count;
}

// Where one build's time goes: each read of the builder timed on its own, in the builder's
// order, reported in milliseconds.
void BM_DashboardSnapshotSteps(benchmark::State& state) {
    const Account& stored = account();
    const DashboardSnapshotBuilder builder = builderOver(stored, false);
    const HandAnalysisQuery query{stored.scope};
    const PokerIdentityID& identity = *stored.scope.pokerIdentityID;
    std::vector<std::pair<const char*, double>> timings;
    const auto timed = [&](const char* name, const auto& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        timings.emplace_back(name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        timings.clear();
        std::vector<Leak> active;
        std::optional<PlayerFocusPlanContext> context;
        std::vector<SessionSummaryRow> sessions;
        timed("countHands", [&] { builder.handRepository->countHands(query, std::nullopt); });
        timed("countHandsImported", [&] { builder.handRepository->countHands(query, SessionSource::imported); });
        timed("sessionSummaries", [&] { sessions = builder.handRepository->fetchSessionSummaries(7, query); });
        timed("countSessions", [&] { builder.handRepository->countSessions(query, SessionSource::imported); });
        timed("countSessionsLive", [&] { builder.handRepository->countSessions(query, SessionSource::live); });
        timed("fileCount", [&] { builder.importFileRepository->countFileStatusesForIdentity(identity); });
        timed("tableInventory", [&] { builder.handRepository->fetchTableInventory(query); });
        timed("activeLeaks", [&] { active = builder.leakRepository->fetchActiveLeaks(stored.scope); });
        timed("focusContext", [&] { context = builder.focusPlanContextBuilder.build(active, stored.scope); });
        timed("makePlan", [&] { builder.focusPlanService.makePlan(*context); });
        timed("allLeaks", [&] { builder.leakRepository->fetchLeaks(stored.scope); });
        timed("drillSessions", [&] { builder.drillRepository->fetchDrillSessions(30, stored.scope); });
        timed("aggregateStats", [&] { builder.handRepository->fetchHeroAggregateStats(query); });
        const auto moneyTotals = [&](const std::optional<Uuid>& session) {
            MoneySummaryCalculator::RunningTotals totals;
            builder.handRepository->readMoneySummaryRows(
                session, query, [&](std::vector<HandMoneySummaryRow> rows) { totals.add(std::move(rows)); });
            return totals.totals();
        };
        timed("moneyRowsAllTime", [&] { readMoneyRows(*builder.handRepository, query); });
        timed("moneyTotalsAllTime", [&] { moneyTotals(std::nullopt); });
        timed("moneyLastSession", [&] { moneyTotals(sessions.front().session.id); });
        timed("availableFormats", [&] { builder.scopeResolver.availableGameFormats(stored.scope); });
        timed("lastScan", [&] {
            builder.importFileRepository->lastScanDateForIdentity(identity);
            builder.importFileRepository->fetchRecentFileStatusesForIdentity(identity, 1);
        });
    }
    for (const auto& [name, milliseconds] : timings) state.counters[name] = milliseconds;
}
BENCHMARK(BM_DashboardSnapshotSteps)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The all-time money summary alone: the rows' read, then the decoding and accounting.
void BM_MoneySummaryRowsRead(benchmark::State& state) {
    const Account& stored = account();
    SQLiteHandRepository hands(stored.database.writer);
    size_t rows = 0;
    for (auto _ : state) rows = readMoneyRows(hands, HandAnalysisQuery{stored.scope});
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MoneySummaryRowsRead)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MoneySummaryTotals(benchmark::State& state) {
    const Account& stored = account();
    const auto rows = SQLiteHandRepository(stored.database.writer)
                          .fetchMoneySummaryRows(std::nullopt, HandAnalysisQuery{stored.scope});
    const MoneySummaryCalculator calculator;
    for (auto _ : state) benchmark::DoNotOptimize(calculator.totals(rows));
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_MoneySummaryTotals)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
