/*
 * Runs one drill attempt: it checks whether a step is allowed, passes it to the progress and keeps
 * the question's clock in line with the outcome. Refusals are thrown before any state changes, so
 * a refused step leaves the attempt as it was. After a change, syncDecisionTimer derives from the
 * pause switch and the current scenario whether the clock runs. The screen methods at the end only
 * read that state.
 */
#include "application/drill/DrillAttempt.h"

#include <cmath>

namespace oxa {

namespace {

constexpr const char* atSummaryReason = "The drill is already at the summary.";

} // namespace

DrillDecisionTimer DrillDecisionTimer::make(int limitSeconds, Date startedAt, double accumulatedPausedDuration,
                                            std::optional<Date> pausedAt) {
    if (limitSeconds < 1) limitSeconds = 1;
    // NaN needs its own test because NaN < 0 is false and would slip through.
    if (std::isnan(accumulatedPausedDuration) || accumulatedPausedDuration < 0) accumulatedPausedDuration = 0;
    return {limitSeconds, startedAt, accumulatedPausedDuration, pausedAt};
}

int DrillDecisionTimer::remainingSeconds(Date now) const {
    const Date reference = pausedAt ? *pausedAt : now;
    // Time stood still is taken off the wall time. With a limit of 30, a start at 0, 5 seconds
    // paused and now at 17.8, elapsed is 12.8, floored to 12, which leaves 18.
    double elapsed = reference.secondsSince(startedAt) - accumulatedPausedDuration;
    // Written as a negated comparison so that NaN becomes 0 along with a time before the start.
    if (!(elapsed > 0)) elapsed = 0;
    const double remaining = static_cast<double>(limitSeconds) - std::floor(elapsed);
    return remaining > 0 ? static_cast<int>(remaining) : 0;
}

void DrillDecisionTimer::setPaused(bool paused, Date now) {
    if (paused) {
        if (!pausedAt) pausedAt = now;
        return;
    }
    if (!pausedAt) return;
    // A time earlier than the stop adds nothing, so the paused total cannot shrink.
    const double stood = now.secondsSince(*pausedAt);
    if (stood > 0) accumulatedPausedDuration += stood;
    pausedAt.reset();
}

// The limit is read from progress_, since session has been moved from by then; this needs
// progress_ declared before decisionTimer_.
DrillAttempt::DrillAttempt(DrillSession session, Date now)
    : progress_(std::move(session)),
      decisionTimer_(DrillDecisionTimer::make(progress_.session().decisionTimeLimitSeconds(), now)) {}

DrillResult DrillAttempt::answer(ActionType action, Date now, const DrillSessionProgress::AnswerEvaluator& evaluate) {
    if (isPaused_) throw DrillAttemptFailure("Resume the drill before answering.");
    if (progress_.isComplete()) throw DrillAttemptFailure(atSummaryReason);
    if (progress_.isShowingFeedback()) throw DrillAttemptFailure("This spot has already been answered.");
    const DrillScenario* scenario = progress_.currentScenario();
    if (!scenario) throw DrillAttemptFailure("There is no active drill question.");
    DrillResult result = progress_.submitAnswer(scenario->id, action, evaluate);
    // Must follow the submission, because the sync looks at the scenario the progress now reports.
    syncDecisionTimer(now);
    return result;
}

void DrillAttempt::revealHint() {
    if (isPaused_) throw DrillAttemptFailure("Resume the drill before showing a hint.");
    if (progress_.isComplete()) throw DrillAttemptFailure(atSummaryReason);
    if (progress_.isShowingFeedback()) throw DrillAttemptFailure("The answer feedback is already visible.");
    if (!progress_.currentHasHint()) throw DrillAttemptFailure("This drill spot does not have a hint.");
    if (isHintRevealed_) throw DrillAttemptFailure("The hint is already visible.");
    isHintRevealed_ = true;
}

void DrillAttempt::advance(Date now) {
    if (isPaused_) throw DrillAttemptFailure("Resume the drill before continuing.");
    if (progress_.isComplete()) throw DrillAttemptFailure(atSummaryReason);
    if (!progress_.isShowingFeedback()) throw DrillAttemptFailure("Answer this spot before moving to the next question.");
    const DrillScenario* scenario = progress_.activeScenario();
    if (!scenario) throw DrillAttemptFailure("There is no active drill question.");
    progress_.advance(scenario->id);
    // The hint switch belongs to one question, so it is cleared even when the drill ends here.
    isHintRevealed_ = false;
    // At the summary the old clock is only synced; a following question gets the full limit again.
    if (progress_.isComplete())
        syncDecisionTimer(now);
    else
        restartDecisionTimer(now);
}

void DrillAttempt::restartDecisionTimer(Date now) {
    if (!progress_.currentScenario()) return;
    isHintRevealed_ = false;
    decisionTimer_ = DrillDecisionTimer::make(progress_.session().decisionTimeLimitSeconds(), now);
    // A new timer starts out running, so a restart while paused has to stop it again; it then
    // shows the full limit until resume.
    syncDecisionTimer(now);
}

void DrillAttempt::pause(Date now) {
    if (progress_.isComplete()) throw DrillAttemptFailure(atSummaryReason);
    if (isPaused_) throw DrillAttemptFailure("The drill is already paused.");
    isPaused_ = true;
    syncDecisionTimer(now);
}

void DrillAttempt::resume(Date now) {
    if (!isPaused_) throw DrillAttemptFailure("The drill is not paused.");
    // Clears the switch before the sync, which restarts the clock only if there is a current
    // scenario.
    isPaused_ = false;
    syncDecisionTimer(now);
}

void DrillAttempt::syncDecisionTimer(Date now) {
    const bool runs = !isPaused_ && progress_.currentScenario() != nullptr;
    decisionTimer_.setPaused(!runs, now);
}

bool DrillAttempt::isDecisionTimerStopped() const {
    return isPaused_ || progress_.isShowingFeedback() || progress_.isComplete();
}

DrillScreenPhase DrillAttempt::screenPhase() const {
    if (progress_.isComplete()) return {DrillScreenPhase::Summary{}};
    // The result is dereferenced unchecked, so a feedback scenario has to come with feedback.
    if (const DrillScenario* answered = progress_.feedbackScenario())
        return {DrillScreenPhase::Feedback{*answered, *progress_.feedback()}};
    if (const DrillScenario* current = progress_.currentScenario()) return {DrillScreenPhase::Question{*current}};
    return {DrillScreenPhase::Summary{}};
}

DrillScreenPresenterContext DrillAttempt::presenterContext(std::string leakDisplayName,
                                                           std::optional<DrillContextInput> drillContext,
                                                           Date now) const {
    // Values are matched to the context's fields by position. The remaining seconds are fixed at
    // now and do not tick on.
    return {progress_.session(),
            std::move(leakDisplayName),
            screenPhase(),
            decisionTimer_.remainingSeconds(now),
            decisionTimer_.limitSeconds,
            isHintRevealed_,
            std::move(drillContext)};
}

} // namespace oxa
