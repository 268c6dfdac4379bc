#pragma once

#include "application/command/AppCommand.h"
#include "application/settings/AppTextSize.h"
#include "application/settings/SettingsAction.h"
#include "application/settings/SettingsScreenModel.h"
#include "support/Json.h"

#include <string>
#include <string_view>

namespace oxa {

// What the Settings screen's switches show now, the stored text size and whether the memory is
// being cleared: the coach elements describe the controls as they are drawn, so a switch offers
// the command that flips it.
struct SettingsControlStates {
    bool liveModeEnabled = false;
    bool hotkeyEnabled = false;
    bool memoryLearningEnabled = false;
    bool crashReportingEnabled = false;
    bool usageAnalyticsEnabled = false;
    AppTextSize textSize = AppTextSize::standard;
    bool isClearingMemory = false;

    friend bool operator==(const SettingsControlStates&, const SettingsControlStates&) = default;
};

// The element of a control that sends a settings action: "settings." + the command's name, a
// button with the given label running the action's command, only pointed at when that command
// is, without facts.
Json settingsActionElementJson(const std::string& label, bool available, SettingsAction action);

// A switch as the coach sees it: a chip labelled with the switch's label and "(on)" or "(off)",
// running `flip` (the command that sets the opposite state), always available, with the fact
// "enabled".
Json settingsSwitchElementJson(std::string_view id, const std::string& label, bool isOn, const AppCommand& flip);

// The screen model as the sections read it, each control's coach element beside its own
// model: "element" of an account row with a button, of a text size, of the data location, of
// the deletion and of a footer link; "liveModeElement" and "hotkeyElement" of the coach
// section; "learningElement" and "clearElement" of the memory section; "crashReportingElement",
// "usageAnalyticsElement", "policyElement" and "termsElement" of the privacy section.
Json settingsScreenJson(const SettingsScreenModel& model, const SettingsControlStates& states);

} // namespace oxa
