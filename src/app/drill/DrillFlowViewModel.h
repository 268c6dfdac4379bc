#pragma once

#ifndef Q_MOC_RUN
#include "app/container/ServiceContainer.h"
#include "application/appmodel/DashboardStore.h"
#include "application/coach/layer/OxaProactiveMoment.h"
#include "application/drill/DrillSession.h"
#include "application/errorreporting/ErrorReporting.h"
#include "application/telemetry/TelemetryReporting.h"
#include "domain/identity/AnalysisScope.h"
#include "support/Uuid.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The account's one holder of the drill on screen: the active drill, whether one is being
// generated, and the last failure of starting or finishing one. A request id, renewed by every
// start, abandon and reset, makes the late result of superseded work harmless: the messages,
// reports and follow-ups of a result are dropped when the id it captured is no longer current.
// It generates nothing itself and holds no services. Main thread only; `changed` follows every
// change of a published field (`activeDrill`, `errorMessage`, `isGenerating`).
class DrillFlowViewModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    // The failure's sentence, empty when none.
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)

public:
    using Activation = std::function<void(const DrillSession&)>;
    using MomentPresenter = std::function<void(OxaProactiveMoment)>;

    explicit DrillFlowViewModel(QObject* parent = nullptr);

    const std::optional<DrillSession>& activeDrill() const { return activeDrill_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    QString errorMessageText() const;
    bool isGenerating() const { return isGenerating_; }
    const Uuid& activeRequestID() const { return activeRequestID_; }
    bool activeIsPractice() const { return activeIsPractice_; }

    void setActiveDrill(std::optional<DrillSession> drill);
    void setErrorMessage(std::optional<std::string> message);
    void setIsGenerating(bool generating);
    // A new id ends the currency of every earlier one.
    void renewRequestID() { activeRequestID_ = Uuid::random(); }
    void setActiveIsPractice(bool practice) { activeIsPractice_ = practice; }

    // Idle, no message, a new id.
    void reset();
    // Reports "drill_abandoned" (none when `telemetry` is null), then clears the drill and the
    // message under a new id; `isGenerating` stays.
    void abandonDrill(const DrillSession& session, TelemetryReporting* telemetry);
    bool isActiveRequest(const Uuid& requestID) const { return requestID == activeRequestID_; }
    // Throws `DrillTrainingError::cancelled` for a stale id (before and after `onActivate`,
    // whose errors pass through); otherwise publishes the drill and reports "drill_started".
    void activateDrill(const DrillSession& session, const Uuid& requestID, const Activation& onActivate,
                       bool isPractice, TelemetryReporting* telemetry, const std::string& leakID);

    // The start as the command drives it: generating under a new id, then the workflow's start
    // with the activation; the session while the request is still current, else none. A failure
    // of the current request ends generating and, but for a cancellation, leaves "Could not
    // start this drill: …" and a report "drill_flow.start_drill".
    QCoro::Task<std::optional<DrillSession>> beginDrill(std::string leakID, AnalysisScope scope, bool isPractice,
                                                        Activation activation,
                                                        std::shared_ptr<ServiceContainer> services,
                                                        std::shared_ptr<TelemetryReporting> telemetry,
                                                        std::shared_ptr<ErrorReporting> errors);

    // Checks the drill against the scope and saves it, answering once the save is over: none when
    // it was stored, otherwise the sentence the player is shown (also published as
    // `errorMessage` while the request is current). A stored drill reports "drill_completed"
    // when the save applied, and, while the request is still current, the coach's moment and a
    // refresh of the dashboard, which runs on without being waited for.
    QCoro::Task<std::optional<std::string>> completeDrill(DrillSession session, std::shared_ptr<ServiceContainer> services,
                                                          DashboardStore* dashboardStore,
                                                          std::optional<AnalysisScope> scope,
                                                          std::shared_ptr<TelemetryReporting> telemetry,
                                                          std::shared_ptr<ErrorReporting> errors,
                                                          MomentPresenter presentMoment);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<std::optional<std::string>> saveDrill(DrillSession session, bool isPractice, Uuid requestID,
                                                      std::shared_ptr<ServiceContainer> services,
                                                      QPointer<DashboardStore> dashboardStore,
                                                      std::optional<AnalysisScope> scope,
                                                      std::shared_ptr<TelemetryReporting> telemetry,
                                                      std::shared_ptr<ErrorReporting> errors,
                                                      MomentPresenter presentMoment);

    std::optional<DrillSession> activeDrill_;
    std::optional<std::string> errorMessage_;
    bool isGenerating_ = false;
    Uuid activeRequestID_ = Uuid::random();
    bool activeIsPractice_ = false;
};

// The accuracy as a whole percent, halves away from zero: 1 of 8 gives 13.
int64_t drillAccuracyPercent(const DrillSession& session);

} // namespace oxa
