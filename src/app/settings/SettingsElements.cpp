#include "app/settings/SettingsElements.h"

#include "application/settings/SettingsAction.h"

namespace oxa {

QString SettingsElements::actionElementID(const QString& action) {
    const auto parsed = settingsActionFromRaw(action.toStdString());
    if (!parsed) return {};
    return QString::fromStdString(oxaElementID(*parsed));
}

} // namespace oxa
