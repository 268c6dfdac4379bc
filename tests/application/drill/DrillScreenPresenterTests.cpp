/*
 * Checks how the state of a drill is turned into what its screen shows and says. The presenter
 * gets a context with the session, the phase and the time left, and builds one model whose parts
 * are filled or left empty according to the phase: question, feedback or summary. The smaller
 * functions behind those parts are also tested one by one with hand-made questions. Helpers write
 * results straight into a session, so a test can stand at any point of a drill; the phase must be
 * built to match.
 */
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"
#include "application/drill/DrillTestScenarios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::drillSessionOf;
using enum ActionType;
using Pip = DrillProgressPipModel::State;

// The first `answers` questions answered, the first `correct` of them right.
DrillSession answeredSession(size_t questions, size_t answers, size_t correct) {
    // answers must not exceed questions, because each answer takes the id of the question at its
    // own index. raise is the right answer in these sessions and call stands for the wrong one.
    DrillSession session = drillSessionOf(questions);
    for (size_t index = 0; index < answers; ++index) {
        const bool right = index < correct;
        session.results.push_back(
            {Uuid::random(), session.scenarios[index].id, right ? raise : call, right, "Because."});
    }
    return session;
}

DrillScreenPresenterContext contextOf(DrillSession session, DrillScreenPhase phase, int remaining = 18,
                                      int limit = 18) {
    return {std::move(session), "BB Overfold", std::move(phase), remaining, limit, false, std::nullopt};
}

DrillScreenPhase questionPhase(const DrillSession& session, size_t index) {
    return {DrillScreenPhase::Question{session.scenarios[index]}};
}

DrillScreenPhase feedbackPhase(const DrillSession& session) {
    // Needs at least one result. The last one belongs to the question at index results.size() - 1,
    // because answers are recorded in question order.
    const DrillResult& last = session.results.back();
    return {DrillScreenPhase::Feedback{session.scenarios[session.results.size() - 1], last}};
}

// One letter per pip: r(ight) or w(rong) for an answered question, d(one) for one without a
// verdict, c(urrent), q(ueued).
std::string pipText(const std::vector<DrillProgressPipModel>& pips) {
    std::string text;
    // A verdict on the pip wins over its state; without one the first letter of the state's raw
    // name is used, which works because done, current and queued start differently.
    for (const DrillProgressPipModel& pip : pips)
        text += pip.isCorrect ? (*pip.isCorrect ? 'r' : 'w') : rawValue(pip.state)[0];
    return text;
}

