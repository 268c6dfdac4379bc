// A folder of hand histories of the three sites imported end to end into a real account
// database: scanner, import service, SQLite persistence and the import workflow.

#include "application/import/HandHistoryAutoImportPresenter.h"
#include "application/import/HandHistoryDirectoryReadError.h"
#include "application/import/ImportFeedbackPresenter.h"
#include "application/import/ImportWorkflow.h"
#include "application/import/ImportTestDoubles.h"
#include "application/leakanalysis/TaskRunner.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

fs::path importFixture(const std::string& relative) { return fs::path(OXA_TEST_FIXTURES_DIR) / "import" / relative; }

class FolderImportTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    fs::path folder;
    std::shared_ptr<SQLiteImportFileRepository> fileStatuses = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<RecordingAnalyzer> analyzer = std::make_shared<RecordingAnalyzer>();
    std::shared_ptr<HandHistoryDirectoryScanner> scanner;
    std::unique_ptr<ImportWorkflow<int64_t>> workflow;

    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");
    PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "GG");
    PokerIdentity coin = identity(PokerSiteID::coinPoker, std::nullopt, "Coin");

    void SetUp() override {
        char pattern[] = "/tmp/oxa-folder-import-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::copy(importFixture(""), folder, fs::copy_options::recursive);
        for (const auto& account : {stars, gg, coin}) database.insertIdentity(account);

        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        ImportService service(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter);
        scanner = std::make_shared<HandHistoryDirectoryScanner>(
            service, std::make_shared<SQLitePokerIdentityRepository>(database.handle()), fileStatuses,
            std::make_shared<DefaultHandHistoryTextLoader>(), classifier, adapter);
        workflow = std::make_unique<ImportWorkflow<int64_t>>(
            scanner, analyzer, [](std::exception_ptr) { return std::string("unused"); },
            [](std::exception_ptr, DirectoryScanSummary) -> QCoro::Task<void> { co_return; });
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The dashboard stand-in: the number of stored hands.
    ImportWorkflow<int64_t>::SnapshotReader handCount() {
        return [this](DirectoryScanSummary) -> QCoro::Task<std::optional<int64_t>> {
            co_return database.count("SELECT COUNT(*) FROM hand");
        };
    }

    DirectoryScanSummary scan(const std::string& subfolder, const PokerIdentity& account) {
        return runTask(workflow->importDirectory(folder / subfolder, false, "Hero", account, handCount())).summary;
    }

    int64_t handsOf(const PokerIdentity& account) {
        return database.count("SELECT COUNT(*) FROM hand WHERE pokerIdentityID = ?", {DatabaseValue(account.id.rawValue)});
    }
    int64_t sessionsOf(const PokerIdentity& account) {
        return database.count("SELECT COUNT(*) FROM session WHERE pokerIdentityID = ?",
                              {DatabaseValue(account.id.rawValue)});
    }
};

