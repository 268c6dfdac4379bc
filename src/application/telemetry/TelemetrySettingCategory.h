#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The settings group a changed setting belongs to.
enum class TelemetrySettingCategory { setup, privacy, oxa };

inline constexpr std::array<TelemetrySettingCategory, 3> allTelemetrySettingCategories{
    TelemetrySettingCategory::setup, TelemetrySettingCategory::privacy, TelemetrySettingCategory::oxa};

// "setup", "privacy", "oxa"; matched exactly.
std::string_view rawValue(TelemetrySettingCategory value);
std::optional<TelemetrySettingCategory> telemetrySettingCategoryFromRaw(std::string_view raw);

} // namespace oxa
