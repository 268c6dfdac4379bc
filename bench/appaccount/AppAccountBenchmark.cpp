// What a player waits for on a large account, through the application's own wiring: the account
// opened as the application opens it (a signed-in session, the account context controller building
// the service container and the app model, the start-up preparation with its launch scan), and
// nothing assembled by hand.
//
// - BM_AppFirstImport: a new account's first import of the whole folder as the import setup runs
//   it: the preflight, then the import workflow (the folder scan, the post-import analysis) and
//   the dashboard refresh through the dashboard store; hands per second over all of it.
// - BM_AppNewHands: a file of 1,000 new hands put into the watched folder, which already holds the
//   account's files: the app model's automatic import (its preflight, the scan, the analysis and
//   the dashboard refresh) until the dashboard counts the new hands. The watcher's debounce is
//   reported apart (`debounce_ms`); `scan_to_dashboard_ms` is what follows it.
// - BM_AppNewFilesInTurn: a player's days, one after another: new files of 1,000 hands, each at a
//   table of six, put into the watched folder one at a time, each waited for until the dashboard counts it, as the
//   app runs it after the watcher's debounce (`file_<n>_ms`). The hands since the leaks'
//   baselines grow with every file, so a wait that grows with them shows here and not in
//   BM_AppNewHands; `last_over_first` is the last file's time over the first's, and the stage
//   counters are those of the last file (`first_ms_<stage>` those of the first). A long day at a
//   million hands, twenty files, shows whether the process's memory stays near what it holds:
//   after each file the resident set (`file_<n>_rss_MB`), of it the pages of mapped files
//   (`file_<n>_file_rss_MB`) and anonymous memory on huge pages (`file_<n>_anon_huge_MB`), and
//   what the heap has in use (`file_<n>_in_use_MB`); at the end
//   the allocator's pools (`heap_arenas`).
// - BM_AppDashboardRefresh: the service container's dashboard refresh workflow through a dashboard
//   store, as the app refreshes on start, on showing the tab and after an import: the first
//   refresh of the process (with where its time went) apart from the later ones.
// - BM_AppRefreshAfterAnalysis: the scope analysed again in full, as a forced refresh or a new
//   version of the analysis does it (not timed), then the container's dashboard refresh through a
//   dashboard store in the same process: the first refresh after the analysis
//   (`first_refresh_ms`, with where its time went) apart from the later ones.
// - BM_AppLaunchScan: the launch scan of the watched folder, every file of it imported before (by a
//   scan in a process of its own, on a new account) and unchanged since, through the service
//   container's scanner: the folder preflight (`preflight_ms`), then the rescan (`rescan_ms`). The
//   account that scan leaves is kept ("app-scanned"; scripts/bench-accounts --fresh-scan makes it
//   again, as a change to what a scan records needs).
//
// - BM_AppSignedInWithoutDictation: an account whose player never dictates, opened with the coach
//   as the application wires it and left idle after its start-up: its resident set
//   (`rss_MB`, `peak_rss_MB`), then the resident set once the English speech model is loaded as
//   the first dictation loads it (`after_first_dictation_rss_MB`).
//
// Each phase is meant for a process of its own (scripts/bench-accounts --phases=App...). The
// generated histories are those of the other account benchmarks (one folder per size under
// $OXA_BENCH_ACCOUNTS); the watched folder is made anew for every run from hard links to them, and
// the account the first import leaves is kept there ("app-imported") for the later phases, made in
// a child process first when it is missing.

#include "../common/GeneratedHandHistories.h"
#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/PrintingErrorReporter.h"
#include "../common/ProcessMemory.h"
#include "../common/StageCounters.h"
#include "app/appmodel/AppModel.h"
#include "app/container/ServiceContainer.h"
#include "app/platform/SpeechRecognizer.h"
#include "app/shell/AccountShell.h"
#include "application/appmodel/DashboardStore.h"
#include "application/autoimport/HandHistoryAutoImportController.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/HugePageHeap.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr int handsPerFile = 1'000;
constexpr int newHands = 1'000;
constexpr int laterRefreshes = 5;

const PokerIdentity& appHero() {
    static const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-00000000A11C")},
                                        PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return identity;
}

// The folders of one account size.
struct AppFolders {
    fs::path root;
    explicit AppFolders(int hands) : root(accountsRoot() / fmt::format("{}", hands)) {}
    fs::path histories() const { return root / "histories"; }
    fs::path newHistories() const { return root / "new-hands"; }
    fs::path newFilesInTurn() const { return root / "new-files"; }
    fs::path watched() const { return root / "app-watched"; }
    fs::path emptyAccount() const { return root / "app-empty"; }
    fs::path imported() const { return root / "app-imported"; }
    fs::path scanned() const { return root / "app-scanned"; }
};

