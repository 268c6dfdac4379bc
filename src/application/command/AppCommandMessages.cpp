/*
 * Builds the sentences that report the outcome of a command, from names, counts and states the
 * caller passes in. Fixed wording is filled through joined, onOff or fmt, and counted nouns go
 * through IntegerFormatter. questionMessage and addAccountOutcomeMessage turn the states of the
 * import setup into text. importResultMessage passes a finished import on to importSummaryMessage,
 * which decides between a failure and a success and adds the errors of single files.
 */
#include "application/command/AppCommandMessages.h"

#include "application/import/ImportFeedbackPresenter.h"
#include "application/text/IntegerFormatter.h"
#include "support/Overloaded.h"

#include <fmt/format.h>

namespace oxa::AppCommandMessages {

namespace {

// Reserves the full length first, so the three appends need no further allocation. Any part may be
// empty, which is how a sentence can start with the value. joined("Opened ", "Settings", ".")
// gives "Opened Settings."
std::string joined(std::string_view head, std::string_view value, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + value.size() + tail.size());
    text.append(head).append(value).append(tail);
    return text;
}

std::string onOff(bool isOn, std::string_view on, std::string_view off) { return std::string(isOn ? on : off); }

// A folder's files that failed, a line each with its sentence, under the text: the player
// hears which file still fails, not only that some did.
std::string withFailedFiles(std::string text, const DirectoryScanSummary& summary) {
    // Each error brings its own leading newline, so the text "T" with the errors a and b becomes
    // three lines, and an empty list leaves it unchanged.
    for (const std::string& line : summary.errors) text += "\n" + line;
    return text;
}

} // namespace

std::string openedTab(AppTab tab) { return joined("Opened ", title(tab), "."); }

std::string openedAnalysisFormat(GameFormat format) {
    return joined("Opened your ", pluralDisplayName(format), " analysis.");
}

std::string analysisFormatSwitchFailed(GameFormat format) {
    return joined("OXAPoker could not switch your analysis to ", pluralDisplayName(format), ".");
}

std::string opened(std::string_view displayName) { return joined("Opened ", displayName, "."); }

std::string notAwaitingRetest(std::string_view displayName) {
    return joined("", displayName, " is not waiting on a retest yet.");
}

std::string retestPending(std::optional<int64_t> remaining) {
    // A missing count, zero and a negative count share the wording without a number, so the player
    // is never told to import 0 more spots.
    if (!remaining || *remaining < 1)
        return "You already trained this spot. Import your next batch of hands so OXAPoker can recheck it.";
    return "You already trained this spot. Import " +
           IntegerFormatter::countLabel(*remaining, "more spot", "more spots") +
           " like this before OXAPoker rechecks it.";
}

std::string openedHand(std::string_view handNumber) { return joined("Opened hand #", handNumber, "."); }

std::string openedSessionReview(std::string_view sessionTitle) {
    return joined("Opened the session review for ", sessionTitle, ".");
}

std::string startedDrill(std::string_view leakName) { return joined("Started the ", leakName, " drill."); }

std::string startedPracticeRound(std::string_view leakName) {
    return joined("Started a practice round on ", leakName, ". Practice does not change the leak status.");
}

std::string submittedDrillAnswer(std::string_view actionLabel) {
    return joined("Submitted ", actionLabel, " for this drill spot.");
}

std::string openedLesson(std::string_view lessonTitle) { return joined("Opened the lesson ", lessonTitle, "."); }

std::string expandedChapter(const std::optional<std::string>& chapterTitle) {
    // Both arms must have one type, so the title is viewed explicitly and the literal converts to
    // the same view. joined copies the characters before it returns.
    return joined("Expanded ", chapterTitle ? std::string_view(*chapterTitle) : "the chapter", ".");
}

// The explanation ends the message and nothing follows it, so it has to bring its own punctuation.
std::string checkResponse(bool isCorrect, std::string_view explanation) {
    return joined(isCorrect ? "That response was correct. " : "That response was not correct. ", explanation, "");
}

