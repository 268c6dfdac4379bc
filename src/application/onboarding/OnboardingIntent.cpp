#include "application/onboarding/OnboardingIntent.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OnboardingIntent, 2> table{{
    {OnboardingIntent::importHands, "import_hands"},
    {OnboardingIntent::learn, "learn"},
}};
} // namespace

std::string_view rawValue(OnboardingIntent value) { return raw::valueOf(table, value); }
std::optional<OnboardingIntent> onboardingIntentFromRaw(std::string_view raw) {
    return raw::caseOf(table, raw);
}

} // namespace oxa
