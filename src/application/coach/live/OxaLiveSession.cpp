/*
 * Runs a live voice conversation over two connections, a message channel and an audio call,
 * through coroutines and callbacks that share one set of fields. ensureStarted opens the channel;
 * the session message that arrives on it makes connectAudio set up the call, and audioConnected
 * then sends the queued turns and releases whoever waits for audio. An engaged status_ means Live
 * is on, while client_ and transport_ name the current channel and call, so work left over from an
 * older one is recognised by comparing pointers. The various endings record a trigger, a reason
 * and a resting participation, then meet in end(), which clears the shared state and informs the
 * host.
 */
#include "application/coach/live/OxaLiveSession.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/layer/OxaChannelErrorPresenter.h"
#include "application/coach/layer/OxaLayerCopy.h"
#include "support/Overloaded.h"

#include <cmath>

namespace oxa {

namespace {

constexpr double liveSpeechFadeSeconds = 0.3;
constexpr std::string_view liveConnectionDroppedLine =
    "Live ended because the connection dropped. Choose Live in the OXA pill to start again.";

bool isLiveActivityKind(OxaTurnKind kind) {
    return kind == OxaTurnKind::activityIntro || kind == OxaTurnKind::checkFeedback || kind == OxaTurnKind::completion;
}

// The trigger and the recorded reason of a Live the service closed; none for a close the app
// asked for, which keeps what the requester recorded.
std::optional<std::pair<OxaParticipationChangeTrigger, std::string>> liveClosedEnd(OxaLiveClosedReason reason) {
    switch (reason) {
    case OxaLiveClosedReason::closeRequested: return std::nullopt;
    case OxaLiveClosedReason::idle: return std::pair{OxaParticipationChangeTrigger::idle, std::string("idle")};
    case OxaLiveClosedReason::scopeReset:
        return std::pair{OxaParticipationChangeTrigger::scopeReset, std::string("scope_reset")};
    // These closings share the error trigger, but each keeps its own raw value as the recorded
    // reason, so reports can still tell them apart.
    case OxaLiveClosedReason::expired:
    case OxaLiveClosedReason::content:
    case OxaLiveClosedReason::remoteHangup:
    case OxaLiveClosedReason::connectionLost:
    case OxaLiveClosedReason::sidebandLost:
    case OxaLiveClosedReason::error:
        return std::pair{OxaParticipationChangeTrigger::error, std::string(rawValue(reason))};
    }
    return std::nullopt;
}

} // namespace

// Hands the live channel's calls to the session while it exists.
class OxaLiveSession::Delegate final : public OxaLiveStreamDelegate {
public:
    explicit Delegate(OxaLiveSession* live) : live(live) {}
    // Becomes null when the session is destroyed, so a call from a client that outlives it is
    // dropped.
    QPointer<OxaLiveSession> live;

    void liveStreamDidReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message) override {
        if (live) live->didReceive(client, message);
    }
    void liveStreamDidClose(OxaLiveStreamClient& client) override {
        if (live) live->didClose(client);
    }
};

OxaLiveSession::OxaLiveSession(OxaLiveSessionDependencies dependencies, OxaLiveSessionHost& host, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)), host_(host) {}

OxaLiveSession::~OxaLiveSession() = default;

// Unlike end(), this calls no host method itself and leaves the status as it is; it stops the
// tasks, closes both connections and answers the waiters with false.
void OxaLiveSession::shutDown() {
    if (snapshotPushTask_) snapshotPushTask_->cancel();
    if (resumeTask_) resumeTask_->cancel();
    if (transport_) transport_->close();
    if (client_) client_->close("ended");
    resumeAudioWaiters(false);
}

bool OxaLiveSession::isAudioReady() const {
    // An empty status_ also differs from connecting, so it is the client_ test that rules out a
    // Live that is off: end() resets client_.
    return client_ && client_->isOpen() && transport_ && status_ != OxaLiveStatus::connecting;
}

bool OxaLiveSession::hasPendingConversationTurn() const {
    // With a and b pending and only a held as an activity turn, b makes the answer true; with a
    // alone it is false.
    for (const std::string& turnID : pendingTurnIDs_)
        if (!pendingActivityTurns_.contains(turnID)) return true;
    return false;
}