std::string choiceToggled(bool isSelected, std::string_view choiceLabel) {
    return joined(isSelected ? "Selected " : "Deselected ", choiceLabel, ". Submit when the set is complete.");
}

// The position is printed as passed, unlike the index in openedEvidenceHand. To call the first
// place "position 1", the caller must pass 1.
std::string choicePlaced(std::string_view choiceLabel, int64_t position) {
    return fmt::format("Placed {} at position {}.", choiceLabel, position);
}

std::string choiceAlreadyInOrder(std::string_view choiceLabel) {
    return joined("", choiceLabel, " is already in the order.");
}

std::string showingReplayStep(int64_t step) { return fmt::format("Showing replay step {}.", step); }

std::string replaySpeedSet(ReplayPlaybackSpeed speed) { return joined("Replay speed set to ", label(speed), "."); }

std::string startedPractice(PlayPersona persona) { return joined("Started practice against ", title(persona), "."); }

std::string practiceFocusNotOffered(std::string_view leakName) {
    return fmt::format("Practice has no focused session for {}: no opponent here makes that play cost chips.",
                       leakName);
}

std::string practiceFocusPlaysAgainst(std::string_view leakName, PlayPersona persona) {
    return fmt::format("A focused session for {} plays against {}, the opponent that makes that play cost chips.",
                       leakName, title(persona));
}

std::string chose(std::string_view actionLabel) { return joined("Chose ", actionLabel, "."); }

std::string startedGuidedReview(std::string_view evidenceLabel) {
    return joined("Started the guided review at ", evidenceLabel, ", paused before your decision.");
}

std::string openedEvidenceHand(int64_t index, int64_t count, std::string_view evidenceLabel) {
    // index counts from zero and is shown from one: index 0 with a count of 3 reads "Opened
    // evidence hand 1 of 3".
    return fmt::format("Opened evidence hand {} of {}: {}.", index + 1, count, evidenceLabel);
}

std::string liveConversation(bool isOn) {
    return onOff(isOn, "Live conversations are on.", "Live conversations are off.");
}

std::string quickVoiceHotkey(bool isOn) {
    return onOff(isOn, "The quick voice hotkey is on.", "The quick voice hotkey is off.");
}

std::string crashReporting(bool isOn) { return onOff(isOn, "Crash reporting is on.", "Crash reporting is off."); }

std::string usageAnalytics(bool isOn) { return onOff(isOn, "Usage analytics are on.", "Usage analytics are off."); }

std::string memoryLearning(bool isOn) {
    return onOff(isOn, "OXA learns from your chats.", "OXA no longer learns from your chats.");
}

// The raw value is itself the word the player reads, so changing a size's raw text also changes
// this sentence.
std::string textSizeSet(AppTextSize size) { return joined("Text size set to ", rawValue(size), "."); }

std::string_view importFailed(bool isSingleFile) { return isSingleFile ? fileImportFailed : folderImportFailed; }

std::string scannedFolder(int64_t newHands) {
    return "Scanned the folder: " + IntegerFormatter::countLabel(newHands, "new hand", "new hands") + ".";
}

// Shares its signature with importedFromFile, so that importSummaryMessage can hold either one in
// its successText pointer.
std::string importedFromFolder(int64_t hands) {
    return "Imported " + IntegerFormatter::countLabel(hands, "hand", "hands") + " from the folder.";
}

std::string importedFromFile(int64_t hands) {
    return "Imported " + IntegerFormatter::countLabel(hands, "hand", "hands") + " from the file.";
}

std::string alreadySelectedAccount(std::string_view accountLabel) {
    return joined("", accountLabel, " is already the selected account.");
}

std::string switchedTo(std::string_view accountLabel) { return joined("Switched to ", accountLabel, "."); }

std::string askedAccountName(PokerSiteID site) { return joined("Asked you to name the ", displayName(site), " account."); }

std::string askedScreenName(PokerSiteID site) {
    return joined("Asked you to choose your screen name for the ", displayName(site), " account.");
}

