#include "application/settings/SettingsScreenModel.h"

#include "support/JsonFields.h"

namespace oxa {

std::string SettingsTextSizeOption::label() const {
    std::string text(rawValue(size));
    if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

void to_json(Json& json, const SettingsTextSizeOption& model) {
    json = Json{{"size", std::string(rawValue(model.size))}, {"label", model.label()}};
}

OXA_JSON_ENCODER(SettingsGroupHeaderModel, icon, title, subtitle)
void to_json(Json& json, const SettingsAccountRowModel& model) {
    json = Json{{"id", model.id}, {"icon", model.icon}, {"label", model.label}, {"value", model.value}};
    if (model.actionTitle) json["actionTitle"] = *model.actionTitle;
    if (model.action) {
        json["action"] = *model.action;
        json["actionIcon"] = icon(*model.action); // the button's icon
    }
}
OXA_JSON_ENCODER(SettingsTextFieldRowModel, id, icon, label, placeholder)
OXA_JSON_ENCODER(SettingsToggleRowModel, id, icon, label, description)
OXA_JSON_ENCODER(SettingsControlRowModel, id, icon, label, description)
OXA_JSON_ENCODER(SettingsHotkeyRowModel, icon, label, description, modifierWarning)
OXA_JSON_ENCODER(SettingsFooterLinkModel, id, icon, title, action, isAccent)
OXA_JSON_ENCODER(SettingsAccountModel, header, rows, displayNameField)
OXA_JSON_ENCODER(SettingsAppearanceModel, header, textSizeIcon, textSizeLabel, textSizes)
OXA_JSON_ENCODER(SettingsSourcesModel, header)
OXA_JSON_ENCODER(SettingsOxaModel, header, liveModeToggle, microphonePicker, hotkeyToggle, hotkeyRecorder)
OXA_JSON_ENCODER(SettingsMemoryModel, header, learningIcon, memoryItemIcon, forgetIcon, clearAllIcon, retryIcon,
                 learningLabel, learningDescription, forgetLabel, clearAllLabel, emptyMessage, errorTitle, retryTitle)
OXA_JSON_ENCODER(SettingsPrivacyModel, header, crashReportingToggle, usageAnalyticsToggle, dataLocation, policyAction,
                 termsAction, policyLinkTitle, termsLinkTitle)
OXA_JSON_ENCODER(SettingsLocalDataDeletionModel, header, body, buttonTitle, isDeleting, action, actionIcon)
OXA_JSON_ENCODER(SettingsFooterModel, appVersionText, links)
OXA_JSON_ENCODER(SettingsScreenModel, account, appearance, sources, oxa, memory, privacy, localDataDeletion, footer)

} // namespace oxa
