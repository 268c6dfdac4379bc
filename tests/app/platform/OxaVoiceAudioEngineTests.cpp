/*
 * Runs the capture engine against a microphone on a test sound server: the tests play a generated
 * tone into it and check the buffers, levels and callbacks that come out. Audio goes from the
 * engine through a session to a collecting recognition, while levels and start or failure reports
 * go straight to the fixture. These arrive on the engine's threads, so what they write is locked
 * or atomic and the tests poll it with waitFor. Each start carries a generation number, which
 * tells its reports from those of an earlier start.
 */
#include "app/EventLoopWait.h"
#include "app/platform/OxaVoiceAudioEngine.h"
#include "app/platform/PrivateSoundServer.h"
#include "app/platform/MediaDevicesMicrophoneCatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace oxa::testing {
namespace {

// Keeps what reaches it, from the microphone's thread.
class CollectedAudio final : public SpeechRecognition {
public:
    void append(const QByteArray& samples) override {
        const std::lock_guard guard(lock_);
        audio_ += samples;
        sizes_.push_back(samples.size());
    }
    void endAudio() override { ended = true; }
    void cancel() override {}

    // Returns a copy made under the lock, so the test can look at it while the microphone's thread
    // goes on appending.
    QByteArray audio() const {
        const std::lock_guard guard(lock_);
        return audio_;
    }
    std::vector<qsizetype> sizes() const {
        const std::lock_guard guard(lock_);
        return sizes_;
    }
    std::atomic<bool> ended{false};

private:
    mutable std::mutex lock_;
    QByteArray audio_;
    std::vector<qsizetype> sizes_;
};

// What the engine reported, from its threads.
struct EngineReports {
    std::mutex lock;
    std::vector<std::pair<int, double>> levels;
    // Both hold the generation last reported, with 0 for none, so the tests number their captures
    // from 1 up.
    std::atomic<int> started{0};
    std::atomic<int> failed{0};

    std::vector<std::pair<int, double>> levelsSoFar() {
        const std::lock_guard guard(lock);
        return levels;
    }
};

// A steady tone of that amplitude, at 16 kHz.
QByteArray tone(double seconds, int amplitude) {
    const auto frames = static_cast<qsizetype>(seconds * 16000);
    QByteArray samples(frames * 2, Qt::Uninitialized);
    for (qsizetype index = 0; index < frames; ++index) {
        // Sample 1 at amplitude 1,000 is 1,000 × sin(0.1728), rounded to 172, and is stored low
        // byte first as AC 00. Going through uint16_t makes the shift below give the plain high
        // byte for negative samples too.
        const auto value = static_cast<uint16_t>(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * 440 * double(index) / 16000))));
        samples[2 * index] = static_cast<char>(value & 0xFF);
        samples[2 * index + 1] = static_cast<char>(value >> 8);
    }
    return samples;
}

class OxaVoiceAudioEngineTests : public ::testing::Test {
protected:
    void start(const std::optional<std::string>& deviceID, int generation) {
        session = std::make_shared<OxaVoiceAudioSession>(generation, audio);
        engine.start(
            deviceID, session,
            [this](int g, double level) {
                const std::lock_guard guard(reports.lock);
                reports.levels.emplace_back(g, level);
            },
            [this](int g) { reports.started = g; }, [this](int g) { reports.failed = g; });
    }

    std::shared_ptr<CollectedAudio> audio = std::make_shared<CollectedAudio>();
    std::shared_ptr<OxaVoiceAudioSession> session;
    EngineReports reports;
    // Last, so it goes first: a stop still queued on its thread reports levels into `reports`,
    // and the engine's end waits for that thread.
    OxaVoiceAudioEngine engine;
};

