#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The onboarding steps as telemetry names them.
enum class OnboardingTelemetryStep { welcome, intro, intent, hero, importData, privacy, profile };

inline constexpr std::array<OnboardingTelemetryStep, 7> allOnboardingTelemetrySteps{
    OnboardingTelemetryStep::welcome, OnboardingTelemetryStep::intro,      OnboardingTelemetryStep::intent,
    OnboardingTelemetryStep::hero,    OnboardingTelemetryStep::importData, OnboardingTelemetryStep::privacy,
    OnboardingTelemetryStep::profile};

// "welcome", "intro", "intent", "hero", "import_data", "privacy", "profile"; matched exactly.
std::string_view rawValue(OnboardingTelemetryStep value);
std::optional<OnboardingTelemetryStep> onboardingTelemetryStepFromRaw(std::string_view raw);

} // namespace oxa
