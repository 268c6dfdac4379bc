#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/channel/OxaSleeping.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "application/coach/channel/OxaWebSocketTransport.h"
#include "application/coach/live/OxaLiveAudioTransporting.h"
#include "application/coach/live/OxaLivePolicyProviding.h"
#include "application/coach/live/OxaLiveSessionHost.h"
#include "application/coach/live/OxaLiveStatus.h"
#include "application/coach/live/OxaLiveStreamClient.h"
#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "application/coach/voice/OxaSpeechQueueing.h"
#include "application/session/SessionTask.h"
#include "support/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// What a live session is made with: the coach layer's ports that Live uses.
struct OxaLiveSessionDependencies {
    OxaChannelEnvironment environment;
    std::shared_ptr<OxaWebSocketTransport> transport;
    std::shared_ptr<OxaToolExchange> exchange;
    std::shared_ptr<OxaLiveConsentProviding> liveConsent;
    std::shared_ptr<const OxaLivePolicyProviding> livePolicy;
    std::function<QCoro::Task<OxaMicrophoneCheck>()> microphoneCheck;
    std::function<std::shared_ptr<OxaLiveAudioTransporting>()> liveAudioTransportFactory;
    std::shared_ptr<OxaSpeechQueueing> speech;
    std::shared_ptr<OxaSleeping> sleeper;
    double snapshotPushDelay = 0.05;
    std::shared_ptr<const Clock> clock;
};

// Live, the hands-free voice conversation of one coach layer: the start (consent, microphone,
// fade, "live_start"), the audio call on "live_session", the live channel's frames, the turns
// sent over it, the snapshot pushes while it is connected, and every way it ends with the
// participation it returns to. It owns Live's state; the layer's own state it reaches through
// its host. Its tasks hold it by a guarded pointer and re-check it after every wait. Main
// thread only. A QObject for its guarded pointers alone: it has no signals.
class OxaLiveSession final : public QObject {
public:
    OxaLiveSession(OxaLiveSessionDependencies dependencies, OxaLiveSessionHost& host, QObject* parent = nullptr);
    ~OxaLiveSession() override;

    // Published through the host.
    const std::optional<OxaLiveStatus>& status() const { return status_; }
    bool isMuted() const { return isMuted_; }

    bool isOn() const { return status_.has_value(); }
    bool isStarting() const { return startTask_ != nullptr; }
    // The live channel is open, the call is set and the start is over.
    bool isAudioReady() const;
    const std::shared_ptr<OxaLiveStreamClient>& client() const { return client_; }
    const std::shared_ptr<OxaLiveAudioTransporting>& transport() const { return transport_; }
    const std::vector<OxaTurnMessage>& queuedTurns() const { return queuedTurns_; }
    const std::set<std::string>& pendingTurnIDs() const { return pendingTurnIDs_; }
    // A conversation turn (not an activity's) waits for its answer on the live channel.
    bool hasPendingConversationTurn() const;

    // True when Live runs with its audio ready. Every caller shares the one start in flight.
    QCoro::Task<bool> ensureStarted(std::optional<std::string> discussMessageID = std::nullopt);
    // True at once when the audio is ready, false at once while Live is off; otherwise waits
    // until the audio connects (true) or Live ends first (false).
    QCoro::Task<bool> waitForAudio();
    void mute();
    void unmute();

    // Sends a turn over the live channel, or queues it until the audio is up.
    void sendTurn(const OxaTurnMessage& message);
    // Asks the live channel to cancel every turn still pending; the ids stay until it answers.
    void cancelPendingTurns();
    // Cancels the activity turns `belongs` picks, pending or queued.
    void cancelActivityTurns(const std::function<bool(const OxaTurnInput&)>& belongs);
    // Forgets every queued and pending turn: they belong to a scope that is over.
    void dropTurns();

