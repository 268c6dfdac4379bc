#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The coach's fixed texts from its copy, so that no coach view spells one of its own: the
// conversation views' texts by name ("sendMessage", "explainThis", …), and the example prompts
// other screens show, as [{icon, text}] in their order.
class OxaCoachCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(QVariantList examplePrompts READ examplePrompts CONSTANT)

public:
    using QObject::QObject;
    static OxaCoachCopy* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QVariantMap texts() const;
    QVariantList examplePrompts() const;
};

} // namespace oxa
