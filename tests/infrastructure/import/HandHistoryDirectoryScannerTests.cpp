#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"
#include "TestPaths.h"

#include "application/import/HandHistoryAutoImportPresenter.h"
#include "application/import/HandHistoryDirectoryReadError.h"
#include "application/import/ImportFeedbackPresenter.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/Clock.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <set>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

fs::path scannerFixture(const std::string& relative) { return oxa::test::fixturesDir() / "import" / relative; }

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Moves the file's modification time by a number of seconds (fractions included).
void shiftModificationTime(const fs::path& path, double seconds) {
    const auto now = fs::last_write_time(path);
    fs::last_write_time(path, now + std::chrono::duration_cast<fs::file_time_type::duration>(
                                        std::chrono::duration<double>(seconds)));
}

// The store's statuses, except that a write of several at once fails, and so does every write of
// the status of one path.
class RefusingStatusWrites final : public ImportFileRepository {
public:
    RefusingStatusWrites(std::shared_ptr<ImportFileRepository> store, std::string refusedPath)
        : store_(std::move(store)), refusedPath_(std::move(refusedPath)) {}

    void saveFileStatus(const ImportedFileStatus& status) override {
        if (status.path == refusedPath_) throw std::runtime_error("status refused");
        store_->saveFileStatus(status);
    }
    void saveFileStatuses(const std::vector<ImportedFileStatus>&) override {
        throw std::runtime_error("several statuses refused");
    }
    std::optional<ImportedFileStatus> fetchFileStatus(const std::string& path) override {
        return store_->fetchFileStatus(path);
    }
    std::optional<ImportedFileStatus> fetchFileStatusForIdentity(const std::string& path,
                                                                 const std::optional<PokerIdentityID>& identity) override {
        return store_->fetchFileStatusForIdentity(path, identity);
    }
    std::vector<ImportedFileStatus> fetchAllFileStatuses() override { return store_->fetchAllFileStatuses(); }
    std::vector<ImportedFileStatus> fetchRecentFileStatuses(int limit) override {
        return store_->fetchRecentFileStatuses(limit);
    }
    int countFileStatuses() override { return store_->countFileStatuses(); }
    std::optional<Date> lastScanDate() override { return store_->lastScanDate(); }
    int countFileStatusesForIdentity(const PokerIdentityID& identity) override {
        return store_->countFileStatusesForIdentity(identity);
    }
    std::optional<Date> lastScanDateForIdentity(const PokerIdentityID& identity) override {
        return store_->lastScanDateForIdentity(identity);
    }
    std::vector<ImportedFileStatus> fetchRecentFileStatusesForIdentity(const PokerIdentityID& identity, int limit) override {
        return store_->fetchRecentFileStatusesForIdentity(identity, limit);
    }
    std::vector<ImportedFileStatus> fetchLastScanFileStatusesForIdentity(const PokerIdentityID& identity) override {
        return store_->fetchLastScanFileStatusesForIdentity(identity);
    }

private:
    std::shared_ptr<ImportFileRepository> store_;
    std::string refusedPath_;
};

class HandHistoryDirectoryScannerTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    fs::path folder;
    std::shared_ptr<SQLiteImportFileRepository> statuses = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<HandHistorySourceAdapter> adapter;
    std::unique_ptr<HandHistoryDirectoryScanner> scanner;
    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");
    PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "GG");

    void SetUp() override {
        char pattern[] = "/tmp/oxa-scanner-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        database.insertIdentity(stars);
        database.insertIdentity(gg);
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        scanner = std::make_unique<HandHistoryDirectoryScanner>(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses,
            std::make_shared<DefaultHandHistoryTextLoader>(), classifier, adapter);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    fs::path copyFixture(const std::string& fixture, const std::string& name) {
        const fs::path target = folder / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(scannerFixture(fixture), target);
        return target;
    }
    std::optional<ImportedFileStatus> statusOf(const fs::path& file, const PokerIdentity& account) {
        return statuses->fetchFileStatusForIdentity(file.string(), account.id);
    }
};

TEST_F(HandHistoryDirectoryScannerTest, TakesTxtFilesOfEveryNonHiddenFolder) {
    for (const char* name : {"a.txt", "B.TXT", "c.txt.bak", "notes.md", ".hidden.txt", ".cache/inner.txt",
                             "sub.txt/d.txt", "deep/er/e.Txt"})
        writeText(folder / name, "");
    const DirectoryScanSummary summary = scanner->scanFolder(folder, "Hero", stars, false);
    // a, B, the folder sub.txt itself, d and e; empty texts are passed over.
    EXPECT_EQ(summary.scannedFiles, 5);
    EXPECT_EQ(summary.skippedFiles, 4);
    EXPECT_EQ(statuses->countFileStatuses(), 0);
}

