/*
 * Turns the Settings screen model into JSON and adds a coach element beside each control the coach
 * may use or point at. The model supplies labels and actions, and SettingsControlStates supplies
 * what the switches show at the moment. settingsScreenJson encodes the whole model first and then
 * writes the elements into that result, matching list entries by index. The two public helpers
 * build a single button or switch element in the same form, without needing a screen model.
 */
#include "application/settings/SettingsScreenElements.h"

#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"

namespace oxa {

namespace {

// A switch row's model and state, and the command that sets a wanted state.
template <typename SetCommand>
Json switchElementOf(std::string_view id, const SettingsToggleRowModel& row, bool isOn) {
    // The command carries the opposite of the shown state: a switch that is on gets
    // SetCommand{false}.
    return settingsSwitchElementJson(id, row.label, isOn, AppCommand{SetCommand{!isOn}});
}

// `rows` has to be the encoded form of `models`, in the same order, because entry i of one is
// paired with entry i of the other. A row lacking either the action or its title gets no "element"
// key.
void addActionElements(Json& rows, const std::vector<SettingsAccountRowModel>& models) {
    for (std::size_t index = 0; index < models.size(); ++index) {
        const SettingsAccountRowModel& row = models[index];
        if (row.action && row.actionTitle) rows[index]["element"] = settingsActionElementJson(*row.actionTitle, true, *row.action);
    }
}

} // namespace

Json settingsActionElementJson(const std::string& label, bool available, SettingsAction action) {
    const AppCommand run = command(action);
    // A command hidden from the coach still makes a pressable control; only "point at it"
    // carries over.
    const OxaElementPolicy policy = run.policy() == CommandPolicy::oxaHighlightOnly ? OxaElementPolicy::oxaHighlightOnly
                                                                                    : OxaElementPolicy::oxaAllowed;
    const std::string id = oxaElementID(action);
    return OxaElementJson{id, label, OxaElementRole::button, run, policy, available}.json();
}

// `flip` is taken as given and not compared with isOn, so the caller must pass the command for the
// opposite state. With the label "Sounds" and isOn true, the element reads "Sounds (on)", has
// enabled = true, and `flip` should turn it off.
Json settingsSwitchElementJson(std::string_view id, const std::string& label, bool isOn, const AppCommand& flip) {
    return OxaElementJson{id,
                          label + (isOn ? " (on)" : " (off)"),
                          OxaElementRole::chip,
                          flip,
                          OxaElementPolicy::oxaAllowed,
                          true,
                          Json{{"enabled", isOn}}}
        .json();
}

Json settingsScreenJson(const SettingsScreenModel& model, const SettingsControlStates& states) {
    namespace ID = SettingsOxaElementID;
    using C = AppCommand;
    // Encoding comes first because the steps below add to sections and list entries that must
    // already exist. Their keys have to match those the model's encoders write.
    Json json = model;

    addActionElements(json["account"]["rows"], model.account.rows);

    // Each size stays available, the current one included; the "selected" fact is true only for
    // the option equal to states.textSize.
    Json& sizes = json["appearance"]["textSizes"];
    for (std::size_t index = 0; index < model.appearance.textSizes.size(); ++index) {
        const SettingsTextSizeOption& option = model.appearance.textSizes[index];
        const std::string id = ID::textSize(option.size);
        sizes[index]["element"] = OxaElementJson{id,
                                                 "Text size " + option.label(),
                                                 OxaElementRole::chip,
                                                 AppCommand{C::SetTextSize{option.size}},
                                                 OxaElementPolicy::oxaAllowed,
                                                 true,
                                                 Json{{"selected", option.size == states.textSize}}}
                                      .json();
    }

    json["oxa"]["liveModeElement"] =
        switchElementOf<C::SetLiveConversationEnabled>(ID::liveConversation, model.oxa.liveModeToggle, states.liveModeEnabled);
    json["oxa"]["hotkeyElement"] =
        switchElementOf<C::SetQuickVoiceHotkeyEnabled>(ID::quickVoiceHotkey, model.oxa.hotkeyToggle, states.hotkeyEnabled);

    // Built without switchElementOf because the memory model holds a plain label instead of a
    // SettingsToggleRowModel.
    json["memory"]["learningElement"] =
        settingsSwitchElementJson(ID::memoryLearning, model.memory.learningLabel, states.memoryLearningEnabled,
                                  AppCommand{C::SetMemoryLearningEnabled{!states.memoryLearningEnabled}});
    const std::string clearID = ID::section("clear_memory");
    // The coach may only point at this button, not run the command, and it is unavailable while a
    // clearing is under way.
    json["memory"]["clearElement"] = OxaElementJson{clearID,
                                                    model.memory.clearAllLabel,
                                                    OxaElementRole::button,
                                                    AppCommand{C::ClearMemory{}},
                                                    OxaElementPolicy::oxaHighlightOnly,
                                                    !states.isClearingMemory}
                                         .json();

    const SettingsPrivacyModel& privacy = model.privacy;
    json["privacy"]["crashReportingElement"] = switchElementOf<C::SetCrashReportingEnabled>(
        ID::crashReporting, privacy.crashReportingToggle, states.crashReportingEnabled);
    json["privacy"]["usageAnalyticsElement"] = switchElementOf<C::SetUsageAnalyticsEnabled>(
        ID::usageAnalytics, privacy.usageAnalyticsToggle, states.usageAnalyticsEnabled);
    // The same condition as for the account rows: without both an action and a title there is no
    // button to describe.
    if (privacy.dataLocation.action && privacy.dataLocation.actionTitle)
        json["privacy"]["dataLocation"]["element"] =
            settingsActionElementJson(*privacy.dataLocation.actionTitle, true, *privacy.dataLocation.action);
    json["privacy"]["policyElement"] = settingsActionElementJson(privacy.policyLinkTitle, true, privacy.policyAction);
    json["privacy"]["termsElement"] = settingsActionElementJson(privacy.termsLinkTitle, true, privacy.termsAction);

    const SettingsLocalDataDeletionModel& deletion = model.localDataDeletion;
    // Unavailable while a deletion runs, so the coach is not offered a second one.
    json["localDataDeletion"]["element"] = settingsActionElementJson(deletion.buttonTitle, !deletion.isDeleting, deletion.action);

    Json& links = json["footer"]["links"];
    // Footer links have a mandatory action and title, so each gets an element without a check.
    for (std::size_t index = 0; index < model.footer.links.size(); ++index) {
        const SettingsFooterLinkModel& link = model.footer.links[index];
        links[index]["element"] = settingsActionElementJson(link.title, true, link.action);
    }
    return json;
}

} // namespace oxa
