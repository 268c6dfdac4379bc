// The records of what was read of hand-history files: a preflight and a scan that find a file
// as a recorded read left it, and its status unchanged, neither read nor parse it, and answer
// exactly as reading it would have.

#include "infrastructure/handhistory/SQLiteHandHistoryFileReads.h"

#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <variant>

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
        {
            std::lock_guard lock(mutex);
            read.insert(file.filename().string());
        }
        if (refusing) throw std::runtime_error("Permission denied");
        return DefaultHandHistoryTextLoader().loadText(file);
    }
    mutable std::atomic<int> reads = 0;
    mutable std::mutex mutex;
    mutable std::set<std::string> read; // the names of the files read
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
    CompleteHandText completeHands(std::string_view text, const std::optional<std::string>& siteHint) const override {
        return adapter.completeHands(text, siteHint);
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
        std::lock_guard lock(loader->mutex);
        loader->read.clear();
    }
    std::set<std::string> filesRead() const {
        std::lock_guard lock(loader->mutex);
        return loader->read;
    }
};

struct ReadingAccount {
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
        const ReadingAccount account{c.starsAccount ? std::optional(stars) : ggAccount ? std::optional(gg) : std::nullopt,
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

// The first lines of a hand, as a poker client leaves them while the hand is still played.
std::string handBeingWritten() {
    const std::string late = readWholeFile(fixturePath("import/pokerstars/late.txt"));
    return late.substr(0, late.find("*** FLOP ***"));
}

TEST_F(HandHistoryFileReadsTest, AFileOnlyAScanReadIsAnsweredByThePreflightWithoutReadingIt) {
    // An account whose files were imported by a scan with no preflight before it: the next
    // preflight (a launch's) answers from what the scan kept, also once the file cannot be read.
    const std::string evening = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    const std::string ggRush = readWholeFile(fixturePath("import/ggpoker/rush.txt"));
    const std::string ggCompleteHands = ggRush.substr(0, ggRush.rfind("Poker Hand #"));
    struct Case {
        std::string name;
        std::string text;
        ReadingAccount account;
        bool readAgain; // what the scan kept does not tell what the whole text holds
    };
    const std::vector<Case> cases{
        {"PokerStars file with the hero", evening, {stars, "Hero"}, false},
        {"PokerStars file without an account", evening, {std::nullopt, "Hero"}, false},
        {"GGPoker file", ggCompleteHands, {gg, std::nullopt}, false},
        {"GGPoker file whose last hand is still being written", ggRush, {gg, std::nullopt}, true},
        {"another player's file", fixtureWithHero("import/pokerstars/evening.txt", "Villain"), {stars, "Hero"}, false},
        {"not a hand history", "not a hand history", {stars, "Hero"}, false},
        {"empty file", "", {stars, "Hero"}, false},
        {"a hand still being written", evening + "\n\n\n" + handBeingWritten(), {stars, "Hero"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        write(c.name + ".txt", c.text);
        loader->refusing = false;
        scanner(true).scanFolder(folder, c.account.heroName, c.account.identity, false);
        const ImportPreflightResult expected =
            scanner(false).preflightDirectory(folder, c.account.heroName, true, c.account.identity);

        loader->refusing = !c.readAgain;
        resetCounts();
        EXPECT_EQ(scanner(true).preflightDirectory(folder, c.account.heroName, true, c.account.identity), expected);
        EXPECT_EQ(loader->reads, c.readAgain ? 1 : 0);
        if (!c.readAgain) {
            EXPECT_EQ(adapter->parses, 0);
        }
    }
}

// A file whose last hand is still being written, answered from what the scan before kept, is
// named by the player's check as when it is read.
TEST_F(HandHistoryFileReadsTest, AFileStillBeingWrittenIsNamedWithoutBeingReadAgain) {
    const std::string evening = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    write("table.txt", evening + "\n\n\n" + handBeingWritten());
    const DirectoryScanSummary first = scanner(true).scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(first.importedFiles, 1);
    EXPECT_EQ(first.unfinishedFiles, (std::vector<std::string>{"table.txt"}));

    resetCounts();
    const DirectoryScanSummary checked = scanner(true).scanFolder(folder, "Hero", stars, true);
    EXPECT_EQ(loader->reads, 0) << "answered from the record";
    EXPECT_EQ(checked.unchangedFiles, 1);
    EXPECT_EQ(checked.unfinishedFiles, (std::vector<std::string>{"table.txt"}));
}

TEST_F(HandHistoryFileReadsTest, APreflightAfterAScanAnswersAsReadingEveryFile) {
    const std::string evening = readWholeFile(fixturePath("import/pokerstars/evening.txt"));
    const std::string late = readWholeFile(fixturePath("import/pokerstars/late.txt"));
    write("hero.txt", evening);
    write("grown.txt", late);
    write("villain.txt", fixtureWithHero("import/pokerstars/late.txt", "Villain"));
    write("broken.txt", readWholeFile(fixturePath("import/pokerstars/broken.txt")));
    write("writing.txt", late + "\n\n\n" + handBeingWritten());
    write("notes.txt", "not a hand history");
    write("removed.txt", fixtureWithHero("import/pokerstars/evening.txt", "Gone"));
    scanner(true).scanFolder(folder, "Hero", stars, false);

    // Then: hands added to one file, a new file, one file removed, the others as they were.
    write("grown.txt", late + "\n\n\n" + fixtureWithHero("import/pokerstars/evening.txt", "Newcomer"));
    write("new.txt", fixtureWithHero("import/pokerstars/late.txt", "Hero"));
    fs::remove(folder / "removed.txt");

    struct Case {
        std::string name;
        ReadingAccount account;
        bool includeAllDetectedHeroes;
    };
    const std::vector<Case> cases{
        {"the automatic import's", {stars, "Hero"}, false},
        {"every name found", {stars, "Hero"}, true},
        {"the name in other letters", {stars, "hERO"}, true},
        {"no account", {std::nullopt, "Hero"}, false},
        {"no hero name", {stars, std::nullopt}, true},
        {"an account of another site", {gg, std::nullopt}, false},
    };
    using Answer = std::variant<ImportPreflightResult, std::string>;
    const auto answer = [&](bool withRecords, const Case& c) -> Answer {
        try {
            return scanner(withRecords)
                .preflightDirectory(folder, c.account.heroName, c.includeAllDetectedHeroes, c.account.identity);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    // The folder as a scan after the change would find it: the grown file and the new one are
    // eligible; the hero's, the broken one and the one whose last hand is being written are
    // unchanged; the other player's and the junk skipped.
    const Answer automatic = answer(false, cases.front());
    ASSERT_TRUE(std::holds_alternative<ImportPreflightResult>(automatic));
    EXPECT_EQ(std::get<ImportPreflightResult>(automatic).eligibleFiles, 2);
    EXPECT_EQ(std::get<ImportPreflightResult>(automatic).unchangedFiles, 3);
    EXPECT_EQ(std::get<ImportPreflightResult>(automatic).skippedFiles, 2);

    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        const Answer expected = answer(false, c);
        resetCounts();
        EXPECT_EQ(answer(true, c), expected);
        // The files found as the scan left them are not read; the grown, the new and the one
        // whose last hand was cut off are read by the first preflight, which records them.
        EXPECT_EQ(loader->reads, index == 0 ? 3 : 0);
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

TEST_F(HandHistoryFileReadsTest, ARescanOfALargeFolderReadsOnlyItsNewAndGrownFiles) {
    // More files than the scan looks up at once, with new and grown ones among them, before,
    // between and after long runs of unchanged ones.
    constexpr int fileCount = 600;
    const auto name = [](int index) { return fmt::format("f{:04d}.txt", index); };
    for (int index = 0; index < fileCount; ++index) write(name(index), eveningNumbered(index));
    HandHistoryDirectoryScanner records = scanner(true);
    const DirectoryScanSummary first = records.scanFolder(folder, "Hero", stars, false);
    ASSERT_EQ(first.importedFiles, fileCount);
    const int storedHands = first.handsImported;

    const std::set<std::string> grown{name(0), name(300), name(301), name(fileCount - 1)};
    int number = fileCount;
    for (const std::string& file : grown)
        std::ofstream(folder / file, std::ios::binary | std::ios::app) << "\n\n\n" << eveningNumbered(number++);
    const std::set<std::string> added{"a-new.txt", "m-new.txt", "z-new.txt"};
    for (const std::string& file : added) write(file, eveningNumbered(number++));
    std::set<std::string> mustRead = grown;
    mustRead.insert(added.begin(), added.end());

    resetCounts();
    const DirectoryScanSummary rescan = records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(rescan.scannedFiles, fileCount + 3);
    EXPECT_EQ(rescan.importedFiles, 7);
    EXPECT_EQ(rescan.unchangedFiles, fileCount - 4);
    EXPECT_EQ(rescan.failedFiles, 0);
    EXPECT_EQ(rescan.handsImported, 7 * storedHands / fileCount);
    EXPECT_EQ(filesRead(), mustRead);
    EXPECT_EQ(adapter->parses, 7);

    // Every status is the one this rescan recorded, and the next rescan reads nothing.
    EXPECT_EQ(statuses->fetchLastScanFileStatusesForIdentity(stars.id).size(), static_cast<size_t>(fileCount + 3));
    resetCounts();
    const DirectoryScanSummary again = records.scanFolder(folder, "Hero", stars, false);
    EXPECT_EQ(again.unchangedFiles, fileCount + 3);
    EXPECT_EQ(loader->reads, 0);
    EXPECT_EQ(adapter->parses, 0);
}

TEST_F(HandHistoryFileReadsTest, RecordsOfManyPathsAreFetchedAtOnceAsOneByOne) {
    const HandHistoryFileRead::WholeText whole{true, std::string("PokerStars"), false, std::vector<std::string>{"Hero"}};
    const HandHistoryFileRead::CompleteHands complete{std::string("PokerStars"), true, std::vector<std::string>{"Hero"}};
    std::vector<std::string> paths{"/h/it's \"odd\", 100%.txt", "/h/caf\xc3\xa9 \xff.txt"};
    for (int index = 0; index < 900; ++index) paths.push_back("/h/" + std::to_string(index) + ".txt");
    for (size_t index = 0; index < paths.size(); index += 2)
        reads->record(paths[index], HandHistoryFileRead{static_cast<int64_t>(index), 5,
                                                        index % 4 == 0 ? std::optional(whole) : std::nullopt, complete});
    paths.push_back(paths.front());
    paths.push_back("/h/never.txt");
    // A record that cannot be decoded counts as none.
    {
        DatabasePool pool(database.handle()->path().parent_path() / SQLiteHandHistoryFileReads::fileName, {});
        pool.write([](DatabaseConnection& connection) {
            connection.execute("UPDATE file_read SET complete_hands = '{' WHERE path = '/h/2.txt'");
        });
    }
    std::vector<std::optional<HandHistoryFileRead>> oneByOne;
    for (const std::string& path : paths) oneByOne.push_back(reads->fetch(path));
    EXPECT_EQ(reads->fetchEach(paths), oneByOne);
    EXPECT_TRUE(oneByOne.at(0).has_value());
    EXPECT_FALSE(oneByOne.at(1).has_value());
    EXPECT_FALSE(oneByOne.at(4).has_value()) << "the damaged record";
    EXPECT_TRUE(oneByOne.at(6).has_value());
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