TEST_F(OxaVoiceAudioEngineTests, CapturesTheMicrophoneInBuffersWithTheirLevel) {
    engine.stop(); // before any start: nothing happens
    start(std::nullopt, 7);
    ASSERT_TRUE(waitFor([&] { return reports.started == 7; }));
    EXPECT_EQ(engine.activeInputDescription(), "OXA-Test-Microphone");

    // A tone of amplitude 1,000: RMS 1,000 / 32,768 / √2, times 24.
    PrivateSoundServer::speakIntoMicrophone(tone(1.0, 1000));
    // 16,000 bytes are 8,000 frames of two bytes, half of the second that was played.
    ASSERT_TRUE(waitFor([&] { return audio->audio().size() >= 16000; }));
    const auto levels = reports.levelsSoFar();
    ASSERT_GE(levels.size(), 4u);
    const double expected = 1000.0 / 32768 / std::sqrt(2.0) * 24;
    // The first and last buffers may be partly silent at the tone's edges, so they are left out;
    // with at least four levels, two or more are compared. The expected value is 0.0305 / 1.414 ×
    // 24, about 0.518.
    for (size_t index = 1; index + 1 < levels.size(); ++index) {
        EXPECT_EQ(levels[index].first, 7);
        EXPECT_NEAR(levels[index].second, expected, 0.02) << index;
    }
    for (const qsizetype size : audio->sizes()) EXPECT_EQ(size, OxaVoiceAudioEngine::bufferFrames * 2);
    EXPECT_EQ(reports.failed, 0);
    engine.stop();
    EXPECT_TRUE(engine.activeInputDescription().isEmpty());
}

TEST_F(OxaVoiceAudioEngineTests, AnEndedSessionTakesNoMoreAudioButLevelsGoOn) {
    start(std::nullopt, 3);
    ASSERT_TRUE(waitFor([&] { return reports.started == 3; }));
    // Ends the session alone; the engine keeps running, so the tone below still reaches the meter.
    session->deactivate(true);
    EXPECT_TRUE(audio->ended);
    // 4,000 / 32,768 / √2 × 24 is about 2.07, which is reported as 1.0.
    PrivateSoundServer::speakIntoMicrophone(tone(0.5, 4000));
    ASSERT_TRUE(waitFor([&] { return reports.levelsSoFar().size() >= 3; }));
    EXPECT_TRUE(audio->audio().isEmpty());
    // The level of a tone of 4,000 is past the top of the meter.
    EXPECT_EQ(reports.levelsSoFar()[1].second, 1.0);
    engine.stop();
}

TEST_F(OxaVoiceAudioEngineTests, AnInputThatIsNotListedFallsBackToTheDefault) {
    const int module = PrivateSoundServer::addMicrophone("oxa_vanishing", "Vanishing-Mic");
    MediaDevicesMicrophoneCatalog catalog;
    std::optional<std::string> vanishing;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& device : catalog.inputDevices())
            if (device.name == "Vanishing-Mic") vanishing = device.id;
        return vanishing.has_value();
    }));
    // Chosen while listed: the capture uses it.
    start(vanishing, 1);
    ASSERT_TRUE(waitFor([&] { return reports.started == 1; }));
    EXPECT_EQ(engine.activeInputDescription(), "Vanishing-Mic");
    engine.stop();

    PrivateSoundServer::removeModule(module);
    // Waits until the input has left the list, or the next start could still find it by its id.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& device : catalog.inputDevices())
            if (device.name == "Vanishing-Mic") return false;
        return true;
    }));
    struct Case {
        std::optional<std::string> deviceID;
        int generation;
    };
    // One id was valid earlier and the other never was. Each start has a new generation, because
    // started still holds the previous one and a repeated number would end the wait at once.
    for (const Case& c : {Case{vanishing, 2}, Case{std::string("no-such-input"), 3}}) {
        start(c.deviceID, c.generation);
        ASSERT_TRUE(waitFor([&] { return reports.started == c.generation; })) << c.generation;
        EXPECT_EQ(engine.activeInputDescription(), "OXA-Test-Microphone");
        EXPECT_EQ(reports.failed, 0);
    }
    engine.stop();
}

} // namespace
} // namespace oxa::testing
