/*
 * Builds small folder trees on disk and checks which poker sites the detector reports for a folder
 * or a single file. The fixture creates a scratch folder, the tests fill it with one-line hand
 * histories and awkward items, and the teardown makes everything accessible again before deleting
 * it. The folder search returns a set of sites and throws if a folder can't be walked, while the
 * single-file check answers with no value on failure.
 */
#include "infrastructure/handhistory/HandHistoryFolderSiteDetector.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace oxa {
namespace {

// One hand start is enough to recognise a site, so these texts stop after the header; joined
// together they make a file of mixed sites.
const std::string pokerStarsText = "PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02 USD)\n";
const std::string ggPokerText = "Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02)\n";
const std::string coinPokerText = "CoinPoker Hand #9: NLH (\xE2\x82\xAE" "0.05/\xE2\x82\xAE" "0.10) 2024/01/15 20:30:00\n";

class HandHistoryFolderSiteDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("oxa-sites-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // Tests take permissions away, and a folder that can't be opened can't be emptied, so access
    // is given back before removal.
    void TearDown() override {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::error_code ignored;
        // An entry's permissions are restored in the loop body, before the iterator moves on and
        // descends into it, so a locked subfolder can be opened in time.
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(HandHistoryFolderSiteDetectorTest, FindsTheSitesOfTxtFilesInAnyLetterCase) {
    writeFileAtomically(folder / "stars.TXT", pokerStarsText);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectDirectorySites(folder), std::set{PokerSiteID::pokerStars});

    // Two levels down and with a UTF-8 mark in front, the file must still be found and recognised.
    writeFileAtomically(folder / "deep" / "er" / "gg.txt", "\xEF\xBB\xBF" + ggPokerText);
    // This is a valid CoinPoker hand, but the folder search looks at txt files, so its site must
    // stay out of the result.
    writeFileAtomically(folder / "coin.log", coinPokerText);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectDirectorySites(folder),
              (std::set{PokerSiteID::pokerStars, PokerSiteID::ggPoker}));
}

// Several of these items hold a valid hand, so a site turning up in the result shows that
// something wasn't skipped. None of them may make the search throw or, like the pipe, wait.
TEST_F(HandHistoryFolderSiteDetectorTest, SkipsHiddenItemsAndFilesThatAreNoSupportedHandHistory) {
    writeFileAtomically(folder / ".hidden" / "gg.txt", ggPokerText);
    writeFileAtomically(folder / ".coin.txt", coinPokerText);
    writeFileAtomically(folder / "mixed.txt", pokerStarsText + ggPokerText);
    writeFileAtomically(folder / "empty.txt", "");
    writeFileAtomically(folder / "notes.txt", "nothing here");
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    writeFileAtomically(folder / "locked.txt", coinPokerText);
    std::filesystem::permissions(folder / "locked.txt", std::filesystem::perms::none);
    // The link has a visible txt name and leads to a valid hand, so following it would add
    // CoinPoker.
    std::filesystem::create_symlink(folder / ".coin.txt", folder / "link.txt");
    std::filesystem::create_directories(folder / "folder.txt");

    const bool runsAsRoot = ::geteuid() == 0; // root reads the locked file anyway
    const auto sites = HandHistoryFolderSiteDetector::detectDirectorySites(folder);
    if (runsAsRoot) {
        // For root the locked file is readable and supplies the one site found.
        EXPECT_EQ(sites, std::set{PokerSiteID::coinPoker});
    } else {
        EXPECT_TRUE(sites.empty());
    }
}

// A file that can't be read is skipped, but a folder that can't be opened ends the search with an
// error, since its sites would be missing unnoticed. A plain file given as the folder is refused
// too.
TEST_F(HandHistoryFolderSiteDetectorTest, AFolderThatCannotBeWalkedThrows) {
    EXPECT_THROW(HandHistoryFolderSiteDetector::detectDirectorySites(folder / "missing"),
                 HandHistoryFolderUnreadableError);
    writeFileAtomically(folder / "file.txt", pokerStarsText);
    EXPECT_THROW(HandHistoryFolderSiteDetector::detectDirectorySites(folder / "file.txt"),
                 HandHistoryFolderUnreadableError);
    // Permissions don't hold root back, so this part would prove nothing there.
    if (::geteuid() != 0) {
        writeFileAtomically(folder / "sub" / "gg.txt", ggPokerText);
        std::filesystem::permissions(folder / "sub", std::filesystem::perms::none);
        try {
            HandHistoryFolderSiteDetector::detectDirectorySites(folder);
            ADD_FAILURE() << "an unreadable subfolder must stop the detection";
        } catch (const HandHistoryFolderUnreadableError& error) {
            EXPECT_EQ(error.description(), "The selected folder could not be read.");
        }
    }
}

// A file named directly is judged by its content, so the log extension that the folder search
// passes over is accepted here. Mixed sites, a missing file, a folder, a pipe and an endless
// device all give no value instead of an exception.
TEST_F(HandHistoryFolderSiteDetectorTest, DetectsTheSiteOfOneFileWhateverItsName) {
    writeFileAtomically(folder / "hands.log", coinPokerText);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite(folder / "hands.log"), PokerSiteID::coinPoker);
    writeFileAtomically(folder / "mixed.txt", pokerStarsText + coinPokerText);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite(folder / "mixed.txt"), std::nullopt);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite(folder), std::nullopt);
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite(folder / "pipe.txt"), std::nullopt);
    EXPECT_EQ(HandHistoryFolderSiteDetector::detectFileSite("/dev/zero"), std::nullopt);
}

} // namespace
} // namespace oxa
