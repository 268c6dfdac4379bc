// What the account start does with the published curriculum before "Preparing OXAPoker…" ends:
// PublishedCurriculum::init (the envelope parsed, both files decoded, every authoring rule,
// assembly, and the join with the shipped leak catalogue) for the curriculum the local service
// publishes, and for a generated one of 200 lessons (the authored lessons copied under new ids).
// The process's first build is reported apart from the warm repeats; peak resident memory too.

#include "../common/PeakMemory.h"
#include "application/academy/AuthoredCurriculum.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace oxa {
namespace {

const std::string& authoredEnvelope() {
    static const std::string envelope = testing::authoredCurriculumEnvelope(OXA_AUTHORED_CURRICULUM_DIR);
    return envelope;
}

// The authored lessons copied, round after round, under new ids until there are `count`.
const std::string& generatedEnvelope(size_t count) {
    static const std::string envelope = [count] {
        Json grown = Json::parse(authoredEnvelope());
        Json& structure = grown["structure"];
        Json& copy = grown["copy"];
        const Json lessons = structure["lessons"];
        for (size_t round = 1; structure["lessons"].size() < count; ++round) {
            for (const Json& original : lessons) {
                if (structure["lessons"].size() >= count) break;
                Json lesson = original;
                const std::string id = original["id"].get<std::string>() + ".copy" + std::to_string(round);
                lesson["id"] = id;
                for (Json& chapter : structure["chapters"]) {
                    if (chapter["id"] != lesson["chapterID"]) continue;
                    chapter["lessonIDs"].push_back(id);
                    lesson["order"] = chapter["lessonIDs"].size();
                }
                copy["lessons"][id] = copy["lessons"][original["id"].get<std::string>()];
                structure["lessons"].push_back(lesson);
            }
        }
        return grown.dump();
    }();
    return envelope;
}

const LeakSpecRegistry& shippedLeaks() {
    static const LeakSpecRegistry leaks = [] {
        const BundleLeakResourceLoader loader;
        return LeakSpecRegistry::load(loader, std::nullopt, "");
    }();
    return leaks;
}

void build(benchmark::State& state, const std::string& envelope) {
    const LeakSpecRegistry& leaks = shippedLeaks();
    size_t lessons = 0;
    for (auto _ : state) {
        const PublishedCurriculum published = PublishedCurriculum::init(envelope, leaks);
        lessons = published.catalog.curriculum().lessons.size();
        benchmark::DoNotOptimize(lessons);
    }
    state.counters["lessons"] = static_cast<double>(lessons);
    state.counters["envelope_KB"] = static_cast<double>(envelope.size()) / 1024.0;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void BM_FirstAuthoredCurriculum(benchmark::State& state) { build(state, authoredEnvelope()); }
BENCHMARK(BM_FirstAuthoredCurriculum)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AuthoredCurriculum(benchmark::State& state) { build(state, authoredEnvelope()); }
BENCHMARK(BM_AuthoredCurriculum)->Unit(benchmark::kMillisecond);

void BM_GeneratedCurriculum200(benchmark::State& state) { build(state, generatedEnvelope(200)); }
BENCHMARK(BM_GeneratedCurriculum200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
