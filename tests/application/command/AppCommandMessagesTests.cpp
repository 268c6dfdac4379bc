/*
 * Pins the exact wording of the user-facing sentences that the AppCommandMessages helpers build.
 * Simple cases go into tables of actual and expected text that one shared helper compares. Results
 * that are optional, depend on a callback or carry a failure flag are checked with their own
 * expectations. The tests share no mutable state, since each builds its inputs locally, so they
 * can run in any order. Changing a sentence, a plural or a number format in the helpers means
 * changing the matching literal here.
 */
#include "application/command/AppCommandMessages.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

namespace M = AppCommandMessages;

// One table row. The actual text is owned by the row, so a temporary returned by a message helper
// is safely kept until the comparison runs. The expected text is a string literal, which lives for
// the whole program.
struct MessageRow {
    std::string actual;
    const char* expected;
};

// Comparing a std::string with a const char* here checks the characters, not the pointers.
// EXPECT_EQ does not stop the test, so one run reports all mismatching rows. A failure points at
// the line in this helper rather than at the table row, so find the row by the printed texts.
void expectMessages(const std::vector<MessageRow>& rows) {
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected);
}

// The retest rows cover the boundaries of an optional count. No value, 0 and -3 all give the
// general "next batch" sentence, so a negative number never reaches the player. 1 gives "1 more
// spot", 2 gives "2 more spots", and 1500 is printed with a thousands separator as "1,500". The
// hand number is an identifier and stays ungrouped.
TEST(AppCommandMessages, NavigationLeaksAndDrills) {
    expectMessages({
        {M::openedTab(AppTab::play), "Opened Play against OXA."},
        {M::openedTab(AppTab::profile), "Opened My Profile."},
        {M::openedTab(AppTab::dashboard), "Opened Dashboard."},
        {M::openedAnalysisFormat(GameFormat::tournament), "Opened your Tournaments analysis."},
        {M::openedAnalysisFormat(GameFormat::cash), "Opened your Cash analysis."},
        {M::analysisFormatSwitchFailed(GameFormat::tournament), "OXAPoker could not switch your analysis to Tournaments."},
        {M::analysisFormatSwitchFailed(GameFormat::cash), "OXAPoker could not switch your analysis to Cash."},
        {M::opened("Folding to steals"), "Opened Folding to steals."},
        {M::notAwaitingRetest("Folding to steals"), "Folding to steals is not waiting on a retest yet."},
        {M::retestPending(std::nullopt),
         "You already trained this spot. Import your next batch of hands so OXAPoker can recheck it."},
        {M::retestPending(0),
         "You already trained this spot. Import your next batch of hands so OXAPoker can recheck it."},
        {M::retestPending(-3),
         "You already trained this spot. Import your next batch of hands so OXAPoker can recheck it."},
        {M::retestPending(1), "You already trained this spot. Import 1 more spot like this before OXAPoker rechecks it."},
        {M::retestPending(2), "You already trained this spot. Import 2 more spots like this before OXAPoker rechecks it."},
        {M::retestPending(1500),
         "You already trained this spot. Import 1,500 more spots like this before OXAPoker rechecks it."},
        {M::openedHand("254123987"), "Opened hand #254123987."},
        {M::openedSessionReview("PokerStars $0.05/$0.10"), "Opened the session review for PokerStars $0.05/$0.10."},
        {M::startedDrill("Folding to steals"), "Started the Folding to steals drill."},
        {M::startedPracticeRound("Folding to steals"),
         "Started a practice round on Folding to steals. Practice does not change the leak status."},
        {M::submittedDrillAnswer("Raise"), "Submitted Raise for this drill spot."},
    });
}