// MARK: Starting

QCoro::Task<bool> OxaLiveSession::ensureStarted(std::optional<std::string> discussMessageID) {
    if (startTask_) {
        // The local copy keeps the result readable after runStart clears startTask_, or after the
        // session itself is gone. A caller that joins here has its own discussMessageID ignored,
        // because the start already under way carries the first caller's.
        const std::shared_ptr<Start> start = startTask_;
        co_await start->done;
        co_return start->result;
    }
    if (isOn()) co_return isAudioReady();
    host_.cancelDreamerTurn();
    const auto start = std::make_shared<Start>();
    // Set before the start runs. A start that completes without suspending clears this field
    // itself, and setting it afterwards would leave a finished start looking as if it were in
    // flight.
    startTask_ = start;
    startDetached(runStart(QPointer<OxaLiveSession>(this), std::move(discussMessageID), start));
    // The session may be destroyed during this wait, so what follows reads only the local start
    // and no member.
    co_await start->done;
    co_return start->result;
}

QCoro::Task<void> OxaLiveSession::runStart(QPointer<OxaLiveSession> live, std::optional<std::string> discussMessageID,
                                           std::shared_ptr<Start> start) {
    QCoro::Task<bool> starting = startLive(live, std::move(discussMessageID));
    start->result = co_await std::move(starting);
    // Cleared before the callers are released, so one that calls ensureStarted again on waking
    // does not join the finished start. The comparison leaves a different start alone.
    if (live && live->startTask_ == start) live->startTask_.reset();
    // Runs even when the session is gone; otherwise the callers of ensureStarted would stay
    // suspended.
    start->done->finish();
}

QCoro::Task<bool> OxaLiveSession::startLive(QPointer<OxaLiveSession> live,
                                            std::optional<std::string> discussMessageID) {
    if (!live) co_return false;
    if (!live->dependencies_.liveConsent->hasConsented()) {
        // Held locally so that the consent provider outlives the session while its question is
        // open.
        const std::shared_ptr<OxaLiveConsentProviding> consent = live->dependencies_.liveConsent;
        QCoro::Task<bool> asking = consent->requestConsent();
        const bool consented = co_await std::move(asking);
        if (!live || !consented) co_return false;
    }

    // Without a check the microphone counts as refused.
    OxaMicrophoneCheck microphone = OxaMicrophoneCheck::failed(OxaMicrophoneProblem::refused);
    // Copies the function, which keeps the callable alive until its task completes even if the
    // session goes meanwhile.
    if (const auto check = live->dependencies_.microphoneCheck) {
        QCoro::Task<OxaMicrophoneCheck> checking = check();
        microphone = co_await std::move(checking);
        if (!live) co_return false;
    }
    if (!microphone.isAvailable()) {
        live->host_.showNotice(
            OxaChannelErrorPresenter::liveMicrophoneProblem(microphone, live->dependencies_.environment.platform));
        co_return false;
    }

    // From here the start takes over the audio. The refusals above return before status_ changes,
    // so they leave voice capture and participation as they were.
    live->host_.cancelVoiceCapture();
    {
        const std::shared_ptr<OxaSpeechQueueing> speech = live->dependencies_.speech;
        QCoro::Task<void> fading = speech->fadeOut(liveSpeechFadeSeconds);
        co_await std::move(fading);
        if (!live) co_return false;
    }

    OxaLiveSessionHost& host = live->host_;
    host.forgetSpeakingMessage();
    // Taken before Live is shown as the participation. It is both the state a failed start returns
    // to and the old state in the change report.
    const OxaParticipationState before = restingState(host.participation());
    live->restingIfStartFails_ = before;
    live->publish(live->status_, OxaLiveStatus::connecting);
    live->publish(live->isMuted_, false);

    // One delegate is made on the first start and reused by later ones; didReceive and didClose
    // tell the clients apart by the reference passed with the call.
    if (!live->delegate_) live->delegate_ = std::make_shared<Delegate>(live.data());
    const auto& deps = live->dependencies_;
    const std::shared_ptr<OxaLiveStreamClient> client =
        OxaLiveStreamClient::make(deps.environment, deps.transport, deps.exchange);
    client->delegate = live->delegate_;
    // Stored before the channel opens, because messages and closings are ignored unless they come
    // from client_, and the check after the wait needs it too.
    live->client_ = client;

    OxaLiveStartMessage message = host.makeLiveStartMessage(std::move(discussMessageID));
    bool opened = true;
    try {
        QCoro::Task<void> opening = client->start(std::move(message));
        co_await std::move(opening);
    } catch (const std::exception&) {
        // Only noted here: whether this start still owns Live has to be settled first, so that an
        // ended Live shows no failure notice.
        opened = false;
    }
    // Live may have ended (or the layer gone) while the channel opened: that end stands.
    if (!live || live->client_ != client) {
        client->close("ended");
        co_return false;
    }
    if (!opened) {
        // With client_ empty, a late callback from the failed channel no longer matches and cannot
        // end Live a second time.
        live->client_.reset();
        // What waited for this Live goes nowhere: a later Live must not send it in its scope.
        live->dropTurns();
        live->publish(live->status_, std::nullopt);
        live->host_.showParticipation(live->restingIfStartFails_.value_or(OxaParticipationState::listen));
        live->restingIfStartFails_.reset();
        live->host_.showNotice(OxaChannelErrorPresenter::liveDidNotConnect());
        co_return false;
    }

    // Live is shown as soon as the channel is open, before there is audio. The result still
    // depends on the call, which starts when the session message reaches didReceive.
    live->host_.showParticipation(OxaParticipationState::live);
    live->host_.reportParticipationChange(before, OxaParticipationState::live, OxaParticipationChangeTrigger::player);
    QCoro::Task<bool> waiting = live->waitForAudio();
    const bool ready = co_await std::move(waiting);
    // Kept until the audio runs, so that a call failing before then returns the player to the
    // earlier participation rather than to listen.
    if (live && ready) live->restingIfStartFails_.reset();
    co_return ready;
}

