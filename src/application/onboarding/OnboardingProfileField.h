#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// One stated-profile question, as telemetry names it.
enum class OnboardingProfileField { experience, goal, weakness, motivation, tone };

inline constexpr std::array<OnboardingProfileField, 5> allOnboardingProfileFields{
    OnboardingProfileField::experience, OnboardingProfileField::goal, OnboardingProfileField::weakness,
    OnboardingProfileField::motivation, OnboardingProfileField::tone};

// "experience", "goal", "weakness", "motivation", "tone"; matched exactly.
std::string_view rawValue(OnboardingProfileField value);
std::optional<OnboardingProfileField> onboardingProfileFieldFromRaw(std::string_view raw);

} // namespace oxa