TEST(DrillScreenPresenterTest, PipsAndCounterInEachPhase) {
    struct Row {
        const char* name;
        size_t questions;
        size_t answers;
        size_t correct; // the first `correct` answers are right
        const char* phase; // "question", "feedback", "summary"
        std::string pips;
        std::string counter;
        std::string muted;
    };
    // The counter is the number of the question on screen. After 2 answers in the question phase
    // it is 3; after 3 answers with feedback it is still 3, and no pip is current until the next
    // question opens. The summary stays at the total, and a session without questions shows a
    // single finished pip with 0 of 0.
    const std::vector<Row> rows{
        {"first question", 10, 0, 0, "question", "cqqqqqqqqq", "1", "/10"},
        {"third question", 10, 2, 2, "question", "rrcqqqqqqq", "3", "/10"},
        {"third answered", 10, 3, 3, "feedback", "rrrqqqqqqq", "3", "/10"},
        {"the answer on screen wrong", 10, 3, 2, "feedback", "rrwqqqqqqq", "3", "/10"},
        {"a wrong answer stays marked", 10, 4, 1, "question", "rwwwcqqqqq", "5", "/10"},
        {"tenth question", 10, 9, 9, "question", "rrrrrrrrrc", "10", "/10"},
        {"tenth answered", 10, 10, 10, "feedback", "rrrrrrrrrr", "10", "/10"},
        {"summary", 10, 10, 7, "summary", "rrrrrrrwww", "10", "/10"},
        {"no questions", 0, 0, 0, "summary", "d", "0", "/0"},
    };
    for (const Row& row : rows) {
        const DrillSession session = answeredSession(row.questions, row.answers, row.correct);
        const std::string phaseName = row.phase;
        const DrillScreenPhase phase = phaseName == "question" ? questionPhase(session, row.answers)
                                       : phaseName == "feedback" ? feedbackPhase(session)
                                                                 : DrillScreenPhase{DrillScreenPhase::Summary{}};
        const DrillTopBarModel bar = DrillScreenPresenter::present(contextOf(session, phase)).topBar;
        EXPECT_EQ(pipText(bar.pips), row.pips) << row.name;
        EXPECT_EQ(bar.counterText, row.counter) << row.name;
        EXPECT_EQ(bar.counterMutedText, row.muted) << row.name;
        EXPECT_EQ(bar.backLabel, "Back to Dashboard") << row.name;
        EXPECT_EQ(bar.backHint, "Finish to save results") << row.name;
        EXPECT_EQ(bar.leakLabel, "BB Overfold") << row.name;
    }
    // Pip indexes count from 0, while the spoken label counts from 1: index 2 is step 3.
    EXPECT_EQ((DrillProgressPipModel{2, Pip::current}.accessibilityLabel(10)), "Step 3 of 10: current");
    EXPECT_EQ((DrillProgressPipModel{0, Pip::done}.accessibilityLabel(10)), "Step 1 of 10: completed");
    EXPECT_EQ((DrillProgressPipModel{9, Pip::queued}.accessibilityLabel(10)), "Step 10 of 10: not started");
}

TEST(DrillScreenPresenterTest, PartsPresentByPhase) {
    const DrillSession asked = answeredSession(3, 0, 0);
    const DrillScreenModel question = DrillScreenPresenter::present(contextOf(asked, questionPhase(asked, 0)));
    // The choices are there but nothing is selected yet; the clock and the sidebar belong to this
    // phase and go once an answer is in.
    EXPECT_TRUE(question.question && question.choices && question.decisionWindow && question.sidebar);
    EXPECT_FALSE(question.feedback || question.summary);
    EXPECT_FALSE(question.choices->selectedAction);

    const DrillSession answered = answeredSession(3, 1, 0);
    const DrillScreenModel feedback = DrillScreenPresenter::present(contextOf(answered, feedbackPhase(answered)));
    EXPECT_TRUE(feedback.question && feedback.choices && feedback.feedback);
    EXPECT_FALSE(feedback.decisionWindow || feedback.sidebar || feedback.summary);
    EXPECT_EQ(feedback.feedback->nextButtonTitle, "Next question");
    EXPECT_EQ(feedback.feedback->title, "Not quite.");
    EXPECT_EQ(feedback.feedback->answerActionText, "Recommended: Raise");

    const DrillSession last = answeredSession(3, 3, 3);
    const DrillScreenModel lastFeedback = DrillScreenPresenter::present(contextOf(last, feedbackPhase(last)));
    EXPECT_EQ(lastFeedback.feedback->nextButtonTitle, "See results");
    EXPECT_TRUE(lastFeedback.feedback->isLast);
    EXPECT_EQ(lastFeedback.feedback->title, "Good decision.");

    // The same fully answered session as above: the phase decides which parts are filled, not the
    // number of results.
    const DrillScreenModel summary =
        DrillScreenPresenter::present(contextOf(last, {DrillScreenPhase::Summary{}}));
    EXPECT_TRUE(summary.summary);
    EXPECT_FALSE(summary.question || summary.choices || summary.decisionWindow || summary.feedback || summary.sidebar);
}

