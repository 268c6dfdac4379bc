/*
 * Runs the coach conversation by joining screen snapshots, text turns, Live, speech and the
 * transcript. A request passes through submitTurn, which reads the screen, records the player's
 * words, builds the message and sends it over Live when that is on, or else through the turn
 * client as activeTurn_. Answers return through TurnDelegate or receiveConversationFrame and end
 * up in the transcript. At most one text turn is active: a new one cancels the old, except that a
 * dreamer turn gives way to whatever is running. Building a message uses up pending scope state,
 * so a built message is meant to be sent.
 */
#include "application/coach/layer/OxaLayerModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/contract/OxaContractLimits.h"
#include "application/coach/contract/OxaManifest.h"
#include "application/coach/live/OxaChannelErrorPresenter.h"
#include "support/Overloaded.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <QPointer>

#include <algorithm>

namespace oxa {

namespace {

// Names turns, messages, dreamer requests and focus tokens alike.
std::string freshLayerID() { return text::lowercased(Uuid::random().string()); }

// The kinds the player starts. submitTurn silences the coach before these, so it does not talk
// over a new question; proactive and dreamer turns leave speech running.
bool isConversationTurnKind(OxaTurnKind kind) {
    return kind == OxaTurnKind::playerText || kind == OxaTurnKind::pushToTalk ||
           kind == OxaTurnKind::elementQuestion || kind == OxaTurnKind::discuss;
}

} // namespace

// These strings travel in the turn payload under "scopeReset", so changing one changes what the
// server receives.
std::string_view rawValue(OxaScopeResetReason reason) {
    switch (reason) {
    case OxaScopeResetReason::heroChange: return "hero_change";
    case OxaScopeResetReason::memoryClear: return "memory_clear";
    case OxaScopeResetReason::signOut: return "sign_out";
    }
    return "hero_change";
}

// Only the first call counts, so the destructor, a refusal and a normal finish may each answer
// without checking whether another already has. The text is stored before the task finishes
// because the waiter reads it right after waking.
void OxaDreamerContinuation::resume(std::string text) {
    if (done_->isFinished()) return;
    text_ = std::move(text);
    done_->finish();
}

// The local copy keeps the awaited task alive while suspended. The continuation itself must also
// outlive the wait, since text_ is read afterwards; submitDreamer holds a shared pointer to it for
// that time.
QCoro::Task<std::string> OxaDreamerContinuation::result() {
    const std::shared_ptr<SessionTask> done = done_;
    co_await done;
    co_return std::string(text_);
}

// Hands the turn client's calls to the layer while it exists.
class OxaLayerModel::TurnDelegate final : public OxaTurnStreamDelegate {
public:
    explicit TurnDelegate(OxaLayerModel* layer) : layer(layer) {}
    // Checked in each callback, so a call arriving from the client after the layer is gone does
    // nothing.
    QPointer<OxaLayerModel> layer;

