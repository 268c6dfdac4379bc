// The post-import leak analysis of one account over 100,000 generated cash hands stored in a
// real account database: detection and merge with the shipped leak catalogue and strategy
// packs, then the profile rebuild's hand load. The hands are stored once, outside the timing;
// the profile service and the coach's observations are no-op stand-ins. Reports the hands
// analysed and the process's peak resident memory.

#include "../common/GeneratedHands.h"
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

constexpr int totalHands = 100'000;
constexpr int handsPerSession = 1'000;
constexpr const char* heroName = "Hero";

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

class NoProfileService final : public PlayerProfileMaintaining {
public:
    void loadProfileReport(const AnalysisScope&) override {}
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope&, const std::vector<ParsedHand>&) override {
        return {};
    }
};

class NoObservations final : public PostImportObservationSource {
public:
    void record(const OxaPostImportObservationContext&) override {}
};

// The generated hands give each hand its own hero seat name; the hero's seat is renamed so
// that every hand belongs to the account's one nickname.
void claimForHero(ParsedHand& hand, const PokerIdentity& identity, int index) {
    const std::string seatName = hand.heroUsername;
    for (auto& player : hand.players) {
        if (player.username != seatName) continue;
        player.username = heroName;
        hand.heroSeat = player.seat;
    }
    for (auto& action : hand.actions)
        if (action.playerName == seatName) action.playerName = heroName;
    hand.heroUsername = heroName;
    hand.pokerIdentityID = identity.id;
    hand.site = "PokerStars";
    hand.handNumber = fmt::format("{}", 270'000'000'000LL + index);
    hand.tableName = fmt::format("Table {}", index / handsPerSession);
    hand.tableSize = 6;
    hand.currencyCode = "USD";
}

// One account database for the whole run, filled once, removed at exit.
struct Account {
    std::filesystem::path folder;
    AppDatabase database;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string(heroName)};

    Account() {
        char pattern[] = "/tmp/oxa-bench-leakanalysis-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        database = AppDatabase::open(folder / "db.sqlite");
        SQLitePokerIdentityRepository(database.writer).createIdentity(identity);
        auto hands = bench::generateHands(totalHands, GameFormat::cash);
        std::vector<CanonicalSessionBatch> batches;
        for (int index = 0; index < totalHands; ++index) {
            if (index % handsPerSession == 0) {
                Session session;
                session.id = Uuid::random();
                session.pokerIdentityID = identity.id;
                session.startDate = hands[static_cast<size_t>(index)].timestamp;
                session.site = "PokerStars";
                session.stakes = "$0.50/$1";
                session.currencyCode = "USD";
                batches.push_back(CanonicalSessionBatch{session, {}});
            }
            ParsedHand& hand = hands[static_cast<size_t>(index)];
            claimForHero(hand, identity, index);
            batches.back().hands.push_back(std::move(hand));
        }
        const auto stored = SQLiteCanonicalImportPersistence(database.writer).persistSessionBatches(batches, identity);
        if (stored.insertedHands.size() != static_cast<size_t>(totalHands)) throw std::runtime_error("hands were not stored");
    }
    ~Account() {
        database.writer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

LeakSpecRegistry shippedCatalogue() {
    const BundleLeakResourceLoader loader{ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")};
    return LeakSpecRegistry::load(loader, std::nullopt, "");
}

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
