/*
 * Loads the two privacy switches from a JSON file once, at construction, and then holds them as
 * observable values. Changes reach the observers through the setters, and reach the disk only when
 * `persist` writes both switches together.
 */
#include "application/privacy/PrivacyPreferencesStore.h"

#include "support/Files.h"
#include "support/JsonFields.h"
#include "support/Log.h"

#include <spdlog/spdlog.h>

namespace oxa {

OXA_JSON_CODERS(GlobalPrivacyPreferences, crashReportingEnabled, usageAnalyticsEnabled)

PrivacyPreferencesStore::PrivacyPreferencesStore(std::filesystem::path fileURL) : fileURL_(std::move(fileURL)) {
    isLoading_ = true;
    GlobalPrivacyPreferences preferences;
    // With an error code `exists` reports failure as false instead of throwing, so a path that
    // can't be checked gives the defaults.
    std::error_code error;
    if (std::filesystem::exists(fileURL_, error)) {
        try {
            preferences = json::decode<GlobalPrivacyPreferences>(json::parse(readWholeFile(fileURL_)));
        } catch (const std::exception&) {
            // Unreadable: both defaults, and nothing is reported.
            preferences = GlobalPrivacyPreferences{};
        }
    }
    // Both switches are set only after decoding has finished, so a bad file can't leave one loaded
    // and the other at its default.
    crashReportingEnabled_.set(preferences.crashReportingEnabled);
    usageAnalyticsEnabled_.set(preferences.usageAnalyticsEnabled);
    isLoading_ = false;
}

Subscription PrivacyPreferencesStore::observeCrashReportingEnabled(std::function<void(bool)> observer) {
    return crashReportingEnabled_.subscribe([observer = std::move(observer)](const bool& value) { observer(value); });
}

Subscription PrivacyPreferencesStore::observeUsageAnalyticsEnabled(std::function<void(bool)> observer) {
    return usageAnalyticsEnabled_.subscribe([observer = std::move(observer)](const bool& value) { observer(value); });
}

void PrivacyPreferencesStore::persist() {
    // While the constructor is taking over the loaded values, nothing is written back.
    if (isLoading_) return;
    try {
        // Takes the current value of both switches, since a file with one key would be unreadable
        // at the next start.
        const GlobalPrivacyPreferences preferences{crashReportingEnabled(), usageAnalyticsEnabled()};
        writeFileAtomically(fileURL_, json::dump(Json(preferences)));
    } catch (const std::exception& error) {
        log::category("PrivacyPreferences")->error("Failed to persist privacy preferences: {}", error.what());
    }
}

} // namespace oxa
