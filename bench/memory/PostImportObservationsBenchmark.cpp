// What the coach's post-import observations add to the analysis a player waits for after an
// import, on the analysed account of scripts/bench-accounts opened through the account's own
// service container, in a fresh process: 1,000 new hands imported (not timed), then the
// container's analysis of them, whose recording of the observations of the scope is timed as a
// whole and writer by writer. Reported apart: the same recording again in the same process (a
// later import's), the same a month later (priority follow-ups written), and the leak-event
// writer given one regression and one improved retest for every active leak (more events than
// one import brings).
//
// The analysed state is read from $OXA_BENCH_ACCOUNTS (default build/bench-accounts) and copied
// into a temporary folder of the run's own, removed at exit. The analysis is awaited on the
// process's event loop, as the application awaits it.

#include "../common/LoopTasks.h"
#include "../common/OpenedAccount.h"
#include "../common/PrintingErrorReporter.h"
#include "../common/ProcessMemory.h"
#include "app/container/ServiceContainer.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/memory/DeterministicPostImportObservationSource.h"
#include "domain/identity/PokerIdentity.h"
#include "infrastructure/database/AppDatabase.h"
#include "support/StageTimes.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr int newHands = 1'000;

// The observation stages timed since the last reset, as counters with the prefix; with
// `everyStage` the stages inside them too (the reads' own), when nothing else ran since the reset.
void reportObservationStages(benchmark::State& state, const std::string& prefix, bool everyStage = false) {
    for (const auto& [name, milliseconds] : stage_times::totals()) {
        if (!everyStage && name.rfind("observations", 0) != 0 && name.rfind("coach observations", 0) != 0) continue;
        std::string counter = prefix + name + "_ms";
        std::replace_if(counter.begin(), counter.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        counter.erase(std::unique(counter.begin(), counter.end(), [](char a, char b) { return a == '_' && b == '_'; }),
                      counter.end());
        state.counters[counter] = milliseconds;
    }
}

void BM_PostImportObservations(benchmark::State& state) {
    const auto analysed = bench::analysedAccountOrSkip(state, static_cast<int>(state.range(0)));
    if (!analysed) return;
    const fs::path newHandsFolder = analysed->parent_path() / "new-hands";
    bench::TemporaryFolder folder;
    for (const auto& entry : fs::directory_iterator(*analysed))
        fs::copy(entry.path(), folder.path / entry.path().filename(), fs::copy_options::recursive);
    const AccountWorkspace workspace{"bench-player", folder.path};
    auto services = std::make_shared<const ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                             std::make_shared<bench::PrintingErrorReporter>());
    const auto analysis = std::dynamic_pointer_cast<PostImportAnalysisService>(services->postImportAnalysisService);
    const auto source = analysis ? std::dynamic_pointer_cast<DeterministicPostImportObservationSource>(
                                       analysis->postImportObservationSource())
                                 : nullptr;
    if (!source) {
        state.SkipWithError("the container does not write the coach's observations");
        return;
    }
    // The hero scripts/bench-accounts imports the account for.
    const PokerIdentity hero{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-00000000A11C")},
                             PokerSiteID::pokerStars, "Main", std::string("Hero")};
    const AnalysisScope scope = AnalysisScope::forIdentity(hero, GameFormat::cash);
    if (services->handHistoryScanner->scanFolder(newHandsFolder, std::nullopt, hero, false).handsImported != newHands) {
        state.SkipWithError("the new hands were not imported");
        return;
    }

    const double residentBefore = bench::processStatusMegabytes("RssAnon");
    const bench::AnonymousMemoryPeak anonymous;
    stage_times::reset();
    PostImportAnalysisResult result;
    double analysisMilliseconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        result = bench::awaitOnLoop(services->postImportAnalysisService->analyzeAfterImport(newHands, hero, {GameFormat::cash}));
        analysisMilliseconds = bench::millisecondsBetween(start, Clock::now());
    }
    if (!result.didRun) {
        state.SkipWithError(result.message.c_str());
        return;
    }
    state.counters["analysis_ms"] = analysisMilliseconds;
    reportObservationStages(state, "");

    // A later import's recording, in the same process: the same scope, no events.
    stage_times::reset();
    auto start = Clock::now();
    source->record(OxaPostImportObservationContext{scope, {}, true, SystemClock().now()});
    state.counters["later_record_ms"] = bench::millisecondsBetween(start, Clock::now());
    reportObservationStages(state, "later_", true);

    // A month later, when the focus leaks have waited on training past the grace period: each
    // priority follow-up written reads its leak whole, for its evidence hands.
    stage_times::reset();
    start = Clock::now();
    source->record(OxaPostImportObservationContext{scope, {}, true, SystemClock().now().addingSeconds(30 * 86'400)});
    state.counters["month_later_record_ms"] = bench::millisecondsBetween(start, Clock::now());
    reportObservationStages(state, "month_later_", true);

    // Every active leak regressed and retested at once.
    std::vector<LeakEvent> events;
    for (const Leak& leak : services->leakRepository->fetchActiveLeaks(scope)) {
        events.emplace_back(LeakEventTransitioned{leak, LeakLifecycle::resolved, LeakLifecycle::recurring});
        events.emplace_back(LeakEventRetested{leak, LeakRetestOutcome::improved});
    }
    start = Clock::now();
    source->leakEventWriter.write(events, SystemClock().now());
    state.counters["every_leak_events_ms"] = bench::millisecondsBetween(start, Clock::now());
    state.counters["every_leak_events"] = static_cast<double>(events.size());

    state.counters["observations"] = static_cast<double>(
        services->oxaObservationRepository->fetchObservations(1'000, scope, std::nullopt, std::nullopt).size());
    state.counters["added_anon_MB"] = anonymous.megabytes() - residentBefore;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
}
BENCHMARK(BM_PostImportObservations)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
