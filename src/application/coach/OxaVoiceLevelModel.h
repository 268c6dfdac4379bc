#pragma once

#include <functional>

namespace oxa {

// The audio levels the waveform draws: the microphone's (`input`) and the coach voice's
// (`output`), each from 0. Every assignment is announced through `onWillChange` before and
// `onChange` after it, with no equality check. Main thread only.
class OxaVoiceLevelModel {
public:
    std::function<void()> onWillChange;
    std::function<void()> onChange;

    double input() const { return input_; }
    double output() const { return output_; }
    void setInput(double level);
    void setOutput(double level);

private:
    void assign(double& field, double level);

    double input_ = 0;
    double output_ = 0;
};

// What the coach pill's voice indicator draws.
enum class OxaVoiceVisualState { idle, listening, thinking, speaking, muted };

} // namespace oxa
