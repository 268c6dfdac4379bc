// The scanner as the import setup's inspector, over real folders and a real account database:
// which sites a folder or file holds, and the preflight that reads them as a scan would.

#include "infrastructure/handhistory/HandHistoryDirectoryScanner.h"

#include "application/import/HandHistoryDirectoryReadError.h"
#include "domain/identity/HandHistoryImportValidationError.h"
#include "infrastructure/handhistory/HandHistoryFolderSiteDetector.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

// Runs the scanner's site detection and preflight over files written or copied into a fresh
// temporary folder, with two stored accounts: a PokerStars one named Hero and a GGPoker one
// without a screen name. Tables of cases call through the inspector interface and compare whole
// results, so that counts, names and status are checked together. Two tests first import through
// the same scanner and then expect the preflight to count the imported files as unchanged. Results
// list their counts in the order scanned, eligible, unchanged, skipped.
void inspectorWriteText(const fs::path& path, const std::string& text) {
    // An output stream does not create folders: without this the open would fail quietly and the
    // test would inspect a file that is not there.
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given. The unnamed stream closes at the end of the statement,
    // so the file is complete before anything reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A readable form of a result for failure messages.
std::string describe(const ImportPreflightResult& result) {
    std::string text = std::to_string(result.scannedFiles) + " scanned, " + std::to_string(result.eligibleFiles) +
                       " eligible, " + std::to_string(result.unchangedFiles) + " unchanged, " +
                       std::to_string(result.skippedFiles) + " skipped; names:";
    for (const std::string& name : result.detectedHeroes) text += " " + name;
    // The index is the position of the variant's alternative, enough to tell two statuses apart in
    // a failure message.
    text += "; status " + std::to_string(result.status.value.index());
    // The pointer is null for every other status, so a suggestion is printed just for this one,
    // with "none" where no name was close enough to propose.
    if (const auto* noMatch = std::get_if<ImportPreflightStatus::NoMatchingHero>(&result.status.value))
        text += ", suggestion " + noMatch->suggestedHero.value_or("none");
    return text;
}

class HandHistorySourceInspectorTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of the repository and the scanner below take
    // its handle, and members are destroyed in reverse order, so the database outlives both.
    RepositoryDatabase database;
    fs::path root;   // holds the folders of a test
    fs::path folder; // the folder inspected
    // The same object is handed to the scanner, which lets a test count the file statuses that the
    // scanner has recorded.
    std::shared_ptr<SQLiteImportFileRepository> statuses = std::make_shared<SQLiteImportFileRepository>(database.handle());
    std::shared_ptr<HandHistoryDirectoryScanner> scanner = makeScanner(database, statuses);
    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");
    PokerIdentity gg = identity(PokerSiteID::ggPoker, std::nullopt, "GG");

    void SetUp() override {
        root = makeTemporaryFolder("oxa-inspector");
        // One level below the root, so that tests can put missing paths, links and other sites'
        // folders beside it without their being walked.
        folder = root / "hands";
        fs::create_directory(folder);
        database.insertIdentity(stars);
        database.insertIdentity(gg);
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // teardown. Links are removed as links, so a fixture that one points to stays in place.
        fs::remove_all(root, ignored);
    }

    // Detection and preflight go through the interface; scans and imports, which the tests need as
    // preparation, are called on the scanner itself.
    HandHistorySourceInspecting& inspector() { return *scanner; }

    // The name may include subfolders, which are made first. Copying throws if the target exists,
    // so names within one folder must differ.
    fs::path copy(const std::string& relative, const std::string& name) {
        const fs::path target = folder / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(fixturePath(relative), target);
        return target;
    }
};

// --- Site detection ---