TEST(DrillScreenPresenterTest, DecisionWindowClamps) {
    struct Row {
        int64_t remaining;
        int64_t limit;
        std::string seconds;
        double progress;
    };
    // Time left is held between 0 and the limit, so 25 of 18 shows 18 and -3 shows 0. A limit of 0
    // is treated as 1, which avoids dividing by zero: 0 of 0 gives progress 0, and 5 of 0 becomes
    // 1 of 1, a full window.
    for (const Row& row : std::vector<Row>{{18, 18, "18s", 1.0},
                                           {25, 18, "18s", 1.0},
                                           {9, 18, "9s", 0.5},
                                           {-3, 18, "0s", 0.0},
                                           {0, 0, "0s", 0.0},
                                           {5, 0, "1s", 1.0}}) {
        const DrillDecisionWindowModel model = DrillScreenPresenter::decisionWindow(row.remaining, row.limit);
        EXPECT_EQ(model.label, "Decision window");
        EXPECT_EQ(model.secondsText, row.seconds) << row.remaining << " of " << row.limit;
        EXPECT_DOUBLE_EQ(model.progress, row.progress) << row.remaining << " of " << row.limit;
    }
}

TEST(DrillScreenPresenterTest, SummaryBands) {
    constexpr const char* strongBody = "Strong session. Keep this pace.";
    constexpr const char* solidBody = "Solid progress. Pause before clicking and the next round will tighten up.";
    constexpr const char* trickyBody = "These spots are tricky. Take another look at the leak and run it again.";
    struct Row {
        size_t questions;
        size_t answers;
        size_t correct;
        std::string body;
        std::string accuracy;
        UXAccentTone tone;
        std::string correctText;
        std::string nextFocus;
    };
    // Accuracy is rounded to whole percent with halves going up: 1 of 8 is 12.5 and shows 13, 7 of
    // 8 is 87.5 and shows 88. The band sets the body, the tone and the next focus together; the
    // rows show 80 and 88 as strong, 50 as solid, and 40, 13 and 0 as tricky. A session without
    // questions counts as 0%.
    const std::vector<Row> rows{
        {5, 5, 4, strongBody, "80%", UXAccentTone::positive, "4/5",
         "Keep the same pace and decision discipline in live review spots."},
        {2, 2, 1, solidBody, "50%", UXAccentTone::neutral, "1/2",
         "Pause before clicking and compare your first instinct to the good responses for the spot."},
        {5, 5, 2, trickyBody, "40%", UXAccentTone::warning, "2/5",
         "Review the deep dive again, then run another drill cycle before waiting for retest."},
        {8, 8, 1, trickyBody, "13%", UXAccentTone::warning, "1/8",
         "Review the deep dive again, then run another drill cycle before waiting for retest."},
        {8, 8, 7, strongBody, "88%", UXAccentTone::positive, "7/8",
         "Keep the same pace and decision discipline in live review spots."},
        {0, 0, 0, trickyBody, "0%", UXAccentTone::warning, "0/0",
         "Review the deep dive again, then run another drill cycle before waiting for retest."},
    };
    for (const Row& row : rows) {
        const DrillSummaryModel model = DrillScreenPresenter::summary(answeredSession(row.questions, row.answers, row.correct));
        EXPECT_EQ(model.title, "Drill complete");
        EXPECT_EQ(model.doneButtonTitle, "Done");
        EXPECT_EQ(model.body, row.body) << row.accuracy;
        ASSERT_EQ(model.stats.size(), 2u);
        EXPECT_EQ(model.stats[0], (DrillSummaryStatModel{"accuracy", row.accuracy, "Accuracy", row.tone}));
        EXPECT_EQ(model.stats[1], (DrillSummaryStatModel{"correct", row.correctText, "Correct", UXAccentTone::neutral}));
        ASSERT_EQ(model.detailRows.size(), 2u);
        EXPECT_EQ(model.detailRows[1], (DrillSummaryRowModel{"next", "Next focus", row.nextFocus})) << row.accuracy;
    }
    EXPECT_EQ(DrillScreenPresenter::summary(answeredSession(2, 2, 2)).detailRows[0],
              (DrillSummaryRowModel{"mistake", "Most common mistake", "Nothing repeated."}));
    // Both answers were call where raise was right, so the same pair occurs twice and is reported
    // as chosen instead of correct.
    EXPECT_EQ(DrillScreenPresenter::summary(answeredSession(2, 2, 0)).detailRows[0].value, "CALL instead of RAISE");
}

