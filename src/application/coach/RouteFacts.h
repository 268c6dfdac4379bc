#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// What the coach is told of a Settings section on screen.
struct SettingsFacts {
    std::string section; // the section's raw value, "data_import"
    std::optional<std::string> heroUsername;
    bool hasHandHistoryDirectory = false;
    bool liveConversationEnabled = false;
    bool quickVoiceHotkeyEnabled = false;
    bool memoryLearningEnabled = false;
    int64_t memoryCount = 0;
    bool crashReportingEnabled = false;
    bool usageAnalyticsEnabled = false;
    std::string textSize; // "small", "standard" or "large"
    std::string appVersion;

    friend bool operator==(const SettingsFacts&, const SettingsFacts&) = default;
};

// What the coach is told while onboarding is shown.
struct OnboardingFacts {
    bool heroConfigured = false;
    bool hasHandHistoryDirectory = false;
    bool hasCompletedOnboarding = false;

    friend bool operator==(const OnboardingFacts&, const OnboardingFacts&) = default;
};

} // namespace oxa
