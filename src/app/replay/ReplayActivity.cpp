/*
 * Ties one timeline to the playback controller that steps through it, relays the controller's
 * changes and reports both as app state.
 */
#include "app/replay/ReplayActivity.h"

#include <utility>

namespace oxa {

ReplayActivity::ReplayActivity(ReplayTimeline timeline, Origin origin, QObject* parent)
    : QObject(parent), id_(Uuid::random()), origin_(std::move(origin)) {
    // Worked out before the next line moves the timeline into the controller.
    const int64_t start = timeline.decisionStepIndex(origin_.decisionPointIndex);
    playback_ = new ReplayPlaybackController(std::move(timeline), start, this);
    connect(playback_, &ReplayPlaybackController::changed, this, &ReplayActivity::changed);
}

ReplayActivityState ReplayActivity::activityState() const {
    const ReplayPlaybackState& state = playback_->state();
    return {id_.string(), timeline().hand.id.string(), state.currentIndex, state.lastIndex, state.isPlaying};
}

} // namespace oxa
