#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// How fast a playing replay advances.
enum class ReplayPlaybackSpeed { x0_5, x1_0, x2_0 };

inline constexpr std::array<ReplayPlaybackSpeed, 3> allReplayPlaybackSpeeds{
    ReplayPlaybackSpeed::x0_5, ReplayPlaybackSpeed::x1_0, ReplayPlaybackSpeed::x2_0};

// "0.5x", "1x", "2x"; also the label the speed selector shows.
std::string_view rawValue(ReplayPlaybackSpeed speed);
std::optional<ReplayPlaybackSpeed> replayPlaybackSpeedFromRaw(std::string_view raw);
std::string_view label(ReplayPlaybackSpeed speed);
// Seconds between automatic steps: 1.2, 0.75, 0.4.
double stepInterval(ReplayPlaybackSpeed speed);

void to_json(Json& json, const ReplayPlaybackSpeed& speed);
void from_json(const Json& json, ReplayPlaybackSpeed& speed);

} // namespace oxa
