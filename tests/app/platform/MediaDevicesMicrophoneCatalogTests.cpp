/*
 * Checks the microphone list against a sound server that the tests control, by adding named inputs
 * to it and reading them back through Qt. Qt takes in such a change through events, so a helper
 * polls the catalogue while it runs the event loop. The test then compares the sorted names, the
 * choices offered to the user and the lookup from a stored id to a Qt device.
 */
#include "app/platform/MediaDevicesMicrophoneCatalog.h"
#include "app/platform/PrivateSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

std::vector<std::string> namesOf(const std::vector<OxaMicrophoneChoices::Device>& devices) {
    std::vector<std::string> names;
    for (const auto& device : devices) names.push_back(device.name);
    return names;
}

// The catalogue once the server's change has reached Qt.
std::vector<OxaMicrophoneChoices::Device> devicesOnceListed(const std::string& name) {
    // Gives up after five seconds and returns the list as it stands, so a missing device shows up
    // as a failed comparison in the test and not as a hang.
    QElapsedTimer timer;
    timer.start();
    MediaDevicesMicrophoneCatalog catalog;
    while (timer.elapsed() < 5000) {
        const auto devices = catalog.inputDevices();
        for (const auto& device : devices)
            if (device.name == name) return devices;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return catalog.inputDevices();
}

TEST(MediaDevicesMicrophoneCatalogTests, ListsTheServersInputsSortedWithoutRegardToCase) {
    // Added out of order and in mixed case: a byte-wise sort would put OXA-Test-Microphone before
    // alpha-Webcam, because capitals come first.
    const int bravo = PrivateSoundServer::addMicrophone("oxa_bravo", "bravo-Desk");
    const int alpha = PrivateSoundServer::addMicrophone("oxa_alpha", "Alpha-Headset");
    const int alphaLower = PrivateSoundServer::addMicrophone("oxa_alpha_lower", "alpha-Webcam");
    const auto devices = devicesOnceListed("alpha-Webcam");
    std::vector<std::string> ours;
    for (const auto& name : namesOf(devices))
        if (name == "Alpha-Headset" || name == "alpha-Webcam" || name == "bravo-Desk" || name == "OXA-Test-Microphone")
            ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"Alpha-Headset", "alpha-Webcam", "bravo-Desk", "OXA-Test-Microphone"}));
    for (const auto& device : devices) EXPECT_FALSE(device.id.empty());

    // A stored choice of a device that is gone stays selectable, with its id.
    const auto options = OxaMicrophoneChoices::options(devices, std::string("oxa_unplugged"));
    EXPECT_EQ(options.front().title, "System Default");
    EXPECT_EQ(options.back().title, "Selected microphone unavailable");
    EXPECT_EQ(options.back().selection.deviceUID, std::optional<std::string>("oxa_unplugged"));
    EXPECT_EQ(MediaDevicesMicrophoneCatalog::inputFor(std::string("oxa_unplugged")), QMediaDevices::defaultAudioInput());
    for (const auto& device : devices) {
        if (device.name == "bravo-Desk") {
            EXPECT_EQ(MediaDevicesMicrophoneCatalog::inputFor(device.id).description().toStdString(), "bravo-Desk");
        }
    }

    // The checks above are EXPECTs, which carry on after a failure, so the added inputs are still
    // removed and do not stay listed for later tests.
    for (const int module : {bravo, alpha, alphaLower}) PrivateSoundServer::removeModule(module);
}

} // namespace
} // namespace oxa::testing
