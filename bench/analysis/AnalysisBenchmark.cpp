// Statistics and leak opportunities over 100,000 generated hands, and the peak memory of the
// process (getrusage ru_maxrss) once they are built.

#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/statistics/StatsService.h"
#include "../common/GeneratedHands.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace oxa;

// Times three uses of StatsService over one shared set of generated hands: statistics with a leak
// snapshot, statistics alone, and trends. Each benchmark fetches the hands before its timed loop,
// so generating them is never counted. The first two also report the process's peak memory
// afterwards.
constexpr int handCount = 100000;

const std::vector<ParsedHand>& hands() {
    // Built on the first call and kept until exit, so later benchmarks reuse the same hands and
    // the reference stays valid.
    static const std::vector<ParsedHand> generated = bench::generateHands(handCount);
    return generated;
}

// The peak never falls during a process, so a later benchmark's figure includes whatever earlier
// ones reached; run one alone with a filter to compare.
void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

void statisticsAndOpportunities(benchmark::State& state) {
    const auto& input = hands();
    const LeakOpportunityBuilder builder;
    size_t opportunities = 0;
    for (auto _ : state) {
        auto stats = StatsService::calculateStats("Hero", input);
        // The snapshot consumes the statistics, so they are recalculated in every iteration.
        auto snapshot = builder.makeSnapshot(std::move(stats), input);
        opportunities = snapshot.opportunities.size();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["hands"] = static_cast<double>(input.size());
    state.counters["opportunities"] = static_cast<double>(opportunities);
    reportPeakMemory(state);
}
BENCHMARK(statisticsAndOpportunities)->Unit(benchmark::kMillisecond)->Iterations(3);

void statisticsOnly(benchmark::State& state) {
    const auto& input = hands();
    for (auto _ : state) benchmark::DoNotOptimize(StatsService::calculateStats("Hero", input));
    reportPeakMemory(state);
}
BENCHMARK(statisticsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void statTrends(benchmark::State& state) {
    const auto& input = hands();
    for (auto _ : state) benchmark::DoNotOptimize(StatsService::statTrends(input));
}
BENCHMARK(statTrends)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
