#pragma once

#include <string>
#include <string_view>

// Texts of the shortcut recorder.
namespace oxa::ShortcutRecorderCopy {

inline constexpr std::string_view idleHint = "Click and press a new shortcut.";
inline constexpr std::string_view recordingHint = "Type the shortcut now. Press Escape to cancel.";
inline constexpr std::string_view cancelled = "Shortcut capture cancelled.";
inline constexpr std::string_view rejected = "Shortcut wasn’t accepted.";
inline constexpr std::string_view recordingLabel = "Type Shortcut";
// The recorder button's word: what it is doing while recording, what it offers otherwise.
inline constexpr std::string_view recordingStatus = "Recording";
inline constexpr std::string_view changeAction = "Change";

// "Captured " + the shortcut's display text + ".".
std::string captured(std::string_view shortcutDisplayText);

} // namespace oxa::ShortcutRecorderCopy
