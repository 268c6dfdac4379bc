/*
 * Decides at start-up whether onboarding can be skipped, from the stored flag or from sessions
 * already imported.
 */
#include "application/appmodel/StartupOnboarding.h"

#include "support/Log.h"

namespace oxa {

bool resolveStartupOnboarding(OnboardingPreferencesStoring& preferences, const std::optional<std::string>& heroUsername,
                              std::optional<int> importedSessionCount) {
    const OnboardingPreferences stored = preferences.onboardingPreferences();
    // A hero name with 0 sessions still follows the stored flag; with 1 the answer is true.
    if (!importedSessionCount || !heroUsername || *importedSessionCount < 1) return stored.hasCompletedOnboarding;
    if (!stored.hasCompletedOnboarding) {
        try {
            preferences.markOnboardingCompleted();
        } catch (const std::exception& error) {
            // The flag stays unset, so the next start tries again.
            log::category("AppModel")->warn("Onboarding could not be marked complete: {}", error.what());
        }
    }
    return true;
}

} // namespace oxa
