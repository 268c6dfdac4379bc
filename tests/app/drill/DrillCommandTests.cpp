// The drill commands over a real account: authored hands in which the hero folds strong big
// blinds are stored and analysed into the big blind overfold, then started, played, finished
// and left through the command center, with a fixed clock for the decision timers.

#include "app/commandcenter/CommandCenterAccountTest.h"
#include "app/container/AuthoredAccountHands.h"
#include "TestPaths.h"
#include "app/drill/DrillViewModel.h"
#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using C = AppCommand;
using testing::overfoldLeak;

// Gives a payload value as text without throwing: "-" when the key is absent, "?" when the value
// is neither text nor an integer. A malformed payload then shows up in the compared line instead
// of ending the test with an exception.
std::string drillPayloadText(const TelemetryEventDescriptor& event, const std::string& key) {
    const auto found = event.payload.find(key);
    if (found == event.payload.end()) return "-";
    if (const auto* text = std::get_if<std::string>(&found->second.value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&found->second.value)) return std::to_string(*number);
    return "?";
}

// The drill events as lines: "drill_started leak", "drill_completed leak 0".
class DrillTelemetry final : public TelemetryReporting {
public:
    std::vector<std::string> events;
    // Events of other kinds are dropped, so tests can compare the whole list and its size without
    // knowing what else the account reports.
    void track(const TelemetryEventDescriptor& event) override {
        switch (event.eventName) {
        case TelemetryEventName::drillStarted:
        case TelemetryEventName::drillCompleted:
        case TelemetryEventName::drillAbandoned: {
            std::string line = std::string(rawValue(event.eventName)) + " " + drillPayloadText(event, "leak_id");
            // Absent keys add nothing, and the order of this list fixes the order in the line. An
            // abandoned drill reads "drill_abandoned leak 0 10": 0 answered of 10, with no
            // accuracy.
            for (const char* key : {"accuracy_pct", "answered_count", "total_count"})
                if (event.payload.count(key)) line += " " + drillPayloadText(event, key);
            events.push_back(line);
            break;
        }
        default: break;
        }
    }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

class DrillErrors final : public ErrorReporting {
public:
    std::vector<std::string> operations;
    void setUser(std::optional<std::string>) override {}
    // Keeps the operation name alone, so the tests do not depend on the wording of database
    // exceptions.
    void capture(const std::exception&, const ErrorReportContext& context) override {
        operations.push_back(context.operation);
    }
};

// Keeps every worker of the shared pool waiting until released (at the latest when it goes).
class BusyWorkers {
public:
    // Starts one blocking job per pool thread and returns once the pool reports that many active.
    // Work given to the pool afterwards has to queue until release().
    BusyWorkers() {
        for (int worker = 0; worker < count_; ++worker) pool_.start([this] { held_.acquire(); });
        while (pool_.activeThreadCount() < count_) QThread::msleep(1);
    }
    // A test that leaves early through an ASSERT still frees the pool here; otherwise its threads
    // would stay blocked for the tests that follow.
    ~BusyWorkers() { release(); }
    void release() {
        // A second call, such as the destructor's after an explicit release, does nothing.
        if (std::exchange(released_, true)) return;
        held_.release(count_);
        // The jobs use held_, so they must have ended before it is destroyed. The wait also covers
        // work that queued up behind them, which has therefore run by the time release() returns.
        pool_.waitForDone();
    }

private:
    // Must stay above count_, which is initialised from it: members are initialised in the order
    // of their declaration.
    QThreadPool& pool_ = *QThreadPool::globalInstance();
    const int count_ = pool_.maxThreadCount();
    QSemaphore held_;
    bool released_ = false;
};

class DrillCommandTest : public testing::CommandCenterAccountTest {
protected:
    // Shared with the account and kept here too, so a test can read what was reported even after
    // it has dropped the center and the model.
    std::shared_ptr<DrillErrors> errors = std::make_shared<DrillErrors>();
    std::shared_ptr<DrillTelemetry> telemetry = std::make_shared<DrillTelemetry>();
    PokerIdentity identity;

