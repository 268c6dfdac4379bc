/*
 * Gives each kind of transport error the fixed text that its what() returns; the status code is
 * stored beside the kind and does not enter the text.
 */
#include "application/coach/live/OxaLiveAudioTransporting.h"

namespace oxa {
namespace {

const char* liveAudioTransportErrorText(OxaLiveAudioTransportError::Kind kind) {
    switch (kind) {
    case OxaLiveAudioTransportError::Kind::callRejected: return "The live call was rejected.";
    case OxaLiveAudioTransportError::Kind::peerConnectionUnavailable: return "The live call could not be set up.";
    case OxaLiveAudioTransportError::Kind::offerFailed: return "The live call's offer could not be made.";
    case OxaLiveAudioTransportError::Kind::emptyAnswer: return "The live call's answer was empty.";
    case OxaLiveAudioTransportError::Kind::closed: return "The live call is closed.";
    case OxaLiveAudioTransportError::Kind::insecureCallURL: return "The live call's address is not secure.";
    }
    // Every named kind returns above, so only a value outside the enumeration gets here. Without a
    // default label, a compiler that warns about unhandled cases can point out a newly added kind.
    return "The live call failed.";
}

} // namespace

OxaLiveAudioTransportError::OxaLiveAudioTransportError(Kind kind, int statusCode)
    : std::runtime_error(liveAudioTransportErrorText(kind)), kind_(kind), statusCode_(statusCode) {}

} // namespace oxa
