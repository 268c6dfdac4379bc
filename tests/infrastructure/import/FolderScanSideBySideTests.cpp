// A folder scan reads and parses files on several threads while one stores them: it stores
// exactly what a scan reading each file just before storing it stores, in the same order, with
// the same statuses, counts and messages, and a scan that stops midway has stored the same.

#include "infrastructure/handhistory/SQLiteHandHistoryFileReads.h"

#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "support/Clock.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <tuple>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

// What an account holds after a scan, with its random ids replaced by the order in which
// their rows were written.
struct Stored {
    struct Hand {
        std::string handNumber;
        int session = -1;
        friend bool operator==(const Hand&, const Hand&) = default;
    };
    struct Session {
        std::string stakes;
        std::string startDate;
        std::string endDate;
        friend bool operator==(const Session&, const Session&) = default;
    };
    struct Status {
        std::string file;
        ImportedFileStatusType status;
        int64_t fileSize = 0;
        int handsImported = 0;
        int duplicatesSkipped = 0;
        std::optional<std::string> errorMessage;
        Date lastScannedAt;
        int session = -1;
        friend bool operator==(const Status&, const Status&) = default;
    };
    std::vector<Hand> hands;
    std::vector<Session> sessions;
    std::vector<Status> statuses; // by file name
    std::vector<std::tuple<std::string, int64_t>> players; // name and hands played, by name
    friend bool operator==(const Stored&, const Stored&) = default;
};

// One account's database, scanned with `threads` threads reading ahead of the storing one.
class ScannedAccount {
public:
    ScannedAccount(size_t threads, const PokerIdentity& account) : threads_(threads) { database.insertIdentity(account); }

    // A scan at `scanTime`.
    HandHistoryDirectoryScanner scanner(Date scanTime, std::shared_ptr<HandHistoryFileReads> fileReads,
                                        std::shared_ptr<const HandHistoryTextLoading> loader) const {
        auto classifier = std::make_shared<DefaultHandHistoryFileClassifier>();
        auto adapter = std::make_shared<HandHistorySourceAdapter>(classifier);
        return HandHistoryDirectoryScanner(
                   ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
                   std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses, std::move(loader),
                   classifier, adapter, std::make_shared<FixedClock>(scanTime),
                   HandHistoryDirectoryScanner::ImportedHands::listed, std::move(fileReads))
            .withReadingThreads(threads_);
    }
    HandHistoryDirectoryScanner scanner(Date scanTime) const {
        return scanner(scanTime, reads, std::make_shared<DefaultHandHistoryTextLoader>());
    }

    Stored stored() {
        Stored result;
        std::map<std::string, int> sessionOrder;
        const auto sessionOf = [&](const std::optional<std::string>& id) {
            if (!id) return -1;
            const auto found = sessionOrder.find(*id);
            return found == sessionOrder.end() ? -2 : found->second;
        };
        database.read([&](DatabaseConnection& connection) {
            for (const auto& row : connection.fetchAll("SELECT id, stakes, startDate, endDate FROM session ORDER BY rowid")) {
                sessionOrder.emplace(row.columnText("id"), static_cast<int>(result.sessions.size()));
                result.sessions.push_back(
                    {row.columnText("stakes"), row.columnText("startDate"), row.columnText("endDate")});
            }
            for (const auto& row : connection.fetchAll("SELECT handNumber, sessionId FROM hand ORDER BY rowid"))
                result.hands.push_back({row.columnText("handNumber"), sessionOf(row.optionalText("sessionId"))});
            for (const auto& row : connection.fetchAll("SELECT username, handsPlayed FROM player ORDER BY username"))
                result.players.emplace_back(row.columnText("username"), *row.optionalInt64("handsPlayed"));
        });
        for (const ImportedFileStatus& status : statuses->fetchAllFileStatuses()) {
            result.statuses.push_back({fs::path(status.path).filename().string(), status.status, status.fileSize,
                                       static_cast<int>(status.handsImported), static_cast<int>(status.duplicatesSkipped),
                                       status.errorMessage, status.lastScannedAt,
                                       sessionOf(status.sessionId ? std::optional<std::string>(status.sessionId->string())
                                                                  : std::nullopt)});
        }
        std::sort(result.statuses.begin(), result.statuses.end(),
                  [](const Stored::Status& a, const Stored::Status& b) { return a.file < b.file; });
        return result;
    }

    RepositoryDatabase database;
    std::shared_ptr<SQLiteImportFileRepository> statuses = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<SQLiteHandHistoryFileReads> reads = SQLiteHandHistoryFileReads::open(database.handle()->path());

private:
    size_t threads_;
};

// A summary with the hands it lists reduced to their numbers, which the random ids hide.
struct Summary {
    DirectoryScanSummary counts;
    std::vector<std::string> handNumbers;
    friend bool operator==(const Summary&, const Summary&) = default;
};

Summary summaryOf(DirectoryScanSummary summary) {
    Summary result;
    for (const ParsedHand& hand : summary.importedHands) result.handNumbers.push_back(hand.handNumber);
    summary.importedHands.clear();
    result.counts = std::move(summary);
    return result;
}

