#pragma once

#include "application/drill/DecisionPracticeEvaluator.h"
#include "application/drill/DrillSession.h"
#include "support/UserFacingError.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace oxa {

// Why a drill step was refused; the description is the sentence the player sees.
class DrillSessionProgressError : public UserFacingError {
public:
    enum class Case { invalidSession, wrongScenario, answerAlreadySubmitted, answerRequired, unavailableAction };

    explicit DrillSessionProgressError(Case errorCase);
    Case errorCase() const { return case_; }
    friend bool operator==(const DrillSessionProgressError& a, const DrillSessionProgressError& b) {
        return a.case_ == b.case_;
    }

private:
    Case case_;
};

// The question-by-question state of one running drill: the session with the answers given so
// far, the current question and the answer shown for it. Every failing step throws before any
// field changes, so the drill goes on from the same phase.
class DrillSessionProgress {
public:
    using AnswerEvaluator = std::function<DrillResult(const DrillScenario&, ActionType)>;

    // Throws invalidSession unless the session can be started: it has scenarios, no results,
    // no completion date and no two scenarios with one id.
    explicit DrillSessionProgress(DrillSession session);

    const DrillSession& session() const { return session_; }
    int64_t index() const { return index_; }
    const std::optional<DrillResult>& feedback() const { return feedback_; }

    // At the summary: every question answered and left.
    bool isComplete() const;
    // The scenario at the index, answered or not; none at the summary.
    const DrillScenario* activeScenario() const;
    const DrillScenario* scenarioAtIndex() const { return activeScenario(); }
    // The question that can be answered now; none while feedback shows and at the summary.
    const DrillScenario* currentScenario() const;
    // The answered question while its feedback shows.
    const DrillScenario* feedbackScenario() const;
    bool isShowingFeedback() const { return feedback_.has_value(); }
    bool hasFeedback() const { return isShowingFeedback(); }
    // A current question whose hint is not blank.
    bool currentHasHint() const;

    // Grades the answer to the current question (with `evaluate` when given, else with the
    // decision practice evaluator over the question's truth), records it and shows it.
    DrillResult submitAnswer(const Uuid& scenarioId, ActionType action, const AnswerEvaluator& evaluate = {});
    // Leaves the answered question for the next one, or for the summary after the last.
    void advance(const Uuid& scenarioId);

private:
    DrillSession session_;
    int64_t index_ = 0;
    std::optional<DrillResult> feedback_;
};

// Whether a session can be started (the four conditions of the constructor).
bool canStartDrillSession(const DrillSession& session);

// The truth the evaluator judges a drill question by: its choices, good answers, mode and
// teaching note, and the hero's real action as the prior action.
DecisionPracticeTruth decisionPracticeTruth(const DrillScenario& scenario);

// A new result for the question: a fresh id and the evaluator's verdict and sentence.
DrillResult evaluateDrillAnswer(const DrillScenario& scenario, ActionType action);

} // namespace oxa