    void turnStreamDidReceive(OxaTurnStreamClient&, const OxaTurnServerMessage& message) override {
        if (layer) layer->turnStreamDidReceive(message);
    }
    void turnStreamWillResubmit(OxaTurnStreamClient&, const std::string& turnID, int) override {
        if (layer) layer->turnStreamWillResubmit(turnID);
    }
    void turnStreamDidFinish(OxaTurnStreamClient&, const std::string& turnID,
                             const OxaTurnCompletion& completion) override {
        if (layer) layer->turnStreamDidFinish(turnID, completion);
    }
};

OxaLayerModel::OxaLayerModel(OxaLayerDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // Reads go through the member from here on, because the constructor's parameter has been moved
    // from.
    const auto& deps = dependencies_;
    // recentLines takes nothing older than this moment, so transcript messages loaded from an
    // earlier run stay out of it.
    memoryConversationStartedAt_ = deps.clock->now();
    greetingMarkers_ = deps.greetingPersistence->load();

    // Order matters from here on: the highlights and the snapshot builder take the registry by
    // reference, the exchange takes the tool server and journal, and the turn client and Live both
    // take the exchange.
    registry_ = std::make_unique<OxaElementRegistry>();
    highlights_ = std::make_unique<OxaHighlightController>(*registry_, deps.sleeper, deps.activationBeat);
    snapshotBuilder_ = std::make_unique<OxaSnapshotBuilder>(*registry_);

    // The journal and the transcript are opened under the same session id, so both belong to one
    // device session.
    const std::string session = deps.deviceSessionStore->id();
    journal_ = std::make_shared<OxaOperationJournal>(deps.journalFileURL, session, deps.clock);
    transcript_ = std::make_unique<OxaTranscriptStore>(deps.transcriptFileURL, session, deps.clock);

    // The stored choice passes through restingState, as it does in applyParticipation, so both
    // ways of setting the field follow one rule.
    participation_ = restingState(deps.participationStore->load());

    toolServer_ = std::make_shared<OxaLayerToolServer>(deps.toolServer);
    exchange_ = std::make_shared<OxaToolExchange>(toolServer_, journal_, deps.manifestProvider);
    turnClient_ = OxaTurnStreamClient::make(deps.environment, deps.transport, exchange_, deps.turnPolicy, deps.sleeper);
    // Live shares the exchange with the turn client, so tool requests from either channel go
    // through the same journal. The layer passes itself as host and receives Live's frames and
    // endings through that interface.
    live_ = std::make_unique<OxaLiveSession>(
        OxaLiveSessionDependencies{deps.environment, deps.transport, exchange_, deps.liveConsent, deps.livePolicy,
                                   deps.microphoneCheck, deps.liveAudioTransportFactory, deps.speech,
                                   deps.sleeper, deps.snapshotPushDelay, deps.clock},
        static_cast<OxaLiveSessionHost&>(*this));
    segmenter_ = deps.speech->makeSegmenter();

    connectVoiceCapture();
    // A plain pointer: highlights_ remains owned by the layer, and the tool server must not use it
    // once the layer is gone.
    toolServer_->highlights = highlights_.get();
    turnDelegate_ = std::make_shared<TurnDelegate>(this);
    turnClient_->delegate = turnDelegate_;

    // The callbacks below are stored in objects that other owners may share, so they hold a
    // guarded pointer and do nothing once it is null.
    const QPointer<OxaLayerModel> self(this);
    // Worked out when asked, not when set, so the answer follows whichever turn is active at that
    // moment.
    toolServer_->isBackgroundWork = [self] {
        return self && self->activeTurn_ && self->activeTurn_->input.kind() == OxaTurnKind::dreamer;
    };
    exchange_->onActingChanged = [self](bool acting) {
        if (!self) return;
        self->publish(self->isActing_, acting);
        // Work that outlived its reply is over once the last command ends.
        if (!acting) self->publish(self->hasPendingBackgroundWork_, false);
    };
    // Sets the output side only; while Live runs, showLevels supplies both input and output.
    deps.speech->onLevel = [self](double level) {
        if (self) self->levels_.setOutput(level);
    };
    // A change of the registered elements changes what the coach can see, so a snapshot push is
    // scheduled. The version number itself is not needed for that.
    registry_->onVersionChanged = [self](int64_t) {
        if (self) self->scheduleSnapshotPush();
    };
}

OxaLayerModel::~OxaLayerModel() {
    // A memory request waiting on this layer gets its empty answer rather than waiting forever.
    if (activeTurn_ && activeTurn_->dreamerContinuation) activeTurn_->dreamerContinuation->resume({});
    // Cleared by hand because a QPointer becomes null only in QObject's own destructor, which runs
    // after this class's members have been destroyed.
    turnDelegate_->layer = nullptr;
    // No microphone stays open and no caller keeps waiting for a layer that is gone.
    live_->shutDown();
}

// MARK: Derived state

bool OxaLayerModel::isSpeaking() const { return dependencies_.speech->currentUtteranceID().has_value(); }

bool OxaLayerModel::isLiveAvailable() const { return dependencies_.livePolicy->isLiveAvailable(); }

std::optional<std::string> OxaLayerModel::liveUnavailableReason() const {
    return dependencies_.livePolicy->liveUnavailableReason();
}

// Muting outranks the session's own status, so a muted session that is still connecting reads
// "Muted". Without a session, or with a closed one, there is no label.
std::optional<std::string> OxaLayerModel::liveStatusLabel() const {
    const std::optional<OxaLiveStatus>& status = liveStatus();
    if (!status) return std::nullopt;
    if (isLiveMuted()) return "Muted";
    switch (*status) {
    case OxaLiveStatus::connecting: return "Connecting\u2026";
    case OxaLiveStatus::listening: return "Listening\u2026";
    case OxaLiveStatus::thinking: return "Thinking\u2026";
    case OxaLiveStatus::speaking: return "Speaking\u2026";
    case OxaLiveStatus::muted: return "Muted";
    case OxaLiveStatus::closed: return std::nullopt;
    }
    return std::nullopt;
}

// Picks one state by precedence: an open Live session, then speech, then dictation, then thinking
// or acting. If the coach speaks while a tool command runs, the result is speaking.
OxaVoiceVisualState OxaLayerModel::voiceVisualState() const {
    using S = OxaVoiceVisualState;
    if (const std::optional<OxaLiveStatus>& status = liveStatus()) {
        if (isLiveMuted()) return S::muted;
        switch (*status) {
        case OxaLiveStatus::listening: return S::listening;
        case OxaLiveStatus::speaking: return S::speaking;
        case OxaLiveStatus::muted: return S::muted;
        case OxaLiveStatus::connecting:
        case OxaLiveStatus::thinking: return S::thinking;
        // A closed session no longer decides, so the checks below apply as if there were none.
        case OxaLiveStatus::closed: break;
        }
    }
    if (isSpeaking()) return S::speaking;
    if (voiceCaptureState_ == OxaVoiceCaptureState::listening) return S::listening;
    if (isThinking_ || isActing_) return S::thinking;
    return S::idle;
}

// Off only when Live is on and no capture is running. A capture already under way when Live comes
// on keeps the control enabled, so it can still be ended.
bool OxaLayerModel::isPushToTalkEnabled() const {
    return !(isLiveOn() && voiceCaptureState_ == OxaVoiceCaptureState::idle);
}

// A review counts as no activity, so its messages join the general thread. submitTurn applies the
// same rule to the inputs it has already read.
std::optional<std::string> OxaLayerModel::currentActivityID() const {
    const OxaSnapshotInputs inputs = currentInputs();
    if (!inputs.activity || inputs.activity->kind == OxaActivityKind::review) return std::nullopt;
    return inputs.activity->id;
}

bool OxaLayerModel::isDeliveryOnlyActivity() const { return currentInputs().isDeliveryOnly(); }

std::vector<OxaTranscriptMessage> OxaLayerModel::messages(const OxaTranscriptFilter& filter) const {
    return transcript_->messages(filter);
}

// MARK: Presentation

std::optional<std::string> OxaLayerModel::elementLabel(const std::string& elementID) const {
    if (const OxaElement* element = registry_->element(elementID)) return element->label;
    return std::nullopt;
}

// Searches from the newest end and looks at the role alone, so a reply still streaming counts.
std::optional<std::string> OxaLayerModel::latestCoachMessageID(const std::vector<OxaTranscriptMessage>& messages) {
    for (auto message = messages.rbegin(); message != messages.rend(); ++message)
        if (message->role == OxaTranscriptRole::oxa) return message->id;
    return std::nullopt;
}

// Only the very last message can offer follow-ups. Once the player writes something, the earlier
// reply is no longer last and its suggestions disappear.
std::vector<std::string> OxaLayerModel::latestFollowUps(const std::vector<OxaTranscriptMessage>& messages) {
    if (messages.empty()) return {};
    const OxaTranscriptMessage& last = messages.back();
    if (!OxaTranscriptStore::isFinishedCoachReply(last) || !last.isEligibleForActions) return {};
    return last.followUps;
}

// With an active text turn, the bubble appears only in a view whose filter would accept the coming
// reply. Without one, the filter is not consulted.
bool OxaLayerModel::showsThinkingBubble(const OxaTranscriptFilter& filter,
                                        const std::vector<OxaTranscriptMessage>& messages) const {
    if (!isThinking_) return false;
    if (activeTurn_) {
        if (!activeTurn_->rendersReply) return false;
        // Where the reply will go: the turn's thread and element, as its message will carry them.
        OxaTranscriptMessage reply;
        reply.activityID = activeTurn_->activityID;
        reply.elementID = activeTurn_->input.elementID();
        if (!filter.matches(reply)) return false;
    }
    // A streaming last message already shows that a reply is coming, so the bubble would be a
    // second sign of the same thing.
    return messages.empty() || !messages.back().isStreaming;
}

bool OxaLayerModel::hasNoMessagesAboutElement(const std::string& elementID) const {
    return transcript_->messages(OxaTranscriptFilter{OxaTranscriptFilter::Element{elementID}}).empty();
}

std::optional<OxaComposerStatus> OxaLayerModel::composerStatus() const {
    return OxaComposerStatus::forVoiceCapture(voiceCaptureState_, voiceCapturePreview_);
}

// MARK: Panel, rail and notice

void OxaLayerModel::presentPanel() { publish(isPanelPresented_, true); }

// The element question goes too, so dismissing leaves no part of the conversation open.
void OxaLayerModel::dismissPanel() {
    publish(isPanelPresented_, false);
    publish(elementQuestion_, std::nullopt);
}

void OxaLayerModel::togglePanel() {
    if (isPanelPresented_) dismissPanel();
    else publish(isPanelPresented_, true);
}

// With the rail in charge there is no panel to toggle, so a new token asks the rail for focus. A
// fresh id makes each request a change, even when repeated.
void OxaLayerModel::focusConversation() {
    if (railOwnsConversation_) publish(conversationFocusToken_, freshLayerID());
    else togglePanel();
}

void OxaLayerModel::openElementQuestion(OxaElementQuestionFocus focus) {
    publish(elementQuestion_, std::move(focus));
    publish(isPanelPresented_, false);
}

void OxaLayerModel::closeElementQuestion() { publish(elementQuestion_, std::nullopt); }

// Closes the panel and the element question so the conversation is shown in one place.
void OxaLayerModel::takeConversationIntoRail() {
    publish(railOwnsConversation_, true);
    publish(isPanelPresented_, false);
    publish(elementQuestion_, std::nullopt);
}

// The panel stays closed afterwards; it has to be opened again by request.
void OxaLayerModel::releaseConversationFromRail() { publish(railOwnsConversation_, false); }

void OxaLayerModel::dismissNotice() { publish(notice_, std::nullopt); }

void OxaLayerModel::clearHighlight() { highlights_->clear(); }

// MARK: Participation and Live

void OxaLayerModel::setParticipation(OxaParticipationState state) {
    // Listen and silent take effect at once when Live is off. When it is on, the session is asked
    // to leave first, and settleAfterLive applies the resting state its ending names.
    if (state != OxaParticipationState::live) {
        // Dropped even when Live is not on, so a resume still waiting does not bring Live back
        // after another choice.
        live_->cancelResume();
        if (!isLiveOn()) {
            applyParticipation(state, OxaParticipationChangeTrigger::player);
            return;
        }
        live_->leave(state);
        return;
    }
    if (!isLiveAvailable()) {
        publish(notice_, OxaChannelErrorPresenter::liveIsOff(liveUnavailableReason()));
        return;
    }
    // A repeated request must not start a second session.
    if (isLiveOn()) return;
    // The pointer is a parameter, not a capture: a coroutine's frame copies its parameters, while
    // captures would die with the temporary lambda at the end of this statement.
    startDetached([](QPointer<OxaLayerModel> layer) -> QCoro::Task<void> {
        if (layer) co_await layer->ensureLiveStarted();
    }(QPointer<OxaLayerModel>(this)));
}

// The choice is saved on each call, but the event fires only on a real change: choosing listen
// while already in listen saves again and reports nothing.
void OxaLayerModel::applyParticipation(OxaParticipationState state, OxaParticipationChangeTrigger trigger) {
    const OxaParticipationState applied = restingState(state);
    const OxaParticipationState previous = participation_;
    publish(participation_, applied);
    dependencies_.participationStore->save(applied);
    // Silent promises that nothing is spoken, so an utterance already playing is cut off as well.
    if (applied == OxaParticipationState::silent) stopSpeech();
    if (previous != applied && events.participationChanged) events.participationChanged(previous, applied, trigger);
}

void OxaLayerModel::toggleLiveMute() {
    if (isLiveMuted()) unmuteLive();
    else muteLive();
}

// Ends whatever the coach is doing on either channel without changing participation. The dreamer
// turn goes first and is answered empty; then come speech, the text turn and Live's pending turns.
void OxaLayerModel::stop() {
    cancelDreamerTurn();
    stopSpeech();
    if (activeTurn_ && turnClient_->activeTurnID()) {
        turnClient_->cancel();
        // Looked up again because cancelling can call back into the layer through the delegate and
        // change activeTurn_.
        if (activeTurn_ && activeTurn_->messageID) {
            transcript_->markInterrupted(*activeTurn_->messageID);
            // A reply stopped before its first word would otherwise remain as an empty message.
            transcript_->removeIfBlank(*activeTurn_->messageID);
        }
    }
    // The live channel answers each cancel; the ids stay pending until it does.
    live_->cancelPendingTurns();
}

// Clearing the id together with the queue keeps a message from still being marked as spoken.
void OxaLayerModel::stopSpeech() {
    dependencies_.speech->stop();
    publish(speakingMessageID_, std::nullopt);
}

// MARK: Turns

void OxaLayerModel::sendText(const std::string& text) { submitText(text, OxaTurnKind::playerText); }

void OxaLayerModel::submitVoiceText(const std::string& text) { submitText(text, OxaTurnKind::pushToTalk); }

// Text of only spaces or line breaks is dropped. The transcript keeps the full trimmed text, while
// the turn carries at most maxTurnTextLength of it.
void OxaLayerModel::submitText(const std::string& text, OxaTurnKind kind) {
    const std::string trimmed = text::trimWhitespaceNewlines(text);
    if (trimmed.empty()) return;
    const OxaTurnInput input(kind, OxaContractLimits::cut(trimmed, maxTurnTextLength));
    submitTurn(input, trimmed, kind == OxaTurnKind::pushToTalk ? OxaTranscriptOrigin::voice : OxaTranscriptOrigin::typed,
               std::nullopt);
}

// The element id goes into the turn, for the coach, and into the transcript message, so the
// element's own filter finds the question.
void OxaLayerModel::askAboutElement(const std::string& text, const std::string& elementID) {
    const std::string trimmed = text::trimWhitespaceNewlines(text);
    if (trimmed.empty()) return;
    const OxaTurnInput input(OxaTurnKind::elementQuestion, OxaContractLimits::cut(trimmed, maxTurnTextLength), elementID);
    submitTurn(input, trimmed, OxaTranscriptOrigin::typed, elementID);
}

// A label of "Pot odds" is sent as "Explain Pot odds." and appears in the transcript as if the
// player had typed it.
void OxaLayerModel::explainElement(const std::string& elementID, const std::string& label) {
    askAboutElement("Explain " + label + ".", elementID);
}

// The common path of all turns. The order matters: the old turn is ended before its record is
// replaced, and the player's words are stored before the message is built, because that reads the
// end of the transcript.
void OxaLayerModel::submitTurn(const OxaTurnInput& input, const std::optional<std::string>& playerText,
                               OxaTranscriptOrigin origin, const std::optional<std::string>& elementID,
                               std::shared_ptr<OxaDreamerContinuation> continuation) {
    // A dreamer turn never interrupts the player. Its continuation is answered with an empty text
    // here, since the caller would otherwise keep waiting for a turn that was not sent.
    if (input.kind() == OxaTurnKind::dreamer && (isLiveOn() || isLiveStarting() || activeTurn_)) {
        if (continuation) continuation->resume({});
        memorySynthesisRequestID_.reset();
        return;
    }
    // Finishing the old turn now settles it while activeTurn_ still describes it; the assignment
    // further down overwrites that record.
    if (activeTurn_) {
        turnClient_->cancel();
        finishActiveTurnCancelled();
    }
    highlights_->clear();
    publish(notice_, std::nullopt);

    // The screen is read once per turn: the inputs can be costly to gather.
    const OxaSnapshotInputs inputs = currentInputs();
    // An activity named by the turn itself wins over the one on screen.
    std::optional<std::string> activityID = input.activityID();
    if (!activityID && inputs.activity && inputs.activity->kind != OxaActivityKind::review)
        activityID = inputs.activity->id;
    const bool deliveryOnly = inputs.isDeliveryOnly();
    if (playerText) {
        const std::string messageID = freshLayerID();
        transcript_->appendPlayerMessage(*playerText, origin, activityID, currentScopeID_, elementID, messageID);
        // Words written during a delivery-only activity stay visible in the transcript but are
        // kept out of recentLines.
        if (deliveryOnly) memoryExcludedMessageIDs_.insert(messageID);
    }

    OxaTurnMessage message = makeTurnMessage(input, inputs);

    // While Live is on every turn goes over the live channel, waiting for the audio if need be.
    if (isLiveOn()) {
        // No activeTurn_ is made on this path, so the thinking flag, the segmenter and the
        // messageSent event below belong to text turns alone.
        live_->sendTurn(message);
        return;
    }
    if (isConversationTurnKind(input.kind())) stopSpeech();
    const bool isDreamer = input.kind() == OxaTurnKind::dreamer;
    // The values are positional and must follow the order of ActiveTurn's fields. Listen counts
    // here only for a turn that is not a dreamer turn and has no continuation.
    activeTurn_ = ActiveTurn{message.turnID,
                             input,
                             activityID,
                             dependencies_.clock->now(),
                             std::nullopt,
                             participation_ == OxaParticipationState::listen && !isDreamer && !continuation,
                             !isDreamer,
                             std::move(continuation),
                             false,
                             deliveryOnly};
    // Reply text and sentence splitting start afresh, so nothing left over from a cancelled turn
    // runs into this one.
    dreamerReply_.clear();
    segmenter_ = dependencies_.speech->makeSegmenter();
    // Published after activeTurn_ is set, because showsThinkingBubble reads that turn to decide
    // where the bubble belongs.
    publish(isThinking_, true);
    if (events.messageSent) events.messageSent(input.kind(), participation_);
    startDetached(runTextTurn(QPointer<OxaLayerModel>(this), std::move(message)));
}

// For callers that have not read the screen yet; submitTurn passes its own inputs to avoid reading
// it twice.
OxaTurnMessage OxaLayerModel::makeTurnMessage(const OxaTurnInput& input) {
    return makeTurnMessage(input, currentInputs());
}

// Has side effects: it can use up the pending scope start and scope reset, and update the greeting
// markers. Calling it for a message that is not sent would lose them.
OxaTurnMessage OxaLayerModel::makeTurnMessage(const OxaTurnInput& input, const OxaSnapshotInputs& inputs) {
    OxaScreenSnapshot snapshot = snapshotBuilder_->build(inputs, participation_);
    const bool deliveryOnly = inputs.isDeliveryOnly();

    std::optional<OxaScopeStart> scopeStart;
    // The scope start goes out when one is due or when the delivery-only state flips. Entering
    // such an activity sends one with the first turn, and later turns inside it send none until
    // the state flips back.
    if (needsScopeStart_ || deliveryOnly != lastDeliveryOnly_) {
        scopeStart = dependencies_.scopeSources.makeScopeStart(deliveryOnly);
        lastDeliveryOnly_ = deliveryOnly;
        needsScopeStart_ = false;
    }

    std::optional<OxaPersonalContext> personal;
    // The turn's kind is checked first, because evaluating can advance and save the greeting
    // markers, which a turn that carries no greeting should not do.
    if (OxaDailyGreeting::carriesPersonalContext(input.kind(), deliveryOnly)) personal = evaluatePersonalContext();
    std::string manifestHash = currentManifestHash();

    std::vector<OxaTranscriptEntry> tail;
    // A dreamer turn brings its own payload and goes without the transcript's tail.
    if (input.kind() != OxaTurnKind::dreamer) tail = transcript_->tail(transcriptTailLimit);

    OxaTurnInput turn = input;
    // A pending reset rides on the next turn, whatever its kind. The payload's existing members
    // are copied first, so they are sent along with "scopeReset".
    if (pendingScopeReset_) {
        OxaJSONValue::Object members;
        if (input.payload())
            if (const auto* object = input.payload()->objectValue()) members = *object;
        members["scopeReset"] = OxaJSONValue::object({{"reason", std::string(rawValue(*pendingScopeReset_))}});
        // Cleared once used, so the reset is reported a single time.
        pendingScopeReset_.reset();
        // The input is rebuilt field by field, so a field added to OxaTurnInput must be passed on
        // here too or it is lost on turns that carry a reset.
        turn = OxaTurnInput(input.kind(), input.text(), input.elementID(), input.activityKind(), input.activityID(),
                            input.stepID(), input.attemptKey(), input.trigger(), input.messageID(),
                            OxaJSONValue(std::move(members)));
    }

    const auto& environment = dependencies_.environment;
    return OxaTurnMessage(freshLayerID(), deviceSession().id(), environment.platform, environment.appVersion,
                          std::move(manifestHash), currentScopeID_, std::move(snapshot), std::move(tail),
                          std::move(turn), std::move(scopeStart), personal,
                          participation_ == OxaParticipationState::listen && !isLiveOn());
}

// evaluate changes the markers in place. The copy taken beforehand shows whether anything moved,
// so the store is written only when it did.
std::optional<OxaPersonalContext> OxaLayerModel::evaluatePersonalContext() {
    const OxaGreetingMarkers before = greetingMarkers_;
    std::optional<OxaPersonalContext> personal =
        OxaDailyGreeting::evaluate(dependencies_.clock->now(), true, greetingMarkers_, dependencies_.timeZone);
    if (greetingMarkers_ != before) dependencies_.greetingPersistence->save(greetingMarkers_);
    return personal;
}

std::string OxaLayerModel::currentManifestHash() const {
    try {
        return OxaManifestHash::compute(dependencies_.manifestProvider->manifest());
    } catch (const std::exception&) {
        // A manifest that cannot be written does not stop the turn.
        return zeroManifestHash;
    }
}

// Touches only a turn that has a continuation waiting on it; the player's own turn runs on.
void OxaLayerModel::cancelDreamerTurn() {
    if (!activeTurn_ || !activeTurn_->dreamerContinuation) return;
    turnClient_->cancel();
    finishActiveTurnCancelled();
}

void OxaLayerModel::cancelActiveTurn() {
    if (!activeTurn_) return;
    turnClient_->cancel();
    finishActiveTurnCancelled();
}

// Sends the cancelled result through the same handler as the client's own endings, so clean-up
// lives in one place. If the turn has already been cleared during the cancel, nothing happens.
void OxaLayerModel::finishActiveTurnCancelled() {
    if (activeTurn_) turnStreamDidFinish(activeTurn_->turnID, OxaTurnCompletion::cancelled());
}

// Runs only when the coach is otherwise idle: no Live, no turn, no dictation, no speech or
// reading, and no delivery-only activity. Refusal is an empty answer, which the caller cannot tell
// from a cancelled one.
QCoro::Task<std::string> OxaLayerModel::submitDreamer(OxaJSONValue payload, OxaCancellation cancellation) {
    if (cancellation.isCancelled() || isLiveOn() || isLiveStarting() || activeTurn_ || turnClient_->activeTurnID() ||
        voiceCaptureState_ != OxaVoiceCaptureState::idle || speakingMessageID_ || readingTextID_ ||
        isDeliveryOnlyActivity())
        co_return std::string();
    const std::string requestID = freshLayerID();
    // Set before the listener exists, so a cancel that arrives early already finds the id it
    // compares with.
    memorySynthesisRequestID_ = requestID;
    auto continuation = std::make_shared<OxaDreamerContinuation>();
    const QPointer<OxaLayerModel> self(this);
    // The cancel may come from anywhere; it only asks the main loop to end this request's turn.
    const OxaCancellation::Listener listener = cancellation.onCancel([self, requestID] {
        // Queued onto the layer's own thread, so the turn is never changed from the thread that
        // cancels. The layer may be gone by the time it runs, hence the check inside.
        QMetaObject::invokeMethod(
            self.data(),
            [self, requestID] {
                // The id guards against a late cancel: one meant for an earlier request must not
                // end the turn of a newer one.
                if (self && self->memorySynthesisRequestID_ == requestID) self->cancelDreamerTurn();
            },
            Qt::QueuedConnection);
    });
    beginDreamerTurn(std::move(payload), continuation);
    // If submitTurn refused the turn, the continuation has already been answered and this returns
    // the empty text without waiting.
    co_return co_await continuation->result();
}

// Only the kind and payload are set. There is no player text, so submitTurn adds no player message
// to the transcript.
void OxaLayerModel::beginDreamerTurn(OxaJSONValue payload, std::shared_ptr<OxaDreamerContinuation> continuation) {
    const OxaTurnInput input(OxaTurnKind::dreamer, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt, std::nullopt, std::move(payload));
    submitTurn(input, std::nullopt, OxaTranscriptOrigin::app, std::nullopt, std::move(continuation));
}

// Gives the newest conversation lines as "player: …" or "oxa: …", oldest first. Authored,
// streaming, interrupted, blank and delivery-only messages are left out before the limit is
// applied, so they do not use up places.
std::vector<std::string> OxaLayerModel::recentLines(size_t limit, std::optional<Date> since) const {
    // The later of the two dates wins: since can narrow the range but cannot reach back before the
    // memory conversation began.
    const Date lowerBound = std::max(memoryConversationStartedAt_, since.value_or(Date::distantPast()));
    std::vector<std::string> lines;
    for (const auto& message : transcript_->messages()) {
        if (message.at < lowerBound || memoryExcludedMessageIDs_.contains(message.id) ||
            message.kind == OxaTranscriptMessageKind::authored || message.isStreaming || message.interrupted)
            continue;
        const std::string text = text::trimWhitespaceNewlines(message.text);
        if (text.empty()) continue;
        lines.push_back(std::string(message.role == OxaTranscriptRole::player ? "player" : "oxa") + ": " +
                        message.text);
    }
    // Drops from the front to keep the newest: with 5 lines and a limit of 3, the first 2 go.
    if (lines.size() > limit) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(limit));
    return lines;
}