QCoro::Task<bool> OxaLiveSession::waitForAudio() {
    if (isAudioReady()) co_return true;
    if (!status_) co_return false;
    // Shared between the list and this coroutine, so the answer can be read after the session is
    // gone. audioConnected answers true, and end() answers false.
    const auto waiter = std::make_shared<AudioWaiter>();
    audioWaiters_.push_back(waiter);
    co_await waiter->done;
    co_return waiter->answer;
}

void OxaLiveSession::resumeAudioWaiters(bool answer) {
    // The list is emptied before anyone is woken, so a resumed caller that waits again joins a new
    // list and does not disturb this loop.
    for (const auto& waiter : std::exchange(audioWaiters_, {})) {
        waiter->answer = answer;
        waiter->done->finish();
    }
}

// MARK: Muting

void OxaLiveSession::mute() {
    // Repeating the current state does nothing, so the service hears of changes alone. A mute
    // before the call exists is still recorded, and audioConnected applies it.
    if (!isOn() || isMuted_) return;
    publish(isMuted_, true);
    if (transport_) transport_->setMuted(true);
    if (client_) client_->sendLiveState(OxaLiveState::muted, std::nullopt);
}

void OxaLiveSession::unmute() {
    if (!isOn() || !isMuted_) return;
    publish(isMuted_, false);
    if (transport_) transport_->setMuted(false);
    if (client_) client_->sendLiveState(OxaLiveState::unmuted, std::nullopt);
}

// MARK: The audio call

