// A folder of hand histories of the three sites imported end to end into a real account
// database: scanner, import service, SQLite persistence and the import workflow.

#include "application/import/HandHistoryAutoImportPresenter.h"
#include "TestPaths.h"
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
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/Files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

fs::path importFixture(const std::string& relative) { return oxa::test::fixturesDir() / "import" / relative; }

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

    // The hands stored, by number; a number stored twice fails the test.
    std::map<std::string, ParsedHand> storedHands() {
        std::map<std::string, ParsedHand> hands;
        for (ParsedHand& hand : SQLiteHandRepository(database.handle()).fetchAllHands()) {
            const std::string number = hand.handNumber;
            EXPECT_TRUE(hands.emplace(number, std::move(hand)).second) << number << " is stored twice";
        }
        return hands;
    }
    // The writer may use no more pages than the file has (SQLite's own stand-in for a full
    // disk), or as many as it likes again.
    void limitWriterToItsPages(bool limited) {
        database.handle()->writeWithoutTransaction([&](DatabaseConnection& connection) {
            connection.fetchInt64(limited ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 1073741823");
        });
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
    // The list of stored hands is let go before the analysis: the counts stand for it.
    EXPECT_TRUE(starsSummary.importedHands.empty());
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
    EXPECT_EQ(storedHands().count("250100000099"), 1u);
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

std::vector<Street> streetsOf(const ParsedHand& hand) {
    std::vector<Street> streets;
    for (const HandAction& action : hand.actions) streets.push_back(action.street);
    return streets;
}

std::vector<Card> cardsOf(const char* text) { return StarsStyleHandTextParser::parseCards(text); }

// The showdown hand of glued.txt and utf16le-no-mark.txt: raised, called, bet on the flop,
// checked through the turn, bet and called on the river.
void expectTheShowdownHand(const ParsedHand& hand) {
    EXPECT_EQ(hand.board, cardsOf("2c 7d Jh 3s 9c"));
    EXPECT_EQ(hand.finalStreet, Street::showdown);
    EXPECT_EQ(hand.buttonSeat, 2);
    EXPECT_EQ(hand.players.size(), 3u);
    EXPECT_EQ(hand.heroHoleCards, cardsOf("Qs Qh"));
    using enum Street;
    EXPECT_EQ(streetsOf(hand), (std::vector<Street>{preflop, preflop, preflop, preflop, preflop, flop, flop, flop, turn,
                                                    turn, river, river}));
    EXPECT_DOUBLE_EQ(hand.pot, 0.49);
    EXPECT_DOUBLE_EQ(hand.rake, 0.02);
    EXPECT_NEAR(hand.heroResult, 0.23, 1e-9);
}

// Hand histories as real files come: each file of the folder holds one way they go wrong. The
// folder goes through the real scanner into the account database; every hand is stored once
// with its board, streets and amounts, or refused with its message while its file goes on.
TEST_F(FolderImportTest, RealWorldFilesStoreEveryHandOnceOrRefuseItWithItsMessage) {
    using Hands = std::map<std::string, ParsedHand>;
    struct Case {
        std::string file;
        std::vector<std::string> stored;
        int duplicates;
        std::string firstIssue; // the file's first refused hand; empty when none was
        std::function<void(const Hands&)> check;
    };
    const std::string unreadable = "): This hand history couldn't be parsed. ";
    const std::vector<Case> cases{
        // Cut off in an action line, the next hand's start glued onto that line.
        {"glued.txt", {"250700000002", "250700000003"}, 0,
         "Hand 1 (PokerStars Hand #250700000001: Hold'em No Limit ($0.01/$0.02 USD) - 2024/03/05 19:00:00 CET "
         "[2024/03/05 13:00:00 ET]" + unreadable + "Incomplete hand: the next hand begins inside it",
         [](const Hands& hands) {
             expectTheShowdownHand(hands.at("250700000002"));
             EXPECT_EQ(hands.at("250700000003").actions.size(), 4u);
             EXPECT_TRUE(hands.at("250700000003").board.empty());
         }},
        // ASCII text in UTF-16 little-endian without a byte-order mark, CRLF line ends.
        {"utf16le-no-mark.txt", {"250710000001"}, 0, "",
         [](const Hands& hands) { expectTheShowdownHand(hands.at("250710000001")); }},
        // A two-board game among plain Hold'em.
        {"split-holdem.txt", {"250720000002"}, 0,
         "Hand 1 (PokerStars Hand #250720000001: Split Hold'em No Limit ($0.01/$0.02 USD) - 2024/03/05 19:20:00 CET "
         "[2024/03/05 13:20:00 ET]): Only No Limit Hold'em is supported",
         nullptr},
        // All-in on the turn, run twice: the first board, all five cards, is the hand's.
        {"run-it-twice.txt", {"250730000001"}, 0, "",
         [](const Hands& hands) {
             const ParsedHand& hand = hands.at("250730000001");
             EXPECT_EQ(hand.board, cardsOf("3d Kd 9h 8h 4s"));
             EXPECT_EQ(hand.finalStreet, Street::showdown);
             using enum Street;
             EXPECT_EQ(streetsOf(hand),
                       (std::vector<Street>{preflop, preflop, preflop, preflop, preflop, flop, flop, flop, turn, turn}));
             EXPECT_DOUBLE_EQ(hand.pot, 4.01);
             EXPECT_NEAR(hand.heroResult, -0.01, 1e-9);
         }},
        // Three decimals: "0.100" is a tenth, never a hundred.
        {"three-decimals.txt", {"250740000001"}, 0, "",
         [](const Hands& hands) {
             const ParsedHand& hand = hands.at("250740000001");
             EXPECT_DOUBLE_EQ(hand.blinds.small, 0.05);
             EXPECT_DOUBLE_EQ(hand.blinds.big, 0.1);
             EXPECT_DOUBLE_EQ(hand.pot, 0.25);
             EXPECT_NEAR(hand.heroResult, 0.15, 1e-9);
             EXPECT_EQ(hand.actions.at(2).amount, 0.3);
         }},
        // An unknown zone label two thousand years from its bracketed ET time.
        {"far-zone.txt", {"250750000002"}, 0,
         "Hand 1 (PokerStars Hand #250750000001: Hold'em No Limit ($0.01/$0.02 USD) - 4024/03/05 19:50:00 XYZ "
         "[2024/03/05 13:50:00 ET]" + unreadable + "Unsupported timestamp zone 'XYZ'",
         nullptr},
        // The same hand twice in one file.
        {"repeated.txt", {"250760000001", "250760000002"}, 1, "", nullptr},
    };

    const DirectoryScanSummary summary = scan("real-world", stars);
    EXPECT_EQ(summary.scannedFiles, static_cast<int>(cases.size()));
    EXPECT_EQ(summary.importedFiles, static_cast<int>(cases.size()));
    EXPECT_TRUE(summary.errors.empty()) << ::testing::PrintToString(summary.errors);
    const Hands hands = storedHands();
    size_t expectedHands = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        expectedHands += c.stored.size();
        for (const std::string& number : c.stored) EXPECT_TRUE(hands.contains(number)) << number;
        const auto status = fileStatuses->fetchFileStatusForIdentity((folder / "real-world" / c.file).string(), stars.id);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->status, ImportedFileStatusType::imported);
        EXPECT_EQ(status->handsImported, static_cast<int64_t>(c.stored.size()));
        EXPECT_EQ(status->duplicatesSkipped, c.duplicates);
        EXPECT_EQ(status->errorMessage.value_or(""), c.firstIssue);
        if (c.check) c.check(hands);
    }
    EXPECT_EQ(hands.size(), expectedHands);
    EXPECT_EQ(summary.handsImported, static_cast<int>(expectedHands));
    EXPECT_EQ(summary.rejectedHands, 3);
    EXPECT_EQ(summary.duplicatesSkipped, 1);
}