void ensureAppHistories(const AppFolders& folders, int hands) {
    const fs::path done = folders.root / "histories.complete";
    if (fs::exists(done)) return;
    fs::remove_all(folders.histories());
    fs::remove_all(folders.newHistories());
    // The same generator and seed as the other account benchmarks.
    HandHistoryWriter writer(20261214, 270'000'000'000LL, 0);
    writer.writeFolder(folders.histories(), "Vega", hands / handsPerFile, handsPerFile);
    writer.writeFolder(folders.newHistories(), "Lyra", newHands / handsPerFile, handsPerFile);
    std::ofstream{done} << "complete\n";
}

// Files of 1,000 hands each that come after every hand of the account and of its new-hands file,
// for putting into the watched folder one at a time.
void ensureNewFilesInTurn(const AppFolders& folders, int hands, int files) {
    const fs::path done = folders.root / fmt::format("new-files-{}-six-seats.complete", files);
    if (fs::exists(done)) return;
    fs::remove_all(folders.newFilesInTurn());
    // A hand takes at most 45 seconds and a session break 600, so the account and its new-hands
    // file end before `hands` × 50 seconds.
    HandHistoryWriter writer(20261229, 280'000'000'000LL, static_cast<int64_t>(hands) * 50);
    // Every file at a table of six: a day's files at tables drawn of two, six or nine seats took
    // 0.6 to 1.3 MB of text each, and the first (heads-up) was the cheapest to import whatever the
    // account held.
    writer.setTableSeats({6});
    writer.writeFolder(folders.newFilesInTurn(), "Orion", files, handsPerFile);
    std::ofstream{done} << "complete\n";
}

// The watched folder holding the account's files and nothing else: hard links, so that sizes and
// modification times are those of the files imported.
void makeWatchedFolder(const AppFolders& folders) {
    fs::remove_all(folders.watched());
    fs::create_directories(folders.watched());
    for (const auto& entry : fs::directory_iterator(folders.histories()))
        fs::create_hard_link(entry.path(), folders.watched() / entry.path().filename());
}

// An account database holding the hero's poker account and nothing else.
void ensureEmptyAccount(const AppFolders& folders) {
    if (fs::exists(folders.emptyAccount() / "db.sqlite")) return;
    fs::create_directories(folders.emptyAccount());
    const AppDatabase database = AppDatabase::open(folders.emptyAccount() / "db.sqlite");
    SQLitePokerIdentityRepository(database.writer).createIdentity(appHero());
}

void inAppChildProcess(const char* what, const std::function<void()>& make) {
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

// The first import as the import setup runs it, over an account opened on `account`; answers the
// hands imported.
int firstImport(OpenedAccount& opened, const fs::path& folder) {
    const AuthenticatedAppContext& context = opened.shell()->context();
    const std::shared_ptr<ServiceContainer> services = context.services;
    const std::shared_ptr<DashboardStore> store = context.dashboardStore;
    const ImportPreflightResult preflight = services->handHistoryScanner->preflightDirectory(folder, "Hero", false, appHero());
    if (preflight.eligibleFiles == 0) throw std::runtime_error("the preflight found nothing to import");
    const auto scope = context.settings->analysisScope();
    auto readSnapshot = [store, workflow = services->dashboardRefreshWorkflow,
                         scope](DirectoryScanSummary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
        std::optional<stage_times::Stage> stage(std::in_place, "first import: dashboard refreshed");
        auto refreshing = store->refresh(workflow, scope, false, [] { return true; });
        const std::shared_ptr<const DashboardSnapshot> snapshot = co_await std::move(refreshing);
        stage.reset();
        co_return snapshot ? std::optional<DashboardSnapshot>(*snapshot) : std::nullopt;
    };
    const ImportWorkflowOutput<DashboardSnapshot> output =
        awaitOnLoop(services->importWorkflow->importDirectory(folder, false, "Hero", appHero(), readSnapshot));
    if (!output.snapshot) throw std::runtime_error("the dashboard was not refreshed");
    return output.summary.handsImported;
}

void ensureAppImported(const AppFolders& folders, int hands) {
    ensureAppHistories(folders, hands);
    if (fs::exists(folders.imported() / "db.sqlite")) return;
    ensureEmptyAccount(folders);
    inAppChildProcess("importing the account through the app", [&] {
        makeWatchedFolder(folders);
        const fs::path work = folders.root / "app-imported.work";
        {
            // Its own watched folder is empty, so that its launch scan imports nothing.
            OpenedAccount opened(folders.emptyAccount());
            opened.waitForStartup();
            if (firstImport(opened, folders.watched()) != hands) throw std::runtime_error("not every hand was imported");
            opened.keepAccountIn(work);
        }
        fs::rename(work, folders.imported());
    });
}

void reportAppMemory(benchmark::State& state, const AnonymousMemoryPeak& anonymous) {
    state.counters["peak_rss_MB"] = peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}

// A copy of a kept account, so that a run never changes what the next one starts from.
void copyAccount(const fs::path& from, const TemporaryFolder& to) {
    for (const auto& entry : fs::directory_iterator(from)) fs::copy(entry.path(), to.path / entry.path().filename());
}

// The container as the account context builds it, without the app model, whose start-up
// would refresh the dashboard first.
std::shared_ptr<ServiceContainer> openAccountServices(const fs::path& account) {
    return std::make_shared<ServiceContainer>(AppDatabase::open(account / "db.sqlite"), std::nullopt, "",
                                              std::make_shared<PrintingErrorReporter>());
}
std::shared_ptr<ServiceContainer> openAccountServices(const TemporaryFolder& account) {
    return openAccountServices(account.path);
}

// One dashboard refresh per iteration: the first and the mean of the later ones.
void timeDashboardRefreshes(benchmark::State& state, ServiceContainer& services, int hands, bool stagesOfFirst) {
    DashboardStore store;
    const AnalysisScope scope = AnalysisScope::forIdentity(appHero(), GameFormat::cash);
    std::vector<double> milliseconds;
    int counted = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const std::shared_ptr<const DashboardSnapshot> snapshot =
            awaitOnLoop(store.refresh(services.dashboardRefreshWorkflow, scope, false, [] { return true; }));
        milliseconds.push_back(millisecondsBetween(start, bench::Clock::now()));
        counted = snapshot ? snapshot->totalHands : 0;
        if (stagesOfFirst && milliseconds.size() == 1) reportStages(state);
    }
    if (counted != hands) state.SkipWithError("the dashboard did not count every hand");
    state.counters["first_refresh_ms"] = milliseconds.front();
    if (milliseconds.size() > 1)
        state.counters["later_refreshes_ms"] = std::accumulate(milliseconds.begin() + 1, milliseconds.end(), 0.0) /
                                               static_cast<double>(milliseconds.size() - 1);
}

void BM_AppFirstImport(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const AppFolders folders(hands);
    ensureAppHistories(folders, hands);
    ensureEmptyAccount(folders);
    makeWatchedFolder(folders);
    const AnonymousMemoryPeak anonymous;
    int imported = 0;
    const fs::path work = folders.root / "app-imported.work";
    for (auto _ : state) {
        OpenedAccount opened(folders.emptyAccount());
        opened.waitForStartup();
        stage_times::reset();
        const auto start = bench::Clock::now();
        imported = firstImport(opened, folders.watched());
        state.SetIterationTime(millisecondsBetween(start, bench::Clock::now()) / 1000.0);
        // What the import left serves the later phases.
        if (!fs::exists(folders.imported() / "db.sqlite") && imported == hands) opened.keepAccountIn(work);
    }
    if (fs::exists(work / "db.sqlite")) fs::rename(work, folders.imported());
    if (imported != hands) state.SkipWithError("not every hand was imported");
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(imported), benchmark::Counter::kIsRate);
    reportAppMemory(state, anonymous);
    reportStages(state);
}

// The imported account opened on its watched folder, once the start-up's launch scan found every
// file unchanged and the dashboard counts the account's hands.
class WatchingAccount {
public:
    WatchingAccount(const AppFolders& folders, int hands) : opened_(folders.imported(), folders.watched()) {
        opened_.waitForStartup();
        const auto& controllers = opened_.shell()->context().appModel->autoImportControllers();
        if (controllers.size() != 1) throw std::runtime_error("the watched folder has no automatic import");
        controller_ = controllers.begin()->second.get();
        OpenedAccount::runUntil(showingTimeoutMilliseconds,
                                [&] { return countedHands() == hands && !controller_->isScanning(); });
        if (countedHands() != hands) throw std::runtime_error("the dashboard does not count the account's hands");
    }

    const HandHistoryAutoImportController& controller() const { return *controller_; }
    int countedHands() const {
        const auto& snapshot = opened_.shell()->context().dashboardStore->snapshot();
        return snapshot ? snapshot->totalHands : 0;
    }

private:
    OpenedAccount opened_;
    const HandHistoryAutoImportController* controller_ = nullptr;
};

void BM_AppNewHands(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const AppFolders folders(hands);
    ensureAppImported(folders, hands);
    makeWatchedFolder(folders);
    const AnonymousMemoryPeak anonymous;
    const WatchingAccount watching(folders, hands);
    const HandHistoryAutoImportController& controller = watching.controller();
    const auto countedHands = [&] { return watching.countedHands(); };

    double debounce = 0;
    double afterDebounce = 0;
    for (auto _ : state) {
        stage_times::reset();
        const auto written = bench::Clock::now();
        for (const auto& entry : fs::directory_iterator(folders.newHistories()))
            fs::copy_file(entry.path(), folders.watched() / entry.path().filename());
        std::optional<bench::Clock::time_point> scanning;
        const bool shown = OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] {
            if (!scanning && controller.isScanning()) scanning = bench::Clock::now();
            return countedHands() == hands + newHands;
        });
        const auto done = bench::Clock::now();
        if (!shown || !scanning) state.SkipWithError("the dashboard did not count the new hands");
        else {
            debounce = millisecondsBetween(written, *scanning);
            afterDebounce = millisecondsBetween(*scanning, done);
        }
        state.SetIterationTime(afterDebounce / 1000.0);
    }
    state.counters["debounce_ms"] = debounce;
    state.counters["scan_to_dashboard_ms"] = afterDebounce;
    reportAppMemory(state, anonymous);
    reportStages(state);
    makeWatchedFolder(folders);
}