TEST_F(HandHistorySourceInspectorTest, DetectsTheSitesOfAFolder) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files; // fixture, name in the folder
        // A set, so the order of the walk does not matter and two PokerStars files give one entry.
        std::set<PokerSiteID> sites;
    };
    // In the mixed case the one GGPoker file lies in a subfolder, so the case passes only if the
    // walk goes down into folders.
    const std::vector<Case> cases{
        {"empty folder", {}, {}},
        {"one site",
         {{"import/pokerstars/evening.txt", "a.txt"}, {"import/pokerstars/late.txt", "sub/b.TXT"}},
         {PokerSiteID::pokerStars}},
        {"mixed sites",
         {{"import/pokerstars/evening.txt", "stars.txt"},
          {"import/ggpoker/rush.txt", "gg/rush.txt"},
          {"import/coinpoker/lisbon.txt", "coin.txt"}},
         {PokerSiteID::pokerStars, PokerSiteID::ggPoker, PokerSiteID::coinPoker}},
        // Only visible "txt" files count.
        {"hidden and other files",
         {{"import/pokerstars/evening.txt", "stars.txt"},
          {"import/ggpoker/rush.txt", ".hidden.txt"},
          {"import/ggpoker/rush.txt", ".cache/rush.txt"},
          {"import/coinpoker/lisbon.txt", "coin.log"}},
         {PokerSiteID::pokerStars}},
    };
    for (const Case& c : cases) {
        // Each case needs an empty folder. Files left over would add their sites, and the second
        // "stars.txt" would make the copy throw.
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const auto& [source, name] : c.files) copy(source, name);
        EXPECT_EQ(inspector().detectDirectorySites(folder), c.sites) << c.name;
    }
}

TEST_F(HandHistorySourceInspectorTest, FolderThatCannotBeWalkedFailsDetection) {
    const fs::path file = copy("import/pokerstars/evening.txt", "a.txt");
    // A path that is missing and one that is a regular file fail alike. An exception, not an empty
    // set, keeps them apart from a folder that holds no hands, which the test above expects to
    // give an empty set.
    for (const fs::path& path : {root / "missing", file})
        EXPECT_THROW(inspector().detectDirectorySites(path), HandHistoryFolderUnreadableError) << path;
}

