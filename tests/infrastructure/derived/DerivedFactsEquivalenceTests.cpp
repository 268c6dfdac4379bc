// Everything the analysis and the dashboard work out through the derived facts of the hands
// must be exactly what a full recomputation over the stored hands gives. An account is imported
// in several steps through the real folder scan; before each analysis its database is copied to
// a reference account that has no derived facts, both are analysed alike (same clock), and
// every leak, statistic, profile, coverage and dashboard value is compared. Between steps the
// derived file is deleted, replaced by one of an older version, what detection kept of its
// blocks is damaged, and a stored hand is changed in place. Blocks are small here, so that each
// step adds up blocks kept by the steps before and counts the ones its hands touched.

#include "../bench/common/GeneratedHandHistories.h"
#include "../bench/common/GeneratedHands.h"
#include "application/dashboard/DashboardScopeTotals.h"
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/leakanalysis/EvidenceSpotsMark.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakTrendService.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/profile/PlayerProfileService.h"
#include "application/profile/ProfileHandSummary.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"
#include "application/spot/SpotContextBuilder.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/TemporaryDatabaseFolder.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/StageTimes.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace oxa {
namespace {

namespace fs = std::filesystem;

const PokerIdentity& derivedHero() {
    static const PokerIdentity identity{PokerIdentityID{*Uuid::parse("0B5E55ED-0000-4000-8000-0000000E0001")},
                                        PokerSiteID::pokerStars, "Main", std::string("Hero")};
    return identity;
}

const AnalysisScope derivedCashScope = AnalysisScope::forIdentity(derivedHero(), GameFormat::cash);
const AnalysisScope tournamentScope = AnalysisScope::forIdentity(derivedHero(), GameFormat::tournament);

constexpr size_t blockSize = 64;
// Small enough that every import brings several batches of stored hands up to date at once,
// read while the one before is worked out and the one before that written. A scope's first
// 1,000 cash hands are enough batches to be written without the facts' indexes, made once at
// the end; the later imports and the 600 tournament hands are not.
constexpr size_t deriveBatchSize = 96;

// One account database with the services of the analysis and the dashboard, with or without
// derived facts, on a clock that starts where the test says and ticks once per reading.
struct DerivedAccount {
    AppDatabase database;
    std::shared_ptr<SQLiteHandRepository> hands;
    std::shared_ptr<SQLiteLeakRepository> leaks;
    std::shared_ptr<SQLitePlayerProfileSnapshotRepository> snapshots;
    std::shared_ptr<SQLiteDrillRepository> drills;
    LeakCatalogService catalogue = testing::shippedLeakCatalogue();
    std::shared_ptr<SQLiteHandFactsStore> facts;
    std::shared_ptr<PlayerProfileService> profile;
    std::optional<PostImportAnalysisService> analysis;
    std::optional<AnalysisCoverageService> coverage;
    std::optional<DashboardSnapshotBuilder> dashboard;

    DerivedAccount(const fs::path& file, bool derived, double clockStart)
        : database(AppDatabase::open(file)), hands(std::make_shared<SQLiteHandRepository>(database.writer)),
          leaks(std::make_shared<SQLiteLeakRepository>(database.writer)),
          snapshots(std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.writer)),
          drills(std::make_shared<SQLiteDrillRepository>(database.writer)) {
        const LeakSpecRegistry& registry = catalogue.specRegistry();
        if (derived) facts = makeHandFactsStore(database.writer, registry, blockSize, deriveBatchSize);
        const auto clock = [ticks = std::make_shared<std::atomic<double>>(clockStart)] {
            return Date{ticks->fetch_add(1)};
        };
        const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
        profile = std::make_shared<PlayerProfileService>(hands, leaks, snapshots, StatsService{hands}, catalogue,
                                                         catalogue.leakPrioritizer(), PlayerProfileContextBuilder{},
                                                         clock, facts);
        analysis.emplace(AnalysisScopeResolver{hands},
                         LeakDetectionService(hands, leaks, StatsService{hands}, registry, engine, clock, {}, {}, facts),
                         profile, std::make_shared<NoObservations>());
        coverage.emplace(AnalysisCoverageService{hands, StatsService{hands}, registry, engine, facts});
        PlayerFocusPlanContextBuilder contextBuilder(hands, drills);
        contextBuilder.playerProfileContextProvider = std::make_shared<StoredPlayerProfileContextProvider>(snapshots);
        contextBuilder.handFacts = facts;
        dashboard.emplace(hands, leaks, std::make_shared<SQLiteImportFileRepository>(database.writer), drills,
                          PlayerFocusPlanService{catalogue.leakPrioritizer(), catalogue}, std::move(contextBuilder),
                          AnalysisScopeResolver{hands}, *coverage);
    }

    class NoObservations final : public PostImportObservationSource {
    public:
        void record(const OxaPostImportObservationContext&) override {}
    };

    DirectoryScanSummary importFolder(const fs::path& folder) const {
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        const HandHistoryDirectoryScanner scanner(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.writer), adapter), nullptr,
            std::make_shared<SQLiteImportFileRepository>(database.writer), std::make_shared<DefaultHandHistoryTextLoader>(),
            classifier, adapter);
        return scanner.scanFolder(folder, std::nullopt, derivedHero(), false);
    }
};

Leak withoutIdentifier(Leak leak) {
    leak.id = Uuid();
    return leak;
}