TEST_F(HandHistoryDirectoryScannerTest, FolderWithoutHandHistoriesGivesZeros) {
    writeText(folder / "readme.md", "hello");
    EXPECT_EQ(scanner->scanFolder(folder, std::nullopt, std::nullopt, false), DirectoryScanSummary{});
}

TEST_F(HandHistoryDirectoryScannerTest, UnchangedRuleComparesSizeAndWholeSeconds) {
    const fs::path file = copyFixture("pokerstars/evening.txt", "evening.txt");
    // A whole-second time: the stored time keeps milliseconds, so a sub-millisecond fraction
    // would move the 1.0 s step just under or over the limit.
    fs::last_write_time(file, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file)));
    ASSERT_EQ(scanner->scanFolder(folder, "Hero", stars, false).handsImported, 3);
    const ImportedFileStatus first = *statusOf(file, stars);

    struct Step {
        double shiftSeconds;
        int unchangedFiles;
        int64_t recordedHands; // copied by the unchanged rule, 0 after a new import of stored hands
    };
    for (const Step& step : {Step{0.4, 1, 3}, Step{1.0, 1, 0}}) {
        shiftModificationTime(file, step.shiftSeconds);
        const DirectoryScanSummary summary = scanner->scanFolder(folder, "Hero", stars, false);
        EXPECT_EQ(summary.unchangedFiles, step.unchangedFiles) << step.shiftSeconds;
        EXPECT_EQ(summary.handsImported, 0);
        const ImportedFileStatus status = *statusOf(file, stars);
        EXPECT_EQ(status.status, ImportedFileStatusType::unchanged);
        EXPECT_EQ(status.handsImported, step.recordedHands) << step.shiftSeconds;
    }
    // Both keep the file's session.
    ASSERT_TRUE(first.sessionId.has_value());
    EXPECT_EQ(statusOf(file, stars)->sessionId, first.sessionId);
}

// A rescan saves the statuses of the files it passes over together; each is saved as it would
// be alone, and a status that cannot be saved fails its own file only.
TEST_F(HandHistoryDirectoryScannerTest, RescanRecordsEveryUnchangedFile) {
    std::vector<fs::path> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.push_back(copyFixture("pokerstars/evening.txt", name));
    ASSERT_EQ(scanner->scanFolder(folder, "Hero", stars, false).handsImported, 3);

    struct Case {
        const char* name;
        std::optional<fs::path> refused; // the file whose status cannot be saved
        int unchangedFiles;
        int failedFiles;
    };
    const Date firstScan{1'000'000};
    double minutes = 0;
    for (const Case& c : {Case{"every status saved", std::nullopt, 3, 0}, Case{"one refused", files[1], 2, 1}}) {
        SCOPED_TRACE(c.name);
        const Date scanTime = firstScan.addingSeconds(60 * ++minutes);
        std::shared_ptr<ImportFileRepository> store = statuses;
        if (c.refused) store = std::make_shared<RefusingStatusWrites>(statuses, c.refused->string());
        const HandHistoryDirectoryScanner rescanner(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()), store,
            std::make_shared<DefaultHandHistoryTextLoader>(), std::make_shared<DefaultHandHistoryFileClassifier>(),
            adapter, std::make_shared<FixedClock>(scanTime));
        const DirectoryScanSummary summary = rescanner.scanFolder(folder, "Hero", stars, false);
        EXPECT_EQ(summary.scannedFiles, 3);
        EXPECT_EQ(summary.unchangedFiles, c.unchangedFiles);
        EXPECT_EQ(summary.failedFiles, c.failedFiles);
        EXPECT_EQ(summary.errors, c.refused ? std::vector<std::string>{"b.txt: status refused"} : std::vector<std::string>{});
        for (const fs::path& file : files) {
            const ImportedFileStatus status = *statusOf(file, stars);
            EXPECT_EQ(status.status, ImportedFileStatusType::unchanged) << file.filename();
            // The refused status keeps the time of the scan before.
            EXPECT_EQ(status.lastScannedAt == scanTime, file != c.refused) << file.filename();
        }
    }
}

