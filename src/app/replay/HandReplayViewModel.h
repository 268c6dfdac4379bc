#pragma once

#ifndef Q_MOC_RUN
#include "app/replay/ReplayActivity.h"
#include "app/table/TableSceneModel.h"
#include "application/command/AppCommand.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace oxa {

// What the hand replay screen shows of one open replay: its header, the steps of the action
// timeline, the controls with their coach elements, the coach rail's prompts and the table at
// the current step. Every control hands an app command carrying the replay's id to `perform`;
// the only direct change is `pause` when the screen goes away. Main thread only.
class HandReplayViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard tab makes the replay's view model.")
    Q_PROPERTY(QString activityID READ activityID CONSTANT)
    // {icon, label, title, heroText, resultText, resultTone, back}: `back` is the exit control's coach
    // element (`OxaElementJson`) with its `label` and `hint`.
    Q_PROPERTY(QVariant header READ header CONSTANT)
    // One entry per step: {id, index, stepText, label}.
    Q_PROPERTY(QVariant timeline READ timeline CONSTANT)
    // {currentIndex, lastIndex, isPlaying, speed, stepProgressText, sliderMaximum, speeds,
    // stepBack, playPause, stepForward, speedElement}: each control with its coach element.
    Q_PROPERTY(QVariant controls READ controls NOTIFY controlsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY controlsChanged)
    // The rail's prompts: [{id, label, kind "ask", text}], and the text of an empty conversation.
    Q_PROPERTY(QVariant prompts READ prompts CONSTANT)
    Q_PROPERTY(QString coachEmptyText READ coachEmptyText CONSTANT)
    Q_PROPERTY(oxa::TableSceneModel* table READ table CONSTANT)

public:
    using Perform = std::function<void(const AppCommand&)>;

    HandReplayViewModel(ReplayActivity* replay, Perform perform, QObject* parent = nullptr);

    QString activityID() const { return activityID_; }
    QVariant header() const { return header_; }
    QVariant timeline() const { return timeline_; }
    QVariant controls() const { return controls_; }
    int currentIndex() const;
    QVariant prompts() const { return prompts_; }
    QString coachEmptyText() const;
    TableSceneModel* table() const { return table_; }
    ReplayActivity* replay() const { return replay_; }

    Q_INVOKABLE void exit();
    Q_INVOKABLE void stepBack();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void stepForward();
    // "0.5x", "1x" or "2x"; any other text is ignored.
    Q_INVOKABLE void setSpeed(const QString& speed);
    // The slider's value taken to the nearest whole step; a timeline entry's index.
    Q_INVOKABLE void seek(double step);
    // The screen went away: the playback pauses directly.
    Q_INVOKABLE void pause();

Q_SIGNALS:
    void controlsChanged();

private:
    void playbackChanged();

    QPointer<ReplayActivity> replay_;
    Perform perform_;
    QString activityID_;
    QVariant header_;
    QVariant timeline_;
    QVariant controls_;
    QVariant prompts_;
    TableSceneModel* table_;
    int64_t shownStep_ = -1;
};

// The controls' content for a playback state (see `HandReplayViewModel::controls`).
Json replayControlsJson(const ReplayPlaybackState& state, const std::string& activityID);
// The header's content for a hand.
Json replayHeaderJson(const ParsedHand& hand, const std::string& activityID);

} // namespace oxa
