/*
 * Computes what one waveform frame looks like from the voice state, the levels and the time. The
 * louder relevant level is smoothed, shaped by the state's parameters and given a slow wobble to
 * become the amplitude; colours, speed and insets are added beside it. The smoother belongs to the
 * caller and carries the energy from one frame to the next.
 */
#include "app/coach/OxaWaveformView.h"

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

// Filled by position in the table below, so a field added or moved here must be matched in every
// row.
struct StateParameters {
    double floor;
    double gain;
    double waveOpacity;
    double speed;
    double glowRadius;
    bool readsOutputOnly;
    double wobbleFrequency;
    double wobbleDepth;
    // The wobble swings by the depth around this offset: for listening, from -0.004 to 0.040.
    double wobbleOffset;
};

constexpr StateParameters waveformParameters(OxaVoiceVisualState state) {
    switch (state) {
    case OxaVoiceVisualState::idle: return {0.015, 0.06, 0.56, 0.8, 2, false, 1.4, 0.016, 0.018};
    case OxaVoiceVisualState::listening: return {0.02, 0.94, 1.0, 6.4, 3, false, 8.2, 0.022, 0.018};
    case OxaVoiceVisualState::thinking: return {0.04, 0.1, 0.74, 1.9, 2, false, 2.8, 0.026, 0.05};
    case OxaVoiceVisualState::speaking: return {0.02, 0.98, 1.0, 7.2, 4, true, 9.4, 0.028, 0.024};
    case OxaVoiceVisualState::muted: return {0.015, 0.04, 1.0, 0.8, 1, false, 1.4, 0.016, 0.018};
    }
    // Reached for a value outside the enumerators, which gets the idle row.
    return {0.015, 0.06, 0.56, 0.8, 2, false, 1.4, 0.016, 0.018};
}

// NaN counts as silence, like a negative level.
double clampedLevel(double level) { return std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0); }

// Replaces the colour's alpha outright, without regard to what it had.
QColor waveColourAt(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

} // namespace

double OxaWaveformEnergySmoother::advance(double target, double time) {
    if (!lastTime) {
        // The first frame takes the level as it is, with no rise from zero.
        displayed = target;
    } else {
        // A clock that steps back moves nothing, and a long pause counts as at most 0.1 s, so the
        // level eases on instead of jumping.
        const double dt = std::clamp(time - *lastTime, 0.0, 0.1);
        const double tau = target > displayed ? attackTau : releaseTau;
        // The exponential makes the result independent of the frame rate: for a steady target, two
        // steps of 0.05 s land where one of 0.1 s does.
        displayed += (target - displayed) * (1 - std::exp(-dt / tau));
    }
    lastTime = time;
    return displayed;
}

std::optional<double> OxaWaveformView::frameInterval() const {
    if (!reduceMotion) return 1.0 / 30.0;
    // No interval means no animation; the item stops its timer on it.
    if (state == OxaVoiceVisualState::idle) return std::nullopt;
    return 1.0 / 12.0;
}

OxaWaveformScene OxaWaveformView::makeScene(OxaWaveformEnergySmoother& smoother, double time, double width,
                                            double height) const {
    const StateParameters p = waveformParameters(state);
    // While speaking, the input level has no effect; otherwise the louder of the two drives the
    // wave.
    const double level =
        p.readsOutputOnly ? clampedLevel(outputLevel) : std::max(clampedLevel(inputLevel), clampedLevel(outputLevel));
    const double energy = smoother.advance(level, time);
    const double wobble = std::sin(p.wobbleFrequency * time) * p.wobbleDepth + p.wobbleOffset;
    // The power lifts quiet sound: energy 0.25 becomes about 0.44, which for listening gives 0.425
    // to 0.469 depending on the wobble. The floor is applied last so that a negative wobble cannot
    // sink below it.
    double amplitude = std::max(std::min(std::pow(energy, 0.6) * p.gain + p.floor + wobble, 0.98), p.floor);

    OxaWaveformScene scene;
    scene.time = time;
    scene.bandOpacity = 1;
    switch (state) {
    case OxaVoiceVisualState::idle:
    case OxaVoiceVisualState::listening:
        scene.glowColor = QColor(0xA6, 0xF0, 0xC0);
        scene.waveColor = waveColourAt(QColor(0x87, 0xE9, 0xA9), p.waveOpacity);
        break;
    case OxaVoiceVisualState::thinking:
    case OxaVoiceVisualState::speaking:
        scene.glowColor = QColor(0xE5, 0x9A, 0x3F);
        scene.waveColor = waveColourAt(QColor(0xE5, 0x9A, 0x3F), p.waveOpacity);
        break;
    case OxaVoiceVisualState::muted:
        scene.glowColor = QColor(0x8E, 0x95, 0x99);
        scene.waveColor = QColor(0x8E, 0x95, 0x99);
        // At full level the muted row would swing between 0.057 and 0.089; this trims the top.
        amplitude = std::min(amplitude, 0.08);
        scene.bandOpacity = 0.5;
        break;
    }
    scene.amplitude = amplitude;
    scene.speed = p.speed * (reduceMotion ? 0.45 : 1.0);
    // The minimum holds up to a width of 125; below, the vertical one holds up to a height of
    // about 16.7.
    scene.horizontalInset = std::max(0.5, 0.004 * width);
    scene.verticalInset = std::max(1.0, 0.06 * height);
    scene.glowRadius = p.glowRadius;
    scene.displayScale = displayScale;
    return scene;
}

} // namespace oxa