    DrillCommandTest() : CommandCenterAccountTest("oxa-drill-commands") {
        // The steps build on each other: the identity is added to the open account, and the
        // authored hands are stored under that identity once it is signed in.
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        openAccount(std::move(collaborators), errors);
        identity = addIdentity("Main", PokerSiteID::pokerStars, root / "hands", "Nick");
        signIn(telemetry);
        storeAuthoredHands();
    }

    // A separate void method because ASSERT_TRUE returns from the function it stands in, which a
    // constructor does not allow. A fatal failure during construction makes googletest skip the
    // test body, so no test runs without its leak.
    void storeAuthoredHands() {
        testing::storeAuthoredBigBlindFolds(*container, identity);
        ASSERT_TRUE(container->leakRepository->fetchLeak(overfoldLeak, *settings->analysisScope()));
    }

    // Renders each toast as "tone title: message". A toast without a message ends in ": ", so its
    // absence stays visible in a comparison.
    std::vector<std::string> toastLines() const {
        std::vector<std::string> lines;
        for (const UXToastModel& toast : feedback.toasts())
            lines.push_back(std::string(rawValue(toast.tone)) + " " + toast.title + ": " + toast.message.value_or(""));
        return lines;
    }

    // Reads the stored leak, lets the caller change the copy and writes it back, straight through
    // the repository. The leak must be stored in the current scope, as the result of the fetch is
    // dereferenced unchecked.
    void setLeak(const std::function<void(Leak&)>& change) {
        Leak leak = *container->leakRepository->fetchLeak(overfoldLeak, *settings->analysisScope());
        change(leak);
        container->leakRepository->updateLeak(leak);
    }

    // The check reads the hand of a decision it has not graded (the analysis counted the stored
    // leak's evidence); without their table it throws.
    void breakTheAvailabilityCheck() {
        setLeak([](Leak& leak) {
            std::vector<LeakEvidenceSpot> spots = leak.evidenceSpots.storage();
            // A fresh random ID matches no decision graded so far, and one such spot is enough to
            // send the check to the table.
            spots.back().heroActionId = Uuid::random();
            leak.evidenceSpots = LeakEvidenceSet(std::move(spots));
        });
        // A rename makes queries on the table fail while its rows stay as they are.
        container->database.writer->writeWithoutTransaction(
            [](DatabaseConnection& connection) { connection.execute("ALTER TABLE hand RENAME TO hand_moved_away"); });
    }

    // Requires a running drill, since the pointer is dereferenced unchecked. Tests assert
    // activities->drill() or a successful start first, and the reference must not be kept beyond a
    // finish or an exit.
    DrillActivityController& drill() { return *activities->drill(); }
    std::string attemptID() { return drill().activityID(); }
    // Empty when there is no current step, as at the summary.
    std::string stepID() { return drill().currentStepID().value_or(""); }