std::vector<Leak> storedLeaks(DerivedAccount& account, const AnalysisScope& scope) {
    std::vector<Leak> leaks;
    for (Leak& leak : account.leaks->fetchAllLeaks(scope)) leaks.push_back(withoutIdentifier(std::move(leak)));
    std::sort(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
    return leaks;
}

// The scope's stored leak rows as SQLite holds them (type and bytes of every column), their
// random ids aside, by leak id.
std::vector<std::vector<DatabaseValue>> storedLeakRows(DerivedAccount& account, const AnalysisScope& scope) {
    return account.database.writer->read([&](DatabaseConnection& connection) {
        std::vector<std::vector<DatabaseValue>> rows;
        for (const DatabaseRow& row :
             connection.fetchAll("SELECT * FROM leak WHERE gameFormat = ? ORDER BY leakId",
                                 {DatabaseValue(std::string(rawValue(scope.gameFormat)))})) {
            std::vector<DatabaseValue> values;
            for (int column = 0; column < row.columnCount(); ++column)
                if (row.columnName(column) != "id") values.push_back(row.columnValue(column));
            rows.push_back(std::move(values));
        }
        return rows;
    });
}

std::optional<PlayerProfileSnapshot> latestProfile(DerivedAccount& account, const AnalysisScope& scope) {
    auto stored = account.snapshots->fetchLatestSnapshot(scope);
    if (!stored) return std::nullopt;
    PlayerProfileSnapshot snapshot = stored->snapshot;
    snapshot.id = Uuid();
    snapshot.generatedAt = Date{0};
    return snapshot;
}

// The test's own folder: the derived account's database (copied to the reference one before
// each analysis) and the generated histories.
class DerivedFactsEquivalence : public ::testing::Test {
protected:
    testing::TemporaryDatabaseFolder folder;
    fs::path derivedFolder = folder.path() / "derived";
    fs::path referenceFolder = folder.path() / "reference";
    std::optional<DerivedAccount> derived;
    double clock = 800'000'000;

    void SetUp() override {
        fs::create_directories(derivedFolder);
        derived.emplace(derivedFolder / "db.sqlite", true, clock);
        SQLitePokerIdentityRepository(derived->database.writer).createIdentity(derivedHero());
    }

    // Writes `files` files of `hands` hands each, their clock starting at `start` seconds.
    fs::path histories(const std::string& name, int64_t firstNumber, int64_t start, int files, int hands) {
        const fs::path histories = folder.path() / name;
        bench::HandHistoryWriter(static_cast<uint32_t>(firstNumber), firstNumber, start)
            .writeFolder(histories, name, files, hands);
        return histories;
    }

    void closeDerived() { derived.reset(); }

    // Whether a stage of that name was timed since the last reset.
    static bool timed(std::string_view stage) {
        const auto totals = stage_times::totals();
        return std::any_of(totals.begin(), totals.end(), [&](const auto& timedStage) { return timedStage.first == stage; });
    }

    // The time summed in a stage of that name since the last reset; none when it was not timed.
    static std::optional<double> stageTotal(std::string_view stage) {
        for (const auto& [name, milliseconds] : stage_times::totals())
            if (name == stage) return milliseconds;
        return std::nullopt;
    }

    // The blocks of cash hands detection keeps in the derived file.
    int64_t keptCashBlocks() const {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        return file.fetchInt64("SELECT COUNT(*) FROM kept_block WHERE scope LIKE '%|cash'").value_or(0);
    }
    // The blocks of cash hands a profile rebuild keeps in the derived file.
    int64_t keptCashProfileBlocks() const {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        return file.fetchInt64("SELECT COUNT(*) FROM kept_profile_block WHERE scope LIKE '%|cash'").value_or(0);
    }
    void openDerived() { derived.emplace(derivedFolder / "db.sqlite", true, clock); }

    // Every block kept in the derived file, detection's and the profile's: by table, scope and
    // block, its identity and counts.
    using KeptBlocks = std::map<std::tuple<std::string, std::string, int64_t>, std::pair<std::string, std::string>>;
    KeptBlocks keptBlocks() const {
        KeptBlocks blocks;
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        for (const char* table : {"kept_block", "kept_profile_block"}) {
            auto statement = file.prepare(fmt::format("SELECT scope, block, identity, counted FROM {}", table));
            while (statement.step())
                blocks[{table, std::string(statement.columnTextView(0).value_or("")), statement.columnInt64(1)}] = {
                    std::string(statement.columnBlobView(2).value_or("")),
                    std::string(statement.columnBlobView(3).value_or(""))};
        }
        return blocks;
    }
    static int64_t countIn(const KeptBlocks& blocks, const std::string& table, GameFormat format) {
        return std::count_if(blocks.begin(), blocks.end(), [&](const auto& block) {
            return std::get<0>(block.first) == table && std::get<1>(block.first).ends_with(rawValue(format));
        });
    }

    // The key the focus plan's summaries of the scope are kept under, when any are kept.
    std::optional<std::string> keptFocusPlanRevision(const AnalysisScope& scope) const {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        return file.fetchText("SELECT revision FROM kept_result WHERE name = 'focus-plan-spot-contexts' AND scope LIKE ?",
                              {DatabaseValue(fmt::format("%|{}", rawValue(scope.gameFormat)))});
    }

    // Copies the derived account's database to a fresh reference account, analyses both from
    // the same clock and compares what the analyses stored and what the dashboard reads.
    void analyseAndCompare(int importedHands, const std::set<GameFormat>& formats) {
        closeDerived();
        fs::remove_all(referenceFolder);
        fs::create_directories(referenceFolder);
        fs::copy_file(derivedFolder / "db.sqlite", referenceFolder / "db.sqlite");
        openDerived();
        DerivedAccount reference(referenceFolder / "db.sqlite", false, clock);
        clock += 100'000;

        const auto derivedResult = derived->analysis->analyzeAfterImportNow(importedHands, derivedHero(), formats);
        const auto referenceResult = reference.analysis->analyzeAfterImportNow(importedHands, derivedHero(), formats);
        EXPECT_EQ(derivedResult.message, referenceResult.message);
        EXPECT_EQ(derivedResult.didRun, referenceResult.didRun);
        for (const AnalysisScope& scope : {derivedCashScope, tournamentScope}) {
            SCOPED_TRACE(std::string(rawValue(scope.gameFormat)));
            const auto derivedLeaks = storedLeaks(*derived, scope);
            EXPECT_EQ(derivedLeaks, storedLeaks(reference, scope));
            EXPECT_TRUE(storedLeakRows(*derived, scope) == storedLeakRows(reference, scope));
            EXPECT_EQ(latestProfile(*derived, scope), latestProfile(reference, scope));
            EXPECT_EQ(derived->snapshots->countSnapshots(scope), reference.snapshots->countSnapshots(scope));
            EXPECT_EQ(derived->coverage->coverageSnapshot(scope), reference.coverage->coverageSnapshot(scope));
            // An analysis after new hands kept the scope's totals, which every build reads back
            // (with none new and leaks stored, it finds its results current and counts nothing).
            if (importedHands > 0 && std::ranges::find(derivedResult.gameFormats, scope.gameFormat) != derivedResult.gameFormats.end()) {
                EXPECT_TRUE(derived->facts->keptResult(scope, DashboardScopeTotals::keptName,
                                                       derived->facts->facts(scope)->revision()));
            }
            // An analysis that ran kept the focus plan's spot-context summaries of the active
            // leaks it left, under the facts it measured, for the dashboard's build to read back.
            if (derivedResult.didRun &&
                std::ranges::find(derivedResult.gameFormats, scope.gameFormat) != derivedResult.gameFormats.end() &&
                !derived->leaks->fetchActiveLeaks(scope).empty()) {
                const auto kept = keptFocusPlanRevision(scope);
                ASSERT_TRUE(kept.has_value());
                EXPECT_TRUE(kept->starts_with(derived->facts->revision(scope) + "|")) << *kept;
                // The build finds them under its own key and works nothing out, so what the
                // comparison below reads is what the analysis kept.
                const auto before = stageTotal("focus plan: summaries made");
                derived->dashboard->focusPlanContextBuilder.build(derived->leaks->fetchActiveLeaks(scope), scope);
                EXPECT_EQ(stageTotal("focus plan: summaries made"), before);
            }
            const DashboardSnapshot referenceDashboard = reference.dashboard->build(scope);
            for (int build = 0; build < 2; ++build) compareDashboards(derived->dashboard->build(scope), referenceDashboard);
            compareProfileReports(*derived, reference, scope);
            compareFocusPlanContexts(*derived, reference, scope);
            if (scope.gameFormat == GameFormat::cash) {
                EXPECT_FALSE(derivedLeaks.empty());
                EXPECT_TRUE(std::any_of(derivedLeaks.begin(), derivedLeaks.end(),
                                        [](const Leak& leak) { return leak.progress.has_value(); }));
            }
        }
    }

    static void compareDashboards(const DashboardSnapshot& derived, const DashboardSnapshot& reference) {
        EXPECT_EQ(derived.totalHands, reference.totalHands);
        EXPECT_EQ(derived.importedHands, reference.importedHands);
        EXPECT_EQ(derived.analysisCoverage, reference.analysisCoverage);
        EXPECT_EQ(derived.moneySummary, reference.moneySummary);
        EXPECT_EQ(derived.totalProfit, reference.totalProfit);
        EXPECT_EQ(derived.averageBigBlind, reference.averageBigBlind);
        EXPECT_EQ(derived.playerProfileContext, reference.playerProfileContext);
        ASSERT_EQ(derived.tables.size(), reference.tables.size());
        for (size_t index = 0; index < derived.tables.size(); ++index) {
            const TableInventoryRow& table = derived.tables[index];
            const TableInventoryRow& expected = reference.tables[index];
            EXPECT_EQ(table.id(), expected.id());
            EXPECT_EQ(table.bigBlind, expected.bigBlind);
            EXPECT_EQ(table.currencyCode, expected.currencyCode);
            EXPECT_EQ(table.handCount, expected.handCount);
            EXPECT_EQ(table.sessionCount, expected.sessionCount);
            EXPECT_EQ(table.lastSeen, expected.lastSeen);
            EXPECT_EQ(table.sources, expected.sources);
        }
        ASSERT_EQ(derived.allLeaks.size(), reference.allLeaks.size());
        for (size_t index = 0; index < derived.allLeaks.size(); ++index)
            EXPECT_EQ(withoutIdentifier(derived.allLeaks[index]), withoutIdentifier(reference.allLeaks[index]));
        ASSERT_EQ(derived.focusPlan.prioritizedLeaks.size(), reference.focusPlan.prioritizedLeaks.size());
        EXPECT_EQ(derived.focusPlan.focusItems, reference.focusPlan.focusItems);
    }

    // The spot contexts of the active leaks' evidence: worked out, then read back as kept.
    static void compareFocusPlanContexts(DerivedAccount& derived, DerivedAccount& reference, const AnalysisScope& scope) {
        const auto expected =
            reference.dashboard->focusPlanContextBuilder.build(reference.leaks->fetchActiveLeaks(scope), scope);
        const auto leaks = derived.leaks->fetchActiveLeaks(scope);
        for (int build = 0; build < 2; ++build)
            EXPECT_EQ(derived.dashboard->focusPlanContextBuilder.build(leaks, scope).spotContextSummariesByLeakID,
                      expected.spotContextSummariesByLeakID);
    }

    static void compareProfileReports(DerivedAccount& derived, DerivedAccount& reference, const AnalysisScope& scope) {
        if (!derived.snapshots->fetchLatestSnapshot(scope)) return;
        const auto derivedReport = derived.profile->storedProfileReport(scope);
        const auto referenceReport = reference.profile->storedProfileReport(scope);
        EXPECT_EQ(derivedReport.pokerStatistics, referenceReport.pokerStatistics);
        EXPECT_EQ(derivedReport.pokerStatisticTrends, referenceReport.pokerStatisticTrends);
    }

    // Tournament hands stored directly (the generated histories are cash games).
    void storeTournamentHands(int count, double startSeconds) {
        auto generated = bench::generateHands(count, GameFormat::tournament);
        Session session;
        session.id = Uuid::random();
        session.pokerIdentityID = derivedHero().id;
        session.site = "PokerStars";
        session.gameFormat = GameFormat::tournament;
        session.startDate = Date{startSeconds};
        CanonicalSessionBatch batch{session, {}};
        for (size_t index = 0; index < generated.size(); ++index) {
            ParsedHand& hand = generated[index];
            const std::string seatName = hand.heroUsername;
            for (auto& player : hand.players)
                if (player.username == seatName) player.username = "Hero";
            for (auto& action : hand.actions)
                if (action.playerName == seatName) action.playerName = "Hero";
            hand.heroUsername = "Hero";
            hand.pokerIdentityID = derivedHero().id;
            hand.site = "PokerStars";
            hand.handNumber = fmt::format("{}", 290'000'000'000LL + static_cast<int64_t>(startSeconds) + index);
            hand.timestamp = Date{startSeconds + static_cast<double>(index / 3) * 40};
            batch.hands.push_back(std::move(hand));
        }
        SQLiteCanonicalImportPersistence(derived->database.writer).persistSessionBatches({batch}, derivedHero());
    }
};

// The numbers the derived file keeps the cash scopes' facts under.
constexpr std::string_view cashScopeIds = "SELECT id FROM scope_key WHERE scope LIKE '%|cash'";

// The generated histories are dated from 2024-01-01; hands "older than all stored ones" need
// room before the first import.
constexpr int64_t firstDay = 86'400 * 20;

TEST_F(DerivedFactsEquivalence, EveryValueEqualsAFullRecomputationAcrossImports) {
    // 1. A first import, hands of both formats.
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    storeTournamentHands(600, firstDay + 86'400 * 2);
    analyseAndCompare(1'600, {});

    // 2. More hands, later in time (the dashboard's totals carried on over them), then hands
    // older than all stored ones (the totals read again).
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 400)).handsImported, 400);
    stage_times::reset();
    analyseAndCompare(400, {GameFormat::cash});
    EXPECT_TRUE(timed("dashboard totals carried on"));
    EXPECT_FALSE(timed("dashboard totals read"));
    EXPECT_EQ(keptCashBlocks(), static_cast<int64_t>((1'400 + blockSize - 1) / blockSize));
    ASSERT_EQ(derived->importFolder(histories("Orion", 272'000'000'000, firstDay - 86'400 * 5, 1, 300)).handsImported, 300);
    stage_times::reset();
    analyseAndCompare(300, {GameFormat::cash});
    EXPECT_TRUE(timed("dashboard totals read"));

    // 3. The derived file deleted once hands older than the first ones were stored after them:
    // every hand worked out again at once, taken in the order of time, which is not the order
    // of the stored rows.
    closeDerived();
    fs::remove(derivedFolder / SQLiteHandFactsStore::fileName);
    openDerived();
    stage_times::reset();
    analyseAndCompare(1, {GameFormat::cash});
    EXPECT_TRUE(timed("facts indexed"));
    EXPECT_EQ(keptCashBlocks(), static_cast<int64_t>((1'700 + blockSize - 1) / blockSize));
    // The dashboard's totals added up from the rows as they were worked out.
    EXPECT_FALSE(timed("dashboard totals read"));
    EXPECT_FALSE(timed("dashboard totals carried on"));

    // 4. Few hands beside the scope's, later in time: the profile's sums of the facts are worked
    // out beside detection, from the blocks the rebuilds before kept and the new hands' facts.
    ASSERT_EQ(derived->importFolder(histories("Cetus", 273'000'000'000, firstDay + 86'400 * 8, 1, 100)).handsImported, 100);
    stage_times::reset();
    analyseAndCompare(100, {GameFormat::cash});
    EXPECT_TRUE(timed("profile: hands summed ahead"));
}

// A leak's trend measured over the derived facts, each hand read once, is the trend measured over
// the parsed hands: the same days, the same periods with the same counts and rates. What it
// measured is kept with the facts: a new service, or a new process, gives the same trend
// without reading a hand, until the facts, the calendar's zone or the drills' grouping change.
TEST_F(DerivedFactsEquivalence, EveryLeaksTrendOverTheFactsEqualsTheTrendOverTheHands) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 3, 1, 400)).handsImported, 400);
    ASSERT_EQ(derived->importFolder(histories("Orion", 272'000'000'000, firstDay - 86'400 * 4, 1, 300)).handsImported, 300);
    derived->analysis->analyzeAfterImportNow(1'700, derivedHero(), {GameFormat::cash});

    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
    const LeakSpecRegistry& registry = derived->catalogue.specRegistry();
    const std::vector<Leak> leaks = derived->leaks->fetchAllLeaks(derivedCashScope);
    ASSERT_FALSE(leaks.empty());
    // Every leak's trend over the facts against the one over the hands, in that zone, from new
    // services; `measured`: whether the facts were read for them or the kept trends served.
    const auto expectSameTrends = [&](const std::string& zone, std::optional<bool> measured, const std::string& step) {
        const LeakTrendService overHands(derived->hands, derived->leaks, derived->drills, StatsService{derived->hands},
                                         registry, engine, LeakTrendCalendar(zone));
        const LeakTrendService overFacts(derived->hands, derived->leaks, derived->drills, StatsService{derived->hands},
                                         registry, engine, LeakTrendCalendar(zone), derived->facts);
        size_t periods = 0;
        for (const Leak& leak : leaks) {
            stage_times::reset();
            const auto expected = overHands.trend(leak.leakId, derivedCashScope);
            const auto actual = overFacts.trend(leak.leakId, derivedCashScope);
            ASSERT_TRUE(expected) << step << leak.leakId;
            ASSERT_TRUE(actual) << step << leak.leakId;
            EXPECT_EQ(actual->periods, expected->periods) << step << leak.leakId;
            EXPECT_EQ(actual->trainingMarkers, expected->trainingMarkers) << step << leak.leakId;
            EXPECT_EQ(actual->minimumPeriodSample, expected->minimumPeriodSample) << step << leak.leakId;
            if (measured) {
                EXPECT_EQ(timed("trend ranges counted"), *measured) << step << leak.leakId;
                // A kept trend is found by the facts' revision, without every hand's key.
                if (!*measured) {
                    EXPECT_FALSE(timed("facts' keys listed")) << step << leak.leakId;
                }
            }
            periods += actual->periods.size();
        }
        EXPECT_GT(periods, leaks.size()) << step << "some leak's trend has more than one period";
    };
    expectSameTrends("UTC", true, "first: ");
    expectSameTrends("UTC", false, "kept: ");
    closeDerived();
    openDerived();
    expectSameTrends("UTC", false, "kept, in a new process: ");
    expectSameTrends("Asia/Tokyo", true, "another zone: ");
    expectSameTrends("Asia/Tokyo", false, "kept in another zone: ");

    // A drill completed just after each period's first hand: the periods of more than one day
    // are split.
    const LeakTrendService tokyo(derived->hands, derived->leaks, derived->drills, StatsService{derived->hands},
                                 registry, engine, LeakTrendCalendar("Asia/Tokyo"));
    for (const Leak& leak : leaks) {
        const std::optional<LeakTrend> untrained = tokyo.trend(leak.leakId, derivedCashScope);
        for (const LeakTrendPeriod& period : untrained->periods) {
            DrillSession session;
            session.id = Uuid::random();
            session.pokerIdentityID = derivedHero().id;
            session.heroUsername = "Hero";
            session.leakId = leak.leakId;
            session.startedAt = Date{period.startDate.secondsSinceReferenceDate + 1};
            session.completedAt = session.startedAt;
            derived->drills->saveDrillSession(session);
        }
    }
    // Measured again for the leaks whose periods the drills split.
    expectSameTrends("Asia/Tokyo", std::nullopt, "regrouped by drills: ");
    expectSameTrends("Asia/Tokyo", false, "regrouped by drills, kept: ");
    const LeakTrendService trained(derived->hands, derived->leaks, derived->drills, StatsService{derived->hands},
                                   registry, engine, LeakTrendCalendar("Asia/Tokyo"), derived->facts);
    EXPECT_FALSE(trained.trend(leaks.front().leakId, derivedCashScope)->trainingMarkers.empty());

    ASSERT_EQ(derived->importFolder(histories("Sirius", 273'000'000'000, firstDay + 86'400 * 5, 1, 200)).handsImported, 200);
    expectSameTrends("Asia/Tokyo", true, "new hands: ");
}

// An analysis that works every hand's facts out keeps each leak's trend, added up from what it
// counted over the pieces of days as it counted its blocks: the trend a deep dive reads next is
// the one measured over the hands, and it reads no hand for it. So after the facts are worked
// out again with stored leaks (a day cut at a baseline is read); a later import's few new facts
// leave the trends to the deep dive, measured as before.
TEST_F(DerivedFactsEquivalence, TrendsKeptByAnAnalysisOfEveryHandAreThoseMeasuredOverTheHands) {
    const std::string zone = "America/New_York"; // local midnight falls inside the first files
    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
    const LeakSpecRegistry& registry = derived->catalogue.specRegistry();
    const auto trendsOf = [&](DerivedAccount& account) {
        return std::make_shared<const LeakTrendService>(account.hands, account.leaks, account.drills,
                                                        StatsService{account.hands}, registry, engine,
                                                        LeakTrendCalendar(zone), account.facts);
    };
    const auto analyse = [&](int imported) {
        const auto clockOf = [ticks = std::make_shared<std::atomic<double>>(clock)] { return Date{ticks->fetch_add(1)}; };
        const PostImportAnalysisService keeping(
            AnalysisScopeResolver{derived->hands},
            LeakDetectionService(derived->hands, derived->leaks, StatsService{derived->hands}, registry, engine, clockOf,
                                 {}, {}, derived->facts),
            derived->profile, std::make_shared<DerivedAccount::NoObservations>(), nullptr, trendsOf(*derived));
        stage_times::reset();
        ASSERT_TRUE(keeping.analyzeAfterImportNow(imported, derivedHero(), {GameFormat::cash}).didRun);
    };
    const auto expectTrendsServed = [&](bool served, const std::string& step) {
        const std::vector<Leak> leaks = derived->leaks->fetchAllLeaks(derivedCashScope);
        ASSERT_FALSE(leaks.empty()) << step;
        const LeakTrendService overHands(derived->hands, derived->leaks, derived->drills, StatsService{derived->hands},
                                         registry, engine, LeakTrendCalendar(zone));
        size_t periods = 0;
        for (const Leak& leak : leaks) {
            stage_times::reset();
            const auto actual = trendsOf(*derived)->trend(leak.leakId, derivedCashScope);
            EXPECT_EQ(timed("trend ranges counted"), !served) << step << leak.leakId;
            const auto expected = overHands.trend(leak.leakId, derivedCashScope);
            ASSERT_TRUE(expected && actual) << step << leak.leakId;
            EXPECT_EQ(actual->periods, expected->periods) << step << leak.leakId;
            EXPECT_EQ(actual->trainingMarkers, expected->trainingMarkers) << step << leak.leakId;
            periods += actual->periods.size();
        }
        EXPECT_GT(periods, leaks.size()) << step << "some leak's trend has more than one period";
    };

    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    ASSERT_EQ(derived->importFolder(histories("Orion", 272'000'000'000, firstDay - 86'400 * 4, 1, 300)).handsImported, 300);
    analyse(1'300);
    EXPECT_TRUE(timed("blocks counted as worked out"));
    EXPECT_TRUE(timed("leak trends kept ahead"));
    EXPECT_FALSE(timed("trend ranges counted")) << "every day added up from its pieces";
    expectTrendsServed(true, "first analysis: ");

    // The facts worked out again from every row, the leaks stored with their baselines, new hands
    // on the day of the last stored one.
    closeDerived();
    fs::remove(derivedFolder / SQLiteHandFactsStore::fileName);
    openDerived();
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 3 * 3'600, 1, 400)).handsImported, 400);
    analyse(400);
    EXPECT_TRUE(timed("leak trends kept ahead"));
    expectTrendsServed(true, "facts worked out again: ");

    // A later import works out the new hands' facts alone: no pieces, no trend kept.
    ASSERT_EQ(derived->importFolder(histories("Sirius", 273'000'000'000, firstDay + 86'400 * 2, 1, 200)).handsImported, 200);
    analyse(200);
    EXPECT_FALSE(timed("blocks counted as worked out"));
    expectTrendsServed(false, "a later import: ");
}

// Totals added up from the rows every hand's facts were first worked out from, in both formats
// (tournament amounts are chips, of no currency), are kept and used by every later build, and
// carried on from as a full read's would be.
TEST_F(DerivedFactsEquivalence, DashboardTotalsAddedUpAsEveryHandIsWorkedOutEqualAFullRecomputation) {
    // Both scopes first looked at while the account is empty, as a new account's first dashboard
    // looks: the first import's hands are still every row the scopes' first facts read.
    for (const AnalysisScope& scope : {derivedCashScope, tournamentScope}) EXPECT_EQ(derived->facts->facts(scope)->size(), 0u);
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    storeTournamentHands(900, firstDay + 86'400 * 2);
    stage_times::reset();
    analyseAndCompare(1'900, {});
    EXPECT_TRUE(timed("dashboard totals folded"));
    EXPECT_TRUE(timed("blocks counted as worked out"));
    EXPECT_FALSE(timed("dashboard totals read"));

    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 200)).handsImported, 200);
    stage_times::reset();
    analyseAndCompare(200, {GameFormat::cash});
    EXPECT_TRUE(timed("dashboard totals carried on"));
    EXPECT_FALSE(timed("dashboard totals read"));

    closeDerived();
    fs::remove(derivedFolder / SQLiteHandFactsStore::fileName);
    openDerived();
    stage_times::reset();
    analyseAndCompare(1, {});
    EXPECT_TRUE(timed("dashboard totals folded"));
    EXPECT_FALSE(timed("dashboard totals read"));
}

// Blocks detection could not keep (the derived file refuses them) are added up as counted.
TEST_F(DerivedFactsEquivalence, BlocksThatCannotBeKeptAreAddedUpAsCounted) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    closeDerived();
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
        .executeScript("DELETE FROM kept_block; CREATE TRIGGER refuse_blocks BEFORE INSERT ON kept_block "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    openDerived();
    analyseAndCompare(1, {GameFormat::cash});
    EXPECT_EQ(keptCashBlocks(), 0);
    // Refused while the scope's facts are worked out anew, in the transactions of the facts they
    // were counted over: those facts are written all the same.
    closeDerived();
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute("DELETE FROM scope_state WHERE scope LIKE '%|cash'");
    openDerived();
    analyseAndCompare(1, {GameFormat::cash});
    EXPECT_EQ(keptCashBlocks(), 0);
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 400)).handsImported, 400);
    analyseAndCompare(400, {GameFormat::cash});
    EXPECT_EQ(keptCashBlocks(), 0);
}

// Whatever blocks the derived file still keeps (none, scattered ones, all but the newest, only
// the newest or the oldest), detection and the profile rebuild count the others from the facts,
// many side by side, and add every block up as a full recomputation does.
TEST_F(DerivedFactsEquivalence, BlocksCountedBesideTheKeptOnesAddUpAsAFullRecomputation) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 700)).handsImported, 1'400);
    analyseAndCompare(1'400, {});
    constexpr int64_t blocks = (1'400 + blockSize - 1) / blockSize;
    ASSERT_EQ(keptCashBlocks(), blocks);
    ASSERT_EQ(keptCashProfileBlocks(), blocks);
    for (const char* left : {"0", "block % 3 = 1", "block < {last}", "block = {last}", "block = 0"}) {
        SCOPED_TRACE(left);
        {
            DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
            for (const char* table : {"kept_block", "kept_profile_block"}) {
                const std::string last = fmt::format("(SELECT MAX(block) FROM {})", table);
                file.execute(fmt::format("DELETE FROM {} WHERE NOT ({})", table,
                                         fmt::format(fmt::runtime(left), fmt::arg("last", last))));
            }
        }
        analyseAndCompare(1, {GameFormat::cash});
        EXPECT_EQ(keptCashBlocks(), blocks);
        EXPECT_EQ(keptCashProfileBlocks(), blocks);
    }
}

// The profile's blocks detection keeps as it counts its own are, byte for byte, those a profile
// rebuild counts from the facts: hands of one time (the tournament hands come three at a time)
// taken in the rebuild's order, and a block with hands of one time on both sides of an edge
// (different hands in the two orders) left to the rebuild.
TEST_F(DerivedFactsEquivalence, ProfileBlocksKeptByDetectionAreThoseTheProfileRebuildCounts) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    storeTournamentHands(600, firstDay + 86'400 * 2);
    const auto keptProfileBlocks = [&] {
        std::map<std::tuple<std::string, int64_t>, std::pair<std::string, std::string>> blocks;
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        auto statement = file.prepare("SELECT scope, block, identity, counted FROM kept_profile_block");
        while (statement.step())
            blocks[{std::string(statement.columnTextView(0).value_or("")), statement.columnInt64(1)}] = {
                std::string(statement.columnBlobView(2).value_or("")), std::string(statement.columnBlobView(3).value_or(""))};
        return blocks;
    };
    for (const AnalysisScope& scope : {derivedCashScope, tournamentScope}) {
        LeakDetectionReading reading;
        derived->analysis->leakDetector().detectLeaks(scope, false, reading);
    }
    const auto byDetection = keptProfileBlocks();
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute("DELETE FROM kept_profile_block");
    for (const AnalysisScope& scope : {derivedCashScope, tournamentScope})
        ProfileHandSummary::of(scope.heroUsername, *derived->facts->facts(scope));
    const auto byRebuild = keptProfileBlocks();

    constexpr size_t cashBlocks = (1'000 + blockSize - 1) / blockSize;
    constexpr size_t tournamentBlocks = (600 + blockSize - 1) / blockSize;
    ASSERT_EQ(byRebuild.size(), cashBlocks + tournamentBlocks);
    size_t tournamentByDetection = 0;
    for (const auto& [key, block] : byDetection) {
        SCOPED_TRACE(fmt::format("{} {}", std::get<0>(key), std::get<1>(key)));
        ASSERT_TRUE(byRebuild.contains(key));
        EXPECT_TRUE(block.first == byRebuild.at(key).first) << "other hands";
        EXPECT_TRUE(block.second == byRebuild.at(key).second) << "other counts";
        tournamentByDetection += std::get<0>(key).ends_with("|tournament");
    }
    EXPECT_GT(tournamentByDetection, 0u);
    EXPECT_LT(tournamentByDetection, tournamentBlocks);
}

// A block that hands were added to at its end starts from what was kept for its first hands and
// counts only the others; what it then keeps (its counts, and the profile's) is, byte for byte,
// what counting it from nothing keeps. Hands stored before its kept ones, or a kept start that is
// damaged, leave it to be counted from nothing.
TEST_F(DerivedFactsEquivalence, ABlockGivenHandsAtItsEndIsCountedFromItsKeptStart) {
    // 1,000 hands: 15 full blocks and 40 hands in the newest one.
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    using KeptBlocks = std::map<std::pair<std::string, int64_t>, std::pair<std::string, std::string>>;
    const auto keptBlocks = [&] {
        KeptBlocks blocks;
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        for (const char* table : {"kept_block", "kept_profile_block"}) {
            auto statement =
                file.prepare(fmt::format("SELECT block, identity, counted FROM {} WHERE scope LIKE '%|cash'", table));
            while (statement.step())
                blocks[{table, statement.columnInt64(0)}] = {std::string(statement.columnBlobView(1).value_or("")),
                                                             std::string(statement.columnBlobView(2).value_or(""))};
        }
        return blocks;
    };
    struct Step {
        const char* name;
        int64_t firstNumber;
        int64_t start;
        bool damageNewestBlock;
        bool fromKeptStart;
    };
    for (const Step& step : {
             Step{"Lyra", 271'000'000'000, firstDay + 86'400 * 5, false, true},   // 40 + 30 hands: 64, then 6
             Step{"Cygnus", 273'000'000'000, firstDay + 86'400 * 6, true, false}, // the 6 kept ones unreadable
             Step{"Lynx", 274'000'000'000, firstDay + 86'400 * 7, false, true},   // 36 + 30 hands
             Step{"Orion", 272'000'000'000, firstDay - 86'400 * 5, false, false}, // every hand moves on
         }) {
        SCOPED_TRACE(step.name);
        if (step.damageNewestBlock) {
            DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                .execute("UPDATE kept_block SET counted = zeroblob(length(counted)) "
                         "WHERE block = (SELECT MAX(block) FROM kept_block WHERE scope LIKE '%|cash') AND scope LIKE '%|cash'");
        }
        ASSERT_EQ(derived->importFolder(histories(step.name, step.firstNumber, step.start, 1, 30)).handsImported, 30);
        stage_times::reset();
        analyseAndCompare(30, {GameFormat::cash});
        EXPECT_EQ(timed("kept block starts listed"), step.fromKeptStart);
        const auto counted = keptBlocks();

        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
            .executeScript("DELETE FROM kept_block; DELETE FROM kept_profile_block;");
        stage_times::reset();
        analyseAndCompare(1, {GameFormat::cash});
        EXPECT_FALSE(timed("kept block starts listed"));
        const auto fromNothing = keptBlocks();
        ASSERT_EQ(counted.size(), fromNothing.size());
        for (const auto& [block, kept] : fromNothing) {
            SCOPED_TRACE(fmt::format("{} {}", block.first, block.second));
            ASSERT_TRUE(counted.contains(block));
            EXPECT_TRUE(counted.at(block).first == kept.first) << "other hands";
            EXPECT_TRUE(counted.at(block).second == kept.second) << "other counts";
        }
    }
}

// The blocks detection counts are counted from the rows as every hand's facts are first worked
// out, in batches whose edges fall inside blocks and inside runs of hands of one time: each block
// is kept once its hands are known, and is byte for byte what counting it from the stored facts
// keeps, in both formats, with hands stored out of time order, hands of one time
// across block edges, and rows that are no hands. The analysis over them, and imports after it,
// give what a full recomputation gives.
TEST_F(DerivedFactsEquivalence, BlocksCountedAsTheFactsAreWorkedOutAreThoseCountedFromTheStoredFacts) {
    // Later hands stored first: time order unlike row order.
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 500)).handsImported, 500);
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 400)).handsImported, 800);
    // Three at a time, the first lot's last hand alone: runs of one time across block edges
    // (64 hands) and across batches (96 rows).
    storeTournamentHands(400, firstDay + 86'400 * 2);
    storeTournamentHands(500, firstDay + 86'400 * 3);
    derived->database.writer->write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET heroPosition = 'nowhere' WHERE rowid % 97 = 5");
        connection.execute("UPDATE hand SET actionsJSON = '[{\"broken' WHERE rowid % 89 = 7");
    });

    // (The measurer holds the account open: gone before the analysis copies it.)
    for (const AnalysisScope& scope : {derivedCashScope, tournamentScope}) {
        const auto& registry = derived->catalogue.specRegistry();
        const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
        const LeakMeasurer measurer(registry, engine, StatsService{derived->hands});
        SCOPED_TRACE(std::string(rawValue(scope.gameFormat)));
        std::vector<LeakSpec> specs;
        for (LeakSpec& spec : registry.implementedSpecs(scope.gameFormat)) {
            try {
                engine.validate(spec);
                specs.push_back(std::move(spec));
            } catch (const LeakMetricEngineError&) {
            }
        }
        stage_times::reset();
        const auto watch = ScopeFactsMeasurement::blocksCountedFromRows(measurer, specs);
        const auto facts = derived->facts->factsWatchingRows(scope, *watch);
        EXPECT_TRUE(timed("blocks counted as worked out"));
        ASSERT_GT(facts->size(), 10 * blockSize);
        EXPECT_EQ(countIn(keptBlocks(), "kept_block", scope.gameFormat),
                  static_cast<int64_t>((facts->size() + blockSize - 1) / blockSize));
    }
    const KeptBlocks byRows = keptBlocks();
    EXPECT_GT(countIn(byRows, "kept_profile_block", GameFormat::cash), 0);
    EXPECT_GT(countIn(byRows, "kept_profile_block", GameFormat::tournament), 0);

    // The analysis takes them as kept.
    analyseAndCompare(2'200, {});
    const KeptBlocks analysed = keptBlocks();
    for (const auto& [block, kept] : byRows) {
        SCOPED_TRACE(fmt::format("{} {} {}", std::get<0>(block), std::get<1>(block), std::get<2>(block)));
        ASSERT_TRUE(analysed.contains(block));
        EXPECT_TRUE(analysed.at(block) == kept);
    }

    // Every block counted again from the stored facts.
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
        .executeScript("DELETE FROM kept_block; DELETE FROM kept_profile_block;");
    analyseAndCompare(1, {});
    const KeptBlocks fromFacts = keptBlocks();
    ASSERT_EQ(fromFacts.size(), analysed.size());
    for (const auto& [block, kept] : fromFacts) {
        SCOPED_TRACE(fmt::format("{} {} {}", std::get<0>(block), std::get<1>(block), std::get<2>(block)));
        ASSERT_TRUE(analysed.contains(block));
        EXPECT_TRUE(analysed.at(block).first == kept.first) << "other hands";
        EXPECT_TRUE(analysed.at(block).second == kept.second) << "other counts";
    }

    // A scope's first look cut short once its blocks were kept (before its state and results
    // were), and its newest hands changed in place: the look again writes under the same stamp,
    // and takes none of those blocks.
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
        .executeScript("DELETE FROM scope_state WHERE scope LIKE '%|cash'; DELETE FROM kept_result WHERE scope LIKE '%|cash';");
    derived->database.writer->write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET heroResult = heroResult + 2 WHERE rowid IN (SELECT rowid FROM hand "
                           "WHERE gameFormat = 'cash' ORDER BY timestamp DESC LIMIT 3)");
    });
    analyseAndCompare(1, {GameFormat::cash});

    // Imports after it, later and earlier than every stored hand.
    ASSERT_EQ(derived->importFolder(histories("Cygnus", 273'000'000'000, firstDay + 86'400 * 8, 1, 150)).handsImported, 150);
    analyseAndCompare(150, {GameFormat::cash});
    ASSERT_EQ(derived->importFolder(histories("Orion", 272'000'000'000, firstDay - 86'400 * 5, 1, 150)).handsImported, 150);
    analyseAndCompare(150, {GameFormat::cash});
}

