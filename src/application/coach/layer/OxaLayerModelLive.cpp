// Live, the hands-free voice conversation: the start (consent, microphone, fade, "live_start"),
// the audio call on "live_session", the live channel's frames, the snapshot pushes while it is
// connected, and every way it ends with the participation it returns to.

#include "application/coach/layer/OxaLayerModel.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/layer/OxaChannelErrorPresenter.h"
#include "support/Overloaded.h"

#include <QPointer>

#include <cmath>

namespace oxa {

namespace {

// Length of the fade that startLive gives speech still playing, waited out in full before the live
// channel is opened.
constexpr double liveSpeechFadeSeconds = 0.3;
// Becomes a transcript line when the channel closes by itself after connecting, and is read aloud
// if the layer then rests in listen, so the wording has to work both on screen and spoken.
constexpr std::string_view liveConnectionDroppedLine =
    "Live ended because the connection dropped. Choose Live in the OXA pill to start again.";

// Turns of these kinds have a fallback outside Live: sendOnLive remembers their input, and
// handleLiveError delivers it another way if the service refuses the turn.
bool isLiveActivityKind(OxaTurnKind kind) {
    return kind == OxaTurnKind::activityIntro || kind == OxaTurnKind::checkFeedback || kind == OxaTurnKind::completion;
}

// The trigger and the recorded reason of a Live the service closed; none for a close the app
// asked for, which keeps what the requester recorded.
std::optional<std::pair<OxaParticipationChangeTrigger, std::string>> liveClosedEnd(OxaLiveClosedReason reason) {
    // Idle and scope reset keep their own triggers. The reasons grouped below share the error
    // trigger, and the raw value of the reason is what still tells them apart in the recorded end
    // reason.
    switch (reason) {
    case OxaLiveClosedReason::closeRequested: return std::nullopt;
    case OxaLiveClosedReason::idle: return std::pair{OxaParticipationChangeTrigger::idle, std::string("idle")};
    case OxaLiveClosedReason::scopeReset:
        return std::pair{OxaParticipationChangeTrigger::scopeReset, std::string("scope_reset")};
    case OxaLiveClosedReason::expired:
    case OxaLiveClosedReason::content:
    case OxaLiveClosedReason::remoteHangup:
    case OxaLiveClosedReason::connectionLost:
    case OxaLiveClosedReason::sidebandLost:
    case OxaLiveClosedReason::error:
        return std::pair{OxaParticipationChangeTrigger::error, std::string(rawValue(reason))};
    }
    // Reached only by a value outside the listed reasons, which is then handled like a requested
    // close.
    return std::nullopt;
}

} // namespace

// Hands the live channel's calls to the layer while it exists.
class OxaLayerModel::LiveDelegate final : public OxaLiveStreamDelegate {
public:
    // The layer is held through a QPointer, which turns null when the layer is destroyed, so a
    // frame or close arriving after that is dropped instead of reaching a dead object.
    explicit LiveDelegate(OxaLayerModel* layer) : layer(layer) {}
    QPointer<OxaLayerModel> layer;

    void liveStreamDidReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message) override {
        if (layer) layer->liveStreamDidReceive(client, message);
    }
    void liveStreamDidClose(OxaLiveStreamClient& client) override {
        if (layer) layer->liveStreamDidClose(client);
    }
};

// Turns may go out at once only when this is true. The transport alone proves nothing, because
// connectLiveAudio stores it before its connect has finished; the status check keeps the answer
// false while Live is still connecting.
bool OxaLayerModel::isLiveAudioReady() const {
    return liveClient_ && liveClient_->isOpen() && liveTransport_ && liveStatus_ != OxaLiveStatus::connecting;
}

// MARK: Starting

QCoro::Task<bool> OxaLayerModel::ensureLiveStarted(std::optional<std::string> discussMessageID) {
    // A second caller during a start joins it instead of opening another channel, and gets the
    // same result; its own discussMessageID is not used. The local shared pointer keeps the result
    // readable after runLiveStart has cleared liveStartTask_ or the layer has gone.
    if (liveStartTask_) {
        const std::shared_ptr<LiveStart> start = liveStartTask_;
        co_await start->done;
        co_return start->result;
    }
    // With Live already on, the answer is whether audio is ready right now; this path does not
    // wait for it.
    if (isLiveOn()) co_return isLiveAudioReady();
    cancelDreamerTurn();
    const auto start = std::make_shared<LiveStart>();
    liveStartTask_ = start;
    startDetached(runLiveStart(QPointer<OxaLayerModel>(this), std::move(discussMessageID), start));
    co_await start->done;
    co_return start->result;
}

