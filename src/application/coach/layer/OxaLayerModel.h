#pragma once

#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaActivityNarrating.h"
#include "application/coach/layer/OxaDailyGreeting.h"
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/contract/OxaHighlightController.h"
#include "application/coach/layer/OxaLayerCopy.h"
#include "application/coach/layer/OxaLayerDependencies.h"
#include "application/coach/layer/OxaLayerToolServer.h"
#include "application/coach/live/OxaLiveSession.h"
#include "application/coach/perception/OxaScreenReading.h"
#include "application/coach/channel/OxaOperationJournal.h"
#include "application/coach/contract/OxaParticipationChangeTrigger.h"
#include "application/coach/contract/OxaPlayerNotice.h"
#include "application/coach/contract/OxaSnapshotBuilder.h"
#include "application/coach/channel/OxaTranscriptStore.h"
#include "application/coach/channel/OxaTurnStreamClient.h"
#include "application/coach/voice/OxaVoiceCaptureState.h"
#include "application/coach/voice/OxaVoiceCapturing.h"
#include "application/coach/voice/OxaVoiceLevelModel.h"
#include "application/coach/voice/OxaVoiceVisualState.h"
#include "application/session/SessionTask.h"
#endif

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// The reset a turn announces to the coach service.
enum class OxaScopeResetReason { heroChange, memoryClear, signOut };
// "hero_change", "memory_clear", "sign_out".
std::string_view rawValue(OxaScopeResetReason reason);

// Telemetry hooks of the layer; each may be empty.
struct OxaLayerEvents {
    std::function<void(OxaTurnKind, OxaParticipationState)> messageSent;
    std::function<void(OxaParticipationState, int64_t milliseconds, std::optional<std::string> endReason)> replyReceived;
    std::function<void(int elementCount)> highlightShown;
    std::function<void(OxaParticipationState previous, OxaParticipationState current, OxaParticipationChangeTrigger)>
        participationChanged;
    std::function<void()> liveStarted;
    std::function<void(std::string reason, int64_t seconds)> liveEnded;
};

// The activity (and step) a coach reply belongs to.
struct AutomaticTurnOwner {
    std::string activityID;
    std::optional<std::string> stepID;

    friend bool operator==(const AutomaticTurnOwner&, const AutomaticTurnOwner&) = default;
};

// Where a memory (dreamer) request waits for its reply text; resumed exactly once.
class OxaDreamerContinuation {
public:
    void resume(std::string text);
    bool isResumed() const { return done_->isFinished(); }
    QCoro::Task<std::string> result();

private:
    std::shared_ptr<SessionTask> done_ = std::make_shared<SessionTask>();
    std::string text_;
};

