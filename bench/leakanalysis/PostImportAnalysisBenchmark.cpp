// The post-import leak analysis of one account over 100,000 generated cash hands stored in a
// real account database: detection and merge with the shipped leak catalogue and strategy
// packs, then the profile rebuild's hand load. The hands are stored once, outside the timing;
// the profile service and the coach's observations are no-op stand-ins. Reports the hands
// analysed and the process's peak resident memory.

#include "../common/StoredAccountHands.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace oxa {
namespace {

using namespace bench;

constexpr int totalHands = 100'000;
constexpr int handsPerSession = 1'000;

// One account database for the whole run, filled once, removed at exit.
struct Account {
    std::filesystem::path folder;
    AppDatabase database;
    PokerIdentity identity = benchIdentity();

    Account() {
        char pattern[] = "/tmp/oxa-bench-leakanalysis-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        database = AppDatabase::open(folder / "db.sqlite");
        storeGeneratedCashHands(database, identity, totalHands, handsPerSession);
    }
    ~Account() {
        database.writer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_PostImportAnalysis(benchmark::State& state) {
    static Account account;
    auto hands = std::make_shared<SQLiteHandRepository>(account.database.writer);
    auto leaks = std::make_shared<SQLiteLeakRepository>(account.database.writer);
    const PostImportAnalysisService service(AnalysisScopeResolver{hands},
                                            makeLeakDetectionService(hands, leaks, StatsService{hands}, shippedCatalogue()),
                                            std::make_shared<NoProfileService>(), std::make_shared<NoObservations>());
    size_t leakCount = 0;
    for (auto _ : state) {
        const auto result = service.analyzeAfterImportNow(totalHands, account.identity, {GameFormat::cash});
        if (!result.didRun) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        // Counting the stored leaks reads and decodes every row with its evidence: not part of
        // the analysis being measured.
        state.PauseTiming();
        leakCount = leaks->fetchAllLeaks(AnalysisScope::forIdentity(account.identity, GameFormat::cash)).size();
        state.ResumeTiming();
    }
    state.counters["hands"] = totalHands;
    state.counters["leaks"] = static_cast<double>(leakCount);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_PostImportAnalysis)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
