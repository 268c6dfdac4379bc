/*
 * Turns the counts and messages of a finished import into the headline, tone, sentences and detail
 * lines the player sees. The entry points first pick the tone and title by severity, then have the
 * sentences built for a folder or a single file, and last attach the detail lines. Adding an
 * account goes through its own entry point, which checks for an ownership conflict before falling
 * back to the ordinary feedback. The sentences are appended in a fixed order, each under its own
 * condition, so several can appear together.
 */
#include "application/import/ImportFeedbackPresenter.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "support/NumberText.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace oxa::ImportFeedbackPresenter {

namespace {

using Tone = ImportFeedback::Tone;

std::string grouped(int count) { return number::grouped(count, 0, 0); }

std::string handsWord(int count) { return count == 1 ? "hand" : "hands"; }

std::string handsSentence(int count) {
    // Zero still gets a sentence, so the message built from it is never blank.
    if (count <= 0) return "No new hands were added.";
    return "Added " + grouped(count) + " " + handsWord(count) + ".";
}

std::string duplicatesSentence(int count) { return grouped(count) + " " + handsWord(count) + " already in OXAPoker."; }

std::optional<std::string> dashboardSentence(const DirectoryScanSummary& summary, bool dashboardPending) {
    // Pending comes first: analysis may have run while the Dashboard has yet to show it, and
    // claiming an update would then be wrong.
    if (dashboardPending) return "The Dashboard may need another moment to update.";
    if (summary.handsImported > 0 && summary.analysisResult && summary.analysisResult->didRun)
        return "Dashboard and leak results were updated.";
    return std::nullopt;
}

std::string joinedSentences(const std::vector<std::string>& sentences) {
    std::string text;
    for (const auto& sentence : sentences) {
        if (!text.empty()) text += " ";
        text += sentence;
    }
    return text;
}

std::string folderSentences(const DirectoryScanSummary& summary, bool dashboardPending) {
    std::vector<std::string> sentences{handsSentence(summary.handsImported)};
    // Said only when nothing was added, to explain why; beside new hands the unchanged files are
    // not mentioned.
    if (summary.handsImported == 0 && summary.unchangedFiles > 0) {
        // "The only file" and "All" hold when the scan counted no other file: beside a file
        // that failed or was left alone they would tell the player the folder holds nothing
        // else. This count stays bare digits.
        const bool othersCounted =
            summary.importedFiles + summary.skippedFiles + summary.failedFiles > 0 || !summary.unfinishedFiles.empty();
        // With 3 unchanged files and 1 failed one this reads "3 files in this folder were already
        // imported."; with nothing else counted it reads "All 3 files in this folder were already
        // imported."
        if (othersCounted)
            sentences.push_back(summary.unchangedFiles == 1
                                    ? std::string("1 file in this folder was already imported.")
                                    : fmt::format("{} files in this folder were already imported.", summary.unchangedFiles));
        else
            sentences.push_back(summary.unchangedFiles == 1
                                    ? std::string("The only file in this folder was already imported.")
                                    : fmt::format("All {} files in this folder were already imported.", summary.unchangedFiles));
    }
    if (summary.duplicatesSkipped > 0) sentences.push_back(duplicatesSentence(summary.duplicatesSkipped));
    // Files that failed before as they fail now count as skipped too, but are said apart.
    const int failedBefore = static_cast<int>(summary.unchangedFailures.size());
    // Subtracting the earlier failures keeps them from being called files without matching hands.
    // With 5 skipped and 2 failed before, both sentences appear; with 2 and 2, only the next one
    // does.
    if (summary.skippedFiles > failedBefore)
        sentences.emplace_back("Other files were left alone because they did not contain matching hands.");
    if (failedBefore > 0)
        sentences.emplace_back("Files that could not be imported before have not changed and were left as they are.");
    for (const std::string& file : summary.unfinishedFiles)
        sentences.push_back(file + " holds an incomplete hand; it is read once the file is complete.");
    if (summary.rejectedHands > 0) sentences.emplace_back("Some hands could not be read and were left out.");
    // Counted, so that the files refused beside hands that were added are never missed.
    if (summary.failedFiles > 0) sentences.push_back(failedFilesSentence(summary.failedFiles));
    else if (!summary.errors.empty()) sentences.emplace_back("Some files could not be imported.");
    if (summary.missingHoleCardFiles > 0)
        sentences.emplace_back("Some hand histories are missing your hole cards and can't be imported. OXAPoker needs "
                               "your personal hand histories to analyze your play.");
    if (auto dashboard = dashboardSentence(summary, dashboardPending)) sentences.push_back(*dashboard);
    return joinedSentences(sentences);
}

std::string singleFileSentences(const DirectoryScanSummary& summary, bool dashboardPending) {
    // One failed file with exactly one error replaces the whole message; "No new hands were
    // added." would add nothing to it. Other outcomes take the sentences below, and the error
    // itself still reaches the details.
    if (summary.failedFiles == 1 && summary.importedFiles == 0 && summary.errors.size() == 1)
        return "OXAPoker could not read that file. Choose a " + pokerSite::joinedDisplayNames("or") +
               " hand-history file and try again.";
    std::vector<std::string> sentences{handsSentence(summary.handsImported)};
    if (summary.duplicatesSkipped > 0) sentences.push_back(duplicatesSentence(summary.duplicatesSkipped));
    if (summary.rejectedHands > 0) sentences.emplace_back("Some hands could not be read and were left out.");
    if (summary.skippedFiles > 0) sentences.emplace_back("That file did not contain a supported hand history.");
    if (auto dashboard = dashboardSentence(summary, dashboardPending)) sentences.push_back(*dashboard);
    return joinedSentences(sentences);
}

std::string sentences(const DirectoryScanSummary& summary, ImportOperation operation, bool dashboardPending) {
    return operation == ImportOperation::directoryScan ? folderSentences(summary, dashboardPending)
                                                       : singleFileSentences(summary, dashboardPending);
}

// The details list every file the scan has something to say about, the ones told before last.
ImportFeedback made(Tone tone, std::string_view title, std::string message, const DirectoryScanSummary& summary) {
    // A copy of the messages is extended, so the summary stays unchanged. The last field is false
    // because a finished import has no spinner.
    std::vector<std::string> details = summary.allMessages();
    details.insert(details.end(), summary.unchangedFailures.begin(), summary.unchangedFailures.end());
    return ImportFeedback{tone, std::string(title), std::move(message), std::move(details), false};
}

} // namespace

