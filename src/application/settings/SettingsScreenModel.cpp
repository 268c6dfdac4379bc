/*
 * Writes the screen models as JSON, one encoder per struct, with the larger models relying on the
 * encoders of the parts they contain. The lists name methods as well as fields, so label and
 * actionIcon reach the views as computed values. A member added to a struct has to be added to its
 * list here too; helpAccessibilityLabel, for one, is not listed.
 */
#include "application/settings/SettingsScreenModel.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

std::string SettingsTextSizeOption::label() const {
    std::string text(rawValue(size));
    // Shifts an ASCII letter to upper case, which requires a raw value starting with a to z: 's'
    // is 115, and 115 - 97 + 65 = 83 is 'S'.
    if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

OXA_RAW_VALUE_ENCODER(AppTextSize)
OXA_JSON_ENCODER(SettingsTextSizeOption, size, label)

OXA_JSON_ENCODER(SettingsGroupHeaderModel, icon, title, subtitle)
OXA_JSON_ENCODER(SettingsAccountRowModel, id, icon, label, value, actionTitle, action, actionIcon)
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
