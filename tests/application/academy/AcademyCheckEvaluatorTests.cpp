/*
 * Grades answers against small hand-built checks and compares both the verdict and the feedback
 * sentence. The helpers build a check or the step's texts, and the tests hand these to
 * AcademyCheckEvaluator::evaluate with the answered ids and a flag. The verdict depends on the
 * check and the ids, while the sentence depends on the verdict, on which texts the step carries
 * and, after a miss, on the flag. Nothing is shared between the tests, because the helpers return
 * fresh values that a test may edit freely.
 */
#include "application/academy/AcademyCheckEvaluator.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Builds a check whose responses carry an id and nothing else. That is enough for the kinds graded
// by id, but not for a pokerDecision, where a correct response without an action is graded wrong;
// decisionCheck() serves that kind. The recommended play is left at its default.
AcademyCheckDefinition checkOf(AcademyCheckKind kind, std::vector<std::string> responses,
                               std::vector<std::string> correct) {
    AcademyCheckDefinition check;
    check.kind = kind;
    // The vector was taken by value, so its ids can be moved out; the loop variable must stay a
    // non-const reference for that.
    for (std::string& id : responses) check.responses.push_back({std::move(id), std::nullopt, std::nullopt});
    check.correctResponseIDs = std::move(correct);
    return check;
}

// Fold, call, raise; call and raise are correct, raise is the recommended play.
AcademyCheckDefinition decisionCheck() {
    AcademyCheckDefinition check;
    check.kind = AcademyCheckKind::pokerDecision;
    check.responses = {{"fold", std::nullopt, ActionType::fold},
                       {"call", std::nullopt, ActionType::call},
                       {"raise", std::nullopt, ActionType::raise}};
    check.correctResponseIDs = {"call", "raise"};
    check.recommendedResponseID = "raise";
    return check;
}

// Leaves answerFeedback unset, so a miss has one possible sentence here whatever flag is passed to
// evaluate. Tests that need the two-stage wording add answerFeedback themselves.
AcademyLessonStepCopy feedbackCopy() {
    AcademyLessonStepCopy copy;
    copy.correctFeedback = "Yes: the button acts last after the flop.";
    copy.incorrectFeedback = "The button is the seat that acts last after the flop.";
    return copy;
}

TEST(AcademyCheckEvaluator, GradesEachKindByItsOwnRule) {
    const auto single = checkOf(AcademyCheckKind::singleChoice, {"a", "b", "c"}, {"b"});
    const auto identify = checkOf(AcademyCheckKind::identifyAnchor, {"pot", "dealer"}, {"dealer"});
    const auto multiple = checkOf(AcademyCheckKind::multipleSelection, {"a", "b", "c", "d"}, {"a", "c"});
    const auto sequence = checkOf(AcademyCheckKind::sequence, {"pair", "flush", "straight"}, {"flush", "straight", "pair"});
    AcademyCheckDefinition decisionWithoutAction = decisionCheck();
    // Index 1 is "call", which stays in correctResponseIDs. Answering it must now be graded wrong,
    // which shows that being listed as correct is not enough for a decision.
    decisionWithoutAction.responses[1].action.reset();
    AcademyCheckDefinition acceptableDecision = decisionCheck();
    // Clears the recommendation but keeps both correct ids: "call" must still pass and "fold" must
    // still fail, so the verdict does not hang on a recommended play being named.
    acceptableDecision.recommendedResponseID.reset();

    struct Row {
        const char* why;
        AcademyCheckDefinition check;
        std::vector<std::string> answer;
        bool isCorrect;
    };
    // The rows pin down how strictly ids are compared. A multiple selection ignores order, so c, a
    // matches a, c, but it counts repeats, so a, c, a fails although it holds the same two
    // distinct ids. A sequence is compared position by position and must be complete. The
    // single-answer kinds need exactly one id, so even the right id given twice is a miss.
    const std::vector<Row> rows = {
        {"the one correct choice", single, {"b"}, true},
        {"another choice", single, {"a"}, false},
        {"the correct choice twice", single, {"b", "b"}, false},
        {"the correct choice with another", single, {"b", "a"}, false},
        {"an empty single-choice answer", single, {}, false},
        {"the anchor pointed at", identify, {"dealer"}, true},
        {"another anchor", identify, {"pot"}, false},
        {"the correct set in another order", multiple, {"c", "a"}, true},
        {"the correct set in its own order", multiple, {"a", "c"}, true},
        {"one correct id missing", multiple, {"a"}, false},
        {"one valid id too many", multiple, {"a", "c", "b"}, false},
        {"an id that is no response beside every correct one", multiple, {"a", "c", "x"}, false},
        {"a correct id repeated", multiple, {"a", "c", "a"}, false},
        {"an empty multiple selection", multiple, {}, false},
        {"every response in the correct order", sequence, {"flush", "straight", "pair"}, true},
        {"every response in the authored display order", sequence, {"pair", "flush", "straight"}, false},
        {"one response left out", sequence, {"flush", "straight"}, false},
        {"a recommended decision", decisionCheck(), {"raise"}, true},
        {"a correct decision that is not the recommended one", decisionCheck(), {"call"}, true},
        {"a wrong decision", decisionCheck(), {"fold"}, false},
        {"two decisions at once", decisionCheck(), {"call", "raise"}, false},
        {"a decision that is no response", decisionCheck(), {"check"}, false},
        {"an empty decision", decisionCheck(), {}, false},
        {"a correct response without an action", decisionWithoutAction, {"call"}, false},
        {"a correct decision without a recommended play", acceptableDecision, {"call"}, true},
        {"a wrong decision without a recommended play", acceptableDecision, {"fold"}, false},
    };
    for (const Row& row : rows) {
        const AcademyCheckEvaluation evaluation = AcademyCheckEvaluator::evaluate(row.check, feedbackCopy(), row.answer, false);
        EXPECT_EQ(evaluation.isCorrect, row.isCorrect) << row.why;
        // Ties the sentence to the expected verdict, so a row fails if the grade is right but the
        // text belongs to the other outcome.
        EXPECT_EQ(evaluation.explanation, row.isCorrect ? *feedbackCopy().correctFeedback
                                                        : *feedbackCopy().incorrectFeedback)
            << row.why;
    }
}

