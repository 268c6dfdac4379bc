#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The path the player chose first in onboarding.
enum class OnboardingIntent { importHands, learn };

inline constexpr std::array<OnboardingIntent, 2> allOnboardingIntents{OnboardingIntent::importHands,
                                                                      OnboardingIntent::learn};

// "import_hands", "learn"; matched exactly.
std::string_view rawValue(OnboardingIntent value);
std::optional<OnboardingIntent> onboardingIntentFromRaw(std::string_view raw);

} // namespace oxa
