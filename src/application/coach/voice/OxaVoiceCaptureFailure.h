#pragma once

#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "support/OxaPlatform.h"

#include <string>
#include <string_view>

namespace oxa {

// Why a push-to-talk capture could not run. On Linux there is no speech-recognition
// permission, so `speechRecognitionPermissionRequired` is never raised here.
enum class OxaVoiceCaptureFailure {
    microphonePermissionRequired, // the sound server refused the input
    speechRecognitionPermissionRequired,
    speechRecognitionNotInstalled, // the English speech model is missing
    speechRecognitionUnavailable,  // the recogniser did not start
    audioEngineStartFailed,        // the input did not start
    // Linux's own: the microphone check found no sound server, no input, or an input that
    // did not open (Linux's "permission" being only the server's refusal).
    noSoundServer,
    noMicrophone,
    microphoneDidNotOpen,
};

// The heading of the failure's card.
std::string_view title(OxaVoiceCaptureFailure failure);
// The explanation on that platform.
std::string message(OxaVoiceCaptureFailure failure, OxaPlatform platform);
// The explanation on this platform.
std::string message(OxaVoiceCaptureFailure failure);
// The failure a push-to-talk start reports for a microphone check's problem.
OxaVoiceCaptureFailure captureFailure(OxaMicrophoneProblem problem);
// Whether the card offers to open the system's settings.
bool offersSystemSettings(OxaVoiceCaptureFailure failure);

} // namespace oxa
