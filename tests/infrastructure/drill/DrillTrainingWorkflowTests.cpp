/*
 * Drives starting and completing a drill through the workflow, on top of the real drill service
 * and a recorder of usage events. A start generates a session, hands it to the activation callback
 * and then records the event, so a start that is stale, cancelled, refused or fails in its
 * callback leaves no event. A completion is recorded when the service reports that it was applied.
 * The workflow and the service are built anew for each call, while the recorder lives as long as
 * the test and gathers the events of all its calls.
 */
#include "application/drill/DrillTrainingWorkflow.h"
#include "infrastructure/drill/DrillServiceFixture.h"

namespace oxa {
namespace {

using testing::overfoldLeak;
using testing::runTask;

class DrillTrainingWorkflowTest : public testing::DrillServiceFixture {
protected:
    void SetUp() override { analyseAuthoredHands(); }

    DrillTrainingWorkflow workflow() { return DrillTrainingWorkflow{service(), usage}; }

    // Runs a start to its end; the sentence of its error, or "" when it activated.
    std::string startDrill(bool isPractice, std::function<bool()> isStillCurrent,
                           std::function<void(const DrillSession&)> activate,
                           std::shared_ptr<const DrillStartCancellation> cancellation = nullptr) {
        // Turns both outcomes into one string that tests can compare: the user-facing sentence,
        // the text of another exception, or an empty string for success.
        try {
            runTask(workflow().start(overfoldLeak, scope, isPractice, std::move(isStillCurrent), std::move(activate),
                                     std::move(cancellation)));
        } catch (const UserFacingError& error) {
            return error.description();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    // Counts by kind alone, whatever leak the event is about.
    size_t recorded(UsageEventKind kind) const {
        size_t count = 0;
        for (const auto& [eventKind, subject] : usage->events())
            if (eventKind == kind) ++count;
        return count;
    }

    std::shared_ptr<testing::RecordingUsage> usage = std::make_shared<testing::RecordingUsage>();
};

TEST_F(DrillTrainingWorkflowTest, AnActivatedDrillIsRecordedOnce) {
    std::optional<DrillSession> active;
    EXPECT_EQ(startDrill(false, [] { return true; }, [&](const DrillSession& session) { active = session; }), "");
    ASSERT_TRUE(active);
    EXPECT_EQ(active->scenarios.size(), 10u);
    // Comparing the whole list also rules out a second event or one of another kind.
    EXPECT_EQ(usage->events(), (std::vector<std::pair<UsageEventKind, std::string>>{
                                   {UsageEventKind::drillStarted, overfoldLeak}}));
}

TEST_F(DrillTrainingWorkflowTest, StaleCancelledOrRefusedStartsActivateNothing) {
    const auto cancelled = std::make_shared<DrillStartCancellation>();
    // Cancelled before the start is even called, so a workflow that ignored the token would
    // activate the drill.
    cancelled->cancel();
    // A null activate means that the loop puts in a callback that counts. The throwing row brings
    // its own callback, so what it checks is the error text and the absence of an event.
    const struct Row {
        const char* name;
        std::function<bool()> isStillCurrent;
        std::function<void(const DrillSession&)> activate;
        std::shared_ptr<const DrillStartCancellation> cancellation;
        const char* error;
    } rows[] = {
        {"stale after generation", [] { return false; }, nullptr, nullptr, "This drill request is no longer active."},
        {"cancelled during generation", [] { return true; }, nullptr, cancelled,
         "This drill request is no longer active."},
        {"activation throws", [] { return true; },
         [](const DrillSession&) { throw std::runtime_error("The drill screen is gone."); }, nullptr,
         "The drill screen is gone."},
    };
    for (const Row& row : rows) {
        int activations = 0;
        auto activate = row.activate ? row.activate : [&](const DrillSession&) { ++activations; };
        EXPECT_EQ(startDrill(false, row.isStillCurrent, activate, row.cancellation), row.error) << row.name;
        EXPECT_EQ(activations, 0) << row.name;
    }
    // Checked after all rows, on the recorder they share. The throwing row shows that the event is
    // not recorded before activation has succeeded.
    EXPECT_EQ(recorded(UsageEventKind::drillStarted), 0u);
}

TEST_F(DrillTrainingWorkflowTest, PracticeRepeatsNeedALeakAwaitingItsRetest) {
    int activations = 0;
    const auto count = [&](const DrillSession&) { ++activations; };
    // The leak is still open to ordinary drills here, so practice is refused. After the state
    // change the two answers swap.
    EXPECT_EQ(startDrill(true, [] { return true; }, count),
              "Practice repeats are available while waiting for new hands.");
    setFixState(LeakFixState::awaitingRetest);
    EXPECT_EQ(startDrill(false, [] { return true; }, count),
              "New hands will check this spot again before another drill.");
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(startDrill(true, [] { return true; }, count), "");
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(recorded(UsageEventKind::drillStarted), 1u);
}

TEST_F(DrillTrainingWorkflowTest, OnlyAnAppliedCompletionIsRecorded) {
    // Generated by the service directly and not through the workflow, so no start event is
    // recorded and the list below holds just the completion.
    DrillSession session = service()->generateDrillSession(overfoldLeak, scope, 10, false);
    session.results.push_back(service()->evaluateAnswer(session.scenarios[0], ActionType::fold));
    EXPECT_TRUE(runTask(workflow().complete(session, false)));
    // The second completion of the same session is not applied, so it adds no event.
    EXPECT_FALSE(runTask(workflow().complete(session, false)));
    EXPECT_EQ(usage->events(), (std::vector<std::pair<UsageEventKind, std::string>>{
                                   {UsageEventKind::drillCompleted, overfoldLeak}}));
}

} // namespace
} // namespace oxa
