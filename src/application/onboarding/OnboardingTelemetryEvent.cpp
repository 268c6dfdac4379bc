/*
 * Turns an onboarding event into its catalogue name and property map by visiting the variant, with
 * one handler for each alternative.
 */
#include "application/onboarding/OnboardingTelemetryEvent.h"

#include "support/Overloaded.h"

namespace oxa {

std::pair<TelemetryEventName, std::map<std::string, OxaJSONValue>> OnboardingTelemetryEvent::telemetry() const {
    using N = TelemetryEventName;
    using Result = std::pair<TelemetryEventName, std::map<std::string, OxaJSONValue>>;
    // Works for each enum used below because overload resolution picks the matching rawValue; the
    // property then carries that string, not the enum's number.
    const auto raw = [](auto value) { return OxaJSONValue(std::string(rawValue(value))); };
    // std::visit needs one common return type, hence Result in every handler. An alternative added
    // to the variant without a handler here does not compile.
    return std::visit(
        Overloaded{
            [&](const StepViewed& e) { return Result{N::onboardingStepViewed, {{"step", raw(e.step)}}}; },
            [&](const StepCompleted& e) { return Result{N::onboardingStepCompleted, {{"step", raw(e.step)}}}; },
            [&](const Deferred& e) { return Result{N::onboardingDeferred, {{"step", raw(e.step)}}}; },
            [&](const IntentSelected& e) { return Result{N::onboardingIntentSelected, {{"intent", raw(e.intent)}}}; },
            [&](const StoryViewed& e) { return Result{N::onboardingStoryViewed, {{"page_index", OxaJSONValue(e.pageIndex)}}}; },
            [&](const StatedProfileAnswered& e) { return Result{N::statedProfileAnswered, {{"field", raw(e.field)}}}; },
            [&](const StatedProfileFinished& e) {
                // The count chooses the event name: 3 answers give statedProfileCompleted with
                // answered_count 3, while 0 gives the deferred event and no count.
                if (e.answeredCount > 0) return Result{N::statedProfileCompleted, {{"answered_count", OxaJSONValue(e.answeredCount)}}};
                return Result{N::statedProfileDeferred, {}};
            },
            [&](const StatedProfileComparisonShown& e) {
                return Result{N::statedProfileComparisonShown, {{"outcome", raw(e.outcome)}}};
            },
            [&](const Completed& e) { return Result{N::onboardingCompleted, {{"step", raw(e.intent)}}}; },
            [&](const Started&) { return Result{N::onboardingStarted, {}}; },
        },
        value);
}

} // namespace oxa
