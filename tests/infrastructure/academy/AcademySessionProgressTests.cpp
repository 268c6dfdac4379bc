/*
 * Drives a lesson from teaching step to result and checks both the screen state and the telemetry
 * derived from it. AcademySessionProgress holds the state on screen and is handed the fixture's
 * service for operations that must be stored, while leaving a feedback screen needs no service.
 * The telemetry tests feed the same progress objects, or snapshots of them, to
 * AcademyLessonTelemetry and compare whole event lists. Calls must follow the lesson's order,
 * because answering or revealing a hint at the wrong moment is refused with an exception.
 */
#include "AcademyServiceFixture.h"

#include "application/academy/AcademyLessonTelemetry.h"
#include "application/academy/AcademyPresentations.h"
#include "application/academy/AcademySessionProgress.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;
using Phase = AcademyLessonScreenPhase;
using Event = AcademyLessonTelemetryEvent;

class AcademySessionProgressTest : public ::testing::Test, public AcademyServiceFixture {
protected:
    // Goes through retakeLesson, while tests that need an attempt already under way call
    // startLesson on the same lesson afterwards.
    AcademySessionProgress open(const std::string& lessonID) {
        return AcademySessionProgress(service.retakeLesson(lessonID).session);
    }
    // Compares the whole error, so the reason text is part of the contract. ADD_FAILURE records
    // without throwing, and an exception of another type passes through the catch and fails the
    // test by itself.
    void expectRefused(const std::function<void()>& operation, const char* reason) {
        try {
            operation();
            ADD_FAILURE() << "expected " << reason;
        } catch (const AcademyServiceError& error) {
            EXPECT_EQ(error, AcademyServiceError::invalidSession(reason));
        }
    }
};

// The lesson has three steps: "button" teaches, "find" and "blinds" are checks. The first check is
// answered wrongly and then rightly, so the retry path is covered too.
TEST_F(AcademySessionProgressTest, TheScreenWalksTeachCheckFeedbackAndDone) {
    auto progress = open("basics.seats");
    EXPECT_EQ(progress.screenPhase(), Phase::teach);
    EXPECT_EQ(progress.currentStepID(), "button");
    EXPECT_FALSE(progress.isHintAvailable());
    expectRefused([&] { progress.answer({"bb"}, service); }, "there is no open check to answer.");
    expectRefused([&] { progress.revealHint(service); }, "there is no hidden hint for the current check.");

    progress.advance(service);
    EXPECT_EQ(progress.screenPhase(), Phase::check);
    // The fraction counts the steps already passed and the text counts the current one: on the
    // second of three steps that is 1/3 and "Step 2 of 3".
    EXPECT_DOUBLE_EQ(progress.progressFraction(), 1.0 / 3.0);
    EXPECT_EQ(AcademyLessonProgressText::progressText(progress), "Step 2 of 3");
    EXPECT_TRUE(progress.isHintAvailable());
    progress.revealHint(service);
    EXPECT_TRUE(progress.isHintVisible());
    EXPECT_TRUE(progress.didUseHintForCurrentCheck());
    EXPECT_TRUE(progress.isHintAvailable()); // still offered while shown
    // Availability stays true once the hint is open, so it does not promise that another reveal
    // will succeed.
    expectRefused([&] { progress.revealHint(service); }, "there is no hidden hint for the current check.");

    const auto wrong = progress.answer({"btn"}, service);
    EXPECT_EQ(progress.screenPhase(), Phase::feedback);
    EXPECT_EQ(progress.checkFeedback(), wrong.evaluation);
    EXPECT_EQ(AcademyLessonProgressText::feedbackActionTitle(progress), "Try again");
    EXPECT_EQ(progress.session().progress.answeredCount, 0); // the answered check stays on screen
    expectRefused([&] { progress.answer({"bb"}, service); }, "there is no open check to answer.");
    // After a wrong answer, continuing returns to the same check and keeps its hint marked as
    // used. After a right one it moves to the next step.
    progress.continueAfterFeedback();
    EXPECT_EQ(progress.screenPhase(), Phase::check);
    EXPECT_EQ(progress.currentStepID(), "find");
    EXPECT_TRUE(progress.didUseHintForCurrentCheck());
    progress.answer({"bb"}, service);
    EXPECT_EQ(AcademyLessonProgressText::feedbackActionTitle(progress), "Continue");
    progress.advance(service); // out of the feedback without the service
    EXPECT_EQ(progress.currentStepID(), "blinds");
    // The hint belongs to one check: it was open on "find" and must be hidden again on "blinds".
    EXPECT_FALSE(progress.isHintVisible());

    const auto last = progress.answer({"one_and_a_half"}, service);
    // Even the last right answer stops at feedback first. The phase becomes done only after the
    // continue, which is why the text still reads "Step 3 of 3" here.
    EXPECT_EQ(progress.screenPhase(), Phase::feedback);
    EXPECT_TRUE(last.evaluation.isCorrect);
    EXPECT_EQ(AcademyLessonProgressText::feedbackActionTitle(progress), "See lesson result");
    EXPECT_EQ(AcademyLessonProgressText::progressText(progress), "Step 3 of 3");
    progress.continueAfterFeedback();
    EXPECT_EQ(progress.screenPhase(), Phase::done);
    EXPECT_EQ(progress.currentStepID(), "done");
    EXPECT_DOUBLE_EQ(progress.progressFraction(), 1);
    EXPECT_EQ(AcademyLessonProgressText::progressText(progress), "Complete");
    // A finished lesson ignores both ways forward instead of refusing them, so a repeated tap on
    // the button changes nothing.
    const auto before = progress.session();
    progress.advance(service);
    EXPECT_EQ(progress.session().progress, before.progress);
    progress.continueAfterFeedback();
    EXPECT_EQ(progress.screenPhase(), Phase::done);

    // Both answers to the first check were sent as having used the hint.
    const auto attempts = repository->fetchCheckAttempts(std::string("basics.seats"));
    // Three answers were sent: "btn", "bb" and "one_and_a_half". They come back newest first, so
    // index 0 is the second check, answered without a hint. The assertion stops the test before
    // the indexing if the count is off.
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_TRUE(attempts[1].usedHint);
    EXPECT_TRUE(attempts[2].usedHint);
    EXPECT_FALSE(attempts[0].usedHint);
}

