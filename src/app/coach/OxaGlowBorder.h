#pragma once

#include <vector>

namespace oxa {

// The coach surfaces' glowing outline: five stops of the accent green around a conic gradient
// that turns once every 9 seconds, a pure function of the clock so two panels agree.
namespace OxaGlowBorder {

struct GradientStop {
    double location = 0;
    double opacity = 0;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

inline constexpr double haloAngleOffset = 25;

// The intensity is clamped to 0...1 first.
std::vector<GradientStop> gradientStops(double intensity);
// (t mod 9) / 9 × 360 for t in seconds since 2001-01-01T00:00:00Z.
double rotationDegrees(double secondsSinceReferenceDate);

} // namespace OxaGlowBorder

} // namespace oxa
