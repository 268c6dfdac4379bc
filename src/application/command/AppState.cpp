/*
 * Turns live objects into the plain values of the command snapshot and reads back which activity
 * is on screen. The route picks one activity record, and its id is what a command's "activityID"
 * can be compared with. Guided review and the coach's controls are copied in as readings at one
 * moment, so later changes to them do not show here.
 */
#include "application/command/AppState.h"

#include "application/coach/contract/OxaAssistantControls.h"
#include "application/guidedreview/GuidedReviewSession.h"
#include "support/Overloaded.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<DrillActivityState::Phase, 3> drillPhaseTable{{
    {DrillActivityState::Phase::question, "question"},
    {DrillActivityState::Phase::feedback, "feedback"},
    {DrillActivityState::Phase::summary, "summary"},
}};
} // namespace

std::string_view rawValue(DrillActivityState::Phase phase) { return raw::valueOf(drillPhaseTable, phase); }
std::optional<DrillActivityState::Phase> drillActivityPhaseFromRaw(std::string_view raw) {
    return raw::caseOf(drillPhaseTable, raw);
}

// The cast is needed because braces reject the narrowing from size_t to int64_t.
GuidedReviewActivityState GuidedReviewActivityState::from(const GuidedReviewSession& session) {
    return {session.id.string(), session.leakID, std::string(rawValue(session.phase)), session.evidenceIndex,
            static_cast<int64_t>(session.evidence.size())};
}

std::optional<std::string> AppState::routeActivityID() const {
    using D = AppRoute::Detail;
    // The route decides, not which records are filled: with a replay on screen and a drill still
    // recorded, the replay's id is returned. The last handler takes every other detail, so a new
    // activity screen yields none until it gets its own.
    return std::visit(Overloaded{
                          [&](const D::Review&) { return sessionReview ? std::optional(sessionReview->sessionID) : std::nullopt; },
                          [&](const D::Drill&) { return drill ? std::optional(drill->attemptID) : std::nullopt; },
                          [&](const D::Replay&) { return replay ? std::optional(replay->activityID) : std::nullopt; },
                          [&](const D::Lesson&) { return lesson ? std::optional(lesson->attemptID) : std::nullopt; },
                          [&](const D::PlaySession&) { return play ? std::optional(play->sessionID) : std::nullopt; },
                          [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                      },
                      route.detail.value);
}

void AppState::applyAssistantControls(const OxaAssistantControls& controls) {
    participation = controls.participation();
    isMuted = controls.isLiveMuted();
    isSpeaking = controls.isSpeaking();
    // A pointer cast gives null on a mismatch instead of throwing; types derived from the no-op
    // one also count as unavailable.
    isAssistantAvailable = dynamic_cast<const NoopOxaAssistantControls*>(&controls) == nullptr;
}

} // namespace oxa
