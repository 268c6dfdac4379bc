// The records of what was read of hand-history files: a preflight and a scan that find a file
// as a recorded read left it, and its status unchanged, neither read nor parse it, and answer
// exactly as reading it would have.

#include "infrastructure/handhistory/SQLiteHandHistoryFileReads.h"

#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

// The real loader, counting its reads; it refuses every file while `refusing` is set, as it
// would a file whose permissions were taken away.
class CountingTextLoader final : public HandHistoryTextLoading {
public:
    std::string loadText(const fs::path& file) const override {
        reads += 1;
        if (refusing) throw std::runtime_error("Permission denied");
        return DefaultHandHistoryTextLoader().loadText(file);
    }
    mutable std::atomic<int> reads = 0;
    std::atomic<bool> refusing = false;
};

// The real adapter, counting its parses.
class CountingSourceAdapter final : public CanonicalHandSourceAdapter {
public:
    CanonicalHandBundle makeBundle(std::string_view text, const std::optional<std::string>& siteHint) const override {
        parses += 1;
        return adapter.makeBundle(text, siteHint);
    }
    std::string completeHandText(std::string_view text, const std::optional<std::string>& siteHint) const override {
        return adapter.completeHandText(text, siteHint);
    }
    HandHistorySourceAdapter adapter{std::make_shared<DefaultHandHistoryFileClassifier>()};
    mutable std::atomic<int> parses = 0;
};

class HandHistoryFileReadsTest : public ::testing::Test {
protected:
    RepositoryDatabase database;
    fs::path root = makeTemporaryFolder("oxa-file-reads");
    fs::path folder = root / "hands";
    std::shared_ptr<SQLiteImportFileRepository> statuses = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<CountingTextLoader> loader = std::make_shared<CountingTextLoader>();
    std::shared_ptr<CountingSourceAdapter> adapter = std::make_shared<CountingSourceAdapter>();
    std::shared_ptr<SQLiteHandHistoryFileReads> reads = SQLiteHandHistoryFileReads::open(database.handle()->path());
    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");
    PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "GG");

    void SetUp() override {
        ASSERT_NE(reads, nullptr);
        fs::create_directory(folder);
        database.insertIdentity(stars);
        database.insertIdentity(gg);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The account's scanner; without records it reads every file as it always did.
    HandHistoryDirectoryScanner scanner(bool withRecords) const {
        return HandHistoryDirectoryScanner(
            ImportService(std::make_shared<SQLiteCanonicalImportPersistence>(database.handle()), adapter),
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()), statuses, loader,
            std::make_shared<DefaultHandHistoryFileClassifier>(), adapter, std::make_shared<SystemClock>(),
            HandHistoryDirectoryScanner::ImportedHands::counted, withRecords ? reads : nullptr);
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    void resetCounts() const {
        loader->reads = 0;
        adapter->parses = 0;
    }
};

struct Account {
    std::optional<PokerIdentity> identity;
    std::optional<std::string> heroName;
};