// The coach as the rest of the application sees it, one per signed-in account: participation,
// the turn in flight and its streamed reply, notices, highlights, activity narration and the
// conversation's scope. Every published field is assigned through one setter that calls
// `onWillChange`, assigns, calls `onChange` and emits `changed`, with no equality check, so
// the views rebuild after each assignment. Tasks hold the layer by a guarded pointer and
// re-check it after every wait. Live runs in an `OxaLiveSession` of its own, which owns Live's
// state and reaches the layer only as its host. Main thread only; nothing here throws.
class OxaLayerModel final : public QObject,
                            public OxaActivityNarrating,
                            public OxaScreenReading,
                            private OxaLiveSessionHost {
    Q_OBJECT

public:
    static constexpr size_t transcriptTailLimit = 24;
    static constexpr size_t maxTurnTextLength = 4000;
    static constexpr const char* zeroManifestHash = "0000000000000000000000000000000000000000000000000000000000000000";

    // What the layer keeps of a text-channel turn in flight.
    struct ActiveTurn {
        std::string turnID;
        OxaTurnInput input;
        std::optional<std::string> activityID;
        Date startedAt;
        std::optional<std::string> messageID;
        bool speaks = false;
        bool rendersReply = true;
        std::shared_ptr<OxaDreamerContinuation> dreamerContinuation;
        bool replyInterrupted = false;
        bool deliveryOnly = false;
    };

    explicit OxaLayerModel(OxaLayerDependencies dependencies, QObject* parent = nullptr);
    ~OxaLayerModel() override;

    std::function<void()> onConversationTurnCompleted;
    std::function<void(OxaTranscriptResetReason)> onConversationReset;
    std::function<void()> onWillChange;
    std::function<void()> onChange;
    OxaLayerEvents events;

    // Published state.
    OxaParticipationState participation() const override { return participation_; }
    const std::optional<OxaLiveStatus>& liveStatus() const { return live_->status(); }
    bool isLiveMuted() const { return live_->isMuted(); }
    bool isActing() const { return isActing_; }
    bool isThinking() const { return isThinking_; }
    const std::optional<std::string>& speakingMessageID() const { return speakingMessageID_; }
    const std::optional<std::string>& readAloudFailedMessageID() const { return readAloudFailedMessageID_; }
    const std::optional<std::string>& readingTextID() const { return readingTextID_; }
    const std::optional<std::string>& readTextFailedID() const { return readTextFailedID_; }
    // Why the last reading aloud failed, as its notice says; shown beside the failed text too.
    const std::optional<OxaPlayerNotice>& readAloudFailure() const { return readAloudFailure_; }
    bool hasPendingBackgroundWork() const { return hasPendingBackgroundWork_; }
    bool isPanelPresented() const { return isPanelPresented_; }
    const std::optional<OxaElementQuestionFocus>& elementQuestion() const { return elementQuestion_; }
    bool railOwnsConversation() const { return railOwnsConversation_; }
    const std::optional<std::string>& conversationFocusToken() const { return conversationFocusToken_; }
    OxaVoiceCaptureState voiceCaptureState() const { return voiceCaptureState_; }
    const std::string& voiceCapturePreview() const { return voiceCapturePreview_; }
    const std::optional<OxaPlayerNotice>& notice() const { return notice_; }
    const std::optional<std::string>& discussingMessageID() const { return discussingMessageID_; }
    const std::optional<OxaVoiceCaptureFailure>& voiceCaptureFailure() const { return voiceCaptureFailure_; }

    // Owned parts.
    OxaTranscriptStore& transcript() { return *transcript_; }
    const OxaTranscriptStore& transcript() const { return *transcript_; }
    OxaElementRegistry& registry() { return *registry_; }
    OxaHighlightController& highlights() { return *highlights_; }
    OxaSnapshotBuilder& snapshotBuilder() { return *snapshotBuilder_; }
    OxaOperationJournal& journal() { return *journal_; }
    OxaDeviceSessionStore& deviceSession() { return *dependencies_.deviceSessionStore; }
    const OxaLayerDependencies& dependencies() const { return dependencies_; }
    const OxaGreetingMarkers& greetingMarkers() const { return greetingMarkers_; }
    const std::shared_ptr<OxaToolExchange>& exchange() const { return exchange_; }
    const std::shared_ptr<OxaLayerToolServer>& toolServer() const { return toolServer_; }
    OxaTurnStreamClient& turnClient() { return *turnClient_; }
    OxaSpeechQueueing& speech() { return *dependencies_.speech; }
    // Audio levels for the waveform, for the layer's whole life.
    OxaVoiceLevelModel& levels() { return levels_; }
    const OxaVoiceLevelModel& levels() const { return levels_; }
    const std::optional<ActiveTurn>& activeTurn() const { return activeTurn_; }
    const std::optional<std::string>& currentScopeID() const { return currentScopeID_; }
    bool needsScopeStart() const { return needsScopeStart_; }
    const std::optional<OxaScopeResetReason>& pendingScopeReset() const { return pendingScopeReset_; }
    const std::set<std::string>& memoryExcludedMessageIDs() const { return memoryExcludedMessageIDs_; }
    const std::map<std::string, AutomaticTurnOwner>& automaticReplyActivities() const {
        return automaticReplyActivities_;
    }
    const std::optional<std::string>& memorySynthesisRequestID() const { return memorySynthesisRequestID_; }

    // Derived state.
    bool isSpeaking() const;
    bool isLiveAvailable() const;
    std::optional<std::string> liveUnavailableReason() const;
    bool isLiveOn() const { return live_->isOn(); }
    bool isLiveConnecting() const { return liveStatus() == OxaLiveStatus::connecting; }
    // The live channel is open, the call is set and the start is over.
    bool isLiveAudioReady() const { return live_->isAudioReady(); }
    std::optional<std::string> liveStatusLabel() const;
    // What the voice visuals show; the first rule that holds wins.
    OxaVoiceVisualState voiceVisualState() const;
    bool isPushToTalkEnabled() const;
    std::optional<std::string> currentActivityID() const;
    bool isDeliveryOnlyActivity() const override;
    bool isSpeakingMessage(const std::string& messageID) const { return speakingMessageID_ == messageID; }
    bool isReadingText(const std::string& textID) const { return readingTextID_ == textID; }
    std::vector<OxaTranscriptMessage> messages(const OxaTranscriptFilter& filter) const;

    // Presentation.
    std::optional<std::string> elementLabel(const std::string& elementID) const;
    static std::optional<std::string> latestCoachMessageID(const std::vector<OxaTranscriptMessage>& messages);
    static std::vector<std::string> latestFollowUps(const std::vector<OxaTranscriptMessage>& messages);
    // Whether the conversation showing `messages` (the thread `filter` selects) shows the thinking
    // bubble: only while the turn in flight will draw its reply in that thread, so a background
    // memory turn, which draws none, or a reply bound for another thread never leaves an empty
    // bubble behind.
    bool showsThinkingBubble(const OxaTranscriptFilter& filter, const std::vector<OxaTranscriptMessage>& messages) const;
    bool isConversationHidden() const { return !isPanelPresented_ && !railOwnsConversation_; }
    bool hasNoMessagesAboutElement(const std::string& elementID) const;
    std::optional<OxaComposerStatus> composerStatus() const;
    // Whether a notice or card on screen already says what `failure` says: that notice, or one of
    // the same cause (no sound server), which the failures of every voice action share. A failed
    // reply's own line shows only while none does.
    bool isToldOnScreen(const OxaPlayerNotice& failure) const;
    // A finished, non-blank coach message outside a live conversation.
    bool canReadAloud(const OxaTranscriptMessage& message) const;
    bool canStartVoiceCapture() const;

    // Panel, rail and notice.
    void presentPanel();
    void dismissPanel();
    void togglePanel();
    void focusConversation();
    void openElementQuestion(OxaElementQuestionFocus focus);
    void closeElementQuestion();
    void takeConversationIntoRail();
    void releaseConversationFromRail();
    void dismissNotice();
    void clearHighlight();
    void clearHighlightAndPushSnapshot();

    // Participation and Live.
    void setParticipation(OxaParticipationState state);
    void applyParticipation(OxaParticipationState state, OxaParticipationChangeTrigger trigger);
    // True when Live runs with its audio ready.
    QCoro::Task<bool> ensureLiveStarted(std::optional<std::string> discussMessageID = std::nullopt) {
        return live_->ensureStarted(std::move(discussMessageID));
    }
    void muteLive() { live_->mute(); }
    void unmuteLive() { live_->unmute(); }
    void toggleLiveMute();
    void stop();

    // The screen as the coach sees it, pushed over the live channel 0.05 s after the last change.
    void scheduleSnapshotPush() { live_->scheduleSnapshotPush(); }
    void pushSnapshot() { live_->pushSnapshot(); }

    // What Live holds.
    const std::shared_ptr<OxaLiveStreamClient>& liveClient() const { return live_->client(); }
    const std::shared_ptr<OxaLiveAudioTransporting>& liveTransport() const { return live_->transport(); }
    const std::vector<OxaTurnMessage>& queuedLiveTurns() const { return live_->queuedTurns(); }
    const std::set<std::string>& pendingLiveTurnIDs() const { return live_->pendingTurnIDs(); }
    bool isLiveStarting() const { return live_->isStarting(); }

    // Reading aloud on request: a transcript message, or any text under an id of the host's.
    void toggleMessageReadAloud(const std::string& messageID);
    void toggleReadAloud(const std::string& text, const std::string& textID);
    // Reads a screen text now, under the utterance id "text:" + its id.
    void readTextAloud(const std::string& textID, const std::string& text);

    // Push-to-talk dictation through the voice capture port.
    void startVoiceCapture();
    void finishVoiceCapture();
    void cancelVoiceCapture() override;
    void retryVoiceCapture();
    // Puts the failure's card away without trying again.
    void dismissVoiceCaptureFailure();
    // The quick-voice hotkey: held, it opens the conversation (unless the panel or the rail
    // shows it) and dictates; let go, the dictation is sent.
    void beginQuickVoice();
    void endQuickVoice();

    // Turns.
    void sendText(const std::string& text);
    void submitVoiceText(const std::string& text);
    void submitText(const std::string& text, OxaTurnKind kind);
    void askAboutElement(const std::string& text, const std::string& elementID);
    void explainElement(const std::string& elementID, const std::string& label);
    void submitTurn(const OxaTurnInput& input, const std::optional<std::string>& playerText, OxaTranscriptOrigin origin,
                    const std::optional<std::string>& elementID,
                    std::shared_ptr<OxaDreamerContinuation> continuation = nullptr);
    OxaTurnMessage makeTurnMessage(const OxaTurnInput& input);
    void cancelDreamerTurn() override;
    // Cuts off the turn in flight, whatever its kind: the client's turn is cancelled and the
    // layer's active turn ends as cancelled. Nothing when no turn is active.
    void cancelActiveTurn();
    // The reply of a memory turn, or an empty text when the turn cannot run now, fails or is
    // cancelled (through `cancellation`).
    QCoro::Task<std::string> submitDreamer(OxaJSONValue payload, OxaCancellation cancellation = {});
    std::vector<std::string> recentLines(size_t limit, std::optional<Date> since = std::nullopt) const;
    void discussMessage(const std::string& messageID);

    // Replies of the text channel.
    void turnStreamDidReceive(const OxaTurnServerMessage& message);
    void turnStreamWillResubmit(const std::string& turnID);
    void turnStreamDidFinish(const std::string& turnID, const OxaTurnCompletion& completion);
    void applyScopeMessage(const std::string& scopeID, OxaScopeReason reason);
    void handleBackgroundResult(const OxaBackgroundResultMessage& message);
    void deliverActivityFallback(const OxaTurnInput& input) override;
    // Reads a transcript message aloud now.
    void speakMessage(const std::string& messageID, const std::string& text);

    // Activity narration.
    void narrate(const OxaAuthoredLine& line) override;
    void introduceActivity(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload) override;
    void giveCheckFeedback(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                           const std::optional<OxaAuthoredLine>& line) override;
    void completeActivity(OxaActivityKind kind, const std::string& activityID, const std::optional<std::string>& stepID,
                          const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                          const std::optional<OxaAuthoredLine>& line) override;
    void endActivity(const std::string& activityID, const std::optional<std::string>& stepID) override;
    using OxaActivityNarrating::endActivity;
    void raiseActivityTurn(OxaTurnKind kind, OxaActivityKind activityKind, const std::string& activityID,
                           const std::optional<std::string>& stepID, const std::string& attemptKey,
                           const std::optional<OxaJSONValue>& payload, const std::optional<OxaAuthoredLine>& line);
    void postAuthoredLine(const std::string& text, const std::string& dedupeKey, std::optional<OxaTranscriptTone> tone,
                          const std::optional<std::string>& activityID, const std::optional<std::string>& stepID);
    // Stops a narration turn, and its reading aloud, about an activity that has ended.
    void cancelNarration(const std::string& activityID) { endActivity(activityID); }
    void resetScope(OxaTranscriptResetReason reason);
    void requestScopeStart() { needsScopeStart_ = true; }

    // The coach's tools.
    OxaJSONValue readScreen() override;
    QCoro::Task<OxaActivationResult> activateElement(std::string elementID, int64_t registryVersion);

Q_SIGNALS:
    void changed();

private:
    class TurnDelegate;

    // The one way a published field changes: announced before and after, with no equality check.
    template <class T, class V>
    void publish(T& field, V&& value) {
        publishChange([&] { field = std::forward<V>(value); });
    }

    // Live's host: what the live session asks of the layer.
    void publishChange(const std::function<void()>& change) override;
    void showParticipation(OxaParticipationState state) override { publish(participation_, state); }
    void showNotice(OxaPlayerNotice notice) override;
    void reportParticipationChange(OxaParticipationState previous, OxaParticipationState current,
                                   OxaParticipationChangeTrigger trigger) override;
    void showLevels(double input, double output) override;
    void reportLiveStarted() override;
    void forgetSpeakingMessage() override { publish(speakingMessageID_, std::nullopt); }
    OxaLiveStartMessage makeLiveStartMessage(std::optional<std::string> discussMessageID) override;
    OxaLiveScreen currentScreen() override;
    void receiveConversationFrame(const OxaLiveServerMessage& message) override;
    void settleAfterLive(const OxaLiveEnding& ending) override;
    void postLiveEndLine(const std::string& text) override;
    void announceNewHeroScope() override;

    // The conversation's side of the channels' frames.
    void handleHighlight(const OxaHighlightMessage& highlight);
    void handleTranscriptDelta(const OxaTranscriptDeltaMessage& delta);
    void handleMessageBoundary(const OxaMessageBoundaryMessage& boundary);
    // Marks what still streams (of `role`, or of anyone) interrupted.
    void interruptStreamingMessages(std::optional<OxaTranscriptRole> role);

    OxaSnapshotInputs currentInputs() const { return dependencies_.snapshotInputs(); }
    OxaTurnMessage makeTurnMessage(const OxaTurnInput& input, const OxaSnapshotInputs& inputs);
    // The daily greeting's context now; its day markers are saved when they change.
    std::optional<OxaPersonalContext> evaluatePersonalContext();
    // Sixty-four "0" when the manifest cannot be written.
    std::string currentManifestHash() const;
    void finishActiveTurnCancelled();
    void stopSpeech();
    void handleReplyDelta(const OxaReplyDeltaMessage& delta);
    void handleReplyDone(const OxaReplyDoneMessage& done);
    void handleError(const OxaErrorMessage& error);
    void beginReplySpeech(const std::string& messageID);
    void replySpeechStarted(const std::string& messageID);
    void replySpeechEnded(const std::string& messageID, OxaSpeechEnd end);
    void textSpeechEnded(const std::string& textID, OxaSpeechEnd end);
    // Says why a reading failed, once the sound server has been asked: under the message that
    // failed (a text's own line says it for a text), and in the coach's notice, once for as long
    // as the sound stays as it is. A reading the coach started by itself that fails as the one
    // before says nothing more; one the player asked for is answered where the player looks.
    static QCoro::Task<void> explainReadAloudFailure(QPointer<OxaLayerModel> self,
                                                     std::optional<std::string> messageID, bool askedByThePlayer);
    void connectVoiceCapture();
    void voicePermissionsChanged(const OxaVoiceCapturePermissions& permissions);
    void voiceLevelChanged(double level);
    void voiceTranscriptChanged(const std::string& transcript);
    void voiceCaptureCompleted(const OxaVoiceCaptureResult& result);
    void voiceCaptureFailed(OxaVoiceCaptureFailure failure);
    // The capture is over: no state, no preview, no microphone level.
    void endVoiceCapture();
    void beginDreamerTurn(OxaJSONValue payload, std::shared_ptr<OxaDreamerContinuation> continuation);
    static QCoro::Task<void> runTextTurn(QPointer<OxaLayerModel> layer, OxaTurnMessage message);
    static QCoro::Task<void> discussWhenLiveDeclines(QPointer<OxaLayerModel> layer, std::string messageID);


    OxaLayerDependencies dependencies_;

    OxaParticipationState participation_ = OxaParticipationState::listen;
    bool isActing_ = false;
    bool isThinking_ = false;
    std::optional<std::string> speakingMessageID_;
    std::optional<std::string> readAloudFailedMessageID_;
    std::optional<std::string> readingTextID_;
    std::optional<std::string> readTextFailedID_;
    std::optional<OxaPlayerNotice> readAloudFailure_;
    // What the notice last said of a failed reading, until a reading plays out: the sound's state
    // the player has been told. A failure that says the same is not told again.
    std::optional<OxaPlayerNotice> toldReadAloudFailure_;
    // The message the player last asked to hear.
    std::optional<std::string> askedReadingMessageID_;
    bool hasPendingBackgroundWork_ = false;
    bool isPanelPresented_ = false;
    std::optional<OxaElementQuestionFocus> elementQuestion_;
    bool railOwnsConversation_ = false;
    std::optional<std::string> conversationFocusToken_;
    OxaVoiceCaptureState voiceCaptureState_ = OxaVoiceCaptureState::idle;
    std::string voiceCapturePreview_;
    std::optional<OxaPlayerNotice> notice_;
    std::optional<std::string> discussingMessageID_;
    std::optional<OxaVoiceCaptureFailure> voiceCaptureFailure_;
    OxaVoiceLevelModel levels_;

    std::unique_ptr<OxaTranscriptStore> transcript_;
    // The registry outlives the controller and the builder that refer to it.
    std::unique_ptr<OxaElementRegistry> registry_;
    std::unique_ptr<OxaHighlightController> highlights_;
    std::unique_ptr<OxaSnapshotBuilder> snapshotBuilder_;
    std::shared_ptr<OxaOperationJournal> journal_;
    OxaGreetingMarkers greetingMarkers_;
    std::shared_ptr<OxaLayerToolServer> toolServer_;
    std::shared_ptr<OxaToolExchange> exchange_;
    std::shared_ptr<TurnDelegate> turnDelegate_;
    std::shared_ptr<OxaTurnStreamClient> turnClient_;

    std::optional<ActiveTurn> activeTurn_;
    std::map<std::string, AutomaticTurnOwner> automaticReplyActivities_;
    std::set<std::string> sentAttemptKeys_;
    std::map<std::string, OxaAuthoredLine> liveLines_;
    std::optional<std::string> currentScopeID_;
    bool needsScopeStart_ = true;
    bool lastDeliveryOnly_ = false;
    std::unique_ptr<OxaSpeechSegmenting> segmenter_;
    std::string dreamerReply_;
    std::optional<std::string> memorySynthesisRequestID_;
    Date memoryConversationStartedAt_;
    std::set<std::string> memoryExcludedMessageIDs_;
    std::optional<OxaScopeResetReason> pendingScopeReset_;

    // Made last and ended first: its tasks and callbacks reach the layer only while it exists.
    std::unique_ptr<OxaLiveSession> live_;
};

} // namespace oxa
