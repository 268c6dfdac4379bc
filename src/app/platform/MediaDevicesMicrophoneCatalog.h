#pragma once

#include "application/coach/voice/OxaMicrophoneChoices.h"

#include <QAudioDevice>
#include <QList>

#include <vector>

namespace oxa {

// The audio inputs the sound server offers now, through QMediaDevices: each input's id
// (`QAudioDevice::id()`, what a stored microphone choice refers to) and its description, sorted
// by name with a case-insensitive collator; an input whose id or name is empty is left out. Asks
// the system again at every call. Main thread.
class MediaDevicesMicrophoneCatalog final : public OxaMicrophoneCatalog {
public:
    std::vector<OxaMicrophoneChoices::Device> inputDevices() const override;

    // The devices of that list, as inputDevices() gives them.
    static std::vector<OxaMicrophoneChoices::Device> devicesOf(const QList<QAudioDevice>& inputs);
    // The input whose id is `deviceID` exactly, or the system default when none has it (or no
    // id is given).
    static QAudioDevice inputFor(const std::optional<std::string>& deviceID);
};

} // namespace oxa