std::string askedAccountChoice(PokerSiteID site) {
    return joined("Asked you which ", displayName(site), " account these hands belong to.");
}

std::string confirmRemoving(std::string_view accountLabel) {
    return joined("Asked you to confirm removing ", accountLabel, ".");
}

// No open question gives no message, which leaves the caller free to report something else.
std::optional<std::string> questionMessage(const std::optional<ImportSetupWorkflow::Question>& question) {
    if (!question) return std::nullopt;
    using Kind = ImportSetupWorkflow::Question::Kind;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind. The return after the switch covers a value outside the enumeration.
    switch (question->kind) {
    case Kind::screenName: return askedScreenName(question->site);
    case Kind::account: return askedAccountChoice(question->site);
    case Kind::accountName: return askedAccountName(question->site);
    }
    return std::nullopt;
}

// The caller supplies the wording for a finished scan through scanned. That function must be set,
// and it must cope with an empty result, because done.result is passed on unchecked.
std::string addAccountOutcomeMessage(
    const ImportSetupWorkflow::AddAccountOutcome& outcome,
    const std::function<std::string(const std::optional<ImportWorkflowResult>&)>& scanned) {
    using Outcome = ImportSetupWorkflow::AddAccountOutcome;
    // visit needs a handler for each alternative, so a new outcome does not compile until it gets
    // its text. The handlers must also return one type, which is why siteNotDetected is turned
    // into a string.
    return std::visit(Overloaded{
                          [](const Outcome::AwaitingName& awaiting) { return askedAccountName(awaiting.pending.site); },
                          [&](const Outcome::Scanned& done) { return scanned(done.result); },
                          [](const Outcome::SiteNotDetected&) { return std::string(siteNotDetected); },
                      },
                      outcome.value);
}

ImportResultMessage importResultMessage(const ImportWorkflowResult& result) {
    // A result without a source counts as a folder import, and the && keeps the missing source
    // from being dereferenced.
    return importSummaryMessage(result.summary, result.source && result.source->isSingleFile());
}

// Reports a failure only when files failed and no file was imported or found unchanged. An import
// that failed in part is a success whose text also names the refused files, and a scan that found
// nothing is a success with its hand count.
ImportResultMessage importSummaryMessage(const DirectoryScanSummary& summary, bool isSingleFile,
                                         std::string (*successText)(int64_t hands)) {
    // With 2 failed, 0 imported and 0 unchanged files this is a failure. One unchanged file beside
    // the same 2 failures makes it a success with the errors listed below.
    if (summary.failedFiles > 0 && summary.importedFiles == 0 && summary.unchangedFiles == 0) {
        const ImportFeedback feedback = ImportFeedbackPresenter::feedback(
            summary, isSingleFile ? ImportOperation::singleFileImport : ImportOperation::directoryScan, false);
        std::string text = feedback.title + ". " + feedback.message;
        // Only one arm is evaluated, so text is moved from only for a folder. A single file gets
        // the feedback alone, without the list of errors.
        return {isSingleFile ? text : withFailedFiles(std::move(text), summary), true};
    }
    // A null successText selects the standard wording for a file or a folder; a caller passes its
    // own function to word the count differently.
    if (!successText) successText = isSingleFile ? importedFromFile : importedFromFolder;
    // The list of errors, not failedFiles, decides whether a folder's text is extended. A single
    // file that succeeded returns here even if the list has entries.
    if (isSingleFile || summary.errors.empty()) return {successText(summary.handsImported), false};
    // The refused files are counted beside the hands, as every report of an import counts them.
    const std::string refused = summary.failedFiles > 0 ? ImportFeedbackPresenter::failedFilesSentence(summary.failedFiles)
                                                        : std::string("Some files could not be imported.");
    // The success sentence comes first, then the sentence about refused files, then one line for
    // each error. If errors were recorded while failedFiles is 0, the middle sentence is the
    // general one without a count.
    return {withFailedFiles(successText(summary.handsImported) + " " + refused, summary), false};
}

} // namespace oxa::AppCommandMessages
