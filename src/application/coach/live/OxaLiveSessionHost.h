#pragma once

#include "application/coach/channel/OxaTranscriptEntry.h"
#include "application/coach/contract/OxaPlayerNotice.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/contract/OxaScreenSnapshot.h"
#include "application/coach/contract/OxaParticipationChangeTrigger.h"
#include "application/coach/live/OxaLiveClientMessage.h"
#include "application/coach/live/OxaLiveServerMessage.h"
#include "application/coach/voice/OxaVoiceLevelModel.h"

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
    // The participation Live leaves to, saved and reported.
    virtual void applyParticipation(OxaParticipationState state, OxaParticipationChangeTrigger trigger) = 0;
    virtual void showNotice(OxaPlayerNotice notice) = 0;
    virtual OxaVoiceLevelModel& levels() = 0;

    // Telemetry.
    virtual void reportParticipationChange(OxaParticipationState previous, OxaParticipationState current,
                                           OxaParticipationChangeTrigger trigger) = 0;
    virtual void reportLiveStarted() = 0;
    virtual void reportLiveEnded(const std::string& reason, int64_t seconds) = 0;

    // What gives way to Live as it starts: a memory turn, dictation, the message read aloud.
    virtual void cancelDreamerTurn() = 0;
    virtual void cancelVoiceCapture() = 0;
    virtual void forgetSpeakingMessage() = 0;
    // Live has ended: the message it discussed is no longer under discussion.
    virtual void forgetDiscussedMessage() = 0;

    // "live_start" with the screen, the scope start and the transcript's tail.
    virtual OxaLiveStartMessage makeLiveStartMessage(std::optional<std::string> discussMessageID) = 0;
    virtual OxaLiveScreen currentScreen() = 0;

    // The conversation's side of the live channel's frames.
    virtual void applyScopeMessage(const std::string& scopeID, OxaScopeReason reason) = 0;
    virtual void handleHighlight(const OxaHighlightMessage& highlight) = 0;
    virtual void clearHighlight() = 0;
    virtual void handleBackgroundResult(const OxaBackgroundResultMessage& message) = 0;
    virtual void handleTranscriptDelta(const OxaTranscriptDeltaMessage& delta) = 0;
    virtual void handleMessageBoundary(const OxaMessageBoundaryMessage& boundary) = 0;
    // An activity's turn ended without the coach's words: its own line is posted instead.
    virtual void deliverActivityFallback(const OxaTurnInput& input) = 0;

    // Marks what still streams (of `role`, or of anyone) interrupted.
    virtual void interruptStreamingMessages(std::optional<OxaTranscriptRole> role) = 0;
    // The line that says why Live ended, read aloud when the player listens.
    virtual void postLiveEndLine(const std::string& text) = 0;
    // Live runs again after the hero changed: the coach says whose hands it now looks at.
    virtual void announceNewHeroScope() = 0;
};

} // namespace oxa
