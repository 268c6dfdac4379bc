#pragma once

#include "application/replay/ReplayPlaybackCommand.h"
#include "application/replay/ReplayPlaybackSpeed.h"

#include <cstdint>

namespace oxa {

// Where a replay stands: the step on screen (always within 0…lastIndex), whether it plays and
// how fast. A tick that reaches the last step keeps playing; the next one stops it. Playing
// from the last step starts again at step 0. No command fails.
struct ReplayPlaybackState {
    int64_t currentIndex = 0;
    int64_t lastIndex = 0;
    bool isPlaying = false;
    ReplayPlaybackSpeed speed = ReplayPlaybackSpeed::x1_0;

    ReplayPlaybackState() = default;
    // A timeline of fewer than two steps never plays.
    ReplayPlaybackState(int64_t snapshotCount, int64_t currentIndex, bool isPlaying, ReplayPlaybackSpeed speed);

    bool canStepBackward() const { return currentIndex > 0; }
    bool canStepForward() const { return currentIndex < lastIndex; }
    bool canPlay() const { return lastIndex > 0; }

    void apply(const ReplayPlaybackCommand& command);
    void seek(int64_t step);
    void setSpeed(ReplayPlaybackSpeed newSpeed) { speed = newSpeed; }
    void play();
    void pause() { isPlaying = false; }
    void togglePlayPause();
    void stepForward();
    void stepBackward();
    void tick();

    friend bool operator==(const ReplayPlaybackState&, const ReplayPlaybackState&) = default;
};

} // namespace oxa
