/*
 * Models the onboarding usage events as a variant of small structs, each holding just the data its
 * event reports. A caller wraps one alternative in the event and calls telemetry() to get the name
 * and properties to send. Equality is defaulted throughout, so two events are equal when they hold
 * the same alternative with equal data.
 */
#pragma once

#include "support/OxaJSONValue.h"
#include "application/onboarding/OnboardingIntent.h"
#include "application/onboarding/OnboardingProfileField.h"
#include "application/onboarding/OnboardingTelemetryStep.h"
#include "application/telemetry/StatedProfileComparisonOutcome.h"
#include "application/telemetry/TelemetryEventName.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace oxa {

// One usage event of the onboarding flow.
struct OnboardingTelemetryEvent {
    struct StepViewed {
        OnboardingTelemetryStep step;
        friend bool operator==(const StepViewed&, const StepViewed&) = default;
    };
    // Holds the same data as StepViewed and Deferred; only the type tells them apart, and the type
    // decides the event name.
    struct StepCompleted {
        OnboardingTelemetryStep step;
        friend bool operator==(const StepCompleted&, const StepCompleted&) = default;
    };
    struct Deferred {
        OnboardingTelemetryStep step;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    struct IntentSelected {
        OnboardingIntent intent;
        friend bool operator==(const IntentSelected&, const IntentSelected&) = default;
    };
    // Sent as a number under "page_index", unlike the enum payloads, which travel as strings.
    struct StoryViewed {
        int64_t pageIndex = 0;
        friend bool operator==(const StoryViewed&, const StoryViewed&) = default;
    };
    struct StatedProfileAnswered {
        OnboardingProfileField field;
        friend bool operator==(const StatedProfileAnswered&, const StatedProfileAnswered&) = default;
    };
    // One type covers two catalogue events, and answeredCount decides between them.
    struct StatedProfileFinished {
        int64_t answeredCount = 0;
        friend bool operator==(const StatedProfileFinished&, const StatedProfileFinished&) = default;
    };
    struct StatedProfileComparisonShown {
        StatedProfileComparisonOutcome outcome;
        friend bool operator==(const StatedProfileComparisonShown&, const StatedProfileComparisonShown&) = default;
    };
    struct Completed {
        OnboardingIntent intent;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    // Has no data, yet needs its own equality because comparing variants requires every
    // alternative to be comparable.
    struct Started {
        friend bool operator==(const Started&, const Started&) = default;
    };

    // A default-constructed event holds StepViewed, the first alternative, so reordering the list
    // changes that default.
    std::variant<StepViewed, StepCompleted, Deferred, IntentSelected, StoryViewed, StatedProfileAnswered,
                 StatedProfileFinished, StatedProfileComparisonShown, Completed, Started>
        value;

    // The catalogue event and its properties. A finished stated profile with no answer is
    // "stated_profile_deferred" without properties.
    std::pair<TelemetryEventName, std::map<std::string, OxaJSONValue>> telemetry() const;

    friend bool operator==(const OnboardingTelemetryEvent&, const OnboardingTelemetryEvent&) = default;
};

} // namespace oxa