TEST_F(DerivedFactsEquivalence, DashboardTotalsAreReadAgainWhenTheirKeptReadingIsDamagedOrGone) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});

    struct Step {
        const char* damage; // none: the kept reading is carried on
        const char* name;
    };
    int64_t firstNumber = 271'000'000'000;
    int64_t start = firstDay + 86'400 * 5;
    for (const Step& step : {Step{"UPDATE kept_result SET text = substr(text, 1, 40) WHERE name = 'dashboard-scope-reading'", "Lyra"},
                             Step{"UPDATE kept_result SET text = replace(text, '[\"', '[\"0') "
                                  "WHERE name = 'dashboard-scope-reading'", "Cetus"},
                             Step{"DELETE FROM kept_result WHERE name = 'dashboard-scope-reading'", "Draco"},
                             Step{nullptr, "Orion"}}) {
        SCOPED_TRACE(step.name);
        if (step.damage) DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(step.damage);
        ASSERT_EQ(derived->importFolder(histories(step.name, firstNumber, start, 1, 150)).handsImported, 150);
        firstNumber += 1'000'000;
        start += 86'400;
        stage_times::reset();
        analyseAndCompare(150, {GameFormat::cash});
        EXPECT_EQ(timed("dashboard totals read"), step.damage != nullptr);
    }
}

