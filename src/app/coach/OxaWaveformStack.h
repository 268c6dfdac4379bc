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

    // Paints `scene` into `frame` (the whole view; the scene's insets pad it). The layer buffer,
    // the band's gradient and the end fade are kept between frames while the size, the display
    // scale, the insets and the band's colour stay the same, so a frame only redraws the shapes.
    void paint(QPainter& painter, const OxaWaveformScene& scene, const QRectF& frame);

private:
    // What a frame of this size, scale, content box and colour draws the same every time.
    struct Backdrop {
        QSize pixels;
        double scale = 0;
        QRectF content;
        QColor waveColor;
        // The band's elliptical gradient over the whole layer, before the lens cuts it out.
        QImage glow;
        // Opaque in the middle, clear at both ends: what the finished layer keeps.
        QImage fade;
    };
    void prepareBackdrop(const QSize& pixels, double scale, const QRectF& content, const QColor& waveColor);

    QImage layer_;
    Backdrop backdrop_;
};

} // namespace oxa
