/*
 * Checks the verdict and the full wording given for a chosen action. Each row pairs a truth, which
 * holds the offered actions, the correct ones, the answer mode, a note and the action once played,
 * with a choice and the sentence expected for it. The shared truths are constants; variants are
 * copies with one member changed.
 */
#include "application/drill/DecisionPracticeEvaluator.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using enum ActionType;

// The note has blanks and a line break around it on purpose, since the sentence must hold it
// trimmed.
const DecisionPracticeTruth recommendedRaise{
    {fold, call, raise}, {raise}, DrillAnswerMode::recommendedResponse, "  Raise the button.\n", call};
// Has neither note nor prior action, so its sentences must end right after the verdict.
const DecisionPracticeTruth goodCallOrRaise{
    {fold, call, raise}, {call, raise}, DrillAnswerMode::acceptableResponses, std::nullopt, std::nullopt};
const DecisionPracticeTruth goodFold{
    {fold, call, raise}, {fold}, DrillAnswerMode::acceptableResponses, std::nullopt, std::nullopt};

struct EvaluationRow {
    const char* name;
    DecisionPracticeTruth truth;
    ActionType chosen;
    bool isCorrect;
    const char* sentence;
};

TEST(DecisionPracticeEvaluatorTest, JudgesAndWordsEveryForm) {
    // Unlike an absent note, this one is present but trims to nothing, so it must not leave a
    // trailing blank behind.
    DecisionPracticeTruth blankNote = recommendedRaise;
    blankNote.explanation = " \n\t ";
    DecisionPracticeTruth offeredNowhere = recommendedRaise;
    // Makes check correct without offering it, which shows that availability is decided before
    // correctness.
    offeredNowhere.correctActions = {raise, check};
    DecisionPracticeTruth allInTargets{{fold, call, raise, allIn}, {allIn}, DrillAnswerMode::recommendedResponse,
                                       std::nullopt, allIn};

    // A sentence is built in order: verdict, prior action, note. The prior action appears only
    // after a wrong answer: the first truth has one, yet its correct answer leaves it out.
    const EvaluationRow rows[] = {
        {"correct, recommended, note trimmed", recommendedRaise, raise, true,
         "You matched the recommended response. RAISE is the recommended play in this spot. Raise the button."},
        {"wrong, recommended, prior action and note", recommendedRaise, call, false,
         "You chose CALL, but the recommended response is RAISE. You actually played CALL in this hand. Raise the "
         "button."},
        {"wrong, acceptable, nothing after the targets", goodCallOrRaise, fold, false,
         "You chose FOLD, but good responses here are CALL or RAISE."},
        {"wrong, acceptable, one good answer", goodFold, call, false,
         "You chose CALL, but the good response here is FOLD."},
        {"correct, acceptable", goodCallOrRaise, call, true,
         "That works for this spot. CALL is one of the good responses here."},
        {"correct, acceptable, one good answer", goodFold, fold, true,
         "That works for this spot. FOLD is the good response here."},
        {"not offered: no note, no prior action", recommendedRaise, check, false,
         "CHECK is not available in this decision state. Choose from the actions shown for this spot."},
        {"correct but not offered is not available", offeredNowhere, check, false,
         "CHECK is not available in this decision state. Choose from the actions shown for this spot."},
        {"a blank note adds nothing, not even a blank", blankNote, raise, true,
         "You matched the recommended response. RAISE is the recommended play in this spot."},
        {"all-in is written ALL-IN", allInTargets, raise, false,
         "You chose RAISE, but the recommended response is ALL-IN. You actually played ALL-IN in this hand."},
    };
    for (const EvaluationRow& row : rows) {
        const DecisionPracticeEvaluation evaluation = DecisionPracticeEvaluator::evaluate(row.truth, row.chosen);
        // Compares verdict and text together, so any change to the wording has to be made here as
        // well.
        EXPECT_EQ(evaluation, (DecisionPracticeEvaluation{row.isCorrect, row.sentence})) << row.name;
    }
}

} // namespace
} // namespace oxa
