/*
 * Checks the counts, names and status that a preflight reports for a folder or a single file
 * before anything is imported. A test writes small text files whose prefix stands for a poker site
 * and whose remainder lists player names, may record earlier import outcomes in a shared status
 * table, and then runs the preflight over real paths. Folder runs receive the files through a walk
 * callback, while file runs take a path directly. In the expected results the eligible, unchanged
 * and skipped counts add up to the scanned count, and the detected names and status follow them.
 */
#include "application/import/ImportPreflight.h"

#include "application/import/HandHistoryDirectoryReadError.h"
#include "application/importsetup/PreflightFakes.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace oxa {
namespace {

using testing::FileTextLoader;
using testing::NameListAdapter;
using testing::PrefixClassifier;
using testing::StatusTable;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the status table and the folder start empty
// and no test depends on another's files.
class ImportPreflightTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random part keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("oxa-preflight-" + Uuid::random().string());
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The error_code overload reports a failed removal instead of throwing, so cleanup cannot
        // fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // Lets a name contain a subfolder, as "sub.txt/inner.txt" does below.
        fs::create_directories(path.parent_path());
        writeFileAtomically(path, text);
        return path;
    }

    // The folder's items in name order, as a scan's walk hands them over.
    ImportPreflight::FolderWalk walk() const {
        // The folder is listed when the walk runs, not when it is made. The lambda holds a pointer
        // to the fixture, so it must not outlive the test.
        return [this](const ImportPreflight::EntryVisitor& visit) {
            std::vector<fs::path> paths;
            // The iterator's order is unspecified, so the paths are collected and sorted before
            // the first visit. Folders are visited as entries too, each ahead of its contents
            // because a path sorts before its own extensions.
            for (const auto& item : fs::recursive_directory_iterator(folder)) paths.push_back(item.path());
            std::sort(paths.begin(), paths.end());
            for (const fs::path& path : paths) visit(ImportPreflightEntry::read(path));
        };
    }

    ImportPreflightResult directory(std::optional<std::string> hero, bool includeAll,
                                    std::optional<PokerIdentity> identity = std::nullopt) {
        // Each call makes a new walk, so files written between two calls in one test are seen by
        // the second.
        return preflight.preflightDirectory(hero, includeAll, identity, walk());
    }

    // A status that makes the file unchanged for the next preflight.
    void recordUnchanged(const fs::path& path, ImportedFileStatusType type = ImportedFileStatusType::imported,
                         double secondsMoved = 0.4, int64_t sizeChange = 0, bool underIdentity = false) {
        // The size and time come from the file on disk, so it must be written before this call;
        // both optionals are dereferenced below without a check.
        const ImportPreflightEntry entry = ImportPreflightEntry::read(path);
        ImportedFileStatus status;
        status.path = path.string();
        status.fileSize = *entry.fileSize + sizeChange;
        // The shift applies to the recorded time, not to the file: 0.4 means the record is 0.4 s
        // later than the file, and -0.9 means it is earlier.
        status.modifiedAt = entry.modifiedAt->addingSeconds(secondsMoved);
        status.status = type;
        (underIdentity ? statuses.byIdentityPath : statuses.byPath)[status.path] = status;
    }

    // Each call generates a new id, so two calls for one site give different accounts. The status
    // table is filled by path alone, so a record still applies to both.
    static PokerIdentity account(PokerSiteID site) {
        return PokerIdentity{PokerIdentityID::generate(), site, "Main", std::nullopt};
    }

    fs::path folder;
    FileTextLoader loader;
    PrefixClassifier classifier;
    NameListAdapter adapter;
    StatusTable statuses;
    // Must stay below the four fakes: members are built in declaration order, and this one is
    // built from them. Tests change the status table afterwards and the preflight sees those
    // changes.
    ImportPreflight preflight{loader, classifier, adapter, statuses};
};

