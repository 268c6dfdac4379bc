/*
 * Decides whether an answer to a check is right and picks the feedback shown with the verdict.
 * evaluate hands the submitted ids to isCorrectAnswer, which turns away malformed answers before
 * comparing them with the correct ids by kind; a poker decision goes on through isCorrectDecision
 * to the drill evaluator. No state is kept between calls, so whether the learner may be given the
 * answer has to come in from the caller.
 */
#include "application/academy/AcademyCheckEvaluator.h"

#include "application/drill/DecisionPracticeEvaluator.h"

#include <algorithm>
#include <set>

namespace oxa::AcademyCheckEvaluator {
namespace {

bool isAmongIDs(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The decision's truth is the check's responses: every action offered, the correct ones, and
// whether one of them is the recommended play (which only words the drills' sentence).
bool isCorrectDecision(const AcademyCheckDefinition& check, const std::string& chosenID) {
    const auto chosen = std::find_if(check.responses.begin(), check.responses.end(),
                                     [&](const AcademyCheckResponseDefinition& response) { return response.id == chosenID; });
    if (chosen == check.responses.end() || !chosen->action) return false;
    DecisionPracticeTruth truth;
    for (const AcademyCheckResponseDefinition& response : check.responses) {
        if (!response.action) continue;
        truth.availableActions.push_back(*response.action);
        if (isAmongIDs(check.correctResponseIDs, response.id)) truth.correctActions.push_back(*response.action);
    }
    truth.answerMode = check.recommendedResponseID ? DrillAnswerMode::recommendedResponse
                                                   : DrillAnswerMode::acceptableResponses;
    return DecisionPracticeEvaluator::evaluate(truth, *chosen->action).isCorrect;
}

bool isCorrectAnswer(const AcademyCheckDefinition& check, const std::vector<std::string>& submitted) {
    if (submitted.empty()) return false;
    std::set<std::string> valid;
    for (const AcademyCheckResponseDefinition& response : check.responses) valid.insert(response.id);
    const std::set<std::string> distinct(submitted.begin(), submitted.end());
    // Repeats are rejected up front; otherwise a, a, b would pass as the set a, b in a multiple
    // selection.
    if (distinct.size() != submitted.size()) return false;
    for (const std::string& id : submitted)
        if (!valid.contains(id)) return false;

    switch (check.kind) {
    case AcademyCheckKind::identifyAnchor:
    case AcademyCheckKind::singleChoice:
        // Comparing whole vectors also demands that the check has exactly one correct id.
        return submitted.size() == 1 && submitted == check.correctResponseIDs;
    case AcademyCheckKind::multipleSelection:
        // Order is ignored here but counts for a sequence: with a, b correct, the answer b, a
        // passes as a multiple selection and fails as a sequence.
        return distinct == std::set<std::string>(check.correctResponseIDs.begin(), check.correctResponseIDs.end());
    case AcademyCheckKind::sequence:
        return submitted == check.correctResponseIDs;
    case AcademyCheckKind::pokerDecision:
        return submitted.size() == 1 && isCorrectDecision(check, submitted.front());
    }
    return false;
}

} // namespace

AcademyCheckEvaluation evaluate(const AcademyCheckDefinition& check, const AcademyLessonStepCopy& stepCopy,
                                const std::vector<std::string>& responseIDs, bool mayGiveAnswer) {
    if (isCorrectAnswer(check, responseIDs))
        return {true, stepCopy.correctFeedback.value_or("That is right.")};
    // Permission alone is not enough: without answer feedback in the copy, the miss gets the
    // ordinary incorrect feedback or, failing that, the fixed sentence.
    if (mayGiveAnswer && stepCopy.answerFeedback) return {false, *stepCopy.answerFeedback};
    return {false, stepCopy.incorrectFeedback.value_or("Not quite. Use the highlighted table context and try again.")};
}

} // namespace oxa::AcademyCheckEvaluator