// Accepts only a finished coach reply that is eligible for actions; an unknown id or any other
// message is ignored.
void OxaLayerModel::discussMessage(const std::string& messageID) {
    const OxaTranscriptMessage* message = transcript_->message(messageID);
    if (!message || !OxaTranscriptStore::isFinishedCoachReply(*message) || !message->isEligibleForActions) return;
    publish(discussingMessageID_, messageID);
    // With live audio ready, submitTurn sends the request over Live; with Live unavailable, it
    // goes as text. Only in between is Live started first.
    if (isLiveAudioReady() || !isLiveAvailable()) {
        submitTurn(OxaTurnInput(OxaTurnKind::discuss, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, messageID),
                   std::nullopt, OxaTranscriptOrigin::typed, std::nullopt);
        return;
    }
    startDetached(discussWhenLiveDeclines(QPointer<OxaLayerModel>(this), messageID));
}

// Takes a guarded pointer and a copy of the id rather than using this, because the layer may be
// destroyed while Live is starting.
QCoro::Task<void> OxaLayerModel::discussWhenLiveDeclines(QPointer<OxaLayerModel> layer, std::string messageID) {
    if (!layer) co_return;
    QCoro::Task<bool> starting = layer->ensureLiveStarted(messageID);
    const bool live = co_await std::move(starting);
    // When Live did start, the message id was handed to it on starting, so a separate discuss turn
    // would repeat the request. Otherwise it is sent as text.
    if (!layer || live) co_return;
    layer->submitTurn(OxaTurnInput(OxaTurnKind::discuss, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt, std::nullopt, messageID),
                      std::nullopt, OxaTranscriptOrigin::typed, std::nullopt);
}

