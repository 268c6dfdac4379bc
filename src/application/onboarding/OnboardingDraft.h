#pragma once

#include "application/onboarding/OnboardingIntent.h"
#include "application/onboarding/OnboardingStep.h"
#include "application/settings/SettingsDrafts.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// Every answer of the onboarding flow so far, and where the player is in it.
struct OnboardingDraft {
    ImportSetupDraft importSetup;
    std::string displayName;
    OnboardingStep step = OnboardingStep::intro;
    int storyIndex = 0;
    std::optional<OnboardingIntent> intent;
    StatedPlayerProfile statedProfile;
    bool memoryLearningEnabled = true;

    friend bool operator==(const OnboardingDraft&, const OnboardingDraft&) = default;
};

// {importSetup: {heroUsername, handHistoryDirectory, pokerIdentity, site}, displayName, step (its
// copy name, "intro" ...), storyIndex, intent (raw value or null), statedProfile,
// memoryLearningEnabled}.
void to_json(Json& json, const OnboardingDraft& draft);

} // namespace oxa
