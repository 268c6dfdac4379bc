#pragma once

#include "application/importsetup/ImportWorkflowResult.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/onboarding/OnboardingDestination.h"
#include "application/onboarding/OnboardingPreferencesStoring.h"
#include "application/onboarding/OnboardingTelemetryEvent.h"
#include "application/profile/StatedProfileComparison.h"
#include "application/repositories/UserMemoryRepository.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/Date.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The facts the start-up rule looks at.
struct StartupExperienceSnapshot {
    bool hasCompletedOnboarding = false;
    int64_t importedSessionCount = 0;
    bool hasCommittedHero = false;

    friend bool operator==(const StartupExperienceSnapshot&, const StartupExperienceSnapshot&) = default;
};

enum class StartupRoute { onboarding, main };

// Whether an account starts on the onboarding flow or the main screens.
struct StartupExperienceDecider {
    // Completed onboarding, or an imported session under a hero name, goes to the main screens.
    StartupRoute route(const StartupExperienceSnapshot& snapshot) const;
};

// What the onboarding screens hand over when the flow ends.
struct OnboardingFinishRequest {
    enum class Action { finish, reviewLeak };

    Action action = Action::finish;
    std::optional<OnboardingIntent> intent;
    StatedPlayerProfile profile;
    bool memoryLearningEnabled = true;
    bool memoryLearningAvailable = true;
    std::optional<ImportWorkflowResult> latestImport;
    std::optional<std::string> setupHeroUsername;
    std::optional<std::string> selectedHeroUsername;
};

// The onboarding's use cases at account start and at the end of the flow. A plain value over
// its collaborators, built afresh by each caller; it keeps no state of its own. Writes that only
// support onboarding (memories, the stated profile, the start-up auto-completion) never fail
// the caller: they are retried at a later start through the stored flags.
struct OnboardingCompletionWorkflow {
    std::shared_ptr<OnboardingPreferencesStoring> preferences;
    std::shared_ptr<UserMemoryRepository> memories;
    std::shared_ptr<const LeakCatalogService> leakCatalog;
    std::function<void(const OnboardingTelemetryEvent&)> record;
    std::function<Date()> now;

    // True for the main screens, false for the onboarding flow. An account with a hero name and
    // imported sessions that has not completed onboarding is marked completed on the way. An
    // absent count (counting failed) counts as none. Throws when the preferences cannot be read.
    bool resolveStartup(const std::optional<std::string>& heroUsername,
                        std::optional<int64_t> importedSessionCount) const;
    // Writes the stored stated profile as coach memories once per account; true when this call
    // marked them written. Never throws.
    bool seedStatedProfileMemoryIfNeeded(const std::optional<std::string>& heroUsername) const;

    // Stores the outcome of the flow and says where the player goes. Throws when the
    // preferences cannot be read or the completion cannot be stored; then nothing is recorded.
    OnboardingDestination finish(const OnboardingFinishRequest& request) const;
    // Stores the profile so far and returns it as stored; an account that has completed
    // onboarding keeps its stored profile. Never throws.
    StatedPlayerProfile saveStatedProfile(const StatedPlayerProfile& profile) const;
    OnboardingDestination destination(const OnboardingFinishRequest& request) const;
    StatedProfileComparison::Result comparison(const StatedPlayerProfile& profile,
                                               const std::optional<ImportWorkflowResult>& latestImport) const;
};

// The leak a comparison points at: the matched or the measured one; none without data.
std::optional<std::string> reviewLeakID(const StatedProfileComparison::Result& result);
// Whether an import run during onboarding left data the dashboard can show for the set-up hero.
bool isUsableOnboardingImport(const ImportWorkflowResult& result, const std::optional<std::string>& setupHeroUsername);
bool snapshotMatchesIdentity(const ImportWorkflowResult& result, const PokerIdentity& identity);

} // namespace oxa
