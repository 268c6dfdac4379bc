// The post-import analysis over a real account database, the shipped leak catalogue, rulebook
// and strategy packs, and authored PokerStars hands in which the hero folds the big blind to
// every button open, strong hands included.

#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace oxa {
namespace {

using testing::authoredHands;
using testing::bigBlindFold;
using testing::overfoldLeak;

// Runs the analysis service on real SQLite repositories that share one database, with recording
// fakes only where the profile and the coach's observations would be. GoogleTest builds a new
// fixture for each test, so no leaks or recorded calls carry over from one test to the next.
class PostImportLeakAnalysisTest : public ::testing::Test {
protected:
    PostImportLeakAnalysisTest()
        : hands(std::make_shared<SQLiteHandRepository>(database.handle())),
          leaks(std::make_shared<SQLiteLeakRepository>(database.handle())),
          service(AnalysisScopeResolver{hands},
                  makeLeakDetectionService(hands, leaks, StatsService{hands}, testing::shippedLeakSpecs()), profile,
                  observations) {
        database.insertIdentity(identity);
    }

    // Stores the authored hands straight through the database helper, without files or the folder
    // scanner. Each index yields its own hand number, so the loop gives 40 separate hands, and
    // their ids are kept to check evidence against.
    void importAuthoredHands() {
        const PokerStarsParser parser;
        for (int index = 0; index < authoredHands; ++index) {
            ParsedHand hand = parser.parseHand(bigBlindFold(index), "PokerStars");
            // The hand is tied to the test's account before it is stored, because the analysis and
            // the scope used to fetch leaks are both built for that identity.
            hand.pokerIdentityID = identity.id;
            authoredIds.insert(hand.id);
            database.insertHand(hand);
        }
    }

