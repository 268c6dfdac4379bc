// One memory dream as the player's main thread runs it, apart from the coach's answer: 50
// proposals (adds, duplicates, updates, confirmations, replacements, expiries) applied over 200
// remembered facts of one scope, in a database file of its own. The facts are stored again
// before each run, outside the timing. The process's first run is reported apart (its
// statements are prepared then), with the thread's CPU time of each run and the peak resident
// memory.

#include "application/memory/MemoryDreamer.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include "../common/ApplicationHeapMain.h"
#include "../common/ProcessMemory.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace oxa {
namespace {

// CPU time used by the calling thread alone, so work done on other threads is not in it. Only the
// difference of two calls on the same thread means anything: 2 s and 500,000,000 ns read as 2500
// ms.
double threadCPUMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Stands in for the coach: it ignores the input and answers without suspending, so a dream pays
// only for copying the list.
class AnsweredProvider final : public MemorySynthesisProviding {
public:
    std::vector<MemoryMutation> proposals;
    // A copy each run: the promise moves from what it is given.
    QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput) override {
        co_return std::vector<MemoryMutation>(proposals);
    }
};

// Builds 200 facts with distinct texts and fresh random ids, spread evenly over the first six
// categories by index.
std::vector<UserMemory> facts(const PokerIdentityID& identity) {
    std::vector<UserMemory> list;
    for (int index = 0; index < 200; ++index) {
        UserMemory memory;
        memory.id = Uuid::random();
        memory.ownership = MemoryOwnership::scoped;
        memory.pokerIdentityID = identity;
        memory.gameFormat = GameFormat::cash;
        memory.heroUsername = "Ann";
        memory.category = allMemoryCategories[static_cast<size_t>(index % 6)];
        memory.content = fmt::format("Remembered fact number {} about spot {} and habit {}.", index, index * 7, index % 13);
        memory.confidence = 0.5 + (index % 5) / 10.0;
        // Every fourth fact, from index 0, is userStated: 50 of the 200, the other 150
        // chatDreamed.
        memory.provenance = {index % 4 ? MemoryProvenance::Source::chatDreamed : MemoryProvenance::Source::userStated,
                             std::nullopt};
        memory.createdAt = Date{static_cast<double>(index)};
        memory.updatedAt = memory.createdAt;
        memory.lastConfirmedAt = memory.createdAt;
        list.push_back(std::move(memory));
    }
    return list;
}

// Makes ten proposals of each of the five kinds below, chosen by index % 5. The list passed in
// must hold at least 149 facts, since the last target is 49 * 3 + 1 = 148.
std::vector<MemoryMutation> proposals(const std::vector<UserMemory>& stored) {
    std::vector<MemoryMutation> list;
    for (int index = 0; index < 50; ++index) {
        MemoryMutation proposal;
        proposal.category = allMemoryCategories[static_cast<size_t>(index % 6)];
        proposal.confidence = 0.8;
        // Steps of three give each proposal a different target, some of them userStated: proposal
        // 17, an update, aims at fact 52. The adds carry a target id as well.
        proposal.targetID = stored[static_cast<size_t>(index * 3 + 1)].id;
        switch (index % 5) {
        case 0: proposal.op = MemoryMutation::Operation::add; proposal.content = fmt::format("A new habit {} seen today.", index); break;
        // The duplicate case: fact 1 and proposal 1 have the same text and, as both take their
        // category from index % 6, the same category.
        case 1: proposal.op = MemoryMutation::Operation::add; proposal.content = stored[static_cast<size_t>(index)].content; break;
        case 2: proposal.op = MemoryMutation::Operation::update; proposal.content = fmt::format("Changed fact {}.", index); break;
        case 3: proposal.op = MemoryMutation::Operation::confirm; break;
        default: proposal.op = MemoryMutation::Operation::supersede; proposal.content = fmt::format("Replaced fact {}.", index);
        }
        list.push_back(std::move(proposal));
    }
    return list;
}

