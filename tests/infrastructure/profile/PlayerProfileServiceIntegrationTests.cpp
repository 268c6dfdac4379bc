// The profile service over a real account database, the shipped leak catalogue and grading
// rulebook, and the authored big-blind-fold corpus after its leaks were detected: what a rebuild
// stores, that an unchanged profile adds no snapshot, and that stored dates read back exactly.

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/profile/StoredPlayerProfileContextProvider.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/profile/PlayerProfileServices.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLitePlayerProfileSnapshotRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace oxa {
namespace {

using testing::authoredHands;
using testing::bigBlindFold;
using testing::overfoldLeak;

class PlayerProfileServiceIntegrationTest : public ::testing::Test {
protected:
    PlayerProfileServiceIntegrationTest()
        : hands(std::make_shared<SQLiteHandRepository>(database.handle())),
          leaks(std::make_shared<SQLiteLeakRepository>(database.handle())),
          snapshots(std::make_shared<SQLitePlayerProfileSnapshotRepository>(database.handle())),
          catalogue(testing::shippedLeakCatalogue()),
          service(makePlayerProfileService(hands, leaks, snapshots, catalogue)) {
        database.insertIdentity(identity);
        database.insertSession(session);
    }

    void storeHand(int index) {
        ParsedHand hand = PokerStarsParser().parseHand(bigBlindFold(index), "PokerStars");
        hand.pokerIdentityID = identity.id;
        database.insertHand(hand, session.id);
    }

    // The authored corpus stored and its leaks detected, as an import leaves a scope.
    void importAndDetect() {
        for (int index = 0; index < authoredHands; ++index) storeHand(index);
        makeLeakDetectionService(hands, leaks, StatsService{hands}, catalogue.specRegistry())
            .detectLeaks(scope, false);
    }

    // The area the overfold leak is linked to.
    const PlayerProfileDimension& defenseDimension(const PlayerProfileSnapshot& snapshot) const {
        const auto link = catalogue.profileLink(overfoldLeak);
        if (!link) throw std::logic_error("the overfold leak has no profile link");
        const auto found = std::find_if(snapshot.dimensions.begin(), snapshot.dimensions.end(),
                                        [&](const PlayerProfileDimension& d) { return d.id == link->dimensionID; });
        if (found == snapshot.dimensions.end()) throw std::logic_error("the linked area is missing");
        return *found;
    }

    Date newestHand() const {
        const auto stored = hands->fetchHands(HandAnalysisQuery{scope});
        return std::max_element(stored.begin(), stored.end(), [](const ParsedHand& a, const ParsedHand& b) {
                   return a.timestamp < b.timestamp;
               })->timestamp;
    }

    testing::RepositoryDatabase database;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    Session session = testing::session(identity.id);
    std::shared_ptr<SQLiteHandRepository> hands;
    std::shared_ptr<SQLiteLeakRepository> leaks;
    std::shared_ptr<SQLitePlayerProfileSnapshotRepository> snapshots;
    LeakCatalogService catalogue;
    std::shared_ptr<PlayerProfileService> service;
};

TEST_F(PlayerProfileServiceIntegrationTest, BuildsTheProfileOfTheAuthoredCorpusAndStoresItOnlyWhenItChanged) {
    importAndDetect();
    const auto active = leaks->fetchActiveLeaks(scope);
    ASSERT_TRUE(std::any_of(active.begin(), active.end(), [](const Leak& leak) { return leak.leakId == overfoldLeak; }))
        << "the overfold was not detected";

    service->loadProfileReport(scope);

    ASSERT_EQ(snapshots->countSnapshots(scope), 1);
    const auto stored = snapshots->fetchLatestSnapshot(scope);
    ASSERT_TRUE(stored);
    const PlayerProfileSnapshot& snapshot = stored->snapshot;
    EXPECT_EQ(stored->pokerIdentityID, identity.id);
    EXPECT_EQ(stored->schemaVersion, 11);
    EXPECT_EQ(stored->handsAnalyzed, authoredHands);
    EXPECT_EQ(stored->latestHandAt, newestHand());
    EXPECT_EQ(stored->generatedAt, snapshot.generatedAt) << "the row's column and its document agree exactly";
    EXPECT_EQ(snapshot.heroUsername, "Nick");
    EXPECT_EQ(snapshot.handsAnalyzed, authoredHands);
    EXPECT_EQ(snapshot.importedSessionCount, 1);
    EXPECT_EQ(snapshot.latestHandAt, stored->latestHandAt);
    ASSERT_EQ(snapshot.dimensions.size(), 6u);
    for (size_t i = 0; i < snapshot.dimensions.size(); ++i)
        EXPECT_EQ(snapshot.dimensions[i].id, playerProfileDimensionIDAllCases[i]);
    // Forty folds grade one area, short of the three a style read and a status need.
    EXPECT_EQ(snapshot.style.kind, PlayerStyleReadKind::forming());
    EXPECT_EQ(snapshot.style.title, "Early Style Read");
    EXPECT_FALSE(snapshot.style.summary.empty());
    EXPECT_EQ(snapshot.statusText, "Calibrating");
    EXPECT_EQ(snapshot.maturity, PlayerProfileMaturity::early);

    // The overfold is the scope's most urgent leak, and it bears on defence discipline: the
    // one area this corpus grades, a soft spot, and the profile's breakdown.
    const auto prioritized = catalogue.leakPrioritizer().prioritize(active, std::nullopt, TrainingState::empty());
    ASSERT_FALSE(prioritized.empty());
    EXPECT_EQ(prioritized.front().leak.leakId, overfoldLeak);
    const PlayerProfileDimension& defense = defenseDimension(snapshot);
    ASSERT_TRUE(defense.grade);
    EXPECT_TRUE(defense.grade->isSoftSpot);
    ASSERT_FALSE(snapshot.breakdowns.empty());
    EXPECT_EQ(snapshot.breakdowns.front().id, rawValue(defense.id));

    // The same hands again: the stored snapshot still stands.
    service->loadProfileReport(scope);
    EXPECT_EQ(snapshots->countSnapshots(scope), 1);

    // One more hand: exactly one new row, compared with the first.
    storeHand(authoredHands);
    service->loadProfileReport(scope);
    EXPECT_EQ(snapshots->countSnapshots(scope), 2);
    const PlayerProfileReport report = service->latestProfileReport(scope);
    EXPECT_EQ(report.current.handsAnalyzed, authoredHands + 1);
    EXPECT_EQ(report.previous, snapshot);
    EXPECT_EQ(report.revision, (PlayerProfileRevisionSummary{2, "Update 2 saved",
                                                             "1 new hand since the last profile update."}));

    // Other services read the compact context of that row.
    const auto context = StoredPlayerProfileContextProvider(snapshots).profileContext(scope);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->keyDimensions.size(), 6u);
    EXPECT_EQ(context->styleLabel, report.current.style.title);
}

// As the application runs it: the analysis after an import rebuilds the profile, and a later
// run that imported nothing new leaves the stored profile as it is.
TEST_F(PlayerProfileServiceIntegrationTest, TheAnalysisAfterAnImportKeepsTheProfileCurrent) {
    for (int index = 0; index < authoredHands; ++index) storeHand(index);
    const PostImportAnalysisService analysis(
        AnalysisScopeResolver{hands}, makeLeakDetectionService(hands, leaks, StatsService{hands}, catalogue.specRegistry()),
        service, std::make_shared<testing::RecordingObservationSource>());

    EXPECT_TRUE(analysis.analyzeAfterImportNow(authoredHands, identity, {GameFormat::cash}).didRun);
    ASSERT_EQ(snapshots->countSnapshots(scope), 1);
    EXPECT_EQ(snapshots->fetchLatestSnapshot(scope)->handsAnalyzed, authoredHands);

    analysis.analyzeAfterImportNow(0, identity, {GameFormat::cash});
    EXPECT_EQ(snapshots->countSnapshots(scope), 1);
}

// A scope too small for any leak is analysed again after every import, even one that brought
// nothing new; its unchanged profile is not stored a second time.
TEST_F(PlayerProfileServiceIntegrationTest, ImportingTheSameFolderTwiceAddsNoProfileSnapshot) {
    const std::filesystem::path folder = testing::makeTemporaryFolder("oxa-profile-import");
    {
        std::ofstream file(folder / "Alpha.txt");
        for (int index = 0; index < 10; ++index) file << bigBlindFold(index) << "\n\n\n";
    }
    const auto scanner = testing::makeScanner(database, std::make_shared<SQLiteImportFileRepository>(database.handle()));
    const PostImportAnalysisService analysis(
        AnalysisScopeResolver{hands}, makeLeakDetectionService(hands, leaks, StatsService{hands}, catalogue.specRegistry()),
        service, std::make_shared<testing::RecordingObservationSource>());

    const auto first = scanner->scanFolder(folder, std::nullopt, identity, false);
    ASSERT_EQ(first.handsImported, 10);
    EXPECT_TRUE(analysis.analyzeAfterImportNow(first.handsImported, identity, first.importedGameFormats).didRun);
    ASSERT_TRUE(leaks->fetchLeaks(scope).empty());
    ASSERT_EQ(snapshots->countSnapshots(scope), 1);

    const auto again = scanner->scanFolder(folder, std::nullopt, identity, false);
    ASSERT_EQ(again.handsImported, 0);
    EXPECT_TRUE(analysis.analyzeAfterImportNow(again.handsImported, identity, again.importedGameFormats).didRun)
        << "without stored leaks the scope is analysed again";
    EXPECT_EQ(snapshots->countSnapshots(scope), 1);
    EXPECT_EQ(service->latestProfileReport(scope).revision,
              (PlayerProfileRevisionSummary{1, "First profile update", "Current read is built from 10 hands."}));
    std::filesystem::remove_all(folder);
}

// The rebuild weighs the scope's active leaks: once the overfold is no longer active, its area
// lies closer to its band.
TEST_F(PlayerProfileServiceIntegrationTest, TheActiveLeakPushesItsAreaFurtherFromItsBand) {
    importAndDetect();
    const PlayerProfileReport withLeak = service->rebuildProfileReport(scope);
    leaks->modifyLeak(overfoldLeak, scope, [](Leak& leak) { leak.isRetired = true; });
    ASSERT_TRUE(leaks->fetchActiveLeaks(scope).empty());

    const PlayerProfileReport withoutLeak = service->rebuildProfileReport(scope);

    ASSERT_TRUE(defenseDimension(withLeak.current).grade);
    ASSERT_TRUE(defenseDimension(withoutLeak.current).grade);
    EXPECT_LT(defenseDimension(withoutLeak.current).grade->gap, defenseDimension(withLeak.current).grade->gap);
    EXPECT_EQ(withoutLeak.revision, (PlayerProfileRevisionSummary{2, "Update 2 current",
                                                                  "Current read is built from 40 hands."}));
}

TEST_F(PlayerProfileServiceIntegrationTest, ARowWhoseSnapshotDoesNotDecodeDoesNotBlockTheRebuild) {
    importAndDetect();
    service->loadProfileReport(scope);
    database.write([](DatabaseConnection& connection) {
        connection.execute("UPDATE player_profile_snapshot SET snapshotJSON = ?", {std::string("{\"id\": ")});
    });
    ASSERT_THROW(snapshots->fetchLatestSnapshot(scope), PlayerProfileSnapshotDecodingError);

    const PlayerProfileReport rebuilt = service->rebuildProfileReport(scope);

    EXPECT_FALSE(rebuilt.previous);
    EXPECT_EQ(rebuilt.revision.revisionCount, 2);
    EXPECT_EQ(snapshots->fetchLatestSnapshot(scope)->id, rebuilt.current.id);
    service->loadProfileReport(scope);
    EXPECT_EQ(snapshots->countSnapshots(scope), 2) << "the rebuilt profile is reused";
    const PlayerProfileReport latest = service->latestProfileReport(scope);
    EXPECT_EQ(latest.current, rebuilt.current);
    EXPECT_FALSE(latest.previous) << "the damaged row cannot be compared with";
}

// The reuse test and the snapshot order compare stored dates exactly, so every date a snapshot
// row holds must read back bit for bit, in its columns and in its document: a generation time,
// and a hand date that the database already gave back once.
TEST_F(PlayerProfileServiceIntegrationTest, StoredSnapshotDatesReadBackExactly) {
    std::vector<Date> handDates{Date{0}, Date{-86'400.5}, Date{757'382'400.001}, Date{757'382'400.999},
                                *parseSQLiteDate("2024-01-15 19:07:00.123")};
    for (int i = 0; i < 300; ++i) handDates.push_back(Date{757'382'400 + i * 1'234.567});

    std::map<Uuid, PlayerProfileSnapshot> saved;
    for (const Date date : handDates) {
        PlayerProfileSnapshot snapshot;
        snapshot.id = Uuid::random();
        snapshot.heroUsername = "Nick";
        snapshot.generatedAt = profileGenerationTime();
        snapshot.latestHandAt = *parseSQLiteDate(formatSQLiteDate(date));
        snapshots->saveSnapshot(storedProfileSnapshot(scope, snapshot));
        saved.emplace(snapshot.id, snapshot);
    }

    const auto rows = snapshots->fetchRecentSnapshots(-1, scope);
    ASSERT_EQ(rows.size(), saved.size());
    for (const StoredPlayerProfileSnapshot& row : rows) {
        const PlayerProfileSnapshot& original = saved.at(row.id);
        SCOPED_TRACE(formatSQLiteDate(*original.latestHandAt) + " / " + formatSQLiteDate(original.generatedAt));
        EXPECT_EQ(row.latestHandAt, original.latestHandAt);
        EXPECT_EQ(row.generatedAt, original.generatedAt);
        EXPECT_EQ(row.snapshot.latestHandAt, original.latestHandAt);
        EXPECT_EQ(row.snapshot.generatedAt, original.generatedAt);
    }
}

} // namespace
} // namespace oxa
