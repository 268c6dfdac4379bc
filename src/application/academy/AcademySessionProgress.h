#pragma once

#include "application/academy/AcademyLessonScreenPhase.h"
#include "application/academy/AcademyService.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The state of one open lesson screen: the lesson as shown, the feedback to the last answer
// with the lesson that answer produced (held back until the player moves on), and the hint
// flags. Every operation changes the fields only after the service call returned, so a
// failure leaves the value exactly as it was.
class AcademySessionProgress {
public:
    explicit AcademySessionProgress(AcademyLessonSession session);

    const AcademyLessonSession& session() const { return session_; }
    const std::optional<AcademyLessonSession>& pendingSessionAfterFeedback() const { return pending_; }
    const std::optional<AcademyCheckEvaluation>& checkFeedback() const { return checkFeedback_; }
    bool isHintVisible() const { return isHintVisible_; }
    bool didUseHintForCurrentCheck() const { return didUseHintForCurrentCheck_; }

    bool isComplete() const { return session_.progress.phase == AcademyLessonPhase::done; }
    std::optional<AcademyCheckDefinition> currentCheck() const;
    std::string currentStepID() const; // "done" without a current step
    AcademyLessonScreenPhase screenPhase() const;
    bool isHintAvailable() const;
    double progressFraction() const;

    void advance(const AcademyService& service);
    void continueAfterFeedback();
    AcademyCheckAnswerResult answer(const std::vector<std::string>& responseIDs, const AcademyService& service);
    void revealHint(const AcademyService& service);

private:
    void adopt(AcademyLessonSession session);

    AcademyLessonSession session_;
    std::optional<AcademyLessonSession> pending_;
    std::optional<AcademyCheckEvaluation> checkFeedback_;
    bool isHintVisible_ = false;
    bool didUseHintForCurrentCheck_ = false;
};

} // namespace oxa
