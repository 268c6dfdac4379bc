// One keystroke in the help centre's search field: a search over the whole shipped catalogue,
// the generated leak topics included (they are rebuilt on every call). The process's first
// search is reported apart from the warm repeats; peak resident memory is reported too.

#include "../common/PeakMemory.h"
#include "application/help/HelpCatalogService.h"
#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/resources/BundleHelpResourceLoader.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace oxa {
namespace {

const HelpCatalogService& shippedHelp() {
    static const HelpCatalogService help = [] {
        const BundleLeakResourceLoader leaks;
        return HelpCatalogService(std::make_shared<StrategyPolicyEngine>(defaultStrategyPolicyProviders()),
                                  HelpCatalogRegistry(BundleHelpResourceLoader()),
                                  LeakCatalogService(LeakSpecRegistry::load(leaks, std::nullopt, ""),
                                                     LeakCopyRegistry::load(leaks)));
    }();
    return help;
}

using bench::peakResidentMegabytes;

// The typed text as it grows key by key, then a word that matches nothing.
const char* const queries[] = {"f", "fo", "fol", "fold", "folding", "zzzz"};

void search(benchmark::State& state) {
    const HelpCatalogService& help = shippedHelp();
    size_t topics = 0;
    for (auto _ : state) {
        topics = 0;
        for (const HelpSection& section : help.search(queries[state.range(0)])) topics += section.topics.size();
        benchmark::DoNotOptimize(topics);
    }
    state.SetLabel(queries[state.range(0)]);
    state.counters["topics_found"] = static_cast<double>(topics);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_FirstKeystroke(benchmark::State& state) { search(state); }
BENCHMARK(BM_FirstKeystroke)->Arg(0)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_Keystroke(benchmark::State& state) { search(state); }
BENCHMARK(BM_Keystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
