#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace oxa {

// The circle of a ring gauge in a frame: the largest circle that fits once the stroke, which
// straddles the outline, is kept inside the frame, centred. The progress arc starts at
// 12 o'clock (−90°, Qt's angles turn clockwise) and sweeps clockwise over the fraction of the
// circle; no fraction, 0, a negative one or not a number draw no arc, and anything past 1 draws
// the whole circle.
struct UXRingGaugeGeometry {
    static constexpr double startAngle = -90;

    QPointF center;
    double radius = 0;
    std::optional<double> sweepAngle;
};
UXRingGaugeGeometry ringGaugeGeometry(QSizeF frame, double lineWidth, std::optional<double> fraction);

} // namespace oxa