QCoro::Task<void> OxaLiveSession::connectAudio(QPointer<OxaLiveSession> live, OxaLiveSessionMessage session) {
    // The session message is taken by value because this coroutine outlives the didReceive call
    // that started it.
    if (!live) co_return;
    const auto& factory = live->dependencies_.liveAudioTransportFactory;
    const std::shared_ptr<OxaLiveAudioTransporting> transport = factory ? factory() : nullptr;
    // A new session replaces the call: the one held is closed first, so two calls never hold
    // the microphone at once.
    if (const auto held = std::exchange(live->transport_, nullptr)) held->close();
    if (!transport) {
        live->audioFailedToConnect(nullptr, OxaLiveAudioFailure::connectionLost);
        co_return;
    }
    // The transport stores the failure callback below. A strong pointer captured there would make
    // the transport own itself and never be released.
    const std::weak_ptr<OxaLiveAudioTransporting> weakTransport = transport;
    transport->onLevel = [live](double local, double remote) {
        if (!live) return;
        live->host_.levels().setInput(local);
        live->host_.levels().setOutput(remote);
    };
    transport->onFailure = [live, weakTransport](OxaLiveAudioFailure failure) {
        // Only the call the session holds can end its Live.
        if (live && live->transport_ && live->transport_ == weakTransport.lock()) live->handleAudioFailure(failure);
    };
    // Stored before connecting, so that end() can close a call that is still connecting and a
    // failure during that time passes the test in onFailure.
    live->transport_ = transport;

    std::optional<OxaLiveAudioFailure> failure;
    try {
        QCoro::Task<void> connecting = transport->connect(session.callURL, session.clientSecret);
        co_await std::move(connecting);
    } catch (const OxaLiveAudioFailureError& error) {
        // A typed error keeps its own failure, which chooses the notice; other standard exceptions
        // count as a lost connection.
        failure = error.failure();
    } catch (const std::exception&) {
        failure = OxaLiveAudioFailure::connectionLost;
    }
    // A call the session no longer holds (a later session replaced it, Live ended, the layer
    // went) leaves Live alone and keeps no microphone open.
    if (!live || live->transport_ != transport) {
        transport->close();
        co_return;
    }
    if (failure) live->audioFailedToConnect(transport, *failure);
    else live->audioConnected(transport);
}

void OxaLiveSession::audioConnected(const std::shared_ptr<OxaLiveAudioTransporting>& transport) {
    // The channel can close while the call connects. Without it no state or turn can be sent, so
    // the new call is closed and the waiters get false.
    if (!client_ || !client_->isOpen()) {
        transport->close();
        transport_.reset();
        resumeAudioWaiters(false);
        return;
    }
    // A mute the player chose while the call connected stays: the microphone opens only unmuted.
    transport->setMuted(isMuted_);
    client_->sendLiveState(OxaLiveState::connected, std::nullopt);
    // A status message may have moved Live past connecting already; that newer status is kept.
    if (status_ == OxaLiveStatus::connecting) publish(status_, OxaLiveStatus::listening);
    // Time is counted from the connected call, so the wait for the channel and the audio is left
    // out of the reported length.
    startedAt_ = dependencies_.clock->now();
    host_.reportLiveStarted();
    // Sent in the order they were queued, and before the waiters wake, so a turn sent by a resumed
    // caller comes after them.
    for (const OxaTurnMessage& message : std::exchange(queuedTurns_, {})) client_->sendTurn(message);
    resumeAudioWaiters(true);
}

void OxaLiveSession::audioFailedToConnect(const std::shared_ptr<OxaLiveAudioTransporting>& transport,
                                          OxaLiveAudioFailure failure) {
    // Emptied before the close, so a failure the transport reports while closing no longer matches
    // the held call. The transport is null when no factory made one.
    transport_.reset();
    if (transport) transport->close();
    host_.showNotice(OxaChannelErrorPresenter::liveStartFailure(failure, dependencies_.environment.platform));
    // end() is called below without a resting state, so it reads this one. Once a start has
    // succeeded restingIfStartFails_ is empty, and a replacement call that fails leads to listen.
    restingAfterLive_ = restingIfStartFails_.value_or(OxaParticipationState::listen);
    endTrigger_ = OxaParticipationChangeTrigger::error;
    endReason_ = "audio_failed";
    if (client_) client_->close("audio_failed");
    end();
    resumeAudioWaiters(false);
}

void OxaLiveSession::handleAudioFailure(OxaLiveAudioFailure failure) {
    std::optional<OxaPlayerNotice> notice;
    // A denied microphone brings its own notice, which finish shows in place of the general one
    // about a failed connection.
    if (failure == OxaLiveAudioFailure::microphonePermissionDenied)
        notice = OxaChannelErrorPresenter::microphoneAccess(dependencies_.environment.platform);
    finish(OxaChannelErrorPresenter::liveEndedMessage(failure), OxaParticipationState::listen,
           OxaParticipationChangeTrigger::error, "audio_failed", std::move(notice));
}

// MARK: The live channel

