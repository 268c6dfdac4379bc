// Imports a folder of 100,000 generated PokerStars hands end to end (scan, load, classify,
// parse, hero filter, de-duplicate, group into sessions, store, record file statuses) into a
// fresh account database, then scans the unchanged folder again. Reports hands per second,
// the rescan time and the process's peak resident memory.

#include "../common/PeakMemory.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/HugePageHeap.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Integer division gives 100'000 / 1'000 = 100 files, so this must stay a multiple of
// handsPerFile. A remainder would never be written, and the hand count check in BM_ImportFolder
// would fail.
constexpr int totalHands = 100'000;
constexpr int handsPerFile = 1'000;

using bench::peakResidentMegabytes;

fs::path makeTemporaryFolder(const char* prefix) {
    // mkdtemp overwrites the six X characters in place, so the path is built in a writable string
    // whose final content is the name of the folder created.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A three-handed hand that reaches the river, 30 seconds after the one before.
std::string handText(int number) {
    using namespace std::chrono;
    // The last hand, number 99,999, falls 2,999,970 seconds after the start and is stamped
    // 2024/03/06 17:19:30. The ET suffix is only text: no time zone conversion takes place.
    const sys_seconds time = sys_days(year{2024} / February / 1) + seconds(30LL * number);
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    const std::string stamp = fmt::format("{}/{:02}/{:02} {:02}:{:02}:{:02} ET", static_cast<int>(date.year()),
                                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                          clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    // The arguments follow the placeholders by position, so a changed line of text needs its
    // argument moved too. Hand 1234 sits at table Vega 1 with Ann34 and Bob44, and a pair of
    // opponents comes back every 350 hands. The hand id is 64-bit and unique, so de-duplication
    // has no repeated id to drop. The amounts agree: Hero and Ann put in $0.05 each, which makes
    // the $0.10 pot once the river bet is returned. The closing blank lines separate one hand from
    // the next in a file.
    return fmt::format("PokerStars Hand #{}: Hold'em No Limit ($0.02/$0.05 USD) - {}\n"
                       "Table 'Vega {}' 9-max Seat #9 is the button\n"
                       "Seat 3: Hero ($5.00 in chips)\n"
                       "Seat 7: Ann{} ($5.00 in chips)\n"
                       "Seat 9: Bob{} ($5.00 in chips)\n"
                       "Hero: posts small blind $0.02\n"
                       "Ann{}: posts big blind $0.05\n"
                       "*** HOLE CARDS ***\n"
                       "Dealt to Hero [9h 8h]\n"
                       "Bob{}: folds\n"
                       "Hero: calls $0.03\n"
                       "Ann{}: checks\n"
                       "*** FLOP *** [Ts 7c 2h]\n"
                       "Hero: checks\n"
                       "Ann{}: checks\n"
                       "*** TURN *** [Ts 7c 2h] [Kd]\n"
                       "Hero: checks\n"
                       "Ann{}: checks\n"
                       "*** RIVER *** [Ts 7c 2h Kd] [6s]\n"
                       "Hero: bets $0.10\n"
                       "Ann{}: folds\n"
                       "Uncalled bet ($0.10) returned to Hero\n"
                       "Hero collected $0.10 from pot\n"
                       "*** SUMMARY ***\n"
                       "Total pot $0.10 | Rake $0\n"
                       "Board [Ts 7c 2h Kd 6s]\n"
                       "Seat 3: Hero (small blind) collected ($0.10)\n"
                       "Seat 7: Ann{} (big blind) folded on the River\n"
                       "Seat 9: Bob{} (button) folded before Flop (didn't bet)\n\n\n",
                       260000000000LL + number, stamp, number / handsPerFile, number % 50, number % 70, number % 50,
                       number % 70, number % 50, number % 50, number % 50, number % 50, number % 50, number % 70);
}

// The folder of generated files, written once per run.
const fs::path& handHistoryFolder() {
    // The static initializer runs on the first call only; later calls return the same path, so
    // both benchmarks read the same files.
    static const fs::path folder = [] {
        const fs::path created = makeTemporaryFolder("oxa-bench-import-hands-");
        for (int file = 0; file < totalHands / handsPerFile; ++file) {
            std::ofstream out(created / fmt::format("HH2024 Vega {:03}.txt", file), std::ios::binary);
            // File 3 holds hands 3000 to 3999, so hand ids and times rise through the files in
            // name order. The stream closes at the end of each pass, before a scan can read the
            // file.
            for (int hand = file * handsPerFile; hand < (file + 1) * handsPerFile; ++hand) out << handText(hand);
        }
        return created;
    }();
    return folder;
}

// A fresh account database and a scanner over it.
struct Account {
    // Members are initialized in declaration order: the folder has to exist before the database is
    // opened inside it.
    fs::path folder = makeTemporaryFolder("oxa-bench-import-db-");
    AppDatabase database = AppDatabase::open(folder / "db.sqlite");
    PokerIdentity hero{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "Hero"};
    std::unique_ptr<HandHistoryDirectoryScanner> scanner;

    Account() {
        SQLitePokerIdentityRepository identities(database.writer);
        // The identity is stored before any scan, because scan() passes this same hero to the
        // importer.
        identities.createIdentity(hero);
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        scanner = std::make_unique<HandHistoryDirectoryScanner>(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.writer), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.writer),
            std::make_shared<SQLiteImportFileRepository>(database.writer), std::make_shared<DefaultHandHistoryTextLoader>(),
            classifier, adapter);
    }
    ~Account() {
        // The scanner's services were built on the database writer, so they go first, then the
        // writer, and only then the folder holding the database file.
        scanner.reset();
        database.writer.reset();
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        fs::remove_all(folder, ignored);
    }

    // The name must match the "Hero" seat that handText writes.
    DirectoryScanSummary scan() const { return scanner->scanFolder(handHistoryFolder(), "Hero", hero, false); }
};