// Runs one start detached from its callers and publishes the result to all of them. The result is
// written first, the task slot cleared next and done finished last, so a resumed caller reads a
// final result and may begin a fresh start. Done is finished even when the layer has gone,
// otherwise the callers would wait forever.
QCoro::Task<void> OxaLayerModel::runLiveStart(QPointer<OxaLayerModel> layer,
                                              std::optional<std::string> discussMessageID,
                                              std::shared_ptr<LiveStart> start) {
    QCoro::Task<bool> starting = startLive(layer, std::move(discussMessageID));
    start->result = co_await std::move(starting);
    // The slot is cleared only if it still holds this start, so a newer one is left in place.
    if (layer && layer->liveStartTask_ == start) layer->liveStartTask_.reset();
    start->done->finish();
}

// Asks for consent, then the microphone, then silences other audio, opens the channel and waits
// for the call. The layer can be destroyed during any wait, so it is checked again after each one
// before it is touched. A refusal of consent or microphone returns before liveStatus_ or
// participation_ changes, so there is nothing to undo.
QCoro::Task<bool> OxaLayerModel::startLive(QPointer<OxaLayerModel> layer, std::optional<std::string> discussMessageID) {
    if (!layer) co_return false;
    if (!layer->dependencies_.liveConsent->hasConsented()) {
        // The local shared pointer keeps the consent object alive while its question is open, even
        // if the layer and its dependencies go away.
        const std::shared_ptr<OxaLiveConsentProviding> consent = layer->dependencies_.liveConsent;
        QCoro::Task<bool> asking = consent->requestConsent();
        const bool consented = co_await std::move(asking);
        if (!layer || !consented) co_return false;
    }

    // Without a permission function this stays false, so Live is refused with the microphone
    // notice.
    bool microphone = false;
    if (const auto permission = layer->dependencies_.microphonePermission) {
        QCoro::Task<bool> asking = permission();
        microphone = co_await std::move(asking);
        if (!layer) co_return false;
    }
    if (!microphone) {
        layer->publish(layer->notice_,
                       OxaChannelErrorPresenter::microphoneAccess(layer->dependencies_.environment.platform));
        co_return false;
    }

    // Dictation ends before the call begins, so the two do not listen at the same time. This waits
    // until both permissions are granted: a refused Live leaves a running dictation alone.
    layer->cancelVoiceCapture();
    {
        const std::shared_ptr<OxaSpeechQueueing> speech = layer->dependencies_.speech;
        QCoro::Task<void> fading = speech->fadeOut(liveSpeechFadeSeconds);
        co_await std::move(fading);
        if (!layer) co_return false;
    }

    layer->publish(layer->speakingMessageID_, std::nullopt);
    // The participation to return to if the start fails. It is kept until audio is ready, not just
    // until the channel opens, so a call that fails after participation_ became live still goes
    // back to where the player was.
    const OxaParticipationState before = restingState(layer->participation_);
    layer->restingIfStartFails_ = before;
    // From here Live counts as on: read-aloud and dictation are refused, and finishLive, which
    // does nothing without a status, can end this start while the channel is still opening.
    layer->publish(layer->liveStatus_, OxaLiveStatus::connecting);
    layer->publish(layer->isLiveMuted_, false);

    if (!layer->liveDelegate_) layer->liveDelegate_ = std::make_shared<LiveDelegate>(layer.data());
    const auto& deps = layer->dependencies_;
    const std::shared_ptr<OxaLiveStreamClient> client =
        OxaLiveStreamClient::make(deps.environment, deps.transport, layer->exchange_);
    client->delegate = layer->liveDelegate_;
    // Stored before start is awaited so that frames arriving meanwhile pass the identity check in
    // liveStreamDidReceive, and so that the check after the wait can tell whether this client is
    // still the current one.
    layer->liveClient_ = client;

    OxaLiveStartMessage message = layer->makeLiveStartMessage(std::move(discussMessageID));
    bool opened = true;
    try {
        QCoro::Task<void> opening = client->start(std::move(message));
        co_await std::move(opening);
    } catch (const std::exception&) {
        // The failure is only noted here, because the check below must first decide whether this
        // start still owns the layer. If Live ended meanwhile, no second notice is shown and no
        // newer state is overwritten.
        opened = false;
    }
    // Live may have ended (or the layer gone) while the channel opened: that end stands.
    if (!layer || layer->liveClient_ != client) {
        client->close("ended");
        co_return false;
    }
    if (!opened) {
        layer->liveClient_.reset();
        // What waited for this Live goes nowhere: a later Live must not send it in its scope.
        layer->queuedLiveTurns_.clear();
        layer->pendingLiveTurnIDs_.clear();
        layer->pendingLiveActivityTurns_.clear();
        layer->publish(layer->liveStatus_, std::nullopt);
        layer->publish(layer->participation_, layer->restingIfStartFails_.value_or(OxaParticipationState::listen));
        layer->restingIfStartFails_.reset();
        layer->publish(layer->notice_, OxaChannelErrorPresenter::liveDidNotConnect());
        co_return false;
    }

    // Participation becomes live once the channel is open, before the audio call is up. The call
    // begins when the session frame arrives, and the wait below ends when that call connects or
    // Live ends.
    layer->publish(layer->participation_, OxaParticipationState::live);
    if (layer->events.participationChanged)
        layer->events.participationChanged(before, OxaParticipationState::live, OxaParticipationChangeTrigger::player);
    QCoro::Task<bool> waiting = layer->waitForLiveAudio();
    const bool ready = co_await std::move(waiting);
    // Only a start that reached working audio drops the fallback participation; on failure endLive
    // has already used and cleared it.
    if (layer && ready) layer->restingIfStartFails_.reset();
    co_return ready;
}

