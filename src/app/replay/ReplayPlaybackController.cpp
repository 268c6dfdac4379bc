/*
 * Keeps the step timer in line with the playback state. A command is applied to the state first,
 * the timer then follows its isPlaying flag, and `changed` goes out last. Timer firings come back
 * as `tick` commands on the same path.
 */
#include "app/replay/ReplayPlaybackController.h"

#include <QMetaObject>

#include <cmath>
#include <utility>

namespace oxa {

// The count comes from timeline_, which is declared before state_ and so already filled; the
// parameter has been moved from by then.
ReplayPlaybackController::ReplayPlaybackController(ReplayTimeline timeline, int64_t startIndex, QObject* parent)
    : QObject(parent), timeline_(std::move(timeline)),
      state_(static_cast<int64_t>(timeline_.snapshots.size()), startIndex, false, ReplayPlaybackSpeed::x1_0) {}

ReplayPlaybackController::~ReplayPlaybackController() { stopTimer(); }

const ReplaySnapshot& ReplayPlaybackController::currentSnapshot() const {
    const int64_t index = state_.currentIndex;
    if (index >= 0 && index < static_cast<int64_t>(timeline_.snapshots.size()))
        return timeline_.snapshots[static_cast<std::size_t>(index)];
    return timeline_.snapshots.front();
}

void ReplayPlaybackController::send(const ReplayPlaybackCommand& command) {
    const bool wasPlaying = state_.isPlaying;
    state_.apply(command);
    // Play while already playing keeps the running timer, so the pending step is not put off.
    if (state_.isPlaying && !wasPlaying) startTimer();
    if (!state_.isPlaying) stopTimer();
    Q_EMIT changed();
}

void ReplayPlaybackController::setState(ReplayPlaybackState state) {
    state_ = state;
    if (!state_.isPlaying) stopTimer();
    Q_EMIT changed();
}

void ReplayPlaybackController::startTimer() {
    stopTimer();
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(static_cast<int>(std::lround(stepInterval(state_.speed) * 1000)));
    connect(timer_, &QTimer::timeout, this, [self = QPointer<ReplayPlaybackController>(this)] {
        // Queued, so a tick that ends playback stops the timer after its own signal has returned.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) self->send(ReplayPlaybackCommand::tick());
            },
            Qt::QueuedConnection);
    });
    timer_->start();
}

void ReplayPlaybackController::stopTimer() {
    if (!timer_) return;
    timer_->stop();
    timer_->deleteLater();
    timer_ = nullptr;
}

} // namespace oxa