    // Answers every question with the hero's own (wrong) action and moves on to the summary.
    void answerEveryQuestionWrong() {
        // Starts from wherever the attempt stands, so it also completes a drill whose first
        // question is already answered. A refused command leaves the helper through its ASSERT;
        // otherwise an attempt that does not move on would keep this loop running forever.
        while (!drill().attempt().progress().isComplete()) {
            // Copied rather than referenced, because the commands below change the attempt it
            // comes from.
            const DrillScenario scenario = *drill().attempt().progress().currentScenario();
            const auto choice = pokerChoiceIDFromActionType(scenario.heroAction);
            ASSERT_TRUE(choice);
            ASSERT_TRUE(perform(C::SelectDrillChoice{attemptID(), stepID(), *choice}).isSuccess());
            ASSERT_TRUE(perform(C::AdvanceDrill{attemptID(), stepID()}).isSuccess());
        }
    }
};

TEST_F(DrillCommandTest, StartingPlayingAndFinishingADrill) {
    // The spaces and the line break around the ID check that it is trimmed before the lookup.
    EXPECT_EQ(perform(C::StartDrill{"  " + std::string(overfoldLeak) + "\n"}),
              CommandResult::completed("Started the Big Blind Overfolds vs Button drill."));
    ASSERT_TRUE(activities->drill());
    const std::string attempt = attemptID();
    EXPECT_EQ(center->routeStore().route().detail, AppRoute::Detail::drill(attempt));
    EXPECT_EQ(telemetry->events, std::vector<std::string>{"drill_started " + std::string(overfoldLeak)});
    EXPECT_TRUE(toastLines().empty());
    const DrillContextInput& context = *drill().drillContext();
    EXPECT_EQ(context.stateText, "New");

    // The first question's table arrives with only the hero's cards.
    waitFor([&] { return drill().isSpotTableShown(); });
    ASSERT_TRUE(drill().decisionTable());
    for (const ReplayPlayer& player : drill().decisionTable()->players)
        EXPECT_EQ(player.holeCards.has_value(), player.seat == drill().decisionTable()->heroSeat) << player.username;

    const auto state = center->appState().drill;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->attemptID, attempt);
    EXPECT_EQ(state->phase, DrillActivityState::Phase::question);
    EXPECT_EQ(state->stepID, drill().currentStepID());
    ASSERT_FALSE(state->choices.empty());

    // Refusals in the drill's own words, then a step through pause and resume.
    struct Step {
        // A function rather than a ready command, so that stepID() is read when the step runs and
        // not when the table is built.
        std::function<AppCommand()> command;
        CommandResult result;
    };
    // The order matters, since each row relies on the state left by those before it. Advancing is
    // refused while the question is open, resuming while nothing is paused, answering and
    // finishing while the drill is paused. The fold then brings up the feedback, which rules out a
    // hint and lets the same advance that failed in the first row succeed.
    const std::vector<Step> script{
        {[&] { return C{C::AdvanceDrill{attempt, stepID()}}; },
         CommandResult::failed("Answer this spot before moving to the next question.")},
        {[&] { return C{C::ResumeDrill{attempt}}; }, CommandResult::failed("The drill is not paused.")},
        {[&] { return C{C::FinishDrill{attempt}}; },
         CommandResult::failed("Finish is available after the drill summary is shown.")},
        {[&] { return C{C::PauseDrill{attempt}}; }, CommandResult::completed("Paused the drill.")},
        {[&] { return C{C::SelectDrillChoice{attempt, stepID(), PokerChoiceID::fold}}; },
         CommandResult::failed("Resume the drill before answering.")},
        {[&] { return C{C::FinishDrill{attempt}}; }, CommandResult::failed("Resume the drill before finishing.")},
        {[&] { return C{C::ResumeDrill{attempt}}; }, CommandResult::completed("Resumed the drill.")},
        {[&] { return C{C::SelectDrillChoice{attempt, stepID(), PokerChoiceID::fold}}; },
         CommandResult::completed("Submitted FOLD for this drill spot.")},
        {[&] { return C{C::RevealDrillHint{attempt, stepID()}}; },
         CommandResult::failed("The answer feedback is already visible.")},
        {[&] { return C{C::AdvanceDrill{attempt, stepID()}}; },
         CommandResult::completed("Moved to the next drill question.")},
    };
    for (const Step& step : script) {
        const AppCommand command = step.command();
        EXPECT_EQ(perform(command), step.result) << command.name();
    }