TEST_F(DerivedFactsEquivalence, EveryValueEqualsAFullRecomputationAfterRebuildsAndChangesInPlace) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    storeTournamentHands(300, firstDay + 86'400 * 2);
    analyseAndCompare(1'300, {});

    // 1. The derived file deleted: made anew from the stored hands.
    closeDerived();
    fs::remove(derivedFolder / SQLiteHandFactsStore::fileName);
    openDerived();
    ASSERT_EQ(derived->importFolder(histories("Cetus", 273'000'000'000, firstDay + 86'400 * 9, 1, 300)).handsImported, 300);
    storeTournamentHands(300, firstDay + 86'400 * 9);
    analyseAndCompare(600, {});

    // A derivation of many rows cut short: written without the secondary indexes (made once at
    // its end), part of the rows' facts written, the scope's state not yet, in a file that still
    // has the index by hand id earlier versions made. Opening makes the index by row id again and
    // drops that one; every row past the last one the scope had seen is worked out again,
    // whatever its facts hold.
    closeDerived();
    {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.executeScript(fmt::format("DROP INDEX hand_fact_on_rowId; CREATE INDEX hand_fact_on_handId ON hand_fact(scopeId, handId);"
                                       "DELETE FROM scope_state WHERE scope LIKE '%|cash';"
                                       "DELETE FROM hand_fact WHERE scopeId IN ({0}) AND rowId % 3 = 0;"
                                       "DELETE FROM hand_fact_heavy WHERE scopeId IN ({0}) AND rowId % 3 = 0;"
                                       "UPDATE hand_fact SET light = x'05ff' WHERE scopeId IN ({0}) AND rowId % 3 = 1;",
                                       cashScopeIds));
    }
    openDerived();
    analyseAndCompare(1, {GameFormat::cash});
    closeDerived();
    EXPECT_EQ(DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                  .fetchText("SELECT group_concat(name) FROM sqlite_master WHERE type = 'index' AND name LIKE 'hand_fact_on_%'"),
              "hand_fact_on_rowId");
    openDerived();

    // A derivation of many rows cut short by a write that fails mid-way (after some batches'
    // facts and spot contexts were committed, the scope's state not yet): the failure is thrown,
    // and once writes succeed again every row is worked out again, never read half-written.
    closeDerived();
    {
        DatabaseConnection account(derivedFolder / "db.sqlite");
        const auto middle = account.fetchInt64(
            "SELECT rowid FROM hand WHERE gameFormat = 'cash' ORDER BY timestamp, rowid LIMIT 1 OFFSET 700");
        ASSERT_TRUE(middle.has_value());
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.executeScript(fmt::format("DELETE FROM scope_state WHERE scope LIKE '%|cash';"
                                       "CREATE TRIGGER cut_short BEFORE INSERT ON hand_fact_heavy WHEN NEW.rowId = {} "
                                       "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;",
                                       *middle));
    }
    openDerived();
    EXPECT_THROW(derived->facts->facts(derivedCashScope), std::exception);
    closeDerived();
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute("DROP TRIGGER cut_short");
    openDerived();
    analyseAndCompare(1, {GameFormat::cash});

    // 2. A file of an older version: thrown away and made anew. Version 6 laid its tables out
    // as now but wrote every amount of the facts as eight bytes.
    for (const char* older : {"0", "6"}) {
        SCOPED_TRACE(older);
        closeDerived();
        {
            DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
            file.execute("UPDATE meta SET value = ? WHERE key = 'format'", {DatabaseValue(older)});
        }
        openDerived();
        analyseAndCompare(0, {});
        analyseAndCompare(1, {GameFormat::cash}); // detection runs and keeps its blocks again
    }

    // An analysis of a file that is to be made anew; afterwards the file is of the current version
    // and `table` keeps the cash scope's rows under their time.
    const auto analyseAndCompareMadeAnew = [&](const char* table) {
        analyseAndCompare(1, {GameFormat::cash});
        closeDerived();
        {
            DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
            EXPECT_EQ(file.fetchText("SELECT value FROM meta WHERE key = 'format'"),
                      fmt::format("{}", SQLiteHandFactsStore::formatVersion));
            EXPECT_GT(file.fetchInt64(fmt::format("SELECT COUNT(*) FROM {} WHERE timestamp IS NOT NULL AND scopeId IN ({})",
                                                  table, cashScopeIds))
                          .value_or(0),
                      0);
        }
        openDerived();
    };

    // A file of the version before, its facts laid out as that version kept them (under the
    // scope's text and the hand id's text): thrown away and made anew, never read as facts.
    closeDerived();
    {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        const std::string idText = "substr(hex({0}), 1, 8) || '-' || substr(hex({0}), 9, 4) || '-' || "
                                   "substr(hex({0}), 13, 4) || '-' || substr(hex({0}), 17, 4) || '-' || substr(hex({0}), 21)";
        file.executeScript(fmt::format(
            "DROP INDEX hand_fact_on_rowId;"
            "ALTER TABLE hand_fact RENAME TO kept_fact; ALTER TABLE hand_fact_heavy RENAME TO kept_heavy;"
            "ALTER TABLE spot_context RENAME TO kept_spot;"
            "CREATE TABLE hand_fact (scope TEXT NOT NULL, timestamp TEXT NOT NULL, rowId INTEGER NOT NULL, time REAL,"
            " handId TEXT, site TEXT, handNumber TEXT, light BLOB, stamp INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (scope, timestamp, rowId)) WITHOUT ROWID;"
            "CREATE TABLE hand_fact_heavy (scope TEXT NOT NULL, timestamp TEXT NOT NULL, rowId INTEGER NOT NULL,"
            " heavy BLOB NOT NULL, PRIMARY KEY (scope, timestamp, rowId)) WITHOUT ROWID;"
            "CREATE TABLE spot_context (scope TEXT NOT NULL, rowId INTEGER NOT NULL, handId BLOB NOT NULL,"
            " decisions BLOB NOT NULL, PRIMARY KEY (scope, rowId)) WITHOUT ROWID;"
            "INSERT INTO hand_fact SELECT k.scope, f.timestamp, f.rowId, f.time, {}, f.site, f.handNumber, f.light, f.stamp"
            " FROM kept_fact f JOIN scope_key k ON k.id = f.scopeId;"
            "INSERT INTO hand_fact_heavy SELECT k.scope, f.timestamp, f.rowId, f.heavy"
            " FROM kept_heavy f JOIN scope_key k ON k.id = f.scopeId;"
            "INSERT INTO spot_context SELECT k.scope, f.rowId, f.handId, f.decisions"
            " FROM kept_spot f JOIN scope_key k ON k.id = f.scopeId;"
            "DROP TABLE kept_fact; DROP TABLE kept_heavy; DROP TABLE kept_spot; DROP TABLE scope_key;"
            "CREATE INDEX hand_fact_on_rowId ON hand_fact(rowId);"
            "CREATE INDEX hand_fact_on_handId ON hand_fact(scope, handId);"
            "UPDATE meta SET value = '5' WHERE key = 'format';",
            fmt::format(fmt::runtime(idText), "f.handId")));
        ASSERT_GT(file.fetchInt64("SELECT COUNT(*) FROM hand_fact").value_or(0), 0);
    }
    openDerived();
    analyseAndCompareMadeAnew("hand_fact");

    // A file of the version before, its spot contexts kept by row id as that version kept them:
    // thrown away and made anew.
    closeDerived();
    {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.executeScript("ALTER TABLE spot_context RENAME TO kept_spot;"
                           "CREATE TABLE spot_context (scopeId INTEGER NOT NULL, rowId INTEGER NOT NULL,"
                           " handId BLOB NOT NULL, decisions BLOB NOT NULL, PRIMARY KEY (scopeId, rowId)) WITHOUT ROWID;"
                           "INSERT INTO spot_context SELECT scopeId, rowId, handId, decisions FROM kept_spot;"
                           "DROP TABLE kept_spot;"
                           "UPDATE meta SET value = '7' WHERE key = 'format';");
        ASSERT_GT(file.fetchInt64("SELECT COUNT(*) FROM spot_context").value_or(0), 0);
    }
    openDerived();
    analyseAndCompareMadeAnew("spot_context");

    // A file of larger pages, as earlier versions made it, facts and kept blocks included: made
    // anew with the current page size.
    closeDerived();
    {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.execute("PRAGMA journal_mode = DELETE");
        file.execute("PRAGMA page_size = 65536");
        file.execute("VACUUM");
        ASSERT_EQ(file.fetchInt64("PRAGMA page_size"), 65536);
    }
    openDerived();
    analyseAndCompare(1, {GameFormat::cash});
    closeDerived();
    EXPECT_EQ(DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).fetchInt64("PRAGMA page_size"), 8192);
    openDerived();

    // 3. What detection kept of its blocks damaged (cut short, or one byte of the evidence the
    // analysis reads only after adding up the blocks changed): counted again. Stored hands changed
    // in place (re-linked to another session with other values, or rows updated): the writer's
    // journal makes their facts be worked out again, and the blocks that hold them counted again.
    {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.execute("UPDATE kept_block SET counted = x'05ff' WHERE block % 3 = 0");
        file.execute("UPDATE kept_block SET counted = substr(counted, 1, length(counted) - 200) || "
                     "(CASE WHEN substr(counted, length(counted) - 199, 1) = x'01' THEN x'02' ELSE x'01' END) || "
                     "substr(counted, length(counted) - 198) WHERE block % 3 = 1");
    }
    // The hero's first preflop action turned around, so that what detection counts changes.
    auto changed = derived->hands->fetchRecentHands(40, std::nullopt, HandAnalysisQuery{derivedCashScope});
    for (ParsedHand& hand : changed) {
        hand.heroResult += 3.5;
        const auto first = std::find_if(hand.actions.begin(), hand.actions.end(), [](const HandAction& action) {
            return action.isHero && action.street == Street::preflop;
        });
        if (first == hand.actions.end()) continue;
        if (first->type == ActionType::fold) {
            first->type = ActionType::call;
            first->amount = hand.blinds.big;
        } else {
            first->type = ActionType::fold;
            first->amount.reset();
        }
    }
    Session session;
    session.id = Uuid::random();
    session.pokerIdentityID = derivedHero().id;
    session.site = "PokerStars";
    session.startDate = changed.back().timestamp;
    SQLiteCanonicalImportPersistence(derived->database.writer).persistHandsInSession(session, changed);
    // Rows updated where they are (same row ids): the oldest cash hands are played as their
    // stored neighbours were.
    derived->database.writer->write([](DatabaseConnection& connection) {
        std::string columns;
        for (const char* column : {"buttonSeat", "heroSeat", "heroPosition", "finalStreet", "pot", "rake", "heroResult",
                                   "heroHoleCardsJSON", "boardJSON", "actionsJSON", "playersJSON", "heroVPIP",
                                   "heroPFR", "heroCBet"})
            columns += fmt::format("{}{} = (SELECT n.{} FROM hand n WHERE n.rowid = hand.rowid + 1)",
                                   columns.empty() ? "" : ", ", column, column);
        connection.execute("UPDATE hand SET " + columns + " WHERE rowid IN (SELECT rowid FROM hand WHERE "
                           "gameFormat = 'cash' ORDER BY timestamp LIMIT 200)");
    });
    analyseAndCompare(1, {GameFormat::cash});

    // 4. A session's source changed, which the table inventory shows.
    derived->database.writer->write([](DatabaseConnection& connection) {
        connection.execute("UPDATE session SET source = 'live' WHERE id = (SELECT sessionId FROM hand WHERE "
                           "gameFormat = 'cash' ORDER BY timestamp LIMIT 1)");
    });
    analyseAndCompare(0, {});
    const auto tables = derived->dashboard->build(derivedCashScope).tables;
    EXPECT_TRUE(std::any_of(tables.begin(), tables.end(), [](const TableInventoryRow& row) {
        return std::find(row.sources.begin(), row.sources.end(), SessionSource::live) != row.sources.end();
    }));

    // 5. A stored leak's evidence cut short behind the analysis' back, nothing else changed: the
    // analysis reads that row without its evidence, yet still writes the whole evidence again.
    const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
    ASSERT_FALSE(leaks.empty());
    const Leak& cut = *std::max_element(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) {
        return a.evidenceSpots.size() < b.evidenceSpots.size();
    });
    ASSERT_GT(cut.evidenceSpots.size(), 1u);
    derived->leaks->modifyLeak(cut.leakId, derivedCashScope, [](Leak& leak) {
        leak.evidenceSpots = LeakEvidenceSet({leak.evidenceSpots.storage().front()});
    });
    analyseAndCompare(1, {GameFormat::cash});
    EXPECT_EQ(derived->leaks->fetchLeak(cut.leakId, derivedCashScope)->evidenceSpots, cut.evidenceSpots);
}

