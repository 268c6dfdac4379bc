#pragma once

#include "application/drill/DrillScreenPresenterContext.h"
#include "application/drill/DrillSessionProgress.h"
#include "support/Date.h"
#include "support/UserFacingError.h"

#include <optional>
#include <string>

namespace oxa {

// The clock of the question being decided. It stands still exactly while `pausedAt` is set.
struct DrillDecisionTimer {
    int limitSeconds = 1;                   // never below 1
    Date startedAt;
    double accumulatedPausedDuration = 0;   // seconds, never negative
    std::optional<Date> pausedAt;

    // Clamps a limit below 1 to 1 and a negative or NaN paused duration to 0.
    static DrillDecisionTimer make(int limitSeconds, Date startedAt, double accumulatedPausedDuration = 0,
                                   std::optional<Date> pausedAt = std::nullopt);

    // Whole seconds left, never negative; the elapsed time's fraction is dropped.
    int remainingSeconds(Date now) const;
    // On: stand still from now (an earlier stop time is kept). Off: add the time stood still
    // and run again.
    void setPaused(bool paused, Date now);
    bool isPaused() const { return pausedAt.has_value(); }

    friend bool operator==(const DrillDecisionTimer&, const DrillDecisionTimer&) = default;
};

// A refused drill step; the reason is the sentence the player sees.
class DrillAttemptFailure : public UserFacingError {
public:
    explicit DrillAttemptFailure(std::string reason) : UserFacingError(std::move(reason)) {}
    const std::string& reason() const { return description(); }
    friend bool operator==(const DrillAttemptFailure& a, const DrillAttemptFailure& b) {
        return a.reason() == b.reason();
    }
};

// One drill on screen: the session being played, the pause and hint switches and the clock of
// the current question. Every time comes from the caller. An operation that fails changes
// nothing.
class DrillAttempt {
public:
    // Throws the progress's invalidSession for a session that cannot be started.
    DrillAttempt(DrillSession session, Date now);

    const DrillSessionProgress& progress() const { return progress_; }
    bool isPaused() const { return isPaused_; }
    bool isHintRevealed() const { return isHintRevealed_; }
    const DrillDecisionTimer& decisionTimer() const { return decisionTimer_; }

    DrillResult answer(ActionType action, Date now, const DrillSessionProgress::AnswerEvaluator& evaluate = {});
    void revealHint();
    void advance(Date now);
    // A fresh clock for the current question; nothing outside the question state.
    void restartDecisionTimer(Date now);
    void pause(Date now);
    void resume(Date now);
    // The clock runs exactly while the attempt is not paused and shows a question.
    void syncDecisionTimer(Date now);

    bool isDecisionTimerStopped() const;
    DrillScreenPhase screenPhase() const;
    DrillScreenPresenterContext presenterContext(std::string leakDisplayName,
                                                 std::optional<DrillContextInput> drillContext, Date now) const;

private:
    DrillSessionProgress progress_;
    bool isPaused_ = false;
    bool isHintRevealed_ = false;
    DrillDecisionTimer decisionTimer_;
};

} // namespace oxa
