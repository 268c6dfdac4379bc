/*
 * Remembers the last reported outcome and yields an event only when the new one differs.
 */
#include "application/onboarding/StatedProfileComparisonTelemetry.h"

namespace oxa {

std::optional<OnboardingTelemetryEvent> StatedProfileComparisonTelemetry::record(StatedProfileComparisonOutcome outcome) {
    // An empty recorded value equals no outcome, so the first call reports.
    if (recorded == outcome) return std::nullopt;
    recorded = outcome;
    return OnboardingTelemetryEvent{OnboardingTelemetryEvent::StatedProfileComparisonShown{outcome}};
}

} // namespace oxa
