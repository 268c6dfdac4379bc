/*
 * Keeps a width that follows a target item's reports through a half-point dead band and announces
 * only changes of the kept value.
 */
#include "app/design/UXWidthMeasurement.h"

#include <cmath>

namespace oxa {

double measuredWidth(double current, double reported) {
    // Written as a negation so that NaN, which fails every comparison, also keeps the current
    // width.
    if (!(reported > 0)) return current;
    return std::abs(reported - current) > 0.5 ? reported : current;
}

void UXWidthMeasurement::setTarget(QQuickItem* target) {
    if (target_ == target) return;
    disconnect(connection_);
    target_ = target;
    if (target_) connection_ = connect(target_, &QQuickItem::widthChanged, this, &UXWidthMeasurement::report);
    Q_EMIT targetChanged();
    // Reads the new target at once, since its signal tells only of later changes.
    report();
}

void UXWidthMeasurement::report() {
    if (!target_) return;
    const double next = measuredWidth(width_, target_->width());
    if (next == width_) return;
    width_ = next;
    Q_EMIT widthChanged();
}

} // namespace oxa
