#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// What the player came for, as answered in onboarding.
enum class OnboardingIntent { importHands, learn };

// "import_hands", "learn".
std::string_view rawValue(OnboardingIntent intent);
std::optional<OnboardingIntent> onboardingIntentFromRaw(std::string_view raw);
void to_json(Json& json, const OnboardingIntent& intent);
void from_json(const Json& json, OnboardingIntent& intent);

} // namespace oxa
