#pragma once

#include "application/coach/voice/OxaMicrophoneSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One entry of the coach's microphone menu.
struct OxaMicrophoneChoice {
    std::string id;
    std::string title;
    std::optional<std::string> deviceID; // none: the system default

    friend bool operator==(const OxaMicrophoneChoice&, const OxaMicrophoneChoice&) = default;
};

// An option of the settings picker: the choice with the selection it stands for.
struct OxaMicrophoneOption {
    std::string id;
    std::string title;
    OxaMicrophoneSelection selection;

    friend bool operator==(const OxaMicrophoneOption&, const OxaMicrophoneOption&) = default;
};

// The entries of the microphone menu: the system default, every present device in the
// catalogue's order, and, when the stored device is not present (exact text), an entry that
// keeps it visible and selectable.
namespace OxaMicrophoneChoices {

struct Device {
    std::string id;   // the device's unique identifier
    std::string name; // shown to the player

    friend bool operator==(const Device&, const Device&) = default;
};

std::vector<OxaMicrophoneChoice> choices(const std::vector<Device>& devices,
                                         const std::optional<std::string>& selectedDeviceID);
// The choices as picker options; a device identifier that is blank after trimming selects the
// system default.
std::vector<OxaMicrophoneOption> options(const std::vector<Device>& devices,
                                         const std::optional<std::string>& selectedDeviceID);

} // namespace OxaMicrophoneChoices

// The audio input devices present now; the platform's audio catalogue implements it.
class OxaMicrophoneCatalog {
public:
    virtual ~OxaMicrophoneCatalog() = default;
    virtual std::vector<OxaMicrophoneChoices::Device> inputDevices() const = 0;
};

} // namespace oxa
