/*
 * Chooses the words the coach views show for a given state: participation choices, read-aloud
 * buttons, push-to-talk status, screen names, message headers and panel labels. The functions keep
 * no changing state, so the same arguments give the same text. Most pick from fixed strings by
 * case, and the rest join a caller's label or shortcut into a sentence.
 */
#include "application/coach/layer/OxaLayerCopy.h"

#include "support/JsonFields.h"
#include "support/Text.h"

namespace oxa {

// The field names listed here are the JSON keys, so renaming a field changes the written form.
// OxaVerdictMark is only ever written, hence the encoder alone.
OXA_JSON_CODERS(OxaParticipationOption, state, title, description)
OXA_JSON_ENCODER(OxaVerdictMark, icon, isCorrect, accessibilityLabel)
OXA_JSON_CODERS(OxaReadAloudCopy, help, accessibilityLabel)
OXA_JSON_CODERS(OxaComposerStatus, text, isAccent)

const std::vector<OxaParticipationOption>& OxaParticipationOption::all() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers to keep.
    static const std::vector<OxaParticipationOption> options{
        {OxaParticipationState::live, "Live", "Mic on \u2014 talk to OXA and it talks back."},
        {OxaParticipationState::listen, "Listen", "Mic off \u2014 OXA still answers out loud."},
        {OxaParticipationState::silent, "Silent", "Text only \u2014 nothing is spoken."},
    };
    return options;
}

// For a transcript message. The stop text names Esc and says the audio setting is kept, because
// stopping one message does not change participation.
OxaReadAloudCopy OxaReadAloudCopy::forMessage(bool isSpeaking, bool didFail) {
    if (isSpeaking) return {"Stop OXA speaking (Esc). Your audio setting stays as it is.", "Stop OXA speaking"};
    if (didFail) return {"Audio could not play. Try again.", "Retry reading message aloud"};
    return {"Read this message aloud", "Read message aloud"};
}

// For text outside the transcript, with the same precedence as forMessage but shorter wording.
OxaReadAloudCopy OxaReadAloudCopy::forText(bool isReading, bool didFail) {
    if (isReading) return {"Stop reading", "Stop reading aloud"};
    if (didFail) return {"Audio could not play. Try again.", "Retry reading aloud"};
    return {"Read aloud", "Read aloud"};
}

// Idle gives no status at all, so the composer can show its normal state. While listening or
// finalizing, the words heard so far replace the hint: a preview of "what about" is shown as it
// is, and an empty one gives "Listening… release to send." Both are accented, while the microphone
// check is not.
std::optional<OxaComposerStatus> OxaComposerStatus::forVoiceCapture(OxaVoiceCaptureState state,
                                                                    const std::string& preview) {
    switch (state) {
    case OxaVoiceCaptureState::idle: return std::nullopt;
    case OxaVoiceCaptureState::checking: return OxaComposerStatus{"Checking microphone\u2026", false};
    case OxaVoiceCaptureState::listening:
        return OxaComposerStatus{preview.empty() ? "Listening\u2026 release to send." : preview, true};
    case OxaVoiceCaptureState::finalizing: return OxaComposerStatus{preview.empty() ? "Finishing\u2026" : preview, true};
    }
    return std::nullopt;
}

namespace OxaScreenContextLabel {

std::string_view label(const OxaSnapshotRoute& route) {
    // The detail is tried first because it is more specific than the tab: a drill opened under the
    // academy tab reads "Drill", not "Academy".
    switch (route.detail.kind) {
    case OxaRouteDetailKind::home: return "Dashboard";
    case OxaRouteDetailKind::playerProfile: return "My Profile";
    case OxaRouteDetailKind::leakDeepDive: return "Leak review";
    case OxaRouteDetailKind::review: return "Session review";
    case OxaRouteDetailKind::drill: return "Drill";
    case OxaRouteDetailKind::replay: return "Hand review";
    case OxaRouteDetailKind::lesson: return "Lesson";
    case OxaRouteDetailKind::playLibrary: return "Play";
    case OxaRouteDetailKind::playSession: return "Practice";
    case OxaRouteDetailKind::settings: return "Settings";
    // Leaves the switch rather than returning, so the tab below decides the name.
    case OxaRouteDetailKind::none: break;
    }
    switch (route.tab) {
    case OxaRouteTab::dashboard: return "Dashboard";
    case OxaRouteTab::academy: return "Academy";
    case OxaRouteTab::play: return "Play";
    case OxaRouteTab::profile: return "My Profile";
    case OxaRouteTab::settings: return "Settings";
    case OxaRouteTab::admin: return "Admin";
    }
    return "Dashboard";
}

} // namespace OxaScreenContextLabel

namespace OxaMessagePresentation {

// A spoken player message about an element labelled "Pot odds" becomes "YOU · VOICE · POT ODDS".
// An element that the lookup no longer knows adds nothing, and an empty lookup function is skipped
// rather than called.
std::string headerLabel(const OxaTranscriptMessage& message,
                        const std::function<std::optional<std::string>(const std::string&)>& elementLabel) {
    std::string header = message.role == OxaTranscriptRole::oxa ? "OXA" : "YOU";
    // The coach's own messages can have a voice origin too, since Live replies are stored that
    // way, but only the player's header says so.
    if (message.role != OxaTranscriptRole::oxa && message.origin == OxaTranscriptOrigin::voice) header += " \u00B7 VOICE";
    if (message.elementID && elementLabel)
        if (const auto label = elementLabel(*message.elementID)) header += " \u00B7 " + text::uppercased(*label);
    return header;
}

std::string displayText(const OxaTranscriptMessage& message) {
    // A finished message with no text stays empty; the ellipsis stands only for words still to
    // come.
    if (message.isStreaming && message.text.empty()) return "\u2026";
    return message.text;
}

// The mark follows the tone alone. Any tone other than positive or negative gives no mark, so
// ordinary replies show none.
std::optional<OxaVerdictMark> verdictMark(const OxaTranscriptMessage& message) {
    if (message.tone == OxaTranscriptTone::positive) return OxaVerdictMark{PresentationIcon::check, true, "Correct"};
    if (message.tone == OxaTranscriptTone::negative) return OxaVerdictMark{PresentationIcon::x, false, "Not quite"};
    return std::nullopt;
}

std::string_view discussLabel(bool isBeingDiscussed) { return isBeingDiscussed ? "Discussing" : "Discuss"; }

// Mirrors what discussing does in the layer: it tries to open Live when that is available and
// otherwise sends a text turn.
std::string_view discussHelp(bool isLiveAvailable) {
    return isLiveAvailable ? "Open the microphone for a live conversation about this message."
                           : "Continue discussing this message in the conversation.";
}

} // namespace OxaMessagePresentation

namespace OxaLayerCopy {

std::string title(std::string_view context) { return "OXA \u00B7 " + std::string(context); }
std::string askAbout(std::string_view label) { return "Ask OXA about " + std::string(label); }
std::string_view muteListening(bool isMuted) { return isMuted ? "Resume listening" : "Mute listening"; }
std::string_view panelToggleLabel(bool isPresented) {
    return isPresented ? "Close OXA conversation" : "Open OXA conversation";
}
// For a closed panel and "Ctrl+K" this gives "Open the OXA conversation (Ctrl+K)".
std::string panelToggleHelp(bool isPresented, std::string_view shortcut) {
    return std::string(isPresented ? "Close" : "Open") + " the OXA conversation (" + std::string(shortcut) + ")";
}

} // namespace OxaLayerCopy

} // namespace oxa
