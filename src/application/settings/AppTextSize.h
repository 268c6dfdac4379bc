#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The player's text-size setting, stored under "appearance.textSize".
enum class AppTextSize { small, standard, large };

inline constexpr std::string_view appTextSizeKey = "appearance.textSize";

// "small", "standard", "large".
std::string_view rawValue(AppTextSize size);
// A stored value outside the three reads as `standard`.
AppTextSize appTextSizeFromStored(std::string_view stored);

// The factor every themed text size is multiplied by: 0.95, 1.0, 1.2.
double textSizeScale(AppTextSize size);

// A base point size at the given setting, unrounded (12.5 at `small` is 11.875).
double effectiveTextSize(double baseSize, AppTextSize size);

namespace SettingsOxaElementID {
// The coach element of a text-size option: "settings.text_size." + "small", "standard" or "large".
std::string textSize(AppTextSize size);
} // namespace SettingsOxaElementID

} // namespace oxa