// Two numbering conventions meet here. Evidence hands take a zero-based index, so 0 of 3 reads "1
// of 3" and 1233 of 1234 reads "1234 of 1234", while choice positions and replay steps are printed
// as passed in. None of these numbers gets a thousands separator, unlike the hand counts. The
// explanation given to checkResponse is appended untouched, so one without a final period stays
// without it.
TEST(AppCommandMessages, LessonsReplayPracticeAndGuidedReview) {
    expectMessages({
        {M::openedLesson("Position basics"), "Opened the lesson Position basics."},
        {M::expandedChapter(std::string("Preflop foundations")), "Expanded Preflop foundations."},
        {M::expandedChapter(std::nullopt), "Expanded the chapter."},
        {M::checkResponse(true, "Raising isolates the limper"), "That response was correct. Raising isolates the limper"},
        {M::checkResponse(false, "Calling gives a free flop."),
         "That response was not correct. Calling gives a free flop."},
        {M::choiceToggled(true, "Button"), "Selected Button. Submit when the set is complete."},
        {M::choiceToggled(false, "Button"), "Deselected Button. Submit when the set is complete."},
        {M::choicePlaced("Flop", 2), "Placed Flop at position 2."},
        {M::choicePlaced("Flop", 1234), "Placed Flop at position 1234."},
        {M::choiceAlreadyInOrder("Flop"), "Flop is already in the order."},
        {M::showingReplayStep(12345), "Showing replay step 12345."},
        {M::replaySpeedSet(ReplayPlaybackSpeed::x0_5), "Replay speed set to 0.5x."},
        {M::replaySpeedSet(ReplayPlaybackSpeed::x1_0), "Replay speed set to 1x."},
        {M::replaySpeedSet(ReplayPlaybackSpeed::x2_0), "Replay speed set to 2x."},
        {M::startedPractice(PlayPersona::callingStation), "Started practice against The Calling Station."},
        {M::startedPractice(PlayPersona::rock), "Started practice against The Rock."},
        {M::startedPractice(PlayPersona::maniac), "Started practice against The Maniac."},
        {M::chose("Call"), "Chose Call."},
        {M::startedGuidedReview("Latest spot"), "Started the guided review at Latest spot, paused before your decision."},
        {M::openedEvidenceHand(0, 3, "Latest spot"), "Opened evidence hand 1 of 3: Latest spot."},
        {M::openedEvidenceHand(1233, 1234, "Session"), "Opened evidence hand 1234 of 1234: Session."},
    });
}

// Both values of each switch are listed because the sentences differ in more than the last word:
// some subjects take "is", others "are", and memory learning has a separate phrase for each state.
TEST(AppCommandMessages, SettingsSwitches) {
    expectMessages({
        {M::liveConversation(true), "Live conversations are on."},
        {M::liveConversation(false), "Live conversations are off."},
        {M::quickVoiceHotkey(true), "The quick voice hotkey is on."},
        {M::quickVoiceHotkey(false), "The quick voice hotkey is off."},
        {M::crashReporting(true), "Crash reporting is on."},
        {M::crashReporting(false), "Crash reporting is off."},
        {M::usageAnalytics(true), "Usage analytics are on."},
        {M::usageAnalytics(false), "Usage analytics are off."},
        {M::memoryLearning(true), "OXA learns from your chats."},
        {M::memoryLearning(false), "OXA no longer learns from your chats."},
        {M::textSizeSet(AppTextSize::small), "Text size set to small."},
        {M::textSizeSet(AppTextSize::standard), "Text size set to standard."},
        {M::textSizeSet(AppTextSize::large), "Text size set to large."},
        {std::string(M::showedDataFolder), "Showed the data folder in the file manager."},
    });
}

