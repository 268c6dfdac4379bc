// What a player with a large account waits for, on generated PokerStars cash hands imported
// through the real folder scan (classification, parsing, de-duplication, sessions, storage):
//
// - BM_Import: the folder scan of the whole account into an empty database (hands per second);
// - BM_PostImportAnalysis: the analysis that follows it, over every hand, with the real profile
//   rebuild (nothing derived is kept yet: this is also the full re-analysis);
// - BM_AnalysisAfterNewHands: a later import of 1,000 new hands (not timed), then its analysis;
// - BM_RebuildScope: the dashboard's rebuild of the scope once the analysis has run;
// - BM_DashboardBuild: the dashboard snapshot as the service container builds it (analysis
//   coverage included), the first build of the process apart from the later ones;
// - BM_DashboardBreakdown: the first build's reads one by one, timed apart (not in the default
//   phases of scripts/bench-accounts).
//
// Each figure is meant for a process of its own (scripts/bench-accounts runs one per phase) and
// reports the process's peak memory. Generated folders and databases are kept between runs under
// $OXA_BENCH_ACCOUNTS (by default build/bench-accounts), one folder per account size; a phase copies
// the state it starts from, so re-measuring repeats no import or analysis. A state that is missing
// is made in a child process first, outside the figures.

#include "../common/StateCopies.h"
#include "../common/GeneratedHandHistories.h"
#include "../common/ProcessMemory.h"
#include "../common/StageCounters.h"
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportObservationSource.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"
#include "domain/session/SessionSource.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/profile/PlayerProfileServices.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"
#include "support/HugePageHeap.h"
#include "support/StageTimes.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr int handsPerFile = 1'000;
constexpr int newHands = 1'000;

const PokerIdentity& hero() {
    static const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-00000000A11C")},
                                        PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return identity;
}

AnalysisScope heroScope() { return AnalysisScope::forIdentity(hero(), GameFormat::cash); }

fs::path accountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

// The cached states of one account size.
struct AccountFolders {
    fs::path root;
    explicit AccountFolders(int hands) : root(accountsRoot() / fmt::format("{}", hands)) {}
    fs::path histories() const { return root / "histories"; }
    fs::path newHistories() const { return root / "new-hands"; }
    fs::path imported() const { return root / "imported"; }
    fs::path analysed() const { return root / "analysed"; }
    fs::path work() const { return root / "work"; }
};

// Runs `make` in a child process and waits for it, so that what it holds never shows in the
// parent's figures.
void inChildProcess(const char* what, const std::function<void()>& make) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int code = 0;
        try {
            make();
        } catch (const std::exception& error) {
            fmt::print(stderr, "{} failed: {}\n", what, error.what());
            code = 1;
        }
        std::_Exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(what) + " failed");
}

// Copies a cached state into the work folder, replacing what was there.
void copyState(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        bench::copyBenchState(entry.path(), to / entry.path().filename());
}

// The account's services as the service container builds them, over one database.
struct Account {
    AppDatabase database;
    std::shared_ptr<SQLiteHandRepository> hands;
    std::shared_ptr<SQLiteLeakRepository> leaks;
    std::shared_ptr<SQLiteDrillRepository> drills;
    LeakCatalogService catalogue;
    std::shared_ptr<SQLiteHandFactsStore> facts;
    std::optional<PostImportAnalysisService> analysis;
    std::optional<DashboardSnapshotBuilder> dashboard;
    std::unique_ptr<HandHistoryDirectoryScanner> scanner;

    class NoObservations final : public PostImportObservationSource {
    public:
        void record(const OxaPostImportObservationContext&) override {}
    };