TEST(AcademyCheckEvaluator, FeedbackIsTheStepsOwnElseTheDefaultSentences) {
    const auto single = checkOf(AcademyCheckKind::singleChoice, {"a", "b"}, {"a"});
    // No texts are set at all, which differs from the empty strings used further down: an unset
    // text falls back to the default sentence, while an empty one is shown as it is.
    const AcademyLessonStepCopy without;
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(single, without, {"a"}, false), (AcademyCheckEvaluation{true, "That is right."}));
    // Passing true changes nothing when the step has no answerFeedback; the default miss sentence
    // is still used.
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(single, without, {"b"}, true),
              (AcademyCheckEvaluation{false, "Not quite. Use the highlighted table context and try again."}));

    AcademyLessonStepCopy empty;
    empty.correctFeedback = "";
    empty.incorrectFeedback = "";
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(single, empty, {"a"}, false), (AcademyCheckEvaluation{true, ""}));
    // An empty answer goes down the same path as a wrong one and gets the step's own
    // incorrectFeedback, here the empty string.
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(single, empty, {}, false), (AcademyCheckEvaluation{false, ""}));
}

// A first miss is told how to think about the check; the whole answer waits for a second miss
// or the hint, and a step without answer feedback keeps its one sentence for every miss.
TEST(AcademyCheckEvaluator, TheWholeAnswerWaitsForASecondMissOrTheHint) {
    const auto sequence = checkOf(AcademyCheckKind::sequence, {"straight", "full_house", "flush"},
                                  {"full_house", "flush", "straight"});
    AcademyLessonStepCopy copy = feedbackCopy();
    copy.incorrectFeedback = "Not that order. The rarer a hand, the higher it ranks.";
    copy.answerFeedback = "The order is full house, flush, straight.";
    // "flush" sits at the second position in both this answer and the correct order, yet the
    // answer is a miss as a whole: a sequence earns no partial credit.
    const std::vector<std::string> wrong{"straight", "flush", "full_house"};
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(sequence, copy, wrong, false),
              (AcademyCheckEvaluation{false, "Not that order. The rarer a hand, the higher it ranks."}));
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(sequence, copy, wrong, true),
              (AcademyCheckEvaluation{false, "The order is full house, flush, straight."}));
    // The flag has an effect on misses alone. A correct answer gets correctFeedback even when the
    // whole answer could already be shown.
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(sequence, copy, {"full_house", "flush", "straight"}, true),
              (AcademyCheckEvaluation{true, "Yes: the button acts last after the flop."}));

    copy.answerFeedback.reset();
    EXPECT_EQ(AcademyCheckEvaluator::evaluate(sequence, copy, wrong, true),
              (AcademyCheckEvaluation{false, "Not that order. The rarer a hand, the higher it ranks."}));
}

} // namespace
} // namespace oxa::testing
