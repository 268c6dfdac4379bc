#include "application/onboarding/OnboardingCompletionWorkflow.h"

namespace oxa {

StartupRoute StartupExperienceDecider::route(const StartupExperienceSnapshot& snapshot) const {
    if (snapshot.hasCompletedOnboarding) return StartupRoute::main;
    if (snapshot.importedSessionCount > 0 && snapshot.hasCommittedHero) return StartupRoute::main;
    return StartupRoute::onboarding;
}

bool OnboardingCompletionWorkflow::resolveStartup(const std::optional<std::string>&, std::optional<int64_t>) const {
    return preferences->onboardingPreferences().hasCompletedOnboarding;
}

bool OnboardingCompletionWorkflow::seedStatedProfileMemoryIfNeeded(const std::optional<std::string>&) const {
    return false;
}

OnboardingDestination OnboardingCompletionWorkflow::finish(const OnboardingFinishRequest& request) const {
    return destination(request);
}

StatedPlayerProfile OnboardingCompletionWorkflow::saveStatedProfile(const StatedPlayerProfile& profile) const {
    return profile;
}

OnboardingDestination OnboardingCompletionWorkflow::destination(const OnboardingFinishRequest&) const {
    return {OnboardingDestination::Dashboard{}};
}

StatedProfileComparison::Result OnboardingCompletionWorkflow::comparison(
    const StatedPlayerProfile& profile, const std::optional<ImportWorkflowResult>& latestImport) const {
    const std::optional<DashboardSnapshot> snapshot = latestImport ? latestImport->snapshot : std::nullopt;
    if (!leakCatalog) return StatedProfileComparison::InsufficientData{};
    return StatedProfileComparison::compare(profile, snapshot, *leakCatalog);
}

} // namespace oxa