    static LeakCatalogService shippedCatalogue() {
        const BundleLeakResourceLoader loader{ResourceBundle(fs::path(OXA_SOURCE_DIR) / "resources")};
        return LeakCatalogService(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
    }

    explicit Account(const fs::path& folder)
        : database(AppDatabase::open(folder / "db.sqlite")),
          hands(std::make_shared<SQLiteHandRepository>(database.writer)),
          leaks(std::make_shared<SQLiteLeakRepository>(database.writer)),
          drills(std::make_shared<SQLiteDrillRepository>(database.writer)), catalogue(shippedCatalogue()) {
        auto snapshots = std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.writer);
        const StatsService stats{hands};
        facts = makeHandFactsStore(database.writer, catalogue.specRegistry());
        analysis.emplace(AnalysisScopeResolver{hands},
                         makeLeakDetectionService(hands, leaks, stats, catalogue.specRegistry(), facts),
                         makePlayerProfileService(hands, leaks, snapshots, catalogue, facts),
                         std::make_shared<NoObservations>(), nullptr,
                         makeLeakTrendService(hands, leaks, drills, stats, catalogue.specRegistry(), facts));
        PlayerFocusPlanContextBuilder contextBuilder(hands, drills);
        contextBuilder.playerProfileContextProvider = std::make_shared<StoredPlayerProfileContextProvider>(snapshots);
        contextBuilder.handFacts = facts;
        dashboard.emplace(hands, leaks, std::make_shared<SQLiteImportFileRepository>(database.writer), drills,
                          PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue}, std::move(contextBuilder),
                          AnalysisScopeResolver{hands},
                          makeAnalysisCoverageService(hands, stats, catalogue.specRegistry(), facts));
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        scanner = std::make_unique<HandHistoryDirectoryScanner>(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.writer), adapter), nullptr,
            std::make_shared<SQLiteImportFileRepository>(database.writer), std::make_shared<DefaultHandHistoryTextLoader>(),
            classifier, adapter, std::make_shared<SystemClock>(), HandHistoryDirectoryScanner::ImportedHands::counted);
    }

    DirectoryScanSummary importFolder(const fs::path& folder) const {
        return scanner->scanFolder(folder, std::nullopt, hero(), false);
    }
};

void ensureHistories(const AccountFolders& folders, int hands) {
    const fs::path done = folders.root / "histories.complete";
    if (fs::exists(done)) return;
    fs::remove_all(folders.histories());
    fs::remove_all(folders.newHistories());
    HandHistoryWriter writer(20261214, 270'000'000'000LL, 0);
    writer.writeFolder(folders.histories(), "Vega", hands / handsPerFile, handsPerFile);
    writer.writeFolder(folders.newHistories(), "Lyra", newHands / handsPerFile, handsPerFile);
    std::ofstream{done} << "complete\n";
}

DirectoryScanSummary importInto(const fs::path& folder, const AccountFolders& folders) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Account account(folder);
    SQLitePokerIdentityRepository(account.database.writer).createIdentity(hero());
    return account.importFolder(folders.histories());
}

void ensureImported(const AccountFolders& folders, int hands) {
    ensureHistories(folders, hands);
    if (fs::exists(folders.imported() / "db.sqlite")) return;
    inChildProcess("importing the account", [&] {
        const auto summary = importInto(folders.work(), folders);
        if (summary.handsImported != hands) throw std::runtime_error("not every hand was imported");
        fs::rename(folders.work(), folders.imported());
    });
}

void ensureAnalysed(const AccountFolders& folders, int hands) {
    ensureImported(folders, hands);
    if (fs::exists(folders.analysed() / "db.sqlite")) return;
    inChildProcess("analysing the account", [&] {
        copyState(folders.imported(), folders.work());
        {
            Account account(folders.work());
            const auto result = account.analysis->analyzeAfterImportNow(hands, hero(), {GameFormat::cash});
            if (!result.didRun) throw std::runtime_error(result.message);
        }
        fs::rename(folders.work(), folders.analysed());
    });
}

void reportMemory(benchmark::State& state, const AnonymousMemoryPeak& anonymous) {
    state.counters["peak_rss_MB"] = peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}

void BM_Import(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const AccountFolders folders(hands);
    ensureHistories(folders, hands);
    const AnonymousMemoryPeak anonymous;
    DirectoryScanSummary summary;
    for (auto _ : state) summary = importInto(folders.work(), folders);
    reportStages(state);
    if (summary.handsImported != hands) state.SkipWithError("not every hand was imported");
    state.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(summary.handsImported), benchmark::Counter::kIsRate);
    reportMemory(state, anonymous);
    if (!fs::exists(folders.imported() / "db.sqlite") && summary.handsImported == hands)
        fs::rename(folders.work(), folders.imported());
}

