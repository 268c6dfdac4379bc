// Stores 100,000 generated hands through the canonical import persistence into a database
// file, then reads them back through the hand queries. Reports stored hands per second, the
// time of each query and the process's peak resident memory.

#include "../common/PeakMemory.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "support/Uuid.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace oxa {
namespace {

// The storing loop makes whole calls, so this must stay a multiple of handsPerCall: 100,000 /
// 1,000 gives 100 calls. A call in turn makes 10 sessions of 100 hands, 1,000 sessions in all.
constexpr int totalHands = 100'000;
constexpr int handsPerCall = 1'000; // about one hand-history file per call
constexpr int handsPerSession = 100;
constexpr int opponentPool = 2'000;

using bench::peakResidentMegabytes;

// The identity's id is generated at run time, so it is made once and shared: the stored hands,
// their sessions and the queries must carry the same id or the queries would not match what was
// stored.
const PokerIdentity& hero() {
    static const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Hero1", "Hero1"};
    return identity;
}

HandAction action(Street street, const std::string& name, Position position, ActionType type,
                  std::optional<double> amount, bool isHero) {
    return HandAction{Uuid::random(), street, name, position, type, amount, false, isHero};
}

// A six-handed cash hand: blinds, a raise, a call, a flop bet and a fold; about the size of a
// parsed PokerStars hand.
ParsedHand generatedHand(int index, Date start) {
    // Indexed by seat number minus one, starting from the button, which matches buttonSeat = 1
    // below.
    static const Position seats[] = {Position::btn, Position::sb, Position::bb, Position::utg, Position::hj, Position::co};
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.pokerIdentityID = hero().id;
    hand.site = "PokerStars";
    // The running index keeps hand numbers distinct within a run, and the same index gives the
    // same number again, which the re-link benchmark uses. The LL suffix keeps the sum out of
    // 32-bit range.
    hand.handNumber = fmt::format("{}", 250'000'000'000LL + index);
    hand.timestamp = start.addingSeconds(index * 30.0);
    hand.sourceTimeZoneOffsetSeconds = -18000;
    hand.sourceTimeZoneAbbreviation = "ET";
    hand.tableName = fmt::format("Table {}", (index / handsPerSession) % 40);
    hand.tableSize = 6;
    hand.currencyCode = "USD";
    hand.blinds = Blinds{0.5, 1};
    hand.buttonSeat = 1;
    hand.heroUsername = hero().knownExportedNickname.value();
    // The hero moves one seat a hand and so passes through every position: index 8 gives 8 % 6 =
    // 2, seat 3, the big blind.
    hand.heroSeat = 1 + index % 6;
    hand.heroPosition = seats[index % 6];
    hand.heroHoleCards = std::vector<Card>{Card{Rank::ace, Suit::spades}, Card{Rank::king, Suit::hearts}};
    hand.board = {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::diamonds}, Card{Rank::ten, Suit::spades}};
    hand.finalStreet = Street::flop;
    hand.pot = 6.5;
    hand.rake = 0.25;
    hand.heroResult = (index % 3 == 0) ? 3.25 : -1.0;
    std::vector<std::string> names;
    for (int seat = 0; seat < 6; ++seat) {
        // Neighbouring seats lie 131 names apart in the pool, so six seats never share a name
        // within a hand. For index 8, seat 0 is Opponent56 and seat 1 is Opponent187. The product
        // stays below 700,000, well inside int.
        names.push_back(seat + 1 == hand.heroSeat ? hand.heroUsername
                                                  : fmt::format("Opponent{}", (index * 7 + seat * 131) % opponentPool));
        hand.players.push_back(HandPlayer{names.back(), seat + 1, seats[seat], 100.0 + seat, std::nullopt});
    }
    // Takes the zero-based index used for names and seats, while heroSeat counts from one.
    auto isHero = [&](int seat) { return seat + 1 == hand.heroSeat; };
    // In acting order: before the flop the small blind first and the button after the cutoff, on
    // the flop the hijack before the button. The hero's flag follows his seat, so over six hands
    // he takes each of these roles, from raiser to folding blind.
    hand.actions = {action(Street::preflop, names[1], seats[1], ActionType::postSmallBlind, 0.5, isHero(1)),
                    action(Street::preflop, names[2], seats[2], ActionType::postBigBlind, 1, isHero(2)),
                    action(Street::preflop, names[3], seats[3], ActionType::fold, std::nullopt, isHero(3)),
                    action(Street::preflop, names[4], seats[4], ActionType::raise, 3, isHero(4)),
                    action(Street::preflop, names[5], seats[5], ActionType::fold, std::nullopt, isHero(5)),
                    action(Street::preflop, names[0], seats[0], ActionType::call, 3, isHero(0)),
                    action(Street::preflop, names[1], seats[1], ActionType::fold, std::nullopt, isHero(1)),
                    action(Street::preflop, names[2], seats[2], ActionType::fold, std::nullopt, isHero(2)),
                    action(Street::flop, names[4], seats[4], ActionType::bet, 3.5, isHero(4)),
                    action(Street::flop, names[0], seats[0], ActionType::fold, std::nullopt, isHero(0))};
    return hand;
}

// Makes the handsPerCall hands from firstIndex on, grouped into sessions. Apart from the random
// ids, the same arguments give the same hands.
std::vector<CanonicalSessionBatch> generatedBatches(int firstIndex, Date start) {
    std::vector<CanonicalSessionBatch> batches;
    for (int index = firstIndex; index < firstIndex + handsPerCall; ++index) {
        // Counted from firstIndex, so the first pass always opens a batch and batches.back() below
        // is never called on an empty vector. No session spans two calls.
        if ((index - firstIndex) % handsPerSession == 0) {
            Session session;
            session.id = Uuid::random();
            session.pokerIdentityID = hero().id;
            // Equals the timestamp of the session's first hand, since both are computed from the
            // same index.
            session.startDate = start.addingSeconds(index * 30.0);
            session.site = "PokerStars";
            session.stakes = "$0.50/$1";
            session.currencyCode = "USD";
            batches.push_back(CanonicalSessionBatch{session, {}});
        }
        batches.back().hands.push_back(generatedHand(index, start));
    }
    return batches;
}

// One database file for the whole run, removed at exit.
struct StoredDatabase {
    std::filesystem::path folder;
    AppDatabase database;
    bool filled = false;

