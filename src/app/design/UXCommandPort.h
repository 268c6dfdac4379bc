#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// Where the design system's components ask the application to run a command. The components
// call its functions; the main window connects its signals to the command centre. A request
// is delivered from the event loop, so the component's action returns at once and the
// component never waits for, or shows, the command's result. One instance serves the process.
class UXCommandPort : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UXCommandPort& shared();
    static UXCommandPort* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Asks for the help centre opened on a topic. With nobody connected (no command centre
    // yet) the request is logged and dropped.
    Q_INVOKABLE void openHelpTopic(const QString& topicID);

Q_SIGNALS:
    void helpTopicRequested(const QString& topicID);

private:
    using QObject::QObject;
};

} // namespace oxa
