/*
 * Tests the wording, tone and silence of the notices about automatic imports. Two tables feed
 * parameterized tests, one for finished scans and one for scans stopped beforehand, while plain
 * tests cover duplicates, failures and raw values. The trigger runs through nearly all of it: a
 * launch scan and a folder change use different titles for the same outcome. The presenter is
 * called without an object or any setup, so the cases do not depend on each other or on their
 * order.
 */
#include "application/import/HandHistoryAutoImportPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using NoticeTone = HandHistoryAutoImportNoticeTone;
using Trigger = HandHistoryAutoImportTrigger;
using Notice = HandHistoryAutoImportNotice;

// The name ends up in the test's name, so it must be unique and made of letters, digits or
// underscores. An empty expected value means that no notice is shown.
struct NoticeCase {
    std::string name;
    Trigger trigger;
    int handsImported;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::optional<Notice> expected;
};

class AutoImportNoticeCases : public ::testing::TestWithParam<NoticeCase> {};

// The summary's other fields keep their defaults; skipped duplicates would bring up a notice even
// in the quiet cases.
TEST_P(AutoImportNoticeCases, AfterACompletedScan) {
    const NoticeCase& c = GetParam();
    DirectoryScanSummary summary;
    summary.handsImported = c.handsImported;
    summary.warnings = c.warnings;
    summary.errors = c.errors;
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(summary, c.trigger, "Joe"), c.expected);
}

// Errors decide the tone and title, but the message is the first warning if there is one: w1 with
// e1 gives a notice titled "completed with errors" that says "w1". Further entries such as w2 are
// not shown. With neither, a launch scan stays silent even after 40 new hands, while a folder
// change reports them.
INSTANTIATE_TEST_SUITE_P(
    Summaries, AutoImportNoticeCases,
    ::testing::Values(
        NoticeCase{"LaunchQuietWhenClean", Trigger::launch, 40, {}, {}, std::nullopt},
        NoticeCase{"LaunchWithWarnings", Trigger::launch, 0, {"w1", "w2"}, {},
                   Notice{NoticeTone::warning, "Launch scan completed with issues", "w1"}},
        NoticeCase{"LaunchWithErrorsLeadsWithWarning", Trigger::launch, 3, {"w1"}, {"e1"},
                   Notice{NoticeTone::error, "Launch scan completed with errors", "w1"}},
        NoticeCase{"LaunchWithErrorsOnly", Trigger::launch, 0, {}, {"e1", "e2"},
                   Notice{NoticeTone::error, "Launch scan completed with errors", "e1"}},
        NoticeCase{"ChangeImportedMany", Trigger::fileSystemEvent, 40, {}, {},
                   Notice{NoticeTone::success, "Auto-import complete",
                          "Imported 40 new hands for Joe from the saved hand-history folder."}},
        NoticeCase{"ChangeImportedOne", Trigger::fileSystemEvent, 1, {}, {},
                   Notice{NoticeTone::success, "Auto-import complete",
                          "Imported 1 new hand for Joe from the saved hand-history folder."}},
        // Grouped, as the "Done importing" card of the same import writes it.
        NoticeCase{"ChangeCountsAreGrouped", Trigger::fileSystemEvent, 12345, {}, {},
                   Notice{NoticeTone::success, "Auto-import complete",
                          "Imported 12,345 new hands for Joe from the saved hand-history folder."}},
        NoticeCase{"ChangeNothing", Trigger::fileSystemEvent, 0, {}, {}, std::nullopt},
        NoticeCase{"ChangeWarningAndError", Trigger::fileSystemEvent, 2, {"w1"}, {"e1"},
                   Notice{NoticeTone::error, "Auto-import completed with errors", "w1"}},
        NoticeCase{"ChangeWarning", Trigger::fileSystemEvent, 2, {"w1"}, {},
                   Notice{NoticeTone::warning, "Auto-import completed with issues", "w1"}}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

// A scan that found only hands already stored (a copy of an imported file) says how many, in
// grouped digits, instead of nothing; new hands or a problem of the scan speak for themselves.
TEST(HandHistoryAutoImportPresenter, DuplicatesAreSaid) {
    DirectoryScanSummary copy;
    copy.duplicatesSkipped = 1000;
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(copy, Trigger::fileSystemEvent, "Joe"),
              (Notice{NoticeTone::info, "Auto-import complete", "No new hands: 1,000 hands already imported."}));
    // A launch scan, though silent about new hands, does speak about skipped ones.
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(copy, Trigger::launch, "Joe"),
              (Notice{NoticeTone::info, "Launch scan complete", "No new hands: 1,000 hands already imported."}));
    copy.duplicatesSkipped = 1;
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(copy, Trigger::fileSystemEvent, "Joe")->message,
              "No new hands: 1 hand already imported.");

    // This summary still carries the one duplicate from copy. The two new hands win, so the tone
    // is success and not info.
    DirectoryScanSummary someNew = copy;
    someNew.handsImported = 2;
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(someNew, Trigger::fileSystemEvent, "Joe")->tone, NoticeTone::success);
    // Built from copy, so no new hands are involved: the error alone outranks the duplicate.
    DirectoryScanSummary withError = copy;
    withError.errors = {"e1"};
    EXPECT_EQ(HandHistoryAutoImportPresenter::notice(withError, Trigger::fileSystemEvent, "Joe")->title,
              "Auto-import completed with errors");
}

