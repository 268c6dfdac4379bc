/*
 * Maps playback speeds to and from their texts through one shared table, and to the seconds
 * between automatic steps.
 */
#include "application/replay/ReplayPlaybackSpeed.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<ReplayPlaybackSpeed, 3> speedTable{{
    {ReplayPlaybackSpeed::x0_5, "0.5x"},
    {ReplayPlaybackSpeed::x1_0, "1x"},
    {ReplayPlaybackSpeed::x2_0, "2x"},
}};
} // namespace

std::string_view rawValue(ReplayPlaybackSpeed speed) { return raw::valueOf(speedTable, speed); }
std::optional<ReplayPlaybackSpeed> replayPlaybackSpeedFromRaw(std::string_view raw) {
    return raw::caseOf(speedTable, raw);
}
std::string_view label(ReplayPlaybackSpeed speed) { return rawValue(speed); }

double stepInterval(ReplayPlaybackSpeed speed) {
    switch (speed) {
    // The intervals are set one by one, not scaled from 0.75: exact halving and doubling of the
    // speed would give 1.5 and 0.375.
    case ReplayPlaybackSpeed::x0_5: return 1.2;
    case ReplayPlaybackSpeed::x1_0: return 0.75;
    case ReplayPlaybackSpeed::x2_0: return 0.4;
    }
    // Reached only by a value outside the enumerators, which then plays at the 1x interval.
    return 0.75;
}

OXA_RAW_VALUE_CODERS(ReplayPlaybackSpeed, speedTable, "ReplayPlaybackSpeed")

} // namespace oxa
