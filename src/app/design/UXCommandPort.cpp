/*
 * Carries commands from QML and C++ callers to one installed performer through the event loop.
 */
#include "app/design/UXCommandPort.h"

#include "application/command/AppCommand.h"

#include <QJSEngine>
#include <QtDebug>

#include <utility>

namespace oxa {

UXCommandPort& UXCommandPort::shared() {
    // Allocated once and not deleted, so the port outlives the engines that reach it.
    static UXCommandPort* const port = new UXCommandPort;
    return *port;
}

UXCommandPort* UXCommandPort::create(QQmlEngine*, QJSEngine*) {
    UXCommandPort* port = &shared();
    // Every engine of the process reaches the same port; none of them may delete it.
    QJSEngine::setObjectOwnership(port, QJSEngine::CppOwnership);
    return port;
}

void UXCommandPort::setPerformer(Performer performer) { performer_ = std::move(performer); }

void UXCommandPort::perform(const AppCommand& command) {
    // The command is captured by copy, since the caller's reference may be gone when the queued
    // call runs. The performer is looked up at delivery, so one installed in between still gets
    // the command.
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            const QString name = QString::fromUtf8(command.name().data(), static_cast<qsizetype>(command.name().size()));
            if (performer_) performer_(command);
            else qWarning("No command centre takes commands yet; \"%s\" was not performed", qPrintable(name));
            Q_EMIT commandRequested(name, QString::fromStdString(toJson(command.argumentValues()).dump()));
        },
        Qt::QueuedConnection);
}

void UXCommandPort::openHelpTopic(const QString& topicID) {
    perform(AppCommand::OpenHelpTopic{topicID.toStdString()});
}

void UXCommandPort::goBack() { perform(AppCommand::GoBack{}); }

} // namespace oxa
