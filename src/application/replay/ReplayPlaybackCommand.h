/*
 * Describes each playback command as a value, so that commands can be stored, compared and passed
 * to ReplayPlaybackState::apply, which picks the handler by the alternative held. The factories
 * wrap the matching alternative; only seeking and changing speed carry data.
 */
#pragma once

#include "application/replay/ReplayPlaybackSpeed.h"

#include <cstdint>
#include <variant>

namespace oxa {

// One command of the replay's playback state machine.
struct ReplayPlaybackCommand {
    struct Seek {
        // Not range-checked here: ReplayPlaybackState::seek brings it into range, so a negative or
        // too large step is accepted.
        int64_t step = 0;
        friend bool operator==(const Seek&, const Seek&) = default;
    };
    struct SetSpeed {
        ReplayPlaybackSpeed speed = ReplayPlaybackSpeed::x1_0;
        friend bool operator==(const SetSpeed&, const SetSpeed&) = default;
    };
    // The commands without data are separate empty types, so the variant's alternative alone tells
    // them apart, and two of the same type are equal.
    struct Play { friend bool operator==(const Play&, const Play&) = default; };
    struct Pause { friend bool operator==(const Pause&, const Pause&) = default; };
    struct TogglePlayPause { friend bool operator==(const TogglePlayPause&, const TogglePlayPause&) = default; };
    struct StepForward { friend bool operator==(const StepForward&, const StepForward&) = default; };
    struct StepBackward { friend bool operator==(const StepBackward&, const StepBackward&) = default; };
    struct Tick { friend bool operator==(const Tick&, const Tick&) = default; };

    // A default-built command holds the first alternative, a seek to step 0; putting another type
    // first would change that.
    std::variant<Seek, SetSpeed, Play, Pause, TogglePlayPause, StepForward, StepBackward, Tick> value;

    static ReplayPlaybackCommand seek(int64_t step) { return {Seek{step}}; }
    static ReplayPlaybackCommand setSpeed(ReplayPlaybackSpeed speed) { return {SetSpeed{speed}}; }
    static ReplayPlaybackCommand play() { return {Play{}}; }
    static ReplayPlaybackCommand pause() { return {Pause{}}; }
    static ReplayPlaybackCommand togglePlayPause() { return {TogglePlayPause{}}; }
    static ReplayPlaybackCommand stepForward() { return {StepForward{}}; }
    static ReplayPlaybackCommand stepBackward() { return {StepBackward{}}; }
    static ReplayPlaybackCommand tick() { return {Tick{}}; }

    friend bool operator==(const ReplayPlaybackCommand&, const ReplayPlaybackCommand&) = default;
};

} // namespace oxa
