#pragma once

#include "application/coach/RouteFacts.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/drill/DrillAvailability.h"
#include "application/guidedreview/GuidedReviewSession.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/academy/AcademyOverview.h"
#include "domain/hand/GameFormat.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileReport.h"
#include "support/Uuid.h"

#include <optional>
#include <string>

namespace oxa {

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
// The Academy tab with no lesson open.
LessonFacts academyFacts(const AcademyOverview* overview, const std::optional<std::string>& expandedChapterTitle);
// The three practice personas and, with a snapshot, the leak practice focuses on.
PlayLibraryFacts playLibraryFacts(const DashboardSnapshot* snapshot, const LeakCatalogService& catalog);

} // namespace RouteFactsBuilder

} // namespace oxa
