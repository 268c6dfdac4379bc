#pragma once

#include "application/coach/channel/OxaTranscriptEntry.h"
#include "application/coach/contract/OxaPlayerNotice.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/contract/OxaScreenSnapshot.h"
#include "application/coach/contract/OxaParticipationChangeTrigger.h"
#include "application/coach/live/OxaLiveClientMessage.h"
#include "application/coach/live/OxaLiveServerMessage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace oxa {

// The screen as a push over the live channel carries it: the snapshot, and the scope start when
// the activity's delivery-only mode changed since the last one sent.
struct OxaLiveScreen {
    OxaScreenSnapshot snapshot;
    std::optional<OxaScopeStart> scopeStart;
};

// How a Live ended, for the layer to settle: the participation it leaves to and why, and, when
// Live was on, the end's telemetry.
struct OxaLiveEnding {
    struct Report {
        std::string reason;
        int64_t seconds = 0;
    };
    OxaParticipationState resting = OxaParticipationState::listen;
    OxaParticipationChangeTrigger trigger = OxaParticipationChangeTrigger::player;
    std::optional<Report> report;
};

// What Live asks of the coach layer that holds it: the layer's published state, the screen as
// the coach sees it, and the conversation's side of Live's frames and ends. Live keeps its own
// state (the channel, the call, its turns, how it ends) and reaches the layer only through this.
class OxaLiveSessionHost {
public:
    virtual ~OxaLiveSessionHost() = default;

    // Runs `change` as one change of the layer's published state, announced before and after.
    virtual void publishChange(const std::function<void()>& change) = 0;
    virtual OxaParticipationState participation() const = 0;
    // Shows `state` without saving or reporting it: Live's own participation while it runs.
    virtual void showParticipation(OxaParticipationState state) = 0;
    virtual void showNotice(OxaPlayerNotice notice) = 0;
    // The call's levels for the waveform: the microphone's and the coach's.
    virtual void showLevels(double input, double output) = 0;

    // Telemetry.
    virtual void reportParticipationChange(OxaParticipationState previous, OxaParticipationState current,
                                           OxaParticipationChangeTrigger trigger) = 0;
    virtual void reportLiveStarted() = 0;

    // What gives way to Live as it starts: a memory turn, dictation, the message read aloud.
    virtual void cancelDreamerTurn() = 0;
    virtual void cancelVoiceCapture() = 0;
    virtual void forgetSpeakingMessage() = 0;

    // "live_start" with the screen, the scope start and the transcript's tail.
    virtual OxaLiveStartMessage makeLiveStartMessage(std::optional<std::string> discussMessageID) = 0;
    virtual OxaLiveScreen currentScreen() = 0;

    // The conversation's frames of the live channel: the scope, the transcript's deltas and
    // boundaries, highlights and background results. Live handles the rest itself.
    virtual void receiveConversationFrame(const OxaLiveServerMessage& message) = 0;
    // An activity's turn ended without the coach's words: its own line is posted instead.
    virtual void deliverActivityFallback(const OxaTurnInput& input) = 0;

    // Live has ended: the message it discussed is no longer under discussion, the levels fall
    // to zero, what still streams is interrupted, the end is reported (when Live was on) and the
    // participation it leaves to is saved and reported.
    virtual void settleAfterLive(const OxaLiveEnding& ending) = 0;
    // The line that says why Live ended, read aloud when the player listens.
    virtual void postLiveEndLine(const std::string& text) = 0;
    // Live runs again after the hero changed: the coach says whose hands it now looks at.
    virtual void announceNewHeroScope() = 0;
};

} // namespace oxa
