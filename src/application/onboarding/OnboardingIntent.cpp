/*
 * Ties each intent to its raw text through one table, which the lookups in both directions and the
 * JSON coders share.
 */
#include "application/onboarding/OnboardingIntent.h"

#include "support/RawValues.h"

namespace oxa {
namespace {
// The text is the encoded form, so rewording it would stop values encoded earlier from being read.
constexpr raw::Table<OnboardingIntent, 2> onboardingIntentTable{{
    {OnboardingIntent::importHands, "import_hands"},
    {OnboardingIntent::learn, "learn"},
}};
} // namespace

std::string_view rawValue(OnboardingIntent intent) { return raw::valueOf(onboardingIntentTable, intent); }

std::optional<OnboardingIntent> onboardingIntentFromRaw(std::string_view raw) {
    return raw::caseOf(onboardingIntentTable, raw);
}

OXA_RAW_VALUE_CODERS(OnboardingIntent, onboardingIntentTable, "OnboardingIntent")

} // namespace oxa
