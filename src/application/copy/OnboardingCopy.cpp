/*
 * Supplies the onboarding wording as switches over the setup steps and the story pages, with
 * sentences assembled at run time where a device, a number or a leak name goes in. Fixed texts
 * come back as views of string literals, so they stay valid for the whole run, while assembled
 * ones are returned as owned strings. Raw names and page numbers convert both ways, and an unknown
 * one gives no value rather than a default. The functions keep no state, so they can be called in
 * any order.
 */
#include "application/copy/OnboardingCopy.h"

#include "application/copy/MessageFormat.h"

#include <fmt/format.h>

namespace oxa {
namespace OnboardingCopy {
// A switch without a default lets the compiler warn when a new step lacks a name. The return after
// it covers only a value cast from outside the enumerators.
std::string_view rawValue(Step step) {
    switch (step) {
    case Step::intro: return "intro";
    case Step::intent: return "intent";
    case Step::setup: return "setup";
    case Step::privacy: return "privacy";
    case Step::profile: return "profile";
    }
    return "intro";
}

// Searches through rawValue, so each name is spelled in one place only. "setup" gives Step::setup,
// while "Setup" gives none because the comparison is case-sensitive. A step left out of allSteps
// could not be found here.
std::optional<Step> stepFromRaw(std::string_view raw) {
    for (const Step step : allSteps)
        if (rawValue(step) == raw) return step;
    return std::nullopt;
}

std::string_view stepTitle(Step step) {
    switch (step) {
    case Step::intro: return "Welcome";
    case Step::intent: return "Choose Your Path";
    case Step::setup: return "Your Setup";
    case Step::privacy: return "Privacy";
    case Step::profile: return "Your Game";
    }
    return "Welcome";
}

std::string stepDescription(Step step, const PlatformWording& wording) {
    switch (step) {
    case Step::intro:
        return "Learn the game, practice clear decisions, and review your own hands when you have them \u2014 with OXA "
               "there to explain each step.";
    case Step::intent:
        return "Start from your real poker hands, or learn the game first. You can use both paths later.";
    case Step::setup:
        return "Choose the folder with your personal hand histories. OXAPoker detects which poker site they come "
               "from; PokerStars also asks which screen name is yours.";
    case Step::privacy: {
        // Held in a local because the sentence names the device twice.
        const std::string device = wording.thisDevice();
        return "Choose whether " + device + " shares crash reports and optional usage analytics. Imported poker data "
               "stays on " + device + "; OXA chat and voice use the services described in the Privacy Policy.";
    }
    case Step::profile:
        return "A few quick questions help OXA understand how you like to learn. You can skip any of them.";
    }
    // Reached only by a value outside the enumerators, which gets an empty description, whereas
    // stepTitle falls back to "Welcome".
    return {};
}

// Position 2 of 5 with Step::intent reads "Step 2 of 5: Choose Your Path". The position is printed
// as given, so the caller counts from one and keeps it within the count.
std::string stepLabel(int position, int count, Step step) {
    // The keys must match the placeholder names in stepLabelTemplate, so renaming one means
    // changing both.
    return MessageFormat::format(stepLabelTemplate, {{"position", fmt::format("{}", position)},
                                                     {"count", fmt::format("{}", count)},
                                                     {"step", std::string(stepTitle(step))}});
}

std::string privacyIntro(const PlatformWording& wording) {
    return "Crash reports help us fix bugs. Usage analytics helps us improve setup and product flow. These choices "
           "apply to " + wording.thisDevice() + " and can be changed later in Settings.";
}

std::string localDataNote(const PlatformWording& wording) {
    return "Imported hands, sessions, leaks, drills, and OXA memory remain on " + wording.thisDevice() +
           ". OXA chat and voice send the content described in the Privacy Policy when you use them.";
}

std::string_view profileIntro(bool hasImportedData) {
    return hasImportedData ? "I can see how you play now. Tell me a few things I can't see from the hands, and I'll "
                             "tune your coaching."
                           : "Tell me a few things about your game so I can tailor your coaching from the start. I'll "
                             "learn the rest once you import some hands.";
}

// Tests the result for the two outcomes that have a card; whatever else it holds gives none. The
// mismatch card quotes the stated weakness first and then the leak the data shows, so swapping the
// two fields would reverse its meaning.
std::optional<Payoff> comparisonPayoff(const StatedProfileComparison::Result& result) {
    if (const auto* match = std::get_if<StatedProfileComparison::Match>(&result))
        return Payoff{"Your hands agree", match->leakDisplayName + " is your top leak right now. Want to start there?",
                      "Review this leak"};
    if (const auto* mismatch = std::get_if<StatedProfileComparison::Mismatch>(&result))
        return Payoff{"Interesting \u2014 the data sees it differently",
                      "You picked \u201C" + mismatch->statedWeakness + ",\u201D but your hands point more at " +
                          mismatch->actualLeakDisplayName + ". Want to see why?",
                      "Show me"};
    return std::nullopt;
}

} // namespace OnboardingCopy

int rawValue(OnboardingStoryPage page) { return static_cast<int>(page); }

// The range is checked before the cast, because a cast alone would accept any int. With three
// pages, 2 becomes the oxa page, and 3 and -1 give none.
std::optional<OnboardingStoryPage> onboardingStoryPageFromRaw(int raw) {
    if (raw < 0 || raw >= onboardingStoryPageCount) return std::nullopt;
    // Correct only while the enumerators run from 0 without gaps, since the count serves as the
    // upper bound.
    return static_cast<OnboardingStoryPage>(raw);
}

PresentationIcon icon(OnboardingStoryPage page) {
    switch (page) {
    case OnboardingStoryPage::leaks: return PresentationIcon::crosshair;
    case OnboardingStoryPage::drills: return PresentationIcon::target;
    case OnboardingStoryPage::oxa: return PresentationIcon::sparkles;
    }
    return PresentationIcon::crosshair;
}

std::string_view title(OnboardingStoryPage page) {
    switch (page) {
    case OnboardingStoryPage::leaks: return "Find your leaks";
    case OnboardingStoryPage::drills: return "Train the fix";
    case OnboardingStoryPage::oxa: return "Meet OXA, your coach";
    }
    return {};
}

std::string_view body(OnboardingStoryPage page) {
    switch (page) {
    case OnboardingStoryPage::leaks:
        return "OXAPoker reads your hands and surfaces one or two recurring patterns worth fixing first \u2014 in plain "
               "language.";
    case OnboardingStoryPage::drills:
        return "Then you train that exact spot with your own hands, until the better decision holds up in real "
               "sessions.";
    case OnboardingStoryPage::oxa:
        return "I'm the coach alongside it \u2014 I explain your leaks, guide you through drills, and help with each "
               "decision. Ask me anything, any time.";
    }
    return {};
}

// True only for the page whose body speaks in the first person.
bool isCoachPage(OnboardingStoryPage page) { return page == OnboardingStoryPage::oxa; }

} // namespace oxa
