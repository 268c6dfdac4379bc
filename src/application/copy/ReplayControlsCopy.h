/*
 * Holds the fixed labels of the replay controls as compile-time views, so including it in several
 * places still yields one definition of each.
 */
#pragma once

#include <string_view>

// Labels of the hand-replay controls.
namespace oxa::ReplayControlsCopy {

inline constexpr std::string_view previousStep = "Previous hand action";
inline constexpr std::string_view nextStep = "Next hand action";
inline constexpr std::string_view play = "Play replay";
inline constexpr std::string_view pause = "Pause replay";
inline constexpr std::string_view speed = "Speed";
inline constexpr std::string_view step = "Replay step";

} // namespace oxa::ReplayControlsCopy
