#pragma once

#include "application/coach/voice/OxaVoiceVisualState.h"

#include <QColor>

#include <optional>

namespace oxa {

// The energy the waveform shows: follows the level with a fast rise and a slower fall. It starts
// empty, so the first step shows its target at once. Mutated once per frame while drawing.
class OxaWaveformEnergySmoother {
public:
    double displayed = 0;
    std::optional<double> lastTime;
    double attackTau = 0.015;
    double releaseTau = 0.13;

    // One step toward `target` at `time` (seconds): a gap longer than 0.1 s counts as 0.1 s and a
    // clock that went back as no time at all. Returns the new `displayed`.
    double advance(double target, double time);
};

// The drawing parameters of one waveform frame.
struct OxaWaveformScene {
    double time = 0;
    double speed = 0;
    double amplitude = 0;
    QColor glowColor;
    QColor waveColor;
    double horizontalInset = 0;
    double verticalInset = 0;
    double glowRadius = 0;
    double bandOpacity = 1;
    double displayScale = 1;

    friend bool operator==(const OxaWaveformScene&, const OxaWaveformScene&) = default;
};

// The voice visual of a live session: its state, the levels it reads (clamped to 0...1) and the
// frame clock's rules. The view draws `makeScene`'s value with the waveform stack.
struct OxaWaveformView {
    OxaVoiceVisualState state = OxaVoiceVisualState::idle;
    double inputLevel = 0;
    double outputLevel = 0;
    bool reduceMotion = false;
    double displayScale = 1;

    // 1/30 s, or 1/12 s with reduced motion; none (a still picture) with reduced motion while
    // idle.
    std::optional<double> frameInterval() const;
    // The frame at `time` (seconds since 2001-01-01T00:00:00Z) in a frame of that size; advances
    // the smoother once.
    OxaWaveformScene makeScene(OxaWaveformEnergySmoother& smoother, double time, double width, double height) const;
};

} // namespace oxa
