#pragma once

#include <functional>

namespace oxa {

// The latest microphone (`input`) and coach voice (`output`) levels, normally 0 to 1, both 0
// at first. Every assignment calls `onWillChange` before and `onChange` after it, with no
// equality check, so the waveform redraws. Main thread.
class OxaVoiceLevelModel {
public:
    std::function<void()> onWillChange;
    std::function<void()> onChange;

    double input() const { return input_; }
    double output() const { return output_; }
    void setInput(double level) { assign(input_, level); }
    void setOutput(double level) { assign(output_, level); }

private:
    void assign(double& field, double level) {
        if (onWillChange) onWillChange();
        field = level;
        if (onChange) onChange();
    }

    double input_ = 0;
    double output_ = 0;
};

} // namespace oxa
