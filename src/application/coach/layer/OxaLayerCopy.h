#pragma once

#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/contract/OxaSnapshotRoute.h"
#include "application/coach/channel/OxaTranscriptStore.h"
#include "application/coach/voice/OxaVoiceCaptureState.h"
#include "application/presentation/PresentationIcon.h"
#include "support/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One choice of the participation popover.
struct OxaParticipationOption {
    OxaParticipationState state = OxaParticipationState::listen;
    std::string title;
    std::string description;

    // Live, Listen, Silent, in the popover's order.
    static const std::vector<OxaParticipationOption>& all();
    static constexpr std::string_view liveUnavailableFallback = "Live conversation is turned off in Settings.";

    friend bool operator==(const OxaParticipationOption&, const OxaParticipationOption&) = default;
};
void to_json(Json& json, const OxaParticipationOption& option);
void from_json(const Json& json, OxaParticipationOption& option);

// The mark of a coach message that judged the player's answer.
struct OxaVerdictMark {
    PresentationIcon icon = PresentationIcon::check;
    bool isCorrect = false;
    std::string accessibilityLabel;

    friend bool operator==(const OxaVerdictMark&, const OxaVerdictMark&) = default;
};
void to_json(Json& json, const OxaVerdictMark& mark);

// The read-aloud button's texts.
struct OxaReadAloudCopy {
    std::string help;
    std::string accessibilityLabel;

    // The speaking state wins over a failed one.
    static OxaReadAloudCopy forMessage(bool isSpeaking, bool didFail);
    static OxaReadAloudCopy forText(bool isReading, bool didFail);

    friend bool operator==(const OxaReadAloudCopy&, const OxaReadAloudCopy&) = default;
};
void to_json(Json& json, const OxaReadAloudCopy& copy);
void from_json(const Json& json, OxaReadAloudCopy& copy);

// What the composer shows while push-to-talk runs.
struct OxaComposerStatus {
    std::string text;
    bool isAccent = false;

    static std::optional<OxaComposerStatus> forVoiceCapture(OxaVoiceCaptureState state, const std::string& preview);

    friend bool operator==(const OxaComposerStatus&, const OxaComposerStatus&) = default;
};
void to_json(Json& json, const OxaComposerStatus& status);
void from_json(const Json& json, OxaComposerStatus& status);

// The short name of the screen the coach sees, by the route's detail (the tab's name when there
// is none); the overlay plays no part.
namespace OxaScreenContextLabel {
std::string_view label(const OxaSnapshotRoute& route);
} // namespace OxaScreenContextLabel

// How a transcript message is shown.
namespace OxaMessagePresentation {
inline constexpr std::string_view discussingBadge = "Discussing";
inline constexpr std::string_view discussAccessibilityLabel = "Discuss this message with OXA";
inline constexpr std::string_view interruptedBadge = "Interrupted";
inline constexpr std::string_view interruptedAccessibilityLabel = "This message was interrupted";

// "OXA", or "YOU" (and "VOICE"), then the element's label upper-cased, joined with " · ".
std::string headerLabel(const OxaTranscriptMessage& message,
                        const std::function<std::optional<std::string>(const std::string&)>& elementLabel);
// "…" while a streaming message has no text yet.
std::string displayText(const OxaTranscriptMessage& message);
std::optional<OxaVerdictMark> verdictMark(const OxaTranscriptMessage& message);
std::string_view discussLabel(bool isBeingDiscussed);
std::string_view discussHelp(bool isLiveAvailable);
} // namespace OxaMessagePresentation

namespace OxaStopSpeakingCopy {
inline constexpr std::string_view title = "Stop";
inline constexpr std::string_view accessibilityLabel = "Stop OXA speaking";
inline constexpr std::string_view help = "Stop OXA speaking (Esc). Your audio setting stays as it is.";
} // namespace OxaStopSpeakingCopy

// The coach views' fixed texts.
namespace OxaLayerCopy {
inline constexpr std::string_view coachName = "OXA";
inline constexpr std::string_view helpTitle = "OXA Help";
inline constexpr std::string_view conversationTitle = "OXA conversation";
inline constexpr std::string_view connecting = "Connecting\u2026";
inline constexpr std::string_view connectingToCoach = "Connecting to OXA";
inline constexpr std::string_view backgroundWorkNotice =
    "OXA is still working on something and will add it to the conversation.";
inline constexpr std::string_view leaveLive = "Leave Live";
inline constexpr std::string_view emptyPrompt = "Ask anything about what you\u2019re doing.";
inline constexpr std::string_view spotPrompt = "Ask about this spot \u2014 or just talk.";
inline constexpr std::string_view elementQuestionHint = "Choose Explain this, or ask your own question below.";
inline constexpr std::string_view explainThis = "Explain this";
inline constexpr std::string_view latestMessage = "Latest message";
inline constexpr std::string_view thinking = "OXA is thinking";
inline constexpr std::string_view conversationWidth = "Conversation width";
inline constexpr std::string_view composerPlaceholder = "Message OXA\u2026";
inline constexpr std::string_view askAboutPlaceholder = "Ask about\u2026";
inline constexpr std::string_view sendMessage = "Send message";
inline constexpr std::string_view hold = "Hold";
inline constexpr std::string_view holdToTalk = "Hold to talk";
inline constexpr std::string_view holdToTalkHelp = "Hold while speaking, then release to send.";
inline constexpr std::string_view dismiss = "Dismiss";
inline constexpr std::string_view dismissNotice = "Dismiss notice";
inline constexpr std::string_view checkAgain = "Check again";
inline constexpr std::string_view openSystemSettings = "Open System Settings";
// The thinking bubble's text, and a streaming reply's until its first word.
inline constexpr std::string_view pendingReply = "\u2026";
inline constexpr std::string_view messageCoach = "Message OXA";
inline constexpr std::string_view participationTitle = "How OXA takes part";
// Said in the conversation when the coach's highlight cannot be shown: what it pointed at changed
// before it could be ringed, or is not on the screen at all.
inline constexpr std::string_view highlightScreenChanged =
    "OXA couldn\u2019t point at it: the screen changed first. Ask again to see it.";
inline constexpr std::string_view highlightNotOnScreen = "OXA couldn\u2019t point at it: it isn\u2019t on this screen.";

std::string title(std::string_view context);
std::string askAbout(std::string_view label);
std::string_view muteListening(bool isMuted);
std::string_view panelToggleLabel(bool isPresented);
// The shortcut's text comes from the platform's wording ("Ctrl+K" here).
std::string panelToggleHelp(bool isPresented, std::string_view shortcut);
} // namespace OxaLayerCopy

} // namespace oxa
