#include "app/design/UXCommandPort.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QtDebug>

namespace oxa {

UXCommandPort& UXCommandPort::shared() {
    static UXCommandPort* const port = new UXCommandPort;
    return *port;
}

UXCommandPort* UXCommandPort::create(QQmlEngine*, QJSEngine*) {
    UXCommandPort* port = &shared();
    // Every engine of the process reaches the same port; none of them may delete it.
    QJSEngine::setObjectOwnership(port, QJSEngine::CppOwnership);
    return port;
}

void UXCommandPort::openHelpTopic(const QString& topicID) {
    QMetaObject::invokeMethod(
        this,
        [this, topicID] {
            if (!isSignalConnected(QMetaMethod::fromSignal(&UXCommandPort::helpTopicRequested)))
                qWarning("No command centre takes help topic requests yet; \"%s\" was not opened", qPrintable(topicID));
            Q_EMIT helpTopicRequested(topicID);
        },
        Qt::QueuedConnection);
}

} // namespace oxa