    // The script has answered the first of the ten questions with a fold, so this takes the
    // remaining nine. The fold was the hero's own action as well, which is why the accuracy
    // reported below is 0.
    answerEveryQuestionWrong();
    EXPECT_EQ(center->appState().drill->phase, DrillActivityState::Phase::summary);
    EXPECT_FALSE(center->appState().drill->stepID);
    // The summary refuses a pause but accepts the finish that was refused during the questions.
    EXPECT_EQ(perform(C::PauseDrill{attempt}), CommandResult::failed("The drill is already at the summary."));
    EXPECT_EQ(perform(C::FinishDrill{attempt}), CommandResult::completed("Finished the drill."));
    EXPECT_FALSE(activities->drill());
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));

    // Finished once saved: the session is stored, the leak awaits its retest and the coach
    // offers the evidence.
    ASSERT_EQ(telemetry->events.size(), 2u);
    EXPECT_EQ(telemetry->events[1], "drill_completed " + std::string(overfoldLeak) + " 0");
    EXPECT_EQ(container->drillRepository->fetchDrillSessionsForLeak(overfoldLeak, *settings->analysisScope()).size(),
              1u);
    EXPECT_EQ(container->leakRepository->fetchLeak(overfoldLeak, *settings->analysisScope())->fixState,
              LeakFixState::awaitingRetest);
    ASSERT_TRUE(model->activeOxaProactiveMoment());
    EXPECT_EQ(model->activeOxaProactiveMoment()->title, "Review this pattern");
    EXPECT_FALSE(activities->drillFlow().errorMessage());

    // Now a practice round: the leak waits for its retest.
    EXPECT_EQ(perform(C::StartDrill{overfoldLeak}),
              CommandResult::completed("Started a practice round on Big Blind Overfolds vs Button. Practice does not change "
                                       "the leak status."));
    EXPECT_FALSE(model->activeOxaProactiveMoment()) << "the last drill's card does not stay over the next drill";
    // Leaving abandons it without saving.
    const std::string practice = attemptID();
    // No question of the practice round was answered, so the event says 0 of 10.
    EXPECT_EQ(perform(C::ExitActivity{practice}), CommandResult::completed("Left the activity."));
    EXPECT_FALSE(activities->drill());
    EXPECT_EQ(telemetry->events.back(), "drill_abandoned " + std::string(overfoldLeak) + " 0 10");
    // Still the one session from the finished drill; the abandoned round added none.
    EXPECT_EQ(container->drillRepository->fetchDrillSessionsForLeak(overfoldLeak, *settings->analysisScope()).size(),
              1u);
}

TEST_F(DrillCommandTest, StartFailuresAnswerInTheirOwnWordsAndToasts) {
    // Nothing is left of this ID after trimming, so the command answers by itself and no toast
    // appears. An ID that names no leak, as in the next step, gives both an answer and a toast,
    // each in its own words.
    EXPECT_EQ(perform(C::StartDrill{" \n "}), CommandResult::failed("I could not find a drill to start."));
    EXPECT_TRUE(toastLines().empty());

    EXPECT_EQ(perform(C::StartDrill{"preflop.open_limp"}),
              CommandResult::failed("That drill is no longer available in the latest analysis."));
    EXPECT_EQ(toastLines(), std::vector<std::string>{
                                "info Drill unavailable: That leak is no longer available in the latest analysis."});

    // Evidence whose hands are gone: nothing can be drilled.
    setLeak([](Leak& leak) {
        std::vector<LeakEvidenceSpot> spots = leak.evidenceSpots.storage();
        // The spots stay in the set, so their number is unchanged, but random hand IDs lead to no
        // stored hand.
        for (LeakEvidenceSpot& spot : spots) spot.handId = Uuid::random();
        leak.evidenceSpots = LeakEvidenceSet(std::move(spots));
    });
    EXPECT_EQ(perform(C::StartDrill{overfoldLeak}),
              CommandResult::failed("Not enough drillable spots yet. Review the evidence hands for now."));
    // The latest toast comes first, so front() is the one just raised, whatever earlier toasts are
    // still listed.
    EXPECT_EQ(toastLines().front(), "info Drill not ready: Not enough drillable spots yet. Review the evidence hands for now.");

    // The evidence still points at missing hands from the step before, so there is nothing to
    // practise on either. With its hands in place, a leak awaiting its retest starts a practice
    // round, as in the first test.
    setLeak([](Leak& leak) {
        leak.fixState = LeakFixState::awaitingRetest;
        // Counting from the present sample size means none of the 12 extra spots has come in yet,
        // so the message asks for the full 12.
        leak.retestStartSampleSize = leak.sampleSize;
        leak.retestTargetAdditionalSample = 12;
    });
    EXPECT_EQ(perform(C::StartDrill{overfoldLeak}),
              CommandResult::failed("You already trained this spot. Import 12 more spots like this before drilling "
                                    "it again."));
    EXPECT_EQ(toastLines().front(),
              "info Drill not ready: You already trained this spot. Import 12 more spots like this before drilling it "
              "again.");
    // After all four refusals no drill, route or event is left behind.
    EXPECT_FALSE(activities->drill());
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
    EXPECT_TRUE(telemetry->events.empty());
}