TEST_F(HandHistoryFileReadsTest, AnUnchangedFileIsNeitherReadNorParsedEvenWhenItCanNoLongerBeRead) {
    const std::string evening = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    struct Case {
        std::string name;
        std::string text;
        bool starsAccount; // else the GGPoker account, whose exports name no hero
        bool heroName;     // the account's screen name is passed
    };
    const std::vector<Case> cases{
        {"PokerStars file with the hero", evening, true, true},
        {"PokerStars file without an account", evening, false, true},
        {"GGPoker file", readWholeFile(fixturePath("import/ggpoker/rush.txt")), false, false},
        // The scan takes the file for another player's and passes it over, keeping no status:
        // it is read on every scan, but the preflight answers from the record.
        {"another player's file", fixtureWithHero("import/pokerstars/evening.txt", "Villain"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        write("hands.txt", c.text);
        const bool ggAccount = !c.starsAccount && !c.heroName;
        const Account account{c.starsAccount ? std::optional(stars) : ggAccount ? std::optional(gg) : std::nullopt,
                              c.heroName ? std::optional<std::string>("Hero") : std::nullopt};

        // The first automatic import: the preflight, then the scan.
        loader->refusing = false;
        scanner(true).preflightDirectory(folder, account.heroName, false, account.identity);
        const DirectoryScanSummary first = scanner(true).scanFolder(folder, account.heroName, account.identity, false);
        // What a preflight without records answers now, reading the file.
        const ImportPreflightResult expected =
            scanner(false).preflightDirectory(folder, account.heroName, false, account.identity);

        loader->refusing = true;
        resetCounts();
        EXPECT_EQ(scanner(true).preflightDirectory(folder, account.heroName, false, account.identity), expected);
        EXPECT_EQ(loader->reads, 0);
        EXPECT_EQ(adapter->parses, 0);

        const bool statusKept = first.importedFiles + first.unchangedFiles == 1;
        const DirectoryScanSummary second = scanner(true).scanFolder(folder, account.heroName, account.identity, false);
        EXPECT_EQ(second.scannedFiles, 1);
        if (statusKept) {
            EXPECT_EQ(second.unchangedFiles, 1);
            EXPECT_EQ(second.failedFiles, 0);
            EXPECT_EQ(loader->reads, 0);
            EXPECT_EQ(adapter->parses, 0);
        } else {
            EXPECT_EQ(first.skippedFiles, 1);
            EXPECT_EQ(loader->reads, 1) << "a file without a status is read";
        }
    }
}

TEST_F(HandHistoryFileReadsTest, EveryFileOfAFolderReadAtOnceIsRecorded) {
    // Dozens of files of every kind, read on several threads at once: each one's read must be
    // recorded, so that a second preflight reads none of them and answers the same.
    const std::string evening = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    const std::string rush = readWholeFile(fixturePath("import/ggpoker/rush.txt"));
    const std::string broken = readWholeFile(fixturePath("import/pokerstars/broken.txt"));
    constexpr int fileCount = 36;
    for (int index = 0; index < fileCount; ++index) {
        const std::string others = fixtureWithHero("import/pokerstars/late.txt", "Player" + std::to_string(index));
        const std::string texts[] = {evening, others, rush, broken, "not a hand history", ""};
        write("f" + std::to_string(100 + index) + ".txt", texts[index % 6]);
    }
    // The hero's evening and the broken file (which names the hero too) are eligible; the other
    // players' files, the GGPoker files, the junk and the empty files are skipped.
    const std::vector<std::string> names{"Hero", "Player1", "Player13", "Player19", "Player25", "Player31", "Player7"};
    const ImportPreflightResult expected{fileCount, 12, 0, 24, names,
                                         ImportPreflightStatus::noMatchingHero(names, "Hero", "Hero")};
    EXPECT_EQ(scanner(false).preflightDirectory(folder, "Hero", true, stars), expected);

    resetCounts();
    EXPECT_EQ(scanner(true).preflightDirectory(folder, "Hero", true, stars), expected);
    EXPECT_EQ(loader->reads, fileCount);

    loader->refusing = true;
    resetCounts();
    EXPECT_EQ(scanner(true).preflightDirectory(folder, "Hero", true, stars), expected);
    EXPECT_EQ(loader->reads, 0);
    EXPECT_EQ(adapter->parses, 0);
}

TEST_F(HandHistoryFileReadsTest, AFileThatChangedOrHoldsSeveralHeroesIsReadAgain) {
    write("hands.txt", readWholeFile(fixturePath("import/pokerstars/evening.txt")));
    write("table.txt", readWholeFile(fixturePath("import/pokerstars/late.txt")) + "\n\n\n" +
                           fixtureWithHero("import/pokerstars/late.txt", "Other"));
    HandHistoryDirectoryScanner records = scanner(true);
    records.preflightDirectory(folder, "Hero", false, stars);
    const DirectoryScanSummary first = records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(first.importedFiles, 2);

    // The file of two heroes is imported again on every scan, so it is read; the other is not.
    resetCounts();
    DirectoryScanSummary again = records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(again.unchangedFiles, 2);
    EXPECT_EQ(loader->reads, 1);

    // A moved modification time, even by less than the unchanged rule's second, makes the
    // record another file's: the file is read (and found unchanged by its status).
    const fs::path hands = folder / "hands.txt";
    fs::last_write_time(hands, fs::last_write_time(hands) + std::chrono::milliseconds(300));
    resetCounts();
    const ImportPreflightResult preflight = records.preflightDirectory(folder, "Hero", false, stars);
    EXPECT_EQ(preflight.unchangedFiles, 2);
    EXPECT_EQ(loader->reads, 1);
    resetCounts();
    again = records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(again.unchangedFiles, 2);
    EXPECT_EQ(loader->reads, 2);

    // Grown: read again.
    write("hands.txt", readWholeFile(fixturePath("import/pokerstars/evening.txt")) + "\n\n\n" +
                           readWholeFile(fixturePath("import/pokerstars/broken.txt")));
    resetCounts();
    EXPECT_EQ(records.preflightDirectory(folder, "Hero", false, stars).eligibleFiles, 1);
    EXPECT_EQ(loader->reads, 1);
    resetCounts();
    records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(loader->reads, 2);
}

TEST_F(HandHistoryFileReadsTest, RecordsKeepThePartsOfOneReadAndAreMadeAnewWhenDamaged) {
    HandHistoryFileRead::WholeText whole{true, std::string("PokerStars"), false, std::vector<std::string>{"Hero"}};
    HandHistoryFileRead::CompleteHands complete{std::string("PokerStars"), true, std::nullopt};
    reads->record("/a.txt", HandHistoryFileRead{10, 5, whole, std::nullopt});
    reads->record("/a.txt", HandHistoryFileRead{10, 5, std::nullopt, complete});
    EXPECT_EQ(reads->fetch("/a.txt"), (HandHistoryFileRead{10, 5, whole, complete}));
    // A read of the file as it is now replaces what was read of it before.
    reads->record("/a.txt", HandHistoryFileRead{11, 5, std::nullopt, complete});
    EXPECT_EQ(reads->fetch("/a.txt"), (HandHistoryFileRead{11, 5, std::nullopt, complete}));
    EXPECT_EQ(reads->fetch("/b.txt"), std::nullopt);

    const fs::path file = database.handle()->path().parent_path() / SQLiteHandHistoryFileReads::fileName;
    reads.reset();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database";
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    reads = SQLiteHandHistoryFileReads::open(database.handle()->path());
    ASSERT_NE(reads, nullptr);
    EXPECT_EQ(reads->fetch("/a.txt"), std::nullopt);
    reads->record("/a.txt", HandHistoryFileRead{10, 5, whole, std::nullopt});
    EXPECT_EQ(reads->fetch("/a.txt")->wholeText, whole);
}

} // namespace
} // namespace oxa