TEST_F(FolderImportTest, ImportsTheHandHistoriesOfEverySite) {
    const DirectoryScanSummary starsSummary = scan("pokerstars", stars);
    // evening: 3 hands; late: 1 new and the last evening hand again; broken: 2 of 3 hands.
    EXPECT_EQ(starsSummary.scannedFiles, 3);
    EXPECT_EQ(starsSummary.importedFiles, 3);
    EXPECT_EQ(starsSummary.failedFiles, 0);
    EXPECT_EQ(starsSummary.handsImported, 6);
    EXPECT_EQ(starsSummary.duplicatesSkipped, 1);
    EXPECT_EQ(starsSummary.rejectedHands, 1);
    EXPECT_EQ(starsSummary.importedHands.size(), 6u);
    EXPECT_EQ(starsSummary.importedGameFormats, std::set<GameFormat>{GameFormat::cash});
    EXPECT_EQ(handsOf(stars), 6);
    // Hands of one evening share a session; another day or other stakes do not.
    auto sessionOf = [&](const std::string& number) {
        return database.text("SELECT sessionId FROM hand WHERE handNumber = ?", {number}).value_or("none");
    };
    EXPECT_EQ(sessionOf("250100000001"), sessionOf("250100000002"));
    EXPECT_EQ(sessionOf("250500000001"), sessionOf("250500000003"));
    EXPECT_NE(sessionOf("250100000001"), sessionOf("250500000001"));
    EXPECT_NE(sessionOf("250100000001"), sessionOf("250400000001"));
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand WHERE sessionId IS NULL"), 0);

    const DirectoryScanSummary ggSummary = scan("ggpoker", gg);
    EXPECT_EQ(ggSummary.failedFiles, 0);
    EXPECT_GT(ggSummary.handsImported, 0);
    EXPECT_EQ(handsOf(gg), ggSummary.handsImported);
    EXPECT_GE(sessionsOf(gg), 1);

    const DirectoryScanSummary coinSummary = scan("coinpoker", coin);
    EXPECT_EQ(coinSummary.failedFiles, 0);
    EXPECT_GT(coinSummary.handsImported, 0);
    EXPECT_EQ(handsOf(coin), coinSummary.handsImported);
    EXPECT_GE(sessionsOf(coin), 1);

    // Every scan went through the analysis of its account with the hands it stored.
    ASSERT_EQ(analyzer->calls.size(), 3u);
    EXPECT_EQ(analyzer->calls[0].operation, "analyzeAfterImport");
    EXPECT_EQ(analyzer->calls[0].identity, stars.id);
    EXPECT_EQ(analyzer->calls[0].importedHandCount, 6);
    EXPECT_EQ(analyzer->calls[2].identity, coin.id);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM import_file WHERE status = 'imported'"), 5);
}

TEST_F(FolderImportTest, ReportsTheBadHandAndStoresTheOthersOfItsFile) {
    const DirectoryScanSummary summary = scan("pokerstars", stars);
    ASSERT_EQ(summary.warnings.size(), 1u);
    EXPECT_EQ(summary.warnings.front().rfind("broken.txt: skipped 1 malformed hand. First issue: ", 0), 0u)
        << summary.warnings.front();
    EXPECT_TRUE(summary.errors.empty());
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand WHERE handNumber IN ('250500000001', '250500000003')"), 2);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand WHERE handNumber = '250500000002'"), 0);

    const auto status = fileStatuses->fetchFileStatusForIdentity((folder / "pokerstars" / "broken.txt").string(), stars.id);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, ImportedFileStatusType::imported);
    EXPECT_EQ(status->handsImported, 2);
    ASSERT_TRUE(status->errorMessage);
    EXPECT_NE(summary.warnings.front().find(*status->errorMessage), std::string::npos);

    const ImportFeedback feedback = ImportFeedbackPresenter::feedback(summary, ImportOperation::directoryScan, true);
    EXPECT_EQ(feedback.tone, ImportFeedback::Tone::warning);
    EXPECT_EQ(feedback.title, "Folder scan needs attention");
    EXPECT_EQ(feedback.details, summary.warnings);
}

TEST_F(FolderImportTest, SecondScanFindsEveryFileUnchanged) {
    scan("pokerstars", stars);
    const int64_t before = database.count("SELECT COUNT(*) FROM hand");

    const DirectoryScanSummary again = scan("pokerstars", stars);
    EXPECT_EQ(again.scannedFiles, 3);
    EXPECT_EQ(again.unchangedFiles, 3);
    EXPECT_EQ(again.importedFiles, 0);
    EXPECT_EQ(again.handsImported, 0);
    EXPECT_EQ(again.duplicatesSkipped, 0);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand"), before);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM import_file WHERE status = 'unchanged'"), 3);
    // The analysis still runs, with nothing imported.
    EXPECT_EQ(analyzer->calls.back().importedHandCount, 0);

    const ImportFeedback feedback = ImportFeedbackPresenter::feedback(again, ImportOperation::directoryScan, true);
    EXPECT_EQ(feedback.tone, ImportFeedback::Tone::info);
    EXPECT_EQ(feedback.message, "No new hands were added. All 3 files in this folder were already imported.");
}