void BM_AppNewFilesInTurn(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const int files = static_cast<int>(state.range(1));
    const AppFolders folders(hands);
    ensureAppImported(folders, hands);
    ensureNewFilesInTurn(folders, hands, files);
    makeWatchedFolder(folders);
    const AnonymousMemoryPeak anonymous;
    const WatchingAccount watching(folders, hands);
    const HandHistoryAutoImportController& controller = watching.controller();
    const auto countedHands = [&] { return watching.countedHands(); };

    std::vector<fs::path> newFiles;
    for (const auto& entry : fs::directory_iterator(folders.newFilesInTurn())) newFiles.push_back(entry.path());
    std::sort(newFiles.begin(), newFiles.end());
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (const fs::path& file : newFiles) {
            stage_times::reset();
            const int expected = countedHands() + handsPerFile;
            fs::copy_file(file, folders.watched() / file.filename());
            std::optional<bench::Clock::time_point> scanning;
            const bool shown = OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] {
                if (!scanning && controller.isScanning()) scanning = bench::Clock::now();
                return countedHands() == expected && !controller.isScanning();
            });
            if (!shown || !scanning) {
                state.SkipWithError("the dashboard did not count a new file's hands");
                break;
            }
            milliseconds.push_back(millisecondsBetween(*scanning, bench::Clock::now()));
            state.counters[fmt::format("file_{}_ms", milliseconds.size())] = milliseconds.back();
            state.counters[fmt::format("file_{}_peak_rss_MB", milliseconds.size())] = peakResidentMegabytesOfProcess();
            state.counters[fmt::format("file_{}_rss_MB", milliseconds.size())] = processStatusMegabytes("VmRSS");
            state.counters[fmt::format("file_{}_file_rss_MB", milliseconds.size())] = processStatusMegabytes("RssFile");
            state.counters[fmt::format("file_{}_in_use_MB", milliseconds.size())] = heapInUseMegabytes();
            state.counters[fmt::format("file_{}_anon_huge_MB", milliseconds.size())] = anonymousHugePageMegabytes();
            // The leaks' progress, the part of the analysis that reads the hands since each baseline.
            for (const auto& [name, stageMilliseconds] : stage_times::totals())
                if (name == "progress windows")
                    state.counters[fmt::format("file_{}_progress_ms", milliseconds.size())] = stageMilliseconds;
            // The first file's stages apart from the last's (`ms_<stage>`).
            if (milliseconds.size() == 1)
                for (const auto& [name, stageMilliseconds] : stage_times::totals())
                    state.counters[stageCounterName("first_ms_", name)] = stageMilliseconds;
        }
        state.SetIterationTime(std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / 1000.0);
    }
    if (!milliseconds.empty()) state.counters["last_over_first"] = milliseconds.back() / milliseconds.front();
    state.counters["heap_arenas"] = heapArenaCount();
    reportAppMemory(state, anonymous);
    reportStages(state);
    makeWatchedFolder(folders);
}

