/*
 * Builds the wording and tone of the feedback and prompts that the import screens show, and picks
 * which detected screen name to propose. Nearly every feedback goes through one private helper, so
 * each states its tone and whether it shows progress. Fixed texts are built once and handed out by
 * const reference, while texts that depend on a site, a name or a file list are built anew and
 * returned by value. No function keeps mutable state, so calls need no particular order.
 */
#include "application/importsetup/ImportWorkflowPresenter.h"

#include "application/import/ImportWorkflowText.h"
#include "support/Text.h"

#include <algorithm>

namespace oxa::ImportWorkflowPresenter {

// Compares the characters of the two constants at compile time, so changing the wording of one
// without the other stops the build.
static_assert(folderUnreadableMessage == std::string_view(ImportWorkflowText::folderUnreadable));

namespace {

// The braces fill ImportFeedback by position, so reordering its fields would break this. The empty
// fourth value is the details list; a caller that needs details appends them to the returned
// object.
ImportFeedback makeFeedback(ImportFeedback::Tone tone, std::string title, std::string message, bool showsProgress) {
    return ImportFeedback{tone, std::move(title), std::move(message), {}, showsProgress};
}

// The separator goes in only once the list holds text, so Anna and Bob give "Anna, Bob", a single
// name stands alone and no names give an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

} // namespace

std::string chooseSourceMessage() {
    return "Choose a folder or file containing " + pokerSite::joinedDisplayNames("or") + " hand histories.";
}

std::string detectedHeroMessage(std::string_view detectedHero, std::string_view committedHero) {
    return "Detected screen name: " + std::string(detectedHero) + ". OXAPoker is set to " + std::string(committedHero) +
           ".";
}

// The static is built on the first call, which C++ makes thread-safe, and lives until the program
// ends, so a caller may hold the reference. The other feedback functions returning a const
// reference work the same way.
const ImportFeedback& scanningFeedback() {
    static const ImportFeedback value = makeFeedback(ImportFeedback::Tone::info, "Reading hand histories…",
                                                 "Detecting the poker site and the screen names in this folder.", true);
    return value;
}

const ImportFeedback& importingFeedback() {
    static const ImportFeedback value =
        makeFeedback(ImportFeedback::Tone::info, "Importing hands…", "Looking for new hands to add.", true);
    return value;
}

const ImportFeedback& importingFileFeedback() {
    // Unlike the scanning and importing feedback above, this one is built with the progress flag
    // off.
    static const ImportFeedback value = makeFeedback(ImportFeedback::Tone::info, "Importing file",
                                                 "Looking for supported hands in the selected file.", false);
    return value;
}

const ImportFeedback& heroMismatchFeedback() {
    static const ImportFeedback value = makeFeedback(
        ImportFeedback::Tone::error, "Screen name does not match",
        "These files do not match the selected poker account. Select the account that owns these hands.", false);
    return value;
}

const ImportFeedback& noScreenNamesFeedback() {
    static const ImportFeedback value =
        makeFeedback(ImportFeedback::Tone::error, "No screen names found",
                 "Choose PokerStars hand-history files containing Dealt to lines and your hole cards. Tournament "
                 "summaries and observed hands cannot identify your screen name.",
                 false);
    return value;
}

const ImportFeedback& missingHeroFeedback() {
    static const ImportFeedback value =
        makeFeedback(ImportFeedback::Tone::error, "PokerStars screen name required",
                 "Choose a hand-history folder or file, then select your screen name to import hands.", false);
    return value;
}

ImportFeedback failureFeedback(std::string title, std::string message) {
    return makeFeedback(ImportFeedback::Tone::error, std::move(title), std::move(message), false);
}

// The first refused file's reason becomes the message, and the details then list every file, the
// first included. With a.txt refused for X and b.txt for Y, the message is X and the details are
// "a.txt: X" and "b.txt: Y". An empty list gives an empty message and no details.
ImportFeedback refusedFilesFeedback(bool isSingleFile,
                                    const std::vector<ImportPreflightResult::RefusedFile>& refusedFiles) {
    ImportFeedback feedback = failureFeedback(
        std::string(isSingleFile ? fileImportFailedTitle : std::string_view("No hand histories OXAPoker can read")),
        refusedFiles.empty() ? std::string() : refusedFiles.front().reason);
    // As a scan lists its failed files: the name, then the sentence.
    for (const auto& file : refusedFiles) feedback.details.push_back(file.fileName + ": " + file.reason);
    return feedback;
}

// Only the message depends on the source; the title is the same for a file and a folder.
ImportFeedback saveFailedFeedback(bool sourceWasSingleFile) {
    return failureFeedback(std::string(saveFailedTitle),
                           sourceWasSingleFile
                               ? "OXAPoker could not save your poker account selection. Import the file again to try again."
                               : "OXAPoker could not save this folder for your poker account. Choose the folder again to "
                                 "try again.");
}

ImportFeedback folderRequiredFeedback() {
    return failureFeedback("Folder required",
                           "Choose a " + pokerSite::joinedDisplayNames("or") + " hand-history folder before scanning.");
}

ImportFeedback differentSiteFeedback(PokerSiteID site) {
    return failureFeedback("Different poker site", "These are " + std::string(displayName(site)) +
                                                       " hands. Add another source to import them.");
}

// Returns none only when nothing was detected. With Anna and Bob detected, a preference of "bob"
// gives "Bob", while "Cara" or no preference gives "Anna". The result alone does not tell a match
// from the fallback, so a caller that cares must compare the names itself.
std::optional<std::string> preferredHero(const std::vector<std::string>& detectedHeroes,
                                         const std::optional<std::string>& preferred) {
    if (detectedHeroes.empty()) return std::nullopt;
    const std::string wanted = preferred.value_or(std::string());
    const auto match = std::find_if(detectedHeroes.begin(), detectedHeroes.end(),
                                    [&](const std::string& name) { return text::equalsIgnoringCase(name, wanted); });
    // Returns the spelling found in the files, not the preferred one, since the match ignores
    // letter case.
    return match != detectedHeroes.end() ? *match : detectedHeroes.front();
}

// The names are copied into strings because each goes into both the short text and the longer
// feedback message.
HeroSwitchPrompt HeroSwitchPrompt::detectedDifferentHero(std::string_view detectedHero, std::string_view committedHero) {
    const std::string detected(detectedHero);
    const std::string committed(committedHero);
    return {"These hand histories are for " + detected + ", but OXAPoker is set to " + committed + ".",
            makeFeedback(ImportFeedback::Tone::warning, "Selected hands use a different screen name",
                     "The selected hand histories are for " + detected + ", but OXAPoker is set to " + committed +
                         ". Switch screen names to import these hands.",
                     false)};
}

// A suggested name decides the kind of prompt: with one, the caller gets the text and a warning
// that offers the name; without one, just an error.
HeroSwitchPrompt HeroSwitchPrompt::noMatchingHero(const std::vector<std::string>& detectedHeroes,
                                                  std::string_view committedHero,
                                                  const std::optional<std::string>& suggestedHero) {
    const std::string notFound =
        "OXAPoker could not find hands for " + std::string(committedHero) + ". It found " + joined(detectedHeroes) + ".";
    if (suggestedHero)
        return {notFound, makeFeedback(ImportFeedback::Tone::warning, "Screen name not found",
                                   notFound + " Use " + *suggestedHero + " if that is your PokerStars screen name.",
                                   false)};
    // The empty first value tells the caller that there is no text to ask with, because no name
    // can be offered; the not-found sentence then appears only in the feedback.
    return {std::nullopt,
            makeFeedback(ImportFeedback::Tone::error, "Screen name not found",
                     notFound + " Check the spelling or choose a different PokerStars folder.", false)};
}

HeroSwitchPrompt detectedDifferentHeroPrompt(std::string_view detectedHero, std::string_view committedHero) {
    return HeroSwitchPrompt::detectedDifferentHero(detectedHero, committedHero);
}

HeroSwitchPrompt noMatchingHeroPrompt(const std::vector<std::string>& detectedHeroes, std::string_view committedHero,
                                      const std::optional<std::string>& suggestedHero) {
    return HeroSwitchPrompt::noMatchingHero(detectedHeroes, committedHero, suggestedHero);
}

} // namespace oxa::ImportWorkflowPresenter
