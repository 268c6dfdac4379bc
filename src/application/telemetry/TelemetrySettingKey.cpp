/*
 * Translates setting keys to their raw texts and back, with a single table serving both lookups.
 */
#include "application/telemetry/TelemetrySettingKey.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The texts are independent of the enumerator names, so renaming heroUsername leaves
// "hero_username" as it is, while editing a text changes both what is written and what is
// recognised.
constexpr raw::Table<TelemetrySettingKey, 7> telemetrySettingKeyTable{{
    {TelemetrySettingKey::heroUsername, "hero_username"},
    {TelemetrySettingKey::handHistoryDirectory, "hand_history_directory"},
    {TelemetrySettingKey::crashReportingEnabled, "crash_reporting_enabled"},
    {TelemetrySettingKey::usageAnalyticsEnabled, "usage_analytics_enabled"},
    {TelemetrySettingKey::oxaMicrophoneSelection, "oxa_microphone_selection"},
    {TelemetrySettingKey::oxaQuickVoiceShortcut, "oxa_quick_voice_shortcut"},
    {TelemetrySettingKey::oxaLiveModeEnabled, "oxa_live_mode_enabled"},
}};
} // namespace

std::string_view rawValue(TelemetrySettingKey value) { return raw::valueOf(telemetrySettingKeyTable, value); }
std::optional<TelemetrySettingKey> telemetrySettingKeyFromRaw(std::string_view raw) {
    return raw::caseOf(telemetrySettingKeyTable, raw);
}

} // namespace oxa
