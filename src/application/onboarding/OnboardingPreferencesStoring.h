#pragma once

#include "application/onboarding/OnboardingIntent.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/profile/StatedPlayerProfile.h"

#include <optional>

namespace oxa {

// The onboarding answers as the start-up decision reads them.
struct OnboardingPreferences {
    bool hasCompletedOnboarding = false;
    std::optional<OnboardingIntent> intent;
    StatedPlayerProfile statedProfile;
    bool hasSeededMemory = false;

    friend bool operator==(const OnboardingPreferences&, const OnboardingPreferences&) = default;
};

// What finishing onboarding stores in one step.
struct OnboardingCompletion {
    OnboardingIntent intent = OnboardingIntent::learn;
    StatedPlayerProfile statedProfile;
    bool memorySeeded = false;
    std::optional<bool> memoryLearningEnabled; // absent leaves the switch as it is
    std::optional<AnalysisScope> selectedScope;

    friend bool operator==(const OnboardingCompletion&, const OnboardingCompletion&) = default;
};

// Where onboarding reads and stores its answers: the account's preferences. Every operation
// but the first may throw.
class OnboardingPreferencesStoring {
public:
    virtual ~OnboardingPreferencesStoring() = default;

    virtual OnboardingPreferences onboardingPreferences() const = 0;
    virtual void saveStatedProfile(const StatedPlayerProfile& profile) = 0;
    virtual void completeOnboarding(const OnboardingCompletion& completion) = 0;
    virtual void markOnboardingCompleted() = 0;
    virtual void markOnboardingMemorySeeded() = 0;
};

} // namespace oxa
