// What every coach turn and live snapshot push waits for on the GUI thread before the snapshot is
// built: the coach's snapshot inputs (the route, the hero, the availability of every app command
// judged for the coach, the dashboard's facts through their canonical form) as the account's
// coach integration gathers them, over the analysed 100,000-hand account of scripts/bench-accounts
// opened as the application opens it (a signed-in session, the account context with its coach,
// the start-up preparation, the dashboard loaded). The first push of the process is reported
// apart; of the later pushes, the median and the worst.
//
// Usage: oxa_bench_coach_snapshot_inputs [--benchmark_filter=...]; the account is read from
// $OXA_BENCH_ACCOUNTS (default build/bench-accounts) and copied into a folder of the run's own.

#include "../common/OpenedAccount.h"
#include "../common/ProcessMemory.h"
#include "app/coach/OxaAppSnapshotInputs.h"
#include "app/shell/AccountShell.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace oxa::bench {
namespace {

constexpr int laterPushes = 200;

void BM_CoachSnapshotInputs(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const auto analysed = bench::analysedAccountOrSkip(state, hands);
    if (!analysed) return;
    OpenedAccount account(*analysed);
    account.waitForStartup();
    const AuthenticatedAppContext& context = account.shell()->context();
    const std::shared_ptr<DashboardStore> store = context.dashboardStore;
    if (!OpenedAccount::runUntil(showingTimeoutMilliseconds, [&] { return store->snapshot() != nullptr; })) {
        state.SkipWithError("the dashboard did not load");
        return;
    }
    const AppSnapshotSource& source = *context.snapshotSource;
    for (auto _ : state) {
        std::vector<double> took;
        size_t commands = 0;
        size_t facts = 0;
        for (int run = 0; run <= laterPushes; ++run) {
            const Clock::time_point start = Clock::now();
            const OxaSnapshotInputs inputs = OxaAppSnapshotInputs::inputs(source);
            took.push_back(millisecondsBetween(start, Clock::now()));
            commands = inputs.commands.size();
            facts = inputs.facts.fields().size();
            benchmark::DoNotOptimize(inputs);
        }
        state.counters["first_ms"] = took.front();
        std::vector<double> later(took.begin() + 1, took.end());
        std::sort(later.begin(), later.end());
        state.counters["median_ms"] = later[later.size() / 2];
        state.counters["worst_ms"] = later.back();
        state.counters["commands"] = static_cast<double>(commands);
        state.counters["fact_fields"] = static_cast<double>(facts);
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytesOfProcess();
}
BENCHMARK(BM_CoachSnapshotInputs)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa::bench

int main(int argc, char** argv) { return oxa::bench::runWindowBenchmarks(argc, argv); }