// A phase that starts from a cached state: the state copied into the work folder, then the
// account opened on it, with the memory peak counted from here.
struct Phase {
    const int hands;
    const AccountFolders folders;
    const AnonymousMemoryPeak anonymous;
    std::optional<Account> account;

    Phase(const benchmark::State& state, bool analysed)
        : hands(static_cast<int>(state.range(0))), folders(hands) {
        if (analysed) ensureAnalysed(folders, hands);
        else ensureImported(folders, hands);
        copyState(analysed ? folders.analysed() : folders.imported(), folders.work());
        account.emplace(folders.work());
    }
};

void BM_PostImportAnalysis(benchmark::State& state) {
    Phase phase(state, false);
    PostImportAnalysisResult result;
    stage_times::reset();
    for (auto _ : state) result = phase.account->analysis->analyzeAfterImportNow(phase.hands, hero(), {GameFormat::cash});
    if (!result.didRun) state.SkipWithError(result.message.c_str());
    reportStages(state);
    state.counters["leaks"] = static_cast<double>(phase.account->leaks->fetchActiveLeaks(heroScope()).size());
    reportMemory(state, phase.anonymous);
}

void BM_AnalysisAfterNewHands(benchmark::State& state) {
    Phase phase(state, true);
    const auto imported = phase.account->importFolder(phase.folders.newHistories());
    if (imported.handsImported != newHands) state.SkipWithError("the new hands were not imported");
    PostImportAnalysisResult result;
    stage_times::reset();
    for (auto _ : state) result = phase.account->analysis->analyzeAfterImportNow(newHands, hero(), {GameFormat::cash});
    if (!result.didRun) state.SkipWithError(result.message.c_str());
    reportStages(state);
    reportMemory(state, phase.anonymous);
}

void BM_RebuildScope(benchmark::State& state) {
    Phase phase(state, true);
    for (auto _ : state) phase.account->analysis->rebuildScopeNow(heroScope());
    reportMemory(state, phase.anonymous);
}

void BM_DashboardBuild(benchmark::State& state) {
    Phase phase(state, true);
    std::vector<double> milliseconds;
    DashboardSnapshot snapshot;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        snapshot = phase.account->dashboard->build(heroScope());
        benchmark::DoNotOptimize(snapshot.moneySummary);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (snapshot.totalHands != phase.hands || !snapshot.analysisCoverage) {
        state.SkipWithError("the snapshot did not count every hand or has no coverage");
        return;
    }
    state.counters["first_build_ms"] = milliseconds.front();
    if (milliseconds.size() > 1)
        state.counters["later_builds_ms"] = std::accumulate(milliseconds.begin() + 1, milliseconds.end(), 0.0) /
                                            static_cast<double>(milliseconds.size() - 1);
    state.counters["active_leaks"] = snapshot.prioritizedLeakCount();
    reportMemory(state, phase.anonymous);
}

