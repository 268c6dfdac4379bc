#pragma once

#ifndef Q_MOC_RUN
#include "app/academy/AcademyLessonController.h"
#include "app/table/TableSceneModel.h"
#include "application/command/AppCommand.h"
#include "domain/help/HelpTooltipContent.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace oxa {

// What the lesson screen shows of the open lesson: the header, the step with its hint and
// verdict, the controls of the rail with each control's coach element, the completion, and the
// lesson table of the current step. Rebuilt on every change of the lesson. Every control hands
// an app command carrying the attempt's ids to `perform`; "Dismiss" and "Reset order" write to
// the lesson directly. One per attempt: a new attempt gets a new view model. Main thread only.
class AcademyLessonViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Learn tab makes the lesson's view model.")
    Q_PROPERTY(QString activityID READ activityID CONSTANT)
    // The screen model (see `academyLessonScreenJson`).
    Q_PROPERTY(QVariant screen READ screen NOTIFY screenChanged)
    // The step's table could be built (false shows "Table unavailable").
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY screenChanged)
    Q_PROPERTY(oxa::TableSceneModel* table READ table CONSTANT)

public:
    using Perform = std::function<void(const AppCommand&)>;

    // `flowHelp`: the help catalogue's tooltip of how a lesson works, shown in the header.
    AcademyLessonViewModel(AcademyLessonController* lesson, Perform perform,
                           std::optional<HelpTooltipContent> flowHelp = std::nullopt, QObject* parent = nullptr);

    QString activityID() const { return activityID_; }
    QVariant screen() const { return screen_; }
    bool hasTable() const { return hasTable_; }
    TableSceneModel* table() const { return table_; }
    AcademyLessonController* lesson() const { return lesson_; }

    Q_INVOKABLE void exit();
    Q_INVOKABLE void nextLesson();
    Q_INVOKABLE void revealHint();
    // The continue and the feedback button.
    Q_INVOKABLE void advance();
    Q_INVOKABLE void select(const QString& responseID);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resetOrder();
    Q_INVOKABLE void dismissError();

Q_SIGNALS:
    void screenChanged();

private:
    void lessonChanged();

    QPointer<AcademyLessonController> lesson_;
    Perform perform_;
    std::optional<HelpTooltipContent> flowHelp_;
    QString activityID_;
    QVariant screen_;
    std::optional<Json> screenJson_;
    bool hasTable_ = false;
    TableSceneModel* table_;
};

// The lesson screen's model: "header" (with "help", the tooltip of the lesson's flow, or null),
// "phase", "isDone", "step" (with the "lesson.step"
// element), "tableUnavailable", "controls" (the rail's error line and action area with each
// control's element), "completion" (with "lesson.exit" and "lesson.next_lesson"), "prompts"
// (with "lesson.hint" while a hint can be asked for) and "railPlaceholder".
Json academyLessonScreenJson(const AcademyLessonController& lesson, bool hasTable,
                             const std::optional<HelpTooltipContent>& flowHelp = std::nullopt);

} // namespace oxa
