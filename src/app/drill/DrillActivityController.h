#pragma once

#ifndef Q_MOC_RUN
#include "application/command/AppState.h"
#include "application/command/CommandResult.h"
#include "application/drill/DrillAttempt.h"
#include "application/drill/DrillNarration.h"
#include "application/drill/DrillScreenPresenterContext.h"
#include "domain/leak/Leak.h"
#include "domain/table/ReplayTableState.h"
#include "support/Clock.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The open drill: the live attempt, the table of the current question (loaded from the stored
// hand), the instant the decision timer is read at, and the coach narration of each question,
// verdict and recap. The drill commands run through its operations, each answering with the
// sentence the player or the coach sees; a refused step changes nothing. `changed` follows
// every change of `attempt`, `decisionTable` or `currentTimerDate`. Main thread only.
class DrillActivityController final : public QObject {
    Q_OBJECT

public:
    using AnswerEvaluator = std::function<DrillResult(const DrillScenario&, ActionType)>;
    // Never fails: no table is an empty answer. Runs its work where it likes and resumes on the
    // main thread.
    using DecisionTableLoader = std::function<QCoro::Task<std::optional<ReplayTableState>>(Uuid, int64_t)>;

    struct Setup {
        DrillSession session;
        std::optional<Leak> leak;
        std::string leakDisplayName;
        std::optional<DrillContextInput> drillContext;
        AnswerEvaluator evaluateAnswer;
        DecisionTableLoader loadDecisionTable;
        std::shared_ptr<const Clock> clock;
    };

    // Throws the attempt's `invalidSession` for a session that cannot be started.
    explicit DrillActivityController(Setup setup, QObject* parent = nullptr);

    const DrillAttempt& attempt() const { return attempt_; }
    const std::optional<ReplayTableState>& decisionTable() const { return decisionTable_; }
    Date currentTimerDate() const { return currentTimerDate_; }
    const std::optional<Leak>& leak() const { return leak_; }
    const std::string& leakDisplayName() const { return leakDisplayName_; }
    const std::optional<DrillContextInput>& drillContext() const { return drillContext_; }
    int64_t tableLoadGeneration() const { return tableLoadGeneration_; }
    bool isSpotTableShown() const { return isSpotTableShown_; }
    DrillNarration& narration() { return narration_; }
    Date now() const { return clock_->now(); }
    // The session's id in upper case: the drill's activity id.
    std::string activityID() const { return attempt_.progress().session().id.string(); }

    CommandResult answer(ActionType action);
    CommandResult advance();
    CommandResult pause();
    CommandResult resume();
    CommandResult revealHint();
    // Not paused and at the summary.
    bool canFinish() const;
    // A fresh load of the current question's table; nothing while feedback or the summary shows.
    void loadSpotTable();
    // Voices the phase on screen; a question only once its table load has completed.
    void narrateVisibleState();
    // The coach the narration speaks to from now on (held weakly), and what is on screen told at once.
    void attachNarration(std::weak_ptr<OxaActivityNarrating> narrator);
    // Drops every table load in flight (the drill is closing or being replaced).
    void invalidateTableLoads() { ++tableLoadGeneration_; }
    // The id of the question at the progress index, answered or not; none at the summary.
    std::optional<std::string> currentStepID() const;
    DrillActivityState activityState() const;

    // The screen's clock: moves `currentTimerDate` and lets the attempt's timer follow.
    void syncTimer(Date now);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadTable(DrillScenario scenario, int64_t generation);

    DrillAttempt attempt_;
    std::optional<ReplayTableState> decisionTable_;
    Date currentTimerDate_;
    std::optional<Leak> leak_;
    std::string leakDisplayName_;
    std::optional<DrillContextInput> drillContext_;
    AnswerEvaluator evaluateAnswer_;
    DecisionTableLoader loadDecisionTable_;
    int64_t tableLoadGeneration_ = 0;
    bool isSpotTableShown_ = false;
    DrillNarration narration_;
    std::shared_ptr<const Clock> clock_;
};

} // namespace oxa
