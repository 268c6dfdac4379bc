/*
 * Moves a replay's position and playing flag in answer to commands, keeping the position between 0
 * and the last index. No timer runs here: the caller sends ticks, and a tick does nothing while
 * paused.
 */
#include "application/replay/ReplayPlaybackState.h"

#include "support/Overloaded.h"

#include <algorithm>

namespace oxa {

// With 5 snapshots and index 9, lastIndex is 4 and the position becomes 4. With 0 snapshots both
// are 0. The clamp sits in the body because currentIndex is initialised before lastIndex.
ReplayPlaybackState::ReplayPlaybackState(int64_t snapshotCount, int64_t index, bool playing,
                                         ReplayPlaybackSpeed initialSpeed)
    : currentIndex(0), lastIndex(std::max<int64_t>(snapshotCount - 1, 0)), isPlaying(playing && snapshotCount >= 2),
      speed(initialSpeed) {
    currentIndex = std::clamp<int64_t>(index, 0, lastIndex);
}

void ReplayPlaybackState::apply(const ReplayPlaybackCommand& command) {
    using C = ReplayPlaybackCommand;
    // Overloaded needs a handler for every alternative, so a new command type without one does not
    // compile.
    std::visit(Overloaded{
                   [&](const C::Seek& seekTo) { seek(seekTo.step); },
                   [&](const C::SetSpeed& change) { setSpeed(change.speed); },
                   [&](const C::Play&) { play(); },
                   [&](const C::Pause&) { pause(); },
                   [&](const C::TogglePlayPause&) { togglePlayPause(); },
                   [&](const C::StepForward&) { stepForward(); },
                   [&](const C::StepBackward&) { stepBackward(); },
                   [&](const C::Tick&) { tick(); },
               },
               command.value);
}

void ReplayPlaybackState::seek(int64_t step) {
    const int64_t floored = std::max<int64_t>(step, 0);
    currentIndex = std::min(floored, lastIndex);
    // With lastIndex 4, seeking to 3 leaves playback as it was, while 4 or 9 lands on 4 and stops
    // it.
    if (floored >= lastIndex) isPlaying = false;
}

void ReplayPlaybackState::play() {
    // Returning early when already playing keeps a repeated play on the last step from rewinding
    // to 0.
    if (lastIndex <= 0 || isPlaying) return;
    if (currentIndex >= lastIndex) currentIndex = 0;
    isPlaying = true;
}

void ReplayPlaybackState::togglePlayPause() {
    if (isPlaying) {
        isPlaying = false;
    } else {
        play();
    }
}

void ReplayPlaybackState::stepForward() {
    // A manual step pauses even when the position is already at the end and cannot move.
    isPlaying = false;
    if (currentIndex < lastIndex) ++currentIndex;
}

void ReplayPlaybackState::stepBackward() {
    isPlaying = false;
    if (currentIndex > 0) --currentIndex;
}

void ReplayPlaybackState::tick() {
    if (!isPlaying) return;
    if (currentIndex < lastIndex) {
        ++currentIndex;
    } else {
        isPlaying = false;
    }
}

} // namespace oxa
