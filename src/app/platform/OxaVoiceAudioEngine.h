#pragma once

#include "app/platform/SpeechRecognizer.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace oxa {

// What one capture's microphone hands over: the audio goes to the capture's recognition while
// the session is active. The microphone's thread appends; the controller ends it on the main
// thread, both under the lock, so no audio reaches the recognition after its end of audio.
class OxaVoiceAudioSession {
public:
    OxaVoiceAudioSession(int generation, std::shared_ptr<SpeechRecognition> request)
        : generation(generation), request(std::move(request)) {}

    const int generation;
    const std::shared_ptr<SpeechRecognition> request;

    void append(const QByteArray& samples);
    // Stops the appends; with `endAudio` the recognition is told no more audio comes. Only the
    // first call counts: a session is never reactivated.
    void deactivate(bool endAudio);
    bool isActive() const;

private:
    mutable std::mutex lock_;
    bool isActive_ = true;
};

// The microphone side of push-to-talk, as the capture controller drives it.
class OxaVoiceAudioEngineDriving {
public:
    virtual ~OxaVoiceAudioEngineDriving() = default;
    // Starts capturing from the input with this id (the system default when none has it, or no
    // id is given) into the session. `onLevel` gets (generation, level) for every buffer on the
    // microphone's thread; `onStarted` and `onFailed` get the generation on the engine's thread.
    virtual void start(const std::optional<std::string>& deviceID, std::shared_ptr<OxaVoiceAudioSession> session,
                       std::function<void(int, double)> onLevel, std::function<void(int)> onStarted,
                       std::function<void(int)> onFailed) = 0;
    virtual void stop() = 0;
};

class OxaVoiceAudioWorker;

// The microphone through a fresh QAudioSource per capture, 16 kHz mono 16-bit as the recogniser
// takes it, on a thread of its own: every start and stop runs there in call order. Audio goes to
// the session in buffers of 1,024 frames, each with its level (RMS × 24, 0…1), which is reported
// even after the session has ended.
class OxaVoiceAudioEngine final : public OxaVoiceAudioEngineDriving {
public:
    static constexpr int sampleRate = 16000;
    static constexpr int bufferFrames = 1024;

    OxaVoiceAudioEngine();
    ~OxaVoiceAudioEngine() override;
    OxaVoiceAudioEngine(const OxaVoiceAudioEngine&) = delete;
    OxaVoiceAudioEngine& operator=(const OxaVoiceAudioEngine&) = delete;

    void start(const std::optional<std::string>& deviceID, std::shared_ptr<OxaVoiceAudioSession> session,
               std::function<void(int, double)> onLevel, std::function<void(int)> onStarted,
               std::function<void(int)> onFailed) override;
    void stop() override;

    // For tests: the description of the input the current capture uses; empty when none runs.
    QString activeInputDescription() const;

private:
    QThread thread_;
    OxaVoiceAudioWorker* worker_;
};

} // namespace oxa
