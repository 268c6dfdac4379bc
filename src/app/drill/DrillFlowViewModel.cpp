/*
 * Carries a drill from start through activation to completion or abandonment, and announces state
 * changes through `changed`. `beginDrill` draws a new request id and gives the workflow two
 * closures bound to it: one tells whether the request is still current, the other leads back into
 * `activateDrill`, which publishes the session. `completeDrill` checks the scope and hands over to
 * `saveDrill`, which stores the result and then runs the follow-ups. Both coroutine paths watch
 * the object through a `QPointer` and compare the id they captured once the workflow has answered,
 * because the object may be gone or the request superseded by then.
 */
#include "app/drill/DrillFlowViewModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/drill/DrillTrainingWorkflow.h"
#include "application/presentation/UXFeedback.h"
#include "application/service/ServiceErrorDetails.h"
#include "application/service/ServiceErrorMessages.h"
#include "support/Log.h"

#include <QPointer>

#include <cmath>
#include <utility>

namespace oxa {

namespace {

constexpr std::string_view otherScopeMessage = "This drill belongs to a different poker account or game format.";
constexpr std::string_view saveFailedMessage = "Drill results could not be saved. Your progress may not be recorded.";

// The workflow's two closures, made outside any coroutine (this compiler destroys a capturing
// lambda made inside one twice).
std::function<bool()> drillRequestCurrency(QPointer<DrillFlowViewModel> flow, Uuid requestID) {
    // The pointer is tested first because the workflow may ask after the view model was destroyed;
    // a dead one counts as not current.
    return [flow, requestID] { return flow && flow->isActiveRequest(requestID); };
}

std::function<void(const DrillSession&)> drillRequestActivation(QPointer<DrillFlowViewModel> flow, Uuid requestID,
                                                                DrillFlowViewModel::Activation activation,
                                                                bool isPractice,
                                                                std::shared_ptr<TelemetryReporting> telemetry,
                                                                std::string leakID) {
    // The closure owns its copies, since it may run after the caller's frame has moved on. The
    // shared pointer keeps the telemetry alive while `activateDrill` uses it as a raw pointer.
    return [flow, requestID, activation = std::move(activation), isPractice, telemetry = std::move(telemetry),
            leakID = std::move(leakID)](const DrillSession& session) {
        // A destroyed view model is reported like a superseded request, so the workflow sees a
        // cancellation in both cases.
        if (!flow) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
        flow->activateDrill(session, requestID, activation, isPractice, telemetry.get(), leakID);
    };
}

// Stricter than the start's check: the store must also still show the scope the drill was saved
// under, so switching accounts or formats during the refresh ends its currency too.
std::function<bool()> drillRefreshCurrency(QPointer<DrillFlowViewModel> flow, QPointer<DashboardStore> store,
                                           Uuid requestID, std::optional<AnalysisScope> scope) {
    return [flow, store, requestID, scope] {
        return flow && store && flow->isActiveRequest(requestID) && store->activeScope() == scope;
    };
}

ErrorReportContext drillFlowReportContext(std::string operation, const std::exception& error) {
    ErrorReportContext context;
    context.operation = std::move(operation);
    context.requestID = apiRequestID(error);
    return context;
}

// Runs detached, so parameters are taken by value and live in the coroutine's own frame;
// references could outlast what they name. The shared `services` keeps the refresh workflow
// available until the refresh ends.
QCoro::Task<void> refreshDashboardAfterDrill(std::shared_ptr<ServiceContainer> services,
                                             QPointer<DashboardStore> store, std::optional<AnalysisScope> scope,
                                             std::function<bool()> isCurrent) {
    if (!store || !isCurrent()) co_return;
    try {
        co_await store->refresh(services->dashboardRefreshWorkflow, scope, false, isCurrent);
    } catch (const std::exception&) {
        // The store shows its own failure; the drill's outcome does not change.
    }
}

} // namespace

int64_t drillAccuracyPercent(const DrillSession& session) {
    // Rounding comes before the cast because the cast alone cuts the fraction off: an accuracy of
    // 0.667 becomes 66.7 and then 67, not 66.
    return static_cast<int64_t>(std::round(session.accuracy() * 100.0));
}

DrillFlowViewModel::DrillFlowViewModel(QObject* parent) : QObject(parent) {}

QString DrillFlowViewModel::errorMessageText() const {
    return errorMessage_ ? QString::fromStdString(*errorMessage_) : QString();
}

// Announces every call, even one that sets an equal drill, unlike the two setters below. The
// request id and the practice flag stay as they are.
void DrillFlowViewModel::setActiveDrill(std::optional<DrillSession> drill) {
    activeDrill_ = std::move(drill);
    Q_EMIT changed();
}

void DrillFlowViewModel::setErrorMessage(std::optional<std::string> message) {
    // An equal message sends no signal, so clearing a message that is already absent, as
    // `completeDrill` may do before a save, does not make listeners rebuild.
    if (message == errorMessage_) return;
    errorMessage_ = std::move(message);
    Q_EMIT changed();
}

void DrillFlowViewModel::setIsGenerating(bool generating) {
    if (generating == isGenerating_) return;
    isGenerating_ = generating;
    Q_EMIT changed();
}

// Writes the fields directly instead of through the setters, so listeners get one signal and see
// the finished idle state, never a half-cleared one.
void DrillFlowViewModel::reset() {
    renewRequestID();
    activeDrill_.reset();
    activeIsPractice_ = false;
    errorMessage_.reset();
    isGenerating_ = false;
    Q_EMIT changed();
}

void DrillFlowViewModel::abandonDrill(const DrillSession& session, TelemetryReporting* telemetry) {
    // The report must come before the clearing: `session` may refer to the value inside
    // `activeDrill_`, which the reset below destroys. Three answers in a drill of ten scenarios
    // are reported as 3 and 10.
    if (telemetry)
        telemetry->trackDrillAbandoned(session.leakId, static_cast<int64_t>(session.results.size()),
                                       static_cast<int64_t>(session.scenarios.size()));
    // With the new id, a save or start still under way for this drill no longer passes its
    // currency check.
    renewRequestID();
    activeDrill_.reset();
    activeIsPractice_ = false;
    errorMessage_.reset();
    Q_EMIT changed();
}

void DrillFlowViewModel::activateDrill(const DrillSession& session, const Uuid& requestID, const Activation& onActivate,
                                       bool isPractice, TelemetryReporting* telemetry, const std::string& leakID) {
    if (!isActiveRequest(requestID)) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
    // The callback is the caller's code and may itself reset or start a drill, which is why the id
    // is checked again after it. No field has changed yet, so a throw here or at either check
    // leaves the published state untouched.
    if (onActivate) onActivate(session);
    if (!isActiveRequest(requestID)) throw DrillTrainingError(DrillTrainingError::Case::cancelled);
    // Ending the generation and publishing the drill share one signal, so no listener sees a
    // moment with neither of them.
    isGenerating_ = false;
    activeDrill_ = session;
    activeIsPractice_ = isPractice;
    Q_EMIT changed();
    // Comes last, so a start that was cancelled or whose callback threw is not reported as
    // started.
    if (telemetry) telemetry->trackDrillStarted(leakID);
}

QCoro::Task<std::optional<DrillSession>> DrillFlowViewModel::beginDrill(std::string leakID, AnalysisScope scope,
                                                                        bool isPractice, Activation activation,
                                                                        std::shared_ptr<ServiceContainer> services,
                                                                        std::shared_ptr<TelemetryReporting> telemetry,
                                                                        std::shared_ptr<ErrorReporting> errors) {
    // The object may be destroyed while the coroutine is suspended; after the wait, members are
    // reached only through this pointer.
    QPointer<DrillFlowViewModel> self(this);
    isGenerating_ = true;
    errorMessage_.reset();
    renewRequestID();
    // A copy, because the member changes with the next renewal and a reference would then always
    // compare as current.
    const Uuid requestID = activeRequestID_;
    Q_EMIT changed();

    const DrillTrainingWorkflow workflow{services->drillService, services->usageRecorder};
    std::function<bool()> isCurrent = drillRequestCurrency(self, requestID);
    std::function<void(const DrillSession&)> activate =
        drillRequestActivation(self, requestID, std::move(activation), isPractice, telemetry, leakID);
    // The failure is kept rather than handled in the catch block, so that success and failure pass
    // the same currency check first.
    std::exception_ptr failure;
    std::optional<DrillSession> session;
    try {
        auto starting = workflow.start(leakID, scope, isPractice, std::move(isCurrent), std::move(activate));
        session = co_await std::move(starting);
    } catch (...) {
        failure = std::current_exception();
    }
    // Leaves `isGenerating` alone for superseded work. If a second start is running when the first
    // one fails late, clearing the flag here would end the second one's progress display.
    if (!self || !self->isActiveRequest(requestID)) co_return std::nullopt;
    if (!failure) co_return session;

    // Done before the error is sorted by case, so that a cancellation of the current request also
    // ends the generating state, though it leaves no message.
    self->setIsGenerating(false);
    try {
        std::rethrow_exception(failure);
    } catch (const DrillTrainingError& error) {
        // This handler has to stand before the one for `std::exception`, which would otherwise
        // catch the cancellation and show it as a failure.
        if (error.errorCase() == DrillTrainingError::Case::cancelled) co_return std::nullopt;
        self->setErrorMessage("Could not start this drill: " + userFacingServiceErrorMessage(error));
        if (errors) errors->capture(error, drillFlowReportContext("drill_flow.start_drill", error));
    } catch (const std::exception& error) {
        self->setErrorMessage("Could not start this drill: " + userFacingServiceErrorMessage(error));
        if (errors) errors->capture(error, drillFlowReportContext("drill_flow.start_drill", error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> DrillFlowViewModel::completeDrill(
    DrillSession session, std::shared_ptr<ServiceContainer> services, DashboardStore* dashboardStore,
    std::optional<AnalysisScope> scope, std::shared_ptr<TelemetryReporting> telemetry,
    std::shared_ptr<ErrorReporting> errors, MomentPresenter presentMoment) {
    // The hero's name is not compared: the same poker account under another name is the same.
    const bool belongs = scope && session.pokerIdentityID == scope->pokerIdentityID &&
                         session.gameFormat == scope->gameFormat;
    // A missing scope counts as not belonging. The drill is refused before anything is saved, and
    // it stays active.
    if (!belongs) {
        setErrorMessage(std::string(otherScopeMessage));
        co_return std::string(otherScopeMessage);
    }
    // Completing draws no new id; it runs under the current one, so a later start, abandon or
    // reset supersedes it.
    const Uuid requestID = activeRequestID_;
    setErrorMessage(std::nullopt);
    // Read before the wait, since flag and active drill may change meanwhile, and before `session`
    // is moved below. The flag describes the active drill only, so a session with another id is
    // saved as not practice.
    const bool isPractice = activeIsPractice_ && activeDrill_ && activeDrill_->id == session.id;
    auto saving = saveDrill(std::move(session), isPractice, requestID, std::move(services),
                            QPointer<DashboardStore>(dashboardStore), std::move(scope), std::move(telemetry),
                            std::move(errors), std::move(presentMoment));
    co_return co_await std::move(saving);
}

QCoro::Task<std::optional<std::string>> DrillFlowViewModel::saveDrill(
    DrillSession session, bool isPractice, Uuid requestID, std::shared_ptr<ServiceContainer> services,
    QPointer<DashboardStore> dashboardStore, std::optional<AnalysisScope> scope,
    std::shared_ptr<TelemetryReporting> telemetry, std::shared_ptr<ErrorReporting> errors,
    MomentPresenter presentMoment) {
    QPointer<DrillFlowViewModel> self(this);
    const DrillTrainingWorkflow workflow{services->drillService, services->usageRecorder};
    std::exception_ptr failure;
    bool applied = false;
    try {
        auto saving = workflow.complete(session, isPractice);
        // `applied` can be false without an exception: the caller then still gets none, but no
        // completion is reported and no moment is shown.
        applied = co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        // Superseded work shows and reports nothing; its caller still hears that nothing was saved.
        if (!self || !self->isActiveRequest(requestID)) co_return std::string(saveFailedMessage);
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            log::category("DrillFlow")->error("Failed to save drill session: {}", userFacingErrorText(error));
            self->setErrorMessage(std::string(saveFailedMessage));
            if (errors) errors->capture(error, drillFlowReportContext("drill_flow.complete_drill", error));
        }
        co_return std::string(saveFailedMessage);
    }

    // Compares the session's id, not the request's: a stored drill leaves the screen even if its
    // request was superseded, while a different drill activated in the meantime stays.
    if (self && self->activeDrill_ && self->activeDrill_->id == session.id) self->setActiveDrill(std::nullopt);
    if (applied) {
        // Needs neither the view model nor a current request, because the result was applied
        // whatever the screen now shows.
        if (telemetry) telemetry->trackDrillCompleted(session.leakId, drillAccuracyPercent(session));
        // Checked anew because clearing the drill above sends `changed`, and a listener may have
        // renewed the id.
        if (self && self->isActiveRequest(requestID) && presentMoment) {
            const std::string name = services->leakCatalog.displayName(session.leakId);
            const OxaProactiveMoment::DrillOutcome outcome{session.leakId, session.results.size(),
                                                           session.correctAnswerCount()};
            if (auto moment = OxaProactiveMoment::afterDrill(outcome, name)) presentMoment(std::move(*moment));
        }
    }
    // The dashboard catches up on its own; the drill is saved already.
    if (self && self->isActiveRequest(requestID) && dashboardStore && dashboardStore->activeScope() == scope)
        startDetached(refreshDashboardAfterDrill(services, dashboardStore, scope,
                                                 drillRefreshCurrency(self, dashboardStore, requestID, scope)));
    // None means only that the save raised no error; the outcome of the detached refresh does not
    // reach the caller.
    co_return std::nullopt;
}

} // namespace oxa
