#include "app/coach/OxaGlowBorder.h"

#include <algorithm>
#include <cmath>

namespace oxa::OxaGlowBorder {

std::vector<GradientStop> gradientStops(double intensity) {
    const double i = std::clamp(std::isnan(intensity) ? 0.0 : intensity, 0.0, 1.0);
    return {{0.0, 0.95 * i}, {0.28, 0.85 * i}, {0.55, 0.70 * i}, {0.85, 0.95 * i}, {1.0, 0.95 * i}};
}

std::vector<HaloBand> haloBands(double strokeWidth, double haloBlur) {
    const double width = std::max(0.0, strokeWidth) + haloExtraWidth;
    const double half = width / 2;
    if (!(haloBlur > 0)) return {{-half, half, 1}};
    // The cover of a point at distance d from the centre line: the share of a Gaussian around d
    // that falls on the stroke.
    const auto cover = [&](double d) {
        const auto normal = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
        return normal((d + half) / haloBlur) - normal((d - half) / haloBlur);
    };
    const double reach = half + 2.5 * haloBlur;
    const double step = std::max(1.0, haloBlur / 2);
    const int count = static_cast<int>(std::ceil(2 * reach / step));
    const double bandWidth = 2 * reach / count;
    std::vector<HaloBand> bands;
    bands.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const double inner = -reach + index * bandWidth;
        const double outer = inner + bandWidth;
        // The band's mean cover, from the cover at its ends and middle (Simpson's rule).
        const double mean = (cover(inner) + 4 * cover((inner + outer) / 2) + cover(outer)) / 6;
        bands.push_back({inner, outer, mean});
    }
    return bands;
}

double rotationDegrees(double secondsSinceReferenceDate) {
    return std::fmod(secondsSinceReferenceDate, 9.0) / 9.0 * 360.0;
}

} // namespace oxa::OxaGlowBorder