// Builds the opening message and also updates the scope bookkeeping. lastDeliveryOnly_ records
// what this message told the service, and pushSnapshot compares against it later, so building the
// message without sending it would leave the two out of step.
OxaLiveStartMessage OxaLayerModel::makeLiveStartMessage(std::optional<std::string> discussMessageID) {
    const OxaSnapshotInputs inputs = currentInputs();
    OxaScreenSnapshot snapshot = snapshotBuilder_->build(inputs, OxaParticipationState::live);
    const bool deliveryOnly = inputs.isDeliveryOnly();
    // The scope start travels with "live_start", whatever was sent before.
    OxaScopeStart scopeStart = dependencies_.scopeSources.makeScopeStart(deliveryOnly);
    lastDeliveryOnly_ = deliveryOnly;
    needsScopeStart_ = false;

    std::optional<OxaPersonalContext> personal;
    // A delivery-only screen sends no personal context at all, rather than an empty one.
    if (!deliveryOnly) personal = evaluatePersonalContext();
    const auto& environment = dependencies_.environment;
    return OxaLiveStartMessage(deviceSession().id(), environment.platform, environment.appVersion,
                               currentManifestHash(), currentScopeID_, std::move(snapshot),
                               transcript_->tail(transcriptTailLimit), std::move(scopeStart), personal,
                               std::move(discussMessageID));
}

// Answers at once when audio is ready (true) or Live is off (false). Otherwise it parks a waiter
// until resumeLiveAudioWaiters is called, so each path that ends or connects Live must call that
// or the caller stays suspended.
QCoro::Task<bool> OxaLayerModel::waitForLiveAudio() {
    if (isLiveAudioReady()) co_return true;
    if (!liveStatus_) co_return false;
    const auto waiter = std::make_shared<LiveAudioWaiter>();
    liveAudioWaiters_.push_back(waiter);
    co_await waiter->done;
    co_return waiter->answer;
}

// The list is emptied before anyone is resumed, so a resumed caller that waits again joins a new
// list instead of changing the one being walked. The answer is written before done is finished
// because the waiter reads it straight after.
void OxaLayerModel::resumeLiveAudioWaiters(bool answer) {
    for (const auto& waiter : std::exchange(liveAudioWaiters_, {})) {
        waiter->answer = answer;
        waiter->done->finish();
    }
}