void OxaLiveSession::didReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message) {
    // A client that was dropped or replaced may still deliver messages; they must not touch the
    // current Live.
    if (&client != client_.get()) return;
    std::visit(Overloaded{
                   [&](const OxaScopeMessage& scope) { host_.applyScopeMessage(scope.scopeID, scope.reason); },
                   // The client and the tool exchange answer these themselves.
                   [](const OxaManifestRequestMessage&) {},
                   [](const OxaToolRequestMessage&) {},
                   [&](const OxaLiveSessionMessage& session) {
                       // Connecting waits several times, so it runs detached and the channel can
                       // go on delivering messages meanwhile.
                       startDetached(connectAudio(QPointer<OxaLiveSession>(this), session));
                   },
                   [&](const OxaLiveStatusMessage& status) {
                       // A closed status is not published, since an engaged status_ means Live is
                       // on. The closed message or the channel's own closing does the ending.
                       if (status.status != OxaLiveStatus::closed) publish(status_, status.status);
                   },
                   [&](const OxaTranscriptDeltaMessage& delta) { host_.handleTranscriptDelta(delta); },
                   [&](const OxaMessageBoundaryMessage& boundary) {
                       // The host goes first, so while it handles the boundary the answered turns
                       // still count as pending.
                       host_.handleMessageBoundary(boundary);
                       pendingTurnIDs_.clear();
                   },
                   [&](const OxaHighlightMessage& highlight) { host_.handleHighlight(highlight); },
                   [&](const OxaClearHighlightsMessage&) { host_.clearHighlight(); },
                   [&](const OxaBackgroundResultMessage& result) { host_.handleBackgroundResult(result); },
                   [&](const OxaLiveClosedMessage& closed) { handleClosed(closed); },
                   [&](const OxaErrorMessage& error) { handleError(error); },
               },
               message.value());
}

void OxaLiveSession::handleClosed(const OxaLiveClosedMessage& closed) {
    const auto serviceEnd = liveClosedEnd(closed.reason);
    if (!serviceEnd) {
        // A requested close uses what the requester recorded. If nothing was recorded, the
        // defaults apply: listen, the player trigger and "player_left".
        finish(std::nullopt, restingAfterLive_.value_or(OxaParticipationState::listen), endTrigger_, endReason_,
               std::nullopt);
        return;
    }
    finish(closed.message, OxaParticipationState::listen, serviceEnd->first, serviceEnd->second, std::nullopt);
}

void OxaLiveSession::handleError(const OxaErrorMessage& error) {
    const bool cancelled = error.code == OxaErrorCode::cancelled;
    if (error.turnID) {
        if (const auto pending = pendingActivityTurns_.find(*error.turnID); pending != pendingActivityTurns_.end()) {
            // Copied before the erase, which destroys the stored turn, because the fallback below
            // still needs it.
            const OxaTurnInput input = pending->second;
            pendingActivityTurns_.erase(pending);
            pendingTurnIDs_.erase(*error.turnID);
            // A failed activity turn is delivered by other means, so the activity does not go
            // without it. A cancelled one was unwanted, so it gets neither a fallback nor a
            // notice.
            if (!cancelled) host_.deliverActivityFallback(input);
        }
    }
    if (!cancelled)
        host_.showNotice(OxaChannelErrorPresenter::notice(error.code, error.retryable, error.minimumVersion));
}

void OxaLiveSession::didClose(OxaLiveStreamClient& client) {
    if (&client != client_.get()) return;
    std::optional<std::string> line;
    // While connecting there is no conversation for the line to close; finish shows the notice
    // that Live did not connect instead.
    if (status_ != OxaLiveStatus::connecting) line = std::string(liveConnectionDroppedLine);
    finish(line, OxaParticipationState::listen, OxaParticipationChangeTrigger::error, "connection_lost", std::nullopt);
}

// MARK: Turns

void OxaLiveSession::sendTurn(const OxaTurnMessage& message) {
    // Recorded before sending or queueing, so an error that names this turn can be matched.
    pendingTurnIDs_.insert(message.turnID);
    // An activity turn is kept whole, not just by id, because handleError needs its content for
    // the fallback.
    if (isLiveActivityKind(message.turn.kind()) && message.turn.activityID())
        pendingActivityTurns_[message.turnID] = message.turn;
    if (isAudioReady()) client_->sendTurn(message);
    else queuedTurns_.push_back(message);
}