TEST_F(DrillCommandTest, AnAvailabilityCheckThatFailsIsReportedAndToastedAsAFailedPreparation) {
    breakTheAvailabilityCheck();
    EXPECT_EQ(perform(C::StartDrill{overfoldLeak}), CommandResult::failed("OXAPoker could not prepare that drill."));
    EXPECT_EQ(toastLines(), std::vector<std::string>{"error Drill not ready: OXAPoker could not prepare that drill. "
                                                     "Review the evidence for now."});
    // One entry shows that the failure is reported once. The refusals in the previous test are
    // ordinary answers, whereas here an exception is turned into one.
    EXPECT_EQ(errors->operations, std::vector<std::string>{"dashboard.start_drill_guard"});
    EXPECT_FALSE(activities->drill());
    EXPECT_EQ(center->routeStore().route(), AppRoute::initial());
}

// The account context can go while the check runs (a sign-out): the start ends as cancelled,
// the check's failure is still reported, and nothing of the gone center or model is touched.
TEST_F(DrillCommandTest, AnAvailabilityCheckThatFailsOnceTheCenterHasGoneIsStillReported) {
    breakTheAvailabilityCheck();
    // The dashboard lists the leak, so the start goes straight on to the check.
    const Leak leak = *container->leakRepository->fetchLeak(overfoldLeak, *settings->analysisScope());
    DashboardSnapshot listed = testing::dashboardSnapshot({leak});
    // Set to the same scope that the refresh below is asked for, so the published snapshot belongs
    // to the current account and format.
    listed.scope = settings->analysisScope();
    auto publishing = dashboard.refresh(
        [listed](std::optional<AnalysisScope>, bool) -> QCoro::Task<DashboardRefreshResult<DashboardSnapshot>> {
            co_return DashboardRefreshResult<DashboardSnapshot>{listed, {}};
        },
        settings->analysisScope(), false, [] { return true; });
    testing::runTask(std::move(publishing));

    // Every worker is kept busy, so the check waits for one while the account context goes.
    BusyWorkers busy;
    // Runs up to its first wait and then returns. The check is now queued behind the blocked
    // workers.
    auto start = center->perform(C{C::StartDrill{overfoldLeak}});
    // Proves that the start is really suspended; had it finished already, the resets below would
    // test nothing.
    ASSERT_FALSE(start.isReady());
    center.reset();
    activities.reset();
    model.reset();
    // Lets the check run and fail only after its owners are gone. The pool is idle when this
    // returns, and runTask below carries the suspended start to its end.
    busy.release();
    EXPECT_EQ(testing::runTask(std::move(start)), CommandResult::failed("Navigation cancelled."));
    EXPECT_EQ(errors->operations, std::vector<std::string>{"dashboard.start_drill_guard"});
    EXPECT_TRUE(toastLines().empty());
}

