// Opening a leak's deep dive as the application does: the analysed account of
// scripts/bench-accounts opened through the account's service container, and the snapshot of
// its leak with the most evidence spots built by the container's deep-dive service, once, in a
// fresh process (the first build of the process is what a player waits for).
//
// Reported: the whole build; then each step on its own, in the same process after the build
// (the evidence decisions' facts the analysis kept, and the summary made from them and the
// evidence hands' headers; then, as a build without kept facts makes them, evidence hands with
// their resolved decisions and situations; pattern chips; sessions; personalization; trend,
// which is now what the build kept); the spot count; the process's peak resident memory and
// the anonymous memory added by the build.
//
// The analysed state is read from $OXA_BENCH_ACCOUNTS (default build/bench-accounts) and copied
// into "deep-dive-opened" beside it when that folder is missing: the run that copies it opens
// the deep dive for the first time since the analysis (first_opening 1); runs that find it open
// it again in a new process, as a player does later, with what the earlier openings kept.
// With OXA_BENCH_LINK_STATES=1 "deep-dive-opened" is linked to the analysed state, which the
// runs then change: make it again (--fresh-analysis) before a new first opening.

#include "../common/ApplicationHeapMain.h"
#include "../common/ProcessMemory.h"
#include "../common/StateCopies.h"
#include "app/container/ServiceContainer.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/sessionreview/SessionReviewService.h"
#include "domain/identity/PokerIdentity.h"
#include "infrastructure/database/AppDatabase.h"
#include "support/HugePageHeap.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path accountsRoot() {
    if (const char* root = std::getenv("OXA_BENCH_ACCOUNTS"); root && *root) return root;
    return OXA_BENCH_ACCOUNTS_DIR;
}

class PrintingDeepDiveErrors final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        fmt::print(stderr, "error in {}: {}\n", context.operation, error.what());
    }
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LeakDeepDive(benchmark::State& state) {
    const fs::path analysed = accountsRoot() / fmt::format("{}", state.range(0)) / "analysed";
    if (!fs::exists(analysed / "db.sqlite")) {
        state.SkipWithError("no analysed account: run scripts/bench-accounts --phases=DashboardBuild first");
        return;
    }
    const fs::path opened = analysed.parent_path() / "deep-dive-opened";
    const bool firstOpening = !fs::exists(opened / "db.sqlite");
    if (firstOpening) {
        // Copied beside it and renamed, so that a copy cut short is never taken for the account.
        const fs::path copying = analysed.parent_path() / "deep-dive-opening";
        fs::remove_all(copying);
        fs::create_directories(copying);
        for (const auto& entry : fs::directory_iterator(analysed))
            bench::copyBenchState(entry.path(), copying / entry.path().filename());
        fs::remove_all(opened);
        fs::rename(copying, opened);
    }
    state.counters["first_opening"] = firstOpening ? 1 : 0;
    const AccountWorkspace workspace{"bench-player", opened};
    auto services = std::make_shared<const ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                             std::make_shared<PrintingDeepDiveErrors>());
    // The hero scripts/bench-accounts imports the account for.
    const PokerIdentity hero{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-00000000A11C")},
                             PokerSiteID::pokerStars, "Main", std::string("Hero")};
    const AnalysisScope scope = AnalysisScope::forIdentity(hero, GameFormat::cash);
    std::optional<Leak> chosen;
    // Read as the dashboard the page is opened from reads them (and the repository keeps them).
    const std::vector<Leak> active = services->leakRepository->fetchCurrentAndActiveLeaks(scope).active;
    for (const Leak& leak : active)
        if (!chosen || leak.evidenceSpots.storage().size() > chosen->evidenceSpots.storage().size()) chosen = leak;
    if (!chosen) {
        state.SkipWithError("the account has no active leak");
        return;
    }
    const Leak& leak = *chosen;
    const LeakDeepDiveService& deepDive = services->leakDeepDiveService;
    // The analysed account is made without the drill counts the application's analysis works
    // out for the leaks it writes (and keeps their evidence decisions' facts with): they are
    // made here first, untimed, as that analysis would have, and the heap trimmed as it ends.
    if (firstOpening) {
        services->drillService->availabilities(active, false);
        releaseFreeHeapPages();
    }

    const double residentBefore = bench::processStatusMegabytes("RssAnon");
    const bench::AnonymousMemoryPeak anonymous;
    std::optional<LeakDeepDiveSnapshot> snapshot;
    double buildMilliseconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        snapshot = deepDive.buildSnapshot(leak);
        buildMilliseconds = millisecondsSince(start);
    }
    const double addedMegabytes = anonymous.megabytes() - residentBefore;

    // The steps one by one, after the build: what the build reads where the analysis kept its
    // evidence decisions' facts, then the read of every evidence hand whole it makes otherwise.
    const AnalysisScope leakScope = LeakDeepDiveService::scope(leak);
    const auto& spots = leak.evidenceSpots.storage();
    auto start = Clock::now();
    const auto facts = deepDive.keptDecisionFacts ? deepDive.keptDecisionFacts(leak) : std::nullopt;
    state.counters["kept_facts_ms"] = millisecondsSince(start);
    state.counters["kept_facts"] = facts ? static_cast<double>(facts->size()) : 0;
    if (facts) {
        start = Clock::now();
        benchmark::DoNotOptimize(deepDive.handRepository->fetchHandHeadersWithIDs(
            LeakEvidenceService::evidenceHandIds(spots), HandAnalysisQuery{leakScope}));
        state.counters["headers_ms"] = millisecondsSince(start);
        start = Clock::now();
        benchmark::DoNotOptimize(deepDive.summaryOfKeptFacts(leak, leakScope, *facts));
        state.counters["kept_summary_ms"] = millisecondsSince(start);
    }
    start = Clock::now();
    const LeakDeepDiveService::EvidenceRead evidence = deepDive.readEvidence(spots, leakScope, leak.leakId);
    state.counters["evidence_ms"] = millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(LeakDeepDiveService::patternDimensions(evidence.decisions, evidence.situations));
    state.counters["patterns_ms"] = millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(SessionReviewService{deepDive.handRepository, deepDive.sessionRepository}.occurrencesOfEntries(
        evidence.decisions, leakScope));
    state.counters["sessions_ms"] = millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(deepDive.personalizationFrame(leak, evidence.spotContexts));
    state.counters["personalization_ms"] = millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(deepDive.trendService->trend(leak.leakId, leakScope));
    state.counters["trend_ms"] = millisecondsSince(start);

    state.counters["build_ms"] = buildMilliseconds;
    state.counters["spots"] = static_cast<double>(spots.size());
    state.counters["evidence_hands"] = static_cast<double>(evidence.hands.size());
    state.counters["sessions"] = static_cast<double>(snapshot->sessions.size());
    state.counters["trend_periods"] = snapshot->trend ? static_cast<double>(snapshot->trend->periods.size()) : 0;
    state.counters["added_anon_MB"] = addedMegabytes;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
}

BENCHMARK(BM_LeakDeepDive)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runInApplicationHeap(argc, argv); }
