#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The coach element ids of the Settings screen's controls, for its QML: a control that sends a
// settings action is "settings." followed by the snake_case name of the action's command.
class SettingsElements : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The screen's fixed texts by name: "title", "clearMemoryConfirmTitle", "cancelTitle".
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)

public:
    using QObject::QObject;

    // "settings.reveal_data_in_finder" for "revealDataInFinder"; empty for no action.
    Q_INVOKABLE static QString actionElementID(const QString& action);
    // The label of a group card's help button: "Help with " + the group's title.
    Q_INVOKABLE static QString helpAccessibilityLabel(const QString& groupTitle);

    static QVariantMap copy();
};

} // namespace oxa