// MARK: Live's host

void OxaLayerModel::publishChange(const std::function<void()>& change) {
    // Listeners hear before and after the change: the first call still sees the old state, the
    // second and the signal see the new one.
    if (onWillChange) onWillChange();
    change();
    if (onChange) onChange();
    Q_EMIT changed();
}

// Only reports; unlike applyParticipation it neither stores nor changes the state.
void OxaLayerModel::reportParticipationChange(OxaParticipationState previous, OxaParticipationState current,
                                              OxaParticipationChangeTrigger trigger) {
    if (events.participationChanged) events.participationChanged(previous, current, trigger);
}

void OxaLayerModel::showLevels(double input, double output) {
    levels_.setInput(input);
    levels_.setOutput(output);
}

void OxaLayerModel::reportLiveStarted() {
    if (events.liveStarted) events.liveStarted();
}

// Each frame type is named, even those ignored here, so a new type in the variant fails to compile
// until someone decides what to do with it.
void OxaLayerModel::receiveConversationFrame(const OxaLiveServerMessage& message) {
    std::visit(Overloaded{
                   [&](const OxaScopeMessage& scope) { applyScopeMessage(scope.scopeID, scope.reason); },
                   [&](const OxaTranscriptDeltaMessage& delta) { handleTranscriptDelta(delta); },
                   [&](const OxaMessageBoundaryMessage& boundary) { handleMessageBoundary(boundary); },
                   [&](const OxaHighlightMessage& highlight) { handleHighlight(highlight); },
                   [&](const OxaClearHighlightsMessage&) { clearHighlight(); },
                   [&](const OxaBackgroundResultMessage& result) { handleBackgroundResult(result); },
                   // Live's own frames, and those the client and the tool exchange answer.
                   [](const OxaManifestRequestMessage&) {},
                   [](const OxaToolRequestMessage&) {},
                   [](const OxaLiveSessionMessage&) {},
                   [](const OxaLiveStatusMessage&) {},
                   [](const OxaLiveClosedMessage&) {},
                   [](const OxaErrorMessage&) {},
               },
               message.value());
}