// MARK: The audio call

QCoro::Task<void> OxaLayerModel::connectLiveAudio(QPointer<OxaLayerModel> layer, OxaLiveSessionMessage session) {
    if (!layer) co_return;
    const auto& factory = layer->dependencies_.liveAudioTransportFactory;
    const std::shared_ptr<OxaLiveAudioTransporting> transport = factory ? factory() : nullptr;
    // A new session replaces the call: the one held is closed first, so two calls never hold
    // the microphone at once.
    if (const auto held = std::exchange(layer->liveTransport_, nullptr)) held->close();
    // No factory, or a factory that gives nothing, counts as a lost connection. Any earlier call
    // has already been closed by now, so Live ends instead of carrying on with the old one.
    if (!transport) {
        layer->liveAudioFailedToConnect(nullptr, OxaLiveAudioFailure::connectionLost);
        co_return;
    }
    // The transport stores the failure callback, so capturing a shared pointer to itself would
    // form a cycle and keep the call alive for good.
    const std::weak_ptr<OxaLiveAudioTransporting> weakTransport = transport;
    transport->onLevel = [layer](double local, double remote) {
        if (layer) layer->updateLiveLevels(local, remote);
    };
    transport->onFailure = [layer, weakTransport](OxaLiveAudioFailure failure) {
        // Only the call the layer holds can end its Live.
        if (layer && layer->liveTransport_ && layer->liveTransport_ == weakTransport.lock())
            layer->handleLiveAudioFailure(failure);
    };
    // Stored before connect is awaited so that endLive or a newer session can find and close this
    // call while it is still connecting. The identity check after the wait then sees that it was
    // replaced.
    layer->liveTransport_ = transport;

    std::optional<OxaLiveAudioFailure> failure;
    try {
        QCoro::Task<void> connecting = transport->connect(session.callURL, session.clientSecret);
        co_await std::move(connecting);
    } catch (const OxaLiveAudioFailureError& error) {
        // A typed failure is kept because liveStartFailure chooses its notice from it; other
        // exceptions are reduced to a lost connection.
        failure = error.failure();
    } catch (const std::exception&) {
        failure = OxaLiveAudioFailure::connectionLost;
    }
    // A call the layer no longer holds (a later session replaced it, Live ended, the layer went)
    // leaves the layer alone and keeps no microphone open.
    if (!layer || layer->liveTransport_ != transport) {
        transport->close();
        co_return;
    }
    if (failure) layer->liveAudioFailedToConnect(transport, *failure);
    else layer->liveAudioConnected(transport);
}

void OxaLayerModel::liveAudioConnected(const std::shared_ptr<OxaLiveAudioTransporting>& transport) {
    // The channel can close while the call connects. A call without a channel is of no use, so it
    // is closed and those waiting are told no.
    if (!liveClient_ || !liveClient_->isOpen()) {
        transport->close();
        liveTransport_.reset();
        resumeLiveAudioWaiters(false);
        return;
    }
    // A mute the player chose while the call connected stays: the microphone opens only unmuted.
    transport->setMuted(isLiveMuted_);
    // The service hears that audio is up before it receives any queued turn. Queued turns then go
    // out in the order they were made, and waiters are answered last, so a turn submitted by a
    // resumed caller comes after the older ones.
    liveClient_->sendLiveState(OxaLiveState::connected, std::nullopt);
    if (liveStatus_ == OxaLiveStatus::connecting) publish(liveStatus_, OxaLiveStatus::listening);
    // Live time counts from working audio, not from the player's request, so time spent connecting
    // is not in the duration given to liveEnded.
    liveStartedAt_ = dependencies_.clock->now();
    if (events.liveStarted) events.liveStarted();
    for (const OxaTurnMessage& message : std::exchange(queuedLiveTurns_, {})) liveClient_->sendTurn(message);
    resumeLiveAudioWaiters(true);
}

