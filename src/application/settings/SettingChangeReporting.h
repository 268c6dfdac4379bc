#pragma once

#include "application/settings/SettingsDrafts.h"

#include <memory>

#include <string>
#include <variant>
#include <vector>

namespace oxa {

// One "setting_changed" usage event: its "category", "setting_key" and "value".
struct SettingChange {
    std::string category;
    std::string settingKey;
    std::variant<std::string, bool> value;

    friend bool operator==(const SettingChange&, const SettingChange&) = default;
};

// Where the Settings tab reports changed settings; the telemetry reporter implements it.
class SettingChangeReporting {
public:
    virtual ~SettingChangeReporting() = default;
    virtual void trackSettingChanged(const SettingChange& change) = 0;
};

class TelemetryReporting;

// The settings' changes as "setting_changed" events of the account's telemetry reporter. A
// category or key the telemetry catalogue does not know is dropped with a log line.
class TelemetrySettingChangeReporter final : public SettingChangeReporting {
public:
    explicit TelemetrySettingChangeReporter(std::shared_ptr<TelemetryReporting> reporter);
    void trackSettingChanged(const SettingChange& change) override;

private:
    std::shared_ptr<TelemetryReporting> reporter_;
};

// The events a stored change of the import setup sends, in order: the screen name only when it
// appears or disappears (a rename is not reported), the folder when it is set, cleared or
// replaced.
std::vector<SettingChange> importSetupChanges(const ImportSetupDraft& before, const ImportSetupDraft& after);
// The events a stored change of the coach's voice settings sends, in order: microphone,
// shortcut, live mode.
std::vector<SettingChange> oxaSettingsChanges(const OxaSettingsDraft& before, const OxaSettingsDraft& after);

} // namespace oxa
