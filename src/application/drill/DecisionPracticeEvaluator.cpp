/*
 * Judges a chosen action against a spot's truth and words the feedback. An action that is not
 * offered is turned away first; after that, membership in the correct actions alone decides the
 * verdict. The answer mode changes only the wording.
 */
#include "application/drill/DecisionPracticeEvaluator.h"

#include "support/Text.h"

#include <algorithm>

namespace oxa::DecisionPracticeEvaluator {

namespace {

bool listsAction(const std::vector<ActionType>& actions, ActionType action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace

DecisionPracticeEvaluation evaluate(const DecisionPracticeTruth& truth, ActionType chosen) {
    const std::string label(displayLabel(chosen));
    if (!listsAction(truth.availableActions, chosen))
        return {false,
                label + " is not available in this decision state. Choose from the actions shown for this spot."};

    // Carries its own leading space, so a missing or blank explanation adds nothing to the
    // sentences below.
    std::string note;
    if (truth.explanation)
        if (const auto trimmed = text::trimmedNonEmpty(*truth.explanation)) note = " " + *trimmed;

    const bool recommended = truth.answerMode == DrillAnswerMode::recommendedResponse;
    if (listsAction(truth.correctActions, chosen)) {
        if (recommended)
            return {true, "You matched the recommended response. " + label + " is the recommended play in this spot." +
                              note};
        // The wording follows the number of correct actions, so a single one is not called "one
        // of" several.
        const char* among = truth.correctActions.size() == 1 ? " is the good response here." : " is one of the good responses here.";
        return {true, "That works for this spot. " + label + among + note};
    }

    // Joins the labels in the order of the correct actions: three of them read as "A or B or C".
    std::string targets;
    for (ActionType action : truth.correctActions) {
        if (!targets.empty()) targets += " or ";
        targets += displayLabel(action);
    }
    // Named only after a wrong answer; the correct replies above return without it.
    std::string prior;
    if (truth.priorAction)
        prior = " You actually played " + std::string(displayLabel(*truth.priorAction)) + " in this hand.";
    if (recommended)
        return {false, "You chose " + label + ", but the recommended response is " + targets + "." + prior + note};
    const std::string good = truth.correctActions.size() == 1 ? "the good response here is " : "good responses here are ";
    return {false, "You chose " + label + ", but " + good + targets + "." + prior + note};
}

} // namespace oxa::DecisionPracticeEvaluator
