/*
 * Pins the wording an import leaves on screen by pairing scan summaries with the tone, title and
 * message expected for them. Each table row builds its DirectoryScanSummary through summaryWith,
 * and the parameterized test passes it to ImportFeedbackPresenter::feedback together with the
 * operation and whether the dashboard was refreshed. Messages are compared as whole strings, so
 * sentence order, singular and plural forms and digit grouping are all fixed here. The single
 * tests below the table cover feedback for a new account, the text forms of tones and titles, and
 * the two summary helpers that gather messages and tell whether every file failed.
 */
#include "application/import/ImportFeedbackPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Tone = ImportFeedback::Tone;

// An analysis that did run. Rows that set it and have a refreshed dashboard expect the closing
// sentence "Dashboard and leak results were updated."; rows that add hands without it expect no
// such sentence.
PostImportAnalysisResult ran() { return PostImportAnalysisResult{true, "Hero", {GameFormat::cash}, "done"}; }

// The inputs of feedback() come first, the expected values after them. Rows fill the struct by
// position, so the field order matters: title and message are both strings, and swapping them
// would still compile. The name becomes part of the GoogleTest test name, so it must be unique in
// the table and hold no spaces or punctuation.
struct FeedbackCase {
    std::string name;
    DirectoryScanSummary summary;
    ImportOperation operation;
    bool dashboardRefreshed;
    Tone tone;
    std::string title;
    std::string message;
};

// Starts from a default summary, so a row sets just the counters it is about and the rest keep
// their defaults.
DirectoryScanSummary summaryWith(const std::function<void(DirectoryScanSummary&)>& change) {
    DirectoryScanSummary summary;
    change(summary);
    return summary;
}

class ImportFeedbackCases : public ::testing::TestWithParam<FeedbackCase> {};

TEST_P(ImportFeedbackCases, ChoosesToneTitleAndSentences) {
    const FeedbackCase& c = GetParam();
    const ImportFeedback feedback = ImportFeedbackPresenter::feedback(c.summary, c.operation, c.dashboardRefreshed);
    EXPECT_EQ(feedback.tone, c.tone);
    EXPECT_EQ(feedback.title, c.title);
    EXPECT_EQ(feedback.message, c.message);
    // These two checks hold for each row whatever its tone: the details carry the summary's full
    // warning and error lines, even where the message merely counts or paraphrases them, and
    // feedback on a finished import shows no progress.
    EXPECT_EQ(feedback.details, c.summary.allMessages());
    EXPECT_FALSE(feedback.showsProgress);
}

// Takes the place of the usual sentences when a single file fails with exactly one error line.
// SingleFileTwoErrorLines shows that a second line brings the usual text back.
const std::string readThatFile =
    "OXAPoker could not read that file. Choose a PokerStars, GGPoker, or CoinPoker hand-history file and try again.";

