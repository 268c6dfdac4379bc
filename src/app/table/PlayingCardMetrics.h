#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// The drawn playing card's sizes as QML reads them, from the table's own C++ figures, so the
// cards QML draws and the layout C++ works out can never disagree.
class PlayingCardMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static PlayingCardMetrics* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {width, height, rank, suit} of a size by name ("small", "tableSeat", …): the card's width
    // and height and its rank and suit font sizes. An unknown name is drawn `medium`.
    Q_INVOKABLE static QVariantMap size(const QString& name);
};

} // namespace oxa
