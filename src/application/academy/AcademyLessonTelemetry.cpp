/*
 * Turns lesson states and transitions into telemetry events, which are returned to the caller and
 * not sent from here. The one thing remembered between calls is the key of the last viewed step,
 * which keeps a redrawn or retried step from being reported as viewed again. Starting and
 * advancing both go through that check, so they update the key as well.
 */
#include "application/academy/AcademyLessonTelemetry.h"

namespace oxa {
namespace {

// Resumes and abandonments only ever name an unfinished step.
std::string unfinishedStepKind(const AcademyLessonSession& session) {
    // A session without a current step counts as explain.
    const auto step = session.currentStep();
    return std::string(rawValue(step && step->check ? AcademyLessonTelemetryStepKind::check
                                                    : AcademyLessonTelemetryStepKind::explain));
}

} // namespace

AcademyLessonTelemetryStepKind AcademyLessonTelemetry::stepKind(const AcademyLessonSession& session) {
    if (session.progress.phase == AcademyLessonPhase::done) return AcademyLessonTelemetryStepKind::complete;
    const auto step = session.currentStep();
    return step && step->check ? AcademyLessonTelemetryStepKind::check : AcademyLessonTelemetryStepKind::explain;
}

std::vector<AcademyLessonTelemetryEvent> AcademyLessonTelemetry::stepViewedEvents(const AcademyLessonSession& session) {
    const std::string kind(rawValue(stepKind(session)));
    const auto step = session.currentStep();
    const std::optional<std::string> stepID = step ? std::optional(step->id) : std::nullopt;
    // Typical keys are "check:s2" for a check and "complete:done" for a finished lesson without a
    // current step. Only the last key is kept, so returning to an earlier step is reported again.
    const std::string key = kind + ":" + stepID.value_or("done");
    if (key == viewedStepKey) return {};
    viewedStepKey = key;
    return {{AcademyLessonTelemetryEvent::StepViewed{session.definition.id, stepID, kind}}};
}

std::vector<AcademyLessonTelemetryEvent> AcademyLessonTelemetry::startEvents(const AcademyLessonSession& session,
                                                                             bool isNewAttempt,
                                                                             AcademyLessonEntrySource source) {
    // The view event comes before the start or resume event in the returned list.
    auto events = stepViewedEvents(session);
    if (isNewAttempt)
        events.push_back({AcademyLessonTelemetryEvent::Started{session.definition.id, source}});
    else
        events.push_back({AcademyLessonTelemetryEvent::Resumed{session.definition.id, source,
                                                               session.progress.answeredCount,
                                                               unfinishedStepKind(session)}});
    return events;
}

std::vector<AcademyLessonTelemetryEvent> AcademyLessonTelemetry::completionEvents(const AcademyCheckAnswerResult& result) {
    // An answer that doesn't master the lesson yields no event, so this can be called after any
    // answer.
    if (!result.didMasterLesson) return {};
    return {{AcademyLessonTelemetryEvent::Completed{result.session.definition.id, result.session.progress.answeredCount,
                                                    result.session.progress.correctCount}}};
}

// Needs the progress from both sides of the move: the missed check is read from the state before
// it, the step now in view from the state after it.
std::vector<AcademyLessonTelemetryEvent> AcademyLessonTelemetry::advanceEvents(const AcademySessionProgress& before,
                                                                               const AcademySessionProgress& after) {
    std::vector<AcademyLessonTelemetryEvent> events;
    const auto step = before.session().currentStep();
    if (before.checkFeedback() && !before.checkFeedback()->isCorrect && before.pendingSessionAfterFeedback() && step)
        events.push_back({AcademyLessonTelemetryEvent::CheckRetried{
            before.session().definition.id, step->id, before.pendingSessionAfterFeedback()->progress.answeredCount}});
    // When a retry stays on the same check, the viewed key is unchanged and only the retry event
    // is returned.
    for (auto& event : stepViewedEvents(after.session())) events.push_back(std::move(event));
    return events;
}

std::vector<AcademyLessonTelemetryEvent> AcademyLessonTelemetry::abandonEvents(const AcademySessionProgress& state) {
    if (state.session().progress.phase == AcademyLessonPhase::done) return {};
    // With the last answer's feedback still on screen, the session itself isn't done yet but the
    // pending one is. Leaving at that point is not an abandonment.
    if (state.pendingSessionAfterFeedback() &&
        state.pendingSessionAfterFeedback()->progress.phase == AcademyLessonPhase::done)
        return {};
    return {{AcademyLessonTelemetryEvent::Abandoned{state.session().definition.id,
                                                    state.session().progress.answeredCount,
                                                    unfinishedStepKind(state.session())}}};
}

} // namespace oxa
