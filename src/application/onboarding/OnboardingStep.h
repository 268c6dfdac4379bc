#pragma once

#include "application/copy/OnboardingCopy.h"
#include "application/onboarding/OnboardingTelemetryStep.h"

#include <array>
#include <optional>

namespace oxa {

// The screens of the onboarding flow, in the order the player meets them.
enum class OnboardingStep { intro = 0, intent = 1, setup = 2, privacy = 3, profile = 4 };
inline constexpr std::array<OnboardingStep, 5> allOnboardingSteps{OnboardingStep::intro, OnboardingStep::intent,
                                                                  OnboardingStep::setup, OnboardingStep::privacy,
                                                                  OnboardingStep::profile};

int rawValue(OnboardingStep step);
// 0 to 4; anything else is none.
std::optional<OnboardingStep> onboardingStepFromRaw(int raw);
// The copy's step of the same name.
OnboardingCopy::Step copyStep(OnboardingStep step);
// What telemetry reports when the step is viewed: the setup step is "import_data".
OnboardingTelemetryStep telemetryStep(OnboardingStep step);

} // namespace oxa