// Every file of one scan carries the scan's time, however long the scan takes, so the files of
// one import can be told from an earlier one's; the next scan has a time of its own.
TEST_F(HandHistoryDirectoryScannerTest, TheFilesOfOneScanShareItsTime) {
    // A clock that moves on a second each time it is read.
    class TickingClock final : public Clock {
    public:
        Date now() const override { return at = at.addingSeconds(1); }
        mutable Date at{2'000'000};
    };
    std::vector<fs::path> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.push_back(copyFixture("pokerstars/evening.txt", name));
    auto clock = std::make_shared<TickingClock>();
    const HandHistoryDirectoryScanner ticking(
        ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
        std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses,
        std::make_shared<DefaultHandHistoryTextLoader>(), std::make_shared<DefaultHandHistoryFileClassifier>(), adapter,
        clock);
    std::optional<Date> previous;
    for (int scan = 0; scan < 2; ++scan) {
        ticking.scanFolder(folder, "Hero", stars, false);
        std::set<double> times;
        for (const fs::path& file : files) times.insert(statusOf(file, stars)->lastScannedAt.secondsSinceReferenceDate);
        ASSERT_EQ(times.size(), 1u) << "scan " << scan;
        if (previous) {
            EXPECT_GT(*times.begin(), previous->secondsSinceReferenceDate);
        }
        previous = Date{*times.begin()};
    }
}

TEST_F(HandHistoryDirectoryScannerTest, FailedFileIsRetriedOnlyWhenAsked) {
    // No hand of it reads, which only the import itself finds out (no hero name to check).
    std::string text = readWholeFile(scannerFixture("pokerstars/broken.txt"));
    const size_t second = text.find("PokerStars Hand #250500000002");
    const size_t third = text.find("PokerStars Hand #250500000003");
    const fs::path file = folder / "unreadable.txt";
    writeText(file, text.substr(second, third - second));
    const DirectoryScanSummary first = scanner->scanFolder(folder, std::nullopt, std::nullopt, false);
    EXPECT_EQ(first.failedFiles, 1);
    const ImportedFileStatus failed = *statuses->fetchFileStatus(file.string());
    EXPECT_EQ(failed.status, ImportedFileStatusType::failed);

    struct Attempt {
        std::string name;
        std::function<DirectoryScanSummary()> run;
        int failedFiles;
        int skippedFiles;
    };
    const std::vector<Attempt> attempts{
        {"auto-import", [&] { return scanner->scanFolder(folder, std::nullopt, std::nullopt, false); }, 0, 1},
        // Read again when asked, and reported again while it fails.
        {"retry", [&] { return scanner->scanFolder(folder, std::nullopt, std::nullopt, true); }, 1, 0},
        {"single file", [&] { return scanner->importSingleFile(file, std::nullopt, std::nullopt); }, 1, 0},
    };
    for (const auto& attempt : attempts) {
        const DirectoryScanSummary summary = attempt.run();
        EXPECT_EQ(summary.failedFiles, attempt.failedFiles) << attempt.name;
        EXPECT_EQ(summary.skippedFiles, attempt.skippedFiles) << attempt.name;
        const ImportedFileStatus status = *statuses->fetchFileStatus(file.string());
        EXPECT_EQ(status.status, ImportedFileStatusType::failed) << attempt.name;
        EXPECT_EQ(status.errorMessage, failed.errorMessage) << attempt.name;
    }
}