TEST_F(HandHistorySourceInspectorTest, DetectsTheSiteOfOneFileWhateverItsName) {
    inspectorWriteText(folder / "notes.txt", "not a hand history\n");
    struct Case {
        fs::path file;
        std::optional<PokerSiteID> site;
    };
    // The copies are made while the table is built. "stars.log" and "gg" would not count in a
    // folder, but a file named directly is judged by its text. Unknown text, a missing file and a
    // folder all give no site and, unlike folder detection, throw nothing.
    const std::vector<Case> cases{
        {copy("handhistory/pokerstars/cash-6max.txt", "stars.log"), PokerSiteID::pokerStars},
        {copy("handhistory/ggpoker/cash.txt", "gg"), PokerSiteID::ggPoker},
        {copy("handhistory/coinpoker/cash.txt", "coin.txt"), PokerSiteID::coinPoker},
        {folder / "notes.txt", std::nullopt},
        {folder / "missing.txt", std::nullopt},
        {folder, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(inspector().detectFileSite(c.file), c.site) << c.file;
}

// --- Folder preflight ---

TEST_F(HandHistorySourceInspectorTest, FolderOfTheHeroIsReady) {
    copy("import/pokerstars/evening.txt", "evening.txt");
    copy("import/pokerstars/late.txt", "deep/late.TXT");
    // Passed over by the walk: hidden, not "txt".
    copy("import/pokerstars/evening.txt", ".old/evening.txt");
    copy("import/pokerstars/evening.txt", "evening.bak");
    // Read but skipped: not a hand history, and a link the walk does not follow.
    inspectorWriteText(folder / "notes.txt", "nothing here\n");
    // The target is a good PokerStars file, so following the link would raise the eligible count
    // from two to three.
    fs::create_symlink(fixturePath("import/pokerstars/evening.txt"), folder / "link.txt");

    // The spaces round the name must not count, or neither file would match "Hero".
    const ImportPreflightResult result = inspector().preflightDirectory(folder, " Hero ", false, stars);
    // Four scanned: evening.txt, late.TXT, notes.txt and link.txt. The first two are eligible, the
    // last two skipped, and the name found in both hand histories is listed once.
    EXPECT_EQ(result, (ImportPreflightResult{4, 2, 0, 2, {"Hero"}, ImportPreflightStatus::ready()}));
    // A preflight leaves no record. If it did, the scan that follows could take the files for ones
    // already imported.
    EXPECT_EQ(statuses->countFileStatuses(), 0);
}

TEST_F(HandHistorySourceInspectorTest, FolderPreflightNamesTheScreenNamesFound) {
    struct Case {
        std::string name;
        std::vector<std::string> screenNames; // one file of each
        bool includeAllDetectedHeroes;
        ImportPreflightResult expected;
    };
    // Names are expected in alphabetical order, whatever the order of writing: Herb, Hera gives
    // Hera, Herb. Herb is one letter from Hero and is suggested over Maximilian; Hera is just as
    // near, so the tie suggests nothing. With every name asked for, the status lists the names
    // even though Hero's own file is eligible, and suggests Hero itself.
    const std::vector<Case> cases{
        {"another player's hands",
         {"Herb"},
         false,
         {1, 0, 0, 1, {"Herb"}, ImportPreflightStatus::detectedDifferentHero("Herb", "Hero")}},
        {"no name matches, one is close",
         {"Herb", "Maximilian"},
         false,
         {2, 0, 0, 2, {"Herb", "Maximilian"}, ImportPreflightStatus::noMatchingHero({"Herb", "Maximilian"}, "Hero", "Herb")}},
        {"no name matches, two are as close",
         {"Herb", "Hera"},
         false,
         {2, 0, 0, 2, {"Hera", "Herb"}, ImportPreflightStatus::noMatchingHero({"Hera", "Herb"}, "Hero", std::nullopt)}},
        {"every name asked for",
         {"Hero", "Herb"},
         true,
         {2, 1, 0, 1, {"Herb", "Hero"}, ImportPreflightStatus::noMatchingHero({"Herb", "Hero"}, "Hero", "Hero")}},
    };
    for (const Case& c : cases) {
        // Without the reset, Maximilian.txt of the second case would still be there in the third,
        // which would then scan three files instead of two.
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const std::string& screenName : c.screenNames)
            inspectorWriteText(folder / (screenName + ".txt"), fixtureWithHero("import/pokerstars/evening.txt", screenName));
        const ImportPreflightResult result = inspector().preflightDirectory(folder, "Hero", c.includeAllDetectedHeroes, stars);
        EXPECT_EQ(result, c.expected) << c.name << ": " << describe(result);
    }
}

TEST_F(HandHistorySourceInspectorTest, FolderScannedBeforeIsUnchanged) {
    const fs::path evening = copy("import/pokerstars/evening.txt", "evening.txt");
    copy("import/pokerstars/late.txt", "late.txt");
    // Stops the test if the import fails, since the counts below mean nothing without it.
    ASSERT_EQ(scanner->scanFolder(folder, "Hero", stars, false).importedFiles, 2);
    // Neither file is eligible now, yet Hero is still found and the status is ready: unchanged
    // files go on contributing their names.
    EXPECT_EQ(inspector().preflightDirectory(folder, "Hero", false, stars),
              (ImportPreflightResult{2, 0, 2, 0, {"Hero"}, ImportPreflightStatus::ready()}));

    // A file that grew since is eligible again.
    std::ofstream(evening, std::ios::app) << "\n";
    // One added line break is enough, though it brings no new hand. The other file keeps its
    // state, so the two counts are one and one.
    EXPECT_EQ(inspector().preflightDirectory(folder, "Hero", false, stars),
              (ImportPreflightResult{2, 1, 1, 0, {"Hero"}, ImportPreflightStatus::ready()}));
}

// The name is checked before the path. A missing folder throws once a name is given, so getting a
// result here shows that the disk was not touched. A name of blanks counts as none.
TEST_F(HandHistorySourceInspectorTest, WithoutAHeroNameTheFolderIsNotRead) {
    // Not even a folder that does not exist.
    for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("  ")})
        EXPECT_EQ(inspector().preflightDirectory(root / "missing", name, false, stars),
                  (ImportPreflightResult{0, 0, 0, 0, {}, ImportPreflightStatus::missingHeroConfiguration()}));
}