void OxaLayerModel::liveAudioFailedToConnect(const std::shared_ptr<OxaLiveAudioTransporting>& transport,
                                             OxaLiveAudioFailure failure) {
    // The transport is let go before it is closed, so a failure it reports while closing no longer
    // matches the held call and cannot end Live a second time.
    liveTransport_.reset();
    if (transport) transport->close();
    publish(notice_, OxaChannelErrorPresenter::liveStartFailure(failure, dependencies_.environment.platform));
    // The participation, trigger and reason must be set before endLive, which is called here
    // without a resting state and reads all three.
    restingAfterLive_ = restingIfStartFails_.value_or(OxaParticipationState::listen);
    liveEndTrigger_ = OxaParticipationChangeTrigger::error;
    liveEndReason_ = "audio_failed";
    if (liveClient_) liveClient_->close("audio_failed");
    endLive();
    resumeLiveAudioWaiters(false);
}

// Ends a Live whose held call failed. Only a denied microphone brings its own notice; for other
// failures finishLive decides, showing the did-not-connect notice if Live was still connecting.
void OxaLayerModel::handleLiveAudioFailure(OxaLiveAudioFailure failure) {
    std::optional<OxaPlayerNotice> notice;
    if (failure == OxaLiveAudioFailure::microphonePermissionDenied)
        notice = OxaChannelErrorPresenter::microphoneAccess(dependencies_.environment.platform);
    finishLive(OxaChannelErrorPresenter::liveEndedMessage(failure), OxaParticipationState::listen,
               OxaParticipationChangeTrigger::error, "audio_failed", std::move(notice));
}

void OxaLayerModel::updateLiveLevels(double local, double remote) {
    levels_.setInput(local);
    levels_.setOutput(remote);
}

// MARK: The live channel

void OxaLayerModel::liveStreamDidReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message) {
    // Frames from a client that has since been replaced or dropped are ignored, so a late frame
    // from an ended Live cannot change the current one.
    if (&client != liveClient_.get()) return;
    std::visit(Overloaded{
                   [&](const OxaScopeMessage& scope) { applyScopeMessage(scope.scopeID, scope.reason); },
                   // The client and the tool exchange answer these themselves.
                   [](const OxaManifestRequestMessage&) {},
                   [](const OxaToolRequestMessage&) {},
                   [&](const OxaLiveSessionMessage& session) {
                       // This handler cannot wait, so the call is connected in a detached task.
                       // The task takes the session by value and does not depend on the frame,
                       // which is gone once the handler returns.
                       startDetached(connectLiveAudio(QPointer<OxaLayerModel>(this), session));
                   },
                   [&](const OxaLiveStatusMessage& status) {
                       // A closed status is not published, since liveStatus_ must be empty once
                       // Live is over, not closed. The teardown belongs to the separate closed
                       // message and to liveStreamDidClose.
                       if (status.status != OxaLiveStatus::closed) publish(liveStatus_, status.status);
                   },
                   [&](const OxaTranscriptDeltaMessage& delta) { handleTranscriptDelta(delta); },
                   [&](const OxaMessageBoundaryMessage& boundary) { handleMessageBoundary(boundary); },
                   [&](const OxaHighlightMessage& highlight) { handleHighlight(highlight); },
                   [&](const OxaClearHighlightsMessage&) { highlights_->clear(); },
                   [&](const OxaBackgroundResultMessage& result) { handleBackgroundResult(result); },
                   [&](const OxaLiveClosedMessage& closed) { handleLiveClosed(closed); },
                   [&](const OxaErrorMessage& error) { handleLiveError(error); },
               },
               message.value());
}

void OxaLayerModel::handleTranscriptDelta(const OxaTranscriptDeltaMessage& delta) {
    // What is said during a delivery-only activity is recorded by message id as excluded from
    // memory, for both speakers.
    if (isDeliveryOnlyActivity()) memoryExcludedMessageIDs_.insert(delta.messageID);
    const std::optional<std::string> activityID = currentActivityID();
    if (delta.speaker == OxaLiveSpeaker::oxa) {
        transcript_->beginReply(delta.messageID, activityID, currentScopeID_, std::nullopt, OxaTranscriptOrigin::voice);
    } else {
        // The player talking over the coach cuts its reply short.
        interruptStreamingMessages(OxaTranscriptRole::oxa);
        transcript_->beginVoiceTranscription(delta.messageID, activityID, currentScopeID_);
    }
    transcript_->appendText(delta.messageID, delta.text);
}