// A name made only of whitespace counts as no name. With names not asked for, the check comes
// before any reading, so the counts are all zero and even a missing file gives the configuration
// status rather than a skipped file.
TEST_F(ImportPreflightTest, HeroSiteWithoutHeroNameStopsBeforeReadingEvenAMissingFolder) {
    bool walked = false;
    // Records that it was called instead of visiting anything, which is how the test proves that
    // the folder was left alone.
    const ImportPreflight::FolderWalk refuse = [&](const ImportPreflight::EntryVisitor&) { walked = true; };
    const ImportPreflightResult expected{0, 0, 0, 0, {}, ImportPreflightStatus::missingHeroConfiguration()};
    for (const std::optional<std::string>& hero : {std::optional<std::string>(), std::optional<std::string>(" \n\t")}) {
        EXPECT_EQ(preflight.preflightDirectory(hero, false, std::nullopt, refuse), expected);
        EXPECT_EQ(preflight.preflightDirectory(hero, false, account(PokerSiteID::pokerStars), refuse), expected);
        EXPECT_EQ(preflight.preflightFile(folder / "missing.txt", hero, false, std::nullopt), expected);
    }
    EXPECT_FALSE(walked);
}

// Asking for every name turns off the early stop: both files are read for their names, then
// skipped because there is no hero to match. The list is sorted with capitals first, so alice
// comes last although a.txt is read first.
TEST_F(ImportPreflightTest, WithoutHeroNameEveryNameIsListedAndEveryFileSkipped) {
    write("a.txt", "PS:Carol,alice");
    write("b.txt", "PS:Bob");
    EXPECT_EQ(directory(std::nullopt, true),
              (ImportPreflightResult{2, 0, 0, 2, {"Bob", "Carol", "alice"}, ImportPreflightStatus::missingHeroConfiguration()}));
}

// The hero is matched per file: a.txt counts because AliceSmith is among its names, and b.txt is
// skipped because it holds only Carol.
TEST_F(ImportPreflightTest, HeroAmongOtherPlayersIsReadyUnlessEveryNameIsAskedFor) {
    write("a.txt", "PS:AliceSmith,Bob");
    write("b.txt", "PS:Carol");
    write("notes.md", "PS:Dave"); // not a "txt" file: not counted, names not collected

    EXPECT_EQ(directory("alicesmith", false),
              (ImportPreflightResult{2, 1, 0, 1, {"alicesmith"}, ImportPreflightStatus::ready()}));
    // The counts stay the same when every name is asked for, but the list now holds the files' own
    // spellings and the status changes from ready to a question that suggests AliceSmith, even
    // though one file is eligible.
    EXPECT_EQ(directory("alicesmith", true),
              (ImportPreflightResult{2, 1, 0, 1, {"AliceSmith", "Bob", "Carol"},
                                     ImportPreflightStatus::noMatchingHero({"AliceSmith", "Bob", "Carol"}, "alicesmith",
                                                                           "AliceSmith")}));
}

// When the hero is found, the list holds the configured name after trimming, here "zoe", and not
// the spelling in the file.
TEST_F(ImportPreflightTest, HeroNameIsTrimmedAndMatchedIgnoringCaseAndAccents) {
    write("a.txt", "PS:Zoë");
    EXPECT_EQ(directory("  zoe \n", false), (ImportPreflightResult{1, 1, 0, 0, {"zoe"}, ImportPreflightStatus::ready()}));
}