// The question rows must yield the same sentences as askedScreenName, askedAccountChoice and
// askedAccountName, so a prompt reads alike whichever call produced it.
TEST(AppCommandMessages, ImportsAndPokerAccounts) {
    using Question = ImportSetupWorkflow::Question;
    // Counts are checked at 0, 1 and 2 because only 1 takes the singular "hand", and 12345 checks
    // the grouping into "12,345". The argument of importFailed selects "file" when true and
    // "folder" when false. The questionMessage rows dereference an optional while the table is
    // being built, so they rely on each of these question kinds producing a message.
    expectMessages({
        {M::scannedFolder(0), "Scanned the folder: 0 new hands."},
        {M::scannedFolder(1), "Scanned the folder: 1 new hand."},
        {M::scannedFolder(2), "Scanned the folder: 2 new hands."},
        {M::scannedFolder(12345), "Scanned the folder: 12,345 new hands."},
        {M::importedFromFolder(1), "Imported 1 hand from the folder."},
        {M::importedFromFolder(1234), "Imported 1,234 hands from the folder."},
        {M::importedFromFile(1), "Imported 1 hand from the file."},
        {M::importedFromFile(2), "Imported 2 hands from the file."},
        {std::string(M::importFailed(true)), "OXAPoker could not import that file."},
        {std::string(M::importFailed(false)), "OXAPoker could not import that folder."},
        {M::alreadySelectedAccount("PokerStars · hero"), "PokerStars · hero is already the selected account."},
        {M::switchedTo("GGPoker · Hero"), "Switched to GGPoker · Hero."},
        {M::askedAccountName(PokerSiteID::ggPoker), "Asked you to name the GGPoker account."},
        {M::askedScreenName(PokerSiteID::pokerStars), "Asked you to choose your screen name for the PokerStars account."},
        {M::askedAccountChoice(PokerSiteID::coinPoker), "Asked you which CoinPoker account these hands belong to."},
        {M::confirmRemoving("PokerStars · hero"), "Asked you to confirm removing PokerStars · hero."},
        {*M::questionMessage(Question{Question::Kind::screenName, PokerSiteID::pokerStars}),
         "Asked you to choose your screen name for the PokerStars account."},
        {*M::questionMessage(Question{Question::Kind::account, PokerSiteID::ggPoker}),
         "Asked you which GGPoker account these hands belong to."},
        {*M::questionMessage(Question{Question::Kind::accountName, PokerSiteID::coinPoker}),
         "Asked you to name the CoinPoker account."},
    });
    // With no question pending there is no message at all, rather than an empty one, so callers
    // have to test the optional before using it.
    EXPECT_EQ(M::questionMessage(std::nullopt), std::nullopt);
}

TEST(AppCommandMessages, AddAccountOutcomes) {
    using Outcome = ImportSetupWorkflow::AddAccountOutcome;
    // Stands in for the caller's own wording of a finished scan. It handles the empty optional
    // itself, and its distinctive "No result." text shows that an outcome without a result is
    // still handed to the callback.
    const auto scanned = [](const std::optional<ImportWorkflowResult>& result) {
        return result ? M::importResultMessage(*result).message : std::string("No result.");
    };
    // The source is a single file, so the sentence must end in "from the file". The number in it
    // comes from handsImported, 3, and not from importedFiles, 1.
    ImportWorkflowResult result;
    result.summary.importedFiles = 1;
    result.summary.handsImported = 3;
    result.source = ImportSetupSource::singleFile("/hands/a.txt");

    EXPECT_EQ(M::addAccountOutcomeMessage({Outcome::AwaitingName{PendingNewAccount{PokerSiteID::ggPoker}}}, scanned),
              "Asked you to name the GGPoker account.");
    EXPECT_EQ(M::addAccountOutcomeMessage({Outcome::Scanned{result}}, scanned), "Imported 3 hands from the file.");
    EXPECT_EQ(M::addAccountOutcomeMessage({Outcome::Scanned{std::nullopt}}, scanned), "No result.");
    // This outcome carries no scan result, so the sentence is fixed and does not come from the
    // callback.
    EXPECT_EQ(M::addAccountOutcomeMessage({Outcome::SiteNotDetected{}}, scanned),
              "OXAPoker could not tell which poker site that folder or file belongs to.");
}