TEST_F(DrillCommandTest, ASecondStartCancelsTheFirstWithoutAToast) {
    // Both starts are issued before either is run to its end, so the second finds the first still
    // under way and supersedes it.
    auto first = center->perform(C{C::StartDrill{overfoldLeak}});
    auto second = center->perform(C{C::StartDrill{overfoldLeak}});
    const CommandResult secondResult = testing::runTask(std::move(second));
    const CommandResult firstResult = testing::runTask(std::move(first));
    EXPECT_EQ(firstResult, CommandResult::failed("Navigation cancelled."));
    EXPECT_EQ(secondResult, CommandResult::completed("Started the Big Blind Overfolds vs Button drill."));
    EXPECT_TRUE(toastLines().empty());
    // One event and one history entry for two starts: the cancelled one left no trace in either.
    EXPECT_EQ(telemetry->events.size(), 1u);
    EXPECT_EQ(center->routeStore().history().size(), 1u);
}

TEST_F(DrillCommandTest, AFormatSwitchDuringGenerationPushesNoRoute) {
    auto start = center->perform(C{C::StartDrill{overfoldLeak}});
    // Waits until questions are being generated, so the switch falls after the start was accepted
    // and before its route is pushed. Switching earlier would exercise a different refusal.
    waitFor([&] { return activities->drillFlow().isGenerating(); });
    settings->setAnalysisGameFormat(GameFormat::tournament);
    const CommandResult result = testing::runTask(std::move(start));
    EXPECT_EQ(result, CommandResult::failed(
                          "That belongs to another poker account or game format. Switch to it first."));
    EXPECT_FALSE(activities->drill());
    EXPECT_FALSE(center->routeStore().route().detail.as<AppRoute::Detail::Drill>());
    // The flow is back at rest with no error of its own: the refusal is the command's answer, not
    // a failed generation.
    EXPECT_FALSE(activities->drillFlow().isGenerating());
    EXPECT_FALSE(activities->drillFlow().errorMessage());
    EXPECT_TRUE(telemetry->events.empty());
}

TEST_F(DrillCommandTest, AResetDuringTheSaveSilencesAllButTheReport) {
    ASSERT_TRUE(perform(C::StartDrill{overfoldLeak}).isSuccess());
    answerEveryQuestionWrong();
    // Counted from here on, after the start and the answers, so that what these change on the
    // dashboard does not matter.
    int dashboardChanges = 0;
    QObject::connect(&dashboard, &DashboardStore::changed, [&] { ++dashboardChanges; });
    // The save is under way once the command has been handed over.
    auto finishing = center->perform(C{C::FinishDrill{attemptID()}});
    // Resets the flow between the handover of the save and its result. The save itself still goes
    // through, so the command completes and the event is sent, but the effects on screen are
    // suppressed.
    activities->drillFlow().reset();
    EXPECT_EQ(testing::runTask(std::move(finishing)), CommandResult::completed("Finished the drill."));
    waitFor([&] { return telemetry->events.size() == 2; });
    // The checks below expect that nothing happened, so late work has to get its chance first: the
    // pool is drained, then the events it posted are delivered. Without this they could pass
    // merely by looking too early.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(telemetry->events[1], "drill_completed " + std::string(overfoldLeak) + " 0");
    EXPECT_FALSE(model->activeOxaProactiveMoment());
    EXPECT_EQ(dashboardChanges, 0);
    EXPECT_FALSE(activities->drillFlow().errorMessage());
}

