#include "app/coach/OxaGlowBorder.h"

#include <algorithm>
#include <cmath>

namespace oxa::OxaGlowBorder {

std::vector<GradientStop> gradientStops(double intensity) {
    const double i = std::clamp(std::isnan(intensity) ? 0.0 : intensity, 0.0, 1.0);
    return {{0.0, 0.95 * i}, {0.28, 0.85 * i}, {0.55, 0.70 * i}, {0.85, 0.95 * i}, {1.0, 0.95 * i}};
}

double rotationDegrees(double secondsSinceReferenceDate) {
    return std::fmod(secondsSinceReferenceDate, 9.0) / 9.0 * 360.0;
}

} // namespace oxa::OxaGlowBorder
