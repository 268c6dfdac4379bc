/*
 * Feeds setting changes to the telemetry reporter and compares the events that come out with a
 * fixed list. A recording reporter keeps each descriptor in memory, so order, scope and payload
 * can be read back.
 */
#include "application/settings/SettingChangeReporting.h"

#include "application/telemetry/TelemetryReporting.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

class RecordingReporter final : public TelemetryReporting {
public:
    std::vector<TelemetryEventDescriptor> events;
    void track(const TelemetryEventDescriptor& descriptor) override { events.push_back(descriptor); }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

// The settings' changes arrive as "setting_changed" events of the account, in the order the
// settings gave them, with the value's own kind; a key the catalogue does not know is dropped.
TEST(TelemetrySettingChangeReporterTest, ChangesBecomeSettingChangedEventsInOrder) {
    auto reporter = std::make_shared<RecordingReporter>();
    TelemetrySettingChangeReporter changes(reporter);
    OxaSettingsDraft before;
    OxaSettingsDraft after = before;
    // The event carries only "selected_microphone"; the device's own id does not appear in the
    // payload.
    after.microphoneSelection.deviceUID = "usb-1";
    // Yields a change because the draft starts with live mode on; off is reported as
    // "push_to_talk", not as a boolean.
    after.liveModeEnabled = false;
    for (const auto& change : oxaSettingsChanges(before, after)) changes.trackSettingChanged(change);
    changes.trackSettingChanged({"setup", "hero_username", true});
    changes.trackSettingChanged({"setup", "favourite_colour", true});
    // A known key under another category is dropped too: category and key must fit together. Of
    // the five changes, three become events.
    changes.trackSettingChanged({"appearance", "hero_username", true});

    struct Expected {
        std::string category;
        std::string key;
        TelemetryScalar value;
    };
    const std::vector<Expected> expected{
        {"oxa", "oxa_microphone_selection", TelemetryScalar::string("selected_microphone")},
        {"oxa", "oxa_live_mode_enabled", TelemetryScalar::string("push_to_talk")},
        {"setup", "hero_username", TelemetryScalar::boolean(true)},
    };
    // Stops the test on a mismatch, so the loop below cannot index past the recorded events.
    ASSERT_EQ(reporter->events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        const auto& event = reporter->events[i];
        EXPECT_EQ(event.eventName, TelemetryEventName::settingChanged);
        EXPECT_EQ(event.scope, TelemetryEventScope::authenticated);
        EXPECT_EQ(event.payload.at("category"), TelemetryScalar::string(expected[i].category));
        EXPECT_EQ(event.payload.at("setting_key"), TelemetryScalar::string(expected[i].key));
        EXPECT_EQ(event.payload.at("value"), expected[i].value);
    }
}

} // namespace
} // namespace oxa
