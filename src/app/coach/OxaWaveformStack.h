#pragma once

#include "app/coach/OxaWaveformView.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <vector>

class QPainter;

namespace oxa {

// The soft lens under the bars: two mirrored pairs of cubic curves whose half-height is
// `amplitude` (clamped to 0.02...1) of the bounds' half-height less a point.
struct OxaWaveBandShape {
    double amplitude = 0;

    QPainterPath path(const QRectF& bounds) const;
};

// A centred row of rounded bars whose heights move with time under a bell-shaped envelope; every
// edge snapped to the device pixel grid (halves away from zero) so small bars stay crisp.
struct OxaBarFieldShape {
    double time = 0;
    double speed = 0;
    double amplitude = 0;
    double displayScale = 1;
    double barWidth = 3;
    double gap = 3.5;

    // Each bar's rectangle, left to right; none when the bounds are empty. At least three bars:
    // a row too wide for the bounds overflows equally on both sides.
    std::vector<QRectF> bars(const QRectF& bounds) const;
    QPainterPath path(const QRectF& bounds) const;
};

// Draws one waveform scene: the band's glow, the bars' glow and the bars, at the scene's band
// opacity, faded out at both ends.
class OxaWaveformStack {
public:
    static constexpr double barWidth = 3;
    static constexpr double barGap = 3.5;

    // Paints `scene` into `frame` (the whole view; the scene's insets pad it). The layer buffer
    // is kept between frames of the same size.
    void paint(QPainter& painter, const OxaWaveformScene& scene, const QRectF& frame);

private:
    QImage layer_;
};

} // namespace oxa
