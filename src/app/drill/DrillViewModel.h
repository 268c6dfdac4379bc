#pragma once

#ifndef Q_MOC_RUN
#include "app/drill/DrillActivityController.h"
#include "app/drill/DrillFlowViewModel.h"
#include "app/table/TableSceneModel.h"
#include "application/command/AppCommand.h"
#include "application/drill/DrillScreenModel.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace oxa {

// What the drill screen shows of the open drill: its screen model from the drill screen
// presenter, each control's coach element, the rail's prompts and the table of the question.
// Rebuilt on every change of the drill and on every tick of its one-second timer, which only
// moves the drill's timer date. Every control hands an app command carrying the drill's ids to
// `perform`. One per drill: a new drill gets a new view model. Main thread only.
class DrillViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard tab makes the drill's view model.")
    Q_PROPERTY(QString activityID READ activityID CONSTANT)
    // The screen model (see `drillScreenJson`).
    Q_PROPERTY(QVariant screen READ screen NOTIFY screenChanged)
    // The screen's `choices` alone, announced only when they change: a tick leaves the buttons
    // (and a press in progress on one) alone.
    Q_PROPERTY(QVariant choices READ choices NOTIFY choicesChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY screenChanged)
    // The question's table has arrived (false while it loads, and when none could be built).
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY screenChanged)
    Q_PROPERTY(oxa::TableSceneModel* table READ table CONSTANT)
    // The rail's prompts: [{id, label, kind "ask", text}], and the text of an empty conversation.
    Q_PROPERTY(QVariant prompts READ prompts NOTIFY screenChanged)
    Q_PROPERTY(QString coachEmptyText READ coachEmptyText CONSTANT)

public:
    using Perform = std::function<void(const AppCommand&)>;

    // `flow` (may be null) tells why the last Done did not save the drill.
    DrillViewModel(DrillActivityController* drill, Perform perform, DrillFlowViewModel* flow = nullptr,
                   QObject* parent = nullptr);

    QString activityID() const { return activityID_; }
    QVariant screen() const { return screen_; }
    QVariant choices() const { return choices_; }
    bool isPaused() const;
    bool hasTable() const;
    TableSceneModel* table() const { return table_; }
    QVariant prompts() const { return prompts_; }
    QString coachEmptyText() const;
    DrillActivityController* drill() const { return drill_; }
    const QTimer& ticker() const { return ticker_; }

    // The screen came on screen: the question's table is asked for unless a load of it has
    // completed, the timer is synced and starts ticking, and the coach hears what is shown.
    Q_INVOKABLE void appear();
    // One tick of the countdown.
    Q_INVOKABLE void tick();
    Q_INVOKABLE void exit();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void next();
    Q_INVOKABLE void revealHint();
    // A choice by its id ("fold" … "all_in"); any other id sends nothing.
    Q_INVOKABLE void select(const QString& choiceID);

Q_SIGNALS:
    void screenChanged();
    void choicesChanged();

private:
    void drillChanged();

    QPointer<DrillActivityController> drill_;
    Perform perform_;
    QPointer<DrillFlowViewModel> flow_;
    QString activityID_;
    QVariant screen_;
    QVariant choices_;
    Json choicesJson_;
    QVariant prompts_;
    TableSceneModel* table_;
    QTimer ticker_;
    bool timerStopped_ = false;
    int64_t shownTableGeneration_ = -1;
};

// The screen model with each control's coach element: `topBar.back`, every choice's `element`
// (none without a step or a choice id), `hintElement` (question phase with a step),
// `nextElement` (feedback with a step), `finishElement` (summary), `resumeElement` (paused);
// and `isPaused`, `nextIcon`, `pausedTitle`, `resumeTitle`; at the summary `saveError`, the
// failure of the last save, when there is one.
Json drillScreenJson(const DrillScreenModel& model, const std::string& activityID,
                     const std::optional<std::string>& stepID, bool isPaused,
                     const std::optional<std::string>& saveError = std::nullopt);
// The status card of the drill page without an open drill.
Json drillStatusCardJson(bool isGenerating, const std::optional<std::string>& errorMessage);

} // namespace oxa