// The facts' revision moves on with every kind of change to the scope's stored hands, read by
// the store that saw the change and by one opened afresh on the same files (which takes the
// count of the scope's facts kept with the revision instead of counting them); the facts it
// names are those of the stored hands, and everything read through them a full recomputation.
TEST_F(DerivedFactsEquivalence, TheRevisionMovesOnWithEveryChangeOfTheScopesHands) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 1, 300)).handsImported, 300);
    analyseAndCompare(300, {});
    const auto write = [&](const std::string& sql) {
        derived->database.writer->write([&](DatabaseConnection& connection) { connection.execute(sql); });
    };
    const std::string cashRows = "SELECT rowid FROM hand WHERE gameFormat = 'cash'";
    // A copy of the oldest cash hand as a new hand, stored under the next free row id.
    const auto storeCopy = [&] {
        std::string columns;
        std::string copied;
        derived->database.writer->read([&](DatabaseConnection& connection) {
            for (const DatabaseRow& column : connection.fetchAll("PRAGMA table_info(hand)")) {
                const std::string name = column.columnText("name");
                if (name == "id" || name == "handNumber") continue;
                columns += ", " + name;
                copied += ", " + name;
            }
        });
        write("INSERT INTO hand (id, handNumber" + columns + ") SELECT '" + Uuid::random().string() +
              "', handNumber || '7'" + copied + " FROM hand WHERE rowid = (SELECT MIN(rowid) FROM hand)");
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The derived file's kept state changed by `sql`, then 20 hands stored on the given day.
    const auto keptThenStored = [this](std::string sql, std::string historiesName, int day) {
        return [this, sql = std::move(sql), historiesName = std::move(historiesName), day] {
            DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(sql);
            const int64_t firstNumber = 270'000'000'000 + day * int64_t(1'000'000'000);
            derived->importFolder(histories(historiesName, firstNumber, firstDay + 86'400 * day, 1, 20));
        };
    };
    const std::vector<Change> changes{
        {"hands stored", [&] { derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 40)); }},
        {"a hand changed in place",
         [&] { write("UPDATE hand SET heroResult = heroResult + 2 WHERE rowid = (" + cashRows + " LIMIT 1 OFFSET 5)"); }},
        {"a hand deleted", [&] { write("DELETE FROM hand WHERE rowid = (" + cashRows + " LIMIT 1 OFFSET 9)"); }},
        {"the newest hand deleted", [&] { write("DELETE FROM hand WHERE rowid = (SELECT MAX(rowid) FROM hand)"); }},
        {"a hand stored under the row id of the deleted newest one", storeCopy},
        {"a session's source changed",
         [&] { write("UPDATE session SET source = 'live' WHERE id = (SELECT sessionId FROM hand ORDER BY rowid LIMIT 1)"); }},
        {"a hand deleted by another connection, past the writer's journal",
         [&] {
             closeDerived();
             DatabaseConnection(derivedFolder / "db.sqlite")
                 .execute("DELETE FROM hand WHERE rowid = (" + cashRows + " LIMIT 1 OFFSET 20)");
             openDerived();
         }},
        // The facts' count is carried on over hands stored since the scope looked: these rows
        // check that it is counted again whenever older rows changed too.
        {"hands stored after a hand deleted by another connection, past the writer's journal",
         [&] {
             closeDerived();
             DatabaseConnection(derivedFolder / "db.sqlite")
                 .execute("DELETE FROM hand WHERE rowid = (" + cashRows + " LIMIT 1 OFFSET 30)");
             openDerived();
             derived->importFolder(histories("Cetus", 273'000'000'000, firstDay + 86'400 * 6, 1, 30));
         }},
        {"hands stored after a hand changed in place",
         [&] {
             write("UPDATE hand SET heroResult = heroResult + 3 WHERE rowid = (" + cashRows + " LIMIT 1 OFFSET 7)");
             derived->importFolder(histories("Draco", 274'000'000'000, firstDay + 86'400 * 7, 1, 30));
         }},
        {"hands stored after the kept count was damaged",
         [&] {
             DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                 .execute("UPDATE kept_result SET text = text + 5 WHERE name = 'fact-count'");
             derived->importFolder(histories("Pyxis", 275'000'000'000, firstDay + 86'400 * 8, 1, 30));
         }},
        {"hands stored after the kept count was deleted",
         [&] {
             DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                 .execute("DELETE FROM kept_result WHERE name = 'fact-count'");
             derived->importFolder(histories("Norma", 276'000'000'000, firstDay + 86'400 * 9, 1, 30));
         }},
        {"hands stored in two imports", [&] {
             derived->importFolder(histories("Lepus", 277'000'000'000, firstDay + 86'400 * 10, 1, 20));
             derived->importFolder(histories("Musca", 278'000'000'000, firstDay + 86'400 * 11, 1, 20));
         }},
        // The keys of the scope's hands are kept at each revision and carried on over hands
        // stored since: these rows check them wherever the new hands fall among the stored ones,
        // and that kept keys that cannot be read are read from the facts again.
        // Few enough that only their keys are kept beside the ones kept before.
        {"a few hands stored",
         [&] { derived->importFolder(histories("Lynx", 278'500'000'000, firstDay + 86'400 * 15, 1, 8)); }},
        // Moved on twice by rows stored since, with the keys listed (and kept as those since) between:
        // the second move carries on the keys in memory.
        {"a few hands stored twice, the facts looked at between",
         [&] {
             derived->importFolder(histories("Lacerta", 278'600'000'000, firstDay + 86'400 * 16, 1, 6));
             ASSERT_FALSE(derived->facts->facts(derivedCashScope)->keys().empty());
             derived->importFolder(histories("Sagitta", 278'700'000'000, firstDay + 86'400 * 2, 1, 6));
         }},
        // The facts before still held by a reader while the new hands' keys are listed: the
        // reader's keys stay as they were.
        {"a few hands stored while the facts before are held",
         [&] {
             const auto held = derived->facts->facts(derivedCashScope);
             const std::vector<HandFactsKey> keys = held->keys();
             const std::string hands = held->blockHands(0, keys.size());
             derived->importFolder(histories("Pictor", 278'800'000'000, firstDay + 86'400 * 17, 1, 6));
             ASSERT_GT(derived->facts->facts(derivedCashScope)->keys().size(), keys.size());
             EXPECT_EQ(held->keys(), keys);
             EXPECT_EQ(held->blockHands(0, keys.size()), hands);
         }},
        {"hands stored older than every stored one",
         [&] { derived->importFolder(histories("Hydra", 279'000'000'000, firstDay - 86'400 * 3, 1, 25)); }},
        {"hands stored among the stored ones",
         [&] { derived->importFolder(histories("Ara", 280'000'000'000, firstDay + 86'400 * 3, 1, 25)); }},
        {"hands stored after the kept keys were damaged",
         keptThenStored("UPDATE kept_result SET text = substr(text, 1, 40) || x'7F' || substr(text, 42) "
                        "WHERE name LIKE 'fact-keys%'",
                        "Vela", 12)},
        {"hands stored after the kept keys were cut short",
         keptThenStored("UPDATE kept_result SET text = substr(text, 1, length(text) / 2) WHERE name LIKE 'fact-keys%'",
                        "Crux", 13)},
        {"hands stored after the kept keys were deleted",
         keptThenStored("DELETE FROM kept_result WHERE name LIKE 'fact-keys%'", "Mensa", 14)},
    };
    // The scope's keys as listed by the store that brought the facts up to date, and by a store
    // opened afterwards from what was kept, equal those a read of every fact lists (a store
    // opened on the file without kept keys): their order, times, rows and writes.
    const auto expectKeysAsReadFromTheFacts = [&] {
        const auto listed = derived->facts->facts(derivedCashScope);
        closeDerived();
        openDerived();
        const auto listedAgain = derived->facts->facts(derivedCashScope);
        closeDerived();
        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
            .execute("DELETE FROM kept_result WHERE name LIKE 'fact-keys%'");
        openDerived();
        const auto read = derived->facts->facts(derivedCashScope);
        const size_t count = read->keys().size();
        for (const auto& facts : {listed, listedAgain}) {
            ASSERT_EQ(facts->revision(), read->revision());
            EXPECT_EQ(facts->keys(), read->keys());
            EXPECT_EQ(facts->blockHands(0, count), read->blockHands(0, count));
            EXPECT_EQ(facts->newestFirstHands(0, count), read->newestFirstHands(0, count));
            for (const size_t position : {size_t(0), count / 2, count - 1})
                EXPECT_EQ(facts->siteAndNumber(position), read->siteAndNumber(position));
        }
    };
    // A count kept for the scope's facts is theirs.
    const auto expectKeptCountHolds = [&] {
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        const auto kept = file.fetchText("SELECT text FROM kept_result WHERE name = 'fact-count' AND scope LIKE '%|cash'");
        if (!kept) return;
        EXPECT_EQ(*kept, fmt::format("{}", file.fetchInt64(fmt::format("SELECT COUNT(*) FROM hand_fact WHERE scopeId IN ({})", cashScopeIds))
                                               .value_or(-1)));
    };
    std::string revision = derived->facts->revision(derivedCashScope);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const std::string moved = derived->facts->revision(derivedCashScope);
        EXPECT_NE(moved, revision);
        EXPECT_EQ(derived->facts->revision(derivedCashScope), moved);
        EXPECT_EQ(derived->facts->facts(derivedCashScope)->revision(), moved);
        std::vector<int64_t> kept;
        for (const HandFactsKey& key : derived->facts->facts(derivedCashScope)->keys()) kept.push_back(key.rowId);
        std::sort(kept.begin(), kept.end());
        std::vector<int64_t> stored;
        derived->database.writer->read([&](DatabaseConnection& connection) {
            for (const DatabaseValue& value : connection.fetchColumn(cashRows + " ORDER BY rowid")) stored.push_back(*value.int64());
        });
        EXPECT_EQ(kept, stored);
        expectKeysAsReadFromTheFacts();
        expectKeptCountHolds();
        closeDerived();
        openDerived();
        EXPECT_EQ(derived->facts->revision(derivedCashScope), moved);
        analyseAndCompare(0, {});
        revision = derived->facts->revision(derivedCashScope);
    }
}