// A poker client writes the hand being played into the file: a file whose hand is cut off at its
// end, its "Dealt to" line there, is neither a failure nor a file without the player's hands.
// The scans that run by themselves say nothing of it, a check the player asks for names it, its
// whole hands are imported as any file's, nothing is recorded that keeps the next scan from
// reading it, and once the hand is finished that scan imports it.
TEST_F(HandHistoryDirectoryScannerTest, AFileStillBeingWrittenIsNamedAndReadOnceComplete) {
    const std::string late = readWholeFile(scannerFixture("pokerstars/late.txt"));
    const size_t second = late.find("PokerStars Hand #250400000001");
    const std::string firstHand = late.substr(0, second);
    const std::string firstBeingWritten = late.substr(0, late.find("*** FLOP ***"));
    const std::string secondBeingWritten = late.substr(second, late.find("*** FLOP ***", second) - second);
    const fs::path writing = folder / "table.txt";
    const std::string feedbackOnly = "table.txt holds an incomplete hand; it is read once the file is complete.";
    const auto scan = [&](bool askedByThePlayer) { return scanner->scanFolder(folder, "Hero", stars, askedByThePlayer); };

    writeText(writing, firstBeingWritten);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "checked by the player" : "a scan by itself");
        const DirectoryScanSummary summary = scan(asked);
        EXPECT_EQ(summary.scannedFiles, 1);
        EXPECT_EQ(summary.skippedFiles, 0) << "not a file without the player's hands";
        EXPECT_EQ(summary.failedFiles, 0);
        EXPECT_TRUE(summary.allMessages().empty());
        EXPECT_EQ(summary.unfinishedFiles, (std::vector<std::string>{"table.txt"}));
        EXPECT_EQ(statusOf(writing, stars), std::nullopt);
        EXPECT_EQ(HandHistoryAutoImportPresenter::notice(summary, HandHistoryAutoImportTrigger::fileSystemEvent, "Hero"),
                  std::nullopt);
        const ImportFeedback feedback = ImportFeedbackPresenter::feedback(summary, ImportOperation::directoryScan, true);
        EXPECT_EQ(feedback.tone, ImportFeedback::Tone::info);
        EXPECT_EQ(feedback.message, "No new hands were added. " + feedbackOnly);
    }

    // Another player's hand being written is a file without the player's hands, as before.
    std::string railbird = firstBeingWritten;
    for (size_t at = railbird.find("Hero"); at != std::string::npos; at = railbird.find("Hero", at))
        railbird.replace(at, 4, "Villain");
    writeText(folder / "railbird.txt", railbird);
    DirectoryScanSummary summary = scan(true);
    EXPECT_EQ(summary.skippedFiles, 1);
    EXPECT_EQ(summary.unfinishedFiles, (std::vector<std::string>{"table.txt"}));
    fs::remove(folder / "railbird.txt");

    // The hand finished and the next one began: the whole hand is imported, the new one named.
    writeText(writing, firstHand + secondBeingWritten);
    summary = scan(false);
    EXPECT_EQ(summary.handsImported, 1);
    EXPECT_EQ(summary.unfinishedFiles, (std::vector<std::string>{"table.txt"}));
    EXPECT_EQ(statusOf(writing, stars)->status, ImportedFileStatusType::imported);
    // Unchanged, it is named again by the player's check.
    summary = scan(true);
    EXPECT_EQ(summary.unchangedFiles, 1);
    EXPECT_EQ(summary.unfinishedFiles, (std::vector<std::string>{"table.txt"}));

    // Finished: the automatic scan imports it, and nothing is left to name.
    writeText(writing, late);
    summary = scan(false);
    EXPECT_EQ(summary.handsImported, 1);
    EXPECT_EQ(summary.duplicatesSkipped, 1);
    EXPECT_TRUE(summary.unfinishedFiles.empty());
    EXPECT_TRUE(summary.allMessages().empty());
}

// A file that fails for what it holds is reported by the scan that meets the failure: later
// scans that run by themselves, also after a restart, find it failing as before and only list
// it; a change of the file, the player choosing the file itself, or a scan the player asks
// for reports it again.
class ImportFailuresReported : public HandHistoryDirectoryScannerTest {
protected:
    // A file whose one hand has no time stamp, which the hero check's parse finds, before any
    // status; and the line a scan reports for it.
    std::string writeFailingFile(const std::string& name) {
        std::string text = readWholeFile(scannerFixture("pokerstars/evening.txt"));
        text = text.substr(0, text.find("PokerStars Hand #250100000002"));
        text.replace(text.find(" - 2024/01/15 20:30:00 CET [2024/01/15 14:30:00 ET]"), 51, "");
        writeText(folder / name, text);
        return name + ": This hand history couldn't be parsed. Hand 1 (PokerStars Hand #250100000001: Hold'em No "
                      "Limit ($0.01/$0.02 USD)): This hand history couldn't be parsed. Missing timestamp";
    }
};

