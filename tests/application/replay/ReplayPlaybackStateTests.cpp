/*
 * Drives the replay playback state with one command at a time and checks the resulting index and
 * playing flag. The state is a plain value: the constructor clamps its input, apply changes it in
 * place, and the query methods are read from the result. No timer is involved, because the passing
 * of time is itself a command, tick.
 */
#include "application/replay/ReplayPlaybackState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

using Command = ReplayPlaybackCommand;

// Fixes the speed at x1_0, leaving index and playing flag as the values a case varies.
ReplayPlaybackState playbackAt(int64_t index, bool playing, int64_t count = 5) {
    return ReplayPlaybackState(count, index, playing, ReplayPlaybackSpeed::x1_0);
}

// The end of the timeline is where commands differ. A seek that lands on step 4 stops playback at
// once, but a tick from 3 to 4 keeps playing, and the next tick stops it there. Manual steps stop
// playback even when the index cannot move.
TEST(ReplayPlaybackStateTests, EveryCommandAgainstTheStates) {
    struct Case {
        const char* name;
        ReplayPlaybackState before;
        Command command;
        int64_t index;
        bool playing;
    };
    // Five steps: L = 4.
    const std::vector<Case> cases{
        {"seek inside keeps playing", playbackAt(1, true), Command::seek(2), 2, true},
        {"seek below 0 keeps playing", playbackAt(2, true), Command::seek(-3), 0, true},
        {"seek to the last step stops", playbackAt(1, true), Command::seek(4), 4, false},
        {"seek past the end stops at the end", playbackAt(1, true), Command::seek(40), 4, false},
        {"speed changes nothing else", playbackAt(2, true), Command::setSpeed(ReplayPlaybackSpeed::x2_0), 2, true},
        {"play from the middle", playbackAt(2, false), Command::play(), 2, true},
        {"play at the last step restarts", playbackAt(4, false), Command::play(), 0, true},
        {"play while playing changes nothing", playbackAt(2, true), Command::play(), 2, true},
        {"pause", playbackAt(2, true), Command::pause(), 2, false},
        {"toggle while playing pauses", playbackAt(2, true), Command::togglePlayPause(), 2, false},
        {"toggle while stopped plays", playbackAt(4, false), Command::togglePlayPause(), 0, true},
        {"step forward stops", playbackAt(2, true), Command::stepForward(), 3, false},
        {"step forward at the end stays", playbackAt(4, true), Command::stepForward(), 4, false},
        {"step backward stops", playbackAt(2, true), Command::stepBackward(), 1, false},
        {"step backward at 0 stays", playbackAt(0, false), Command::stepBackward(), 0, false},
        {"tick while stopped does nothing", playbackAt(2, false), Command::tick(), 2, false},
        {"tick to the last step keeps playing", playbackAt(3, true), Command::tick(), 4, true},
        {"tick at the last step stops", playbackAt(4, true), Command::tick(), 4, false},
    };
    for (const Case& row : cases) {
        // Works on a copy because the table is const and apply modifies the state.
        ReplayPlaybackState state = row.before;
        state.apply(row.command);
        EXPECT_EQ(state.currentIndex, row.index) << row.name;
        EXPECT_EQ(state.isPlaying, row.playing) << row.name;
        EXPECT_EQ(state.lastIndex, 4) << row.name;
    }
}

// With a single step there is nowhere to go, so the constructor itself turns off the requested
// playing flag.
TEST(ReplayPlaybackStateTests, OneStepTimelineNeverMoves) {
    ReplayPlaybackState state(1, 0, true, ReplayPlaybackSpeed::x0_5);
    EXPECT_FALSE(state.isPlaying);
    EXPECT_EQ(state.lastIndex, 0);
    EXPECT_FALSE(state.canPlay());
    // The same state goes through the whole list, so a command that left something behind would
    // also upset the ones after it.
    for (const Command& command : {Command::play(), Command::togglePlayPause(), Command::stepForward(),
                                   Command::stepBackward(), Command::seek(5), Command::tick()}) {
        state.apply(command);
        EXPECT_EQ(state.currentIndex, 0);
        EXPECT_FALSE(state.isPlaying);
    }
}

// Out-of-range starts are pulled to the nearest step: 9 of 5 steps becomes 4 and -2 becomes 0. A
// count of 0 gives a last index of 0, not -1.
TEST(ReplayPlaybackStateTests, StartIndexIsClampedAndQueriesFollow) {
    EXPECT_EQ(ReplayPlaybackState(5, 9, false, ReplayPlaybackSpeed::x1_0).currentIndex, 4);
    EXPECT_EQ(ReplayPlaybackState(5, -2, false, ReplayPlaybackSpeed::x1_0).currentIndex, 0);
    EXPECT_EQ(ReplayPlaybackState(0, 3, true, ReplayPlaybackSpeed::x1_0).lastIndex, 0);
    const ReplayPlaybackState middle = playbackAt(2, false);
    EXPECT_TRUE(middle.canStepBackward());
    EXPECT_TRUE(middle.canStepForward());
    EXPECT_FALSE(playbackAt(0, false).canStepBackward());
    EXPECT_FALSE(playbackAt(4, false).canStepForward());
}

} // namespace
} // namespace oxa