    StoredDatabase() {
        // Under TMPDIR when set, where SQLite also keeps its temporary files.
        std::string pattern = (std::filesystem::temp_directory_path() / "oxa-bench-repositories-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // mutable buffer, and pattern then holds the real folder. The database is opened only
        // afterwards because its file lives in that folder.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        database = AppDatabase::open(folder / "db.sqlite");
    }
    ~StoredDatabase() {
        // Lets go of the database before its files are deleted.
        database.writer.reset();
        std::error_code ignored;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the process.
        std::filesystem::remove_all(folder, ignored);
    }
};

// Created on first use, so a run that only lists the benchmarks makes no folder, and destroyed
// after main returns.
StoredDatabase& storedDatabase() {
    static StoredDatabase stored;
    return stored;
}

// Shared by the first storing and the re-link benchmark, so that regenerated hands get the
// timestamps of the stored ones. At 30 seconds a hand the account spans 3,000,000 seconds, nearly
// 35 days.
const Date startDate = Date::fromUnixSeconds(1'700'000'000);

// Stores all hands; the generation of each call's hands is not timed.
void storeAll(benchmark::State* state) {
    // A null state means that the hands are stored as preparation for another benchmark, with no
    // timer to pause.
    StoredDatabase& stored = storedDatabase();
    SQLiteCanonicalImportPersistence persistence(stored.database.writer);
    for (int first = 0; first < totalHands; first += handsPerCall) {
        if (state) state->PauseTiming();
        auto batches = generatedBatches(first, startDate);
        if (state) state->ResumeTiming();
        // The identity goes with the first call only; the hands of later calls refer to it by id.
        auto result = persistence.persistSessionBatches(batches, first == 0 ? std::optional<PokerIdentity>(hero()) : std::nullopt);
        // A short count would leave the later queries measuring a smaller database, so it stops
        // the run.
        if (result.insertedHands.size() != static_cast<size_t>(handsPerCall)) throw std::runtime_error("hands were not stored");
    }
    stored.filled = true;
}

// The ids of every stored hand, in storage order.
const std::vector<Uuid>& storedHandIDs() {
    // Read once and kept for the process, so the hands must be stored before the first call: a
    // list read from an empty database would stay empty.
    static const std::vector<Uuid> ids = [] {
        std::vector<Uuid> all;
        storedDatabase().database.writer->read([&](DatabaseConnection& connection) {
            auto statement = connection.prepare("SELECT id FROM hand ORDER BY rowid");
            while (statement.step())
                if (auto id = Uuid::parse(statement.columnText(0))) all.push_back(*id);
            return 0;
        });
        return all;
    }();
    return ids;
}

// Lets a read benchmark picked alone by a filter fill the database itself.
void ensureStored() {
    if (!storedDatabase().filled) storeAll(nullptr);
}

void BM_PersistSessionBatches(benchmark::State& state) {
    for (auto _ : state) {
        // Storing can be measured once per process, so a repetition is reported as skipped instead
        // of sending the same hand numbers again.
        if (storedDatabase().filled) {
            state.SkipWithError("the database is already filled");
            return;
        }
        storeAll(&state);
    }
    // As a rate, the count is divided by the measured time, which is real time here: 100,000 hands
    // in 20 seconds would read as 5,000.
    state.counters["hands_per_second"] = benchmark::Counter(totalHands, benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
// Must stay registered before the read benchmarks. They run in registration order, and one running
// earlier would fill the database and cause this one to be skipped.
BENCHMARK(BM_PersistSessionBatches)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

HandAnalysisQuery heroQuery() {
    return HandAnalysisQuery{AnalysisScope(hero().id, hero().heroUsername(), GameFormat::cash)};
}

// Runs one query per iteration. Storing comes before the loop and is not timed. The callable
// returns a number, whose last value is reported as rows. The memory peak covers the whole process
// so far, including the storing and earlier benchmarks, so it is not the cost of this query alone.
template <class Read>
void readBenchmark(benchmark::State& state, Read&& read) {
    ensureStored();
    SQLiteHandRepository repository(storedDatabase().database.writer);
    size_t items = 0;
    for (auto _ : state) {
        items = read(repository);
        benchmark::DoNotOptimize(items);
    }
    state.counters["rows"] = static_cast<double>(items);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

void BM_FetchHands(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) { return repository.fetchHands(heroQuery()).size(); });
}
BENCHMARK(BM_FetchHands)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The evidence case: a leak's spots name most of the hands, in spot order, many of them more
// than once.
void BM_FetchHandsWithIDs(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        static const std::vector<Uuid> evidence = [] {
            const std::vector<Uuid>& all = storedHandIDs();
            std::vector<Uuid> picked;
            // Keeps four of every seven indexes, 57,144 ids. Since 7919 shares no factor with
            // 100,000, the stride scatters them over the storage order without repeating one:
            // indexes 0, 1 and 2 take positions 0, 7919 and 15838.
            for (size_t index = 0; index < all.size(); ++index)
                if (index % 7 < 4) picked.push_back(all[(index * 7919) % all.size()]);
            // Repeats every tenth entry. The size is read again on each pass while the list grows,
            // so the loop also reaches its own copies and some ids appear three times: it adds
            // 6,350 entries and ends at 63,494. Appending an element of the same vector is allowed
            // even when it reallocates.
            for (size_t index = 0; index < picked.size(); index += 10) picked.push_back(picked[index]);
            return picked;
        }();
        return repository.fetchHandsWithIDs(evidence, heroQuery()).size();
    });
}
BENCHMARK(BM_FetchHandsWithIDs)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FetchRecentHands(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        return repository.fetchRecentHands(100, SessionSource::imported, heroQuery()).size();
    });
}
BENCHMARK(BM_FetchRecentHands)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CountHands(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        // Here rows is the count that the query returned, not a number of rows read.
        return static_cast<size_t>(repository.countHands(heroQuery(), SessionSource::imported));
    });
}
BENCHMARK(BM_CountHands)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FetchHeroAggregateStats(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        return static_cast<size_t>(repository.fetchHeroAggregateStats(heroQuery()).totalHands);
    });
}
BENCHMARK(BM_FetchHeroAggregateStats)->UseRealTime()->Unit(benchmark::kMillisecond);