// The session's traces are cleared before participation changes, so observers of that change find
// no streaming message and no sound level left over. liveEnded is reported first, and only when
// the ending carries a report.
void OxaLayerModel::settleAfterLive(const OxaLiveEnding& ending) {
    publish(discussingMessageID_, std::nullopt);
    showLevels(0, 0);
    interruptStreamingMessages(std::nullopt);
    if (ending.report && events.liveEnded) events.liveEnded(ending.report->reason, ending.report->seconds);
    applyParticipation(ending.resting, ending.trigger);
}

OxaLiveStartMessage OxaLayerModel::makeLiveStartMessage(std::optional<std::string> discussMessageID) {
    const OxaSnapshotInputs inputs = currentInputs();
    // Built with the live state rather than participation_, because the message describes the
    // session being opened.
    OxaScreenSnapshot snapshot = snapshotBuilder_->build(inputs, OxaParticipationState::live);
    const bool deliveryOnly = inputs.isDeliveryOnly();
    // The scope start travels with "live_start", whatever was sent before.
    OxaScopeStart scopeStart = dependencies_.scopeSources.makeScopeStart(deliveryOnly);
    // Recorded as sent, so the next turn does not repeat the scope start.
    lastDeliveryOnly_ = deliveryOnly;
    needsScopeStart_ = false;

    std::optional<OxaPersonalContext> personal;
    if (!deliveryOnly) personal = evaluatePersonalContext();
    const auto& environment = dependencies_.environment;
    return OxaLiveStartMessage(deviceSession().id(), environment.platform, environment.appVersion,
                               currentManifestHash(), currentScopeID_, std::move(snapshot),
                               transcript_->tail(transcriptTailLimit), std::move(scopeStart), personal,
                               std::move(discussMessageID));
}

