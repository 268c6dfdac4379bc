#pragma once

#include "application/coach/contract/OxaElement.h"
#include "application/importsetup/ImportSetupWorkflow.h"
#include "application/importsetup/ImportWorkflowResult.h"
#include "application/navigation/AppTab.h"
#include "application/practice/PlayPersona.h"
#include "application/replay/ReplayPlaybackSpeed.h"
#include "application/settings/AppTextSize.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerSiteID.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one holder of every command result and failure sentence, so the screen, the operation
// journal and the coach read the same words. Counts go through the integer formatter ("12,345");
// positions and steps are plain decimal.
namespace oxa::AppCommandMessages {

// Navigation and help.
std::string openedTab(AppTab tab);
inline constexpr std::string_view adminOnly = "Admin is only available to administrator accounts.";
inline constexpr std::string_view wentBack = "Went back.";
inline constexpr std::string_view leftActivity = "Left the activity.";
std::string openedAnalysisFormat(GameFormat format);
std::string analysisFormatSwitchFailed(GameFormat format);
inline constexpr std::string_view openedHelpCenter = "Opened the Help Center.";
inline constexpr std::string_view unknownHelpTopic = "That Help Center topic does not exist.";
inline constexpr std::string_view helpClosedBeforeOpening = "The Help Center closed before it opened.";
inline constexpr std::string_view helpOpenedOnAnotherTopic = "The Help Center opened on another topic.";
inline constexpr std::string_view navigationCancelled = "Navigation cancelled.";

// Leaks, hands and session reviews.
inline constexpr std::string_view noLeakToOpen = "I could not find a leak to open.";
inline constexpr std::string_view leakNotInLatestAnalysis = "I could not find that leak in the latest analysis.";
inline constexpr std::string_view leakReviewReplaced = "Another screen replaced the leak review.";
// The name is the leak catalogue's display name.
std::string opened(std::string_view displayName);
std::string notAwaitingRetest(std::string_view displayName);
// With no count, or one below 1, the generic sentence.
std::string retestPending(std::optional<int64_t> remaining);
inline constexpr std::string_view handNotFound = "I could not find that hand.";
inline constexpr std::string_view handNotInDatabase = "That hand is not in the local database.";
inline constexpr std::string_view replayOpenFailed = "I could not open that hand replay.";
inline constexpr std::string_view decisionNotInSessionEvidence = "That decision is not part of this session's evidence.";
std::string openedHand(std::string_view handNumber);
inline constexpr std::string_view sessionNotInLeakEvidence = "That session is not part of this leak's evidence.";
std::string openedSessionReview(std::string_view sessionTitle);

// Drills.
inline constexpr std::string_view noDrillToStart = "I could not find a drill to start.";
inline constexpr std::string_view drillNoLongerAvailable = "That drill is no longer available in the latest analysis.";
inline constexpr std::string_view drillPreparationFailed = "OXAPoker could not prepare that drill.";
std::string startedDrill(std::string_view leakName);
std::string startedPracticeRound(std::string_view leakName);
std::string submittedDrillAnswer(std::string_view actionLabel);
inline constexpr std::string_view revealedDrillHint = "Revealed the drill hint.";
inline constexpr std::string_view openedDrillSummary = "Opened the drill summary.";
inline constexpr std::string_view movedToNextDrillQuestion = "Moved to the next drill question.";
inline constexpr std::string_view pausedDrill = "Paused the drill.";
inline constexpr std::string_view resumedDrill = "Resumed the drill.";
inline constexpr std::string_view finishedDrill = "Finished the drill.";
inline constexpr std::string_view finishNeedsSummary = "Finish is available after the drill summary is shown.";

// Academy lessons.
inline constexpr std::string_view academyPathFinished =
    "You finished the Academy path. Review any lesson from the Academy screen.";
inline constexpr std::string_view noLeakLessonToOpen = "I could not find a leak lesson to open.";
inline constexpr std::string_view noLessonForLeak = "No Academy lesson covers that leak yet.";
inline constexpr std::string_view noNextLesson = "There is no next Academy lesson available yet.";
std::string openedLesson(std::string_view lessonTitle);
// "the chapter" when the title is unknown.
std::string expandedChapter(const std::optional<std::string>& chapterTitle);
inline constexpr std::string_view movedToNextAcademyStep = "Moved to the next Academy step.";
inline constexpr std::string_view lessonStaysOnCheck = "The lesson stays on this check so you can try again.";
inline constexpr std::string_view finishCheckFirst = "Finish the current understanding check first.";
inline constexpr std::string_view noOpenCheck = "There is no open check to answer.";
inline constexpr std::string_view choiceNotInCheck = "That choice is not part of this check.";
// The explanation follows unchanged, with no full stop added.
std::string checkResponse(bool isCorrect, std::string_view explanation);
inline constexpr std::string_view singleChoiceCheck = "This check takes one choice; select it directly.";
inline constexpr std::string_view selectAnswersFirst = "Select the answers before submitting.";
inline constexpr std::string_view noAcademyHint = "There is no Academy hint to reveal here.";
inline constexpr std::string_view hintAlreadyVisible = "The hint is already visible.";
inline constexpr std::string_view hintNowAvailable = "The hint is now available.";
std::string choiceToggled(bool isSelected, std::string_view choiceLabel);
// The position counts from 1.
std::string choicePlaced(std::string_view choiceLabel, int64_t position);
std::string choiceAlreadyInOrder(std::string_view choiceLabel);

// Hand replay.
inline constexpr std::string_view playingReplay = "Playing the replay.";
inline constexpr std::string_view pausedReplay = "Paused the replay.";
inline constexpr std::string_view movedToNextReplayStep = "Moved to the next replay step.";
inline constexpr std::string_view movedBackOneReplayStep = "Moved back one replay step.";
inline constexpr std::string_view replayAtLastStep = "The replay is already at the last step.";
inline constexpr std::string_view replayAtFirstStep = "The replay is already at the first step.";
std::string showingReplayStep(int64_t step);
std::string replaySpeedSet(ReplayPlaybackSpeed speed);

// Practice play.
inline constexpr std::string_view openedPlayLibrary =
    "Opened the Play library. Choose an opponent to practice against.";
inline constexpr std::string_view opponentUnavailable = "That practice opponent is not available.";
std::string startedPractice(PlayPersona persona);
// A focus no opponent punishes, or a focus asked for against another opponent than its own.
std::string practiceFocusNotOffered(std::string_view leakName);
std::string practiceFocusPlaysAgainst(std::string_view leakName, PlayPersona persona);
inline constexpr std::string_view dealtNextPracticeHand = "Dealt the next practice hand.";
inline constexpr std::string_view handIsOver = "The hand is over. Deal the next hand.";
inline constexpr std::string_view actionNotLegal = "That action is not legal right now.";
std::string chose(std::string_view actionLabel);

// Guided review.
inline constexpr std::string_view noReplayableEvidence = "No replayable evidence hands are available for this leak yet.";
std::string startedGuidedReview(std::string_view evidenceLabel);
inline constexpr std::string_view noMoreEvidence = "There are no more evidence hands in this review.";
// The index counts from 0; the sentence counts from 1.
std::string openedEvidenceHand(int64_t index, int64_t count, std::string_view evidenceLabel);
inline constexpr std::string_view decisionAlreadyExplained = "The decision is already being explained.";
inline constexpr std::string_view explainingDecision = "Explaining the decision you made at this spot.";

// Account, data and application.
inline constexpr std::string_view signedOut = "Signed out.";
inline constexpr std::string_view openedAccountManagement = "Opened account management.";
inline constexpr std::string_view accountManagementOffline = "Account management is not available offline.";
inline constexpr std::string_view refreshedAnalysis = "Refreshed the analysis.";
inline constexpr std::string_view showedDataFolder = "Showed the data folder in the file manager.";
inline constexpr std::string_view openedPrivacyPolicy = "Opened the privacy policy.";
inline constexpr std::string_view openedTerms = "Opened the terms of service.";
inline constexpr std::string_view openedFeedbackComposer = "Opened the feedback composer.";
inline constexpr std::string_view checkingForUpdates = "Checking for updates.";
inline constexpr std::string_view confirmDeleteLocalData = "Asked you to confirm deleting local data.";

// Settings switches, given the new on/off value.
std::string liveConversation(bool isOn);
std::string quickVoiceHotkey(bool isOn);
std::string crashReporting(bool isOn);
std::string usageAnalytics(bool isOn);
std::string memoryLearning(bool isOn);
std::string textSizeSet(AppTextSize size);

// Hand-history import and poker accounts; sites by their display names.
inline constexpr std::string_view openedImportSetup = "Opened Hands & Imports. Choose a folder or file to import.";
inline constexpr std::string_view noFolderChosen = "No folder was chosen.";
inline constexpr std::string_view noFileChosen = "No file was chosen.";
inline constexpr std::string_view noFolderOrFileChosen = "No folder or file was chosen.";
inline constexpr std::string_view folderImportFailed = "OXAPoker could not import that folder.";
inline constexpr std::string_view savedFolderScanFailed = "OXAPoker could not scan the saved hand-history folder.";
inline constexpr std::string_view fileImportFailed = "OXAPoker could not import that file.";
std::string_view importFailed(bool isSingleFile);
inline constexpr std::string_view accountChangedWhileScanning = "The selected poker account changed while scanning.";
std::string scannedFolder(int64_t newHands);
std::string importedFromFolder(int64_t hands);
std::string importedFromFile(int64_t hands);
inline constexpr std::string_view pokerAccountNotConfigured = "That poker account is not configured.";
std::string alreadySelectedAccount(std::string_view accountLabel);
std::string switchedTo(std::string_view accountLabel);
inline constexpr std::string_view siteNotDetected =
    "OXAPoker could not tell which poker site that folder or file belongs to.";
std::string askedAccountName(PokerSiteID site);
std::string askedScreenName(PokerSiteID site);
std::string askedAccountChoice(PokerSiteID site);
inline constexpr std::string_view addPokerAccountFirst = "Add a poker account first.";
std::string confirmRemoving(std::string_view accountLabel);
inline constexpr std::string_view noFolderToRemove = "That account has no folder to remove.";
inline constexpr std::string_view stoppedWatchingFolder = "Stopped watching that folder.";

// The question the import setup asks next, as a result; none without a question.
std::optional<std::string> questionMessage(const std::optional<ImportSetupWorkflow::Question>& question);
// An account still to be named asks for its name; a scan gives `scanned`'s message for its
// result; an undetected site says so.
std::string addAccountOutcomeMessage(
    const ImportSetupWorkflow::AddAccountOutcome& outcome,
    const std::function<std::string(const std::optional<ImportWorkflowResult>&)>& scanned);

// The result sentence of an import, and whether it is a failure.
struct ImportResultMessage {
    std::string message;
    bool isFailure = false;
    friend bool operator==(const ImportResultMessage&, const ImportResultMessage&) = default;
};
// A single-file source counts as a file; a folder or no source as a folder.
ImportResultMessage importResultMessage(const ImportWorkflowResult& result);
// When files failed and none was imported or unchanged: the import feedback's title and
// message, as a failure. Otherwise the success sentence for the hands imported: the one given,
// else the imported-hands sentence for a file or a folder. A folder's failed files follow, a
// line each ("broken.txt: " and why), after "2 files could not be imported." where the text
// does not say it already.
ImportResultMessage importSummaryMessage(const DirectoryScanSummary& summary, bool isSingleFile,
                                         std::string (*successText)(int64_t hands) = nullptr);

// Memory and coach.
inline constexpr std::string_view addAccountBeforeSavingMemory = "Add a poker account before saving memory.";
inline constexpr std::string_view addAccountBeforeChangingMemory = "Add a poker account before changing memory.";
inline constexpr std::string_view savedNote = "Saved that note.";
inline constexpr std::string_view noteSaveFailed = "OXAPoker could not save that note.";
inline constexpr std::string_view bookmarkedHand = "Bookmarked that hand.";
inline constexpr std::string_view bookmarkFailed = "OXAPoker could not bookmark that hand.";
inline constexpr std::string_view memoryNotListed = "That memory is not in OXA's list.";
inline constexpr std::string_view forgotThat = "Forgot that.";
inline constexpr std::string_view forgetFailed = "OXAPoker could not forget that memory.";
inline constexpr std::string_view clearedMemory = "OXA forgot what it knew about this poker account and format.";
inline constexpr std::string_view clearMemoryFailed = "OXAPoker could not clear OXA's memory.";
// The coach asked to run a command it may only point at.
inline constexpr std::string_view coachCannotPress = OxaActivationResult::coachCannotPress;

} // namespace oxa::AppCommandMessages
