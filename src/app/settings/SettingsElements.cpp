#include "app/settings/SettingsElements.h"

#include "application/command/AppCommand.h"
#include "application/settings/SettingsAction.h"

namespace oxa {

QString SettingsElements::actionElementID(const QString& action) {
    const auto parsed = settingsActionFromRaw(action.toStdString());
    if (!parsed) return {};
    const auto name = command(*parsed).name();
    return QStringLiteral("settings.") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace oxa