void OxaLiveSession::cancelPendingTurns() {
    if (client_ && client_->isOpen())
        for (const std::string& turnID : pendingTurnIDs_) client_->sendCancel(turnID);
}

void OxaLiveSession::cancelActivityTurns(const std::function<bool(const OxaTurnInput&)>& belongs) {
    // The loop header has no increment: erase returns the next entry, and a turn that does not
    // belong is stepped over by hand.
    for (auto pending = pendingActivityTurns_.begin(); pending != pendingActivityTurns_.end();) {
        if (!belongs(pending->second)) {
            ++pending;
            continue;
        }
        if (client_ && client_->isOpen()) client_->sendCancel(pending->first);
        pendingTurnIDs_.erase(pending->first);
        pending = pendingActivityTurns_.erase(pending);
    }
    // A turn still waiting for audio has to leave the queue too, or audioConnected would send it
    // after its cancellation.
    std::erase_if(queuedTurns_, [&](const OxaTurnMessage& queued) {
        return isLiveActivityKind(queued.turn.kind()) && belongs(queued.turn);
    });
}

void OxaLiveSession::dropTurns() {
    // Nothing is sent to the service here; callers use this once the channel has been let go.
    queuedTurns_.clear();
    pendingTurnIDs_.clear();
    pendingActivityTurns_.clear();
}

// MARK: Ending

void OxaLiveSession::leave(OxaParticipationState resting) {
    // The resting state, trigger and reason are recorded before the close, so they are in place if
    // the closing is reported back during that call. end() then picks them up.
    restingAfterLive_ = resting;
    endTrigger_ = OxaParticipationChangeTrigger::player;
    endReason_ = "player_left";
    if (client_) client_->close("player_left");
    end();
}

void OxaLiveSession::endForScopeReset(std::string closeReason) {
    // closeReason goes to the channel alone; the reported end reason is "scope_reset" whatever the
    // caller passes.
    if (!isOn()) return;
    restingAfterLive_ = OxaParticipationState::listen;
    endTrigger_ = OxaParticipationChangeTrigger::scopeReset;
    endReason_ = "scope_reset";
    if (client_) client_->close(std::move(closeReason));
    end();
}

void OxaLiveSession::finish(const std::optional<std::string>& endMessage, OxaParticipationState fallbackResting,
                            OxaParticipationChangeTrigger trigger, std::string endReason,
                            std::optional<OxaPlayerNotice> notice) {
    // One ending can be reported more than once, for example by a closed message and then by the
    // channel closing. The first clears status_, and the rest stop here.
    if (!status_) return;
    // Read before end(), which clears both status_ and restingIfStartFails_. A start that fails
    // goes back to the state before it; a running Live goes to the fallback.
    const bool startFailed = status_ == OxaLiveStatus::connecting;
    const OxaParticipationState resting =
        startFailed ? restingIfStartFails_.value_or(fallbackResting) : fallbackResting;
    endTrigger_ = trigger;
    endReason_ = std::move(endReason);
    if (client_) client_->close("ended");
    end(resting);
    // Shown after the tear-down, so the notice and the end line follow the change of
    // participation. A specific notice wins over the general one.
    if (notice) host_.showNotice(std::move(*notice));
    else if (startFailed) host_.showNotice(OxaChannelErrorPresenter::liveDidNotConnect());
    if (endMessage && !endMessage->empty()) host_.postLiveEndLine(*endMessage);
}