TEST_F(ImportFailuresReported, AnUnchangedFailedFileOnce) {
    const std::string line = writeFailingFile("broken.txt");
    const fs::path file = folder / "broken.txt";
    const std::string text = readWholeFile(file);

    const DirectoryScanSummary first = scanner->scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(first.failedFiles, 1);
    EXPECT_EQ(first.errors, std::vector<std::string>{line});
    EXPECT_TRUE(first.unchangedFailures.empty());
    const ImportedFileStatus failed = *statusOf(file, stars);
    ASSERT_EQ(failed.status, ImportedFileStatusType::failed);

    // Auto-import and launch scans, the same scanner or a new one (a restart): listed, not
    // reported, and the status kept with the scan's time.
    const auto restarted = [&] {
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        return std::make_unique<HandHistoryDirectoryScanner>(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses,
            std::make_shared<DefaultHandHistoryTextLoader>(), classifier, adapter);
    };
    struct Scan {
        std::string name;
        bool restart;
    };
    for (const Scan& scan : {Scan{"a second scan", false}, Scan{"after a restart", true}}) {
        SCOPED_TRACE(scan.name);
        if (scan.restart) scanner = restarted();
        const DirectoryScanSummary again = scanner->scanFolder(folder, "Hero", stars, false);
        EXPECT_EQ(again.failedFiles, 0);
        EXPECT_TRUE(again.errors.empty());
        EXPECT_EQ(again.skippedFiles, 1);
        EXPECT_EQ(again.unchangedFailures, std::vector<std::string>{line});
        EXPECT_EQ(HandHistoryAutoImportPresenter::notice(again, HandHistoryAutoImportTrigger::launch, "Hero"),
                  std::nullopt);
        EXPECT_EQ(HandHistoryAutoImportPresenter::notice(again, HandHistoryAutoImportTrigger::fileSystemEvent, "Hero"),
                  std::nullopt);
        const ImportedFileStatus status = *statusOf(file, stars);
        EXPECT_EQ(status.status, ImportedFileStatusType::failed);
        EXPECT_EQ(status.errorMessage, failed.errorMessage);
    }
    // Its details still show it, after the sentence that says so.
    const ImportFeedback feedback = ImportFeedbackPresenter::feedback(
        scanner->scanFolder(folder, "Hero", stars, false), ImportOperation::directoryScan, true);
    EXPECT_EQ(feedback.message, "No new hands were added. Files that could not be imported before have not changed "
                                "and were left as they are.");
    EXPECT_EQ(feedback.details, std::vector<std::string>{line});

    // Chosen as a file, it is answered; changed, it is reported by the next scan.
    EXPECT_EQ(scanner->importSingleFile(file, "Hero", stars).errors, std::vector<std::string>{line});
    writeText(file, text + "\n");
    EXPECT_EQ(scanner->scanFolder(folder, "Hero", stars, false).errors, std::vector<std::string>{line});
}

// Refused files beside a file of new hands, as a player's first folder holds them: the scan that
// meets them tells them; the next one, which the new file starts, tells only the new hands and
// lists the refused files as before, each one of its files (the footer and the Settings card
// list the latest scan's refused files).
TEST_F(ImportFailuresReported, RefusedFilesBesideNewHandsAreToldOnceAndStayTheLatestScans) {
    const std::string older = readWholeFile(oxa::test::fixturesDir() / "handhistory" / "pokerstars" / "older-format.txt");
    const std::vector<std::string> names{"DateIssue1.txt", "DateIssue2.txt", "GeneralHand.txt"};
    for (const std::string& name : names) writeText(folder / name, older);
    copyFixture("pokerstars/evening.txt", "evening.txt");
    const auto scanAt = [&](double seconds) {
        const HandHistoryDirectoryScanner timed(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses,
            std::make_shared<DefaultHandHistoryTextLoader>(), std::make_shared<DefaultHandHistoryFileClassifier>(),
            adapter, std::make_shared<FixedClock>(Date{seconds}));
        return timed.scanFolder(folder, "Hero", stars, false);
    };
    const DirectoryScanSummary first = scanAt(900'000'000);
    EXPECT_EQ(first.failedFiles, 3);
    EXPECT_EQ(first.handsImported, 3);

    copyFixture("pokerstars/late.txt", "late.txt");
    const DirectoryScanSummary second = scanAt(900'000'060);
    EXPECT_GT(second.handsImported, 0);
    EXPECT_EQ(second.failedFiles, 0);
    EXPECT_TRUE(second.errors.empty()) << second.errors.front();
    EXPECT_EQ(second.unchangedFailures.size(), 3u);
    for (const std::string& name : names) {
        const ImportedFileStatus status = *statusOf(folder / name, stars);
        EXPECT_EQ(status.status, ImportedFileStatusType::failed) << name;
        EXPECT_EQ(status.lastScannedAt, Date{900'000'060}) << name;
    }
}

