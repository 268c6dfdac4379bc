#pragma once

#include "application/coach/voice/OxaVoiceCaptureFailure.h"

#include <functional>
#include <string>

namespace oxa {

// What the system allows and offers for dictation, as learned at a capture's start.
struct OxaVoiceCapturePermissions {
    bool microphoneAuthorized = false;
    bool speechRecognitionAuthorized = false;
    bool speechRecognitionAvailable = false;

    friend bool operator==(const OxaVoiceCapturePermissions&, const OxaVoiceCapturePermissions&) = default;
};

// The outcome of one push-to-talk capture.
struct OxaVoiceCaptureResult {
    std::string transcript; // the last transcript the recogniser gave; empty when none
    bool detectedSpeech = false; // a level above the speech threshold arrived before release
    bool receivedAudio = false;  // any level arrived before release

    friend bool operator==(const OxaVoiceCaptureResult&, const OxaVoiceCaptureResult&) = default;
};

// Push-to-talk dictation: `start` while the talk control is held, `finish` at its release,
// `cancel` to abandon. Every start ends in exactly one `onCompleted` or `onFailure`, unless it
// is cancelled or replaced by a newer start. Main thread; callbacks too.
class OxaVoiceCapturing {
public:
    virtual ~OxaVoiceCapturing() = default;

    std::function<void(const OxaVoiceCapturePermissions&)> onPermissionsChanged;
    std::function<void(double)> onLevelChanged;
    std::function<void(const std::string&)> onTranscriptChanged;
    std::function<void(const OxaVoiceCaptureResult&)> onCompleted;
    std::function<void(OxaVoiceCaptureFailure)> onFailure;

    virtual void start() = 0;
    virtual void finish() = 0;
    virtual void cancel() = 0;
};

} // namespace oxa
