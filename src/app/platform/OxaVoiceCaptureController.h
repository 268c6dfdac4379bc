#pragma once

#include "app/platform/OxaVoiceAudioEngine.h"
#include "app/platform/SpeechRecognizer.h"
#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "application/coach/voice/OxaMicrophoneSelection.h"
#include "application/coach/channel/OxaSleeping.h"
#include "application/coach/voice/OxaVoiceCaptureFinalizer.h"
#include "application/coach/voice/OxaVoiceCapturing.h"

#include <QObject>

#include <functional>
#include <memory>

namespace oxa {

// Push-to-talk dictation: the microphone (`OxaVoiceAudioEngine`) streams into the recogniser
// (PocketSphinx), the transcript grows as the player speaks, and the capture finaliser decides
// when the words are final after release. Every report of the microphone or the recogniser comes
// back to the main thread carrying its capture's generation and is dropped once the controller
// has moved on.
//
// Linux has no speech-recognition permission, so it is always granted; a missing English model is
// `speechRecognitionNotInstalled` and a decoder that did not load `speechRecognitionUnavailable`.
// The microphone check at every start tells a missing sound server, a missing input and an
// input that does not open apart; only a server that refuses the application is the
// microphone permission failure.
// A release that comes while the start is still checking ends the capture as soon as it listens,
// so every start ends in exactly one `onCompleted` or `onFailure` (unless cancelled or replaced).
class OxaVoiceCaptureController final : public OxaVoiceCapturing {
public:
    static constexpr uint64_t finalizerTimeoutNanoseconds = OxaVoiceCaptureFinalizer::defaultTimeoutNanoseconds;

    // What keeps the microphone away, if anything; asked at every start.
    using MicrophoneAccess = std::function<QCoro::Task<OxaMicrophoneCheck>()>;

    explicit OxaVoiceCaptureController(std::function<OxaMicrophoneSelection()> microphoneSelectionProvider,
                                       std::shared_ptr<SpeechRecognizing> speechRecognizer = nullptr,
                                       std::shared_ptr<OxaVoiceAudioEngineDriving> audioEngine = nullptr,
                                       std::shared_ptr<OxaSleeping> sleeper = nullptr,
                                       MicrophoneAccess microphoneAccess = nullptr);
    ~OxaVoiceCaptureController() override;

    OxaVoiceCaptureController(const OxaVoiceCaptureController&) = delete;
    OxaVoiceCaptureController& operator=(const OxaVoiceCaptureController&) = delete;

    void start() override;
    void finish() override;
    void cancel() override;

    bool isActive() const { return isActive_; }
    int captureGeneration() const { return captureGeneration_; }

private:
    struct Anchor {
        OxaVoiceCaptureController* controller;
    };

    static QCoro::Task<void> startCapture(std::weak_ptr<Anchor> anchor, int generation);
    void startRecognition(int generation);
    void tearDown();
    // Runs `work` on the main thread later, unless the controller is gone by then.
    void onMain(std::function<void(OxaVoiceCaptureController&)> work);
    static void onMain(const std::weak_ptr<Anchor>& anchor, QObject* context,
                       std::function<void(OxaVoiceCaptureController&)> work);

    std::function<OxaMicrophoneSelection()> microphoneSelectionProvider_;
    std::shared_ptr<SpeechRecognizing> speechRecognizer_;
    // Declared before the engine, so it goes after it: the engine's worker may still post a
    // level to it while a stop drains.
    QObject context_;
    std::shared_ptr<OxaVoiceAudioEngineDriving> audioEngine_;
    std::shared_ptr<OxaSleeping> sleeper_;
    MicrophoneAccess microphoneAccess_;
    std::shared_ptr<OxaVoiceAudioSession> audioSession_;
    std::shared_ptr<SpeechRecognition> recognitionRequest_;
    std::shared_ptr<OxaVoiceCaptureFinalizer> finalizer_;
    bool isActive_ = false;
    int captureGeneration_ = 0;
    // The generation of a start still checking, and whether it was already released.
    int checkingGeneration_ = 0;
    bool releasedWhileChecking_ = false;
    std::shared_ptr<Anchor> anchor_;
};

} // namespace oxa