std::string failedFilesSentence(int count) {
    return grouped(count) + (count == 1 ? " file could not be imported." : " files could not be imported.");
}

// Shows the file name without its folders. A status without an error message still gives a line,
// ending after the colon.
std::string failedFileLine(const ImportedFileStatus& file) {
    return std::filesystem::path(file.path).filename().string() + ": " + file.errorMessage.value_or("");
}

std::vector<std::string> failedFileLines(const std::vector<ImportedFileStatus>& files) {
    std::vector<std::string> lines;
    lines.reserve(files.size());
    for (const ImportedFileStatus& file : files) lines.push_back(failedFileLine(file));
    return lines;
}

// The checks run from most to least severe and the first match decides: total failure, Dashboard
// still pending, errors or warnings, then success. Later conditions can therefore assume the
// earlier ones did not hold.
ImportFeedback feedback(const DirectoryScanSummary& summary, ImportOperation operation, bool dashboardRefreshed) {
    // Without new hands there is nothing for the Dashboard to catch up on, so a missing refresh is
    // ignored.
    const bool dashboardPending = !dashboardRefreshed && summary.handsImported > 0;

    if (summary.everyFileFailed()) {
        // The hole-card headline needs every failure to have that cause. With 3 failed files and 2
        // lacking hole cards, the general failure title is used and the sentences mention the hole
        // cards.
        if (summary.missingHoleCardFiles == summary.failedFiles)
            return made(Tone::error, "Hand histories are missing your hole cards",
                        "OXAPoker needs your personal hand histories to analyze your play. These files can't be imported.",
                        summary);
        return made(Tone::error, importOperation::failureTitle(operation),
                    sentences(summary, operation, dashboardPending), summary);
    }
    // Takes precedence over errors and warnings, so the title tells that hands arrived; those
    // problems remain in the details.
    if (dashboardPending)
        return made(Tone::warning, importOperation::handsAddedTitle(operation),
                    sentences(summary, operation, dashboardPending), summary);
    if (!summary.errors.empty() || !summary.warnings.empty())
        return made(Tone::warning, importOperation::attentionTitle(operation),
                    sentences(summary, operation, dashboardPending), summary);
    // A clean run that added nothing, such as a rescan of unchanged files, keeps the completion
    // title but is toned as information rather than success.
    return made(summary.handsImported > 0 ? Tone::success : Tone::info, importOperation::successTitle(operation),
                sentences(summary, operation, dashboardPending), summary);
}

ImportFeedback newAccountFeedback(const DirectoryScanSummary& summary, PokerSiteID site, ImportOperation operation) {
    // Conflicts are recognised by their text, since the summary holds error lines rather than
    // typed errors. Taking the sentence from the error class keeps the match in step with its
    // wording.
    static const std::string conflict =
        PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict).description();
    const bool allConflicts =
        !summary.errors.empty() && std::all_of(summary.errors.begin(), summary.errors.end(), [](const std::string& line) {
            // A search within the line, not equality, lets a line carry other text such as a file
            // name before the sentence.
            return line.find(conflict) != std::string::npos;
        });
    if (allConflicts)
        return made(Tone::error, "Account not added",
                    "These hands are already imported under another " + std::string(displayName(site)) +
                        " account. Select that account and choose this folder there.",
                    summary);
    // Reached also when only some errors are conflicts. Passing false means that any hands added
    // are reported with the Dashboard still pending.
    return feedback(summary, operation, false);
}

} // namespace oxa::ImportFeedbackPresenter
