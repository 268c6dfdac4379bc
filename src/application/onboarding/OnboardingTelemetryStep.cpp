/*
 * Maps the onboarding steps to and from their telemetry strings through one shared table, which
 * keeps both directions in agreement.
 */
#include "application/onboarding/OnboardingTelemetryStep.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size is fixed, so a new step needs a row and a larger count here, and an entry in
// allOnboardingTelemetrySteps.
constexpr raw::Table<OnboardingTelemetryStep, 7> onboardingTelemetryStepTable{{
    {OnboardingTelemetryStep::welcome, "welcome"},
    {OnboardingTelemetryStep::intro, "intro"},
    {OnboardingTelemetryStep::intent, "intent"},
    {OnboardingTelemetryStep::hero, "hero"},
    {OnboardingTelemetryStep::importData, "import_data"},
    {OnboardingTelemetryStep::privacy, "privacy"},
    {OnboardingTelemetryStep::profile, "profile"},
}};
} // namespace

std::string_view rawValue(OnboardingTelemetryStep value) { return raw::valueOf(onboardingTelemetryStepTable, value); }
std::optional<OnboardingTelemetryStep> onboardingTelemetryStepFromRaw(std::string_view raw) {
    return raw::caseOf(onboardingTelemetryStepTable, raw);
}

} // namespace oxa
