/*
 * Runs push-to-talk captures one at a time: a start checks microphone and recogniser, then feeds
 * the engine's audio to a recognition, and a finaliser decides when the result is complete.
 * Reports from the engine's and recogniser's threads are queued to the main thread, where all
 * state is changed. Each start and each cancel takes a new generation, and a report or resumed
 * check carrying an older one is dropped. finish() ends the audio but keeps the generation, so
 * late transcripts still count; tearDown() lets go of everything and is shared by completion,
 * failure, cancel and the next start.
 */
#include "app/platform/OxaVoiceCaptureController.h"

#include "app/platform/SoundSystem.h"

#include "application/appmodel/DetachedTask.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"

#include <QMetaObject>

namespace oxa {

namespace {

void voiceCaptureBreadcrumb(const std::string& message, const std::map<std::string, Json>& data = {}) {
    addDiagnosticBreadcrumb("oxa.voice_capture", message, data);
}

// The switch has no default, so a compiler that checks enum switches can point out a new problem
// without a name here; the last return serves values outside the enumerators.
std::string microphoneBreadcrumb(OxaMicrophoneProblem problem) {
    switch (problem) {
    case OxaMicrophoneProblem::noSoundServer: return "sound_server_missing";
    case OxaMicrophoneProblem::noMicrophone: return "microphone_missing";
    case OxaMicrophoneProblem::cannotOpen: return "microphone_did_not_open";
    case OxaMicrophoneProblem::refused: return "microphone_permission_blocked";
    }
    return "microphone_permission_blocked";
}

} // namespace

// Any collaborator passed as null gets its real implementation. The default microphone check
// copies the provider from the member, since the parameter has been moved from by then; that
// member must therefore stay declared before `microphoneAccess_`. The provider is asked at each
// check, so a changed selection applies to the next capture.
OxaVoiceCaptureController::OxaVoiceCaptureController(std::function<OxaMicrophoneSelection()> microphoneSelectionProvider,
                                                     std::shared_ptr<SpeechRecognizing> speechRecognizer,
                                                     std::shared_ptr<OxaVoiceAudioEngineDriving> audioEngine,
                                                     std::shared_ptr<OxaSleeping> sleeper, MicrophoneAccess microphoneAccess)
    : microphoneSelectionProvider_(std::move(microphoneSelectionProvider)),
      speechRecognizer_(speechRecognizer ? std::move(speechRecognizer) : std::make_shared<SpeechRecognizer>()),
      audioEngine_(audioEngine ? std::move(audioEngine) : std::make_shared<OxaVoiceAudioEngine>()),
      sleeper_(sleeper ? std::move(sleeper) : std::make_shared<OxaTaskSleeper>()),
      microphoneAccess_(microphoneAccess ? std::move(microphoneAccess)
                                         : MicrophoneAccess([provider = microphoneSelectionProvider_] {
                                               return checkMicrophone(provider ? provider() : OxaMicrophoneSelection{});
                                           })),
      anchor_(std::make_shared<Anchor>(Anchor{this})) {}

// The anchor goes first, so a callback set off by the cancels below finds no controller. Unlike
// tearDown(), this reports no level to the owner.
OxaVoiceCaptureController::~OxaVoiceCaptureController() {
    anchor_.reset();
    if (finalizer_) finalizer_->cancel();
    if (audioSession_) audioSession_->deactivate(false);
    if (recognitionRequest_) recognitionRequest_->cancel();
    audioEngine_->stop();
}

void OxaVoiceCaptureController::onMain(std::function<void(OxaVoiceCaptureController&)> work) {
    onMain(anchor_, &context_, std::move(work));
}

void OxaVoiceCaptureController::onMain(const std::weak_ptr<Anchor>& anchor, QObject* context,
                                       std::function<void(OxaVoiceCaptureController&)> work) {
    // The context lives on the main thread and goes with the controller, taking what is still
    // queued for it along; the anchor covers the moment in between.
    QMetaObject::invokeMethod(
        context,
        [anchor, work = std::move(work)] {
            if (const auto held = anchor.lock()) work(*held->controller);
        },
        Qt::QueuedConnection);
}

// Two starts in a row take, say, generations 1 and 2: when the first queued start runs it compares
// 1 with 2 and returns, and only the second goes on.
void OxaVoiceCaptureController::start() {
    voiceCaptureBreadcrumb("start_requested");
    const int generation = ++captureGeneration_;
    checkingGeneration_ = generation;
    releasedWhileChecking_ = false;
    // The start runs on a later turn of the event loop, so a second start right after this one
    // finds a newer generation before anything was begun.
    onMain([generation](OxaVoiceCaptureController& controller) {
        startDetached(startCapture(controller.anchor_, generation));
    });
}

// Holds the controller only through the weak anchor, because it can be destroyed or restarted
// while a check is awaited. After every wait `current()` must be asked again before the controller
// is touched.
QCoro::Task<void> OxaVoiceCaptureController::startCapture(std::weak_ptr<Anchor> anchor, int generation) {
    const auto current = [&anchor, generation]() -> OxaVoiceCaptureController* {
        const auto held = anchor.lock();
        if (!held || held->controller->captureGeneration_ != generation) return nullptr;
        return held->controller;
    };
    OxaVoiceCaptureController* controller = current();
    if (!controller) co_return;
    controller->tearDown();

    // Both questions are always asked, in this order, even when the microphone was refused.
    const std::shared_ptr<SpeechRecognizing> recognizer = controller->speechRecognizer_;
    // Recogniser and access function are copied into the coroutine, so they outlive a controller
    // that goes away during the waits.
    const MicrophoneAccess access = controller->microphoneAccess_;
    const OxaMicrophoneCheck microphone = co_await access();
    const SpeechRecognizerStatus status = co_await recognizer->prepare();
    controller = current();
    if (!controller) co_return;
    // The check is over: from here finish() no longer notes an early release. A superseded start
    // returned above, leaving the newer start's value untouched.
    controller->checkingGeneration_ = 0;

    const bool available = status == SpeechRecognizerStatus::ready;
    if (!microphone.isAvailable()) {
        voiceCaptureBreadcrumb(microphoneBreadcrumb(*microphone.problem));
        // The recogniser's state is reported along with the refusal, which is why it was asked
        // even without a microphone. When both are missing, only the microphone's failure is
        // reported.
        if (controller->onPermissionsChanged) controller->onPermissionsChanged({false, true, available});
        if (controller->onFailure) controller->onFailure(captureFailure(*microphone.problem));
        co_return;
    }
    if (!available) {
        voiceCaptureBreadcrumb("speech_unavailable");
        if (controller->onPermissionsChanged) controller->onPermissionsChanged({true, true, false});
        if (controller->onFailure)
            controller->onFailure(status == SpeechRecognizerStatus::notInstalled
                                      ? OxaVoiceCaptureFailure::speechRecognitionNotInstalled
                                      : OxaVoiceCaptureFailure::speechRecognitionUnavailable);
        co_return;
    }
    // Read and cleared before recognition starts, so the release is acted on once and isn't
    // carried into a later capture.
    const bool released = std::exchange(controller->releasedWhileChecking_, false);
    controller->startRecognition(generation);
    // The talk control was let go while the start was checking: the capture ends as soon as it
    // listens, so its result still comes.
    controller = current();
    if (controller && released) controller->finish();
}

// Builds the capture in order of dependence: the finaliser that receives transcripts, the
// recognition, the session that wraps that recognition, and last the engine that fills the
// session.
void OxaVoiceCaptureController::startRecognition(int generation) {
    const std::weak_ptr<Anchor> anchor = anchor_;
    QObject* context = &context_;
    finalizer_ = std::make_shared<OxaVoiceCaptureFinalizer>(
        finalizerTimeoutNanoseconds,
        [anchor, generation](const OxaVoiceCaptureResult& result) {
            const auto held = anchor.lock();
            if (!held || held->controller->captureGeneration_ != generation) return;
            OxaVoiceCaptureController& controller = *held->controller;
            // The finaliser is calling: it stays alive until it returns.
            const auto finishing = controller.finalizer_;
            // Everything is let go before the result is handed out, so a handler may start the
            // next capture without this teardown hitting it.
            controller.tearDown();
            if (controller.onCompleted) controller.onCompleted(result);
        },
        sleeper_);
    isActive_ = true;
    recognitionRequest_.reset();

    // The recogniser reports on its own thread; each report comes to the main thread and counts
    // while its capture is current, also after release.
    recognitionRequest_ = speechRecognizer_->recognize(
        [anchor, context, generation](const std::optional<std::string>& transcript, bool isFinal, bool hadError) {
            onMain(anchor, context, [transcript, isFinal, hadError, generation](OxaVoiceCaptureController& controller) {
                // Completion and failure leave the generation as it is, so the missing finaliser
                // is what marks a capture as over here. `isActive_` isn't asked, as it is already
                // false after a release.
                if (controller.captureGeneration_ != generation || !controller.finalizer_) return;
                const auto finalizer = controller.finalizer_;
                // The transcript goes out before the finaliser sees it, since a final one may
                // complete the capture; the text then precedes the result. The local pointer keeps
                // the finaliser alive should the handler cancel.
                if (transcript && controller.onTranscriptChanged) controller.onTranscriptChanged(*transcript);
                finalizer->receive(transcript, isFinal, hadError);
            });
        });
    audioSession_ = std::make_shared<OxaVoiceAudioSession>(generation, recognitionRequest_);

    const OxaMicrophoneSelection selection =
        microphoneSelectionProvider_ ? microphoneSelectionProvider_() : OxaMicrophoneSelection{};
    // Which input is never recorded, only whether one was chosen.
    voiceCaptureBreadcrumb("audio_engine_start_requested",
                           {{"microphone_selection", selection.deviceUID ? "selected_microphone" : "system_default"}});
    if (onPermissionsChanged) onPermissionsChanged({true, true, true});

    audioEngine_->start(
        selection.deviceUID, audioSession_,
        [anchor, context](int sessionGeneration, double level) {
            onMain(anchor, context, [sessionGeneration, level](OxaVoiceCaptureController& controller) {
                // A level still queued when finish() runs is dropped here, so it can't follow the
                // 0 reported there. With the default engine a level comes for each 1,024 frames at
                // 16,000 Hz, about every 64 ms.
                if (!controller.isActive_ || controller.captureGeneration_ != sessionGeneration) return;
                if (controller.onLevelChanged) controller.onLevelChanged(level);
                if (controller.finalizer_) controller.finalizer_->recordAudio(level);
            });
        },
        [anchor, context](int sessionGeneration) {
            voiceCaptureBreadcrumb("audio_engine_started");
            onMain(anchor, context, [sessionGeneration](OxaVoiceCaptureController& controller) {
                if (!controller.isActive_ || controller.captureGeneration_ != sessionGeneration) return;
                if (controller.onPermissionsChanged) controller.onPermissionsChanged({true, true, true});
            });
        },
        [anchor, context](int sessionGeneration) {
            voiceCaptureBreadcrumb("audio_engine_failed");
            onMain(anchor, context, [sessionGeneration](OxaVoiceCaptureController& controller) {
                if (!controller.isActive_ || controller.captureGeneration_ != sessionGeneration) return;
                // Torn down first, so the failure handler finds the controller idle.
                controller.tearDown();
                if (controller.onFailure) controller.onFailure(OxaVoiceCaptureFailure::audioEngineStartFailed);
            });
        });
}

void OxaVoiceCaptureController::finish() {
    voiceCaptureBreadcrumb("finish_requested");
    if (!isActive_) {
        // A release counts only while the latest start is still checking. After a cancel the
        // generation has moved on and the checking one is 0, so a late release does nothing.
        if (checkingGeneration_ == captureGeneration_ && checkingGeneration_ != 0) releasedWhileChecking_ = true;
        return;
    }
    // A second finish() stops at the test above, so the finaliser is released once per capture.
    isActive_ = false;
    audioEngine_->stop();
    if (onLevelChanged) onLevelChanged(0);
    if (finalizer_) finalizer_->release();
    // Tells the recognition that no more audio comes, but doesn't cancel it: its last transcript
    // is still wanted. The session may already be gone if the release completed the capture at
    // once.
    if (audioSession_) audioSession_->deactivate(true);
}

void OxaVoiceCaptureController::cancel() {
    voiceCaptureBreadcrumb("cancel_requested");
    // The new generation makes a start that is still checking give up when it resumes, and drops
    // reports already queued. No result or failure is reported for a cancelled capture.
    ++captureGeneration_;
    checkingGeneration_ = 0;
    releasedWhileChecking_ = false;
    tearDown();
}

// Can be called with nothing running, as each start does: absent parts are skipped, though the
// engine is still told to stop and the level goes to 0. The generation is left to the callers.
void OxaVoiceCaptureController::tearDown() {
    isActive_ = false;
    if (const auto finalizer = std::exchange(finalizer_, {})) finalizer->cancel();
    audioEngine_->stop();
    // Deactivated before the recognition is cancelled: once this returns, the microphone's thread
    // can't append to it any more. No end of audio is sent, because no result is wanted.
    if (audioSession_) audioSession_->deactivate(false);
    if (recognitionRequest_) recognitionRequest_->cancel();
    audioSession_.reset();
    recognitionRequest_.reset();
    if (onLevelChanged) onLevelChanged(0);
}

} // namespace oxa
