/*
 * Paints a waveform scene into an offscreen layer and then draws that layer through the caller's
 * painter. Each frame builds the lens and bar paths afresh from the scene, while the gradient and
 * end fade come from images rebuilt when their inputs change. The order on the layer matters: the
 * lens must be cut while the layer is empty, the bars go over it, and the fade comes last so that
 * it trims everything. Layer coordinates start at zero; the frame's position enters at the final
 * draw.
 */
#include "app/coach/OxaWaveformStack.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

// round(v × s) / s with halves away from zero (std::round's rule).
double snappedToPixels(double value, double scale) { return std::round(value * scale) / scale; }

// Multiplies the alpha the colour already has: a wave colour at 0.56 taken at 0.32 ends near 0.18.
QColor stackColourAt(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

// How far the band's glow spreads beyond the lens, across and up and down.
constexpr double bandGlowScaleX = 1.3;
constexpr double bandGlowScaleY = 2.2;

// Scales the painter about the frame's centre.
void scaleAbout(QPainter& painter, const QRectF& frame, double sx, double sy) {
    // The painter applies the last call to a point first: the centre moves to the origin, the
    // scale acts there, and the centre moves back. It therefore stays fixed.
    const QPointF centre = frame.center();
    painter.translate(centre);
    painter.scale(sx, sy);
    painter.translate(-centre);
}

} // namespace

QPainterPath OxaWaveBandShape::path(const QRectF& bounds) const {
    const double w = bounds.width();
    const double h = bounds.height();
    const double m = h / 2;
    // NaN needs its own case because std::clamp would pass it through into every control point.
    const double a = std::isnan(amplitude) ? 0.02 : std::clamp(amplitude, 0.02, 1.0);
    // Half-height of the lens: with h = 42 and amplitude 0.5, m is 21 and b is 10, so the lens
    // runs from y = 11 to y = 31 at mid-width. The max keeps bounds under 2 high from turning it
    // inside out.
    const double b = a * std::max(m - 1, 0.0);
    const auto at = [&](double x, double y) { return QPointF(bounds.left() + x, bounds.top() + y); };
    QPainterPath path;
    path.moveTo(at(0, m));
    path.cubicTo(at(0.14 * w, m - 0.78 * b), at(0.34 * w, m - b), at(0.5 * w, m - b));
    path.cubicTo(at(0.66 * w, m - b), at(0.86 * w, m - 0.78 * b), at(w, m));
    path.cubicTo(at(0.86 * w, m + 0.78 * b), at(0.66 * w, m + b), at(0.5 * w, m + b));
    path.cubicTo(at(0.34 * w, m + b), at(0.14 * w, m + 0.78 * b), at(0, m));
    path.closeSubpath();
    return path;
}

std::vector<QRectF> OxaBarFieldShape::bars(const QRectF& bounds) const {
    const double w = bounds.width();
    const double h = bounds.height();
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(w > 0) || !(h > 0)) return {};
    const double pitch = barWidth + gap;
    // A row of n bars is n × pitch - gap wide, hence the added gap. For w = 100 with bars of 3 and
    // gaps of 3.5, 103.5 / 6.5 gives 15 bars, a row of 94 and x0 = 3. The minimum of three also
    // keeps count - 1 from being zero below.
    const int count = std::max(3, static_cast<int>(std::floor((w + gap) / pitch)));
    const double rowWidth = count * pitch - gap;
    const double x0 = (w - rowWidth) / 2;
    const double s = std::max(1.0, displayScale);
    const double centre = snappedToPixels(h / 2, s);
    const double q1 = 0.9 * time * speed;
    const double q2 = 1.7 * time * speed;
    std::vector<QRectF> rects;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) / (count - 1);
        // Falls from 1 at the middle of the row to 0 at both end bars, which therefore stay at the
        // minimum height whatever the amplitude.
        const double envelope = std::pow(std::max(0.0, 1 - 2 * std::abs(position - 0.5)), 1.3);
        // Two sines of different pitch and rate, each moved into 0...1 and weighted to a sum of 1,
        // so u stays in 0...1.
        const double u = 0.55 * (0.5 * std::sin(1.7 * i + q1) + 0.5) + 0.45 * (0.5 * std::sin(1.7 * 2.3 * i + q2) + 0.5);
        // At the middle bar, amplitude 0 still leaves 0.1 to 0.15 of the height, and amplitude 0.5
        // with u = 0.5 gives about 0.56. Loud levels can pass 1, hence the cap.
        const double f = std::min(((0.65 * u + 0.35) * amplitude * 1.3 + (0.05 * u + 0.1)) * envelope, 1.0);
        // No bar is shorter than it is wide, so the rounded ends always have room.
        const double height = std::max(barWidth, h * f);
        // The two sides are rounded separately, so widths may differ by a pixel: at scale 1.5 with
        // x0 = 3, the first bar covers pixels 5 to 9 and the second 14 to 19.
        const double left = snappedToPixels(x0 + i * pitch, s);
        const double right = snappedToPixels(x0 + i * pitch + barWidth, s);
        const double top = snappedToPixels(centre - height / 2, s);
        const double bottom = snappedToPixels(centre + height / 2, s);
        rects.emplace_back(QPointF(bounds.left() + left, bounds.top() + top),
                           QPointF(bounds.left() + right, bounds.top() + bottom));
    }
    return rects;
}

QPainterPath OxaBarFieldShape::path(const QRectF& bounds) const {
    QPainterPath path;
    for (const QRectF& bar : bars(bounds)) {
        const double radius = bar.width() / 2;
        path.addRoundedRect(bar, radius, radius);
    }
    return path;
}