// A new account is stored with its first hands, in the middle of its first scan: a file refused
// before them is recorded all the same, so the next scan lists it, as it lists those refused
// after, instead of telling it again. The refused files are made before and after the one that
// imports, so that one of them is met before it whichever order the folder lists them in.
TEST_F(ImportFailuresReported, AFileRefusedBeforeANewAccountsFirstHandsIsRecordedToo) {
    const PokerIdentity added = identity(PokerSiteID::pokerStars, "Newcomer", "New");
    const std::string older = readWholeFile(oxa::test::fixturesDir() / "handhistory" / "pokerstars" / "older-format.txt");
    std::string evening = readWholeFile(scannerFixture("pokerstars/evening.txt"));
    for (size_t at = evening.find("Hero"); at != std::string::npos; at = evening.find("Hero", at))
        evening.replace(at, 4, "Newcomer");
    writeText(folder / "a-older.txt", older);
    writeText(folder / "evening.txt", evening);
    writeText(folder / "z-older.txt", older);

    const DirectoryScanSummary first = scanner->scanFolder(folder, "Newcomer", added, false);
    ASSERT_EQ(first.handsImported, 3);
    EXPECT_EQ(first.failedFiles, 2);
    for (const char* name : {"a-older.txt", "z-older.txt"}) {
        const std::optional<ImportedFileStatus> status = statusOf(folder / name, added);
        ASSERT_TRUE(status) << name;
        EXPECT_EQ(status->status, ImportedFileStatusType::failed) << name;
    }
    const DirectoryScanSummary next = scanner->scanFolder(folder, "Newcomer", added, false);
    EXPECT_TRUE(next.errors.empty()) << next.errors.front();
    EXPECT_EQ(next.unchangedFailures.size(), 2u);
}

TEST_F(ImportFailuresReported, ACheckThePlayerAskedForNamesEveryFileThatStillFails) {
    copyFixture("pokerstars/evening.txt", "evening.txt");
    const std::string broken = writeFailingFile("broken.txt");
    const std::string later = writeFailingFile("later.txt");
    // The lines by file name: a scan meets the files in the order the folder lists them.
    const auto sorted = [](std::vector<std::string> lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> both{broken, later};
    const DirectoryScanSummary first = scanner->scanFolder(folder, "Hero", stars, false);
    ASSERT_EQ(first.handsImported, 3);
    ASSERT_EQ(sorted(first.errors), both);

    // "Check for new hands", twice: every file that still fails, with its sentence, each time;
    // the failed statuses stay as they were.
    for (const int check : {1, 2}) {
        SCOPED_TRACE(check);
        const DirectoryScanSummary summary = scanner->scanFolder(folder, "Hero", stars, true);
        EXPECT_EQ(summary.failedFiles, 2);
        EXPECT_EQ(summary.unchangedFiles, 1);
        EXPECT_EQ(summary.skippedFiles, 0);
        EXPECT_EQ(sorted(summary.errors), both);
        EXPECT_TRUE(summary.unchangedFailures.empty());
        const ImportFeedback feedback =
            ImportFeedbackPresenter::feedback(summary, ImportOperation::directoryScan, true);
        EXPECT_EQ(feedback.tone, ImportFeedback::Tone::warning);
        EXPECT_EQ(feedback.title, "Folder scan needs attention");
        EXPECT_EQ(feedback.message, "No new hands were added. 1 file in this folder was already imported. 2 files "
                                    "could not be imported.");
        EXPECT_EQ(feedback.details, summary.errors);
        EXPECT_EQ(sorted(feedback.details), both);
        for (const char* name : {"broken.txt", "later.txt"})
            EXPECT_EQ(statusOf(folder / name, stars)->status, ImportedFileStatusType::failed) << name;
    }

    // The scans that run by themselves still tell it once: already told, it is only listed.
    const DirectoryScanSummary automatic = scanner->scanFolder(folder, "Hero", stars, false);
    EXPECT_TRUE(automatic.errors.empty());
    EXPECT_EQ(sorted(automatic.unchangedFailures), both);
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(automatic, HandHistoryAutoImportTrigger::fileSystemEvent, "Hero"),
              std::nullopt);
}

