#pragma once

#include "support/Json.h"
#include "support/Published.h"

#include <filesystem>
#include <functional>

namespace oxa {

// The player's two privacy switches as "privacy-preferences.json" holds them.
struct GlobalPrivacyPreferences {
    bool crashReportingEnabled = true;
    bool usageAnalyticsEnabled = false;

    friend bool operator==(const GlobalPrivacyPreferences&, const GlobalPrivacyPreferences&) = default;
};

// Both keys required: a file that lacks one counts as unreadable.
void to_json(Json& json, const GlobalPrivacyPreferences& value);
void from_json(const Json& json, GlobalPrivacyPreferences& value);

// The privacy switches, global to the installation: crash reporting (on unless the player
// turned it off) and usage analytics (off unless the player turned it on). Created, read, set
// and persisted on the main thread.
//
// Observers get the current value when they subscribe and then each new value as it is set,
// before the store holds it. Setting a switch does not write the file; whoever changes a
// switch calls `persist` afterwards.
class PrivacyPreferencesStore {
public:
    // Reads the file; a missing, unreadable or incomplete file gives both defaults. Writes nothing.
    explicit PrivacyPreferencesStore(std::filesystem::path fileURL);

    bool crashReportingEnabled() const { return crashReportingEnabled_.value(); }
    bool usageAnalyticsEnabled() const { return usageAnalyticsEnabled_.value(); }
    void setCrashReportingEnabled(bool enabled) { crashReportingEnabled_.set(enabled); }
    void setUsageAnalyticsEnabled(bool enabled) { usageAnalyticsEnabled_.set(enabled); }

    [[nodiscard]] Subscription observeCrashReportingEnabled(std::function<void(bool)> observer);
    [[nodiscard]] Subscription observeUsageAnalyticsEnabled(std::function<void(bool)> observer);

    // Writes both switches atomically; a failure is logged and the switches keep their values.
    void persist();

    const std::filesystem::path& fileURL() const { return fileURL_; }

private:
    Published<bool> crashReportingEnabled_{true};
    Published<bool> usageAnalyticsEnabled_{false};
    std::filesystem::path fileURL_;
    bool isLoading_ = false;
};

} // namespace oxa
