/*
 * Turns a capture failure into the words of its card: a heading shared by all platforms, and an
 * explanation chosen first by platform and then by failure. The three sound-system failures take
 * one shared wording, which each platform's function fetches through the same helper. A microphone
 * check's problem enters through a separate mapping to a failure, after which it is worded like
 * the others. Nothing here keeps state, so the calls can come in any order.
 */
#include "application/coach/voice/OxaVoiceCaptureFailure.h"

#include <optional>

namespace oxa {

// The views returned point at string literals, so they stay valid for the whole run of the
// program.
std::string_view title(OxaVoiceCaptureFailure failure) {
    switch (failure) {
    case OxaVoiceCaptureFailure::microphonePermissionRequired: return "Enable Microphone Access";
    case OxaVoiceCaptureFailure::speechRecognitionPermissionRequired: return "Enable Speech Recognition";
    case OxaVoiceCaptureFailure::speechRecognitionNotInstalled: return "Add a Speech Language";
    case OxaVoiceCaptureFailure::speechRecognitionUnavailable: return "Speech Recognition Unavailable";
    case OxaVoiceCaptureFailure::audioEngineStartFailed: return "Microphone Did Not Start";
    case OxaVoiceCaptureFailure::noSoundServer: return "No Sound Server";
    case OxaVoiceCaptureFailure::noMicrophone: return "No Microphone Found";
    case OxaVoiceCaptureFailure::microphoneDidNotOpen: return "Microphone Did Not Open";
    }
    // Reached only by a value outside the enumerators, which gives an empty heading. The switch
    // has no default, so a compiler can warn when a new failure lacks a case.
    return {};
}

namespace {

// Begins with a space because the platform's name is put directly in front of it, as in "macOS"
// followed by " speech recognition is currently unavailable."
constexpr std::string_view captureUnavailableTail =
    " speech recognition is currently unavailable. Try again in a moment, or use typed chat for now.";
constexpr std::string_view captureMicrophoneDidNotStart =
    "OXAPoker couldn't start the microphone. Release and hold again.";

// The sound system's own sentences, the same on every platform (only Linux raises them).
std::optional<std::string> soundSystemMessage(OxaVoiceCaptureFailure failure) {
    // Joins the problem's own sentence, ending in the hold-to-talk advice, and the shared
    // keep-typing sentence with one space between them.
    const auto worded = [](OxaMicrophoneProblem problem) {
        return OxaSoundCopy::message(problem, {}, "hold to talk again") + " " + std::string(OxaSoundCopy::keepTyping);
    };
    // Translates the failure back to the microphone problem it came from, the reverse of
    // captureFailure for these three. Any other failure gives none, so a caller must know that it
    // holds one of the three before it reads the result.
    switch (failure) {
    case OxaVoiceCaptureFailure::noSoundServer: return worded(OxaMicrophoneProblem::noSoundServer);
    case OxaVoiceCaptureFailure::noMicrophone: return worded(OxaMicrophoneProblem::noMicrophone);
    case OxaVoiceCaptureFailure::microphoneDidNotOpen: return worded(OxaMicrophoneProblem::cannotOpen);
    default: return std::nullopt;
    }
}

// Names macOS's own settings places. The texts are built from adjacent literals that the compiler
// joins, so the space at the end of each first part is needed to keep the words apart.
std::string macOSCaptureMessage(OxaVoiceCaptureFailure failure) {
    switch (failure) {
    case OxaVoiceCaptureFailure::microphonePermissionRequired:
        return "OXAPoker needs microphone permission before hold-to-talk can listen. Open System Settings, enable "
               "OXAPoker under Microphone, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionPermissionRequired:
        return "OXAPoker needs Speech Recognition permission to transcribe your voice for OXA. Open System Settings, "
               "enable Speech Recognition for OXAPoker, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionNotInstalled:
        return "Speech recognition for your language isn\u2019t available on this Mac. Open System Settings, check "
               "Keyboard > Dictation, then check again.";
    // The tail is a string_view, which cannot be added to a literal directly; converting it to a
    // std::string first makes the concatenation possible.
    case OxaVoiceCaptureFailure::speechRecognitionUnavailable: return "macOS" + std::string(captureUnavailableTail);
    case OxaVoiceCaptureFailure::audioEngineStartFailed: return std::string(captureMicrophoneDidNotStart);
    case OxaVoiceCaptureFailure::noSoundServer:
    case OxaVoiceCaptureFailure::noMicrophone:
    // The optional is read without a check because these three labels are exactly the cases
    // soundSystemMessage has words for. A label added here but not there would read an empty
    // optional, which is undefined behaviour.
    case OxaVoiceCaptureFailure::microphoneDidNotOpen: return *soundSystemMessage(failure);
    }
    return {};
}

// Follows the macOS function case by case with the Windows settings paths. The text for missing
// recognition differs in substance too: it speaks of the user's language or English, and sends the
// user to add a speech language.
std::string windowsCaptureMessage(OxaVoiceCaptureFailure failure) {
    switch (failure) {
    case OxaVoiceCaptureFailure::microphonePermissionRequired:
        return "OXAPoker needs microphone permission before hold-to-talk can listen. Open Windows Settings, allow "
               "desktop apps to use the microphone under Privacy & security > Microphone, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionPermissionRequired:
        return "OXAPoker needs speech recognition to transcribe your voice for OXA. Open Windows Settings, turn on "
               "speech recognition under Privacy & security > Speech, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionNotInstalled:
        return "Windows speech recognition isn\u2019t installed for your language or English. Open Windows Settings, "
               "go to Time & language > Speech, add a speech language, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionUnavailable: return "Windows" + std::string(captureUnavailableTail);
    case OxaVoiceCaptureFailure::audioEngineStartFailed: return std::string(captureMicrophoneDidNotStart);
    case OxaVoiceCaptureFailure::noSoundServer:
    case OxaVoiceCaptureFailure::noMicrophone:
    // Relies on the same match with soundSystemMessage's three cases as the macOS function does.
    case OxaVoiceCaptureFailure::microphoneDidNotOpen: return *soundSystemMessage(failure);
    }
    return {};
}

// On Linux "permission" means the sound server lets the app open an input; recognition runs
// on this computer with the English model, so what can be missing is that model.
std::string linuxCaptureMessage(OxaVoiceCaptureFailure failure) {
    switch (failure) {
    case OxaVoiceCaptureFailure::microphonePermissionRequired:
        return "OXAPoker needs microphone access before hold-to-talk can listen. Open System Settings, allow "
               "microphone access under Sound, then check again.";
    // Gives the same remedy as the next case, installing the English model, because there is no
    // permission to grant for recognition on this platform.
    case OxaVoiceCaptureFailure::speechRecognitionPermissionRequired:
        return "OXAPoker needs speech recognition to transcribe your voice for OXA. Install the English speech "
               "model, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionNotInstalled:
        return "Speech recognition for English isn\u2019t installed on this computer. Install the English speech "
               "model, then check again.";
    case OxaVoiceCaptureFailure::speechRecognitionUnavailable: return "Linux" + std::string(captureUnavailableTail);
    case OxaVoiceCaptureFailure::audioEngineStartFailed: return std::string(captureMicrophoneDidNotStart);
    case OxaVoiceCaptureFailure::noSoundServer:
    case OxaVoiceCaptureFailure::noMicrophone:
    case OxaVoiceCaptureFailure::microphoneDidNotOpen: return *soundSystemMessage(failure);
    }
    return {};
}

} // namespace

// Taking the platform as an argument lets the words of any platform be produced on any other. A
// value outside the three platforms gives an empty text.
std::string message(OxaVoiceCaptureFailure failure, OxaPlatform platform) {
    switch (platform) {
    case OxaPlatform::macos: return macOSCaptureMessage(failure);
    case OxaPlatform::windows: return windowsCaptureMessage(failure);
    case OxaPlatform::linux: return linuxCaptureMessage(failure);
    }
    return {};
}

// Fixes the platform to the one the program was built for or runs on, as currentOxaPlatform states
// it.
std::string message(OxaVoiceCaptureFailure failure) { return message(failure, currentOxaPlatform); }

// Gives each problem its own failure, so the card can tell a missing server, a missing input and
// an input that did not open apart. A refusal has no sound-system wording: it becomes the
// permission failure, whose text is specific to the platform.
OxaVoiceCaptureFailure captureFailure(OxaMicrophoneProblem problem) {
    switch (problem) {
    case OxaMicrophoneProblem::noSoundServer: return OxaVoiceCaptureFailure::noSoundServer;
    case OxaMicrophoneProblem::noMicrophone: return OxaVoiceCaptureFailure::noMicrophone;
    case OxaMicrophoneProblem::cannotOpen: return OxaVoiceCaptureFailure::microphoneDidNotOpen;
    case OxaMicrophoneProblem::refused: return OxaVoiceCaptureFailure::microphonePermissionRequired;
    }
    // A value outside the enumerators is reported as a missing permission, so the caller still
    // gets a failure with a heading and a text.
    return OxaVoiceCaptureFailure::microphonePermissionRequired;
}

// True for the three failures whose explanation ends in "then check again" on every platform. The
// remaining ones advise another attempt or typing, or come from the sound system, and get no
// settings offer. The platform plays no part in the answer.
bool offersSystemSettings(OxaVoiceCaptureFailure failure) {
    return failure == OxaVoiceCaptureFailure::microphonePermissionRequired ||
           failure == OxaVoiceCaptureFailure::speechRecognitionPermissionRequired ||
           failure == OxaVoiceCaptureFailure::speechRecognitionNotInstalled;
}

} // namespace oxa