TEST_F(FolderImportTest, AppendedFileImportsOnlyItsNewHandsIntoItsSession) {
    scan("pokerstars", stars);
    const fs::path evening = folder / "pokerstars" / "evening.txt";
    const auto before = fileStatuses->fetchFileStatusForIdentity(evening.string(), stars.id);
    ASSERT_TRUE(before && before->sessionId);
    const int64_t sessionsBefore = sessionsOf(stars);

    // One more hand at the same table, ten minutes after the last one.
    std::string appended = readWholeFile(importFixture("pokerstars/evening.txt"));
    const size_t lastHand = appended.rfind("PokerStars Hand #250100000004");
    std::string extra = appended.substr(lastHand);
    for (auto [from, to] : {std::pair<std::string, std::string>{"#250100000004", "#250100000099"}}) {
        extra.replace(extra.find(from), from.size(), to);
    }
    const std::string stamp = "20:35:00 CET [2024/01/15 14:35:00 ET]";
    extra.replace(extra.find(stamp), stamp.size(), "20:45:00 CET [2024/01/15 14:45:00 ET]");
    std::ofstream(evening, std::ios::app) << "\n\n\n" << extra;

    const DirectoryScanSummary summary = scan("pokerstars", stars);
    EXPECT_EQ(summary.importedFiles, 1) << ::testing::PrintToString(summary.allMessages());
    EXPECT_EQ(summary.unchangedFiles, 2);
    EXPECT_EQ(summary.handsImported, 1);
    ASSERT_EQ(summary.importedHands.size(), 1u);
    EXPECT_EQ(summary.importedHands.front().handNumber, "250100000099");
    // The new hand joins the file's session.
    EXPECT_EQ(sessionsOf(stars), sessionsBefore);
    EXPECT_EQ(database.text("SELECT sessionId FROM hand WHERE handNumber = '250100000099'"), before->sessionId->string());
    const auto after = fileStatuses->fetchFileStatusForIdentity(evening.string(), stars.id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, ImportedFileStatusType::imported);
    EXPECT_EQ(after->handsImported, 1);
    EXPECT_EQ(after->sessionId, before->sessionId);
}

TEST_F(FolderImportTest, FileOfAnotherSiteFailsUnderTheAccount) {
    fs::copy_file(importFixture("ggpoker/rush.txt"), folder / "pokerstars" / "rush.txt");
    const DirectoryScanSummary summary = scan("pokerstars", stars);
    EXPECT_EQ(summary.failedFiles, 1);
    EXPECT_EQ(summary.importedFiles, 3);
    ASSERT_EQ(summary.errors.size(), 1u);
    const std::string mismatch = HandHistoryImportValidationError::siteMismatch("PokerStars", "GGPoker").description();
    EXPECT_EQ(summary.errors.front(), "rush.txt: " + mismatch);
    const auto status = fileStatuses->fetchFileStatusForIdentity((folder / "pokerstars" / "rush.txt").string(), stars.id);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, ImportedFileStatusType::failed);
    EXPECT_EQ(status->errorMessage, mismatch);
}

TEST_F(FolderImportTest, UnreadableFolderFailsWithItsMessageAndRunsNoAnalysis) {
    try {
        runTask(workflow->importDirectory(folder / "missing", false, "Hero", stars, handCount()));
        FAIL() << "the scan of a missing folder succeeded";
    } catch (const HandHistoryDirectoryReadError& error) {
        EXPECT_EQ(error.description(), HandHistoryAutoImportPresenter::unreadableFolderMessage);
        EXPECT_EQ(error.errorCode(), 11);
    }
    EXPECT_THROW(runTask(workflow->importDirectory(folder / "pokerstars" / "evening.txt", false, "Hero", stars,
                                                   handCount())),
                 HandHistoryImportValidationError);
    EXPECT_TRUE(analyzer->calls.empty());
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM import_file"), 0);
}

} // namespace
} // namespace oxa