void BM_MemoryDreamOverAFullMemory(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // created.
    char pattern[] = "/tmp/oxa-bench-memory-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path folder = pattern;
    {
        // The database and everything that shares its writer live in this inner block, so they are
        // destroyed before the folder is removed below.
        AppDatabase database = AppDatabase::open(folder / "account.sqlite");
        const PokerIdentityID identity = PokerIdentityID::generate();
        database.writer->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, "
                               "legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
                               {identity.rawValue, "pokerstars", "Ann", "Ann", "Ann"});
        });
        auto repository = std::make_shared<SQLiteUserMemoryRepository>(database.writer);
        auto provider = std::make_shared<AnsweredProvider>();
        // The clock is fixed at 1000, later than the dates 0 to 199 of the facts, so the runs do
        // not depend on the real time.
        const MemoryDreamer dreamer{repository, provider, {}, [] { return Date{1000}; }};
        MemorySynthesisInput input;
        input.heroUsername = "Ann";
        input.scope = AnalysisScope(identity, "Ann", GameFormat::cash);
        std::vector<double> wall;
        std::vector<double> cpu;
        for (auto _ : state) {
            state.PauseTiming();
            // Each run changes the table, so it is emptied first; otherwise a later run would
            // start from what the earlier one left.
            database.writer->write([](DatabaseConnection& connection) { connection.execute("DELETE FROM user_memory", {}); });
            const auto stored = facts(identity);
            for (const auto& memory : stored) repository->insertMemory(memory);
            // The proposals must come from the same list that was just stored, because facts()
            // draws new ids each time and older targets would match nothing.
            provider->proposals = proposals(stored);
            state.ResumeTiming();
            // Timed by hand besides the library's own timing, since the first run and the median
            // of the later ones need a value for each run.
            const auto startWall = std::chrono::steady_clock::now();
            const double startCPU = threadCPUMilliseconds();
            MemoryDreamOutcome outcome;
            bool done = false;
            // The coroutine takes parameters and captures nothing: the lambda object is a
            // temporary that is gone after this statement, while parameters are kept in the
            // coroutine's frame. The referenced locals outlive it because the loop below waits for
            // the flag.
            [](const MemoryDreamer& running, MemorySynthesisInput given, MemoryDreamOutcome& into,
               bool& finished) -> QCoro::Task<void> {
                into = co_await running.run(std::move(given));
                // Set last, so the loop cannot end before the outcome has been assigned.
                finished = true;
            }(dreamer, input, outcome, done);
            while (!done) QCoreApplication::processEvents();
            // processEvents returns at once when nothing is pending, so any waiting in the loop
            // above is spent spinning and counts as CPU time too.
            cpu.push_back(threadCPUMilliseconds() - startCPU);
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startWall).count());
            benchmark::DoNotOptimize(outcome);
            state.counters["applied"] = static_cast<double>(outcome.added + outcome.updated + outcome.confirmed);
        }
        // Takes its values by copy, so sorting leaves the callers' run order intact. The list must
        // not be empty; 19 values give the tenth smallest, and an even count gives the upper of
        // the two middle ones.
        const auto median = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        state.counters["first_run_ms"] = wall.front();
        state.counters["first_run_cpu_ms"] = cpu.front();
        // With a single run there are no later ones, and both the median and the dereferenced
        // maximum would be taken from an empty range.
        if (wall.size() > 1) {
            state.counters["later_median_ms"] = median({wall.begin() + 1, wall.end()});
            state.counters["later_median_cpu_ms"] = median({cpu.begin() + 1, cpu.end()});
            state.counters["later_max_ms"] = *std::max_element(wall.begin() + 1, wall.end());
        }
        state.counters["peak_rss_MB"] = bench::peakResidentMegabytesOfProcess();
    }
    std::filesystem::remove_all(folder);
}
// Twenty fixed iterations give one first run and 19 later ones.
BENCHMARK(BM_MemoryDreamOverAFullMemory)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

int main(int argc, char** argv) { return oxa::bench::runInApplicationHeap(argc, argv); }
