#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The commands the dashboard's cards issue, handed to the design system's command port, which
// delivers them to the command centre from the event loop. A card never waits for a result.
class DashboardCardCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static DashboardCardCommands* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE void openImportSetup() const;
    Q_INVOKABLE void syncNow() const;
    // A command given as a value, {name, arguments}, as a card's coach element holds it. One
    // that does not decode is logged and dropped.
    Q_INVOKABLE void perform(const QVariantMap& command) const;
};

} // namespace oxa
