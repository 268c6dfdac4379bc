/*
 * Turns the system's audio inputs into a name-sorted list of choices, and turns a stored id back
 * into the device to open. Nothing is cached, so an input unplugged since it was chosen simply
 * isn't matched, and the default takes its place.
 */
#include "app/platform/MediaDevicesMicrophoneCatalog.h"

#include <QCollator>
#include <QMediaDevices>

#include <algorithm>

namespace oxa {

std::vector<OxaMicrophoneChoices::Device> MediaDevicesMicrophoneCatalog::devicesOf(const QList<QAudioDevice>& inputs) {
    struct Named {
        QString name;
        OxaMicrophoneChoices::Device device;
    };
    std::vector<Named> named;
    for (const QAudioDevice& input : inputs) {
        const QByteArray id = input.id();
        const QString name = input.description().trimmed();
        if (id.isEmpty() || name.isEmpty()) continue;
        // The trimmed name only decides order and emptiness; the choice carries the description as
        // the system gave it, spaces included.
        named.push_back({name, {id.toStdString(), input.description().toStdString()}});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so inputs whose names compare equal, such as two identical headsets, keep the
    // system's order.
    std::stable_sort(named.begin(), named.end(),
                     [&collator](const Named& a, const Named& b) { return collator.compare(a.name, b.name) < 0; });
    std::vector<OxaMicrophoneChoices::Device> devices;
    devices.reserve(named.size());
    for (auto& entry : named) devices.push_back(std::move(entry.device));
    return devices;
}

std::vector<OxaMicrophoneChoices::Device> MediaDevicesMicrophoneCatalog::inputDevices() const {
    return devicesOf(QMediaDevices::audioInputs());
}

QAudioDevice MediaDevicesMicrophoneCatalog::inputFor(const std::optional<std::string>& deviceID) {
    // Ids are compared as bytes, matching the `toStdString()` form that devicesOf() hands out.
    if (deviceID)
        for (const QAudioDevice& input : QMediaDevices::audioInputs())
            if (input.id() == QByteArray::fromStdString(*deviceID)) return input;
    return QMediaDevices::defaultAudioInput();
}

} // namespace oxa