void BM_AppDashboardRefresh(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const AppFolders folders(hands);
    ensureAppImported(folders, hands);
    const TemporaryFolder account;
    copyAccount(folders.imported(), account);
    const AnonymousMemoryPeak anonymous;
    const auto services = openAccountServices(account);
    stage_times::reset();
    timeDashboardRefreshes(state, *services, hands, true);
    reportAppMemory(state, anonymous);
}

void BM_AppRefreshAfterAnalysis(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const AppFolders folders(hands);
    ensureAppImported(folders, hands);
    const TemporaryFolder account;
    copyAccount(folders.imported(), account);
    const AnonymousMemoryPeak anonymous;
    const auto services = openAccountServices(account);
    const AnalysisScope scope = AnalysisScope::forIdentity(appHero(), GameFormat::cash);
    const auto analysisStart = bench::Clock::now();
    awaitOnLoop(services->postImportAnalysisService->rebuildScope(scope));
    state.counters["analysis_ms"] = millisecondsBetween(analysisStart, bench::Clock::now());
    stage_times::reset();
    timeDashboardRefreshes(state, *services, hands, true);
    reportAppMemory(state, anonymous);
}

// The account a scan alone leaves of the watched folder, with nothing read before it, made in a
// process of its own when it is missing.
void ensureAppScanned(const AppFolders& folders, int files) {
    if (fs::exists(folders.scanned() / "db.sqlite")) return;
    ensureEmptyAccount(folders);
    inAppChildProcess("scanning the watched folder", [&] {
        const fs::path work = folders.root / "app-scanned.work";
        fs::remove_all(work);
        fs::create_directories(work);
        for (const auto& entry : fs::directory_iterator(folders.emptyAccount()))
            fs::copy(entry.path(), work / entry.path().filename());
        {
            const auto services = openAccountServices(work);
            const DirectoryScanSummary imported = awaitOnLoop(
                services->handHistoryScanner->scanDirectory(folders.watched(), "Hero", appHero(), false));
            if (imported.importedFiles != files) throw std::runtime_error("not every file was imported");
        }
        fs::rename(work, folders.scanned());
    });
}

