/*
 * Exercises a drill attempt at two levels: a progress object that takes answers question by
 * question, and the attempt that adds a decision clock, pauses and hints. Steps that move the
 * clock take the time as an argument, so the tests place them on a line of seconds from t0. A
 * question is answered, then advanced past, until the last advance leads to the summary. A step
 * out of order throws a user-facing error, whose sentence is compared.
 */
#include "application/drill/DrillAttempt.h"
#include "application/drill/DrillTestScenarios.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using testing::drillSessionOf;
using enum ActionType;

const Date t0 = Date{800'000'000};
Date at(double seconds) { return t0.addingSeconds(seconds); }

// The sentence of a refused step, or "" when it went through.
std::string refusal(const std::function<void()>& step) {
    // Other exception types pass through and fail the test. Comparing with a sentence also proves
    // that something was thrown.
    try {
        step();
    } catch (const UserFacingError& error) {
        return error.description();
    }
    return "";
}

TEST(DrillSessionProgressTest, OnlyFreshSessionsStart) {
    DrillSession answered = drillSessionOf(2);
    answered.results.push_back({Uuid::random(), answered.scenarios[0].id, fold, false, ""});
    DrillSession completed = drillSessionOf(2);
    completed.completedAt = t0;
    DrillSession twins = drillSessionOf(2);
    twins.scenarios[1].id = twins.scenarios[0].id;
    // Four ways of not being fresh: no questions, an answer already recorded, a completion date,
    // and two questions sharing the id by which steps name them.
    for (const DrillSession& session : {drillSessionOf(0), answered, completed, twins})
        EXPECT_EQ(refusal([&] { DrillSessionProgress progress(session); }), "Start a new drill to continue.");
    EXPECT_EQ(refusal([&] { DrillAttempt attempt(answered, t0); }), "Start a new drill to continue.");
}

TEST(DrillSessionProgressTest, AnswersAndAdvancesOnlyTheCurrentQuestion) {
    DrillSessionProgress progress(drillSessionOf(2, " \n "));
    const Uuid first = progress.session().scenarios[0].id;
    const Uuid second = progress.session().scenarios[1].id;
    EXPECT_FALSE(progress.currentHasHint()); // blank hints offer none

    EXPECT_EQ(refusal([&] { progress.advance(first); }), "Choose an answer before continuing.");
    EXPECT_EQ(refusal([&] { progress.submitAnswer(second, call); }), "This drill question is no longer current.");
    EXPECT_EQ(refusal([&] { progress.submitAnswer(Uuid::random(), call); }), "This drill question is no longer current.");
    EXPECT_EQ(refusal([&] { progress.submitAnswer(first, check); }), "Choose one of the actions shown for this question.");
    // The optional third argument builds the result in place of the default check. These two
    // return a result for the wrong question and for the wrong action, and the progress must
    // compare both with what was submitted before it stores anything.
    auto otherQuestion = [&](const DrillScenario&, ActionType action) {
        return DrillResult{Uuid::random(), second, action, true, ""};
    };
    auto otherAction = [&](const DrillScenario& scenario, ActionType) {
        return DrillResult{Uuid::random(), scenario.id, raise, true, ""};
    };
    EXPECT_EQ(refusal([&] { progress.submitAnswer(first, call, otherQuestion); }), "Start a new drill to continue.");
    EXPECT_EQ(refusal([&] { progress.submitAnswer(first, call, otherAction); }), "Start a new drill to continue.");
    EXPECT_TRUE(progress.session().results.empty());
    EXPECT_FALSE(progress.feedback());

    const DrillResult answer = progress.submitAnswer(first, call);
    EXPECT_FALSE(answer.isCorrect);
    EXPECT_EQ(progress.feedback()->id, answer.id);
    // Between answer and advance there is no current question to answer, yet the active one is
    // still the question whose feedback shows.
    EXPECT_EQ(progress.currentScenario(), nullptr);
    EXPECT_EQ(progress.activeScenario()->id, first);
    EXPECT_EQ(refusal([&] { progress.submitAnswer(first, raise); }),
              "Continue to the next question after reviewing your answer.");
    EXPECT_EQ(progress.session().results.size(), 1u);

    progress.advance(first);
    const DrillResult next = progress.submitAnswer(second, raise);
    EXPECT_NE(next.id, answer.id);
    progress.advance(second);
    EXPECT_TRUE(progress.isComplete());
    // After the last advance the index equals the question count, one past the last valid
    // position, so it must not be used to look up a question.
    EXPECT_EQ(progress.index(), 2);
    EXPECT_EQ(progress.session().results.size(), 2u);
    EXPECT_EQ(refusal([&] { progress.submitAnswer(second, raise); }), "This drill question is no longer current.");
    EXPECT_EQ(refusal([&] { progress.advance(second); }), "This drill question is no longer current.");
}

