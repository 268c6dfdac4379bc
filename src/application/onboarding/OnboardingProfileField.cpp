/*
 * Converts a profile question to and from its raw text through one table, so the two directions
 * cannot drift apart.
 */
#include "application/onboarding/OnboardingProfileField.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A question added to the enum needs its row here as well as a place in
// allOnboardingProfileFields.
constexpr raw::Table<OnboardingProfileField, 5> onboardingProfileFieldTable{{
    {OnboardingProfileField::experience, "experience"},
    {OnboardingProfileField::goal, "goal"},
    {OnboardingProfileField::weakness, "weakness"},
    {OnboardingProfileField::motivation, "motivation"},
    {OnboardingProfileField::tone, "tone"},
}};
} // namespace

std::string_view rawValue(OnboardingProfileField value) { return raw::valueOf(onboardingProfileFieldTable, value); }
std::optional<OnboardingProfileField> onboardingProfileFieldFromRaw(std::string_view raw) {
    return raw::caseOf(onboardingProfileFieldTable, raw);
}

} // namespace oxa