TEST_F(HandHistoryDirectoryScannerTest, FileNamingSeveralHeroesIsImportedOnEveryScan) {
    std::string text = readWholeFile(scannerFixture("pokerstars/evening.txt"));
    // The second hand is someone else's.
    const size_t second = text.find("PokerStars Hand #250100000002");
    const size_t third = text.find("PokerStars Hand #250100000004");
    std::string other = text.substr(second, third - second);
    for (size_t at = other.find("Hero"); at != std::string::npos; at = other.find("Hero", at)) other.replace(at, 4, "Zed");
    text = text.substr(0, second) + other + text.substr(third);
    writeText(folder / "shared.txt", text);

    ASSERT_EQ(scanner->scanFolder(folder, "Hero", std::nullopt, false).handsImported, 2);
    const auto first = statuses->fetchFileStatus((folder / "shared.txt").string());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->handsImported, 2);

    const DirectoryScanSummary again = scanner->scanFolder(folder, "Hero", std::nullopt, false);
    EXPECT_EQ(again.unchangedFiles, 1);
    EXPECT_EQ(again.duplicatesSkipped, 2); // imported again, not passed over
    // Still one status for the file, under the account its hands went to.
    const auto latest = statuses->fetchFileStatus((folder / "shared.txt").string());
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->handsImported, 0);
    EXPECT_EQ(latest->pokerIdentityID, first->pokerIdentityID);
}

TEST_F(HandHistoryDirectoryScannerTest, FileWithoutTheHeroIsSkippedAndKeepsNoStatus) {
    const fs::path file = copyFixture("pokerstars/evening.txt", "evening.txt");
    const DirectoryScanSummary scan = scanner->scanFolder(folder, "Nobody", std::nullopt, false);
    EXPECT_EQ(scan.skippedFiles, 1);
    const DirectoryScanSummary single = scanner->importSingleFile(file, "Nobody", std::nullopt);
    EXPECT_EQ(single.scannedFiles, 1);
    EXPECT_EQ(single.skippedFiles, 1);
    EXPECT_TRUE(single.errors.empty());
    EXPECT_EQ(statuses->countFileStatuses(), 0);
}

TEST_F(HandHistoryDirectoryScannerTest, AccountsOfSitesWithoutScreenNamesUseNoHeroName) {
    copyFixture("ggpoker/rush.txt", "rush.txt");
    EXPECT_EQ(HandHistoryDirectoryScanner::heroNameInEffect("Joe", gg), std::nullopt);
    EXPECT_EQ(HandHistoryDirectoryScanner::heroNameInEffect("  Joe \n", stars), "Joe");
    EXPECT_EQ(HandHistoryDirectoryScanner::heroNameInEffect(" ", std::nullopt), std::nullopt);
    const DirectoryScanSummary summary = scanner->scanFolder(folder, "Joe", gg, false);
    EXPECT_EQ(summary.skippedFiles, 0);
    EXPECT_GT(summary.handsImported, 0);
}

TEST_F(HandHistoryDirectoryScannerTest, SingleFileThatIsNoRegularFileFails) {
    fs::create_directories(folder / "dir.txt");
    const DirectoryScanSummary summary = scanner->importSingleFile(folder / "dir.txt", "Hero", stars);
    EXPECT_EQ(summary.failedFiles, 1);
    ASSERT_EQ(summary.errors.size(), 1u);
    EXPECT_EQ(summary.errors[0], "dir.txt: " + HandHistoryImportValidationError::fileIsNotRegularFile().description());
    const ImportedFileStatus status = *statusOf(folder / "dir.txt", stars);
    EXPECT_EQ(status.fileSize, 0);
    EXPECT_EQ(status.modifiedAt, Date::distantPast());
    EXPECT_EQ(status.status, ImportedFileStatusType::failed);
}

TEST_F(HandHistoryDirectoryScannerTest, SymbolicLinksAreNotFollowed) {
    const fs::path outside = folder.string() + "-outside";
    fs::create_directories(outside);
    fs::copy_file(scannerFixture("pokerstars/evening.txt"), outside / "evening.txt");
    fs::create_directory_symlink(outside, folder / "linked");
    fs::create_symlink(outside / "evening.txt", folder / "link.txt");
    const DirectoryScanSummary summary = scanner->scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(summary.scannedFiles, 1); // link.txt, counted and passed over
    EXPECT_EQ(summary.handsImported, 0);
    EXPECT_EQ(statuses->countFileStatuses(), 0);
    EXPECT_THROW(scanner->scanFolder(folder / "linked", "Hero", stars, false), HandHistoryImportValidationError);
    fs::remove_all(outside);
}