    // The player leaves a Live that is on for `resting`.
    void leave(OxaParticipationState resting);
    // The conversation's scope was reset: a Live that is on ends, closed with `closeReason`.
    void endForScopeReset(std::string closeReason);
    // Starts Live again after a new hero; a later reset or choice cancels it.
    void resumeAfterHeroChange();
    void cancelResume();

    // The screen as the coach sees it, pushed over the live channel after the delay.
    void scheduleSnapshotPush();
    void pushSnapshot();

    // The layer goes: no microphone stays open and no caller keeps waiting.
    void shutDown();

private:
    class Delegate;
    // The one live start in flight, which every caller of `ensureStarted` awaits.
    struct Start {
        std::shared_ptr<SessionTask> done = std::make_shared<SessionTask>();
        bool result = false;
    };
    // A caller waiting for the live audio; answered once.
    struct AudioWaiter {
        std::shared_ptr<SessionTask> done = std::make_shared<SessionTask>();
        bool answer = false;
    };

    template <class T, class V>
    void publish(T& field, V&& value) {
        host_.publishChange([&] { field = std::forward<V>(value); });
    }

    static QCoro::Task<void> runStart(QPointer<OxaLiveSession> live, std::optional<std::string> discussMessageID,
                                      std::shared_ptr<Start> start);
    static QCoro::Task<bool> startLive(QPointer<OxaLiveSession> live, std::optional<std::string> discussMessageID);
    static QCoro::Task<void> connectAudio(QPointer<OxaLiveSession> live, OxaLiveSessionMessage session);
    void audioConnected(const std::shared_ptr<OxaLiveAudioTransporting>& transport);
    void audioFailedToConnect(const std::shared_ptr<OxaLiveAudioTransporting>& transport, OxaLiveAudioFailure failure);
    void handleAudioFailure(OxaLiveAudioFailure failure);
    void resumeAudioWaiters(bool answer);

    void didReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message);
    void didClose(OxaLiveStreamClient& client);
    void handleClosed(const OxaLiveClosedMessage& closed);
    void handleError(const OxaErrorMessage& error);

    // Ends a Live that is on, with its bookkeeping: trigger, reason, notice and end line.
    void finish(const std::optional<std::string>& endMessage, OxaParticipationState fallbackResting,
                OxaParticipationChangeTrigger trigger, std::string endReason, std::optional<OxaPlayerNotice> notice);
    // The tear-down every end of Live shares.
    void end(std::optional<OxaParticipationState> resting = std::nullopt);

    static QCoro::Task<void> pushSnapshotSoon(QPointer<OxaLiveSession> live, std::shared_ptr<OxaCancellation> task);
    static QCoro::Task<void> resumeLive(QPointer<OxaLiveSession> live, std::shared_ptr<OxaCancellation> task);

    OxaLiveSessionDependencies dependencies_;
    OxaLiveSessionHost& host_;

    std::optional<OxaLiveStatus> status_;
    bool isMuted_ = false;

    std::shared_ptr<Delegate> delegate_;
    std::shared_ptr<OxaLiveStreamClient> client_;
    std::shared_ptr<OxaLiveAudioTransporting> transport_;
    std::shared_ptr<Start> startTask_;
    std::shared_ptr<OxaCancellation> resumeTask_;
    std::vector<OxaTurnMessage> queuedTurns_;
    std::set<std::string> pendingTurnIDs_;
    std::map<std::string, OxaTurnInput> pendingActivityTurns_;
    std::shared_ptr<OxaCancellation> snapshotPushTask_;
    std::optional<OxaParticipationState> restingAfterLive_;
    std::optional<OxaParticipationState> restingIfStartFails_;
    std::optional<Date> startedAt_;
    OxaParticipationChangeTrigger endTrigger_ = OxaParticipationChangeTrigger::player;
    std::string endReason_ = "player_left";
    std::vector<std::shared_ptr<AudioWaiter>> audioWaiters_;
};

} // namespace oxa