// This lesson opens directly on a check, so no advance is needed. The second object is built from
// the service's session alone, which proves that the reveal was stored and not just kept on
// screen.
TEST_F(AcademySessionProgressTest, AReopenedCheckShowsItsRevealedHintAsUsed) {
    auto progress = open("basics.board");
    progress.revealHint(service);
    const AcademySessionProgress reopened(service.startLesson("basics.board", AcademyLessonAccess::standard).session);
    EXPECT_TRUE(reopened.isHintVisible());
    EXPECT_TRUE(reopened.didUseHintForCurrentCheck());
}

TEST_F(AcademySessionProgressTest, AFailedOperationLeavesTheStateAsItWas) {
    auto progress = open("basics.board");
    // Switched on after opening, so that the failure hits the answer and the reveal and not the
    // setup.
    repository->failsWrites = true;
    // This is the right answer to the check, so only the failed write can keep the phase from
    // moving. State may change only once the service call has succeeded.
    EXPECT_THROW(progress.answer({"flop", "turn", "river"}, service), std::runtime_error);
    EXPECT_EQ(progress.screenPhase(), Phase::check);
    EXPECT_FALSE(progress.checkFeedback());
    EXPECT_THROW(progress.revealHint(service), std::runtime_error);
    EXPECT_FALSE(progress.isHintVisible());
}

TEST_F(AcademySessionProgressTest, ALessonWithoutStepsDividesByOne) {
    auto session = service.retakeLesson("basics.board").session;
    // With no steps the divisor would be 0, and 0.0 / 0 gives NaN, which fails the comparison
    // below. Dividing by one gives 0.
    session.definition.steps.clear();
    const AcademySessionProgress progress(session);
    EXPECT_DOUBLE_EQ(progress.progressFraction(), 0);
    EXPECT_EQ(progress.screenPhase(), Phase::teach);
}

// MARK: telemetry

TEST_F(AcademySessionProgressTest, TelemetryFollowsTheLessonFlow) {
    // One recorder serves the whole flow because it remembers the last step viewed. Abandon and
    // completion events are static and depend on their argument alone.
    AcademyLessonTelemetry telemetry;
    auto progress = open("basics.board");
    EXPECT_EQ(telemetry.startEvents(progress.session(), true, AcademyLessonEntrySource::home),
              (std::vector<Event>{{Event::StepViewed{"basics.board", "streets", "check"}},
                                  {Event::Started{"basics.board", AcademyLessonEntrySource::home}}}));

    auto before = progress;
    progress.answer({"river"}, service);
    EXPECT_EQ(AcademyLessonTelemetry::abandonEvents(progress),
              (std::vector<Event>{{Event::Abandoned{"basics.board", 0, "check"}}}));
    // The events come from comparing two snapshots, so the copy must be taken before the continue
    // changes the step.
    before = progress;
    progress.continueAfterFeedback();
    EXPECT_EQ(telemetry.advanceEvents(before, progress),
              (std::vector<Event>{{Event::CheckRetried{"basics.board", "streets", 1}}}));

    const auto right = progress.answer({"flop", "turn", "river"}, service);
    EXPECT_TRUE(AcademyLessonTelemetry::completionEvents(right).empty());
    before = progress;
    progress.continueAfterFeedback();
    EXPECT_EQ(telemetry.advanceEvents(before, progress),
              (std::vector<Event>{{Event::StepViewed{"basics.board", "pairs", "check"}}}));

    // Completion is reported from the answer's result, not from the continue. Three answers went
    // in over two checks, "streets" twice and "pairs" once, and the event carries 3 and 2.
    const auto last = progress.answer({"queen_kicker_jack", "top_pair"}, service);
    EXPECT_EQ(AcademyLessonTelemetry::completionEvents(last),
              (std::vector<Event>{{Event::Completed{"basics.board", 3, 2}}}));
    EXPECT_TRUE(AcademyLessonTelemetry::abandonEvents(progress).empty()); // only the continue is missing
    before = progress;
    progress.continueAfterFeedback();
    EXPECT_EQ(telemetry.advanceEvents(before, progress),
              (std::vector<Event>{{Event::StepViewed{"basics.board", std::nullopt, "complete"}}}));
    EXPECT_TRUE(AcademyLessonTelemetry::abandonEvents(progress).empty());
}

TEST_F(AcademySessionProgressTest, AResumeReportsItsStoredCount) {
    auto progress = open("basics.seats");
    progress.advance(service);
    progress.answer({"btn"}, service);
    // A new recorder has seen no step yet, so the resumed check counts as a first view. The
    // service's isNewAttempt flag decides between Started and Resumed.
    AcademyLessonTelemetry telemetry;
    const auto resumed = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    EXPECT_EQ(telemetry.startEvents(resumed.session, resumed.isNewAttempt, AcademyLessonEntrySource::learnPath),
              (std::vector<Event>{{Event::StepViewed{"basics.seats", "find", "check"}},
                                  {Event::Resumed{"basics.seats", AcademyLessonEntrySource::learnPath, 1, "check"}}}));
    // The same step is not viewed twice.
    EXPECT_TRUE(telemetry.stepViewedEvents(resumed.session).empty());
}

} // namespace
} // namespace oxa