// Adds a scope start only when the delivery-only state has flipped since it was last sent. That
// flip is recorded here, so the returned screen has to be sent.
OxaLiveScreen OxaLayerModel::currentScreen() {
    const OxaSnapshotInputs inputs = currentInputs();
    OxaLiveScreen screen{snapshotBuilder_->build(inputs, participation_), std::nullopt};
    const bool deliveryOnly = inputs.isDeliveryOnly();
    if (deliveryOnly != lastDeliveryOnly_) {
        screen.scopeStart = dependencies_.scopeSources.makeScopeStart(deliveryOnly);
        lastDeliveryOnly_ = deliveryOnly;
    }
    return screen;
}

void OxaLayerModel::handleTranscriptDelta(const OxaTranscriptDeltaMessage& delta) {
    // Marked with the first words already, since the activity may have ended by the time the
    // message is finished.
    if (isDeliveryOnlyActivity()) memoryExcludedMessageIDs_.insert(delta.messageID);
    const std::optional<std::string> activityID = currentActivityID();
    if (delta.speaker == OxaLiveSpeaker::oxa) {
        transcript_->beginReply(delta.messageID, activityID, currentScopeID_, std::nullopt, OxaTranscriptOrigin::voice);
    } else {
        // The player talking over the coach cuts its reply short.
        interruptStreamingMessages(OxaTranscriptRole::oxa);
        transcript_->beginVoiceTranscription(delta.messageID, activityID, currentScopeID_);
    }
    // Comes after both branches have begun the message under this id, so the text has somewhere to
    // go.
    transcript_->appendText(delta.messageID, delta.text);
}