// Ends one spoken message. The coach's reply becomes eligible for actions only when it ended in
// quiet, so one cut short does not; the player's line becomes eligible whatever the reason, and is
// removed if it turned out blank.
void OxaLayerModel::handleMessageBoundary(const OxaMessageBoundaryMessage& boundary) {
    const bool interrupted = boundary.reason == OxaMessageBoundaryReason::interrupted ||
                             boundary.reason == OxaMessageBoundaryReason::cancelled;
    transcript_->finishMessage(boundary.messageID, interrupted, boundary.followUps.value_or(std::vector<std::string>{}));
    if (boundary.speaker == OxaLiveSpeaker::oxa && boundary.reason == OxaMessageBoundaryReason::quiet) {
        transcript_->markEligibleForActions(boundary.messageID);
        publish(discussingMessageID_, std::nullopt);
    }
    if (boundary.speaker == OxaLiveSpeaker::player) {
        transcript_->markEligibleForActions(boundary.messageID);
        transcript_->removeIfBlank(boundary.messageID);
    }
    pendingLiveTurnIDs_.clear();
}

// A requested close uses the trigger, reason and resting state recorded earlier and adds no
// transcript line. A close by the service rests in listen and shows the service's message: an idle
// close, for example, is recorded with the idle trigger and the reason "idle".
void OxaLayerModel::handleLiveClosed(const OxaLiveClosedMessage& closed) {
    const auto end = liveClosedEnd(closed.reason);
    if (!end) {
        finishLive(std::nullopt, restingAfterLive_.value_or(OxaParticipationState::listen), liveEndTrigger_,
                   liveEndReason_, std::nullopt);
        return;
    }
    finishLive(closed.message, OxaParticipationState::listen, end->first, end->second, std::nullopt);
}

// An error on the channel does not end Live by itself. If it names a remembered activity turn,
// that turn is delivered through the fallback so the activity is not left without its text. A
// cancelled turn gets neither fallback nor notice.
void OxaLayerModel::handleLiveError(const OxaErrorMessage& error) {
    const bool cancelled = error.code == OxaErrorCode::cancelled;
    if (error.turnID) {
        if (const auto pending = pendingLiveActivityTurns_.find(*error.turnID);
            pending != pendingLiveActivityTurns_.end()) {
            // Copied, because erasing the entry on the next line destroys the original.
            const OxaTurnInput input = pending->second;
            pendingLiveActivityTurns_.erase(pending);
            pendingLiveTurnIDs_.erase(*error.turnID);
            if (!cancelled) deliverActivityFallback(input);
        }
    }
    if (!cancelled)
        publish(notice_, OxaChannelErrorPresenter::notice(error.code, error.retryable, error.minimumVersion));
}

void OxaLayerModel::liveStreamDidClose(OxaLiveStreamClient& client) {
    if (&client != liveClient_.get()) return;
    std::optional<std::string> line;
    // While still connecting no line is written: finishLive shows the did-not-connect notice
    // instead, and the player never had a conversation that could drop.
    if (liveStatus_ != OxaLiveStatus::connecting) line = std::string(liveConnectionDroppedLine);
    finishLive(line, OxaParticipationState::listen, OxaParticipationChangeTrigger::error, "connection_lost",
               std::nullopt);
}

// Sends a turn on Live or holds it until the call connects. The activity input is remembered
// before either happens, so a refusal can be matched by turn id. Held turns are sent by
// liveAudioConnected, or discarded when Live ends first.
void OxaLayerModel::sendOnLive(const OxaTurnMessage& message) {
    pendingLiveTurnIDs_.insert(message.turnID);
    if (isLiveActivityKind(message.turn.kind()) && message.turn.activityID())
        pendingLiveActivityTurns_[message.turnID] = message.turn;
    if (isLiveAudioReady()) liveClient_->sendTurn(message);
    else queuedLiveTurns_.push_back(message);
}

// MARK: Ending