// Where the first dashboard build of a fresh process spends its time: the build's reads taken one
// by one in the order the builder takes them, each step's milliseconds and the anonymous memory
// peak after it as counters (the last build in the process, so every step is a first one).
void BM_DashboardBreakdown(benchmark::State& state) {
    Phase phase(state, true);
    const DashboardSnapshotBuilder& builder = *phase.account->dashboard;
    const AnalysisScope scope = heroScope();
    auto last = std::chrono::steady_clock::now();
    auto step = [&](const char* name) {
        const auto now = std::chrono::steady_clock::now();
        state.counters[fmt::format("{}_ms", name)] = std::chrono::duration<double, std::milli>(now - last).count();
        state.counters[fmt::format("{}_anon_MB", name)] = phase.anonymous.megabytes();
        last = now;
    };
    for (auto _ : state) {
        last = std::chrono::steady_clock::now();
        const std::string revision = phase.account->facts->revision(scope);
        step("a_facts");
        const LeakRepository::CurrentAndActiveLeaks leaks = builder.leakRepository->fetchCurrentAndActiveLeaks(scope);
        step("b_leaks");
        size_t activeSpots = 0;
        size_t allSpots = 0;
        std::unordered_set<Uuid> evidenceHands;
        for (const Leak& leak : leaks.active) {
            activeSpots += leak.evidenceSpots.size();
            for (const LeakEvidenceSpot& spot : leak.evidenceSpots) evidenceHands.insert(spot.handId);
        }
        for (const Leak& leak : leaks.current) allSpots += leak.evidenceSpots.size();
        state.counters["active_spots"] = static_cast<double>(activeSpots);
        state.counters["all_spots"] = static_cast<double>(allSpots);
        state.counters["evidence_hands"] = static_cast<double>(evidenceHands.size());
        last = std::chrono::steady_clock::now();
        const PlayerFocusPlanContext context = builder.focusPlanContextBuilder.build(leaks.active, scope, revision);
        step("c_focus_context");
        // How many of the active evidence spots the contexts kept with the facts answered for
        // (the focus plan's own kept summaries were made by the build above, so this reads again).
        {
            std::vector<const LeakEvidenceSpot*> spots;
            for (const Leak& leak : leaks.active)
                for (const LeakEvidenceSpot& spot : leak.evidenceSpots) spots.push_back(&spot);
            const SpotsByHand spotsByHand(spots);
            std::vector<std::optional<SpotContext>> built(spots.size());
            std::vector<char> resolved(spots.size(), 0);
            builder.focusPlanContextBuilder.keptSpotContexts(scope, spots, spotsByHand, built, resolved);
            state.counters["kept_spots_answered"] = static_cast<double>(std::count(resolved.begin(), resolved.end(), 1));
        }
        step("d_kept_spot_contexts_alone");
        const HandAnalysisQuery query{scope};
        benchmark::DoNotOptimize(builder.handRepository->countHands(query, std::nullopt) +
                                 builder.handRepository->countHands(query, SessionSource::imported));
        step("g_hand_counts");
        const auto sessions = builder.handRepository->fetchSessionSummaries(7, query);
        benchmark::DoNotOptimize(builder.handRepository->countSessions(query, SessionSource::imported) +
                                 builder.handRepository->countSessions(query, SessionSource::live));
        step("h_sessions");
        benchmark::DoNotOptimize(builder.importFileRepository->countFileStatusesForIdentity(*scope.pokerIdentityID));
        benchmark::DoNotOptimize(builder.importFileRepository->lastScanDateForIdentity(*scope.pokerIdentityID));
        benchmark::DoNotOptimize(builder.importFileRepository->fetchRecentFileStatusesForIdentity(*scope.pokerIdentityID, 1));
        step("i_files");
        benchmark::DoNotOptimize(builder.drillRepository->fetchDrillSessions(30, scope));
        benchmark::DoNotOptimize(builder.focusPlanContextBuilder.trainingState(leaks.active, scope));
        step("j_drills");
        if (!sessions.empty()) {
            size_t rows = 0;
            builder.handRepository->readMoneySummaryRows(sessions.front().session.id, query,
                                                         [&](std::vector<HandMoneySummaryRow> read) { rows += read.size(); });
            state.counters["newest_session_money_rows"] = static_cast<double>(rows);
        }
        step("k_newest_session_money");
        benchmark::DoNotOptimize(builder.scopeResolver.availableGameFormats(scope));
        step("l_game_formats");
        last = std::chrono::steady_clock::now();
        const AnalysisCoverageSnapshot coverage = builder.analysisCoverageService->coverageSnapshot(scope);
        step("e_coverage");
        benchmark::DoNotOptimize(context.spotContextSummariesByLeakID.size() + leaks.current.size() + coverage.checks.size());
        const DashboardSnapshot snapshot = builder.build(scope);
        step("f_whole_build_after");
        benchmark::DoNotOptimize(snapshot.moneySummary);
    }
    reportMemory(state, phase.anonymous);
}

BENCHMARK(BM_Import)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostImportAnalysis)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisAfterNewHands)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// 20,000 hands: the account scripts/drill-questions reads questions of (made by this phase).
BENCHMARK(BM_RebuildScope)->Arg(20'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardBuild)->Arg(100'000)->Arg(1'000'000)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardBreakdown)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    // The heap the application runs with.
    oxa::setUpApplicationHeap(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