TEST(DrillDecisionTimerTest, LimitPerQuestionCount) {
    // The limits fit 180 divided by the question count, fractions going up, and no less than 12: 7
    // questions give 25.7 and so 26, 8 give 22.5 and so 23, while 16 would give 11.25 and 24 would
    // give 7.5, both held at 12.
    const std::pair<size_t, int> table[] = {{1, 180}, {4, 45}, {7, 26}, {8, 23}, {10, 18},
                                            {14, 13}, {15, 12}, {16, 12}, {24, 12}};
    for (const auto& [questions, limit] : table) {
        EXPECT_EQ(drillSessionOf(questions).decisionTimeLimitSeconds(), limit) << questions << " questions";
        EXPECT_EQ(DrillAttempt(drillSessionOf(questions), t0).decisionTimer().limitSeconds, limit);
    }
    // Zero questions get the same limit as one. The case stands outside the table because the loop
    // also builds an attempt, which an empty session cannot start.
    EXPECT_EQ(drillSessionOf(0).decisionTimeLimitSeconds(), 180);
}

TEST(DrillDecisionTimerTest, ClampsAndCountsWholeSeconds) {
    const DrillDecisionTimer clamped = DrillDecisionTimer::make(0, t0, -4);
    // A limit below one second is raised to 1 and a negative pause to 0. NaN needs its own case
    // because it compares false with every number, so a plain comparison can let it through.
    EXPECT_EQ(clamped.limitSeconds, 1);
    EXPECT_EQ(clamped.accumulatedPausedDuration, 0);
    EXPECT_EQ(DrillDecisionTimer::make(18, t0, std::nan("")).accumulatedPausedDuration, 0);
    const DrillDecisionTimer timer = DrillDecisionTimer::make(18, t0);
    // Elapsed time counts in whole seconds: 7.9 seconds count as 7, leaving 18 - 7 = 11. The
    // result stays between 0 and the limit, so 25 seconds give 0 and not -7, and a time before the
    // start gives 18 and not 21.
    EXPECT_EQ(timer.remainingSeconds(at(7.9)), 11);
    EXPECT_EQ(timer.remainingSeconds(at(25)), 0);
    EXPECT_EQ(timer.remainingSeconds(at(-3)), 18);
}

TEST(DrillAttemptTest, PauseResumeAndAnswerArithmetic) {
    DrillAttempt attempt(drillSessionOf(10), t0);
    attempt.pause(at(5));
    EXPECT_TRUE(attempt.isDecisionTimerStopped());
    attempt.resume(at(35));
    // The 30 seconds from 5 to 35 were paused, so at 40 the clock has run for 10 seconds: 18 - 10
    // = 8.
    EXPECT_EQ(attempt.decisionTimer().remainingSeconds(at(40)), 8);

    DrillAttempt answered(drillSessionOf(10), t0);
    answered.answer(call, at(7.9));
    for (double later : {8.0, 30.0, 600.0}) EXPECT_EQ(answered.decisionTimer().remainingSeconds(at(later)), 11);
    // Paused with the feedback showing and resumed: the clock still stands.
    answered.pause(at(20));
    answered.resume(at(50));
    EXPECT_EQ(answered.decisionTimer().remainingSeconds(at(60)), 11);
    answered.advance(at(70));
    EXPECT_EQ(answered.decisionTimer(), DrillDecisionTimer::make(18, at(70)));

    DrillAttempt late(drillSessionOf(10), t0);
    EXPECT_EQ(late.decisionTimer().remainingSeconds(at(25)), 0);
    EXPECT_NO_THROW(late.answer(raise, at(25)));

    DrillAttempt restarted(drillSessionOf(10), t0);
    restarted.pause(at(3));
    restarted.restartDecisionTimer(at(9));
    // A restart during a pause keeps the pause and moves it to the restart time. Start and pause
    // then coincide at 9, so no time has run and the full 18 seconds remain until the drill is
    // resumed.
    EXPECT_EQ(restarted.decisionTimer().pausedAt, at(9));
    EXPECT_EQ(restarted.decisionTimer().remainingSeconds(at(100)), 18);
}