void OxaLiveSession::end(std::optional<OxaParticipationState> resting) {
    // leave can arrive here with Live off. The participation is still applied then, but no end is
    // reported.
    const bool wasOn = status_.has_value();
    // Each field is emptied before its object is cancelled or closed, so code called back from
    // there already finds it gone.
    if (const auto push = std::exchange(snapshotPushTask_, nullptr)) push->cancel();
    if (const auto transport = std::exchange(transport_, nullptr)) transport->close();
    client_.reset();
    publish(status_, std::nullopt);
    publish(isMuted_, false);
    dropTurns();
    host_.forgetDiscussedMessage();
    host_.levels().setInput(0);
    host_.levels().setOutput(0);
    host_.interruptStreamingMessages(std::nullopt);

    // The argument wins, then the state recorded by the requester, then listen.
    const OxaParticipationState applied = resting.value_or(restingAfterLive_.value_or(OxaParticipationState::listen));
    restingAfterLive_.reset();
    restingIfStartFails_.reset();
    if (wasOn) {
        // A Live whose audio never connected has no start time and reports 0; one that ran 12.6
        // seconds reports 13.
        const double seconds = startedAt_ ? dependencies_.clock->now().secondsSince(*startedAt_) : 0;
        host_.reportLiveEnded(endReason_, static_cast<int64_t>(std::llround(seconds)));
    }
    // Copied out because the defaults for the next Live are restored before the host is called,
    // and applyParticipation still needs this one.
    const OxaParticipationChangeTrigger trigger = endTrigger_;
    startedAt_.reset();
    endTrigger_ = OxaParticipationChangeTrigger::player;
    endReason_ = "player_left";
    host_.applyParticipation(applied, trigger);
    resumeAudioWaiters(false);
}

// MARK: Snapshot pushes

void OxaLiveSession::scheduleSnapshotPush() {
    if (!client_ || !client_->isOpen()) return;
    // Each request replaces the one before it, so three changes that each come within the delay
    // give one push, timed from the last.
    if (snapshotPushTask_) snapshotPushTask_->cancel();
    snapshotPushTask_ = std::make_shared<OxaCancellation>();
    startDetached(pushSnapshotSoon(QPointer<OxaLiveSession>(this), snapshotPushTask_));
}

QCoro::Task<void> OxaLiveSession::pushSnapshotSoon(QPointer<OxaLiveSession> live,
                                                   std::shared_ptr<OxaCancellation> task) {
    // The sleeper and the token are held by this coroutine, so both last through the wait even if
    // the session does not.
    const std::shared_ptr<OxaSleeping> sleeper = live->dependencies_.sleeper;
    QCoro::Task<void> sleeping = sleeper->sleep(live->dependencies_.snapshotPushDelay, *task);
    co_await std::move(sleeping);
    if (!live || task->isCancelled()) co_return;
    // Clears its own token alone; a newer push may have put another one there.
    if (live->snapshotPushTask_ == task) live->snapshotPushTask_.reset();
    live->pushSnapshot();
}

void OxaLiveSession::pushSnapshot() {
    // Checked again because the channel may have closed during the delay.
    if (!client_ || !client_->isOpen()) return;
    // The screen is read when it is pushed, not when the push was scheduled, so the coach gets the
    // latest state.
    OxaLiveScreen screen = host_.currentScreen();
    client_->sendSnapshot(std::move(screen.snapshot), std::move(screen.scopeStart));
}

// MARK: Resuming after a hero change

void OxaLiveSession::resumeAfterHeroChange() {
    resumeTask_ = std::make_shared<OxaCancellation>();
    startDetached(resumeLive(QPointer<OxaLiveSession>(this), resumeTask_));
}

void OxaLiveSession::cancelResume() {
    // Stops a resume that has not begun. Once ensureStarted is under way the start goes on, and
    // only the announcement of the new hero is skipped.
    if (const auto resume = std::exchange(resumeTask_, nullptr)) resume->cancel();
}

QCoro::Task<void> OxaLiveSession::resumeLive(QPointer<OxaLiveSession> live, std::shared_ptr<OxaCancellation> task) {
    if (!live || task->isCancelled()) co_return;
    const auto& policy = *live->dependencies_.livePolicy;
    // Checked before starting, so an unavailable Live shows its reason without asking for consent
    // or the microphone.
    if (!policy.isLiveAvailable()) {
        live->host_.showNotice(OxaPlayerNotice{
            "Live is off",
            policy.liveUnavailableReason().value_or(std::string(OxaParticipationOption::liveUnavailableFallback)),
            OxaRecoveryAction::none});
        if (live->resumeTask_ == task) live->resumeTask_.reset();
        co_return;
    }
    // Joins a start already in flight if there is one. The result is true only with the audio
    // ready, so the announcement below has a working call.
    QCoro::Task<bool> starting = live->ensureStarted();
    const bool started = co_await std::move(starting);
    if (!live) co_return;
    if (started && !task->isCancelled()) live->host_.announceNewHeroScope();
    if (live->resumeTask_ == task) live->resumeTask_.reset();
}

} // namespace oxa