// Read together, the rows fix the order of the sentences: hands added or none, then duplicates or
// unchanged files, skipped files, hands left out, refused files, missing hole cards, and the
// dashboard last. A new sentence has to find its place in this order without moving the others.
INSTANTIATE_TEST_SUITE_P(
    Summaries, ImportFeedbackCases,
    ::testing::Values(
        FeedbackCase{"NothingAtAll", {}, ImportOperation::directoryScan, true, Tone::info, "Folder scan complete",
                     "No new hands were added."},
        FeedbackCase{"AllFailedWithoutHoleCards", summaryWith([](auto& s) {
                         // Both failed files lack hole cards (2 of 2), which selects a title and
                         // text of its own. The 3 hands and the dashboard that was not refreshed
                         // would each call for another sentence, yet neither shows up in the
                         // message.
                         s.failedFiles = 2;
                         s.missingHoleCardFiles = 2;
                         s.handsImported = 3;
                         s.errors = {"a.txt: x", "b.txt: y"};
                     }),
                     ImportOperation::directoryScan, false, Tone::error, "Hand histories are missing your hole cards",
                     "OXAPoker needs your personal hand histories to analyze your play. These files can't be imported."},
        FeedbackCase{"AllFailed", summaryWith([](auto& s) {
                         // Here 1 of the 2 failed files lacks hole cards, so the general failure
                         // title is used and the hole-card explanation is appended as extra
                         // sentences. The tone is still error, since no file got through.
                         s.failedFiles = 2;
                         s.missingHoleCardFiles = 1;
                         s.errors = {"a.txt: x", "b.txt: y"};
                     }),
                     ImportOperation::directoryScan, true, Tone::error, "Folder scan could not finish",
                     "No new hands were added. 2 files could not be imported. Some hand histories are missing your "
                     "hole cards and can't be imported. OXAPoker needs your personal hand histories to analyze your play."},
        FeedbackCase{"ThreeUnchanged", summaryWith([](auto& s) { s.unchangedFiles = 3; }),
                     ImportOperation::directoryScan, true, Tone::info, "Folder scan complete",
                     "No new hands were added. All 3 files in this folder were already imported."},
        FeedbackCase{"OneUnchanged", summaryWith([](auto& s) { s.unchangedFiles = 1; }), ImportOperation::directoryScan,
                     true, Tone::info, "Folder scan complete",
                     "No new hands were added. The only file in this folder was already imported."},
        // Beside a file that failed or was left alone, the unchanged files are counted, never
        // "the only file" or "all" of the folder.
        FeedbackCase{"OneUnchangedBesideAFailedFile", summaryWith([](auto& s) {
                         // One unchanged file is enough for the scan not to count as failed
                         // altogether, so the tone is warning, where AllFailed expects error.
                         s.unchangedFiles = 1;
                         s.failedFiles = 1;
                         s.errors = {"b.txt: x"};
                     }),
                     ImportOperation::directoryScan, true, Tone::warning, "Folder scan needs attention",
                     "No new hands were added. 1 file in this folder was already imported. 1 file could not be "
                     "imported."},
        // Files refused beside hands that were added are counted, so the import never reads as a
        // plain success (three of four real PokerStars files of an older format).
        FeedbackCase{"HandsAddedBesideThreeRefusedFiles", summaryWith([](auto& s) {
                         // The counts choose the word forms: 1 gives "1 hand", 3 gives "3 files".
                         // The dashboard sentence still closes the message although the tone is
                         // warning.
                         s.importedFiles = 1;
                         s.failedFiles = 3;
                         s.handsImported = 1;
                         s.analysisResult = ran();
                         s.errors = {"a.txt: older", "b.txt: older", "c.txt: older"};
                     }),
                     ImportOperation::directoryScan, true, Tone::warning, "Folder scan needs attention",
                     "Added 1 hand. 3 files could not be imported. Dashboard and leak results were updated."},
        FeedbackCase{"RefusedFilesGrouped", summaryWith([](auto& s) {
                         // 1204 failed files beside a single error line show that the number comes
                         // from failedFiles and not from the length of errors. It is written with
                         // a separator, "1,204". No analysis result is set, so nothing is said
                         // about the dashboard even though it was refreshed.
                         s.importedFiles = 2;
                         s.failedFiles = 1204;
                         s.handsImported = 7;
                         s.errors = {"a.txt: older"};
                     }),
                     ImportOperation::directoryScan, true, Tone::warning, "Folder scan needs attention",
                     "Added 7 hands. 1,204 files could not be imported."},
        FeedbackCase{"TwoUnchangedBesideASkippedFile", summaryWith([](auto& s) {
                         // The skipped file turns "All 2 files" into "2 files in this folder".
                         // Skipping alone is no cause for a warning, so the tone stays info.
                         s.unchangedFiles = 2;
                         s.skippedFiles = 1;
                     }),
                     ImportOperation::directoryScan, true, Tone::info, "Folder scan complete",
                     "No new hands were added. 2 files in this folder were already imported. Other files were left "
                     "alone because they did not contain matching hands."},
        // A file whose last hand is still being written is named: not as a file without the
        // player's hands, and not as a failure (the tone stays).
        FeedbackCase{"AFileStillBeingWritten", summaryWith([](auto& s) {
                         // The unfinished file also keeps the sentence from claiming "All 16
                         // files", because the folder holds one more than the unchanged ones.
                         s.unchangedFiles = 16;
                         s.unfinishedFiles = {"table-being-played.txt"};
                     }),
                     ImportOperation::directoryScan, true, Tone::info, "Folder scan complete",
                     "No new hands were added. 16 files in this folder were already imported. table-being-played.txt "
                     "holds an incomplete hand; it is read once the file is complete."},
        FeedbackCase{"WholeHandsOfAFileStillBeingWritten", summaryWith([](auto& s) {
                         // The same file can be imported and unfinished at once: its 40 whole
                         // hands are added, and the note about the incomplete one goes between the
                         // hand count and the dashboard sentence.
                         s.importedFiles = 1;
                         s.handsImported = 40;
                         s.unfinishedFiles = {"Pollux.txt"};
                         s.analysisResult = ran();
                     }),
                     ImportOperation::directoryScan, true, Tone::success, "Folder scan complete",
                     "Added 40 hands. Pollux.txt holds an incomplete hand; it is read once the file is complete. "
                     "Dashboard and leak results were updated."},
        FeedbackCase{"ManyUnchangedStayUngrouped", summaryWith([](auto& s) { s.unchangedFiles = 1500; }),
                     ImportOperation::directoryScan, true, Tone::info, "Folder scan complete",
                     "No new hands were added. All 1500 files in this folder were already imported."},
        FeedbackCase{"OneHandTwoDuplicatesAnalysed", summaryWith([](auto& s) {
                         // Duplicates are reported but do not lower the tone; one added hand is
                         // enough for success.
                         s.importedFiles = 1;
                         s.handsImported = 1;
                         s.duplicatesSkipped = 2;
                         s.analysisResult = ran();
                     }),
                     ImportOperation::directoryScan, true, Tone::success, "Folder scan complete",
                     "Added 1 hand. 2 hands already in OXAPoker. Dashboard and leak results were updated."},
        FeedbackCase{"DashboardNotRefreshed", summaryWith([](auto& s) {
                         // Same summary as the row above, with just the dashboard flag turned off.
                         // That alone changes the tone to warning, the title to "Hands added" and
                         // the last sentence to the one asking for another moment.
                         s.importedFiles = 1;
                         s.handsImported = 1;
                         s.duplicatesSkipped = 2;
                         s.analysisResult = ran();
                     }),
                     ImportOperation::directoryScan, false, Tone::warning, "Hands added",
                     "Added 1 hand. 2 hands already in OXAPoker. The Dashboard may need another moment to update."},
        FeedbackCase{"GroupedCounts", summaryWith([](auto& s) {
                         // Hand and duplicate counts get thousands separators (12345 becomes
                         // "12,345"), unlike the unchanged-file count in the row for 1500 files,
                         // which is written without one.
                         s.importedFiles = 4;
                         s.handsImported = 12345;
                         s.duplicatesSkipped = 1000;
                     }),
                     ImportOperation::directoryScan, true, Tone::success, "Folder scan complete",
                     "Added 12,345 hands. 1,000 hands already in OXAPoker."},
        FeedbackCase{"FolderWithEverythingToSay", summaryWith([](auto& s) {
                         // Many counters are set at once to fix how their sentences combine. The
                         // unchanged file goes unmentioned because hands were added; the rows that
                         // do mention unchanged files all start with "No new hands were added."
                         s.importedFiles = 1;
                         s.unchangedFiles = 1;
                         s.failedFiles = 1;
                         s.missingHoleCardFiles = 1;
                         s.skippedFiles = 2;
                         s.handsImported = 5;
                         // A single rejected hand still reads "Some hands": this sentence carries
                         // no number. The exact warning line reaches the player through the
                         // details.
                         s.rejectedHands = 1;
                         s.warnings = {"a.txt: skipped 1 malformed hand. First issue: bad"};
                         s.errors = {"b.txt: no hole cards"};
                     }),
                     ImportOperation::directoryScan, true, Tone::warning, "Folder scan needs attention",
                     "Added 5 hands. Other files were left alone because they did not contain matching hands. Some hands "
                     "could not be read and were left out. 1 file could not be imported. Some hand histories are "
                     "missing your hole cards and can't be imported. OXAPoker needs your personal hand histories to "
                     "analyze your play."},
        FeedbackCase{"SingleFileOneErrorLine", summaryWith([](auto& s) {
                         // For a single file, one failure with one error line swaps the whole
                         // message for the hint in readThatFile.
                         s.scannedFiles = 1;
                         s.failedFiles = 1;
                         s.errors = {"a.txt: unreadable"};
                     }),
                     ImportOperation::singleFileImport, true, Tone::error, "File could not be imported", readThatFile},
        FeedbackCase{"SingleFileTwoErrorLines", summaryWith([](auto& s) {
                         s.scannedFiles = 1;
                         s.failedFiles = 1;
                         // With a second error line the hint gives way to the plain sentence.
                         // Unlike a folder scan, no count of refused files follows, as the title
                         // already says the file could not be imported.
                         s.errors = {"a.txt: unreadable", "Post-import analysis failed: x"};
                     }),
                     ImportOperation::singleFileImport, true, Tone::error, "File could not be imported",
                     "No new hands were added."},
        FeedbackCase{"SingleFileWarningsOnly", summaryWith([](auto& s) {
                         s.importedFiles = 1;
                         s.handsImported = 2;
                         // No file failed and two hands were added, yet the rejected hand is
                         // enough to turn success into warning.
                         s.rejectedHands = 1;
                         s.analysisResult = ran();
                         s.warnings = {"a.txt: skipped 1 malformed hand. First issue: bad"};
                     }),
                     ImportOperation::singleFileImport, true, Tone::warning, "Import needs attention",
                     "Added 2 hands. Some hands could not be read and were left out. Dashboard and leak results were "
                     "updated."},
        FeedbackCase{"SingleFileSkipped", summaryWith([](auto& s) {
                         // The skipped sentence is worded for one file here, "That file did not
                         // contain a supported hand history.", where a folder scan speaks of
                         // "other files".
                         s.scannedFiles = 1;
                         s.skippedFiles = 1;
                         s.duplicatesSkipped = 1;
                     }),
                     ImportOperation::singleFileImport, true, Tone::info, "Import complete",
                     "No new hands were added. 1 hand already in OXAPoker. That file did not contain a supported hand "
                     "history."},
        FeedbackCase{"AnalysisDidNotRun", summaryWith([](auto& s) {
                         s.importedFiles = 1;
                         s.handsImported = 3;
                         // An analysis that did not run leaves the message without a dashboard
                         // sentence, and its own text "no" is not shown. The tone stays success
                         // because the hands were added.
                         s.analysisResult = PostImportAnalysisResult{false, std::nullopt, {}, "no"};
                     }),
                     ImportOperation::singleFileImport, true, Tone::success, "Import complete", "Added 3 hands."}),
    [](const ::testing::TestParamInfo<FeedbackCase>& info) { return info.param.name; });