// A file of five whole hands of a table, the showdown hand of glued.txt played five times a
// minute apart, numbered 2508TT000001 to 2508TT000005 for table TT.
std::vector<std::string> tableOfFiveHands(int table) {
    const std::string glued = readWholeFile(importFixture("real-world/glued.txt"));
    const size_t start = glued.find("PokerStars Hand #250700000002");
    const std::string showdown = glued.substr(start, glued.find("PokerStars Hand #250700000003") - start);
    std::vector<std::string> hands;
    for (int hand = 1; hand <= 5; ++hand) {
        std::string text = showdown;
        text.replace(text.find("#250700000002"), 13, fmt::format("#2508{:02}00000{}", table, hand));
        text.replace(text.find("19:01:00 CET [2024/03/05 13:01:00"), 33,
                     fmt::format("19:0{}:00 CET [2024/03/05 13:0{}:00", hand, hand));
        hands.push_back(text);
    }
    return hands;
}

// A hand that stops before its total pot, with the next hand on a line of its own, is a hand
// that could not be read: named under its place in the file, as a hand the next hand's start
// cut off is (glued.txt above), never lost without a word. Only the file's last hand waits, as
// the poker client may still be writing it; a file chosen on its own is read the same way.
TEST_F(FolderImportTest, AHandCutOffBeforeItsTotalPotIsNamedUnlessItIsTheLast) {
    struct Row {
        const char* name;
        int cutHand;        // 1 to 5
        const char* marker; // the hand stops just before this line
        std::vector<int> stored;
        bool waits;
    };
    const std::vector<Row> rows{
        {"cut in the preflop betting", 3, "*** FLOP ***", {1, 2, 4, 5}, false},
        {"cut on the flop", 3, "*** TURN ***", {1, 2, 4, 5}, false},
        {"cut on the turn", 3, "*** RIVER ***", {1, 2, 4, 5}, false},
        {"cut on the river", 3, "*** SHOW DOWN ***", {1, 2, 4, 5}, false},
        {"cut just before the last hand, which is whole", 4, "*** TURN ***", {1, 2, 3, 5}, false},
        {"cut as the file's last hand: it waits", 5, "*** TURN ***", {1, 2, 3, 4}, true},
    };
    int table = 0;
    for (const bool chosen : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (chosen ? ", a chosen file" : ", in the folder"));
            ++table;
            const std::vector<std::string> hands = tableOfFiveHands(table);
            const std::string subfolder = fmt::format("cut-{}", table);
            const fs::path file = folder / subfolder / "table.txt";
            fs::create_directories(file.parent_path());
            std::string text;
            for (int hand = 1; hand <= 5; ++hand) {
                const std::string& whole = hands[static_cast<size_t>(hand - 1)];
                text += (hand == row.cutHand ? whole.substr(0, whole.find(row.marker)) : whole) + "\n\n\n";
            }
            std::ofstream(file) << text;

            const DirectoryScanSummary summary =
                chosen ? runTask(workflow->importFile(file, "Hero", stars, handCount())).summary : scan(subfolder, stars);
            const std::map<std::string, ParsedHand> all = storedHands();
            for (int hand = 1; hand <= 5; ++hand) {
                const bool stored = std::find(row.stored.begin(), row.stored.end(), hand) != row.stored.end();
                EXPECT_EQ(all.count(fmt::format("2508{:02}00000{}", table, hand)), stored ? 1u : 0u) << "hand " << hand;
            }
            EXPECT_EQ(summary.handsImported, 4);
            EXPECT_TRUE(summary.errors.empty()) << ::testing::PrintToString(summary.errors);
            const std::string issue =
                row.waits ? std::string()
                          : fmt::format("Hand {} (PokerStars Hand #2508{:02}00000{}: Hold'em No Limit ($0.01/$0.02 USD) - "
                                        "2024/03/05 19:0{}:00 CET [2024/03/05 13:0{}:00 ET]): This hand history couldn't "
                                        "be parsed. Incomplete hand: it stops before its total pot",
                                        row.cutHand, table, row.cutHand, row.cutHand, row.cutHand);
            EXPECT_EQ(summary.rejectedHands, row.waits ? 0 : 1);
            EXPECT_EQ(summary.warnings, row.waits ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"table.txt: skipped 1 malformed hand. "
                                                                             "First issue: " + issue});
            EXPECT_EQ(summary.unfinishedFiles, row.waits ? std::vector<std::string>{"table.txt"} : std::vector<std::string>{});
            const auto status = fileStatuses->fetchFileStatusForIdentity(file.string(), stars.id);
            ASSERT_TRUE(status);
            EXPECT_EQ(status->status, ImportedFileStatusType::imported);
            EXPECT_EQ(status->handsImported, 4);
            EXPECT_EQ(status->errorMessage.value_or(""), issue);
        }
    }
}

