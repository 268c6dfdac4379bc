/*
 * Builds the microphone menu from the present devices and the stored selection, then maps the same
 * list to picker options, so menu and picker agree in order and wording.
 */
#include "application/coach/voice/OxaMicrophoneChoices.h"

#include "domain/identity/HeroNames.h"

#include <algorithm>

namespace oxa::OxaMicrophoneChoices {

std::vector<OxaMicrophoneChoice> choices(const std::vector<Device>& devices,
                                         const std::optional<std::string>& selectedDeviceID) {
    std::vector<OxaMicrophoneChoice> list{{"system-default", "System Default", std::nullopt}};
    for (const Device& device : devices) list.push_back({device.id, device.name, device.id});
    // The first entry has no device, so it never matches a stored identifier. With devices "a" and
    // "b" and a stored "c" the list has four entries, the last one unavailable but still carrying
    // "c".
    if (selectedDeviceID &&
        std::none_of(list.begin(), list.end(), [&](const OxaMicrophoneChoice& c) { return c.deviceID == selectedDeviceID; }))
        list.push_back({"unavailable-selected-microphone", "Selected microphone unavailable", selectedDeviceID});
    return list;
}

std::vector<OxaMicrophoneOption> options(const std::vector<Device>& devices,
                                         const std::optional<std::string>& selectedDeviceID) {
    std::vector<OxaMicrophoneOption> result;
    for (const OxaMicrophoneChoice& choice : choices(devices, selectedDeviceID))
        result.push_back({choice.id, choice.title, {nonEmptyTrimmed(choice.deviceID)}});
    return result;
}

} // namespace oxa::OxaMicrophoneChoices
