#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace oxa {

// The Settings screen's fixed texts for its QML; the coach elements of its controls come with
// the screen model.
class SettingsElements : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The screen's fixed texts by name: "title", "clearMemoryConfirmTitle", "cancelTitle".
    Q_PROPERTY(QVariantMap copy READ copy CONSTANT)

public:
    using QObject::QObject;

    // The label of a group card's help button: "Help with " + the group's title.
    Q_INVOKABLE static QString helpAccessibilityLabel(const QString& groupTitle);

    static QVariantMap copy();
};

} // namespace oxa
