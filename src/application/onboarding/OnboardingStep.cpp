/*
 * Converts an onboarding step to its number and back, and to the matching copy and telemetry
 * steps.
 */
#include "application/onboarding/OnboardingStep.h"

namespace oxa {

int rawValue(OnboardingStep step) { return static_cast<int>(step); }

std::optional<OnboardingStep> onboardingStepFromRaw(int raw) {
    // Checked before the cast, which would accept a number that names no step: 4 gives profile, 5
    // gives none.
    if (raw < 0 || raw >= static_cast<int>(allOnboardingSteps.size())) return std::nullopt;
    return static_cast<OnboardingStep>(raw);
}

// The number serves as an index, so the copy's allSteps must keep the order of this enum.
OnboardingCopy::Step copyStep(OnboardingStep step) { return OnboardingCopy::allSteps[rawValue(step)]; }

OnboardingTelemetryStep telemetryStep(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::intro: return OnboardingTelemetryStep::intro;
    case OnboardingStep::intent: return OnboardingTelemetryStep::intent;
    case OnboardingStep::setup: return OnboardingTelemetryStep::importData;
    case OnboardingStep::privacy: return OnboardingTelemetryStep::privacy;
    case OnboardingStep::profile: return OnboardingTelemetryStep::profile;
    }
    // Reached only by a value outside the enum.
    return OnboardingTelemetryStep::intro;
}

} // namespace oxa