TEST_F(DerivedFactsEquivalence, SpotContextsKeptForTheFocusPlanFollowTheLeaksEvidence) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});

    // Hands unchanged, a leak's evidence cut to its first half: its contexts are worked out again.
    const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
    ASSERT_FALSE(leaks.empty());
    const auto& builder = derived->dashboard->focusPlanContextBuilder;
    const auto before = builder.build(leaks, derivedCashScope);
    const Leak& changed = *std::max_element(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) {
        return a.evidenceSpots.size() < b.evidenceSpots.size();
    });
    ASSERT_GT(changed.evidenceSpots.size(), 1u);
    derived->leaks->modifyLeak(changed.leakId, derivedCashScope, [](Leak& leak) {
        const auto& spots = leak.evidenceSpots.storage();
        leak.evidenceSpots = LeakEvidenceSet({spots.begin(), spots.begin() + static_cast<std::ptrdiff_t>(spots.size() / 2)});
    });
    const auto after = derived->leaks->fetchActiveLeaks(derivedCashScope);
    PlayerFocusPlanContextBuilder withoutFacts = builder;
    withoutFacts.handFacts = nullptr;
    const auto expected = withoutFacts.build(after, derivedCashScope);
    ASSERT_FALSE(before.spotContextSummariesByLeakID.empty());
    ASSERT_NE(expected.spotContextSummariesByLeakID, before.spotContextSummariesByLeakID);
    EXPECT_EQ(builder.build(after, derivedCashScope), expected);
    EXPECT_EQ(builder.build(after, derivedCashScope), expected);
    EXPECT_EQ(builder.build(leaks, derivedCashScope), before);

    // Kept summaries that cannot be read, or are gone, are worked out again.
    for (const char* damage : {"UPDATE kept_result SET text = 'not a document' WHERE name = 'focus-plan-spot-contexts'",
                               "UPDATE kept_result SET text = '{\"x\":{}}' WHERE name = 'focus-plan-spot-contexts'",
                               "DELETE FROM kept_result WHERE name = 'focus-plan-spot-contexts'"}) {
        SCOPED_TRACE(damage);
        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(damage);
        EXPECT_EQ(builder.build(after, derivedCashScope), expected);
    }
}

TEST_F(DerivedFactsEquivalence, FocusPlanSummariesKeptByTheAnalysisFollowItsLeaks) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    const auto first = keptFocusPlanRevision(derivedCashScope);
    ASSERT_TRUE(first.has_value());

    // New hands move the facts and the leaks' evidence on: the analysis keeps summaries under the
    // new key, and the build reads what a build without kept data works out.
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 200)).handsImported, 200);
    analyseAndCompare(200, {GameFormat::cash});
    const auto second = keptFocusPlanRevision(derivedCashScope);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *first);

    // The same analysis again finds nothing new: its summaries stay under the same key.
    analyseAndCompare(0, {GameFormat::cash});
    EXPECT_EQ(keptFocusPlanRevision(derivedCashScope), second);

    // A derived file from before any analysis kept them: the build works them out and keeps them.
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
        .execute("DELETE FROM kept_result WHERE name = 'focus-plan-spot-contexts'");
    const auto& builder = derived->dashboard->focusPlanContextBuilder;
    PlayerFocusPlanContextBuilder withoutFacts = builder;
    withoutFacts.handFacts = nullptr;
    const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
    EXPECT_EQ(builder.build(leaks, derivedCashScope), withoutFacts.build(leaks, derivedCashScope));
    EXPECT_EQ(keptFocusPlanRevision(derivedCashScope), second);
}