TEST_F(HandHistoryDirectoryScannerTest, FolderErrorsCarryStageAndCategory) {
    try {
        scanner->scanFolder(folder / "missing", "Hero", stars, false);
        FAIL();
    } catch (const HandHistoryDirectoryReadError& error) {
        EXPECT_EQ(error.stage(), HandHistoryDirectoryReadError::Stage::metadata);
        EXPECT_EQ(error.category(), HandHistoryDirectoryReadError::Category::missing);
        EXPECT_EQ(error.errorCode(), 11);
    }
    struct Case {
        std::optional<std::error_code> underlying;
        HandHistoryDirectoryReadError::Category category;
    };
    for (const Case& c : {Case{std::nullopt, HandHistoryDirectoryReadError::Category::unavailable},
                          Case{std::make_error_code(std::errc::no_such_file_or_directory),
                               HandHistoryDirectoryReadError::Category::missing},
                          Case{std::make_error_code(std::errc::permission_denied),
                               HandHistoryDirectoryReadError::Category::permissionDenied},
                          Case{std::make_error_code(std::errc::operation_not_permitted),
                               HandHistoryDirectoryReadError::Category::permissionDenied},
                          Case{std::make_error_code(std::errc::io_error), HandHistoryDirectoryReadError::Category::unavailable}})
        EXPECT_EQ(HandHistoryDirectoryReadError::categoryOf(c.underlying), c.category);
    EXPECT_EQ(HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::enumeration,
                                            HandHistoryDirectoryReadError::Category::permissionDenied)
                  .errorCode(),
              22);
}

TEST_F(HandHistoryDirectoryScannerTest, UserFacingTextOfAFileFailure) {
    struct Case {
        std::exception_ptr error;
        std::string text;
    };
    for (const Case& c : {Case{std::make_exception_ptr(HandHistoryImportValidationError::emptyFile()),
                               HandHistoryImportValidationError::emptyFile().description()},
                          Case{std::make_exception_ptr(std::runtime_error("  disk on fire \n")), "disk on fire"},
                          Case{std::make_exception_ptr(std::runtime_error(" ")), "Something went wrong. Please try again."},
                          Case{std::make_exception_ptr(std::runtime_error("The operation couldn\u2019t be completed.")),
                               "Something went wrong. Please try again."},
                          Case{std::make_exception_ptr(42), "Something went wrong. Please try again."},
                          // Storage failures name their cause in our words, never SQLite's.
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_FULL, "database or disk is full", "INSERT")),
                               "There isn't enough disk space to save the imported hands."},
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_BUSY, "database is locked")),
                               "The hand database stayed busy too long to save the imported hands."},
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_LOCKED, "database table is locked")),
                               "The hand database stayed busy too long to save the imported hands."},
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_IOERR_WRITE, "disk I/O error")),
                               "A disk error stopped the imported hands from being saved."},
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_READONLY_DBMOVED, "readonly database")),
                               "The hand database can't be written to, so the imported hands weren't saved."},
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_NOMEM, "out of memory")),
                               "There isn't enough memory to save the imported hands."},
                          // Any other database error is the file's (or a fault's): its own text stays.
                          Case{std::make_exception_ptr(DatabaseError(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed")),
                               "SQLite error 19: UNIQUE constraint failed"}})
        EXPECT_EQ(HandHistoryDirectoryScanner::userFacingErrorMessage(c.error), c.text);
}

// Scans of one folder for one account never overlap, and a scan still waiting when a newer
// one is requested is dropped.
TEST_F(HandHistoryDirectoryScannerTest, NewerScanSupersedesAWaitingOne) {
    copyFixture("pokerstars/evening.txt", "evening.txt");
    const std::string key = HandHistoryDirectoryScanner::ScanTurns::key(folder, stars);
    auto& turns = *scanner->turns();
    auto waitForWaiting = [&](int count) {
        while (turns.waiting(key) != count) std::this_thread::yield();
    };

    std::optional<HandHistoryDirectoryScanner::ScanTurns::Turn> running(turns.take(key));
    auto older = std::async(std::launch::async, [&] { return scanner->scanFolder(folder, "Hero", stars, false); });
    waitForWaiting(1);
    auto newer = std::async(std::launch::async, [&] { return scanner->scanFolder(folder, "Hero", stars, false); });
    // The older request gives up as soon as the newer one exists, without touching anything.
    EXPECT_THROW(older.get(), ImportScanSupersededError);
    waitForWaiting(1);
    EXPECT_EQ(statuses->countFileStatuses(), 0);

    running.reset();
    EXPECT_EQ(newer.get().handsImported, 3);

    // Another account's scan of the same folder is not held up.
    EXPECT_NE(HandHistoryDirectoryScanner::ScanTurns::key(folder, gg), key);
    EXPECT_EQ(HandHistoryDirectoryScanner::ScanTurns::key(folder / "." / "", stars), key);
}

} // namespace
} // namespace oxa
