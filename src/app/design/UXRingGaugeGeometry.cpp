/*
 * Fits a ring gauge's circle and arc into a frame: 100 by 60 with a stroke of 10 gives radius 25,
 * and a fraction of 0.25 sweeps 90 degrees.
 */
#include "app/design/UXRingGaugeGeometry.h"

#include <algorithm>

namespace oxa {

UXRingGaugeGeometry ringGaugeGeometry(QSizeF frame, double lineWidth, std::optional<double> fraction) {
    UXRingGaugeGeometry geometry;
    geometry.center = QPointF(frame.width() / 2, frame.height() / 2);
    geometry.radius = std::max(0.0, (std::min(frame.width(), frame.height()) - lineWidth) / 2);
    if (fraction && *fraction > 0) geometry.sweepAngle = 360 * std::min(*fraction, 1.0);
    return geometry;
}

} // namespace oxa