// The stored hands share 40 table names, 2,500 hands to a name, since a name comes back every 40
// sessions.
void BM_FetchTableInventory(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) { return repository.fetchTableInventory(heroQuery()).size(); });
}
BENCHMARK(BM_FetchTableInventory)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FetchSessionSummaries(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        return repository.fetchSessionSummaries(50, heroQuery()).size();
    });
}
BENCHMARK(BM_FetchSessionSummaries)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FetchMoneySummaryRows(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        return repository.fetchMoneySummaryRows(std::nullopt, heroQuery()).size();
    });
}
BENCHMARK(BM_FetchMoneySummaryRows)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FetchFilteredHands(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        HandFilter filter;
        filter.pokerIdentityID = hero().id;
        // The hero is on the button when the index divides by six, which holds for 16,667 of the
        // stored hands.
        filter.heroPosition = Position::btn;
        return repository.fetchFilteredHands(filter).size();
    });
}
BENCHMARK(BM_FetchFilteredHands)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LastHandDate(benchmark::State& state) {
    readBenchmark(state, [](SQLiteHandRepository& repository) {
        // The name occurs in the generated hands: index 1,431 puts it in seat 0, as 1,431 * 7 %
        // 2,000 = 17. Rows is 1 when a date was found and 0 otherwise.
        return static_cast<size_t>(repository.lastHandDate("Opponent17", "PokerStars").has_value());
    });
}
BENCHMARK(BM_LastHandDate)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PersistHandsInSessionRelink(benchmark::State& state) {
    // The live-play case: a grown file re-imported into its session re-links its stored hands
    // and recomputes the last-seen date of each of its players over the site's hands.
    ensureStored();
    SQLiteCanonicalImportPersistence persistence(storedDatabase().database.writer);
    // Makes indexes 0 to 999 again, of which the first session's 100 hands are used. They equal
    // stored hands in number, players and time but carry new random ids, as does the session.
    auto batches = generatedBatches(0, startDate);
    const CanonicalSessionBatch& batch = batches.front();
    for (auto _ : state) {
        auto result = persistence.persistHandsInSession(batch.session, batch.hands);
        benchmark::DoNotOptimize(result);
    }
    state.counters["hands"] = static_cast<double>(batch.hands.size());
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_PersistHandsInSessionRelink)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