TEST(ImportFeedbackPresenterTest, NewAccountFeedbackRefusesWhenEveryErrorIsAnOwnershipConflict) {
    DirectoryScanSummary summary;
    summary.failedFiles = 2;
    // Nothing else in this summary marks the ownership conflict, so it has to be recognized from
    // the wording of the error lines. Changing that wording on one side alone would lose the
    // refusal.
    summary.errors = {"a.txt: This hand already belongs to a different poker account.",
                      "b.txt: This hand already belongs to a different poker account."};
    const ImportFeedback feedback =
        ImportFeedbackPresenter::newAccountFeedback(summary, PokerSiteID::ggPoker, ImportOperation::singleFileImport);
    // Comparing the whole struct also covers the details and the progress flag. The account named
    // in the message follows from the site passed in.
    EXPECT_EQ(feedback, (ImportFeedback{Tone::error, "Account not added",
                                        "These hands are already imported under another GGPoker account. Select that "
                                        "account and choose this folder there.",
                                        summary.errors, false}));
}

TEST(ImportFeedbackPresenterTest, NewAccountFeedbackFallsBackWithoutARefreshedDashboard) {
    DirectoryScanSummary summary;
    // failedFiles stays 0 beside two error lines, so the message says "Some files" and gives no
    // count.
    summary.importedFiles = 1;
    summary.handsImported = 4;
    summary.analysisResult = ran();
    // One conflict beside a different error is not enough for the refusal, so ordinary feedback is
    // given. This call takes no dashboard flag, and the result is the one for a dashboard that was
    // not refreshed.
    summary.errors = {"a.txt: This hand already belongs to a different poker account.", "b.txt: unreadable"};
    const ImportFeedback feedback =
        ImportFeedbackPresenter::newAccountFeedback(summary, PokerSiteID::pokerStars, ImportOperation::directoryScan);
    EXPECT_EQ(feedback.tone, Tone::warning);
    EXPECT_EQ(feedback.title, "Hands added");
    EXPECT_EQ(feedback.message,
              "Added 4 hands. Some files could not be imported. The Dashboard may need another moment to update.");
}

