/*
 * Holds the process's one motion state, started from the desktop setting and kept in step with its
 * changes.
 */
#include "app/design/UXMotion.h"

#include "app/design/ReduceMotionSetting.h"

#include <QJSEngine>

namespace oxa {

UXMotion::UXMotion() {
    ReduceMotionSetting& desktop = ReduceMotionSetting::shared();
    reduceMotion_ = desktop.reduceMotion();
    connect(&desktop, &ReduceMotionSetting::reduceMotionChanged, this,
            [this, &desktop] { setReduceMotion(desktop.reduceMotion()); });
}

UXMotion* UXMotion::create(QQmlEngine*, QJSEngine*) {
    static UXMotion* const motion = new UXMotion;
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership); // the process's, never an engine's
    return motion;
}

void UXMotion::setReduceMotion(bool reduceMotion) {
    // Both properties notify through the same signal, so an unchanged value must not make every
    // binding on them run again.
    if (reduceMotion == reduceMotion_) return;
    reduceMotion_ = reduceMotion;
    Q_EMIT changed();
}

} // namespace oxa
