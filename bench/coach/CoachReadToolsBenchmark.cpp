// What the player waits for while the coach reads the account, over the analysed 100,000-hand
// account of scripts/bench-accounts opened as the application opens it (a signed-in session, the
// account context, the start-up preparation, the dashboard loaded): the read tools "read_stats",
// "read_leaks" and "get_priority_focus" as the coach's tool requests run them (the live state
// taken on the GUI thread, the reading and computing on the worker pool), each from the request to
// its answer on the GUI thread, the first call of the process apart from the mean of five later
// ones; the longest the GUI thread kept a posted call waiting meanwhile (the watchdog of the
// window benchmarks); the dashboard's route facts as every coach turn from the dashboard builds
// them, first and the mean of 100 later builds; the profile's route facts, the first call apart
// from 100 later ones, with the time until the stored report is held and the GUI thread's longest
// wait meanwhile; the process's peak memory.
//
// Usage: oxa_bench_coach_read_tools [--benchmark_filter=...]; the account is read from
// $OXA_BENCH_ACCOUNTS (default build/bench-accounts) and copied into a folder of the run's own.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/coach/AppReadToolSources.h"
#include "app/commandcenter/AppRouteFactsSource.h"
#include "app/shell/AccountShell.h"
#include "application/coach/perception/OxaAppReadTools.h"
#include "application/coach/perception/RouteFactsEncoder.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace oxa::bench {
namespace {

constexpr int laterReads = 5;
constexpr int laterFacts = 100;

// One read as the tool exchange runs it, to its answer on this (the GUI) thread.
OxaToolReadResult readOnGuiThread(const OxaAppReadTools& tools, const std::string& name) {
    std::optional<OxaToolReadResult> answer;
    QEventLoop loop;
    auto body = [&]() -> QCoro::Task<void> {
        answer = co_await tools.dispatchReadTool(name, {}, nullptr);
        loop.quit();
    };
    auto running = body();
    if (!answer) loop.exec();
    return *answer;
}

// The mean of `count` builds of the facts, each timed on this thread.
template <class Build>
double timedBuilds(int count, const Build& build) {
    double total = 0;
    for (int run = 0; run < count; ++run) {
        const Clock::time_point start = Clock::now();
        const OxaSnapshotFacts built = build();
        total += millisecondsBetween(start, Clock::now());
        benchmark::DoNotOptimize(built);
    }
    return total / count;
}

void BM_CoachReadTools(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    const AnonymousMemoryPeak anonymous;
    OpenedAccount account(*analysed);
    account.waitForStartup();
    const AuthenticatedAppContext& context = account.shell()->context();
    const std::shared_ptr<DashboardStore> store = context.dashboardStore;
    if (!OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return store->snapshot() != nullptr; })) {
        state.SkipWithError("the dashboard did not load");
        return;
    }
    const std::shared_ptr<AppSettings> settings = context.settings;
    const OxaAppReadTools tools(makeAppReadToolSources(
        context.services, [settings] { return settings->analysisScope(); }, [store] { return store->snapshot(); }));
    const AppRouteFactsSource facts(*context.commandCenter);

    const MainThreadWatchdog watchdog;
    for (auto _ : state) {
        for (const char* name : {"read_stats", "read_leaks", "get_priority_focus"}) {
            std::vector<double> took;
            double longestBlock = 0;
            for (int run = 0; run <= laterReads; ++run) {
                const Clock::time_point start = Clock::now();
                const OxaToolReadResult answer = readOnGuiThread(tools, name);
                const Clock::time_point end = Clock::now();
                if (!std::holds_alternative<OxaToolReadResult::Ok>(answer.value)) {
                    state.SkipWithError(fmt::format("{} failed: {}", name,
                                                    std::get<OxaToolReadResult::Failed>(answer.value).reason)
                                            .c_str());
                    return;
                }
                took.push_back(millisecondsBetween(start, end));
                for (const auto& wait : watchdog.waitsBetween(start, end))
                    longestBlock = std::max(longestBlock, wait.milliseconds);
            }
            state.counters[fmt::format("{}_first_ms", name)] = took.front();
            state.counters[fmt::format("{}_later_ms", name)] =
                std::accumulate(took.begin() + 1, took.end(), 0.0) / laterReads;
            state.counters[fmt::format("{}_gui_block_ms", name)] = longestBlock;
        }

        const auto dashboardFacts = [&] {
            return RouteFactsEncoder::snapshotFacts(facts.dashboardFacts(), OxaFactsKind::dashboardHome);
        };
        state.counters["dashboard_facts_first_ms"] = timedBuilds(1, dashboardFacts);
        state.counters["dashboard_facts_later_ms"] = timedBuilds(laterFacts, dashboardFacts);

        // The profile's facts: the first call starts reading the stored report on the worker
        // pool and answers at once; once it is held, later calls answer from memory.
        const auto profileFacts = [&] {
            return RouteFactsEncoder::snapshotFacts(facts.playerProfileFacts(), OxaFactsKind::playerProfile);
        };
        const Clock::time_point asked = Clock::now();
        state.counters["profile_facts_first_ms"] = timedBuilds(1, profileFacts);
        if (!OpenedAccount::runUntil(showingTimeoutMilliseconds,
                                     [&] { return facts.playerProfileFacts().state == "populated"; })) {
            state.SkipWithError("the profile report was not read");
            return;
        }
        const Clock::time_point held = Clock::now();
        double longestBlock = 0;
        for (const auto& wait : watchdog.waitsBetween(asked, held)) longestBlock = std::max(longestBlock, wait.milliseconds);
        state.counters["profile_facts_later_ms"] = timedBuilds(laterFacts, profileFacts);
        state.counters["profile_report_held_ms"] = millisecondsBetween(asked, held);
        state.counters["profile_report_gui_block_ms"] = longestBlock;
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_CoachReadTools)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa::bench

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
