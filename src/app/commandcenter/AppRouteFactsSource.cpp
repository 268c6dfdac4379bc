/*
 * Collects what the coach is told of each screen from the account's settings, stores, services and
 * open activity controllers. Most methods only gather inputs and pass them to RouteFactsBuilder or
 * RouteActivityBuilder, which shape the result; the settings and onboarding facts are put together
 * here. Methods about an open activity return none when it is not open, while those for standing
 * screens, such as the dashboard or the library, give facts even when their inputs are missing.
 * The private readers for the hero name, the dashboard snapshot and the academy overview are
 * shared, so screens that use the same input agree on it.
 */
#include "app/commandcenter/AppRouteFactsSource.h"

#include "app/commandcenter/LeakDeepDiveController.h"
#include "app/commandcenter/StoredProfileReportCache.h"
#include "app/container/ServiceContainer.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/perception/RouteActivityBuilder.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/copy/AppVersionHeader.h"
#include "support/Text.h"

namespace oxa {

// Uses the same trimming as hasHero in AppCommandCenter::appState(), so the facts and the command
// checks agree on whether there is a hero.
std::optional<std::string> AppRouteFactsSource::heroName() const {
    return text::trimmedNonEmpty(center_->appModel().settings()->activeHeroUsername());
}

// Null when there is no store or no snapshot yet. The store keeps ownership, so callers use the
// pointer within one call and do not keep it.
const DashboardSnapshot* AppRouteFactsSource::dashboardSnapshot() const {
    const DashboardStore* store = center_->appModel().dashboardStore();
    return store && store->snapshot() ? store->snapshot().get() : nullptr;
}

std::optional<std::string> AppRouteFactsSource::mappedLessonID(const std::string& leakID) const {
    const auto& lessons = center_->services()->academyLessonIDByLeakID;
    const auto found = lessons.find(leakID);
    if (found == lessons.end()) return std::nullopt;
    return found->second;
}

// The access level follows isAdmin() at the moment of the call, so a change of session shows in
// the next overview. A missing service and a failed read both give none, and callers cannot tell
// the two apart.
std::optional<AcademyOverview> AppRouteFactsSource::academyOverview() const {
    const auto& academy = center_->services()->academyService;
    if (!academy) return std::nullopt;
    try {
        return academy->overview(isAdmin() ? AcademyLessonAccess::admin : AcademyLessonAccess::standard);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The snapshot and the store's error message are passed side by side, so an error can be reported
// with or without a snapshot. Without a store both are absent.
DashboardHomeFacts AppRouteFactsSource::dashboardFacts() const {
    const AppSettings& settings = *center_->appModel().settings();
    const DashboardStore* store = center_->appModel().dashboardStore();
    std::optional<std::string> folder;
    if (settings.handHistoryDirectory()) folder = settings.handHistoryDirectory()->string();
    std::optional<std::string> nextLesson;
    // The overview lives only as long as this if statement, so the title is copied out for use
    // below.
    if (const auto overview = academyOverview(); overview && overview->continueLesson)
        nextLesson = overview->continueLesson->title;
    return RouteFactsBuilder::dashboardFacts(dashboardSnapshot(), heroName(), folder,
                                             store ? store->errorMessage() : std::nullopt,
                                             center_->services()->leakCatalog, nextLesson);
}

// Without an analysis scope there is neither a format nor a report to look up, so the builder gets
// none for both.
PlayerProfileFacts AppRouteFactsSource::playerProfileFacts() const {
    const std::optional<AnalysisScope> scope = center_->appModel().settings()->analysisScope();
    if (!scope) return RouteFactsBuilder::playerProfileFacts(std::nullopt, std::nullopt);
    return RouteFactsBuilder::playerProfileFacts(scope->gameFormat, center_->profileReports().report(*scope));
}

// Takes the leak from the open deep dive when that shows the same leak, otherwise from the
// dashboard's prioritized list, otherwise leaves it empty. Drill availability, the mapped lesson
// and the guided session are worked out alike on each path.
LeakDeepDiveFacts AppRouteFactsSource::leakFacts(const std::string& leakID) const {
    const DashboardSnapshot* dashboard = dashboardSnapshot();
    const LeakCatalogService& catalog = center_->services()->leakCatalog;
    const auto availability = RouteFactsBuilder::drillAvailability(dashboard, leakID);
    const auto guided = center_->activeGuidedReviewSession();
    const LeakDeepDiveController* deepDive = center_->activities().deepDive();
    // A deep dive open on another leak must not lend its evidence: with one open on leak A, a
    // question about leak B goes on to the dashboard's list.
    if (deepDive && deepDive->leak().leakId == leakID) {
        // May still be empty while the evidence loads; the builder then gets the leak with a null
        // snapshot.
        const auto& snapshot = deepDive->snapshot();
        return RouteFactsBuilder::leakDeepDiveFacts(leakID, deepDive->leak(), snapshot ? &*snapshot : nullptr,
                                                    availability, catalog, mappedLessonID(leakID), guided);
    }
    std::optional<Leak> leak;
    if (dashboard)
        for (const PrioritizedLeak& prioritized : dashboard->prioritizedLeaks())
            if (prioritized.leak.leakId == leakID) {
                leak = prioritized.leak;
                break;
            }
    // The leak is still empty here if the dashboard does not list it. The null says that no deep
    // dive evidence goes with it.
    return RouteFactsBuilder::leakDeepDiveFacts(leakID, leak, nullptr, availability, catalog, mappedLessonID(leakID),
                                                guided);
}

std::optional<SessionReviewFacts> AppRouteFactsSource::sessionReviewFacts() const {
    const auto& review = center_->activities().sessionReview();
    if (!review) return std::nullopt;
    return RouteFactsBuilder::sessionReviewFacts(review->occurrence, review->sourceLeakID, review->sourceLeakName,
                                                 review->highlightedHandId);
}

// AppSnapshotSource compares these facts with the last ones told to decide whether a drill's
// notification counts, so a value that differs on every read would make each notification count.
std::optional<DrillFacts> AppRouteFactsSource::drillFacts() const {
    const DrillActivityController* drill = center_->activities().drill();
    if (!drill) return std::nullopt;
    // The timer is read at the instant the screen shows, so the facts agree with it.
    return RouteFactsBuilder::drillFacts(drill->attempt(), drill->leakDisplayName(), drill->decisionTable(),
                                         drill->currentTimerDate());
}

std::optional<ReplayFacts> AppRouteFactsSource::replayFacts() const {
    const ReplayActivity* replay = center_->activities().replay();
    if (!replay) return std::nullopt;
    const ReplayActivity::Origin& origin = replay->origin();
    // The guided session is looked up by the hand being replayed, whereas leakFacts() passes on
    // whichever session is active.
    return RouteFactsBuilder::replayFacts(
        replay->timeline(), replay->playback().state(), origin.decisionPointIndex, origin.sourceLeakID,
        origin.sourceLeakName, center_->activities().guidedReview().sessionShowingHandID(replay->timeline().hand.id));
}

std::optional<LessonFacts> AppRouteFactsSource::lessonFacts() const {
    const AcademyLessonController* lesson = center_->activities().lesson();
    if (!lesson) return std::nullopt;
    return RouteFactsBuilder::lessonFacts(lesson->progress(), lesson->selectedResponseIDs(), lesson->nextLessonID(),
                                          lesson->entryContext().relatedLeakID, lesson->service());
}

LessonFacts AppRouteFactsSource::academyFacts() const {
    std::optional<std::string> chapterTitle;
    const auto& chapterID = center_->activities().expandedChapterID();
    // The title needs an expanded chapter, a catalog and copy for that chapter; if one is missing
    // it stays empty and the facts are still built.
    if (chapterID && center_->services()->academyCatalog)
        if (const auto copy = center_->services()->academyCatalog->curriculum().copyForChapter(*chapterID))
            chapterTitle = copy->title;
    const std::optional<AcademyOverview> overview = academyOverview();
    // The pointer refers to a local, so it is good only for the length of this call.
    return RouteFactsBuilder::academyFacts(overview ? &*overview : nullptr, chapterTitle);
}

PlayLibraryFacts AppRouteFactsSource::playLibraryFacts() const {
    return RouteFactsBuilder::playLibraryFacts(dashboardSnapshot(), center_->services()->leakCatalog);
}

std::optional<PlaySessionFacts> AppRouteFactsSource::playFacts() const {
    const PlaySessionController* play = center_->activities().play();
    if (!play) return std::nullopt;
    return makePlaySessionFacts(*play);
}

SettingsFacts AppRouteFactsSource::settingsFacts(SettingsSection section) const {
    const AppSettings& settings = *center_->appModel().settings();
    const AppCommandEnvironment& environment = center_->environment();
    SettingsFacts facts;
    facts.section = std::string(rawValue(section));
    facts.heroUsername = heroName();
    facts.hasHandHistoryDirectory = settings.handHistoryDirectory().has_value();
    facts.liveConversationEnabled = settings.oxaLiveModeEnabled();
    facts.quickVoiceHotkeyEnabled = settings.oxaQuickVoiceShortcut().isEnabled;
    facts.memoryLearningEnabled = settings.oxaMemoryDreamingEnabled();
    // Memories are looked up by hero name, so without one the count keeps its default and the
    // repository is not asked.
    if (facts.heroUsername) {
        try {
            // Counts by hero, not by analysis scope, and leaves observations out, unlike
            // hasMemories in appState(). A hero with observations but no memories has a count of 0
            // while hasMemories can be true.
            facts.memoryCount = static_cast<int64_t>(
                center_->services()->userMemoryRepository->fetchActiveMemoriesForHero(*facts.heroUsername, std::nullopt).size());
        } catch (const std::exception&) {
            facts.memoryCount = 0;
        }
    }
    facts.crashReportingEnabled = environment.crashReportingEnabled();
    facts.usageAnalyticsEnabled = environment.usageAnalyticsEnabled();
    facts.textSize = std::string(rawValue(environment.textSize()));
    facts.appVersion = appVersionText();
    return facts;
}

// No session store means not an admin, which also makes academyOverview() ask with standard
// access.
bool AppRouteFactsSource::isAdmin() const {
    const SessionStore* session = center_->appModel().sessionStore();
    return session && session->isAdmin();
}

OnboardingFacts AppRouteFactsSource::onboardingFacts() const {
    const AppSettings& settings = *center_->appModel().settings();
    // Filled by position: the order hero, folder, completed must match the fields of
    // OnboardingFacts.
    return {heroName().has_value(), settings.handHistoryDirectory().has_value(), settings.hasCompletedOnboarding()};
}

// Read together with lessonFacts() by AppSnapshotSource: a difference in either makes a lesson's
// notification count. The drill, replay and practice session are paired in the same way.
std::optional<OxaSnapshotActivity> AppRouteFactsSource::lessonActivity() const {
    const AcademyLessonController* lesson = center_->activities().lesson();
    if (!lesson) return std::nullopt;
    return RouteActivityBuilder::lessonActivity(lesson->progress());
}

std::optional<OxaSnapshotActivity> AppRouteFactsSource::drillActivity() const {
    const DrillActivityController* drill = center_->activities().drill();
    if (!drill) return std::nullopt;
    return RouteActivityBuilder::drillActivity(drill->attempt());
}

std::optional<OxaSnapshotActivity> AppRouteFactsSource::replayActivity() const {
    const ReplayActivity* replay = center_->activities().replay();
    if (!replay) return std::nullopt;
    const ReplayPlaybackState& playback = replay->playback().state();
    // Pausing changes isPlaying while the index stays put, so it still shows as a different
    // activity.
    return RouteActivityBuilder::replayActivity(replay->id().string(), playback.currentIndex, playback.isPlaying);
}

std::optional<OxaSnapshotActivity> AppRouteFactsSource::playActivity() const {
    const PlaySessionController* play = center_->activities().play();
    if (!play) return std::nullopt;
    return RouteActivityBuilder::playActivity(*play);
}

std::optional<OxaSnapshotActivity> AppRouteFactsSource::sessionReviewActivity() const {
    const auto& review = center_->activities().sessionReview();
    if (!review) return std::nullopt;
    // Only the review's id goes in; the highlighted hand and the source leak are told through
    // sessionReviewFacts().
    return RouteActivityBuilder::sessionReviewActivity(review->id());
}

} // namespace oxa