void OxaLayerModel::finishLive(const std::optional<std::string>& endMessage, OxaParticipationState fallbackResting,
                               OxaParticipationChangeTrigger trigger, std::string endReason,
                               std::optional<OxaPlayerNotice> notice) {
    // Several events can report the same end, such as a closed frame followed by the channel
    // closing. The first one clears the status, so later ones stop here and add no second notice
    // or line.
    if (!liveStatus_) return;
    // Read before endLive clears the status. It decides where the layer rests: a failure while
    // connecting returns to the participation held before the start, and a failure after that uses
    // the caller's fallback.
    const bool startFailed = liveStatus_ == OxaLiveStatus::connecting;
    const OxaParticipationState resting =
        startFailed ? restingIfStartFails_.value_or(fallbackResting) : fallbackResting;
    // Recorded before endLive, which reports the reason to liveEnded and passes the trigger to
    // applyParticipation.
    liveEndTrigger_ = trigger;
    liveEndReason_ = std::move(endReason);
    if (liveClient_) liveClient_->close("ended");
    endLive(resting);
    if (notice) publish(notice_, std::move(*notice));
    else if (startFailed) publish(notice_, OxaChannelErrorPresenter::liveDidNotConnect());
    if (endMessage && !endMessage->empty()) {
        // Written after endLive, so the line is not among the messages that are interrupted there,
        // and the participation checked next is the one the layer came to rest in.
        const OxaTranscriptMessage line = transcript_->appendNotice(*endMessage, currentActivityID(), currentScopeID_);
        if (participation_ == OxaParticipationState::listen) speakMessage(line.id, line.text);
    }
}

// Takes down all Live state in one place. It drops the channel without closing it, so finishLive
// and liveAudioFailedToConnect close the client first. An explicit resting state wins over
// restingAfterLive_, and listen is used when neither is set.
void OxaLayerModel::endLive(std::optional<OxaParticipationState> resting) {
    const bool wasOn = liveStatus_.has_value();
    // A snapshot still waiting out its delay is cancelled, so it cannot be pushed into a later
    // Live.
    if (const auto push = std::exchange(snapshotPushTask_, nullptr)) push->cancel();
    if (const auto transport = std::exchange(liveTransport_, nullptr)) transport->close();
    liveClient_.reset();
    publish(liveStatus_, std::nullopt);
    publish(isLiveMuted_, false);
    queuedLiveTurns_.clear();
    pendingLiveTurnIDs_.clear();
    pendingLiveActivityTurns_.clear();
    publish(discussingMessageID_, std::nullopt);
    levels_.setInput(0);
    levels_.setOutput(0);
    interruptStreamingMessages(std::nullopt);

    const OxaParticipationState applied =
        resting.value_or(restingAfterLive_.value_or(OxaParticipationState::listen));
    restingAfterLive_.reset();
    restingIfStartFails_.reset();
    if (wasOn && events.liveEnded) {
        // A Live whose audio never connected has no start time and reports 0 seconds. Otherwise
        // the duration is rounded to the nearest second, so 89.6 becomes 90.
        const double seconds = liveStartedAt_ ? dependencies_.clock->now().secondsSince(*liveStartedAt_) : 0;
        events.liveEnded(liveEndReason_, static_cast<int64_t>(std::llround(seconds)));
    }
    // Taken out before the defaults are restored. They are restored before applyParticipation
    // runs, so whatever that sets off sees a clean state, and the next end with no recorded cause
    // counts as the player leaving.
    const OxaParticipationChangeTrigger trigger = liveEndTrigger_;
    liveStartedAt_.reset();
    liveEndTrigger_ = OxaParticipationChangeTrigger::player;
    liveEndReason_ = "player_left";
    applyParticipation(applied, trigger);
    // Anyone still waiting for audio learns that it will not come. When Live ended after
    // connecting, the list is already empty and this does nothing.
    resumeLiveAudioWaiters(false);
}

void OxaLayerModel::interruptStreamingMessages(std::optional<OxaTranscriptRole> role) {
    // The ids are gathered first so that the transcript is not modified while its messages are
    // being walked. Without a role, streaming messages of both speakers are interrupted.
    std::vector<std::string> streaming;
    for (const OxaTranscriptMessage& message : transcript_->messages())
        if (message.isStreaming && (!role || message.role == *role)) streaming.push_back(message.id);
    for (const std::string& id : streaming) transcript_->markInterrupted(id);
}

// MARK: Snapshot pushes