void OxaWaveformStack::prepareBackdrop(const QSize& pixels, double scale, const QRectF& content,
                                       const QColor& waveColor) {
    Backdrop& cached = backdrop_;
    // Everything the two images depend on must be in this comparison; an input left out would keep
    // showing a stale backdrop.
    if (cached.pixels == pixels && cached.scale == scale && cached.content == content && cached.waveColor == waveColor)
        return;
    cached.pixels = pixels;
    cached.scale = scale;
    cached.content = content;
    cached.waveColor = waveColor;
    // The layer in logical units, which the painters below use because the images carry a device
    // pixel ratio.
    const QRectF local(QPointF(0, 0), QSizeF(pixels) / scale);

    cached.glow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cached.glow.setDevicePixelRatio(scale);
    // A new QImage has undefined contents, so it is cleared even when no glow follows.
    cached.glow.fill(Qt::transparent);
    if (content.width() > 0 && content.height() > 0) {
        QPainter glow(&cached.glow);
        scaleAbout(glow, content, bandGlowScaleX, bandGlowScaleY);
        // The gradient is defined on a unit circle and the brush transform stretches it to the
        // content box. For content 100 wide it reaches 0.72 × 50 = 36 from the centre, and 46.8
        // after the 1.3 spread.
        QRadialGradient gradient(QPointF(0, 0), 0.72);
        gradient.setColorAt(0, stackColourAt(waveColor, 0.32));
        gradient.setColorAt(0.5, stackColourAt(waveColor, 0.12));
        gradient.setColorAt(1, Qt::transparent);
        QBrush brush(gradient);
        QTransform unit;
        unit.translate(content.center().x(), content.center().y());
        unit.scale(content.width() / 2, content.height() / 2);
        brush.setTransform(unit);
        // The painter is scaled, so the layer's rectangle is mapped back through the inverse to
        // make the fill cover the whole image.
        glow.fillRect(glow.transform().inverted().mapRect(local), brush);
    }

    cached.fade = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cached.fade.setDevicePixelRatio(scale);
    cached.fade.fill(Qt::transparent);
    QPainter fade(&cached.fade);
    // Only the alpha counts later. The gradient's end colours continue past the content box, so
    // the side insets are clear as well.
    QLinearGradient mask(content.topLeft(), content.topRight());
    mask.setColorAt(0, Qt::transparent);
    mask.setColorAt(0.16, Qt::black);
    mask.setColorAt(0.84, Qt::black);
    mask.setColorAt(1, Qt::transparent);
    fade.fillRect(local, mask);
}

void OxaWaveformStack::paint(QPainter& painter, const OxaWaveformScene& scene, const QRectF& frame) {
    if (!(frame.width() > 0) || !(frame.height() > 0)) return;
    const double scale = std::max(1.0, scene.displayScale);
    // Rounded up so that a fractional edge keeps its pixel: 100.3 wide at scale 1.5 is 150.45,
    // stored as 151.
    const QSize pixels(static_cast<int>(std::ceil(frame.width() * scale)), static_cast<int>(std::ceil(frame.height() * scale)));
    if (layer_.size() != pixels || layer_.devicePixelRatio() != scale) {
        layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(scale);
    }
    // The buffer is reused, so the previous frame must be wiped before the lens is drawn.
    layer_.fill(Qt::transparent);

    const QRectF local(0, 0, frame.width(), frame.height());
    const QRectF content = local.adjusted(scene.horizontalInset, scene.verticalInset, -scene.horizontalInset,
                                          -scene.verticalInset);
    prepareBackdrop(pixels, scale, content, scene.waveColor);
    QPainter layer(&layer_);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setPen(Qt::NoPen);

    // 1. The band's glow: the lens, spread wide and tall, cut out of the kept gradient. The layer
    // is still empty here, so the lens's coverage is all that keeps the gradient.
    if (content.width() > 0 && content.height() > 0) {
        layer.save();
        scaleAbout(layer, content, bandGlowScaleX, bandGlowScaleY);
        layer.setBrush(Qt::black);
        layer.drawPath(OxaWaveBandShape{scene.amplitude}.path(content));
        // The kept glow image already contains the spread; drawing it under this transform would
        // scale it twice.
        layer.restore();
        layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layer.drawImage(QPointF(0, 0), backdrop_.glow);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    const OxaBarFieldShape field{scene.time, scene.speed, scene.amplitude, scene.displayScale, barWidth, barGap};
    const QPainterPath bars = field.path(content);
    // 2. The bars' glow, a little wider and taller.
    layer.save();
    // A glow radius of 3 makes the bars 1.06 times as wide and 1.18 times as tall about the
    // content's centre.
    scaleAbout(layer, content, 1 + 0.02 * scene.glowRadius, 1 + 0.06 * scene.glowRadius);
    layer.setBrush(stackColourAt(scene.glowColor, 0.28));
    layer.drawPath(bars);
    layer.restore();
    // 3. The bars, lit at both ends.
    QLinearGradient fill(content.topLeft(), content.bottomLeft());
    // The gradient spans the content box, not each bar, so tall bars reach the glow colour while
    // short ones stay near the wave colour.
    fill.setColorAt(0, stackColourAt(scene.glowColor, 0.85));
    fill.setColorAt(0.5, scene.waveColor);
    fill.setColorAt(1, stackColourAt(scene.glowColor, 0.85));
    layer.setBrush(fill);
    layer.drawPath(bars);

    // Both ends fade out.
    layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // Multiplies all that is on the layer by the fade's alpha, so anything drawn after this would
    // not fade.
    layer.drawImage(QPointF(0, 0), backdrop_.fade);
    layer.end();

    painter.save();
    // Multiplied into the caller's opacity instead of replacing it.
    painter.setOpacity(painter.opacity() * scene.bandOpacity);
    painter.drawImage(frame.topLeft(), layer_);
    painter.restore();
}

} // namespace oxa
