#include "app/settings/SettingsElements.h"

#include "app/screenmodel/QtText.h"
#include "application/settings/SettingsAction.h"
#include "application/settings/SettingsCopy.h"

namespace oxa {

QString SettingsElements::actionElementID(const QString& action) {
    const auto parsed = settingsActionFromRaw(action.toStdString());
    if (!parsed) return {};
    return QString::fromStdString(oxaElementID(*parsed));
}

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
