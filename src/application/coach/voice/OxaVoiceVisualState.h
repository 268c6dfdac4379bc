#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What the coach's voice visuals show: calm, the player speaking, the coach thinking, the coach
// speaking, or a muted live session.
enum class OxaVoiceVisualState { idle, listening, thinking, speaking, muted };

inline constexpr std::array<OxaVoiceVisualState, 5> allOxaVoiceVisualStates{
    OxaVoiceVisualState::idle, OxaVoiceVisualState::listening, OxaVoiceVisualState::thinking,
    OxaVoiceVisualState::speaking, OxaVoiceVisualState::muted};

// "idle", "listening", "thinking", "speaking", "muted".
std::string_view rawValue(OxaVoiceVisualState state);
std::optional<OxaVoiceVisualState> oxaVoiceVisualStateFromRaw(std::string_view raw);

} // namespace oxa
