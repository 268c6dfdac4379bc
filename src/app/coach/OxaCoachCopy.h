#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The coach's texts that screens outside the conversation show: its example prompts, as
// [{icon, text}] in their order.
class OxaCoachCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList examplePrompts READ examplePrompts CONSTANT)

public:
    using QObject::QObject;
    static OxaCoachCopy* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QVariantList examplePrompts() const;
};

} // namespace oxa