TEST(ImportFeedbackPresenterTest, TonesAndTitlesHaveTheirTexts) {
    EXPECT_EQ(rawValue(Tone::warning), "warning");
    EXPECT_EQ(importFeedbackToneFromRaw("success"), Tone::success);
    // Parsing is case-sensitive, and unknown text yields nullopt instead of a default tone.
    EXPECT_EQ(importFeedbackToneFromRaw("Success"), std::nullopt);
    EXPECT_EQ(importOperation::handsAddedTitle(ImportOperation::singleFileImport), "Hands added");
    EXPECT_EQ(importOperation::attentionTitle(ImportOperation::directoryScan), "Folder scan needs attention");
}

TEST(DirectoryScanSummaryTest, MessagesAndEveryFileFailed) {
    DirectoryScanSummary summary;
    summary.warnings = {"w"};
    summary.errors = {"e"};
    // Warnings come before errors, the order in which the details list them.
    EXPECT_EQ(summary.allMessages(), (std::vector<std::string>{"w", "e"}));
    // An error line alone does not make a failed file; the answer depends on the counters, as the
    // next steps show: 1 failed gives true, and 1 unchanged beside it gives false again.
    EXPECT_FALSE(summary.everyFileFailed());
    summary.failedFiles = 1;
    EXPECT_TRUE(summary.everyFileFailed());
    summary.unchangedFiles = 1;
    EXPECT_FALSE(summary.everyFileFailed());
}

} // namespace
} // namespace oxa
