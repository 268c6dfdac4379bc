#pragma once

#include "application/onboarding/OnboardingTelemetryEvent.h"

#include <optional>

namespace oxa {

// Reports the stated-profile comparison's outcome once per change: the same outcome twice in a
// row gives one event, an outcome that changes back gives another.
struct StatedProfileComparisonTelemetry {
    std::optional<StatedProfileComparisonOutcome> recorded;

    std::optional<OnboardingTelemetryEvent> record(StatedProfileComparisonOutcome outcome);
};

} // namespace oxa