// The second member of ImportResultMessage is the failure flag. In these cases it is true when
// files failed and nothing was imported or found unchanged, and false once a single file counts as
// unchanged, even if others failed.
TEST(AppCommandMessages, ImportResultsReportFailureOnlyWhenNothingImported) {
    DirectoryScanSummary failedOnly;
    failedOnly.scannedFiles = 2;
    failedOnly.failedFiles = 2;
    failedOnly.errors = {"a.txt: unreadable", "b.txt: unreadable"};

    // Differs from failedOnly by one unchanged file, so any change in the resulting message or
    // flag is due to that count alone.
    DirectoryScanSummary failedBesideUnchanged = failedOnly;
    failedBesideUnchanged.unchangedFiles = 1;

    DirectoryScanSummary unchangedOnly;
    unchangedOnly.scannedFiles = 3;
    unchangedOnly.unchangedFiles = 2;
    unchangedOnly.skippedFiles = 1;

    DirectoryScanSummary imported;
    imported.importedFiles = 1;
    imported.handsImported = 1;

    DirectoryScanSummary oneFileFailed;
    oneFileFailed.scannedFiles = 1;
    oneFileFailed.failedFiles = 1;
    oneFileFailed.errors = {"a.txt: unreadable"};

    // Has the same failures as failedOnly, but both failed files are also counted as lacking hole
    // cards, which swaps the general failure text for a specific explanation.
    DirectoryScanSummary holeCardsMissing = failedOnly;
    holeCardsMissing.missingHoleCardFiles = 2;

    // A folder's failing files are named, each with its sentence.
    EXPECT_EQ(M::importSummaryMessage(failedOnly, false),
              (M::ImportResultMessage{"Folder scan could not finish. No new hands were added. 2 files could not be "
                                      "imported.\na.txt: unreadable\nb.txt: unreadable",
                                      true}));
    // For a single file the recorded error line is not shown; advice on which file to choose takes
    // its place. The parentheses around the braced value are needed because the preprocessor would
    // otherwise split the macro arguments at its comma.
    EXPECT_EQ(M::importSummaryMessage(oneFileFailed, true),
              (M::ImportResultMessage{"File could not be imported. OXAPoker could not read that file. Choose a "
                                      "PokerStars, GGPoker, or CoinPoker hand-history file and try again.",
                                      true}));
    EXPECT_EQ(M::importSummaryMessage(holeCardsMissing, false),
              (M::ImportResultMessage{"Hand histories are missing your hole cards. OXAPoker needs your personal hand "
                                      "histories to analyze your play. These files can't be imported.\na.txt: "
                                      "unreadable\nb.txt: unreadable",
                                      true}));
    // One unchanged file is enough to turn the result into an ordinary count of 0 hands with the
    // flag off. The two failures are still counted and listed, one per line, after that sentence.
    EXPECT_EQ(M::importSummaryMessage(failedBesideUnchanged, false),
              (M::ImportResultMessage{"Imported 0 hands from the folder. 2 files could not be imported.\na.txt: "
                                      "unreadable\nb.txt: unreadable",
                                      false}));
    // The optional third argument replaces the leading count sentence. It is called with the
    // imported hands, here 0, and the failure details that follow stay the same.
    EXPECT_EQ(M::importSummaryMessage(failedBesideUnchanged, false, M::scannedFolder),
              (M::ImportResultMessage{"Scanned the folder: 0 new hands. 2 files could not be imported.\na.txt: "
                                      "unreadable\nb.txt: unreadable",
                                      false}))
        << "the player's check names what still fails";
    // Unchanged and skipped files are not mentioned in the text, and they do not count as a
    // failure.
    EXPECT_EQ(M::importSummaryMessage(unchangedOnly, false),
              (M::ImportResultMessage{"Imported 0 hands from the folder.", false}));
    EXPECT_EQ(M::importSummaryMessage(imported, true), (M::ImportResultMessage{"Imported 1 hand from the file.", false}));

    // Here importResultMessage works out folder or file from the result's source, where
    // importSummaryMessage is told by a bool. The same summary is reused throughout, so only the
    // source can change the wording.
    ImportWorkflowResult result;
    result.summary = imported;
    EXPECT_EQ(M::importResultMessage(result).message, "Imported 1 hand from the folder.") << "no source is a folder";
    result.source = ImportSetupSource::directory("/hands");
    EXPECT_EQ(M::importResultMessage(result).message, "Imported 1 hand from the folder.");
    result.source = ImportSetupSource::singleFile("/hands/a.txt");
    EXPECT_EQ(M::importResultMessage(result).message, "Imported 1 hand from the file.");
}

} // namespace
} // namespace oxa
