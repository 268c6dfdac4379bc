// What the player waits for after "Start drill", over the analysed 100,000-hand account of
// scripts/bench-accounts, opened through the account's service container (its drill service,
// repositories, catalogue and shipped strategy packs):
//
// - the drill's generation through the drill training workflow (generation on the worker pool,
//   activation back on the main thread) for a leak of 200 evidence spots: the first start of
//   the process apart from the mean of five later ones;
// - that leak's drill availability, first and later (its count then kept);
// - the availability of the leaks the dashboard lists (up to eight, with their evidence as the
//   analysis stored it), asked together as the dashboard snapshot asks for them, then again as
//   the next refresh asks (the counts kept);
// - the process's peak resident and anonymous memory.
//
// The 200-spot leak is the first drillable active leak with at least 200 evidence spots, cut
// to its first 200 in the run's own copy of the account (outside the figures). The analysed
// state is copied into a temporary folder of the run's own, removed at exit; the cached state is
// never written.

#include "../common/ApplicationHeapMain.h"
#include "../common/ProcessMemory.h"
#include "app/container/ServiceContainer.h"
#include "application/drill/DrillTrainingWorkflow.h"
#include "infrastructure/database/AppDatabase.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace oxa {
namespace {

namespace fs = std::filesystem;

constexpr size_t drilledLeakSpots = 200;
constexpr size_t dashboardLeaks = 8;

AnalysisScope benchHeroScope() {
    const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-00000000A11C")},
                                 PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return AnalysisScope::forIdentity(identity, GameFormat::cash);
}

fs::path benchAccountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the workflow's start to its end on this thread's event loop, as the main thread would.
DrillSession startDrillOnMainThread(const DrillTrainingWorkflow& workflow, const std::string& leakId,
                                    const AnalysisScope& scope) {
    std::optional<DrillSession> started;
    std::exception_ptr error;
    QEventLoop loop;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            started = co_await workflow.start(leakId, scope, false, [] { return true; }, [](const DrillSession&) {});
        } catch (...) {
            error = std::current_exception();
        }
        loop.quit();
    };
    auto task = body();
    if (!started && !error) loop.exec();
    if (error) std::rethrow_exception(error);
    return *started;
}

// The account's own copy, removed at exit.
struct BenchAccountCopy {
    fs::path folder;
    explicit BenchAccountCopy(const fs::path& analysed) {
        char pattern[] = "/tmp/oxa-bench-drill-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        for (const auto& entry : fs::directory_iterator(analysed))
            fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
    }
    ~BenchAccountCopy() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

class NoUsageLog final : public UsageRecording {
public:
    void record(UsageEventKind, std::optional<std::string>, std::optional<std::map<std::string, std::string>>) override {}
};

void BM_DrillStart(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    const fs::path analysed = benchAccountsRoot() / fmt::format("{}", hands) / "analysed";
    if (!fs::exists(analysed / "db.sqlite")) {
        state.SkipWithError(fmt::format("no analysed account in {}: run scripts/bench-accounts {} first",
                                        analysed.string(), hands)
                                .c_str());
        return;
    }
    const bench::AnonymousMemoryPeak anonymous;
    const BenchAccountCopy copy(analysed);
    ServiceContainerCollaborators collaborators;
    collaborators.usageRecorder = std::make_shared<NoUsageLog>();
    collaborators.catalogResources = ResourceBundle(fs::path(OXA_SOURCE_DIR) / "resources");
    ServiceContainer container(AppDatabase::open(copy.folder / "db.sqlite"), std::nullopt, "", nullptr,
                               std::move(collaborators));
    const AnalysisScope scope = benchHeroScope();

    // The leak to drill, cut to its first 200 spots (not timed).
    const std::vector<Leak> active = container.leakRepository->fetchActiveLeaks(scope);
    std::optional<Leak> drilled;
    for (const Leak& leak : active) {
        const auto spec = container.leakCatalog.spec(leak.leakId);
        if (!spec || spec->trainingMode == LeakTrainingMode::reviewOnly) continue;
        if (leak.evidenceSpots.count() < drilledLeakSpots || leak.fixState != LeakFixState::awareness) continue;
        drilled = leak;
        break;
    }
    if (!drilled) {
        state.SkipWithError("no drillable leak with 200 evidence spots");
        return;
    }
    std::vector<LeakEvidenceSpot> spots(drilled->evidenceSpots.begin(),
                                        drilled->evidenceSpots.begin() + static_cast<long>(drilledLeakSpots));
    drilled->evidenceSpots = LeakEvidenceSet(std::move(spots));
    container.leakRepository->updateLeak(*drilled);

    const DrillTrainingWorkflow workflow{container.drillService, container.usageRecorder};
    std::vector<double> starts;
    size_t questions = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        questions = startDrillOnMainThread(workflow, drilled->leakId, scope).scenarios.size();
        starts.push_back(millisecondsSince(start));
    }
    std::vector<double> availabilities;
    DrillAvailability availability;
    for (int run = 0; run < 6; ++run) {
        const auto start = std::chrono::steady_clock::now();
        availability = container.drillService->availability(*drilled);
        availabilities.push_back(millisecondsSince(start));
    }
    // The dashboard's leaks, asked together as the dashboard snapshot asks, each with its stored
    // evidence; then again, as the next refresh asks (the counts kept).
    std::vector<Leak> listedLeaks = container.leakRepository->fetchActiveLeaks(scope);
    if (listedLeaks.size() > dashboardLeaks)
        listedLeaks.erase(listedLeaks.begin() + static_cast<long>(dashboardLeaks), listedLeaks.end());
    size_t listedSpots = 0;
    for (const Leak& leak : listedLeaks) listedSpots += leak.evidenceSpots.count();
    const size_t asked = listedLeaks.size();
    const auto listed = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(container.drillService->availabilities(listedLeaks, false));
    const double listedMilliseconds = millisecondsSince(listed);
    const auto relisted = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(container.drillService->availabilities(listedLeaks, false));
    const double relistedMilliseconds = millisecondsSince(relisted);

    if (questions == 0 || !availability.isTrainable) state.SkipWithError("the leak gave no drill");
    auto meanOfLater = [](const std::vector<double>& values) {
        return values.size() < 2 ? 0.0
                                 : std::accumulate(values.begin() + 1, values.end(), 0.0) /
                                       static_cast<double>(values.size() - 1);
    };
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["eligible"] = availability.eligibleScenarioCount;
    state.counters["first_start_ms"] = starts.front();
    state.counters["later_starts_ms"] = meanOfLater(starts);
    state.counters["first_availability_ms"] = availabilities.front();
    state.counters["later_availability_ms"] = meanOfLater(availabilities);
    state.counters["dashboard_leaks"] = static_cast<double>(std::min(asked, dashboardLeaks));
    state.counters["dashboard_leak_spots"] = static_cast<double>(listedSpots);
    state.counters["dashboard_availability_ms"] = listedMilliseconds;
    state.counters["dashboard_availability_again_ms"] = relistedMilliseconds;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    state.counters["peak_anon_MB"] = anonymous.megabytes();
}
BENCHMARK(BM_DrillStart)->Arg(100'000)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runInApplicationHeap(argc, argv); }
