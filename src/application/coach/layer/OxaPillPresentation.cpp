/*
 * Turns the coach's state into what the pill shows and says. The mode and state word are settled
 * first, because the speaking indicator depends on the mode, and the text builders later compose
 * their sentences from the stored word and screen label. The accent color is worked out apart from
 * that, from a mode and a voice state.
 */
#include "application/coach/layer/OxaPillPresentation.h"

#include "support/RawValues.h"
#include "support/Text.h"

namespace oxa {

namespace {
// A mode added to the enum needs a row here and a larger table size.
constexpr raw::Table<OxaPillPresentation::Mode, 4> oxaPillModeTable{{
    {OxaPillPresentation::Mode::live, "live"},
    {OxaPillPresentation::Mode::connecting, "connecting"},
    {OxaPillPresentation::Mode::listen, "listen"},
    {OxaPillPresentation::Mode::silent, "silent"},
}};
constexpr std::string_view pillLabelPrefix = "OXA \u00B7 ";
} // namespace

std::string_view rawValue(OxaPillPresentation::Mode mode) { return raw::valueOf(oxaPillModeTable, mode); }

OxaPillPresentation OxaPillPresentation::make(OxaParticipationState participation,
                                              std::optional<OxaLiveStatus> liveStatus, bool isSpeaking,
                                              bool railOwnsConversation, bool hasPendingWork,
                                              std::optional<std::string> screenContextLabel) {
    OxaPillPresentation presentation;
    // Participation is read only in this branch, so a silent coach with a connecting status still
    // shows Connecting.
    if (!liveStatus) {
        const bool silent = participation == OxaParticipationState::silent;
        presentation.mode = silent ? Mode::silent : Mode::listen;
        presentation.stateName = silent ? "Silent" : "Listen";
    } else if (*liveStatus == OxaLiveStatus::connecting) {
        presentation.mode = Mode::connecting;
        presentation.stateName = "Connecting\u2026";
    } else {
        // Any status other than connecting lands here and reads as Live.
        presentation.mode = Mode::live;
        presentation.stateName = "Live";
    }
    // Needs the mode set above: in Live or while connecting the flag is dropped, whatever the
    // caller passed.
    presentation.isSpeaking = isSpeaking && (presentation.mode == Mode::listen || presentation.mode == Mode::silent);
    presentation.showsBubbleCap = !railOwnsConversation;
    presentation.hasPendingWork = hasPendingWork;
    presentation.screenContext = std::move(screenContextLabel);
    return presentation;
}

std::string OxaPillPresentation::accessibilityLabel() const {
    std::string label = std::string(pillLabelPrefix) + stateName;
    // The label is lowercased because it sits mid-sentence: "Dashboard" gives "in this dashboard".
    label += screenContext ? ", in this " + text::lowercased(*screenContext) : ", in the app conversation";
    if (hasPendingWork) label += ". OXA is still working on something";
    return label;
}

std::string OxaPillPresentation::helpText() const {
    std::string help = std::string(pillLabelPrefix) + stateName;
    if (screenContext) help += " in this " + text::lowercased(*screenContext);
    return help + " \u2014 change how you take part";
}

std::string_view OxaPillPresentation::accentColor(Mode mode, OxaVoiceVisualState voiceState) {
    constexpr std::string_view green = "#87E9A9";
    // Tested before the voice state, so a thinking or speaking voice cannot turn a connecting pill
    // amber.
    if (mode == Mode::connecting) return green;
    if (voiceState == OxaVoiceVisualState::thinking || voiceState == OxaVoiceVisualState::speaking) return "#E59A3F";
    return green;
}

} // namespace oxa
