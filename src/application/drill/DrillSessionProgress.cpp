/*
 * Steps a drill through its questions: an answer is graded, appended to the session and held as
 * feedback, and only then can the index move on. The index and the optional feedback together are
 * the whole phase, so the open question, the feedback view and the summary are all derived from
 * them. Calls alternate between submitAnswer and advance, and both name the scenario they mean, so
 * a request left over from an earlier question is refused.
 */
#include "application/drill/DrillSessionProgress.h"

#include "support/Text.h"

#include <algorithm>
#include <unordered_set>

namespace oxa {

namespace {

std::string progressErrorDescription(DrillSessionProgressError::Case errorCase) {
    using Case = DrillSessionProgressError::Case;
    switch (errorCase) {
    case Case::invalidSession: return "Start a new drill to continue.";
    case Case::wrongScenario: return "This drill question is no longer current.";
    case Case::answerAlreadySubmitted: return "Continue to the next question after reviewing your answer.";
    case Case::answerRequired: return "Choose an answer before continuing.";
    case Case::unavailableAction: return "Choose one of the actions shown for this question.";
    }
    return {};
}

} // namespace

DrillSessionProgressError::DrillSessionProgressError(Case errorCase)
    : UserFacingError(progressErrorDescription(errorCase)), case_(errorCase) {}

bool canStartDrillSession(const DrillSession& session) {
    if (session.scenarios.empty() || !session.results.empty() || session.completedAt) return false;
    std::unordered_set<Uuid> ids;
    // The insertion fails on an id already seen. Ids must differ because submitAnswer and advance
    // recognise the current question by its id alone.
    for (const DrillScenario& scenario : session.scenarios)
        if (!ids.insert(scenario.id).second) return false;
    return true;
}

DecisionPracticeTruth decisionPracticeTruth(const DrillScenario& scenario) {
    return {scenario.availableActions, scenario.correctActions, scenario.answerMode, scenario.explanation,
            scenario.heroAction};
}

DrillResult evaluateDrillAnswer(const DrillScenario& scenario, ActionType action) {
    const DecisionPracticeEvaluation evaluation =
        DecisionPracticeEvaluator::evaluate(decisionPracticeTruth(scenario), action);
    return {Uuid::random(), scenario.id, action, evaluation.isCorrect, evaluation.explanation};
}

// The check reads the member, since the parameter has already been moved from.
DrillSessionProgress::DrillSessionProgress(DrillSession session) : session_(std::move(session)) {
    if (!canStartDrillSession(session_)) throw DrillSessionProgressError(DrillSessionProgressError::Case::invalidSession);
}

// With 3 scenarios the index runs 0, 1, 2 and rests at 3 for the summary. An empty session is
// refused at construction, so a new drill never starts complete.
bool DrillSessionProgress::isComplete() const { return index_ == static_cast<int64_t>(session_.scenarios.size()); }

const DrillScenario* DrillSessionProgress::activeScenario() const {
    if (isComplete()) return nullptr;
    return &session_.scenarios[static_cast<size_t>(index_)];
}

const DrillScenario* DrillSessionProgress::currentScenario() const {
    return feedback_ ? nullptr : activeScenario();
}

const DrillScenario* DrillSessionProgress::feedbackScenario() const {
    return feedback_ ? activeScenario() : nullptr;
}

bool DrillSessionProgress::currentHasHint() const {
    const DrillScenario* scenario = currentScenario();
    return scenario && scenario->hint && !text::isBlank(*scenario->hint);
}

DrillResult DrillSessionProgress::submitAnswer(const Uuid& scenarioId, ActionType action,
                                               const AnswerEvaluator& evaluate) {
    using Case = DrillSessionProgressError::Case;
    const DrillScenario* scenario = activeScenario();
    // Tested before the feedback, so a late answer to a question already left reports
    // wrongScenario, while a second answer to the one still showing reports
    // answerAlreadySubmitted.
    if (!scenario || scenario->id != scenarioId) throw DrillSessionProgressError(Case::wrongScenario);
    if (feedback_) throw DrillSessionProgressError(Case::answerAlreadySubmitted);
    const auto& offered = scenario->availableActions;
    if (std::find(offered.begin(), offered.end(), action) == offered.end())
        throw DrillSessionProgressError(Case::unavailableAction);

    DrillResult result = evaluate ? evaluate(*scenario, action) : evaluateDrillAnswer(*scenario, action);
    // A supplied evaluator builds the whole result, so its scenario and action are compared with
    // the request before anything is stored; a mismatch would credit the answer to another
    // question.
    if (result.scenarioId != scenario->id || result.userAnswer != action)
        throw DrillSessionProgressError(Case::invalidSession);
    // From here until advance the session holds index_ + 1 results; at other times it holds
    // exactly index_.
    session_.results.push_back(result);
    feedback_ = result;
    return result;
}

void DrillSessionProgress::advance(const Uuid& scenarioId) {
    using Case = DrillSessionProgressError::Case;
    const DrillScenario* scenario = activeScenario();
    if (!scenario || scenario->id != scenarioId) throw DrillSessionProgressError(Case::wrongScenario);
    if (!feedback_) throw DrillSessionProgressError(Case::answerRequired);
    // Both fields change together: feedback left in place would make the next question look
    // already answered.
    ++index_;
    feedback_.reset();
}

} // namespace oxa
