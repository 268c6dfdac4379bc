/*
 * Turns a microphone problem into the heading and sentence shown to the player. Both functions
 * give empty text for a refusal, so the caller supplies its own words in that case.
 */
#include "application/coach/voice/OxaMicrophoneCheck.h"

namespace oxa::OxaSoundCopy {

std::string_view title(OxaMicrophoneProblem problem) {
    switch (problem) {
    case OxaMicrophoneProblem::noSoundServer: return "No sound server";
    case OxaMicrophoneProblem::noMicrophone: return "No microphone found";
    case OxaMicrophoneProblem::cannotOpen: return "Microphone didn\u2019t open";
    case OxaMicrophoneProblem::refused: return {};
    }
    return {};
}

std::string message(OxaMicrophoneProblem problem, const std::string& microphoneName, std::string_view retry) {
    // The shared ending of the sentences: a `retry` of "choose Live again" gives ", then choose
    // Live again." The sentence parts before it therefore carry no full stop of their own.
    const std::string then = ", then " + std::string(retry) + ".";
    switch (problem) {
    case OxaMicrophoneProblem::noSoundServer:
        return "No sound server is running, so OXAPoker can\u2019t reach a microphone. " + std::string(startSoundService) +
               then;
    case OxaMicrophoneProblem::noMicrophone:
        return "No microphone was found. Connect a microphone or switch one on in your sound settings" + then;
    case OxaMicrophoneProblem::cannotOpen: {
        // Without a name the sentence starts with plain "The microphone", so no empty quotation
        // marks appear.
        const std::string named = microphoneName.empty() ? "The microphone" : "The microphone \u201C" + microphoneName + "\u201D";
        return named + " could not be opened. Close any other program that is using it, or choose another microphone "
                       "in Settings" + then;
    }
    case OxaMicrophoneProblem::refused: return {};
    }
    return {};
}

} // namespace oxa::OxaSoundCopy
