#pragma once

#include "application/academy/AcademySessionProgress.h"
#include "application/coach/contract/OxaSnapshotActivity.h"
#include "application/coach/perception/RouteActivitySource.h"
#include "application/drill/DrillAttempt.h"
#include "application/navigation/AppRoute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

class PlaySessionController;

// The coach's view of the open learning activity: its kind, identity, phase, step and an
// attempt key naming the exact state the learner is in. The key changes with the step, the
// phase or the count it holds and with nothing else, so a redraw never makes the coach take a
// turn again. Pure functions.
namespace RouteActivityBuilder {

// Key: attempt id : step id or "done" : phase : answered count.
OxaSnapshotActivity lessonActivity(const AcademySessionProgress& progress);
// Key: session id : scenario id or "summary" : phase.
OxaSnapshotActivity drillActivity(const DrillAttempt& attempt);
// Key: replay id : step index.
OxaSnapshotActivity replayActivity(const std::string& replayID, int64_t stepIndex, bool isPlaying);
// Key: session id : hand number : whether the hand is complete.
OxaSnapshotActivity playActivity(const PlaySessionController& controller);
// Key: the review id itself.
OxaSnapshotActivity sessionReviewActivity(const std::string& reviewID);

// The activity the route's detail shows, asked of the source, which reports what is actually
// open: the detail's own ids and step are never read. Screens without an activity give none.
std::optional<OxaSnapshotActivity> activityForRoute(const AppRoute::Detail& detail, const RouteActivitySource& source);

} // namespace RouteActivityBuilder

} // namespace oxa
