/*
 * Compares two drafts of the import setup or the voice settings and turns the differences into
 * SettingChange values, which the reporter passes on to telemetry one at a time. The comparison
 * functions only build a list, so a caller has to hand over its entries. The reporter looks up
 * category and key by their text, so names written here must also be known to the telemetry
 * catalogue.
 */
#include "application/settings/SettingChangeReporting.h"

#include "application/telemetry/TelemetryReporting.h"
#include "domain/identity/HeroNames.h"
#include "support/Log.h"

namespace oxa {

std::vector<SettingChange> importSetupChanges(const ImportSetupDraft& before, const ImportSetupDraft& after) {
    std::vector<SettingChange> changes;
    const bool hadName = nonEmptyTrimmed(before.heroUsername).has_value();
    const bool hasName = nonEmptyTrimmed(after.heroUsername).has_value();
    // Blank counts as no name: "  " to "hero" reports true, "hero" to "  " reports false, "hero"
    // to "villain" reports nothing.
    if (hadName != hasName) changes.push_back({"setup", "hero_username", hasName});
    // The value says only whether a folder is now set: replacing one by another sends true,
    // without the path.
    if (before.handHistoryDirectory != after.handHistoryDirectory)
        changes.push_back({"setup", "hand_history_directory", after.handHistoryDirectory.has_value()});
    return changes;
}

std::vector<SettingChange> oxaSettingsChanges(const OxaSettingsDraft& before, const OxaSettingsDraft& after) {
    std::vector<SettingChange> changes;
    // Tells a chosen device from the system default and leaves the deviceUID itself out of the
    // event.
    if (before.microphoneSelection != after.microphoneSelection)
        changes.push_back({"oxa", "oxa_microphone_selection",
                           std::string(after.microphoneSelection.deviceUID ? "selected_microphone" : "system_default")});
    if (before.quickVoiceShortcut != after.quickVoiceShortcut)
        changes.push_back({"oxa", "oxa_quick_voice_shortcut", after.quickVoiceShortcut.telemetryValue()});
    if (before.liveModeEnabled != after.liveModeEnabled)
        changes.push_back({"oxa", "oxa_live_mode_enabled", std::string(after.liveModeEnabled ? "live" : "push_to_talk")});
    return changes;
}

TelemetrySettingChangeReporter::TelemetrySettingChangeReporter(std::shared_ptr<TelemetryReporting> reporter)
    : reporter_(std::move(reporter)) {}

void TelemetrySettingChangeReporter::trackSettingChanged(const SettingChange& change) {
    const auto category = telemetrySettingCategoryFromRaw(change.category);
    const auto key = telemetrySettingKeyFromRaw(change.settingKey);
    // Checked before the reporter, so an unknown name is logged even when reporter_ is null.
    if (!category || !key) {
        static const auto logger = log::category("Telemetry");
        logger->warn("Dropped a setting change the catalogue does not know: {} {}", change.category,
                     change.settingKey);
        return;
    }
    if (!reporter_) return;
    auto value = std::visit(
        [](const auto& payload) {
            if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, bool>) return TelemetryScalar::boolean(payload);
            else return TelemetryScalar::string(payload);
        },
        change.value);
    reporter_->trackSettingChanged(*category, *key, std::move(value));
}

} // namespace oxa
