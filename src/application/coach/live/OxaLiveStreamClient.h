#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/live/OxaLiveClientMessage.h"
#include "application/coach/live/OxaLiveServerMessage.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "application/coach/channel/OxaWebSocketTransport.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

class OxaLiveStreamClient;

// Hears the live channel; every call on the main thread.
class OxaLiveStreamDelegate {
public:
    virtual ~OxaLiveStreamDelegate() = default;
    // One server frame the client does not answer itself.
    virtual void liveStreamDidReceive(OxaLiveStreamClient& client, const OxaLiveServerMessage& message) = 0;
    // The channel ended without the caller's close: the connection failed, or the reconnect
    // after a token refresh did.
    virtual void liveStreamDidClose(OxaLiveStreamClient& client) = 0;
};

// Runs the control channel "oxa/live" of one live session: "live_start" first on every
// connection, client frames through one queue sent strictly in order by a single task, a receive
// loop that answers manifest and tool requests itself (one frame at a time) and hands every other
// frame to the delegate, one token refresh and reconnect when the service rejects the token
// before "live_session", and a close that sends a "closing" frame and then closes with code 1000.
// Main thread only. The owner may release the client during any wait: every task holds it weakly
// and looks it up again after each wait.
class OxaLiveStreamClient : public std::enable_shared_from_this<OxaLiveStreamClient> {
public:
    static constexpr const char* signInErrorMessage = "Sign in again to keep talking with OXA.";
    static constexpr const char* alreadyOpenReason = "Live stream already open";

    static std::shared_ptr<OxaLiveStreamClient> make(OxaChannelEnvironment environment,
                                                     std::shared_ptr<OxaWebSocketTransport> transport,
                                                     std::shared_ptr<OxaToolExchange> exchange);
    ~OxaLiveStreamClient();

    std::weak_ptr<OxaLiveStreamDelegate> delegate;

    bool isOpen() const { return connection_ != nullptr; }

    // Returns once the connection is open and "live_start" went out. Throws the token provider's,
    // the request's or the connection's failure; OxaChannelError unexpectedMessage when open.
    QCoro::Task<void> start(OxaLiveStartMessage message);
    // Ends the channel at once; the delegate hears nothing of it.
    void close(std::optional<std::string> reason);
    // Queued for sending; dropped without a connection or when it cannot be encoded.
    void send(const OxaLiveClientMessage& message);
    void sendLiveState(OxaLiveState state, std::optional<std::string> reason);
    void sendCancel(std::string turnID);
    void sendSnapshot(OxaScreenSnapshot snapshot, std::optional<OxaScopeStart> scopeStart);
    void sendTurn(OxaTurnMessage message);

private:
    OxaLiveStreamClient(OxaChannelEnvironment environment, std::shared_ptr<OxaWebSocketTransport> transport,
                        std::shared_ptr<OxaToolExchange> exchange);

    // A receive loop's stop flag: set when the loop is cancelled, so its failing receive is not a
    // loss of the channel.
    struct LoopStop {
        bool cancelled = false;
    };

    static QCoro::Task<void> connect(std::weak_ptr<OxaLiveStreamClient> weak, OxaLiveStartMessage message,
                                     std::string token);
    static QCoro::Task<void> receiveLoop(std::weak_ptr<OxaLiveStreamClient> weak,
                                         std::shared_ptr<OxaWebSocketConnection> connection,
                                         std::shared_ptr<LoopStop> stop);
    static QCoro::Task<void> flushQueue(std::weak_ptr<OxaLiveStreamClient> weak,
                                        std::shared_ptr<OxaWebSocketConnection> connection);
    static QCoro::Task<void> refreshAndReconnect(std::weak_ptr<OxaLiveStreamClient> weak);
    static QCoro::Task<void> sendClosing(std::shared_ptr<OxaWebSocketConnection> connection,
                                         std::optional<std::string> closing);
    void flush();
    void connectionLost();
    void tearDown();
    void cancelReceiveLoop();
    void tellReceived(const OxaLiveServerMessage& message);

    OxaChannelEnvironment environment_;
    std::shared_ptr<OxaWebSocketTransport> transport_;
    std::shared_ptr<OxaToolExchange> exchange_;
    std::shared_ptr<OxaWebSocketConnection> connection_;
    std::shared_ptr<LoopStop> receiveLoop_;
    bool closedByClient_ = false;
    std::optional<OxaLiveStartMessage> pendingStart_;
    bool refreshedToken_ = false;
    std::deque<std::string> sendQueue_;
    bool sending_ = false;
};

} // namespace oxa