void BM_AppLaunchScan(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const int files = hands / handsPerFile;
    const AppFolders folders(hands);
    ensureAppHistories(folders, hands);
    // Hard links again: the same paths, sizes and modification times as the folder scanned.
    makeWatchedFolder(folders);
    ensureAppScanned(folders, files);
    const TemporaryFolder account;
    copyAccount(folders.scanned(), account);
    // The copy (gigabytes at a million hands) written back before the clock starts, so that the
    // scan's reads and writes do not queue behind it.
    ::sync();
    const AnonymousMemoryPeak anonymous;
    const auto services = openAccountServices(account);
    double preflightMilliseconds = 0;
    double rescanMilliseconds = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const ImportPreflightResult preflight =
            services->handHistoryScanner->preflightDirectory(folders.watched(), "Hero", false, appHero());
        const auto preflown = bench::Clock::now();
        const DirectoryScanSummary rescan =
            awaitOnLoop(services->handHistoryScanner->scanDirectory(folders.watched(), "Hero", appHero(), false));
        const auto done = bench::Clock::now();
        preflightMilliseconds = millisecondsBetween(start, preflown);
        rescanMilliseconds = millisecondsBetween(preflown, done);
        state.SetIterationTime(millisecondsBetween(start, done) / 1000.0);
        if (preflight.unchangedFiles != files || rescan.unchangedFiles != files)
            state.SkipWithError("not every file was found unchanged");
    }
    state.counters["preflight_ms"] = preflightMilliseconds;
    state.counters["rescan_ms"] = rescanMilliseconds;
    reportAppMemory(state, anonymous);
}

void BM_AppSignedInWithoutDictation(benchmark::State& state) {
    const AppFolders folders(0);
    ensureEmptyAccount(folders);
    for (auto _ : state) {
        OpenedAccount opened(folders.emptyAccount());
        opened.waitForStartup();
        // Whatever the start-up left running settles first.
        OpenedAccount::runUntil(3'000, [] { return false; });
        state.counters["rss_MB"] = processStatusMegabytes("VmRSS");
        state.counters["peak_rss_MB"] = peakResidentMegabytesOfProcess();
        SpeechRecognizer recognizer;
        if (awaitOnLoop(recognizer.prepare()) != SpeechRecognizerStatus::ready)
            state.SkipWithError("the English speech model is not installed");
        state.counters["after_first_dictation_rss_MB"] = processStatusMegabytes("VmRSS");
    }
}

BENCHMARK(BM_AppSignedInWithoutDictation)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppFirstImport)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppNewHands)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppNewFilesInTurn)
    ->Args({100'000, 10})
    ->Args({1'000'000, 20})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppRefreshAfterAnalysis)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1 + laterRefreshes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppLaunchScan)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppDashboardRefresh)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1 + laterRefreshes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
