#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The inline markdown of a help paragraph or bullet item as rich text for a selectable text view.
class UXMarkdownText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static UXMarkdownText* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Inline syntax only, white space kept, strongly emphasised runs in `emphasisColor`; what
    // cannot be parsed shows as written. Lines are `lineHeightPercent` of the font's height, the
    // extra below each line, as the reading styles space theirs.
    Q_INVOKABLE QString inlineRichText(const QString& text, const QColor& emphasisColor, double lineHeightPercent) const;
};

} // namespace oxa