TEST(DrillAttemptTest, GuardsInTheirOrder) {
    DrillAttempt attempt(drillSessionOf(1, "Defend this one."), t0);
    // Each row brings a copy into a state and then takes one step that must be refused. Where
    // several refusals would fit, the row fixes which one wins: in the first, the pause is
    // reported before the earlier answer.
    struct Row {
        const char* name;
        std::function<void(DrillAttempt&)> setUp;
        std::function<void(DrillAttempt&)> step;
        const char* reason;
    } rows[] = {
        {"answer while paused, even answered", [](DrillAttempt& a) { a.answer(call, at(1)); a.pause(at(2)); },
         [](DrillAttempt& a) { a.answer(call, at(3)); }, "Resume the drill before answering."},
        {"answer twice", [](DrillAttempt& a) { a.answer(call, at(1)); }, [](DrillAttempt& a) { a.answer(raise, at(2)); },
         "This spot has already been answered."},
        {"answer an action not offered", [](DrillAttempt&) {}, [](DrillAttempt& a) { a.answer(check, at(1)); },
         "Choose one of the actions shown for this question."},
        {"hint while paused", [](DrillAttempt& a) { a.pause(at(1)); }, [](DrillAttempt& a) { a.revealHint(); },
         "Resume the drill before showing a hint."},
        {"hint with the feedback", [](DrillAttempt& a) { a.answer(call, at(1)); }, [](DrillAttempt& a) { a.revealHint(); },
         "The answer feedback is already visible."},
        {"hint twice", [](DrillAttempt& a) { a.revealHint(); }, [](DrillAttempt& a) { a.revealHint(); },
         "The hint is already visible."},
        {"advance while paused", [](DrillAttempt& a) { a.pause(at(1)); }, [](DrillAttempt& a) { a.advance(at(2)); },
         "Resume the drill before continuing."},
        {"advance unanswered", [](DrillAttempt&) {}, [](DrillAttempt& a) { a.advance(at(2)); },
         "Answer this spot before moving to the next question."},
        {"pause twice", [](DrillAttempt& a) { a.pause(at(1)); }, [](DrillAttempt& a) { a.pause(at(2)); },
         "The drill is already paused."},
        {"resume unpaused", [](DrillAttempt&) {}, [](DrillAttempt& a) { a.resume(at(2)); }, "The drill is not paused."},
    };
    for (const Row& row : rows) {
        DrillAttempt copy = attempt;
        row.setUp(copy);
        // Taken after the set-up, so the comparisons below catch changes made by the refused step
        // alone.
        const DrillAttempt before = copy;
        EXPECT_EQ(refusal([&] { row.step(copy); }), row.reason) << row.name;
        EXPECT_EQ(copy.isPaused(), before.isPaused()) << row.name;
        EXPECT_EQ(copy.isHintRevealed(), before.isHintRevealed()) << row.name;
        EXPECT_EQ(copy.decisionTimer(), before.decisionTimer()) << row.name;
        EXPECT_EQ(copy.progress().session().results.size(), before.progress().session().results.size()) << row.name;
    }

    DrillAttempt noHint(drillSessionOf(1, "   "), t0);
    EXPECT_EQ(refusal([&] { noHint.revealHint(); }), "This drill spot does not have a hint.");
}

TEST(DrillAttemptTest, TheSummaryRefusesEverythingButItsOwnWords) {
    DrillAttempt attempt(drillSessionOf(2, "Defend."), t0);
    attempt.revealHint();
    attempt.answer(raise, at(4));
    attempt.advance(at(6));
    EXPECT_FALSE(attempt.isHintRevealed());
    EXPECT_TRUE(attempt.screenPhase().question());
    attempt.answer(fold, at(8));
    EXPECT_TRUE(attempt.screenPhase().feedback());
    attempt.advance(at(9));
    EXPECT_TRUE(attempt.screenPhase().isSummary());
    EXPECT_TRUE(attempt.isDecisionTimerStopped());
    EXPECT_EQ(attempt.decisionTimer().pausedAt, at(8)); // stood still since the last answer
    const std::string summary = "The drill is already at the summary.";
    EXPECT_EQ(refusal([&] { attempt.answer(fold, at(10)); }), summary);
    EXPECT_EQ(refusal([&] { attempt.advance(at(10)); }), summary);
    EXPECT_EQ(refusal([&] { attempt.pause(at(10)); }), summary);
    EXPECT_EQ(refusal([&] { attempt.revealHint(); }), summary);
    // Resume is refused in different words: the timer is stopped here because the last question
    // was answered, not because the drill was paused.
    EXPECT_EQ(refusal([&] { attempt.resume(at(10)); }), "The drill is not paused.");

    const DrillScreenPresenterContext context = attempt.presenterContext("BB Overfold", std::nullopt, at(11));
    EXPECT_TRUE(context.phase.isSummary());
    EXPECT_EQ(context.session.results.size(), 2u);
    EXPECT_EQ(context.decisionTimeLimitSeconds, 90);
}

} // namespace
} // namespace oxa
