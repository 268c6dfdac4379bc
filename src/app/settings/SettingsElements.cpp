/*
 * Gives QML the Settings screen's wording by converting shared application texts to Qt types.
 */
#include "app/settings/SettingsElements.h"

#include "app/screenmodel/QtText.h"
#include "application/settings/SettingsCopy.h"

namespace oxa {

// A temporary header holding only the title builds the label, so the wording stays in the header
// model.
QString SettingsElements::helpAccessibilityLabel(const QString& groupTitle) {
    SettingsGroupHeaderModel header;
    header.title = groupTitle.toStdString();
    return QString::fromStdString(header.helpAccessibilityLabel());
}

QVariantMap SettingsElements::copy() {
    namespace C = SettingsScreenCopy;
    return namedTexts({{"title", C::title}, {"clearMemoryConfirmTitle", C::clearMemoryConfirmTitle}, {"cancelTitle", C::cancelTitle}});
}

} // namespace oxa
