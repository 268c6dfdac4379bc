#pragma once

#include "application/onboarding/OnboardingPreferencesStoring.h"

#include <optional>
#include <string>

namespace oxa {

// Whether the player may skip onboarding at start-up. Without a hero name or a session count,
// or with no imported session, the stored completion flag decides; a player with a hero name
// and at least one imported session needs no onboarding, and the flag is stored (a failure to
// store it is ignored). Throws when the preferences cannot be read.
bool resolveStartupOnboarding(OnboardingPreferencesStoring& preferences, const std::optional<std::string>& heroUsername,
                              std::optional<int> importedSessionCount);

} // namespace oxa