TEST(DrillScreenPresenterTest, HeadlineSplitsOnWith) {
    struct Row {
        const char* description;
        std::vector<UXHeadlineSegment> segments;
    };
    using T = UXAccentTone;
    // The text is cut after the word with, in upper or lower case, and the part up to the next
    // full stop is set off in the warning tone. The word without is no match, and a missing full
    // stop leaves the text whole. Put together, the segments give the description back unchanged.
    const std::vector<Row> rows{
        {"You are BB with A-K offsuit. Pot is 4bb.",
         {{0, "You are BB with ", T::neutral}, {1, "A-K offsuit", T::warning}, {2, ". Pot is 4bb.", T::neutral}}},
        {"You are BB WITH A-K. Act.", {{0, "You are BB WITH ", T::neutral}, {1, "A-K", T::warning}, {2, ". Act.", T::neutral}}},
        {"You are BB with A-K and no stop", {{0, "You are BB with A-K and no stop", T::neutral}}},
        {"Play it without fear. Go.", {{0, "Play it without fear. Go.", T::neutral}}},
        {"", {{0, "", T::neutral}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DrillScreenPresenter::headlineSegments(row.description), row.segments) << row.description;
}

TEST(DrillScreenPresenterTest, QuestionTextsTrimmed) {
    DrillScenario scenario = testing::drillQuestion(" Defend wider.\n");
    scenario.street = Street::flop;
    scenario.villainActionSummary = "  Vic BET 3bb.\t";
    const DrillQuestionModel question = DrillScreenPresenter::question(scenario);
    EXPECT_EQ(question.eyebrow, "FLOP");
    // Spaces and tabs at the ends go, but a line break stays in this text, as the next case shows;
    // the hint further down loses its line break too.
    EXPECT_EQ(question.body, "Vic BET 3bb.");
    scenario.villainActionSummary = "Vic BET 3bb.\n";
    EXPECT_EQ(DrillScreenPresenter::question(scenario).body, "Vic BET 3bb.\n"); // line breaks stay

    EXPECT_EQ(DrillScreenPresenter::sidebar(scenario, true).hint,
              (DrillHintModel{"Show hint", "Hint", "Defend wider.", true}));
    // A hint of blanks alone counts as no hint, so the sidebar offers nothing to reveal.
    EXPECT_FALSE(DrillScreenPresenter::sidebar(testing::drillQuestion(" \n\t "), false).hint);
    EXPECT_FALSE(DrillScreenPresenter::sidebar(testing::drillQuestion(), false).hint);
}

TEST(DrillScreenPresenterTest, ChoiceTonesBeforeAndAfterAnswers) {
    DrillScenario scenario = testing::drillQuestion();
    scenario.availableActions = {check, bet};
    scenario.correctActions = {check};
    using T = DrillChoiceTone;
    struct Row {
        const char* name;
        std::optional<ActionType> selected;
        std::vector<T> tones;
    };
    // Before an answer each choice wears the tone of its action. Afterwards the right action turns
    // positive even if it was not chosen, a wrong choice turns negative, and what is neither right
    // nor chosen turns neutral.
    for (const Row& row : std::vector<Row>{{"unanswered", std::nullopt, {T::check, T::bet}},
                                           {"wrong", bet, {T::positive, T::negative}},
                                           {"right", check, {T::positive, T::neutral}}}) {
        const DrillChoicesModel model = DrillScreenPresenter::choices(scenario, row.selected);
        EXPECT_EQ(model.selectedAction, row.selected) << row.name;
        std::vector<T> tones;
        for (const DrillChoiceModel& choice : model.choices) tones.push_back(choice.tone);
        EXPECT_EQ(tones, row.tones) << row.name;
    }

    scenario.availableActions = {fold, check, call, bet, raise, allIn, postBigBlind, unknown};
    const DrillChoicesModel all = DrillScreenPresenter::choices(scenario, std::nullopt);
    ASSERT_EQ(all.choices.size(), 8u);
    // The choice id uses the action's raw name, all_in, while the tone has its own raw name,
    // allIn; the two must not be mixed up.
    EXPECT_EQ(all.choices[5], (DrillChoiceModel{"all_in", "ALL-IN", "Push the rest of your stack", std::nullopt, allIn,
                                                T::allIn}));
    EXPECT_EQ(all.choices[0].subtitle, "Give up the hand");
    EXPECT_EQ(all.choices[6], (DrillChoiceModel{"postBigBlind", "POST BB", "POST BB", std::nullopt, postBigBlind,
                                                T::neutral}));
    EXPECT_EQ(all.choices[7].id, "unknown");
    EXPECT_EQ(all.choices[7].title, "?");
    EXPECT_EQ(rawValue(T::allIn), "allIn");
    EXPECT_EQ(drillChoiceToneFromRaw("allin"), std::nullopt);
    EXPECT_EQ(drillProgressPipStateFromRaw("current"), Pip::current);
    EXPECT_EQ(drillProgressPipStateFromRaw("Current"), std::nullopt);
}

TEST(DrillScreenCopyTest, LabelsPromptsAndNarration) {
    // Each run of letters starts with a capital and goes on in lower case; a hyphen or a space
    // starts a new run, so SB becomes Sb. Text without letters is left as it is.
    for (const auto& [label, capitalised] : std::vector<std::pair<std::string, std::string>>{
             {"FOLD", "Fold"}, {"ALL-IN", "All-In"}, {"POST SB", "Post Sb"}, {"?", "?"}})
        EXPECT_EQ(DrillScreenCopy::capitalisedLabel(label), capitalised);

    DrillScenario scenario = testing::drillQuestion();
    // In this mode the answer text speaks of good responses, where the sessions above said
    // Recommended. With one right action left it becomes the singular Good response.
    scenario.answerMode = DrillAnswerMode::acceptableResponses;
    scenario.correctActions = {call, allIn};
    const DrillResult wrong{Uuid::random(), scenario.id, fold, false, "Fold gives up too much."};
    const DrillFeedbackModel feedback = DrillScreenPresenter::feedbackModel(scenario, wrong, false);
    EXPECT_EQ(feedback.answerActionText, "Good responses: Call / All-In");
    EXPECT_EQ(feedback.tone, DrillFeedbackModel::Tone::warning);
    EXPECT_EQ(feedback.body, "Fold gives up too much.");
    // Put together from the title, the label of the chosen action and the answer text. The label
    // comes in as it stands on the choice and is capitalised on the way.
    EXPECT_EQ(feedback.narration("FOLD"), "Not quite. You chose Fold. Good responses: Call / All-In.");
    scenario.correctActions = {call};
    EXPECT_EQ(DrillScreenPresenter::feedbackModel(scenario, wrong, false).answerActionText, "Good response: Call");

    scenario.contextDescription = "";
    EXPECT_EQ(DrillScreenCopy::questionNarration(scenario, "BB Overfold"),
              "This is a preflop spot in your BB Overfold drill. Vic RAISE 2.5bb on the preflop.");
    scenario.villainActionSummary = "";
    EXPECT_EQ(DrillScreenCopy::questionNarration(scenario, "BB Overfold"),
              "This is a preflop spot in your BB Overfold drill.");
    EXPECT_EQ(DrillScreenCopy::summaryNarration(answeredSession(10, 10, 7)), "Drill complete: 7 of 10 correct.");

    // Prompts are picked by what the model holds: the summary comes first, then feedback, then the
    // question. The feedback is still set when the summary is added, so the last check proves the
    // order.
    DrillScreenModel model;
    EXPECT_EQ(DrillScreenCopy::prompts(model).at(0).label, "Explain this spot");
    model.feedback = feedback;
    EXPECT_EQ(DrillScreenCopy::prompts(model).at(0).text,
              "Explain why that was the verdict for this spot without changing it");
    model.summary = DrillSummaryModel{};
    EXPECT_EQ(DrillScreenCopy::prompts(model).at(0).label, "What should I remember?");
}

} // namespace
} // namespace oxa