// The extension is matched without regard to case, so b.TXT is counted. Bob is listed once for the
// two files, and a single other name gives the switch question instead of the list of names.
TEST_F(ImportPreflightTest, FilesOfOneOtherPlayerAskToSwitch) {
    write("a.txt", "PS:Bob");
    write("b.TXT", "PS:Bob");
    EXPECT_EQ(directory("alice", false),
              (ImportPreflightResult{2, 0, 0, 2, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")}));
}

// For such an account a configured name is ignored and a missing one does not stop the run. Both
// files are eligible, and the name list stays empty even when every name is asked for.
TEST_F(ImportPreflightTest, AccountsWhoseExportsDoNotNameThePlayerSkipTheHeroTest) {
    write("a.txt", "GG:Hero");
    write("b.txt", "GG:Hero,Villain");
    for (const PokerSiteID site : {PokerSiteID::ggPoker}) {
        EXPECT_EQ(directory("alice", true, account(site)),
                  (ImportPreflightResult{2, 2, 0, 0, {}, ImportPreflightStatus::ready()}));
        EXPECT_EQ(directory(std::nullopt, false, account(site)),
                  (ImportPreflightResult{2, 2, 0, 0, {}, ImportPreflightStatus::ready()}));
    }
}

TEST_F(ImportPreflightTest, CoinPokerAccountCountsItsFilesWithoutNames) {
    write("a.txt", "CP:Hero");
    EXPECT_EQ(directory(std::nullopt, false, account(PokerSiteID::coinPoker)),
              (ImportPreflightResult{1, 1, 0, 0, {}, ImportPreflightStatus::ready()}));
}

// A mismatch is thrown only when no file belongs to the account's site. The site named does not
// follow the walk: a.txt and b.txt come first, yet the error names the site of c.txt.
TEST_F(ImportPreflightTest, FolderOfOtherSitesOnlyThrowsNamingTheFirstSiteInOrder) {
    write("a.txt", "WP:Hero");
    write("b.txt", "??:Hero");
    write("c.txt", "GG:Hero");
    try {
        directory("alice", false, account(PokerSiteID::pokerStars));
        FAIL() << "expected a site mismatch";
    } catch (const HandHistoryImportValidationError& error) {
        const auto* mismatch = std::get_if<HandHistoryImportValidationError::SiteMismatch>(&error.value());
        // Stops the test if the error holds another alternative, since the pointer is dereferenced
        // next.
        ASSERT_NE(mismatch, nullptr);
        EXPECT_EQ(mismatch->expected, "PokerStars");
        EXPECT_EQ(mismatch->actual, "GGPoker");
    }

    // One file of the right site is enough to prevent the error; the three others then merely
    // count as skipped.
    write("d.txt", "PS:alice");
    EXPECT_EQ(directory("alice", false, account(PokerSiteID::pokerStars)),
              (ImportPreflightResult{4, 1, 0, 3, {"alice"}, ImportPreflightStatus::ready()}));
}

// A file is unchanged when its size is equal, its time is less than one second from the recorded
// one in either direction, and the earlier outcome was imported or unchanged. Exactly 1.0 s
// already makes it eligible again, as does one byte of difference or an earlier failure.
TEST_F(ImportPreflightTest, UnchangedRuleFollowsSizeTimeAndPreviousOutcome) {
    struct Case {
        const char* label;
        ImportedFileStatusType previous;
        double secondsMoved;
        int64_t sizeChange;
        int eligible;
        int unchanged;
    };
    const std::vector<Case> cases = {
        {"same size, 0.4 s apart", ImportedFileStatusType::imported, 0.4, 0, 0, 1},
        {"unchanged before", ImportedFileStatusType::unchanged, -0.9, 0, 0, 1},
        {"exactly one second apart", ImportedFileStatusType::imported, 1.0, 0, 1, 0},
        {"size changed", ImportedFileStatusType::imported, 0.0, 1, 1, 0},
        {"failed last time", ImportedFileStatusType::failed, 0.0, 0, 1, 0},
    };
    const fs::path path = write("a.txt", "PS:alice");
    for (const Case& c : cases) {
        statuses.byPath.clear();
        recordUnchanged(path, c.previous, c.secondsMoved, c.sizeChange);
        const ImportPreflightResult result = directory("alice", false);
        EXPECT_EQ(result.eligibleFiles, c.eligible) << c.label;
        EXPECT_EQ(result.unchangedFiles, c.unchanged) << c.label;
        // The status does not depend on whether there is work to do: a folder with only unchanged
        // files is still ready.
        EXPECT_EQ(result.status, ImportPreflightStatus::ready()) << c.label;
    }
}

// A record made without an account does not hide the file from an account, so the first run counts
// it as eligible. Only the record in the account's own table makes it unchanged.
TEST_F(ImportPreflightTest, UnderAnAccountTheAccountsOwnStatusCounts) {
    const fs::path path = write("a.txt", "PS:alice");
    recordUnchanged(path, ImportedFileStatusType::imported, 0.0, 0, /*underIdentity=*/false);
    EXPECT_EQ(directory("alice", false, account(PokerSiteID::pokerStars)).eligibleFiles, 1);
    recordUnchanged(path, ImportedFileStatusType::imported, 0.0, 0, /*underIdentity=*/true);
    EXPECT_EQ(directory("alice", false, account(PokerSiteID::pokerStars)).unchangedFiles, 1);
}

// Six entries are scanned: the empty, junk and handless files, the one whose status lookup fails,
// and the folder sub.txt make five skipped, while inner.txt inside that folder is the one eligible
// file.
TEST_F(ImportPreflightTest, ProblemFilesAreSkippedNeverThrown) {
    write("empty.txt", "");
    write("junk.txt", "junk");
    write("nohands.txt", "PS:");
    const fs::path locked = write("locked.txt", "PS:alice");
    statuses.failingPaths.insert(locked.string());
    fs::create_directories(folder / "sub.txt"); // a folder named like a file: counted, skipped
    write("sub.txt/inner.txt", "PS:alice");

    EXPECT_EQ(directory("alice", false), (ImportPreflightResult{6, 1, 0, 5, {"alice"}, ImportPreflightStatus::ready()}));
}

// A file chosen directly is held to fewer rules than one found in a folder: mine.log is accepted
// despite its extension, and a file of another player stays eligible while the status asks to
// switch.
TEST_F(ImportPreflightTest, FilePreflightCountsExactlyOneOutcome) {
    const fs::path mine = write("mine.log", "PS:alice,Bob");
    const fs::path other = write("other.txt", "PS:Bob");
    const fs::path gg = write("gg.txt", "GG:Hero");

    EXPECT_EQ(preflight.preflightFile(mine, "alice", false, std::nullopt),
              (ImportPreflightResult{1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()}));
    // A name the file lacks does not make it skipped.
    EXPECT_EQ(preflight.preflightFile(other, "alice", false, std::nullopt),
              (ImportPreflightResult{1, 1, 0, 0, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")}));
    // Another site's file under an account is skipped, nothing thrown.
    EXPECT_EQ(preflight.preflightFile(gg, "alice", false, account(PokerSiteID::pokerStars)),
              (ImportPreflightResult{1, 0, 0, 1, {}, ImportPreflightStatus::ready()}));
    EXPECT_EQ(preflight.preflightFile(folder / "missing.txt", "alice", false, std::nullopt),
              (ImportPreflightResult{1, 0, 0, 1, {}, ImportPreflightStatus::ready()}));
    // With a record in place the file counts as unchanged even without a hero name. In a folder, a
    // missing name makes such a file skipped instead.
    recordUnchanged(other);
    EXPECT_EQ(preflight.preflightFile(other, std::nullopt, true, std::nullopt),
              (ImportPreflightResult{1, 0, 1, 0, {"Bob"}, ImportPreflightStatus::missingHeroConfiguration()}));
}

TEST_F(ImportPreflightTest, AFolderOfManyFilesCountsAsOnePassInWalkOrder) {
    // Eight kinds of file, six of each, interleaved in the walk. The last kind names a player
    // "Zoë" composed in the first half of the walk and decomposed in the second: both spell one
    // name, and the spelling met first in the walk is the one listed.
    const std::string zoeComposed = "Zo\xC3\xAB";
    const std::string zoeDecomposed = "Zoe\xCC\x88";
    // Two digits keep the name order equal to the index order, so f07 with the composed spelling
    // is walked before f31 with the decomposed one.
    for (int index = 0; index < 48; ++index) {
        const std::string number = (index < 10 ? "0" : "") + std::to_string(index);
        const std::string texts[] = {"PS:Alice", "PS:Bob,Alice", "PS:Carol", "junk", "", "GG:Hero", "PS:",
                                     "PS:Dave" + number + "," + (index < 24 ? zoeComposed : zoeDecomposed)};
        const fs::path path = write("f" + number + ".txt", texts[index % 8]);
        // Imported before: Alice's first three files and one of Carol's.
        if ((index % 8 == 0 && index < 24) || index == 2) {
            // Both tables get the record, so runs with and without an account give the same
            // counts. Carol's file f02 shows that the hero test outranks the unchanged rule: for
            // alice it counts as skipped.
            recordUnchanged(path);
            recordUnchanged(path, ImportedFileStatusType::imported, 0.4, 0, /*underIdentity=*/true);
        }
    }
    const std::vector<std::string> daves{"Dave07", "Dave15", "Dave23", "Dave31", "Dave39", "Dave47"};
    std::vector<std::string> starsNames{"Alice", "Bob", "Carol"};
    starsNames.insert(starsNames.end(), daves.begin(), daves.end());
    starsNames.push_back(zoeComposed);
    std::vector<std::string> allNames = starsNames; // without an account, the GGPoker files' names too
    // Inserted ahead of the last element because the expected list is sorted: Hero belongs between
    // Dave47 and Zoë.
    allNames.insert(allNames.end() - 1, "Hero");

    const PokerIdentity stars = account(PokerSiteID::pokerStars);
    struct Case {
        const char* label;
        std::optional<PokerIdentity> identity;
        std::optional<std::string> hero;
        bool includeAll;
        ImportPreflightResult expected;
    };
    // For alice, kinds 0 and 1 give 12 files, of which f00, f08 and f16 are unchanged, leaving 9
    // eligible; the other six kinds give 36 skipped. The GGPoker account accepts only its six Hero
    // files and skips 42.
    const std::vector<Case> cases{
        {"no account, every name asked for", std::nullopt, "alice", true,
         {48, 9, 3, 36, allNames, ImportPreflightStatus::noMatchingHero(allNames, "alice", "Alice")}},
        {"no account, no hero name", std::nullopt, std::nullopt, true,
         {48, 0, 0, 48, allNames, ImportPreflightStatus::missingHeroConfiguration()}},
        {"PokerStars account, the hero", stars, "alice", false,
         {48, 9, 3, 36, {"alice"}, ImportPreflightStatus::ready()}},
        {"PokerStars account, every name asked for", stars, "alice", true,
         {48, 9, 3, 36, starsNames, ImportPreflightStatus::noMatchingHero(starsNames, "alice", "Alice")}},
        {"PokerStars account, a hero of one file", stars, "dave31", false,
         {48, 1, 0, 47, {"dave31"}, ImportPreflightStatus::ready()}},
        {"GGPoker account", account(PokerSiteID::ggPoker), std::nullopt, false,
         {48, 6, 0, 42, {}, ImportPreflightStatus::ready()}},
    };
    for (const Case& c : cases) {
        const ImportPreflightResult result = directory(c.hero, c.includeAll, c.identity);
        EXPECT_EQ(result, c.expected) << c.label << ": " << result.scannedFiles << " scanned, " << result.eligibleFiles
                                      << " eligible, " << result.unchangedFiles << " unchanged, "
                                      << result.skippedFiles << " skipped, names "
                                      << ::testing::PrintToString(result.detectedHeroes);
    }

    // Every supported file of another site: the mismatch names the first site in order.
    try {
        // GGPoker is expected although f00, the first file walked, is a PokerStars file, so the
        // order meant here is that of the sites and not that of the walk.
        directory(std::nullopt, false, account(PokerSiteID::coinPoker));
        FAIL() << "expected a site mismatch";
    } catch (const HandHistoryImportValidationError& error) {
        EXPECT_EQ(error.description(),
                  HandHistoryImportValidationError::siteMismatch("CoinPoker", "GGPoker").description());
    }
}

// Entries already visited must not turn into a partial result: the error raised inside the
// callback has to reach the caller with its type and description intact.
TEST_F(ImportPreflightTest, AWalkThatFailsPartWayThrowsItsOwnError) {
    write("a.txt", "PS:alice");
    write("b.txt", "PS:Bob");
    const HandHistoryDirectoryReadError failure(HandHistoryDirectoryReadError::Stage::enumeration,
                                                std::make_error_code(std::errc::permission_denied));
    const ImportPreflight::FolderWalk failing = [&](const ImportPreflight::EntryVisitor& visit) {
        visit(ImportPreflightEntry::read(folder / "a.txt"));
        visit(ImportPreflightEntry::read(folder / "b.txt"));
        throw failure;
    };
    try {
        preflight.preflightDirectory("alice", true, std::nullopt, failing);
        FAIL() << "expected the walk's error";
    } catch (const HandHistoryDirectoryReadError& error) {
        EXPECT_EQ(error.description(), failure.description());
    }
}

} // namespace
} // namespace oxa