    // Declared first because members are initialised in declaration order: both repositories take
    // the database's handle, and the service in turn takes the repositories and the two fakes.
    // Moving the database or the fakes below their users would pass on members that are not yet
    // constructed.
    testing::RepositoryDatabase database;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    std::shared_ptr<SQLiteHandRepository> hands;
    std::shared_ptr<SQLiteLeakRepository> leaks;
    std::shared_ptr<testing::RecordingProfileService> profile = std::make_shared<testing::RecordingProfileService>();
    std::shared_ptr<testing::RecordingObservationSource> observations =
        std::make_shared<testing::RecordingObservationSource>();
    PostImportAnalysisService service;
    std::set<Uuid> authoredIds;
};

TEST_F(PostImportLeakAnalysisTest, FindsTheBigBlindOverfoldWithEvidenceSeverityAndProgress) {
    importAuthoredHands();

    const auto result = testing::runTask(service.analyzeAfterImport(authoredHands, identity, {GameFormat::cash}));

    EXPECT_EQ(result, (PostImportAnalysisResult{true, std::string("Nick"), {GameFormat::cash},
                                                "Leak results updated for Nick (Cash)."}));
    const auto stored = leaks->fetchLeak(overfoldLeak, scope);
    ASSERT_TRUE(stored) << "the overfold was not detected";
    EXPECT_EQ(stored->status, LeakLifecycle::new_);
    // The hero folds in all 40 authored hands, so 40 folds out of 40 chances give a frequency of
    // 100, and every hand is both part of the sample and a piece of evidence.
    EXPECT_EQ(stored->frequency, 100);
    EXPECT_EQ(stored->sampleSize, authoredHands);
    EXPECT_EQ(stored->severity, LeakSeverity::high);
    EXPECT_EQ(stored->analysisVersion, 4);
    EXPECT_EQ(stored->pokerIdentityID, identity.id);
    EXPECT_EQ(stored->evidenceSpots.count(), static_cast<size_t>(authoredHands));
    // Each spot must lead back to an imported hand and show the hero's own fold from the big
    // blind, not the small blind's fold in the same hand.
    for (const auto& spot : stored->evidenceSpots) {
        EXPECT_TRUE(authoredIds.count(spot.handId));
        EXPECT_EQ(spot.heroActionType, ActionType::fold);
        EXPECT_EQ(spot.heroPosition, Position::bb);
    }
    ASSERT_TRUE(stored->progress);
    EXPECT_FALSE(stored->progress->episodes.empty());

    // The coach hears of the new leak, and the profile is rebuilt from the scope's hands.
    const auto recorded = observations->contexts();
    // Stops the test here unless there is exactly one context, since the lines below index the
    // first element.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(recorded[0].includeSessionSummary);
    // An event is a variant, so get_if gives null for the other kinds and the && skips them before
    // the leak id is read.
    const bool reported = std::any_of(recorded[0].events.begin(), recorded[0].events.end(), [](const LeakEvent& event) {
        const auto* detected = std::get_if<LeakEventDetected>(&event);
        return detected && detected->leak.leakId == overfoldLeak;
    });
    EXPECT_TRUE(reported);
    ASSERT_EQ(profile->calls().size(), 1u);
    EXPECT_EQ(profile->calls()[0].handCount, static_cast<size_t>(authoredHands));
}

TEST_F(PostImportLeakAnalysisTest, ASecondRunWithNothingNewChangesNothing) {
    importAuthoredHands();
    testing::runTask(service.analyzeAfterImport(authoredHands, identity, {GameFormat::cash}));
    const auto before = leaks->fetchAllLeaks(scope);
    // Without this check the final comparison could pass on two empty lists.
    ASSERT_FALSE(before.empty());

    // A count of zero is what tells the service that nothing was imported. The 40 hands and their
    // leaks are still stored, so the message says the results are up to date, not that hands are
    // lacking.
    const auto again = testing::runTask(service.analyzeAfterImport(0, identity, {GameFormat::cash}));

    EXPECT_FALSE(again.didRun);
    EXPECT_EQ(again.message, "No new hands imported; leak results are up to date for Nick (Cash).");
    EXPECT_EQ(leaks->fetchAllLeaks(scope), before);
}

// A leak's row is mostly its evidence: an analysis whose hands change no leak writes no row.
TEST_F(PostImportLeakAnalysisTest, AnAnalysisThatChangesNoLeakWritesNoLeakRow) {
    importAuthoredHands();
    // The second run finds the leak again, which moves it on from new; the third finds it as is.
    for (int run = 0; run < 2; ++run)
        testing::runTask(service.analyzeAfterImport(authoredHands, identity, {GameFormat::cash}));
    const auto before = leaks->fetchAllLeaks(scope);
    ASSERT_FALSE(before.empty());
    // Installed after the first two runs, so only the third is logged. SQLite fires an update
    // trigger even when the new values equal the old ones, which exposes a needless rewrite that
    // comparing the fetched leaks would miss.
    database.write([](DatabaseConnection& connection) {
        connection.executeScript("CREATE TABLE leak_write (id TEXT);"
                                 "CREATE TRIGGER leak_written AFTER UPDATE ON leak BEGIN "
                                 "INSERT INTO leak_write VALUES (NEW.id); END;");
    });

    // Passes a non-zero count although no hand was added, so that the analysis really runs; with
    // zero it would stop early and the empty log would prove nothing.
    const auto again = testing::runTask(service.analyzeAfterImport(authoredHands, identity, {GameFormat::cash}));

    EXPECT_TRUE(again.didRun);
    EXPECT_EQ(leaks->fetchAllLeaks(scope), before);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM leak_write"), 0);
}

// The whole road: a folder of hand histories imported through the folder scanner, then analysed.
TEST_F(PostImportLeakAnalysisTest, AnImportedFolderYieldsTheLeakAndAReimportChangesNothing) {
    const std::filesystem::path folder = testing::makeTemporaryFolder("oxa-leak-import");
    {
        // The enclosing block closes the stream, so all the text is on disk before the scanner
        // reads the folder.
        std::ofstream file(folder / "Alpha.txt");
        for (int index = 0; index < authoredHands; ++index) file << bigBlindFold(index) << "\n\n\n";
    }
    // The scanner writes to the same database the service reads, which is how the imported hands
    // reach the analysis.
    const auto scanner = testing::makeScanner(database, std::make_shared<SQLiteImportFileRepository>(database.handle()));

    const auto imported = testing::runTask(scanner->scanDirectory(folder, std::nullopt, identity, false));
    ASSERT_EQ(imported.handsImported, authoredHands);
    const auto result = testing::runTask(service.analyzeAfterImport(imported.handsImported, identity, {GameFormat::cash}));
    EXPECT_TRUE(result.didRun);

    const auto stored = leaks->fetchLeak(overfoldLeak, scope);
    ASSERT_TRUE(stored) << "the overfold was not detected";
    // The same figures as for hands inserted directly: going through a file and the scanner must
    // neither lose nor double a hand.
    EXPECT_EQ(stored->frequency, 100);
    EXPECT_EQ(stored->sampleSize, authoredHands);
    EXPECT_EQ(stored->severity, LeakSeverity::high);
    EXPECT_EQ(stored->evidenceSpots.count(), static_cast<size_t>(authoredHands));
    ASSERT_TRUE(stored->progress);
    const auto before = leaks->fetchAllLeaks(scope);

    // The folder holds one untouched file, so the second scan counts one unchanged file and no
    // hands, and that zero is passed on to the analysis.
    const auto again = testing::runTask(scanner->scanDirectory(folder, std::nullopt, identity, false));
    EXPECT_EQ(again.handsImported, 0);
    EXPECT_EQ(again.unchangedFiles, 1);
    testing::runTask(service.analyzeAfterImport(again.handsImported, identity, {GameFormat::cash}));
    EXPECT_EQ(leaks->fetchAllLeaks(scope), before);
    std::filesystem::remove_all(folder);
}

// The count is zero here too, but the account has no stored hands at all, which calls for a
// different message than an import that brought nothing new.
TEST_F(PostImportLeakAnalysisTest, AnIdentityWithoutHandsIsNotAnalysed) {
    const auto result = testing::runTask(service.analyzeAfterImport(0, identity, {}));
    EXPECT_EQ(result.message, "No hands are available for the selected poker account yet.");
    EXPECT_TRUE(leaks->fetchAllLeaks(scope).empty());
}

} // namespace
} // namespace oxa