// Done answers only once the drill is stored. When the store fails, the command answers with the
// failure, the drill stays at its summary with every answer and the failure on screen, and Done
// saves it once the store works again.
TEST_F(DrillCommandTest, AFailedSaveKeepsTheAnswersOnScreenAndDoneTriesAgain) {
    ASSERT_TRUE(perform(C::StartDrill{overfoldLeak}).isSuccess());
    answerEveryQuestionWrong();
    const std::string attempt = attemptID();
    // Has no command callback because the test sends its commands through the center itself. The
    // flow is passed in so that the screen can show its save error.
    DrillViewModel screen(&drill(), nullptr, &activities->drillFlow());
    // Fetches the screen's map again at every call, so a value is read as it stands at that
    // moment.
    const auto shown = [&](const char* field) { return screen.screen().toMap()[field]; };
    const auto storedSessions = [&] {
        return container->drillRepository->fetchDrillSessionsForLeak(overfoldLeak, *settings->analysisScope()).size();
    };
    // Moving the table away makes the save fail, and moving it back under its old name restores it
    // with nothing lost.
    const auto moveDrillTable = [&](const char* from, const char* to) {
        container->database.writer->writeWithoutTransaction([&](DatabaseConnection& connection) {
            connection.execute(std::string("ALTER TABLE ") + from + " RENAME TO " + to);
        });
    };
    const std::string failure = "Drill results could not be saved. Your progress may not be recorded.";

    moveDrillTable("drill_session", "drill_session_moved_away");
    EXPECT_EQ(perform(C::FinishDrill{attempt}), CommandResult::failed(failure));
    ASSERT_TRUE(activities->drill());
    EXPECT_EQ(attemptID(), attempt);
    // All ten answers survive the failed save, so the retry needs no question played again.
    EXPECT_EQ(drill().attempt().progress().session().results.size(), 10u);
    EXPECT_TRUE(drill().attempt().progress().isComplete());
    EXPECT_EQ(center->routeStore().route().detail, AppRoute::Detail::drill(attempt));
    EXPECT_EQ(shown("saveError").toString().toStdString(), failure);
    // value(1) yields an empty variant if the list is too short, so a missing entry fails the
    // comparison instead of crashing.
    EXPECT_EQ(shown("summary").toMap()["stats"].toList().value(1).toMap()["valueText"].toString(), "0/10");
    EXPECT_EQ(errors->operations, std::vector<std::string>{"drill_flow.complete_drill"});
    EXPECT_EQ(telemetry->events.size(), 1u) << "no drill_completed";
    EXPECT_FALSE(model->activeOxaProactiveMoment());

    moveDrillTable("drill_session_moved_away", "drill_session");
    // The same attempt ID is accepted again, since the failed finish neither ended nor replaced
    // the attempt.
    EXPECT_EQ(perform(C::FinishDrill{attempt}), CommandResult::completed("Finished the drill."));
    EXPECT_FALSE(activities->drill());
    EXPECT_EQ(center->routeStore().route(), AppRoute::forTab(AppTab::dashboard));
    // Exactly one session: the failed try stored nothing that the second could duplicate.
    EXPECT_EQ(storedSessions(), 1u);
    EXPECT_EQ(telemetry->events.back(), "drill_completed " + std::string(overfoldLeak) + " 0");
    EXPECT_FALSE(activities->drillFlow().errorMessage());
}

TEST_F(DrillCommandTest, CompletionOutsideTheScopeIsRefused) {
    DrillFlowViewModel flow;
    // Carries just the two fields that are compared with the scope, the identity and the game
    // format. Its leak is left unset, which is what makes the permitted save fail further down.
    DrillSession session;
    session.pokerIdentityID = identity.id;
    session.gameFormat = GameFormat::cash;
    const AnalysisScope tournament{identity.id, "Nick", GameFormat::tournament};
    const AnalysisScope otherName{identity.id, "Someone", GameFormat::cash};
    // A missing scope is refused in the same words as one with another game format.
    for (const auto& scope : {std::optional<AnalysisScope>{}, std::optional<AnalysisScope>{tournament}}) {
        // The message is both returned and kept in the flow, so the two are checked together.
        EXPECT_EQ(testing::runTask(flow.completeDrill(session, container, &dashboard, scope, telemetry, errors, nullptr)),
                  "This drill belongs to a different poker account or game format.");
        EXPECT_EQ(flow.errorMessage(), "This drill belongs to a different poker account or game format.");
    }
    EXPECT_TRUE(errors->operations.empty()) << "nothing was saved";
    // Another hero name under the same account and format is the same scope: the save starts
    // (and fails, the session naming no stored leak).
    EXPECT_EQ(testing::runTask(flow.completeDrill(session, container, &dashboard, otherName, telemetry, errors, nullptr)),
              "Drill results could not be saved. Your progress may not be recorded.");
    EXPECT_EQ(flow.errorMessage(), "Drill results could not be saved. Your progress may not be recorded.");
    EXPECT_EQ(errors->operations, std::vector<std::string>{"drill_flow.complete_drill"});
}

