#pragma once

#ifndef Q_MOC_RUN
#include "app/table/TableSceneModel.h"
#include "application/command/AppCommand.h"
#include "application/practice/PlaySessionController.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace oxa {

// The screen model of the practice table (see `playSessionScreenJson`).
Json playSessionScreenJson(const PlaySessionController& session);

// What the practice table screen shows of one open session: the header, the status strip, the
// rail's controls with their coach elements, the prompts and the table. It reads the session on
// every change and never changes it: each control hands an app command to `perform`. While the
// screen is shown it sends the practice telemetry (started once, each completed hand, ended).
// Main thread only.
class PlaySessionViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Play tab makes the session's view model.")
    Q_PROPERTY(QString activityID READ activityID CONSTANT)
    // {header, status, error, isHandComplete, actions, dealingActions, deal, stackResetNote, prompts,
    // railHint}; see `playSessionScreenJson`.
    Q_PROPERTY(QVariant screen READ screen NOTIFY changed)
    Q_PROPERTY(oxa::TableSceneModel* table READ table CONSTANT)

public:
    using Perform = std::function<void(const AppCommand&)>;

    PlaySessionViewModel(PlaySessionController* session, Perform perform,
                         std::shared_ptr<TelemetryReporting> telemetry, QObject* parent = nullptr);
    ~PlaySessionViewModel() override;

    QString activityID() const { return activityID_; }
    QVariant screen() const { return screen_; }
    TableSceneModel* table() const { return table_; }
    PlaySessionController* session() const { return session_; }

    Q_INVOKABLE void exit();
    Q_INVOKABLE void dealNextHand();
    // A poker choice id: "fold", "check", "call", "bet", "raise", "all_in".
    Q_INVOKABLE void chooseAction(const QString& choiceID);
    // The screen came on screen (telemetry start) or went away (telemetry end).
    Q_INVOKABLE void shown();
    Q_INVOKABLE void removed();

Q_SIGNALS:
    void changed();

private:
    void sessionChanged();

    QPointer<PlaySessionController> session_;
    Perform perform_;
    std::shared_ptr<TelemetryReporting> telemetry_;
    QString activityID_;
    QVariant screen_;
    TableSceneModel* table_;
    bool isTelemetrySessionActive_ = false;
    bool wasHandComplete_ = false;
    int64_t shownHand_ = 0;
};

} // namespace oxa
