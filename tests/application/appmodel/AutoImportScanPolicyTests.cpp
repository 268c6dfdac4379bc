/*
 * Checks the decisions of the automatic import around a folder scan: whether a preflight blocks
 * it, what a finished or failed scan tells the user, and which names its reports carry. A block or
 * failure stops the watching, while a completed scan keeps it going. The trigger, launch or file
 * system event, selects titles and wording, and the folder's account supplies the site or label
 * named in them. Most cases are table rows run through parameterized tests.
 */
#include "application/appmodel/AutoImportScanPolicy.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Trigger = HandHistoryAutoImportTrigger;
using Reason = TelemetryImportBlockReason;
using Kind = HandHistoryAutoImportScanOutcome::Kind;
using Tone = HandHistoryAutoImportNoticeTone;

// Accounts built here share one id whatever their site and label, so a test that needs another
// account has to use a different id.
PokerIdentity account(PokerSiteID site, std::string label) {
    return PokerIdentity{PokerIdentityID{*Uuid::parse("6F1C5A52-0F43-4C5B-9D0E-2B8A4C1E7D10")}, site, std::move(label),
                         std::nullopt};
}

// The screen name is fixed as "Ann", which is why that name turns up in completion messages when
// there is no usable label. An empty identity stands for a folder not tied to an account.
HandHistoryAutoImportConfiguration folderOf(std::optional<PokerIdentity> identity) {
    return {"Ann", "/hands/ann", std::move(identity)};
}

struct BlockCase {
    // Doubles as the generated test's name, so it must be unique in its table and free of spaces
    // and punctuation.
    std::string name;
    ImportPreflightStatus status;
    std::optional<PokerIdentity> identity;
    Trigger trigger;
    std::optional<Reason> reason; // none: the scan goes on
    std::string title;
    std::string message;
};

// Empty on purpose: it just ties the row type to the tests and the table below.
class AutoImportScanBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AutoImportScanBlocks, APreflightStopsWatchingOnlyWhenItBlocks) {
    const BlockCase& c = GetParam();
    const auto blocked = AutoImportScanPolicy::blockedScan(c.status, folderOf(c.identity), c.trigger);
    // A row without a reason expects no block at all; its title and message are not looked at.
    if (!c.reason) {
        EXPECT_FALSE(blocked);
        return;
    }
    // Stops here if nothing was blocked, because the lines below dereference the result.
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->reason, *c.reason);
    EXPECT_EQ(blocked->outcome.kind, Kind::stopWatching);
    ASSERT_TRUE(blocked->outcome.notice);
    EXPECT_EQ(blocked->outcome.notice->title, c.title);
    EXPECT_EQ(blocked->outcome.notice->message, c.message);
}