TEST_F(DrillCommandTest, TheDrillScreenFollowsTheDrillAndItsClock) {
    ASSERT_TRUE(perform(C::StartDrill{overfoldLeak}).isSuccess());
    waitFor([&] { return drill().isSpotTableShown(); });
    std::vector<std::string> sent;
    // Runs each command to its end before returning, so the drill has already changed when a call
    // such as screen.resume() comes back. The names are recorded to show what the screen itself
    // sent.
    DrillViewModel screen(&drill(), [&](const AppCommand& command) {
        sent.push_back(std::string(command.name()));
        testing::runTask(center->perform(command));
    });
    screen.appear();
    // The table had loaded: appearing asks for none again, so the question keeps its clock.
    const int64_t loads = drill().tableLoadGeneration();
    // Read from the attempt, so the expectations hold for whatever limit the question has.
    const int limit = drill().attempt().decisionTimer().limitSeconds;
    EXPECT_TRUE(screen.ticker().isActive());
    EXPECT_EQ(screen.ticker().interval(), 1000);
    EXPECT_EQ(screen.ticker().timerType(), Qt::PreciseTimer);

    auto seconds = [&] { return screen.screen().toMap()["decisionWindow"].toMap()["secondsText"].toString(); };
    EXPECT_EQ(seconds(), QString::number(limit) + "s");
    // Time passes only by advancing this clock, and tick() is called by hand, so the test does not
    // wait for real seconds.
    clock->advance(5);
    screen.tick();
    EXPECT_EQ(seconds(), QString::number(limit - 5) + "s");
    screen.appear();
    EXPECT_EQ(drill().tableLoadGeneration(), loads);
    EXPECT_EQ(seconds(), QString::number(limit - 5) + "s");

    // Paused time does not count.
    EXPECT_TRUE(perform(C::PauseDrill{attemptID()}).isSuccess());
    EXPECT_TRUE(screen.isPaused());
    EXPECT_EQ(screen.screen().toMap()["resumeElement"].toMap()["oxaID"], "drill.resume");
    // The 30 seconds fall within the pause. With 5 seconds before it and 1 after the resume, 6
    // have been used, hence limit - 6 below.
    clock->advance(30);
    screen.tick();
    screen.resume();
    clock->advance(1);
    screen.tick();
    EXPECT_EQ(seconds(), QString::number(limit - 6) + "s");

    const QVariantList choices = screen.screen().toMap()["choices"].toMap()["choices"].toList();
    ASSERT_FALSE(choices.empty());
    const QVariantMap first = choices.front().toMap();
    EXPECT_EQ(first["element"].toMap()["oxaID"].toString(), "drill.choice." + first["id"].toString());
    screen.select(first["id"].toString());
    screen.select("allIn"); // not a choice id: nothing is sent
    EXPECT_EQ(sent, (std::vector<std::string>{"resume_drill", "select_drill_choice"}));
    // With the question answered, the element for moving on carries a complete command, including
    // the IDs of the current attempt and step.
    const QVariantMap next = screen.screen().toMap()["nextElement"].toMap()["oxaCommand"].toMap();
    EXPECT_EQ(next["name"], "advance_drill");
    EXPECT_EQ(next["arguments"].toMap()["activityID"].toString().toStdString(), drill().activityID());
    EXPECT_EQ(next["arguments"].toMap()["stepID"].toString().toStdString(), drill().currentStepID().value_or(""));
    // An answered question has no countdown, so the entry is gone from the map rather than showing
    // zero.
    EXPECT_FALSE(screen.screen().toMap().contains("decisionWindow"));
}

} // namespace
} // namespace oxa