// Closes one spoken message. Follow-ups missing from the frame become an empty list.
void OxaLayerModel::handleMessageBoundary(const OxaMessageBoundaryMessage& boundary) {
    const bool interrupted = boundary.reason == OxaMessageBoundaryReason::interrupted ||
                             boundary.reason == OxaMessageBoundaryReason::cancelled;
    transcript_->finishMessage(boundary.messageID, interrupted, boundary.followUps.value_or(std::vector<std::string>{}));
    // A coach reply opens for actions only when it ended by itself, in quiet. That also ends the
    // discussion badge; a reply that was cut off leaves both as they were.
    if (boundary.speaker == OxaLiveSpeaker::oxa && boundary.reason == OxaMessageBoundaryReason::quiet) {
        transcript_->markEligibleForActions(boundary.messageID);
        publish(discussingMessageID_, std::nullopt);
    }
    // The player's words become eligible whatever ended them, and a message in which nothing was
    // heard is removed.
    if (boundary.speaker == OxaLiveSpeaker::player) {
        transcript_->markEligibleForActions(boundary.messageID);
        transcript_->removeIfBlank(boundary.messageID);
    }
}

// Without a role, both sides' streaming messages are cut. The ids are gathered first because
// marking changes the messages being walked through.
void OxaLayerModel::interruptStreamingMessages(std::optional<OxaTranscriptRole> role) {
    std::vector<std::string> streaming;
    for (const OxaTranscriptMessage& message : transcript_->messages())
        if (message.isStreaming && (!role || message.role == *role)) streaming.push_back(message.id);
    for (const std::string& id : streaming) transcript_->markInterrupted(id);
}

