/*
 * Describes an open lesson, drill, replay, play session or review as one common activity record,
 * with a key built by joining the parts that identify its state. The builders read the live
 * progress or controller, or plain values handed to them, and change nothing. Route dispatch is
 * separate: it picks the source method that fits the detail's type and does not call the builders
 * itself.
 */
#include "application/coach/perception/RouteActivityBuilder.h"

#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/practice/PlaySessionController.h"
#include "support/Overloaded.h"

#include <fmt/format.h>

namespace oxa::RouteActivityBuilder {

namespace {
OxaActivityPersonalization lessonActivityPersonalization(AcademyLessonPersonalization personalization) {
    switch (personalization) {
    case AcademyLessonPersonalization::deliveryOnly:
        return OxaActivityPersonalization::deliveryOnly;
    case AcademyLessonPersonalization::playerConnected:
        return OxaActivityPersonalization::playerConnected;
    }
    // Reached only by a value that matches neither case; it is then treated as delivery only.
    return OxaActivityPersonalization::deliveryOnly;
}
} // namespace

OxaSnapshotActivity lessonActivity(const AcademySessionProgress& progress) {
    const AcademyLessonSession& session = progress.session();
    const std::string attemptID = session.progress.attemptID.string();
    const std::string stepID = progress.currentStepID();
    const std::string phase(rawValue(progress.screenPhase()));
    // For attempt a1, step s3 and two answers the key starts with a1:s3 and ends with 2, so
    // another answer changes it even when step and phase stay the same.
    return {OxaActivityKind::lesson,
            attemptID,
            phase,
            stepID,
            fmt::format("{}:{}:{}:{}", attemptID, stepID, phase, session.progress.answeredCount),
            lessonActivityPersonalization(session.definition.personalization)};
}

OxaSnapshotActivity drillActivity(const DrillAttempt& attempt) {
    const DrillSessionProgress& progress = attempt.progress();
    const std::string sessionID = progress.session().id.string();
    const std::string phase(rawValue(RouteFactsBuilder::drillPhase(progress)));
    // Stays empty when there is no scenario at the current index; only the key then says
    // "summary", while the step id itself remains none.
    std::optional<std::string> stepID;
    if (const DrillScenario* scenario = progress.scenarioAtIndex()) stepID = scenario->id.string();
    return {OxaActivityKind::drill, sessionID, phase, stepID,
            fmt::format("{}:{}:{}", sessionID, stepID.value_or("summary"), phase), std::nullopt};
}

// Playing or paused shows in the phase but not in the key: replay r1 at step 4 has the key r1:4 in
// both cases, so pausing does not count as a new state.
OxaSnapshotActivity replayActivity(const std::string& replayID, int64_t stepIndex, bool isPlaying) {
    return {OxaActivityKind::replay,      replayID, isPlaying ? "playing" : "paused", fmt::format("{}", stepIndex),
            fmt::format("{}:{}", replayID, stepIndex), std::nullopt};
}

OxaSnapshotActivity playActivity(const PlaySessionController& controller) {
    const std::string sessionID = controller.sessionID().string();
    const HUForwardPlayEngine& engine = controller.engine();
    // Completing a hand changes the key before the hand number moves on: session p1 goes from
    // p1:7:false to p1:7:true during hand 7.
    const bool isComplete = engine.completedHand.has_value();
    return {OxaActivityKind::play,
            sessionID,
            isComplete ? "between_hands" : "playing",
            fmt::format("{}", engine.handNumber),
            fmt::format("{}:{}:{}", sessionID, engine.handNumber, isComplete ? "true" : "false"),
            std::nullopt};
}

// Phase and step are fixed, so the key stays the same for as long as the same review is open.
OxaSnapshotActivity sessionReviewActivity(const std::string& reviewID) {
    return {OxaActivityKind::review, reviewID, "reviewing", std::nullopt, reviewID, std::nullopt};
}

std::optional<OxaSnapshotActivity> activityForRoute(const AppRoute::Detail& detail, const RouteActivitySource& source) {
    using Detail = AppRoute::Detail;
    using Activity = std::optional<OxaSnapshotActivity>;
    // The generic lambda takes every detail type without a line of its own, since an exact
    // non-template match is preferred. A new detail kind with an activity therefore compiles
    // without a change here, but gives none until it gets its own line.
    return std::visit(Overloaded{
                          [&](const Detail::Review&) { return source.sessionReviewActivity(); },
                          [&](const Detail::Drill&) { return source.drillActivity(); },
                          [&](const Detail::Replay&) { return source.replayActivity(); },
                          [&](const Detail::Lesson&) { return source.lessonActivity(); },
                          [&](const Detail::PlaySession&) { return source.playActivity(); },
                          [](const auto&) { return Activity(); },
                      },
                      detail.value);
}

} // namespace oxa::RouteActivityBuilder
