#include "app/platform/PortalDesktopSettingsSource.h"

#include "support/Log.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace oxa {

QVariant unwrappedPortalValue(QVariant value) {
    for (;;) {
        if (value.userType() == qMetaTypeId<QDBusVariant>()) {
            value = qvariant_cast<QDBusVariant>(value).variant();
            continue;
        }
        if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
            if (argument.currentType() == QDBusArgument::VariantType) {
                value = qdbus_cast<QDBusVariant>(argument).variant();
                continue;
            }
        }
        return value;
    }
}

PortalDesktopSettingsSource::PortalDesktopSettingsSource(QDBusConnection connection, QObject* parent)
    : DesktopSettingsSource(parent), connection_(std::move(connection)) {
    if (!connection_.isConnected()) return;
    // QtDBus finds the slot's argument types by name, and names QDBusVariant only once it has
    // read or written a message: hooked up before that (as at start-up), the signal would be
    // refused without a word and no change of the desktop would ever arrive.
    qRegisterMetaType<QDBusVariant>();
    if (!connection_.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                             QStringLiteral("SettingChanged"), this,
                             SLOT(portalSettingChanged(QString, QString, QDBusVariant))))
        log::category("DesktopSettings")
            ->warn("The desktop's setting changes cannot be followed: {}", connection_.lastError().message().toStdString());
}

void PortalDesktopSettingsSource::read(const QString& group, const QString& key, Answer answer) {
    if (!connection_.isConnected()) {
        // Answered later all the same, as a reply from the bus would be.
        QMetaObject::invokeMethod(this, [answer = std::move(answer)] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [answer = std::move(answer)](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QDBusVariant> reply = *done;
        done->deleteLater();
        if (reply.isError()) {
            answer(std::nullopt);
            return;
        }
        answer(unwrappedPortalValue(QVariant::fromValue(reply.value())));
    });
}

void PortalDesktopSettingsSource::portalSettingChanged(const QString& group, const QString& key,
                                                        const QDBusVariant& value) {
    Q_EMIT settingChanged(group, key, unwrappedPortalValue(value.variant()));
}

} // namespace oxa