// The expected notice is not optional here: a stopped scan is reported for both triggers, even at
// launch, where a clean scan is silent.
struct BlockCase {
    std::string name;
    HandHistoryAutoImportBlock block;
    Trigger trigger;
    Notice expected;
};

class AutoImportBlockCases : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AutoImportBlockCases, WhenThePreflightStopsTheScan) {
    EXPECT_EQ(HandHistoryAutoImportPresenter::blockedNotice(GetParam().block, GetParam().trigger), GetParam().expected);
}

const HandHistoryAutoImportBlock missing{HandHistoryAutoImportBlock::MissingHeroConfiguration{"PokerStars"}};
// The name found in the folder comes first and the configured one second. Both are text, so
// swapped values would still compile and just turn the sentence round.
const HandHistoryAutoImportBlock different{HandHistoryAutoImportBlock::DetectedDifferentHero{"Ann", "Joe"}};
const HandHistoryAutoImportBlock noMatch{HandHistoryAutoImportBlock::NoMatchingHero{{"Zed", "Ann", "Bob"}, "Joe"}};

// The missing screen name is an error, and the other two blocks are warnings. A folder change is
// titled "Auto-import paused" for all three, while launch says "blocked" for the missing name and
// "skipped" for the rest.
INSTANTIATE_TEST_SUITE_P(
    Blocks, AutoImportBlockCases,
    ::testing::Values(
        BlockCase{"MissingLaunch", missing, Trigger::launch,
                  {NoticeTone::error, "Launch scan blocked",
                   "Enter your PokerStars screen name before OXAPoker can automatically scan the saved hand-history "
                   "folder."}},
        BlockCase{"MissingChange", missing, Trigger::fileSystemEvent,
                  {NoticeTone::error, "Auto-import paused",
                   "Enter your PokerStars screen name before OXAPoker can automatically import new hands from the "
                   "saved hand-history folder."}},
        BlockCase{"DifferentLaunch", different, Trigger::launch,
                  {NoticeTone::warning, "Launch scan skipped",
                   "The saved hand-history folder belongs to Ann, but OXAPoker is set to Joe. OXAPoker skipped the "
                   "automatic launch scan. Update the folder or switch the screen name before importing."}},
        BlockCase{"DifferentChange", different, Trigger::fileSystemEvent,
                  {NoticeTone::warning, "Auto-import paused",
                   "The saved hand-history folder belongs to Ann, but OXAPoker is set to Joe. OXAPoker paused automatic "
                   "imports for this folder. Update the folder or switch the screen name before importing."}},
        BlockCase{"NoMatchLaunch", noMatch, Trigger::launch,
                  {NoticeTone::warning, "Launch scan skipped",
                   "OXAPoker could not find hands for Joe in the saved folder. It found Zed, Ann, Bob. Check the screen "
                   "name or choose a different folder."}},
        BlockCase{"NoMatchChange", noMatch, Trigger::fileSystemEvent,
                  {NoticeTone::warning, "Auto-import paused",
                   "OXAPoker could not find hands for Joe in the saved folder. It found Zed, Ann, Bob. Automatic "
                   "imports are paused until you fix the screen name or folder."}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

// At launch the reason stands alone, as the title already says that the scan failed. After a
// folder change the title says "paused", so a sentence about the failed scan goes before the
// reason.
TEST(HandHistoryAutoImportPresenterTest, FailureAndUnavailableNotices) {
    EXPECT_EQ(HandHistoryAutoImportPresenter::failureNotice("Disk gone.", Trigger::launch),
              (Notice{NoticeTone::error, "Launch scan failed", "Disk gone."}));
    EXPECT_EQ(HandHistoryAutoImportPresenter::failureNotice("Disk gone.", Trigger::fileSystemEvent),
              (Notice{NoticeTone::error, "Auto-import paused", "OXAPoker couldn't scan the saved hand-history folder. Disk gone."}));
    EXPECT_EQ(HandHistoryAutoImportPresenter::unavailableNotice("No watcher."),
              (Notice{NoticeTone::error, "Auto-import unavailable", "No watcher."}));
    // The three escapes are the UTF-8 bytes of the right arrow. A hex escape takes in every hex
    // digit that follows it, and the blank after the last one ends it.
    EXPECT_EQ(HandHistoryAutoImportPresenter::unreadableFolderMessage,
              "OXAPoker couldn't read the saved hand-history folder. Choose it again in Settings \xE2\x86\x92 Hands & "
              "Imports.");
}

// Raw text is matched in its exact case: "launch" is accepted and "Launch" is not. Unknown text
// gives no value rather than a default, so a caller has to handle that.
TEST(HandHistoryAutoImportPresenterTest, TriggerAndToneRawValues) {
    EXPECT_EQ(rawValue(Trigger::fileSystemEvent), "fileSystemEvent");
    EXPECT_EQ(handHistoryAutoImportTriggerFromRaw("launch"), Trigger::launch);
    EXPECT_EQ(handHistoryAutoImportTriggerFromRaw("Launch"), std::nullopt);
    EXPECT_EQ(handHistoryAutoImportNoticeToneFromRaw("error"), NoticeTone::error);
    EXPECT_EQ(handHistoryAutoImportNoticeToneFromRaw("fatal"), std::nullopt);
}

} // namespace
} // namespace oxa
