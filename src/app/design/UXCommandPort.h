#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// moc cannot read the command header, so it is only named here.
struct AppCommand;

// Where the design system's components hand the application an `AppCommand` (the tooltip's
// "Learn more" asks for `openHelpTopic`). The main window installs the performer that passes
// commands to the command centre. A command is delivered from the event loop, so the
// component's action returns at once and never waits for, or shows, the command's result.
// One instance serves the process.
class UXCommandPort : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Performer = std::function<void(const AppCommand&)>;

    static UXCommandPort& shared();
    static UXCommandPort* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Replaces the performer; an empty one leaves commands unperformed.
    void setPerformer(Performer performer);

    // Delivers the command to the performer on the next turn of the event loop. Without a
    // performer (no command centre yet) the command is logged and dropped.
    void perform(const AppCommand& command);

    // `openHelpTopic` with the topic's raw value.
    Q_INVOKABLE void openHelpTopic(const QString& topicID);
    // `goBack`: what closing an overlay such as the help centre performs.
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    // Every delivered command by its name and its arguments as JSON text, performed or not.
    void commandRequested(const QString& name, const QString& arguments);

private:
    // Private, so QML asks `create` for the one instance instead of constructing its own (an
    // inherited constructor would stay public).
    UXCommandPort() = default;

    Performer performer_;
};

} // namespace oxa
