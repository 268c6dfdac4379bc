#pragma once

#include "application/presentation/PlatformWording.h"
#include "application/presentation/PresentationIcon.h"
#include "application/profile/StatedProfileComparison.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Every text of the onboarding flow. The sentences that name the player's computer take a
// platform wording; the screens pass the running platform's.
namespace OnboardingCopy {

// The flow's steps, as the copy names them.
enum class Step { intro, intent, setup, privacy, profile };
inline constexpr std::array<Step, 5> allSteps{Step::intro, Step::intent, Step::setup, Step::privacy, Step::profile};
// "intro", "intent", "setup", "privacy", "profile"; matched exactly.
std::string_view rawValue(Step step);
std::optional<Step> stepFromRaw(std::string_view raw);

// The card the profile step shows after comparing the stated weakness with the data.
struct Payoff {
    std::string title;
    std::string message;
    std::string actionTitle;

    friend bool operator==(const Payoff&, const Payoff&) = default;
};

std::string_view stepTitle(Step step);
std::string stepDescription(Step step, const PlatformWording& wording);

inline constexpr std::string_view stepLabelTemplate = "Step {position} of {count}: {step}";
// The template with the position, the count and the step's title, in that order.
std::string stepLabel(int position, int count, Step step);

inline constexpr std::string_view flowTitle = "Set up OXA";
inline constexpr std::string_view flowTitleAccent = "Poker";
inline constexpr std::string_view helpTitle = "Help";
inline constexpr std::string_view signOutTitle = "Sign Out";
inline constexpr std::string_view backTitle = "Back";
inline constexpr std::string_view skipIntroTitle = "Skip intro";
inline constexpr std::string_view continueTitle = "Continue";
inline constexpr std::string_view getStartedTitle = "Get Started";
inline constexpr std::string_view finishSetupTitle = "Finish Setup";

inline constexpr std::string_view storyLeakExampleTitle = "Calling Too Wide Preflop";
inline constexpr std::string_view storyLeakExampleCaption = "A detected pattern links back to the hands behind it";
inline constexpr std::string_view storyDrillExampleQuestion = "You face a 3-bet. What's your move?";
inline constexpr std::string_view storyDrillActionsLabel = "Example poker actions: Fold, Call, Raise";
inline constexpr std::string_view storyPromptsHeading = "Try asking OXA";

inline constexpr std::string_view importIntentEyebrow = "I ALREADY PLAY";
inline constexpr std::string_view importIntentTitle = "Review my hands";
inline constexpr std::string_view importIntentMessage =
    "Import real hands so OXAPoker can find patterns in your game and suggest focused practice.";
inline constexpr std::string_view importIntentAction = "Set up import";
inline constexpr std::string_view learnIntentEyebrow = "I WANT TO LEARN";
inline constexpr std::string_view learnIntentTitle = "Start with the Academy";
inline constexpr std::string_view learnIntentMessage =
    "Follow a guided path from how a hand works through the habits needed for a first session.";
inline constexpr std::string_view learnIntentAction = "Start learning";

inline constexpr std::string_view importSetupRequiredTitle = "Import setup required";
inline constexpr std::string_view importSetupRequiredMessage =
    "Choose your poker account and personal hand histories, then confirm the import before continuing.";

std::string privacyIntro(const PlatformWording& wording);
inline constexpr std::string_view crashReportsTitle = "Share crash reports";
inline constexpr std::string_view crashReportsDetail = "Sends technical crash data so we can fix problems.";
inline constexpr std::string_view usageAnalyticsTitle = "Share usage analytics";
// The switch is described in these words wherever it stands (onboarding, Settings): the events
// sent carry the signed-in account, and no hand is ever among them.
inline constexpr std::string_view usageAnalyticsDetail =
    "Sends which features you use and where setup gets stuck, with your account, so we can improve them. Imported "
    "hands stay local.";
inline constexpr std::string_view memoryLearningTitle = "Let OXA learn from your chats";
inline constexpr std::string_view memoryLearningDetail =
    "OXA can use recent chats and activity to keep its memory up to date. Your chats are kept with your local data, "
    "and OXA's memory keeps what it learns from them. You can change this any time in Settings.";
std::string localDataNote(const PlatformWording& wording);
inline constexpr std::string_view privacyPolicyTitle = "Privacy Policy";
inline constexpr std::string_view termsTitle = "Terms";

// The profile step's introduction, chosen only by whether hands were imported.
std::string_view profileIntro(bool hasImportedData);
// The comparison card; none for insufficient data.
std::optional<Payoff> comparisonPayoff(const StatedProfileComparison::Result& result);

} // namespace OnboardingCopy

// The three pages of the intro story; a page's index is its raw value.
enum class OnboardingStoryPage { leaks = 0, drills = 1, oxa = 2 };
inline constexpr std::array<OnboardingStoryPage, 3> allOnboardingStoryPages{
    OnboardingStoryPage::leaks, OnboardingStoryPage::drills, OnboardingStoryPage::oxa};
inline constexpr int onboardingStoryPageCount = static_cast<int>(allOnboardingStoryPages.size());

int rawValue(OnboardingStoryPage page);
// 0, 1 and 2; any other value, negative ones included, is none.
std::optional<OnboardingStoryPage> onboardingStoryPageFromRaw(int raw);
PresentationIcon icon(OnboardingStoryPage page);
std::string_view title(OnboardingStoryPage page);
std::string_view body(OnboardingStoryPage page);
bool isCoachPage(OnboardingStoryPage page);

} // namespace oxa