TEST_F(HandHistorySourceInspectorTest, FolderPreflightFailsAsTheScanWould) {
    const fs::path file = copy("import/pokerstars/evening.txt", "evening.txt");
    // The link leads to a folder with good hands, so it can be refused only for being a link.
    fs::create_directory_symlink(folder, root / "link");
    inspectorWriteText(root / "gg" / "rush.txt", readWholeFile(fixturePath("import/ggpoker/rush.txt")));

    using ReadError = HandHistoryDirectoryReadError;
    using Invalid = HandHistoryImportValidationError;
    struct Case {
        std::string name;
        fs::path path;
        std::string description;
    };
    // The expected texts come from the error types themselves, so a change of wording there does
    // not break this test.
    const std::vector<Case> cases{
        {"missing folder", root / "missing", ReadError(ReadError::Stage::metadata, ReadError::Category::missing).description()},
        {"a file", file, Invalid::directoryIsNotFolder().description()},
        {"a link to a folder", root / "link", Invalid::directoryIsNotFolder().description()},
        {"another site's folder", root / "gg", Invalid::siteMismatch("PokerStars", "GGPoker").description()},
    };
    for (const Case& c : cases) {
        // Checking the type alone would not tell the cases apart, since they share a base class,
        // so the description is compared. An exception of another type escapes and fails the test.
        try {
            inspector().preflightDirectory(c.path, "Hero", false, stars);
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const UserFacingError& error) {
            EXPECT_EQ(error.description(), c.description) << c.name;
        }
    }
}

// --- File preflight ---

TEST_F(HandHistorySourceInspectorTest, FilePreflightCountsTheOneFileAndNeverThrows) {
    inspectorWriteText(folder / "herb.txt", fixtureWithHero("import/pokerstars/evening.txt", "Herb"));
    struct Case {
        std::string name;
        fs::path file;
        std::optional<PokerIdentity> identity;
        ImportPreflightResult expected;
    };
    // Another player's file counts as eligible here, where the folder preflight skips it: one
    // named file is left to the caller, with the status telling whose it is. Entries are built in
    // order, so the GGPoker case can use the rush.txt copied by the case before it. Missing files
    // and folders count as one skipped file instead of throwing.
    const std::vector<Case> cases{
        {"the hero's file, any name",
         copy("import/pokerstars/evening.txt", "evening.log"),
         stars,
         {1, 1, 0, 0, {"Hero"}, ImportPreflightStatus::ready()}},
        {"another player's file is not skipped",
         folder / "herb.txt",
         stars,
         {1, 1, 0, 0, {"Herb"}, ImportPreflightStatus::detectedDifferentHero("Herb", "Hero")}},
        {"another site's file", copy("import/ggpoker/rush.txt", "rush.txt"), stars, {1, 0, 0, 1, {}, ImportPreflightStatus::ready()}},
        {"a site without screen names", folder / "rush.txt", gg, {1, 1, 0, 0, {}, ImportPreflightStatus::ready()}},
        {"missing file", folder / "missing.txt", stars, {1, 0, 0, 1, {}, ImportPreflightStatus::ready()}},
        {"a folder", folder, stars, {1, 0, 0, 1, {}, ImportPreflightStatus::ready()}},
    };
    for (const Case& c : cases) {
        const ImportPreflightResult result = inspector().preflightFile(c.file, "Hero", false, c.identity);
        EXPECT_EQ(result, c.expected) << c.name << ": " << describe(result);
    }

    const fs::path imported = folder / "evening.log";
    // Imports the file that the table copied, so that the next preflight meets a file already
    // recorded.
    ASSERT_EQ(scanner->importSingleFile(imported, "Hero", stars).importedFiles, 1);
    EXPECT_EQ(inspector().preflightFile(imported, "Hero", false, stars),
              (ImportPreflightResult{1, 0, 1, 0, {"Hero"}, ImportPreflightStatus::ready()}));
    // Even the scanned count is zero: without a name the file is not looked at, although it was
    // imported a moment ago.
    EXPECT_EQ(inspector().preflightFile(imported, std::nullopt, false, stars),
              (ImportPreflightResult{0, 0, 0, 0, {}, ImportPreflightStatus::missingHeroConfiguration()}));
}

} // namespace
} // namespace oxa