// The line is written to the transcript in any state, but read aloud only when the player has
// chosen to listen.
void OxaLayerModel::postLiveEndLine(const std::string& text) {
    const OxaTranscriptMessage line = transcript_->appendNotice(text, currentActivityID(), currentScopeID_);
    if (participation_ == OxaParticipationState::listen) speakMessage(line.id, line.text);
}

// Says nothing without a hero or a format. The ready-made line travels in the payload of a
// proactive turn, so no player message is recorded.
void OxaLayerModel::announceNewHeroScope() {
    const OxaSnapshotInputs inputs = currentInputs();
    if (!inputs.hero || !inputs.hero->format) return;
    const std::string line = *inputs.hero->format == GameFormat::cash ? "Now looking at your cash game hands."
                                                                      : "Now looking at your tournament hands.";
    submitTurn(OxaTurnInput(OxaTurnKind::proactive, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, "scope_changed", std::nullopt,
                            OxaJSONValue::object({{"line", line}})),
               std::nullopt, OxaTranscriptOrigin::app, std::nullopt);
}

// MARK: The coach's tools

OxaJSONValue OxaLayerModel::readScreen() {
    // Reads the screen afresh at the time of the call rather than reusing the snapshot sent with
    // the turn.
    const OxaScreenSnapshot snapshot = snapshotBuilder_->build(currentInputs(), participation_);
    OxaJSONValue::Object result;
    try {
        result["snapshot"] = OxaJSONValue::fromEncodable(snapshot);
    } catch (const std::exception&) {
        // A snapshot that cannot be written is left out; the read still answers.
    }
    OxaJSONValue::Object elementFacts;
    for (const OxaElement& element : registry_->elements()) {
        // Facts are an optional function. Elements without one, or whose facts come back empty,
        // are left out, and so is the whole "elementFacts" member when none remain.
        if (!element.facts) continue;
        OxaJSONValue::Object facts = element.facts();
        if (!facts.empty()) elementFacts[element.id] = OxaJSONValue(std::move(facts));
    }
    if (!elementFacts.empty()) result["elementFacts"] = OxaJSONValue(std::move(elementFacts));
    return OxaJSONValue(std::move(result));
}

// The caller's registry version goes along with the id, so the highlight controller knows which
// state of the screen the request was based on.
QCoro::Task<OxaActivationResult> OxaLayerModel::activateElement(std::string elementID, int64_t registryVersion) {
    co_return co_await highlights_->activate(std::move(elementID), registryVersion);
}

} // namespace oxa