void OxaLayerModel::scheduleSnapshotPush() {
    // Rapid changes are merged into one push: each call cancels the pending one and starts the
    // delay again. Three changes in quick succession send one snapshot, a full delay after the
    // third.
    if (!liveClient_ || !liveClient_->isOpen()) return;
    if (snapshotPushTask_) snapshotPushTask_->cancel();
    snapshotPushTask_ = std::make_shared<OxaCancellation>();
    startDetached(pushSnapshotSoon(QPointer<OxaLayerModel>(this), snapshotPushTask_));
}

QCoro::Task<void> OxaLayerModel::pushSnapshotSoon(QPointer<OxaLayerModel> layer, std::shared_ptr<OxaCancellation> task) {
    // Held locally so the sleeper outlives the layer if the layer is destroyed during the delay.
    const std::shared_ptr<OxaSleeping> sleeper = layer->dependencies_.sleeper;
    QCoro::Task<void> sleeping = sleeper->sleep(layer->dependencies_.snapshotPushDelay, *task);
    co_await std::move(sleeping);
    if (!layer || task->isCancelled()) co_return;
    // The slot is cleared only when it still holds this task, so a push scheduled later can still
    // be cancelled.
    if (layer->snapshotPushTask_ == task) layer->snapshotPushTask_.reset();
    layer->pushSnapshot();
}

void OxaLayerModel::pushSnapshot() {
    // Checked again because the channel may have closed during the delay.
    if (!liveClient_ || !liveClient_->isOpen()) return;
    const OxaSnapshotInputs inputs = currentInputs();
    OxaScreenSnapshot snapshot = snapshotBuilder_->build(inputs, participation_);
    const bool deliveryOnly = inputs.isDeliveryOnly();
    std::optional<OxaScopeStart> scopeStart;
    // A scope start goes along only when the delivery-only state has changed since the last one
    // sent. Going from false to true sends one; a second snapshot that is still true sends none.
    if (deliveryOnly != lastDeliveryOnly_) {
        scopeStart = dependencies_.scopeSources.makeScopeStart(deliveryOnly);
        lastDeliveryOnly_ = deliveryOnly;
    }
    liveClient_->sendSnapshot(std::move(snapshot), std::move(scopeStart));
}

void OxaLayerModel::clearHighlightAndPushSnapshot() {
    highlights_->clear();
    scheduleSnapshotPush();
}

// MARK: Resuming after a hero change

QCoro::Task<void> OxaLayerModel::resumeLiveAfterHeroChange(QPointer<OxaLayerModel> layer,
                                                           std::shared_ptr<OxaCancellation> task) {
    if (!layer || task->isCancelled()) co_return;
    // When Live is no longer available the player is told why instead of Live silently staying
    // off, and the resume slot is freed for the next change.
    if (!layer->isLiveAvailable()) {
        layer->publish(layer->notice_,
                       OxaPlayerNotice{"Live is off",
                                       layer->liveUnavailableReason().value_or(
                                           std::string(OxaParticipationOption::liveUnavailableFallback)),
                                       OxaRecoveryAction::none});
        if (layer->liveResumeTask_ == task) layer->liveResumeTask_.reset();
        co_return;
    }
    QCoro::Task<bool> starting = layer->ensureLiveStarted();
    const bool started = co_await std::move(starting);
    if (!layer) co_return;
    // Cancellation is checked again after the start, which can take long. A resume cancelled
    // meanwhile leaves the started Live running but does not announce a hero that may be out of
    // date.
    if (started && !task->isCancelled()) {
        const OxaSnapshotInputs inputs = layer->currentInputs();
        // The inputs are read after the wait so the line matches the hero shown now. Without a
        // hero or a known format nothing is said; a format other than cash is announced as
        // tournament.
        if (inputs.hero && inputs.hero->format) {
            const std::string line = *inputs.hero->format == GameFormat::cash ? "Now looking at your cash game hands."
                                                                              : "Now looking at your tournament hands.";
            // The line goes in as a proactive turn of app origin, so it is not presented as
            // something the player said.
            layer->submitTurn(OxaTurnInput(OxaTurnKind::proactive, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt, "scope_changed", std::nullopt,
                                           OxaJSONValue::object({{"line", line}})),
                              std::nullopt, OxaTranscriptOrigin::app, std::nullopt);
        }
    }
    if (layer->liveResumeTask_ == task) layer->liveResumeTask_.reset();
}

} // namespace oxa