void BM_ImportFolder(benchmark::State& state) {
    // Generates the files before timing starts; otherwise the first scan would pay for writing
    // them.
    handHistoryFolder();
    int64_t hands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto account = std::make_unique<Account>();
        state.ResumeTiming();
        const DirectoryScanSummary summary = account->scan();
        state.PauseTiming();
        if (summary.handsImported != totalHands || summary.failedFiles != 0)
            state.SkipWithError(fmt::format("imported {} hands, {} files failed", summary.handsImported,
                                            summary.failedFiles)
                                    .c_str());
        hands += summary.handsImported;
        // Destroyed while the timer is paused, so deleting the database is not counted as import
        // time.
        account.reset();
        state.ResumeTiming();
    }
    // kIsRate divides the total by the measured time, which is wall-clock time because of
    // UseRealTime and leaves out the paused parts.
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_ImportFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RescanUnchangedFolder(benchmark::State& state) {
    // One account serves all the iterations, since a rescan needs the file statuses recorded by
    // the import below. Both steps come before the loop and are not timed.
    Account account;
    if (account.scan().handsImported != totalHands) state.SkipWithError("the first import failed");
    for (auto _ : state) {
        const DirectoryScanSummary summary = account.scan();
        // All 100 files must be recognized as unchanged; otherwise the time would include
        // importing again.
        if (summary.unchangedFiles != totalHands / handsPerFile) state.SkipWithError("a file was not unchanged");
    }
    // The peak covers the whole process, so it includes this function's own first import and any
    // benchmark that ran earlier.
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_RescanUnchangedFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    // The heap the application runs with.
    oxa::setUpApplicationHeap(argv);
    // Initialize removes the benchmark flags it recognizes from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The static path is only a name and its destruction deletes nothing, so the generated files
    // are removed here, after the last benchmark has read them.
    std::filesystem::remove_all(oxa::handHistoryFolder(), ignored);
    return 0;
}
