#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportPreflightResult.h"
#include "domain/identity/PokerSiteID.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The titles, sentences and feedback values that the import-setup workflow shows. Texts are
// fixed English; feedback constants are built once, on first use, safely from any thread.
namespace oxa::ImportWorkflowPresenter {

inline constexpr std::string_view folderScanFailedTitle = "Folder scan could not finish";
inline constexpr std::string_view fileImportFailedTitle = "File could not be imported";
inline constexpr std::string_view siteNotDetectedTitle = "Could not detect the poker site";
inline constexpr std::string_view mixedSitesMessage = "Choose a folder containing hands from one poker site.";
inline constexpr std::string_view accountPreparationFailedTitle = "Poker account could not be prepared";
inline constexpr std::string_view saveFailedTitle = "Import could not be saved";
inline constexpr std::string_view folderUnreadableMessage = "The selected folder could not be read.";
inline constexpr std::string_view screenNameScopeNote = "Only hands played by that name will be imported.";
// No final full stop: it reads as the picker's message.
inline constexpr std::string_view sourcePanelMessage =
    "Choose the folder where this account's hand histories are saved, or a single hand-history file";
inline constexpr std::string_view sourcePanelPrompt = "Choose";
inline constexpr std::string_view addSourceQuestion = "Add this account from a folder or a single file?";
inline constexpr std::string_view addSourceExplanation = "A folder is watched for new hands. A file imports once.";
inline constexpr std::string_view chooseFolderOption = "Choose folder…";
inline constexpr std::string_view chooseFileOption = "Choose file…";

// "Choose a folder or file containing PokerStars, GGPoker, or CoinPoker hand histories."
std::string chooseSourceMessage();
// "Detected screen name: " + detected + ". OXAPoker is set to " + committed + "."
std::string detectedHeroMessage(std::string_view detectedHero, std::string_view committedHero);

const ImportFeedback& scanningFeedback();
const ImportFeedback& importingFeedback();
const ImportFeedback& importingFileFeedback();
const ImportFeedback& heroMismatchFeedback();
const ImportFeedback& noScreenNamesFeedback();
const ImportFeedback& missingHeroFeedback();

// An error with the given title and message.
ImportFeedback failureFeedback(std::string title, std::string message);
// No screen name could be read because the files are hand histories refused as they are (an
// older format): the first refusal's sentence, every refused file in the details.
ImportFeedback refusedFilesFeedback(bool isSingleFile,
                                    const std::vector<ImportPreflightResult::RefusedFile>& refusedFiles);
// Committing an import failed; the message asks to repeat the file import or the folder choice.
ImportFeedback saveFailedFeedback(bool sourceWasSingleFile);
ImportFeedback folderRequiredFeedback();
// The hand histories are of `site`, not of the chosen account's site.
ImportFeedback differentSiteFeedback(PokerSiteID site);

// The detected name equal to the preferred one ignoring letter case, written as detected;
// else the first detected name; absent when none was detected.
std::optional<std::string> preferredHero(const std::vector<std::string>& detectedHeroes,
                                         const std::optional<std::string>& preferred);

// What a screen-name mismatch shows: the question text (absent when the caller builds its
// own) and the feedback.
struct HeroSwitchPrompt {
    std::optional<std::string> confirmationMessage;
    ImportFeedback feedback;

    static HeroSwitchPrompt detectedDifferentHero(std::string_view detectedHero, std::string_view committedHero);
    static HeroSwitchPrompt noMatchingHero(const std::vector<std::string>& detectedHeroes,
                                           std::string_view committedHero,
                                           const std::optional<std::string>& suggestedHero);

    friend bool operator==(const HeroSwitchPrompt&, const HeroSwitchPrompt&) = default;
};

// The hands are another screen name's than the committed one.
HeroSwitchPrompt detectedDifferentHeroPrompt(std::string_view detectedHero, std::string_view committedHero);
// No hand is the committed screen name's; with a suggestion the player may switch to it.
HeroSwitchPrompt noMatchingHeroPrompt(const std::vector<std::string>& detectedHeroes, std::string_view committedHero,
                                      const std::optional<std::string>& suggestedHero);

} // namespace oxa::ImportWorkflowPresenter
