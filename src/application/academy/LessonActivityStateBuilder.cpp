/*
 * Turns a lesson session's progress and the player's current selection into one flat value that
 * says what can be acted on. Identity, phase and hint fields are filled for every session; the
 * answer fields are added only when the progress has a current check.
 */
#include "application/academy/LessonActivityStateBuilder.h"

namespace oxa {

LessonActivityState LessonActivityStateBuilder::build(const AcademySessionProgress& progress,
                                                      const std::vector<std::string>& selectedResponseIDs,
                                                      bool hasNextLesson) {
    const auto& session = progress.session();
    LessonActivityState state;
    state.attemptID = session.progress.attemptID.string();
    state.lessonID = session.definition.id;
    state.stepID = progress.currentStepID();
    state.phase = progress.screenPhase();
    state.hasHint = progress.isHintAvailable();
    state.isHintRevealed = progress.isHintVisible();
    state.hasNextLesson = hasNextLesson;
    state.personalization = session.definition.personalization;
    const auto check = progress.currentCheck();
    // With no check to answer, the choice and submit fields keep the defaults of
    // LessonActivityState.
    if (!check) return state;
    const bool inCheck = state.phase == AcademyLessonScreenPhase::check;
    switch (check->kind) {
    case AcademyCheckKind::multipleSelection:
        state.collectsChoices = true;
        state.canSubmit = inCheck && !selectedResponseIDs.empty();
        break;
    case AcademyCheckKind::sequence:
        state.collectsChoices = true;
        // Only the number of ids is compared, not the ids themselves: with 4 responses, 3 selected
        // ids cannot be submitted and 4 can.
        state.canSubmit = inCheck && selectedResponseIDs.size() == check->responses.size();
        break;
    default: break;
    }
    if (inCheck) {
        const auto stepCopy = session.currentStepCopy();
        for (const auto& response : check->responses) {
            // The id stays as the label when the step has no copy or its copy has no entry for
            // this response.
            std::string label = response.id;
            if (stepCopy)
                if (const auto it = stepCopy->responseLabels.find(response.id); it != stepCopy->responseLabels.end())
                    label = it->second;
            state.choices.push_back({response.id, label});
        }
    }
    return state;
}

} // namespace oxa
