#pragma once

#ifndef Q_MOC_RUN
#include "application/replay/ReplayPlaybackState.h"
#include "application/replay/ReplayTimeline.h"
#endif

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace oxa {

// Plays a replay timeline: holds the timeline and its playback state, applies playback
// commands and runs the repeating step timer while playing. Each firing sends `tick` from a
// queued call that holds the controller weakly, so a firing that outlives the controller does
// nothing; releasing the controller stops its timer. Main thread only.
class ReplayPlaybackController final : public QObject {
    Q_OBJECT

public:
    // Starts stopped at 1x, at the start index limited to the timeline's steps.
    ReplayPlaybackController(ReplayTimeline timeline, int64_t startIndex, QObject* parent = nullptr);
    ~ReplayPlaybackController() override;

    const ReplayTimeline& timeline() const { return timeline_; }
    const ReplayPlaybackState& state() const { return state_; }
    // The snapshot at the current index, else the first one.
    const ReplaySnapshot& currentSnapshot() const;
    bool isTimerRunning() const { return timer_ != nullptr && timer_->isActive(); }
    // The running timer's interval in milliseconds; 0 when none runs.
    int timerInterval() const { return isTimerRunning() ? timer_->interval() : 0; }

    // Applies the command (one change, one `changed`), starting the timer when playback starts
    // and stopping it when playback stops; a speed change while playing keeps the interval.
    void send(const ReplayPlaybackCommand& command);
    // The state written directly (the command center's speed change).
    void setState(ReplayPlaybackState state);
    // (Re)starts the timer at the current speed's interval.
    void startTimer();

Q_SIGNALS:
    void changed();

private:
    void stopTimer();

    ReplayTimeline timeline_;
    ReplayPlaybackState state_;
    QTimer* timer_ = nullptr;
};

} // namespace oxa
