/*
 * Names the settings whose changes can be reported, and declares their conversion to and from raw
 * texts. The enumerators, the array of all keys and the table behind the conversions are
 * maintained separately and have to be extended together.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Which setting changed.
enum class TelemetrySettingKey {
    heroUsername,
    handHistoryDirectory,
    crashReportingEnabled,
    usageAnalyticsEnabled,
    oxaMicrophoneSelection,
    oxaQuickVoiceShortcut,
    oxaLiveModeEnabled
};

// The explicit size does not follow the enum, so a new enumerator stays absent here until it is
// added by hand and the 7 is raised.
inline constexpr std::array<TelemetrySettingKey, 7> allTelemetrySettingKeys{
    TelemetrySettingKey::heroUsername,           TelemetrySettingKey::handHistoryDirectory,
    TelemetrySettingKey::crashReportingEnabled,  TelemetrySettingKey::usageAnalyticsEnabled,
    TelemetrySettingKey::oxaMicrophoneSelection, TelemetrySettingKey::oxaQuickVoiceShortcut,
    TelemetrySettingKey::oxaLiveModeEnabled};

// "hero_username", "hand_history_directory", "crash_reporting_enabled", "usage_analytics_enabled",
// "oxa_microphone_selection", "oxa_quick_voice_shortcut", "oxa_live_mode_enabled"; matched exactly.
std::string_view rawValue(TelemetrySettingKey value);
std::optional<TelemetrySettingKey> telemetrySettingKeyFromRaw(std::string_view raw);

} // namespace oxa
