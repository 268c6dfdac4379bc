#include "application/onboarding/OnboardingIntent.h"

#include <string>

namespace oxa {

std::string_view rawValue(OnboardingIntent intent) {
    return intent == OnboardingIntent::importHands ? "import_hands" : "learn";
}

std::optional<OnboardingIntent> onboardingIntentFromRaw(std::string_view raw) {
    if (raw == "import_hands") return OnboardingIntent::importHands;
    if (raw == "learn") return OnboardingIntent::learn;
    return std::nullopt;
}

void to_json(Json& json, const OnboardingIntent& intent) { json = std::string(rawValue(intent)); }

void from_json(const Json& json, OnboardingIntent& intent) {
    const std::string raw = json::asString(json);
    const auto parsed = onboardingIntentFromRaw(raw);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Cannot initialize OnboardingIntent from invalid String value " + raw);
    intent = *parsed;
}

} // namespace oxa
