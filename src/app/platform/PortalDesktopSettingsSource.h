#pragma once

#include "app/platform/DesktopSettingsSource.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace oxa {

// The desktop's settings through the settings portal (the service
// "org.freedesktop.portal.Desktop", object "/org/freedesktop/portal/desktop", interface
// "org.freedesktop.portal.Settings") on the session bus: `Read` for a value and the
// `SettingChanged` signal for a change. A setting the portal does not know, a bus without the
// portal and a process without a session bus all answer none.
class PortalDesktopSettingsSource final : public DesktopSettingsSource {
    Q_OBJECT

public:
    static constexpr const char* service = "org.freedesktop.portal.Desktop";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Settings";

    explicit PortalDesktopSettingsSource(QDBusConnection connection = QDBusConnection::sessionBus(),
                                         QObject* parent = nullptr);

    void read(const QString& group, const QString& key, Answer answer) override;

private Q_SLOTS:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection connection_;
};

// A value as the portal sends it, out of every variant it comes wrapped in (`Read` wraps the
// value twice).
QVariant unwrappedPortalValue(QVariant value);

} // namespace oxa
