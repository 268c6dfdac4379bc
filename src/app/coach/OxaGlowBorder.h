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
// The halo's stroke is this much wider than the outline's.
inline constexpr double haloExtraWidth = 2;

// One ring of the blurred halo: the part of the outline's surroundings between `inner` and
// `outer` (distances from the outline's centre line, negative inwards), drawn at `opacity`,
// how much of the blurred stroke covers it.
struct HaloBand {
    double inner = 0;
    double outer = 0;
    double opacity = 0;
    friend bool operator==(const HaloBand&, const HaloBand&) = default;
};

// The intensity is clamped to 0...1 first.
std::vector<GradientStop> gradientStops(double intensity);
// The halo: a stroke `strokeWidth` + 2 wide centred on the outline, blurred with a Gaussian of
// standard deviation `haloBlur`, as thin rings out to where the blur has faded (2.5 deviations
// past the stroke's edges). No blur gives the stroke itself as one ring.
std::vector<HaloBand> haloBands(double strokeWidth, double haloBlur);
// (t mod 9) / 9 × 360 for t in seconds since 2001-01-01T00:00:00Z.
double rotationDegrees(double secondsSinceReferenceDate);

} // namespace OxaGlowBorder

} // namespace oxa
