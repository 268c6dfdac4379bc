#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oxa {

// What the components' motion reads: `reduceMotion`, the desktop's reduced-motion setting
// (ReduceMotionSetting), and the hover and press duration that follows from it, 0.12 seconds or
// none. A page that shows the components as they look with motion off (the gallery) sets
// `reduceMotion` itself; the desktop's next change replaces it. One per process. Main thread.
class UXMotion final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(int hoverDuration READ hoverDuration NOTIFY changed)

public:
    static constexpr int hoverMilliseconds = 120;

    static UXMotion* create(QQmlEngine*, QJSEngine*);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);
    int hoverDuration() const { return reduceMotion_ ? 0 : hoverMilliseconds; }

Q_SIGNALS:
    void changed();

private:
    UXMotion();

    bool reduceMotion_ = false;
};

} // namespace oxa
