/*
 * Runs one drill attempt and publishes its state through a single `changed` signal. Each step
 * hands the work to the attempt, turns an exception into a failed result, and otherwise emits
 * `changed`. Showing a question also starts an asynchronous table load, and the coach speaks about
 * that question only after the load has completed. A generation counter ties a load to the
 * question it was started for, so a late result is dropped.
 */
#include "app/drill/DrillActivityController.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/command/AppCommandMessages.h"
#include "application/drill/DrillSessionProgress.h"

#include <QPointer>

#include <utility>

namespace oxa {

namespace {

namespace DrillMessages = AppCommandMessages;

// The reason of a refused step: the attempt's sentence, else the error's own.
CommandResult drillStepFailure(const std::exception& error) {
    // A UserFacingError carries a description meant for the player, so it is preferred to the
    // what() text.
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error))
        return CommandResult::failed(userFacing->description());
    return CommandResult::failed(error.what());
}

} // namespace

// Members are initialised in declaration order, not in the order of this list. The clock is read
// for attempt_ and currentTimerDate_ and moved only at the end, and narration_ needs attempt_ and
// leakDisplayName_ to exist before it. Reordering the fields in the class can break either.
DrillActivityController::DrillActivityController(Setup setup, QObject* parent)
    : QObject(parent), attempt_(std::move(setup.session), setup.clock->now()), currentTimerDate_(setup.clock->now()),
      leak_(std::move(setup.leak)), leakDisplayName_(std::move(setup.leakDisplayName)),
      drillContext_(std::move(setup.drillContext)), evaluateAnswer_(std::move(setup.evaluateAnswer)),
      loadDecisionTable_(std::move(setup.loadDecisionTable)), narration_(attempt_, leakDisplayName_),
      clock_(std::move(setup.clock)) {}

CommandResult DrillActivityController::answer(ActionType action) {
    // Read once, so the attempt and currentTimerDate_ are given the same instant. On a refusal the
    // function returns before the date moves or `changed` is emitted.
    const Date at = now();
    try {
        attempt_.answer(action, at, evaluateAnswer_);
    } catch (const std::exception& error) {
        return drillStepFailure(error);
    }
    currentTimerDate_ = at;
    Q_EMIT changed();
    narrateVisibleState();
    return CommandResult::completed(DrillMessages::submittedDrillAnswer(displayLabel(action)));
}

CommandResult DrillActivityController::advance() {
    const Date at = now();
    try {
        attempt_.advance(at);
    } catch (const std::exception& error) {
        return drillStepFailure(error);
    }
    currentTimerDate_ = at;
    Q_EMIT changed();
    // Done for the summary as well as for a next question, before anything new is narrated.
    narration_.updateSpotOnScreen(attempt_);
    if (attempt_.progress().isComplete()) {
        narrateVisibleState();
        return CommandResult::completed(std::string(DrillMessages::openedDrillSummary));
    }
    // The next question is not narrated here: loadTable does that when its table load ends.
    loadSpotTable();
    return CommandResult::completed(std::string(DrillMessages::movedToNextDrillQuestion));
}

CommandResult DrillActivityController::pause() {
    const Date at = now();
    try {
        attempt_.pause(at);
    } catch (const std::exception& error) {
        return drillStepFailure(error);
    }
    currentTimerDate_ = at;
    Q_EMIT changed();
    return CommandResult::completed(std::string(DrillMessages::pausedDrill));
}

CommandResult DrillActivityController::resume() {
    const Date at = now();
    try {
        attempt_.resume(at);
    } catch (const std::exception& error) {
        return drillStepFailure(error);
    }
    currentTimerDate_ = at;
    Q_EMIT changed();
    return CommandResult::completed(std::string(DrillMessages::resumedDrill));
}

CommandResult DrillActivityController::revealHint() {
    try {
        attempt_.revealHint();
    } catch (const std::exception& error) {
        return drillStepFailure(error);
    }
    Q_EMIT changed();
    return CommandResult::completed(std::string(DrillMessages::revealedDrillHint));
}

bool DrillActivityController::canFinish() const {
    return !attempt_.isPaused() && attempt_.progress().isComplete();
}

void DrillActivityController::loadSpotTable() {
    const DrillScenario* scenario = attempt_.progress().currentScenario();
    if (!scenario) return;
    // Taking a new number makes any earlier load stale. If load 4 is still running when load 5
    // starts, load 4 finds 5 in the counter and ends without touching the table.
    const int64_t generation = ++tableLoadGeneration_;
    const Date at = now();
    // The previous question's table is cleared before `changed` goes out, so listeners do not see
    // it beside the new question.
    decisionTable_.reset();
    isSpotTableShown_ = false;
    attempt_.restartDecisionTimer(at);
    currentTimerDate_ = at;
    Q_EMIT changed();
    startDetached(loadTable(*scenario, generation));
}

// The scenario is taken by value because the coroutine outlives the caller's statement; its copy
// lives in the coroutine frame even if the attempt moves on.
QCoro::Task<void> DrillActivityController::loadTable(DrillScenario scenario, int64_t generation) {
    QPointer<DrillActivityController> self(this);
    std::optional<ReplayTableState> table;
    if (loadDecisionTable_) {
        auto loading = loadDecisionTable_(scenario.handId, scenario.decisionPointIndex);
        table = co_await std::move(loading);
    }
    // The controller may have been destroyed during the wait, so the pointer is tested before the
    // counter is read through it.
    if (!self || self->tableLoadGeneration_ != generation) co_return;
    self->decisionTable_ = std::move(table);
    // Set even when no table came back, or when no loader was given. It records that loading has
    // ended, and without it the question would never be narrated.
    self->isSpotTableShown_ = true;
    Q_EMIT self->changed();
    self->narrateVisibleState();
}

void DrillActivityController::narrateVisibleState() {
    // Holds back only an open question; feedback and the summary have no table to wait for.
    // loadTable calls this again once the flag is set.
    if (attempt_.screenPhase().question() && !isSpotTableShown_) return;
    narration_.narrate(attempt_);
}

void DrillActivityController::attachNarration(std::weak_ptr<OxaActivityNarrating> narrator) {
    narration_.setConversation(std::move(narrator));
    narrateVisibleState();
}

std::optional<std::string> DrillActivityController::currentStepID() const {
    return DrillNarration::spotID(attempt_);
}

DrillActivityState DrillActivityController::activityState() const {
    const DrillSessionProgress& progress = attempt_.progress();
    DrillActivityState state;
    state.attemptID = activityID();
    state.leakID = progress.session().leakId;
    state.stepID = currentStepID();
    state.phase = RouteFactsBuilder::drillPhase(progress);
    state.isPaused = attempt_.isPaused();
    state.hasHint = progress.currentHasHint();
    state.isHintRevealed = attempt_.isHintRevealed();
    state.choices = RouteFactsBuilder::drillAnswerChoices(progress);
    return state;
}

void DrillActivityController::syncTimer(Date at) {
    currentTimerDate_ = at;
    // Listeners are told only after both the date and the attempt's timer have moved, so they read
    // one consistent instant.
    attempt_.syncDecisionTimer(at);
    Q_EMIT changed();
}

} // namespace oxa