// The tallies of spot contexts an analysis keeps for each active leak, carried on from file to
// file by the contexts of the new hands' spots alone, are those of the leak's whole evidence
// tallied at once, as are the summaries the dashboard reads; a damaged tally is made again.
TEST_F(DerivedFactsEquivalence, TalliesKeptAcrossNewFilesEqualThoseOfTheWholeEvidence) {
    const auto& builder = derived->dashboard->focusPlanContextBuilder;
    const auto expectWholeTallies = [&](bool carriedOn) {
        PlayerFocusPlanContextBuilder withoutFacts = builder;
        withoutFacts.handFacts = nullptr;
        const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
        ASSERT_FALSE(leaks.empty());
        for (const Leak& leak : leaks) {
            SCOPED_TRACE(leak.leakId);
            const auto text = derived->facts->keptResult(derivedCashScope, "focus-plan-tally/" + leak.leakId, "tallies");
            ASSERT_TRUE(text.has_value());
            std::string_view rest;
            const auto mark = EvidenceSpotsMark::fromText(*text, &rest);
            ASSERT_TRUE(mark.has_value());
            EXPECT_EQ(*mark, EvidenceSpotsMark::of(leak.evidenceSpots.storage(), EvidenceSpotsMark::spotHash));
            const auto kept = SpotContextTally::fromText(rest);
            ASSERT_TRUE(kept.has_value());
            const SpotContextTally whole = withoutFacts.talliesOfSpots({&leak.evidenceSpots.storage()}, derivedCashScope).at(0);
            EXPECT_EQ(kept->contexts(), whole.contexts());
            EXPECT_EQ(kept->summary(), whole.summary());
        }
        EXPECT_EQ(timed("focus plan: added spots' hands read"), carriedOn);
    };
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    stage_times::reset();
    analyseAndCompare(1'000, {});
    expectWholeTallies(false);

    // A file later than every stored hand, one among their times, then one after a tally was
    // damaged (that leak's tally is made again from every spot).
    struct File {
        const char* name;
        int64_t firstNumber;
        int64_t start;
        const char* damage;
    };
    for (const File& file : {File{"Lyra", 271'000'000'000, firstDay + 86'400 * 5, nullptr},
                             File{"Orion", 272'000'000'000, firstDay + 3'600, nullptr},
                             File{"Cetus", 273'000'000'000, firstDay + 86'400 * 6,
                                  "UPDATE kept_result SET text = '1 0 0 - {}' WHERE rowid = (SELECT MIN(rowid) "
                                  "FROM kept_result WHERE name LIKE 'focus-plan-tally/%')"}}) {
        SCOPED_TRACE(file.name);
        if (file.damage) DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(file.damage);
        ASSERT_EQ(derived->importFolder(histories(file.name, file.firstNumber, file.start, 1, 200)).handsImported, 200);
        stage_times::reset();
        analyseAndCompare(200, {GameFormat::cash});
        expectWholeTallies(true);
    }
}

// The profile's sums kept over runs of the oldest blocks, as new files come: what a rebuild adds
// up from them is what it counts from every hand's facts with nothing kept. A file later than
// every stored hand leaves the kept runs as they were; one older than them all, a damaged run and
// runs kept without their blocks are counted again.
TEST_F(DerivedFactsEquivalence, ProfileSumsKeptAcrossNewFilesEqualThoseOfTheWholeEvidence) {
    using Runs = std::map<std::string, std::string>;
    const auto keptRuns = [&] {
        Runs runs;
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        auto statement = file.prepare(
            "SELECT name, revision FROM kept_result WHERE name LIKE 'profile-chunk/%' AND scope LIKE '%|cash'");
        while (statement.step())
            runs[std::string(statement.columnTextView(0).value_or(""))] = std::string(statement.columnTextView(1).value_or(""));
        return runs;
    };
    const auto expectWholeSums = [&](size_t hands) {
        const auto facts = derived->facts->facts(derivedCashScope);
        ASSERT_EQ(facts->size(), hands);
        // Runs of sixteen full blocks, the oldest first.
        EXPECT_EQ(keptRuns().size(), hands / blockSize / 16);
        const ProfileHandSummary kept = ProfileHandSummary::of(derivedCashScope.heroUsername, *facts);
        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
            .executeScript("DELETE FROM kept_profile_block; DELETE FROM kept_result WHERE name LIKE 'profile-chunk/%'");
        const ProfileHandSummary whole = ProfileHandSummary::of(derivedCashScope.heroUsername, *facts);
        EXPECT_EQ(kept.stats.handsPlayed, whole.stats.handsPlayed);
        EXPECT_EQ(kept.stats.opportunityCounts, whole.stats.opportunityCounts);
        for (const auto& [name, value, expected] :
             {std::tuple{"vpip", kept.stats.vpip, whole.stats.vpip}, {"pfr", kept.stats.pfr, whole.stats.pfr},
              {"aggression", kept.stats.aggression, whole.stats.aggression}, {"wtsd", kept.stats.wtsd, whole.stats.wtsd},
              {"threeBet", kept.stats.threeBet, whole.stats.threeBet},
              {"totalProfit", kept.stats.totalProfit, whole.stats.totalProfit}, {"bb100", kept.stats.bb100, whole.stats.bb100}})
            EXPECT_EQ(value, expected) << name;
        EXPECT_EQ(kept.stats.statsByPosition.size(), whole.stats.statsByPosition.size());
        EXPECT_EQ(kept.tally, whole.tally);
        EXPECT_EQ(kept.trends, whole.trends);
        EXPECT_EQ(kept.latestHandAt, whole.latestHandAt);
        EXPECT_EQ(keptRuns().size(), hands / blockSize / 16);
    };
    // 2,100 hands: two runs of sixteen blocks and one block beyond them.
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 3, 700)).handsImported, 2'100);
    analyseAndCompare(2'100, {});
    expectWholeSums(2'100);

    struct File {
        const char* name;
        int64_t firstNumber;
        int64_t start;
        const char* change;
        bool runsAsBefore;
    };
    size_t hands = 2'100;
    for (const File& file :
         {File{"Lyra", 271'000'000'000, firstDay + 86'400 * 5, nullptr, true},
          File{"Orion", 272'000'000'000, firstDay - 86'400 * 5, nullptr, false},
          File{"Cetus", 273'000'000'000, firstDay + 86'400 * 6,
               "UPDATE kept_result SET text = 'damaged' WHERE name LIKE 'profile-chunk/%'", true},
          File{"Lynx", 274'000'000'000, firstDay + 86'400 * 7, "DELETE FROM kept_profile_block", true}}) {
        SCOPED_TRACE(file.name);
        if (file.change) DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(file.change);
        const Runs before = keptRuns();
        ASSERT_EQ(derived->importFolder(histories(file.name, file.firstNumber, file.start, 1, 200)).handsImported, 200);
        hands += 200;
        analyseAndCompare(200, {GameFormat::cash});
        const Runs after = keptRuns();
        size_t same = 0;
        for (const auto& [name, revision] : before) same += after.contains(name) && after.at(name) == revision;
        EXPECT_EQ(same, file.runsAsBefore ? before.size() : 0) << "runs kept as they were";
        // A damaged run is counted again and kept anew.
        EXPECT_EQ(DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                      .fetchInt64("SELECT COUNT(*) FROM kept_result WHERE text = 'damaged'")
                      .value_or(-1),
                  0);
        expectWholeSums(hands);
    }
}

TEST_F(DerivedFactsEquivalence, TheBuildRightAfterAnAnalysisEqualsABuildFromAColdStart) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    const auto coldBuild = [&](const std::vector<Leak>& leaks) {
        PlayerFocusPlanContextBuilder withoutFacts = derived->dashboard->focusPlanContextBuilder;
        withoutFacts.handFacts = nullptr;
        return withoutFacts.build(leaks, derivedCashScope);
    };

    struct Case {
        std::string name;
        std::string player; // whose new hands the analysis takes in
        bool evidenceChangedSince; // a leak's evidence replaced between the analysis and the build
    };
    int64_t day = firstDay + 86'400 * 5;
    for (const Case& c : {Case{"the leaks as the analysis left them", "Lyra", false},
                          Case{"a leak's evidence replaced after the analysis", "Orion", true}}) {
        SCOPED_TRACE(c.name);
        // New hands and their analysis, which keeps the focus plan's summaries; then the first build.
        ASSERT_EQ(derived->importFolder(histories(c.player, 271'000'000'000 + day, day, 1, 200)).handsImported, 200);
        day += 86'400 * 2;
        derived->analysis->analyzeAfterImportNow(200, derivedHero(), {GameFormat::cash});
        if (c.evidenceChangedSince) {
            const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
            const Leak& changed = *std::max_element(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) {
                return a.evidenceSpots.size() < b.evidenceSpots.size();
            });
            ASSERT_GT(changed.evidenceSpots.size(), 1u);
            derived->leaks->modifyLeak(changed.leakId, derivedCashScope, [](Leak& leak) {
                const auto& spots = leak.evidenceSpots.storage();
                leak.evidenceSpots =
                    LeakEvidenceSet({spots.begin() + static_cast<std::ptrdiff_t>(spots.size() / 2), spots.end()});
            });
        }
        const auto leaks = derived->leaks->fetchCurrentAndActiveLeaks(derivedCashScope).active;
        ASSERT_FALSE(leaks.empty());
        stage_times::reset();
        const PlayerFocusPlanContext afterAnalysis = derived->dashboard->focusPlanContextBuilder.build(leaks, derivedCashScope);
        ASSERT_FALSE(afterAnalysis.spotContextSummariesByLeakID.empty());
        EXPECT_TRUE(timed("focus plan: evidence digests taken")) << "the build took what the analysis digested";
        EXPECT_EQ(afterAnalysis, coldBuild(leaks));

        // A new process over the same files reads what the build after the analysis showed.
        closeDerived();
        openDerived();
        const auto reread = derived->leaks->fetchCurrentAndActiveLeaks(derivedCashScope).active;
        EXPECT_EQ(derived->dashboard->focusPlanContextBuilder.build(reread, derivedCashScope), afterAnalysis);
    }
}

TEST_F(DerivedFactsEquivalence, SpotContextsKeptWithTheFactsAnswerForTheEvidenceUnlessMissingOrDamaged) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    storeTournamentHands(300, firstDay + 86'400 * 2);
    analyseAndCompare(1'300, {});

    const auto& builder = derived->dashboard->focusPlanContextBuilder;
    PlayerFocusPlanContextBuilder withoutFacts = builder;
    withoutFacts.handFacts = nullptr;
    // Each case drops the kept summaries first, so the contexts are counted again.
    const auto sameAsTheHands = [&](const std::vector<Leak>& leaks) {
        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
            .execute("DELETE FROM kept_result WHERE name = 'focus-plan-spot-contexts'");
        const auto expected = withoutFacts.build(leaks, derivedCashScope);
        EXPECT_FALSE(expected.spotContextSummariesByLeakID.empty());
        EXPECT_EQ(builder.build(leaks, derivedCashScope), expected);
    };

    // Every evidence spot is answered by what was kept with its hand's facts, exactly as the
    // hand itself gives it.
    const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
    std::vector<const LeakEvidenceSpot*> spots;
    std::vector<LeakEvidenceSpot> allSpots;
    for (const Leak& leak : leaks)
        for (const LeakEvidenceSpot& spot : leak.evidenceSpots) allSpots.push_back(spot);
    for (const LeakEvidenceSpot& spot : allSpots) spots.push_back(&spot);
    const SpotsByHand spotsByHand(spots);
    ASSERT_GT(spots.size(), 100u);
    derived->facts->revision(derivedCashScope);
    std::vector<std::optional<SpotContext>> built(spots.size());
    std::vector<char> resolved(spots.size(), 0);
    builder.keptSpotContexts(derivedCashScope, spots, spotsByHand, built, resolved);
    const auto hands = LeakEvidenceService{derived->hands}.evidenceHands(allSpots, derivedCashScope);
    for (size_t index = 0; index < spots.size(); ++index) {
        ASSERT_TRUE(resolved[index]);
        auto expected = SpotContextBuilder::build(hands.at(spots[index]->handId), *spots[index]);
        ASSERT_EQ(built[index].has_value(), expected.has_value());
        if (!expected) continue;
        const SpotContext& kept = *built[index];
        EXPECT_EQ(std::tie(kept.potType, kept.tableShape, kept.heroRole, kept.positionRole, kept.pressure,
                           kept.betSizeBucket, kept.boardTexture, kept.aggressionRole, kept.sprBucket,
                           kept.effectiveStackBucket, kept.tournamentStackBucket),
                  std::tie(expected->potType, expected->tableShape, expected->heroRole, expected->positionRole,
                           expected->pressure, expected->betSizeBucket, expected->boardTexture,
                           expected->aggressionRole, expected->sprBucket, expected->effectiveStackBucket,
                           expected->tournamentStackBucket));
    }
    sameAsTheHands(leaks);

    // Kept contexts missing, or filed under another hand's id (a hand id met twice): those hands
    // are read instead. Then damaged (cut, one byte changed): none of the kept contexts is trusted.
    for (const char* damage :
         {"DELETE FROM spot_context WHERE rowId % 7 = 2",
          "UPDATE spot_context SET handId = (SELECT n.handId FROM spot_context n WHERE n.scopeId = spot_context.scopeId "
          "AND n.rowId > spot_context.rowId ORDER BY n.rowId LIMIT 1) WHERE rowId % 7 = 3",
          "UPDATE spot_context SET decisions = substr(decisions, 1, 30) || "
          "(CASE WHEN substr(decisions, 31, 1) = x'01' THEN x'02' ELSE x'01' END) || substr(decisions, 32) "
          "WHERE rowId % 7 = 1",
          "UPDATE spot_context SET decisions = x'05ff' WHERE rowId % 7 = 0"}) {
        SCOPED_TRACE(damage);
        DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute(damage);
        sameAsTheHands(leaks);
    }

    // Evidence whose spots no longer match what was kept (another pot, another pressure): the
    // contexts come from the hands.
    std::vector<Leak> changed = leaks;
    for (Leak& leak : changed) {
        std::vector<LeakEvidenceSpot> moved = leak.evidenceSpots.storage();
        for (size_t index = 0; index < moved.size(); index += 2) {
            moved[index].potBeforeDecisionBB = moved[index].potBeforeDecisionBB.value_or(1) * 7;
            moved[index].villainPressure.reset();
        }
        leak.evidenceSpots = LeakEvidenceSet(std::move(moved));
    }
    sameAsTheHands(changed);

    // The whole table gone (a file of the version before it): every hand is read.
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute("DROP TABLE spot_context");
    sameAsTheHands(leaks);
}

TEST_F(DerivedFactsEquivalence, FocusPlanSummariesWorkedOutAheadAreTakenOnlyForTheSameEvidence) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});

    const auto& builder = derived->dashboard->focusPlanContextBuilder;
    PlayerFocusPlanContextBuilder withoutFacts = builder;
    withoutFacts.handFacts = nullptr;
    const auto leaks = derived->leaks->fetchActiveLeaks(derivedCashScope);
    ASSERT_GT(leaks.size(), 2u);
    const auto expected = withoutFacts.build(leaks, derivedCashScope).spotContextSummariesByLeakID;
    ASSERT_FALSE(expected.empty());
    const Leak& largest = *std::max_element(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) {
        return a.evidenceSpots.size() < b.evidenceSpots.size();
    });
    ASSERT_GT(largest.evidenceSpots.size(), 1u);
    ASSERT_TRUE(expected.contains(largest.leakId));

    // Evidence the ahead summaries are made from: copies of the leaks' lists, a half of the
    // largest one (its leak's evidence has grown since), an id no active leak has.
    std::vector<std::vector<LeakEvidenceSpot>> copies;
    copies.reserve(leaks.size());
    for (const Leak& leak : leaks) copies.push_back(leak.evidenceSpots.storage());
    const std::vector<LeakEvidenceSpot> half(largest.evidenceSpots.begin(),
                                             largest.evidenceSpots.begin() +
                                                 static_cast<std::ptrdiff_t>(largest.evidenceSpots.size() / 2));
    using Evidence = std::vector<std::pair<std::string, const std::vector<LeakEvidenceSpot>*>>;
    Evidence own, copied, stale, some;
    for (size_t index = 0; index < leaks.size(); ++index) {
        own.emplace_back(leaks[index].leakId, &leaks[index].evidenceSpots.storage());
        copied.emplace_back(leaks[index].leakId, &copies[index]);
        stale.emplace_back(leaks[index].leakId, leaks[index].leakId == largest.leakId ? &half : &copies[index]);
        if (index % 2 == 0 && leaks[index].leakId != largest.leakId) some.emplace_back(leaks[index].leakId, &copies[index]);
    }
    some.emplace_back("no-such-leak", &half);

    struct Case {
        const char* name;
        const Evidence* evidence;
        // A summary marked on the largest leak's ahead entry shows in what is kept exactly when
        // that entry was made from the leak's evidence.
        bool takesTheLargest;
    };
    for (const Case& test : {Case{"the leaks' own lists", &own, true}, Case{"equal copies", &copied, true},
                             Case{"a stale list of one leak", &stale, false},
                             Case{"some leaks and an unknown one", &some, false}}) {
        SCOPED_TRACE(test.name);
        const auto revision = derived->facts->revision(derivedCashScope);
        SpotContextSummariesAhead ahead = builder.spotContextSummariesAhead(*test.evidence, derivedCashScope);
        const auto keptThrough = [&](const SpotContextSummariesAhead& given) {
            DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName)
                .execute("DELETE FROM kept_result WHERE name = 'focus-plan-spot-contexts'");
            builder.keepSpotContextSummaries(leaks, derivedCashScope, revision, &given);
            const auto before = stageTotal("focus plan: summaries made");
            auto read = builder.build(leaks, derivedCashScope).spotContextSummariesByLeakID;
            EXPECT_EQ(stageTotal("focus plan: summaries made"), before);
            return read;
        };
        EXPECT_EQ(keptThrough(ahead), expected);

        auto marked = expected;
        const auto entry = ahead.byLeakId.find(largest.leakId);
        if (entry == ahead.byLeakId.end()) continue;
        ASSERT_TRUE(entry->second.summary.has_value());
        entry->second.summary->sampleSize += 1'000;
        marked.at(largest.leakId).sampleSize += 1'000;
        EXPECT_EQ(keptThrough(ahead), test.takesTheLargest ? marked : expected);
    }
}

