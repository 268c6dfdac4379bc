#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The coach element ids of the Settings screen's controls, for its QML: a control that sends a
// settings action is "settings." followed by the snake_case name of the action's command.
class SettingsElements : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "settings.reveal_data_in_finder" for "revealDataInFinder"; empty for no action.
    Q_INVOKABLE static QString actionElementID(const QString& action);
};

} // namespace oxa
