/*
 * Decides whether an account starts in onboarding, and turns the end of the flow into a stored
 * completion and a destination. At start, resolveStartup first seeds memories from the stored
 * profile, then applies the decider to the stored flag, the session count and the hero name. At
 * the end, finish works out the destination before anything is written, and the stored intent and
 * scope are derived from it. The stored completed flag guards both finish and saveStatedProfile,
 * so answers are not overwritten once onboarding is done.
 */
#include "application/onboarding/OnboardingCompletionWorkflow.h"

#include "application/memory/StatedProfileMemory.h"
#include "domain/identity/HeroNames.h"
#include "support/Log.h"

namespace oxa {
namespace {

std::shared_ptr<spdlog::logger> onboardingLogger() { return log::category("Onboarding"); }

// The profile as onboarding stores it: from onboarding, and dated when it holds an answer (the
// stored capture date first, so re-answering keeps the first date).
StatedPlayerProfile normalised(StatedPlayerProfile profile, const std::optional<OnboardingPreferences>& stored,
                               Date now) {
    const bool answered = !profile.isEmpty();
    // The date is chosen in order: the profile's own, the stored one, then now. A profile answered
    // again today without a date, with the first of May stored, keeps the first of May. An empty
    // profile gets no date but still has its source set.
    if (answered && !profile.capturedAt && stored) profile.capturedAt = stored->statedProfile.capturedAt;
    profile.source = StatedPlayerProfile::Source::onboarding;
    if (answered && !profile.capturedAt) profile.capturedAt = now;
    return profile;
}

std::optional<DashboardSnapshot> snapshotOf(const std::optional<ImportWorkflowResult>& latestImport) {
    return latestImport ? latestImport->snapshot : std::nullopt;
}

} // namespace

StartupRoute StartupExperienceDecider::route(const StartupExperienceSnapshot& snapshot) const {
    if (snapshot.hasCompletedOnboarding) return StartupRoute::main;
    // Both facts are needed: three sessions without a hero name, or a hero name with no sessions,
    // still lead to onboarding.
    if (snapshot.importedSessionCount > 0 && snapshot.hasCommittedHero) return StartupRoute::main;
    return StartupRoute::onboarding;
}

bool OnboardingCompletionWorkflow::resolveStartup(const std::optional<std::string>& heroUsername,
                                                  std::optional<int64_t> importedSessionCount) const {
    // The result is ignored on purpose: whether memories were seeded has no bearing on the route.
    seedStatedProfileMemoryIfNeeded(heroUsername);
    const OnboardingPreferences stored = preferences->onboardingPreferences();
    const StartupExperienceSnapshot snapshot{stored.hasCompletedOnboarding, importedSessionCount.value_or(0),
                                             nonEmptyTrimmed(heroUsername).has_value()};
    const StartupRoute route = StartupExperienceDecider{}.route(snapshot);
    // Once the flag is stored, it decides later starts alone, even if the session count is then
    // absent or zero.
    if (route == StartupRoute::main && !stored.hasCompletedOnboarding) {
        try {
            preferences->markOnboardingCompleted();
        } catch (const std::exception& error) {
            // This start still shows the main screens; the next one decides again.
            onboardingLogger()->warn("Onboarding could not be marked complete: {}", error.what());
        }
    }
    return route == StartupRoute::main;
}

bool OnboardingCompletionWorkflow::seedStatedProfileMemoryIfNeeded(const std::optional<std::string>& heroUsername) const {
    OnboardingPreferences stored;
    try {
        stored = preferences->onboardingPreferences();
    } catch (const std::exception& error) {
        onboardingLogger()->warn("Stated-profile memories not seeded: {}", error.what());
        return false;
    }
    // None of these exits sets the seeded flag, so an account that has no answers yet, or no
    // repository at hand, can still be seeded by a later call.
    if (stored.hasSeededMemory || stored.statedProfile.isEmpty() || !memories) return false;
    // Seeding comes before marking: a seed that reports failure leaves the flag unset and is tried
    // again. If only the marking fails, the next call seeds the same profile once more.
    if (!StatedProfileMemory::seed(stored.statedProfile, nonEmptyTrimmed(heroUsername), *memories, now())) return false;
    try {
        preferences->markOnboardingMemorySeeded();
        return true;
    } catch (const std::exception& error) {
        onboardingLogger()->warn("Stated-profile memories not marked as seeded: {}", error.what());
        return false;
    }
}

OnboardingDestination OnboardingCompletionWorkflow::finish(const OnboardingFinishRequest& request) const {
    const OnboardingDestination destination = this->destination(request);
    const OnboardingPreferences stored = preferences->onboardingPreferences();
    // A repeated finish still gets its destination, but writes no profile, seeds no memories and
    // records no telemetry.
    if (stored.hasCompletedOnboarding) return destination;

    const StatedPlayerProfile profile = normalised(request.profile, stored, now());
    // False without a repository. The result travels in the completion below, so that the seeding
    // at a later start can tell whether the work is still to be done.
    const bool memorySeeded =
        memories && StatedProfileMemory::seed(profile, nonEmptyTrimmed(request.selectedHeroUsername), *memories, now());

    OnboardingCompletion completion;
    // The intent follows the destination, not request.intent: a player who answered learn but
    // chose to review a leak ends at the leak or the dashboard, and is stored as importHands.
    const bool toAcademy = std::holds_alternative<OnboardingDestination::Academy>(destination.value);
    completion.intent = toAcademy ? OnboardingIntent::learn : OnboardingIntent::importHands;
    completion.statedProfile = profile;
    completion.memorySeeded = memorySeeded;
    // Three outcomes: switched off stores false, switched on and available stores true, and
    // switched on but unavailable stays absent.
    if (!request.memoryLearningEnabled) {
        completion.memoryLearningEnabled = false;
    } else if (request.memoryLearningAvailable) {
        completion.memoryLearningEnabled = true;
    }
    if (const auto* review = std::get_if<OnboardingDestination::LeakReview>(&destination.value))
        completion.selectedScope = review->scope;
    preferences->completeOnboarding(completion);

    // Calling an empty std::function would throw, after the completion is already stored, so
    // telemetry is optional. Deferred is recorded just for a postponed import, and Completed comes
    // last.
    if (record) {
        record({OnboardingTelemetryEvent::StatedProfileFinished{profile.answeredCount()}});
        record({OnboardingTelemetryEvent::StepCompleted{OnboardingTelemetryStep::profile}});
        if (std::holds_alternative<OnboardingDestination::DeferredImport>(destination.value))
            record({OnboardingTelemetryEvent::Deferred{OnboardingTelemetryStep::importData}});
        record({OnboardingTelemetryEvent::Completed{completion.intent}});
    }
    return destination;
}

StatedPlayerProfile OnboardingCompletionWorkflow::saveStatedProfile(const StatedPlayerProfile& profile) const {
    // A failed read leaves this empty and the save is still attempted; an undated profile with
    // answers is then dated now, since no stored date is known.
    std::optional<OnboardingPreferences> stored;
    try {
        stored = preferences->onboardingPreferences();
    } catch (const std::exception& error) {
        onboardingLogger()->warn("Onboarding preferences not read before saving the stated profile: {}", error.what());
    }
    if (stored && stored->hasCompletedOnboarding) return stored->statedProfile;
    StatedPlayerProfile saved = normalised(profile, stored, now());
    try {
        preferences->saveStatedProfile(saved);
    } catch (const std::exception& error) {
        onboardingLogger()->warn("Stated profile not saved: {}", error.what());
    }
    // Returned even when the save failed, so the caller goes on with the normalised answers.
    return saved;
}

OnboardingDestination OnboardingCompletionWorkflow::destination(const OnboardingFinishRequest& request) const {
    // A leak review takes precedence over the intent. It needs a leak, a snapshot and that
    // snapshot's scope; if one is missing, the player lands on the dashboard.
    if (request.action == OnboardingFinishRequest::Action::reviewLeak) {
        const std::optional<std::string> leakID = reviewLeakID(comparison(request.profile, request.latestImport));
        const std::optional<DashboardSnapshot> snapshot = snapshotOf(request.latestImport);
        if (!leakID || !snapshot || !snapshot->scope) return {OnboardingDestination::Dashboard{}};
        return {OnboardingDestination::LeakReview{*leakID, *snapshot->scope}};
    }
    // Learning wins over any import. An absent intent is handled like importHands: a usable import
    // leads to the dashboard, none or an unusable one to the deferred import.
    if (request.intent == OnboardingIntent::learn) return {OnboardingDestination::Academy{}};
    if (!request.latestImport) return {OnboardingDestination::DeferredImport{}};
    if (isUsableOnboardingImport(*request.latestImport, request.setupHeroUsername))
        return {OnboardingDestination::Dashboard{}};
    return {OnboardingDestination::DeferredImport{}};
}

StatedProfileComparison::Result OnboardingCompletionWorkflow::comparison(
    const StatedPlayerProfile& profile, const std::optional<ImportWorkflowResult>& latestImport) const {
    // Without a catalog there is nothing to compare against; reviewLeakID then gives none and a
    // leak review ends at the dashboard.
    if (!leakCatalog) return StatedProfileComparison::InsufficientData{};
    return StatedProfileComparison::compare(profile, snapshotOf(latestImport), *leakCatalog);
}

std::optional<std::string> reviewLeakID(const StatedProfileComparison::Result& result) {
    if (const auto* match = std::get_if<StatedProfileComparison::Match>(&result)) return match->leakID;
    if (const auto* mismatch = std::get_if<StatedProfileComparison::Mismatch>(&result)) return mismatch->actualLeakID;
    return std::nullopt;
}

bool snapshotMatchesIdentity(const ImportWorkflowResult& result, const PokerIdentity& identity) {
    // A snapshot without a scope matches no identity, and only the id is compared.
    return result.snapshot && result.snapshot->scope && result.snapshot->scope->pokerIdentityID == identity.id;
}

bool isUsableOnboardingImport(const ImportWorkflowResult& result, const std::optional<std::string>& setupHeroUsername) {
    // When the import carries an identity, its id decides and the set-up name is not looked at;
    // the name counts only without one.
    if (result.pokerIdentity) {
        if (!snapshotMatchesIdentity(result, *result.pokerIdentity)) return false;
    } else {
        // The snapshot's name as stored, untrimmed: only an exact match counts.
        const std::optional<std::string> snapshotHero = result.snapshot ? result.snapshot->heroUsername : std::nullopt;
        // Two absent names compare equal, so an import without a snapshot can get past this test;
        // the last line then rejects it.
        if (snapshotHero != nonEmptyTrimmed(setupHeroUsername)) return false;
    }
    return result.snapshot && result.snapshot->importedSessions > 0;
}

} // namespace oxa