TEST_F(DerivedFactsEquivalence, TheEvidenceDetectionReportsStoredIsWhatItsRowsHold) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 200)).handsImported, 200);

    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
    const LeakDetectionService detector(derived->hands, derived->leaks, StatsService{derived->hands},
                                        derived->catalogue.specRegistry(), engine, [] { return Date{900'000'000}; }, {},
                                        {}, derived->facts);
    LeakDetectionReading reading;
    detector.detectLeaks(derivedCashScope, false, reading);
    ASSERT_FALSE(reading.storedEvidence.empty());
    size_t named = 0;
    for (const Leak& leak : derived->leaks->fetchAllLeaks(derivedCashScope)) {
        const auto found = reading.storedEvidence.find(leak.id.string());
        if (found == reading.storedEvidence.end()) continue;
        ++named;
        EXPECT_EQ(leak.evidenceSpots, found->second) << leak.leakId;
    }
    EXPECT_EQ(named, reading.storedEvidence.size());
    EXPECT_EQ(derived->leaks->fetchActiveLeaksKnowingEvidence(derivedCashScope, reading.storedEvidence),
              derived->leaks->fetchActiveLeaks(derivedCashScope));
}

// The scope's stored hands are counted again only when a connection may have changed them: a look
// at an account nothing was committed to since takes the count the same reader took, while a
// hand deleted by another connection (past the writer's journal, the store open all along) is
// counted, moves the revision on and leaves the facts those of the stored hands; a commit that
// changes no hand has them counted again no more than a look without one.
TEST_F(DerivedFactsEquivalence, StoredHandsAreCountedAgainOnlyWhenTheHandsMayHaveChanged) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 1, 300)).handsImported, 300);
    analyseAndCompare(300, {});
    const std::string revision = derived->facts->revision(derivedCashScope);
    stage_times::reset();
    for (int look = 0; look < 3; ++look) EXPECT_EQ(derived->facts->revision(derivedCashScope), revision);
    EXPECT_FALSE(timed("stored hands counted"));

    const auto write = [&](const std::string& sql) {
        derived->database.writer->write([&](DatabaseConnection& connection) { connection.execute(sql); });
    };
    write("UPDATE leak SET lastUpdated = lastUpdated");
    stage_times::reset();
    EXPECT_EQ(derived->facts->revision(derivedCashScope), revision);
    EXPECT_FALSE(timed("stored hands counted"));

    DatabaseConnection(derivedFolder / "db.sqlite")
        .execute("DELETE FROM hand WHERE rowid = (SELECT rowid FROM hand WHERE gameFormat = 'cash' LIMIT 1 OFFSET 20)");
    stage_times::reset();
    EXPECT_NE(derived->facts->revision(derivedCashScope), revision);
    EXPECT_TRUE(timed("stored hands counted"));
    std::vector<int64_t> kept;
    for (const HandFactsKey& key : derived->facts->facts(derivedCashScope)->keys()) kept.push_back(key.rowId);
    std::sort(kept.begin(), kept.end());
    std::vector<int64_t> stored;
    derived->database.writer->read([&](DatabaseConnection& connection) {
        for (const DatabaseValue& value : connection.fetchColumn("SELECT rowid FROM hand WHERE gameFormat = 'cash' ORDER BY rowid"))
            stored.push_back(*value.int64());
    });
    EXPECT_EQ(kept.size(), 299u);
    EXPECT_EQ(kept, stored);
    analyseAndCompare(0, {});
}

// A look at the facts while the account's writer writes other tables (an analysis writing its
// leaks) answers without waiting for that write; once a hand changes it is looked at again.
TEST_F(DerivedFactsEquivalence, ALookDoesNotWaitForAWriteThatChangesNoHand) {
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 1, 300)).handsImported, 300);
    analyseAndCompare(300, {});
    const std::string revision = derived->facts->revision(derivedCashScope);

    std::promise<void> writing;
    std::promise<void> release;
    auto writer = std::async(std::launch::async, [&] {
        derived->database.writer->write([&](DatabaseConnection& connection) {
            connection.execute("UPDATE leak SET lastUpdated = lastUpdated");
            writing.set_value();
            release.get_future().wait();
        });
    });
    writing.get_future().wait();
    auto look = std::async(std::launch::async, [&] { return derived->facts->revision(derivedCashScope); });
    const bool answered = look.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    release.set_value();
    writer.get();
    EXPECT_TRUE(answered) << "the look waited for the write";
    EXPECT_EQ(look.get(), revision);

    derived->database.writer->write([](DatabaseConnection& connection) {
        connection.execute("UPDATE hand SET heroResult = heroResult + 2 WHERE rowid = "
                           "(SELECT rowid FROM hand WHERE gameFormat = 'cash' LIMIT 1 OFFSET 5)");
    });
    EXPECT_NE(derived->facts->revision(derivedCashScope), revision);
    analyseAndCompare(0, {});
}

// Every definition's result, its whole evidence list included, measured over the facts from the
// blocks the derived file keeps (each block's spots read into their place in the definition's
// list, the definitions side by side) is the one measuring the stored hands gives: across
// imports in steps, with a kept block whose bytes were damaged (counted again and kept anew, never
// read), and once the derived file is deleted or of an older version. The lists run across many
// blocks (a spot on each side of every edge between two), and some definitions have none.
TEST_F(DerivedFactsEquivalence, EveryDefinitionsEvidenceEqualsAMeasurementOfTheStoredHands) {
    const LeakSpecRegistry& registry = derived->catalogue.specRegistry();
    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()));
    std::vector<LeakSpec> specs;
    for (LeakSpec& spec : registry.implementedSpecs(GameFormat::cash)) {
        try {
            engine.validate(spec);
            specs.push_back(std::move(spec));
        } catch (const LeakMetricEngineError&) {
        }
    }
    ASSERT_GT(specs.size(), 5u);
    size_t listsAcrossBlocks = 0;
    size_t withoutEvidence = 0;
    const auto expectAsMeasuredOverTheHands = [&] {
        const LeakMeasurer measurer(registry, engine, StatsService{derived->hands});
        std::vector<ParsedHand> hands = derived->hands->fetchHands(HandAnalysisQuery{derivedCashScope});
        std::stable_sort(hands.begin(), hands.end(),
                         [](const ParsedHand& a, const ParsedHand& b) { return a.timestamp < b.timestamp; });
        LeakMeasurer::HandListBatch batch(measurer, hands, derivedCashScope.heroUsername);
        ScopeFactsMeasurement measurement(measurer, derived->facts->facts(derivedCashScope), derivedCashScope.heroUsername);
        const auto outcomes = measurement.measureAll(specs);
        ASSERT_EQ(outcomes.size(), specs.size());
        for (size_t index = 0; index < specs.size(); ++index) {
            SCOPED_TRACE(specs[index].id);
            std::optional<LeakMeasurer::Measurement> expected;
            try {
                expected = measurer.measure(specs[index], batch);
            } catch (const LeakMetricEngineError&) {
            }
            ASSERT_EQ(outcomes[index].measurement.has_value(), expected.has_value());
            EXPECT_EQ(outcomes[index].error != nullptr, !expected.has_value());
            if (!expected) continue;
            const LeakMetricResult& result = outcomes[index].measurement->result;
            EXPECT_EQ(json::dump(json::encode(outcomes[index].measurement->spec)), json::dump(json::encode(expected->spec)));
            EXPECT_EQ(result.evidenceSpots.size(), expected->result.evidenceSpots.size());
            EXPECT_TRUE(result == expected->result);
            std::set<Uuid> evidenceHands;
            for (const LeakEvidenceSpot& spot : result.evidenceSpots) evidenceHands.insert(spot.handId);
            listsAcrossBlocks += evidenceHands.size() > blockSize;
            withoutEvidence += result.evidenceSpots.empty();
        }
    };

    // 1. Imported in steps, each analysis keeping every block: read back as kept, the newest one
    // from its kept start.
    ASSERT_EQ(derived->importFolder(histories("Vega", 270'000'000'000, firstDay, 2, 500)).handsImported, 1'000);
    analyseAndCompare(1'000, {});
    ASSERT_EQ(keptCashBlocks(), static_cast<int64_t>((1'000 + blockSize - 1) / blockSize));
    expectAsMeasuredOverTheHands();
    ASSERT_EQ(derived->importFolder(histories("Lyra", 271'000'000'000, firstDay + 86'400 * 5, 1, 300)).handsImported, 300);
    expectAsMeasuredOverTheHands();
    ASSERT_EQ(keptCashBlocks(), static_cast<int64_t>((1'300 + blockSize - 1) / blockSize));
    expectAsMeasuredOverTheHands();
    EXPECT_GT(listsAcrossBlocks, 0u);
    EXPECT_GT(withoutEvidence, 0u);

    // 2. A kept block whose bytes were damaged inside its spots, and one whose counts are no
    // bytes at all: never read, counted again and kept as counting them from nothing keeps them.
    const KeptBlocks kept = keptBlocks();
    const auto damaged = std::find_if(kept.begin(), kept.end(), [](const auto& block) {
        return std::get<0>(block.first) == "kept_block" && std::get<1>(block.first).ends_with("|cash") &&
               std::get<2>(block.first) == 3;
    });
    ASSERT_NE(damaged, kept.end());
    {
        std::string bytes = damaged->second.second;
        bytes[bytes.size() * 3 / 4] = static_cast<char>(bytes[bytes.size() * 3 / 4] ^ 0x10);
        DatabaseConnection file(derivedFolder / SQLiteHandFactsStore::fileName);
        file.execute("UPDATE kept_block SET counted = ? WHERE block = 3 AND scope LIKE '%|cash'",
                     {DatabaseValue(DatabaseBlob(bytes.begin(), bytes.end()))});
        file.execute("UPDATE kept_block SET counted = 7 WHERE block = 5 AND scope LIKE '%|cash'");
    }
    ASSERT_FALSE(keptBlocks() == kept);
    expectAsMeasuredOverTheHands();
    EXPECT_TRUE(keptBlocks() == kept);

    // 3. The derived file deleted, then one of an older version: every block counted from the
    // facts worked out anew, then read back as kept.
    closeDerived();
    fs::remove(derivedFolder / SQLiteHandFactsStore::fileName);
    openDerived();
    expectAsMeasuredOverTheHands();
    expectAsMeasuredOverTheHands();
    closeDerived();
    DatabaseConnection(derivedFolder / SQLiteHandFactsStore::fileName).execute("UPDATE meta SET value = '6' WHERE key = 'format'");
    openDerived();
    expectAsMeasuredOverTheHands();
    ASSERT_EQ(derived->importFolder(histories("Cetus", 273'000'000'000, firstDay + 86'400 * 8, 1, 100)).handsImported, 100);
    expectAsMeasuredOverTheHands();
}

} // namespace
} // namespace oxa
