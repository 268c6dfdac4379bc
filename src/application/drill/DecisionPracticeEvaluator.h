#pragma once

#include "application/drill/DrillActionOptions.h"
#include "domain/hand/ActionType.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The truth of one decision spot: what could be chosen, what counts as correct and how, the
// teaching note and what the player really did there.
struct DecisionPracticeTruth {
    std::vector<ActionType> availableActions; // display order
    std::vector<ActionType> correctActions;   // in the order they are named
    DrillAnswerMode answerMode = DrillAnswerMode::recommendedResponse;
    std::optional<std::string> explanation;
    std::optional<ActionType> priorAction;

    friend bool operator==(const DecisionPracticeTruth&, const DecisionPracticeTruth&) = default;
};

struct DecisionPracticeEvaluation {
    bool isCorrect = false;
    std::string explanation; // the feedback sentence, never empty

    friend bool operator==(const DecisionPracticeEvaluation&, const DecisionPracticeEvaluation&) = default;
};

// Every practice answer of the application (drill questions, lesson decision checks) is
// judged here: one pure function without state that never fails.
namespace DecisionPracticeEvaluator {

// Correct exactly when the action is offered and among the correct ones. An action that is
// not offered gets its own sentence, without the teaching note.
DecisionPracticeEvaluation evaluate(const DecisionPracticeTruth& truth, ActionType chosen);

} // namespace DecisionPracticeEvaluator

} // namespace oxa
