// The 25 standard leak metrics over the opportunities of 100,000 generated hands: cash metrics
// over cash hands, tournament metrics over tournament hands, with the shipped strategy packs
// answering the policy-backed metrics. The snapshots are built once, outside the timing.

#include "../common/GeneratedHands.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/statistics/StatsService.h"
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace oxa;

constexpr int handCount = 100000;

// The engine is built on the first call and shared by both benchmarks, so the strategy packs are
// read from the source tree's resources folder once per process. Both benchmarks reach it first
// through standardSpecs(), before their timed loops.
const LeakMetricEngine& engine() {
    static const LeakMetricEngine built(std::make_shared<const StrategyPolicyEngine>(makeStrategyPolicyProviders(
        BundleStrategyPolicyPackLoader(ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")))));
    return built;
}

// The first call builds the snapshots of both formats, whichever one is asked for, each from its
// own handCount hands. Later calls only look up the map, and a format outside the two built here
// makes at() throw.
const LeakAnalysisSnapshot& snapshot(GameFormat format) {
    static const std::map<GameFormat, LeakAnalysisSnapshot> snapshots = [] {
        std::map<GameFormat, LeakAnalysisSnapshot> built;
        for (const auto format : {GameFormat::cash, GameFormat::tournament}) {
            auto hands = bench::generateHands(handCount, format);
            // Each generated hand has its own hero; statistics are taken for one of the names.
            auto stats = StatsService::calculateStats(hands.front().heroUsername, hands);
            // The statistics must be taken before this line, because the hands are moved into the
            // snapshot and the vector is not usable afterwards.
            built.emplace(format, engine().makeSnapshot(std::move(stats), std::move(hands)));
        }
        return built;
    }();
    return snapshots.at(format);
}

// One leak per metric, with a configuration that every metric's validator accepts.
std::vector<LeakSpec> standardSpecs() {
    LeakMetricConfig config;
    config.street = "flop";
    config.positions = std::vector<std::string>{"BTN", "CO", "SB"};
    config.openerPositions = std::vector<std::string>{"CO", "BTN"};
    config.heroPosition = "BB";
    config.primaryPosition = "BTN";
    config.secondaryPosition = "CO";
    config.maxHeroStackBB = 25;
    std::vector<LeakSpec> specs;
    for (const auto& id : engine().registry.supportedMetricIDs()) {
        LeakSpec spec;
        spec.id = "bench." + id;
        spec.metricId = id;
        // rfind with position 0 matches only at the start of the id, so it is a prefix test: an id
        // that begins with "tournament_" is measured on tournament hands, and one that merely
        // contains the word later stays on cash.
        spec.gameFormat = id.rfind("tournament_", 0) == 0 ? GameFormat::tournament : GameFormat::cash;
        spec.threshold = LeakThreshold{0, 30, 50};
        spec.metricConfig = config;
        specs.push_back(std::move(spec));
    }
    return specs;
}

void allStandardMetrics(benchmark::State& state) {
    const auto specs = standardSpecs();
    // Forces the snapshots to be built here; otherwise the first evaluation would generate all the
    // hands inside the timed loop.
    for (const auto format : {GameFormat::cash, GameFormat::tournament}) snapshot(format);
    int64_t evidence = 0;
    for (auto _ : state) {
        // Reset for each iteration, so the counter reports the evidence of one pass over the
        // metrics and not the sum of three.
        evidence = 0;
        for (const auto& spec : specs) {
            const auto result = engine().evaluate(spec, snapshot(spec.gameFormat));
            evidence += static_cast<int64_t>(result.evidenceSpots.size());
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["metrics"] = static_cast<double>(specs.size());
    state.counters["opportunities"] = static_cast<double>(snapshot(GameFormat::cash).opportunities.size() +
                                                          snapshot(GameFormat::tournament).opportunities.size());
    state.counters["evidenceSpots"] = static_cast<double>(evidence);
}
BENCHMARK(allStandardMetrics)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each metric alone, to see which ones dominate.
void oneMetric(benchmark::State& state) {
    const auto specs = standardSpecs();
    // The benchmark argument is an index into the registry's order of ids, and at() throws if it
    // runs past the list.
    const auto& spec = specs.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(spec.metricId);
    const auto& input = snapshot(spec.gameFormat);
    int64_t sample = 0;
    for (auto _ : state) {
        const auto result = engine().evaluate(spec, input);
        sample = result.sampleSize;
        benchmark::DoNotOptimize(result);
    }
    state.counters["sampleSize"] = static_cast<double>(sample);
}
// DenseRange includes both ends, giving the 25 indices 0 to 24; it has to follow the registry when
// the number of supported metrics changes.
BENCHMARK(oneMetric)->DenseRange(0, 24)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