// The same missing screen name reads differently by trigger: "Auto-import paused" for a file
// system event and "Launch scan blocked" at launch. The message names the account's site, or
// "poker site" when the folder has no account. A folder of another screen name blocks as well,
// with both names in the text.
INSTANTIATE_TEST_SUITE_P(
    Preflights, AutoImportScanBlocks,
    ::testing::Values(
        BlockCase{"ReadyScans", ImportPreflightStatus::ready(), account(PokerSiteID::pokerStars, "Main"),
                  Trigger::launch, std::nullopt, "", ""},
        BlockCase{"MissingNameSaysTheAccountsSite", ImportPreflightStatus::missingHeroConfiguration(),
                  account(PokerSiteID::ggPoker, "Main"), Trigger::fileSystemEvent, Reason::missingHeroConfiguration,
                  "Auto-import paused",
                  "Enter your GGPoker screen name before OXAPoker can automatically import new hands from the saved "
                  "hand-history folder."},
        BlockCase{"MissingNameWithoutAnAccountSaysPokerSite", ImportPreflightStatus::missingHeroConfiguration(),
                  std::nullopt, Trigger::launch, Reason::missingHeroConfiguration, "Launch scan blocked",
                  "Enter your poker site screen name before OXAPoker can automatically scan the saved hand-history "
                  "folder."},
        BlockCase{"AnotherScreenName", ImportPreflightStatus::detectedDifferentHero("Zed", "Ann"),
                  account(PokerSiteID::pokerStars, "Main"), Trigger::launch, Reason::detectedDifferentHero,
                  "Launch scan skipped",
                  "The saved hand-history folder belongs to Zed, but OXAPoker is set to Ann. OXAPoker skipped the "
                  "automatic launch scan. Update the folder or switch the screen name before importing."},
        BlockCase{"NoHandsOfTheScreenName", ImportPreflightStatus::noMatchingHero({"Zed", "Kim"}, "Ann", "Zed"),
                  account(PokerSiteID::pokerStars, "Main"), Trigger::fileSystemEvent, Reason::noMatchingHero,
                  "Auto-import paused",
                  "OXAPoker could not find hands for Ann in the saved folder. It found Zed, Kim. Automatic imports are "
                  "paused until you fix the screen name or folder."}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

struct CompletionCase {
    std::string name;
    std::optional<PokerIdentity> folderIdentity;
    // When false, the test passes some other account's id as the active one.
    bool folderIsActive;
    int handsImported;
    std::optional<std::string> message; // none: nothing is said
    bool announcesHands;
};

class AutoImportScanCompletions : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(AutoImportScanCompletions, OnlyTheActiveAccountsFolderSpeaks) {
    const CompletionCase& c = GetParam();
    DirectoryScanSummary summary;
    summary.handsImported = c.handsImported;
    const std::optional<PokerIdentityID> folderID =
        c.folderIdentity ? std::optional(c.folderIdentity->id) : std::nullopt;
    // For a folder without an account, being active means that both ids are empty, so two empty
    // ids must count as a match. The fallback id differs from the one account() uses.
    const std::optional<PokerIdentityID> active =
        c.folderIsActive ? folderID : std::optional(PokerIdentityID{*Uuid::parse("0B6E2B7C-4C5D-4F3A-8E2B-5A1D9C3E7F21")});
    const auto completed =
        AutoImportScanPolicy::completedScan(summary, Trigger::fileSystemEvent, folderOf(c.folderIdentity), active);
    // Holds for the whole table: importing nothing, or importing for another account, is no reason
    // to stop watching.
    EXPECT_EQ(completed.outcome.kind, Kind::keepWatching);
    EXPECT_EQ(completed.announcesHands, c.announcesHands);
    // Silence is an expected result in its own right, so the test checks that no notice exists and
    // ends before dereferencing it.
    if (!c.message) {
        EXPECT_FALSE(completed.outcome.notice);
        return;
    }
    ASSERT_TRUE(completed.outcome.notice);
    EXPECT_EQ(completed.outcome.notice->tone, Tone::success);
    EXPECT_EQ(completed.outcome.notice->message, *c.message);
}

// The label is trimmed, so "  Main room " appears as "Main room", and a blank one gives way to the
// screen name. One hand takes the singular. Zero hands stay silent even for the active account,
// and four hands for another account do too.
INSTANTIATE_TEST_SUITE_P(
    Imports, AutoImportScanCompletions,
    ::testing::Values(
        CompletionCase{"ActiveAccountNamedByItsLabel", account(PokerSiteID::pokerStars, "  Main room "), true, 3,
                       "Imported 3 new hands for Main room from the saved hand-history folder.", true},
        CompletionCase{"BlankLabelFallsBackToTheScreenName", account(PokerSiteID::pokerStars, "  "), true, 1,
                       "Imported 1 new hand for Ann from the saved hand-history folder.", true},
        CompletionCase{"LegacyFolderNamedByTheScreenName", std::nullopt, true, 2,
                       "Imported 2 new hands for Ann from the saved hand-history folder.", true},
        CompletionCase{"NothingNewAnnouncesNothing", account(PokerSiteID::pokerStars, "Main"), true, 0, std::nullopt,
                       false},
        CompletionCase{"AnotherAccountImportsQuietly", account(PokerSiteID::pokerStars, "Main"), false, 4,
                       std::nullopt, false}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

TEST(AutoImportScanPolicy, AFailureStopsWatchingWithItsSentence) {
    const auto launch = AutoImportScanPolicy::failedScan("Could not reach the OXAPoker service.", Trigger::launch);
    // Compares the whole outcome, so kind, tone, title and message must all agree. At launch the
    // given sentence is the entire message.
    EXPECT_EQ(launch, HandHistoryAutoImportScanOutcome::stopWatching(HandHistoryAutoImportNotice{
                          Tone::error, "Launch scan failed", "Could not reach the OXAPoker service."}));
    const auto watch = AutoImportScanPolicy::failedScan("Could not reach the OXAPoker service.", Trigger::fileSystemEvent);
    EXPECT_EQ(watch.kind, Kind::stopWatching);
    ASSERT_TRUE(watch.notice);
    // For a file system event the given sentence follows an introduction that names the folder,
    // since the user did not just start the app.
    EXPECT_EQ(watch.notice->message,
              "OXAPoker couldn't scan the saved hand-history folder. Could not reach the OXAPoker service.");
}

TEST(AutoImportScanPolicy, TheTriggerNamesTheReports) {
    EXPECT_EQ(AutoImportScanPolicy::telemetrySource(Trigger::launch), ImportTelemetrySource::autoLaunch);
    EXPECT_EQ(AutoImportScanPolicy::telemetrySource(Trigger::fileSystemEvent), ImportTelemetrySource::autoWatch);
    // Compared as C strings, by their characters; a plain equality check would compare pointers.
    EXPECT_STREQ(AutoImportScanPolicy::reportOperation(Trigger::launch), "import.auto_launch");
    EXPECT_STREQ(AutoImportScanPolicy::reportOperation(Trigger::fileSystemEvent), "import.auto_watch");
    EXPECT_EQ(AutoImportScanPolicy::siteTag(folderOf(account(PokerSiteID::coinPoker, "Main"))), "coinpoker");
    // A folder without an account still gets a tag, so a report has a value in that place.
    EXPECT_EQ(AutoImportScanPolicy::siteTag(folderOf(std::nullopt)), "unknown");
}

} // namespace
} // namespace oxa
