#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "application/coach/perception/RouteFacts.h"
#include "application/command/AppState.h"
#include "application/command/CommandChoice.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/drill/DrillAttempt.h"
#include "application/drill/DrillAvailability.h"
#include "application/guidedreview/GuidedReviewSession.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/replay/ReplayPlaybackState.h"
#include "application/replay/ReplayTimeline.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/academy/AcademyOverview.h"
#include "domain/hand/GameFormat.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileReport.h"
#include "domain/table/GameState.h"
#include "domain/table/ReplayTableState.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

class AcademyService;
class LeakCatalogService;

// Fills the facts records of the analysis screens from values the route facts source hands
// over. Pure: never reads storage, never fails; what is missing becomes an absent optional, an
// empty list, zero or a fixed placeholder. Decides which leak leads, how long each list is and
// how numbers are rounded.
namespace RouteFactsBuilder {

// The value times 10^decimals rounded half away from zero, divided back; NaN and infinities
// pass through unchanged.
double rounded(double value, int decimals);

LeakSummaryFacts leakSummary(const Leak& leak, const std::optional<DrillAvailability>& drillAvailability,
                             const LeakCatalogService& catalog);
// The drill availability the dashboard snapshot holds for a leak; none without either.
std::optional<DrillAvailability> drillAvailability(const DashboardSnapshot* snapshot, const std::string& leakId);

DashboardHomeFacts dashboardFacts(const DashboardSnapshot* snapshot, const std::optional<std::string>& heroName,
                                  const std::optional<std::string>& handHistoryDirectory,
                                  const std::optional<std::string>& errorMessage, const LeakCatalogService& catalog,
                                  const std::optional<std::string>& nextLessonTitle);
PlayerProfileFacts playerProfileFacts(const std::optional<GameFormat>& format,
                                      const std::optional<PlayerProfileReport>& report);
LeakDeepDiveFacts leakDeepDiveFacts(const std::string& leakID, const std::optional<Leak>& leak,
                                    const LeakDeepDiveSnapshot* snapshot,
                                    const std::optional<DrillAvailability>& drillAvailability,
                                    const LeakCatalogService& catalog, const std::optional<std::string>& mappedLessonID,
                                    const std::optional<GuidedReviewSession>& guidedReview);
GuidedReviewFacts guidedReviewFacts(const GuidedReviewSession& session);
SessionReviewFacts sessionReviewFacts(const LeakSessionOccurrence& occurrence,
                                      const std::optional<std::string>& sourceLeakID,
                                      const std::optional<std::string>& sourceLeakName,
                                      const std::optional<Uuid>& highlightedHandID);
// The activity screens. The drill's phase, its answer choices and the decision table of a
// replayed hand are also what the drill commands act on: one rule for the coach and the screen.

// Summary once every question is left (or none is current), feedback while an answer shows,
// else question.
DrillActivityState::Phase drillPhase(const DrillSessionProgress& progress);
// The current question's offered actions that are choices, in stored order; empty outside the
// question phase.
std::vector<CommandChoice> drillAnswerChoices(const DrillSessionProgress& progress);
DrillFacts drillFacts(const DrillAttempt& attempt, const std::string& leakDisplayName,
                      const std::optional<ReplayTableState>& decisionTable, Date now);
// The verdict on the answer shown; none outside the feedback phase.
std::optional<DrillFacts::Result> drillResultFacts(DrillActivityState::Phase phase, const DrillScenario* scenario,
                                                   const DrillSessionProgress& progress);
ReplayFacts replayFacts(const ReplayTimeline& timeline, const ReplayPlaybackState& playback,
                        std::optional<int64_t> decisionPointIndex, const std::optional<std::string>& sourceLeakID,
                        const std::optional<std::string>& sourceLeakName,
                        const std::optional<GuidedReviewSession>& guidedReview);
// The table as the hero faced the decision: only the hero acting, no other player's cards. A
// decision step outside the timeline gives the first step's table; an empty timeline none.
std::optional<ReplayTableState> decisionTable(std::optional<int64_t> decisionPointIndex, const ReplayTimeline& timeline);
// The replay's table as a game state: players by seat, the first active one acting.
GameState gameState(const ReplayTableState& table);
VisibleTableFacts visibleTableFacts(const ReplayTableState& table, TablePotDisplay potDisplay);
// The open lesson; `entryRelatedLeakID` is the leak the lesson was opened for.
LessonFacts lessonFacts(const AcademySessionProgress& progress, const std::vector<std::string>& selectedResponseIDs,
                        const std::optional<std::string>& nextLessonID,
                        const std::optional<std::string>& entryRelatedLeakID, const AcademyService& service);
// The Academy tab with no lesson open.
LessonFacts academyFacts(const AcademyOverview* overview, const std::optional<std::string>& expandedChapterTitle);
// The three practice personas and, with a snapshot, the leak practice focuses on.
PlayLibraryFacts playLibraryFacts(const DashboardSnapshot* snapshot, const LeakCatalogService& catalog);

} // namespace RouteFactsBuilder

} // namespace oxa
