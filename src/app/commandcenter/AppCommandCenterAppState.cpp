// The command center's app state: what the live stores of the account say, read before every
// availability check and for the coach's view of the screen.

#include "app/commandcenter/AppCommandCenter.h"

#include "support/Text.h"

namespace oxa {

// Starts from a default AppState and fills in what its sources can tell, so a missing store,
// closed activity or absent scope leaves plain defaults or false. Only the academy overview and
// the two repository reads are guarded against exceptions; anything else that throws reaches the
// caller. The settings are dereferenced without a check, so they must exist.
AppState AppCommandCenter::appState() const {
    AppState state;
    const AppSettings& settings = *appModel_.settings();
    const SessionStore* session = appModel_.sessionStore();
    const DashboardStore* dashboard = appModel_.dashboardStore();
    // Null both when there is no store and when the store has no snapshot yet. The pointer owns
    // nothing and is used only within this call.
    const DashboardSnapshot* snapshot = dashboard ? dashboard->snapshot().get() : nullptr;
    const bool hasSnapshot = snapshot != nullptr;

    state.route = routeStore().route();
    // One of the three is enough: with no overlay and an empty history, a route that is not a tab
    // root still allows going back.
    state.canGoBack = state.route.overlay.has_value() || !routeStore().history().empty() || !state.route.isTabRoot();
    state.isAdmin = session && session->isAdmin();
    state.hasHero = text::trimmedNonEmpty(settings.activeHeroUsername()).has_value();
    state.hasHandHistoryDirectory = settings.handHistoryDirectory().has_value();
    state.isImportScanning = activities_.settingsScreen().importWorkflow().isScanning();
    for (const PokerIdentity& identity : settings.pokerIdentities())
        state.pokerAccountChoices.push_back(
            {identity.id.rawValue.string(), identity.label + " (" + std::string(displayName(identity.site)) + ")"});
    if (settings.activePokerIdentityID()) state.selectedPokerAccountID = settings.activePokerIdentityID()->rawValue.string();
    // A hero name alone is enough, so this can be true while the leak lists below stay empty.
    state.hasAnalysis = state.hasHero || hasSnapshot;
    if (hasSnapshot) {
        const auto& leaks = snapshot->prioritizedLeaks();
        for (std::size_t index = 0; index < leaks.size(); ++index) {
            const std::string& leakId = leaks[index].leak.leakId;
            state.leakIDs.push_back(leakId);
            // Every prioritized leak goes into leakIDs, but the choices stop after the first six
            // in the same order: nine leaks give nine ids and choices for indexes 0 to 5.
            if (index < 6) state.leakChoices.push_back({leakId, services_->leakCatalog.displayName(leakId)});
        }
    }
    // The open deep dive: its leak at once, its evidence once its snapshot has loaded.
    if (const LeakDeepDiveController* deepDive = activities_.deepDive()) {
        state.deepDiveLeakID = deepDive->leak().leakId;
        if (const auto& deepDiveSnapshot = deepDive->snapshot()) {
            for (const LeakSessionOccurrence& session : deepDiveSnapshot->sessions)
                state.deepDiveSessionIDs.push_back(session.id.string());
            state.hasDeepDiveReviewHand = deepDiveSnapshot->latestReviewHandId.has_value();
            // Counts the list built from the review hand and the sessions together, so it need not
            // equal the number of deepDiveSessionIDs.
            state.deepDiveEvidenceCount = static_cast<int64_t>(
                GuidedReviewEvidence::evidence(deepDiveSnapshot->latestReviewHandId,
                                               deepDiveSnapshot->latestReviewDecisionPointIndex, deepDiveSnapshot->sessions)
                    .size());
        }
    }
    if (const auto& review = activities_.sessionReview())
        state.sessionReview = SessionReviewActivityState{review->id(), review->sourceLeakID};
    if (const ReplayActivity* replay = activities_.replay()) state.replay = replay->activityState();
    if (const PlaySessionController* play = activities_.play()) state.play = playActivityState(*play);
    if (const DrillActivityController* drill = activities_.drill()) state.drill = drill->activityState();
    if (const auto guided = activeGuidedReviewSession()) state.guidedReview = GuidedReviewActivityState::from(*guided);
    if (const AcademyLessonController* lesson = activities_.lesson()) state.lesson = lesson->activityState();
    if (const auto& academy = services_->academyService) {
        try {
            // Read before any academy field is set, so a throw here leaves all three at their
            // defaults.
            const AcademyOverview overview = academy->overview(lessonAccess());
            state.hasNextAcademyLesson = overview.continueLesson.has_value();
            state.hasAcademyOverview = true;
            for (const AcademyChapterSummary& chapter : overview.chapters) state.academyChapterIDs.push_back(chapter.id);
        } catch (const std::exception&) {
            // Without a readable overview the lesson openings are refused by their own rule.
        }
    }
    // An authenticated phase without a user does not count as signed in.
    state.isSignedIn = session && session->phase().isAuthenticated() && session->user().has_value();
    state.hasAccountManagement = environment_.accountManagementURL().has_value();
    state.isLiveConversationEnabled = settings.oxaLiveModeEnabled();
    state.isMemoryLearningEnabled = settings.oxaMemoryDreamingEnabled();
    if (const auto scope = settings.analysisScope()) {
        try {
            for (MemoryCategory category : allMemoryCategories) {
                // One category with a memory settles the question. A throw ends the loop as well:
                // the remaining categories are not tried and the observations decide.
                if (!services_->userMemoryRepository->fetchActiveMemoriesInScope(scope, category).empty()) {
                    state.hasMemories = true;
                    break;
                }
            }
        } catch (const std::exception&) {
            // Falls through to the observations.
        }
        // Observations are read only when no memory was found, and only whether the result is
        // empty matters.
        if (!state.hasMemories) {
            try {
                state.hasMemories =
                    !services_->oxaObservationRepository->fetchObservations(1, *scope, std::nullopt, std::nullopt)
                         .empty();
            } catch (const std::exception&) {
                state.hasMemories = false;
            }
        }
    }
    // Applied last, on the filled state, so nothing above can overwrite what it sets.
    state.applyAssistantControls(*assistantControls_);
    return state;
}

} // namespace oxa
