#pragma once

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
    audioEngineStartFailed,        // no input, or the input did not start
};

// The heading of the failure's card.
std::string_view title(OxaVoiceCaptureFailure failure);
// The explanation on that platform.
std::string message(OxaVoiceCaptureFailure failure, OxaPlatform platform);
// The explanation on this platform.
std::string message(OxaVoiceCaptureFailure failure);
// Whether the card offers to open the system's settings.
bool offersSystemSettings(OxaVoiceCaptureFailure failure);

} // namespace oxa
