#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The coach rail's width beside a table stage: one preference (the user defaults' key
// "oxaConversationPreferredWidth", 320 when nothing is stored) shared by every table screen and
// the coach panel, and the rules that fit it into a stage. Only the resize grip writes it.
class TableStageRailWidth : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double preferredWidth READ preferredWidth WRITE setPreferredWidth NOTIFY preferredWidthChanged)
    // The grip's width and the width a key press moves the rail by.
    Q_PROPERTY(double gripWidth READ gripWidthPoints CONSTANT)
    Q_PROPERTY(double keyboardStep READ keyboardStepPoints CONSTANT)

public:
    static constexpr const char* settingsKey = "oxaConversationPreferredWidth";
    static constexpr double defaultWidth = 320;
    static constexpr double minimumWidth = 320;
    static constexpr double maximumWidth = 720;
    // What the main column and the grip keep of the stage.
    static constexpr double mainColumnMinimum = 480;
    static constexpr double gripWidth = 24;
    static constexpr double keyboardStep = 24;

    explicit TableStageRailWidth(QObject* parent = nullptr);
    static TableStageRailWidth* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    double preferredWidth() const { return preferredWidth_; }
    double gripWidthPoints() const { return gripWidth; }
    double keyboardStepPoints() const { return keyboardStep; }
    void setPreferredWidth(double width);

    // The room for the rail: W − 480 − 24, never below 0.
    Q_INVOKABLE static double room(double stageWidth);
    // The rail's width: the smallest of the room, 720 and the larger of the preference and 320.
    Q_INVOKABLE static double railWidth(double stageWidth, double preferredWidth);
    // The width a drag stores: the start width plus the leftward drag, within 320 and the
    // smaller of 720 and the room (the room itself when that is below 320).
    Q_INVOKABLE static double draggedWidth(double startWidth, double leftwardDrag, double room);
    // "480 points": the width towards zero, as assistive technologies read it.
    Q_INVOKABLE static QString widthDescription(double width);

Q_SIGNALS:
    void preferredWidthChanged();

private:
    double preferredWidth_;

};

} // namespace oxa
