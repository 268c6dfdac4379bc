// The stored leak rows of a large account written together, as an analysis writes them: twelve
// leaks whose evidence texts run from a few to tens of megabytes (the argument is the megabytes
// of evidence in all: about 30 at 100,000 hands, 300 at a million). The rows are stored once,
// outside the timing, in a database file of their own.
// - BM_LeakRowsWrittenUnchanged: every row written unless it already holds its leak, which each
//   does (a re-analysis that changed nothing);
// - BM_LeakRowsWrittenGrown: every leak written with one spot in a hundred more (an analysis after
//   new hands).
// Each is meant for a fresh process; reports the process's peak resident memory.

#include "../common/PeakMemory.h"
#include "application/repositories/LeakRepository.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {
namespace {

// Each leak's share of the evidence, largest first, as the leaks of the generated accounts hold it.
constexpr double shares[] = {0.27, 0.15, 0.14, 0.09, 0.07, 0.06, 0.05, 0.05, 0.05, 0.04, 0.015, 0.015};
constexpr size_t bytesPerSpot = 330; // about what one spot below takes as text

using bench::peakResidentMegabytes;

Date day(int dayOfMonth) { return dateFromCivil(CivilDateTime{2024, 3, dayOfMonth, 12, 0, 0, 0}); }

std::vector<LeakEvidenceSpot> spots(size_t count, size_t seed) {
    std::vector<LeakEvidenceSpot> list;
    list.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        LeakEvidenceSpot spot{Uuid::random(),
                              Uuid::random(),
                              Street::flop,
                              DecisionOpportunityKind::facingOpen,
                              ActionType::call,
                              Position::bb,
                              {Card{Rank::nine, Suit::hearts}, Card{Rank::eight, Suit::hearts}},
                              {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::king, Suit::spades}},
                              1.5 + static_cast<double>((index + seed) % 97) / 8,
                              std::nullopt};
        if (index % 3 == 0)
            spot.villainPressure = LeakVillainPressure{Uuid::random(), "Villain", ActionType::raise, 2.5, std::nullopt};
        list.push_back(std::move(spot));
    }
    return list;
}

// The account's database with the identity and its twelve stored leaks, removed at exit.
struct StoredLeaks {
    std::filesystem::path folder;
    AppDatabase database;
    std::vector<Leak> leaks;

    explicit StoredLeaks(size_t megabytes) {
        char pattern[] = "/tmp/oxa-bench-leakwrites-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        database = AppDatabase::open(folder / "db.sqlite");
        const PokerIdentityID identity = PokerIdentityID::generate();
        database.writer->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, "
                               "legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
                               {identity.rawValue, std::string("pokerstars"), std::string("Hero"), std::string("Hero"),
                                std::string("Hero")});
        });
        SQLiteLeakRepository repository(database.writer);
        for (size_t index = 0; index < std::size(shares); ++index) {
            const auto count = static_cast<size_t>(shares[index] * static_cast<double>(megabytes << 20) / bytesPerSpot);
            Leak leak(Uuid::random(), identity, "Hero", GameFormat::cash, fmt::format("leak.{}", index),
                      LeakLifecycle::recurring, LeakFixState::awareness, day(1), day(2), 0.8, LeakSeverity::medium,
                      4.0, 30.0, LeakTargetBounds{10, 25}, static_cast<int64_t>(count * 4),
                      LeakSampleKind::opportunities, static_cast<int64_t>(count),
                      LeakEvidenceSet(spots(std::max<size_t>(count, 1), index)), 0, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
            repository.saveLeak(leak);
            leaks.push_back(std::move(leak));
        }
    }
    ~StoredLeaks() {
        database.writer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void run(benchmark::State& state, const std::vector<LeakRepository::LeakWrite>& writes, StoredLeaks& stored) {
    SQLiteLeakRepository repository(stored.database.writer);
    for (auto _ : state) repository.writeLeaks(writes);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_LeakRowsWrittenUnchanged(benchmark::State& state) {
    StoredLeaks stored(static_cast<size_t>(state.range(0)));
    std::vector<LeakRepository::LeakWrite> writes;
    for (const Leak& leak : stored.leaks) writes.push_back({LeakRepository::LeakWrite::Kind::updateUnlessStored, leak});
    run(state, writes, stored);
}
BENCHMARK(BM_LeakRowsWrittenUnchanged)->Arg(30)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LeakRowsWrittenGrown(benchmark::State& state) {
    StoredLeaks stored(static_cast<size_t>(state.range(0)));
    std::vector<LeakRepository::LeakWrite> writes;
    for (size_t index = 0; index < stored.leaks.size(); ++index) {
        Leak leak = stored.leaks[index];
        std::vector<LeakEvidenceSpot> grown = leak.evidenceSpots.storage();
        for (LeakEvidenceSpot& spot : spots(grown.size() / 100 + 1, index + 1)) grown.push_back(std::move(spot));
        leak.evidenceSpots = LeakEvidenceSet(std::move(grown));
        leak.sampleSize += 1;
        writes.push_back({LeakRepository::LeakWrite::Kind::update, std::move(leak)});
    }
    run(state, writes, stored);
}
BENCHMARK(BM_LeakRowsWrittenGrown)->Arg(30)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa


