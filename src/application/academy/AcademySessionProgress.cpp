/*
 * Carries one lesson screen from step to step. Answering a check keeps the answered session on
 * show beside its feedback and parks the resulting session, which advancing or continuing then
 * swaps in. Each replacement of the session goes through adopt, which also drops the old feedback
 * and derives the hint flags again from the progress.
 */
#include "application/academy/AcademySessionProgress.h"

namespace oxa {
namespace {

bool currentHintRevealed(const AcademyLessonSession& session) {
    const auto step = session.currentStep();
    return step && session.progress.revealedHintCheckIDs.count(step->id) > 0;
}

} // namespace

AcademySessionProgress::AcademySessionProgress(AcademyLessonSession session) { adopt(std::move(session)); }

void AcademySessionProgress::adopt(AcademyLessonSession session) {
    session_ = std::move(session);
    pending_.reset();
    checkFeedback_.reset();
    // Both flags follow the reveals recorded in the progress, so a lesson reopened after a reveal
    // shows the hint again and its next answer still counts as hinted.
    isHintVisible_ = didUseHintForCurrentCheck_ = currentHintRevealed(session_);
}

std::optional<AcademyCheckDefinition> AcademySessionProgress::currentCheck() const {
    const auto step = session_.currentStep();
    if (!step) return std::nullopt;
    return step->check;
}

std::string AcademySessionProgress::currentStepID() const {
    const auto step = session_.currentStep();
    return step ? step->id : "done";
}

AcademyLessonScreenPhase AcademySessionProgress::screenPhase() const {
    if (isComplete()) return AcademyLessonScreenPhase::done;
    // Tested before the check, because session_ still stands on the answered check while feedback
    // is showing.
    if (checkFeedback_) return AcademyLessonScreenPhase::feedback;
    if (currentCheck()) return AcademyLessonScreenPhase::check;
    return AcademyLessonScreenPhase::teach;
}

bool AcademySessionProgress::isHintAvailable() const {
    if (isComplete() || checkFeedback_ || !currentCheck()) return false;
    const auto stepCopy = session_.currentStepCopy();
    return stepCopy && stepCopy->hint;
}

double AcademySessionProgress::progressFraction() const {
    if (isComplete()) return 1;
    const auto steps = session_.definition.steps.size();
    // Index 1 of 4 steps gives 0.25; a lesson without steps divides by 1 instead of 0.
    return static_cast<double>(session_.progress.phaseIndex) / static_cast<double>(steps == 0 ? 1 : steps);
}

void AcademySessionProgress::advance(const AcademyService& service) {
    if (pending_) {
        // The parked session moves into adopt's by-value parameter first, so the reset of pending_
        // inside adopt cannot destroy it.
        adopt(std::move(*pending_));
        return;
    }
    adopt(service.advance(session_));
}

void AcademySessionProgress::continueAfterFeedback() {
    if (pending_) adopt(std::move(*pending_));
}

AcademyCheckAnswerResult AcademySessionProgress::answer(const std::vector<std::string>& responseIDs,
                                                        const AcademyService& service) {
    if (checkFeedback_ || isComplete() || !currentCheck())
        throw AcademyServiceError::invalidSession("there is no open check to answer.");
    auto result = service.answerCheck(responseIDs, session_, didUseHintForCurrentCheck_);
    checkFeedback_ = result.evaluation;
    pending_ = result.session;
    return result;
}

void AcademySessionProgress::revealHint(const AcademyService& service) {
    const auto stepCopy = session_.currentStepCopy();
    if (checkFeedback_ || isHintVisible_ || !currentCheck() || !stepCopy || !stepCopy->hint)
        throw AcademyServiceError::invalidSession("there is no hidden hint for the current check.");
    // The hint becomes visible only if the returned progress lists the current step among its
    // revealed hints.
    adopt(service.revealHint(session_));
}

} // namespace oxa