// The disk fills while a folder is imported, then space is freed: the files are not the
// culprits, so the next automatic scan (which never retries failed files) stores every hand,
// none twice.
TEST_F(FolderImportTest, AfterAFullDiskTheNextAutomaticScanStoresEveryHandOnce) {
    limitWriterToItsPages(true);
    const DirectoryScanSummary full = scan("pokerstars", stars);
    // A file whose rows fit in the pages' free room goes in; the others cannot.
    ASSERT_GE(full.failedFiles, 1);
    EXPECT_EQ(full.failedFiles + full.importedFiles, 3);
    EXPECT_EQ(full.errors.size(), static_cast<size_t>(full.failedFiles));
    for (const std::string& error : full.errors)
        EXPECT_TRUE(error.ends_with(".txt: There isn't enough disk space to save the imported hands.")) << error;
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM import_file WHERE status = 'failed'"), 0);

    limitWriterToItsPages(false);
    const DirectoryScanSummary freed = scan("pokerstars", stars);
    EXPECT_EQ(freed.failedFiles, 0) << ::testing::PrintToString(freed.errors);
    EXPECT_EQ(full.handsImported + freed.handsImported, 6);
    EXPECT_EQ(storedHands().size(), 6u);

    const DirectoryScanSummary again = scan("pokerstars", stars);
    EXPECT_EQ(again.unchangedFiles, 3);
    EXPECT_EQ(database.count("SELECT COUNT(*) FROM hand"), 6);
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