class FolderScanSideBySideTest : public ::testing::Test {
protected:
    fs::path folder = makeTemporaryFolder("oxa-side-by-side");
    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    void append(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary | std::ios::app) << "\n\n\n" << text;
    }
    static std::string fixture(const std::string& relative) { return readWholeFile(fixturePath("import/" + relative)); }

    // Good files with failing, skipped and partly bad ones among them, and hands that more than
    // one file holds (the earlier file in the walk stores them).
    void writeFolder() const {
        for (int index = 0; index < 40; ++index) write(fmt::format("t{:02d}.txt", index), eveningNumbered(index));
        write("t05-copy.txt", eveningNumbered(5));
        write("t07-and-t08.txt", eveningNumbered(7) + "\n\n\n" + eveningNumbered(8) + "\n\n\n" + eveningNumbered(90));
        write("broken.txt", fixture("pokerstars/broken.txt"));
        const std::string broken = fixture("pokerstars/broken.txt");
        const size_t second = broken.find("PokerStars Hand #250500000002");
        write("unreadable.txt", broken.substr(second, broken.find("PokerStars Hand #250500000003") - second));
        write("rush.txt", fixture("ggpoker/rush.txt"));
        write("notes.txt", "Notes for the coach\n");
        write("empty.txt", "");
        write("late.txt", fixture("pokerstars/late.txt"));
        write("evening.txt", fixture("pokerstars/evening.txt"));
    }
};

TEST_F(FolderScanSideBySideTest, FilesReadSideBySideStoreWhatOneThreadStores) {
    writeFolder();
    ScannedAccount alone(0, stars);
    ScannedAccount sideBySide(4, stars);
    const auto scanBoth = [&](Date scanTime) {
        const Summary one = summaryOf(alone.scanner(scanTime).scanFolder(folder, "Hero", stars, false));
        EXPECT_EQ(summaryOf(sideBySide.scanner(scanTime).scanFolder(folder, "Hero", stars, false)), one);
        EXPECT_EQ(sideBySide.stored(), alone.stored());
        return one;
    };

    const Summary first = scanBoth(Date{10'000'000});
    // The folder holds what it should: failures, skipped files, warnings, duplicates across files.
    EXPECT_EQ(first.counts.scannedFiles, 49);
    EXPECT_EQ(first.counts.failedFiles, 2);
    EXPECT_EQ(first.counts.skippedFiles, 2);
    EXPECT_EQ(first.counts.warnings.size(), 1u);
    EXPECT_EQ(first.counts.errors.size(), 2u);
    EXPECT_GT(first.counts.duplicatesSkipped, 0);
    EXPECT_EQ(alone.stored().statuses.size(), 47u);

    // A rescan in which most files are answered by the records of their last read, between
    // grown, new and failed files that are read again.
    append("t03.txt", eveningNumbered(100));
    append("t30.txt", eveningNumbered(101));
    write("a-new.txt", eveningNumbered(102));
    write("t20-new.txt", eveningNumbered(20) + "\n\n\n" + eveningNumbered(103));
    const Summary rescan = scanBoth(Date{10'000'060});
    EXPECT_EQ(rescan.counts.importedFiles, 4);
    EXPECT_EQ(rescan.counts.unchangedFiles, 43);
    // The failed files, unchanged, are passed over with the sentences they failed with.
    EXPECT_EQ(rescan.counts.failedFiles, 0);
    EXPECT_EQ(rescan.counts.unchangedFailures.size(), 2u);
}

// A scan that stops midway, on an error while it stores a file, has stored the files before it
// and nothing after it, as one reading each file in turn would have, and reads no further than
// the few files ahead of the one it stopped at.
TEST_F(FolderScanSideBySideTest, AScanStoppedMidwayHasStoredWhatOneThreadStored) {
    writeFolder();
    // The eleventh file of the walk stops the scan.
    std::vector<fs::path> walk;
    HandHistoryDirectoryScanner::forEachHandHistoryEntry(folder, [&](const fs::path& path) { walk.push_back(path); });
    const auto stop = std::find_if(walk.begin() + 10, walk.end(),
                                   [](const fs::path& path) { return path.filename().string().starts_with("t"); });
    ASSERT_LT(stop - walk.begin(), 20);
    class RefusingRecords final : public HandHistoryFileReads {
    public:
        explicit RefusingRecords(std::string refused) : refused_(std::move(refused)) {}
        std::optional<HandHistoryFileRead> fetch(const std::string&) const override { return std::nullopt; }
        void record(const std::string& path, const HandHistoryFileRead&) override {
            if (path == refused_) throw std::runtime_error("records refused");
        }

    private:
        std::string refused_;
    };
    class CountingLoader final : public HandHistoryTextLoading {
    public:
        std::string loadText(const fs::path& file) const override {
            reads += 1;
            return DefaultHandHistoryTextLoader().loadText(file);
        }
        mutable std::atomic<int> reads = 0;
    };

    constexpr size_t threads = 4;
    ScannedAccount alone(0, stars);
    ScannedAccount sideBySide(threads, stars);
    const int stopped = static_cast<int>(stop - walk.begin()) + 1; // files reached, the refused one included
    for (ScannedAccount* account : {&alone, &sideBySide}) {
        auto loader = std::make_shared<CountingLoader>();
        const HandHistoryDirectoryScanner scanner =
            account->scanner(Date{10'000'000}, std::make_shared<RefusingRecords>(stop->string()), loader);
        try {
            scanner.scanFolder(folder, "Hero", stars, false);
            ADD_FAILURE() << "the scan went on";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "records refused");
        }
        // One thread reads no file after it; several read at most a few files ahead of it.
        if (account == &alone) {
            EXPECT_EQ(loader->reads, stopped);
        } else {
            EXPECT_LE(loader->reads, stopped + static_cast<int>(4 * threads));
        }
    }
    const Stored stored = alone.stored();
    EXPECT_EQ(sideBySide.stored(), stored);
    EXPECT_FALSE(stored.hands.empty());
    EXPECT_LT(stored.statuses.size(), static_cast<size_t>(stopped));
    EXPECT_TRUE(std::none_of(stored.statuses.begin(), stored.statuses.end(), [&](const Stored::Status& status) {
        return status.file == stop->filename().string();
    }));
}

} // namespace
} // namespace oxa
