/*
 * Carries one live session over a web socket. Starting fetches a token, opens the socket, writes
 * the start message and launches a detached receive loop; outgoing frames wait in a queue that one
 * detached task drains. The current connection is the state these tasks share: after a wait they
 * compare it with the one they were launched for, and a mismatch tells them their connection was
 * replaced or ended. Cancelling a loop comes before closing its socket, so a deliberate close is
 * not taken for a loss.
 */
#include "application/coach/live/OxaLiveStreamClient.h"

#include "application/appmodel/DetachedTask.h"
#include "application/coach/contract/OxaChannelError.h"
#include "application/coach/contract/OxaContractCoding.h"

namespace oxa {

std::shared_ptr<OxaLiveStreamClient> OxaLiveStreamClient::make(OxaChannelEnvironment environment,
                                                               std::shared_ptr<OxaWebSocketTransport> transport,
                                                               std::shared_ptr<OxaToolExchange> exchange) {
    // Plain new, because std::make_shared cannot reach the private constructor. The shared pointer
    // must exist before start or flush runs, since both call weak_from_this.
    return std::shared_ptr<OxaLiveStreamClient>(
        new OxaLiveStreamClient(std::move(environment), std::move(transport), std::move(exchange)));
}

OxaLiveStreamClient::OxaLiveStreamClient(OxaChannelEnvironment environment,
                                         std::shared_ptr<OxaWebSocketTransport> transport,
                                         std::shared_ptr<OxaToolExchange> exchange)
    : environment_(std::move(environment)), transport_(std::move(transport)), exchange_(std::move(exchange)) {}

OxaLiveStreamClient::~OxaLiveStreamClient() {
    // The loop shares ownership of its flag and of the connection, so both outlive the client and
    // the loop still finds the flag set when its receive returns.
    cancelReceiveLoop();
    if (connection_) connection_->close();
}

QCoro::Task<void> OxaLiveStreamClient::start(OxaLiveStartMessage message) {
    if (connection_) throw OxaChannelError(OxaChannelError::UnexpectedMessage{alreadyOpenReason});
    closedByClient_ = false;
    // Kept for a second attempt: while it is set, a rejected token may be refreshed and the same
    // message sent again. The session frame or a close clears it.
    pendingStart_ = message;
    refreshedToken_ = false;
    const std::weak_ptr<OxaLiveStreamClient> weak = weak_from_this();
    // A local copy keeps the provider alive through the wait even if the client is released
    // meanwhile.
    const auto tokens = environment_.tokenProvider;
    if (!tokens) throw OxaChannelError::notSignedIn();
    std::string token = co_await tokens->accessToken();
    // The client may be gone after the wait, so no member is touched here; connect is static and
    // works from the weak pointer.
    if (weak.expired()) co_return;
    co_await connect(weak, std::move(message), std::move(token));
}

QCoro::Task<void> OxaLiveStreamClient::connect(std::weak_ptr<OxaLiveStreamClient> weak, OxaLiveStartMessage message,
                                               std::string token) {
    std::shared_ptr<OxaWebSocketTransport> transport;
    OxaChannelRequest request;
    {
        // The strong reference lives only in this block. Held across the connect below, it would
        // keep a released client alive until the socket opened.
        const auto client = weak.lock();
        if (!client) co_return;
        request = client->environment_.webSocketRequest(OxaChannelEnvironment::livePath, token);
        // The player may say nothing for minutes; the channel stays up while the service answers.
        request.keepsAlive = true;
        transport = client->transport_;
    }
    const std::shared_ptr<OxaWebSocketConnection> connection = co_await transport->connect(std::move(request));
    {
        const auto client = weak.lock();
        // Closed while the socket opened: it closes again at once and nothing is sent.
        if (!client || client->closedByClient_) {
            connection->close();
            co_return;
        }
        client->connection_ = connection;
    }
    // Written on the socket directly, ahead of anything queued.
    co_await connection->send(OxaContractCoding::encode(OxaLiveClientMessage(std::move(message))));
    const auto client = weak.lock();
    // The client may have closed or lost this connection while the start message was on its way; a
    // loop launched now would read a socket nobody uses.
    if (!client || client->connection_ != connection) co_return;
    client->cancelReceiveLoop();
    // Each loop gets a flag of its own, so cancelling an old loop cannot stop the one that follows
    // it.
    client->receiveLoop_ = std::make_shared<LoopStop>();
    startDetached(receiveLoop(weak, connection, client->receiveLoop_));
}

QCoro::Task<void> OxaLiveStreamClient::receiveLoop(std::weak_ptr<OxaLiveStreamClient> weak,
                                                   std::shared_ptr<OxaWebSocketConnection> connection,
                                                   std::shared_ptr<LoopStop> stop) {
    while (!stop->cancelled) {
        std::string frame;
        bool received = true;
        try {
            frame = co_await connection->receive();
        } catch (...) {
            received = false;
        }
        // Tested before the outcome is used, so a frame that arrived but is only seen after the
        // cancellation is dropped as well.
        if (stop->cancelled) co_return;
        if (!received) {
            // A failure counts as a loss only while the client still uses this connection.
            if (const auto client = weak.lock(); client && client->connection_ == connection) client->connectionLost();
            co_return;
        }
        std::optional<OxaLiveServerMessage> decoded;
        try {
            decoded = OxaContractCoding::decode<OxaLiveServerMessage>(frame);
        } catch (...) {
            // A frame this client cannot read is dropped; the next one may still be known.
            continue;
        }
        const OxaLiveServerMessage& message = *decoded;

        if (message.as<OxaManifestRequestMessage>()) {
            // The current manifest answers, whatever hash the request named.
            const auto client = weak.lock();
            if (!client) co_return;
            // Building the manifest may throw too; the request then goes unanswered and the loop
            // reads on.
            try {
                client->send(OxaLiveClientMessage(client->exchange_->manifestMessage()));
            } catch (...) {
            }
            continue;
        }
        if (const auto* request = message.as<OxaToolRequestMessage>()) {
            std::shared_ptr<OxaToolExchange> exchange;
            if (const auto client = weak.lock()) exchange = client->exchange_;
            if (!exchange) co_return;
            // The next frame is read only once the exchange has answered.
            const OxaToolReply reply = co_await exchange->handle(*request);
            const auto client = weak.lock();
            // send writes to whatever connection is current, so without this check an answer from
            // a cancelled loop could reach the connection that replaced its own.
            if (!client || stop->cancelled) co_return;
            client->send(std::visit([](const auto& answer) { return OxaLiveClientMessage(answer); }, reply.value));
            continue;
        }
        if (message.as<OxaLiveSessionMessage>()) {
            const auto client = weak.lock();
            if (!client) co_return;
            // The service has accepted the session. With no pending start left, a later
            // unauthenticated error goes to the delegate instead of causing a reconnect.
            client->pendingStart_.reset();
            client->tellReceived(message);
            continue;
        }
        if (message.as<OxaLiveClosedMessage>()) {
            // The delegate may close or release the client during this call, hence the second
            // lookup and the flag test before the teardown. No liveStreamDidClose follows: the
            // closed frame itself tells the delegate.
            if (const auto client = weak.lock()) client->tellReceived(message);
            if (const auto client = weak.lock(); client && !stop->cancelled) client->tearDown();
            co_return;
        }
        // After one refresh, or once the session is accepted, this error falls through to the
        // delegate like other frames.
        if (const auto* error = message.as<OxaErrorMessage>(); error && error->code == OxaErrorCode::unauthenticated) {
            const auto client = weak.lock();
            if (!client) co_return;
            if (!client->refreshedToken_ && client->pendingStart_) {
                // This loop asked for the refresh: it ends when the reconnect has run.
                co_await refreshAndReconnect(weak);
                co_return;
            }
        }
        if (const auto client = weak.lock()) client->tellReceived(message);
    }
}

QCoro::Task<void> OxaLiveStreamClient::refreshAndReconnect(std::weak_ptr<OxaLiveStreamClient> weak) {
    std::shared_ptr<OxaAccessTokenProviding> tokens;
    {
        const auto client = weak.lock();
        if (!client) co_return;
        // Set before the first wait, so a rejection of the refreshed token cannot start another
        // refresh.
        client->refreshedToken_ = true;
        if (const auto connection = std::exchange(client->connection_, {})) connection->close();
        // Released, not cancelled: it is the loop that runs this refresh.
        client->receiveLoop_.reset();
        client->sendQueue_.clear();
        tokens = client->environment_.tokenProvider;
    }
    // Stays empty both without a provider and when the refresh throws; either way the player is
    // asked to sign in again.
    std::optional<std::string> token;
    try {
        if (tokens) token = co_await tokens->refreshedAccessToken();
    } catch (...) {
    }
    std::optional<OxaLiveStartMessage> start;
    {
        const auto client = weak.lock();
        // A close during the refresh finds no connection and only sets this flag, which is how the
        // refresh learns of it.
        if (!client || client->closedByClient_) co_return;
        if (!token) {
            // The error goes out before the close, so the delegate knows the reason when the
            // channel ends.
            client->tellReceived(OxaErrorMessage(OxaErrorCode::unauthenticated, signInErrorMessage, std::nullopt, false));
            if (const auto still = weak.lock()) {
                if (const auto listener = still->delegate.lock()) listener->liveStreamDidClose(*still);
            }
            co_return;
        }
        // Copied, not moved: the client's own start stays pending until the new connection brings
        // its session frame.
        start = client->pendingStart_;
    }
    if (!start) co_return;
    bool connected = true;
    try {
        co_await connect(weak, std::move(*start), std::move(*token));
    } catch (...) {
        connected = false;
    }
    const auto client = weak.lock();
    if (connected || !client || client->closedByClient_) co_return;
    // connect stores the connection before it sends the start message, so a failed send leaves one
    // behind to be closed here.
    if (const auto connection = std::exchange(client->connection_, {})) connection->close();
    if (const auto listener = client->delegate.lock()) listener->liveStreamDidClose(*client);
}

void OxaLiveStreamClient::close(std::optional<std::string> reason) {
    // Set even without a connection, because a socket may still be opening or a token refreshing;
    // both check the flag after their wait.
    closedByClient_ = true;
    pendingStart_.reset();
    if (!connection_) return;
    std::optional<std::string> closing;
    try {
        closing = OxaContractCoding::encode(OxaLiveClientMessage(OxaLiveStateMessage(OxaLiveState::closing, std::move(reason))));
    } catch (...) {
    }
    cancelReceiveLoop();
    // Emptied at once, so isOpen is false when close returns, while the detached task keeps the
    // socket until the closing frame is out. That task needs no client, so the owner may release
    // it right away.
    const auto connection = std::exchange(connection_, {});
    // Frames not yet sent are discarded.
    sendQueue_.clear();
    startDetached(sendClosing(connection, std::move(closing)));
}

QCoro::Task<void> OxaLiveStreamClient::sendClosing(std::shared_ptr<OxaWebSocketConnection> connection,
                                                   std::optional<std::string> closing) {
    if (closing) {
        try {
            co_await connection->send(std::move(*closing));
        } catch (...) {
        }
    }
    connection->close();
}

void OxaLiveStreamClient::send(const OxaLiveClientMessage& message) {
    if (!connection_) return;
    try {
        // Encoded now, so a message that cannot be encoded costs only itself and the queue holds
        // finished text.
        sendQueue_.push_back(OxaContractCoding::encode(message));
    } catch (...) {
        return;
    }
    flush();
}

void OxaLiveStreamClient::sendLiveState(OxaLiveState state, std::optional<std::string> reason) {
    send(OxaLiveStateMessage(state, std::move(reason)));
}

void OxaLiveStreamClient::sendCancel(std::string turnID) { send(OxaCancelMessage(std::move(turnID))); }

void OxaLiveStreamClient::sendSnapshot(OxaScreenSnapshot snapshot, std::optional<OxaScopeStart> scopeStart) {
    send(OxaSnapshotUpdateMessage(std::move(snapshot), std::move(scopeStart)));
}

void OxaLiveStreamClient::sendTurn(OxaTurnMessage message) { send(std::move(message)); }

void OxaLiveStreamClient::flush() {
    // One drain task at a time keeps the frames in order; a running task picks up later frames by
    // itself.
    if (sending_ || !connection_) return;
    sending_ = true;
    startDetached(flushQueue(weak_from_this(), connection_));
}

QCoro::Task<void> OxaLiveStreamClient::flushQueue(std::weak_ptr<OxaLiveStreamClient> weak,
                                                  std::shared_ptr<OxaWebSocketConnection> connection) {
    while (true) {
        std::string frame;
        {
            const auto client = weak.lock();
            if (!client) co_return;
            if (client->connection_ != connection) {
                // The connection was replaced or ended: frames queued for the next go there.
                client->sending_ = false;
                client->flush();
                co_return;
            }
            if (client->sendQueue_.empty()) {
                // No wait lies between the empty test and this reset, so a frame queued on the
                // main thread cannot slip in between and be left without a task.
                client->sending_ = false;
                co_return;
            }
            // Taken out before the send, so a frame whose send fails is not sent again.
            frame = std::move(client->sendQueue_.front());
            client->sendQueue_.pop_front();
        }
        bool sent = true;
        try {
            co_await connection->send(std::move(frame));
        } catch (...) {
            sent = false;
        }
        if (!sent) {
            const auto client = weak.lock();
            if (!client) co_return;
            client->sending_ = false;
            if (client->connection_ == connection) client->connectionLost();
            co_return;
        }
    }
}

void OxaLiveStreamClient::connectionLost() {
    // The receive loop and the drain task can both notice the same failure. The first to arrive
    // empties the connection, so the second returns here and the delegate hears of it once.
    if (!connection_ || closedByClient_) return;
    tearDown();
    if (const auto listener = delegate.lock()) listener->liveStreamDidClose(*this);
}

void OxaLiveStreamClient::tearDown() {
    // Leaves the sending flag alone: a drain task still waiting on the old socket resets it when
    // it wakes.
    cancelReceiveLoop();
    if (const auto connection = std::exchange(connection_, {})) connection->close();
    sendQueue_.clear();
}

void OxaLiveStreamClient::cancelReceiveLoop() {
    if (const auto loop = std::exchange(receiveLoop_, {})) loop->cancelled = true;
}

void OxaLiveStreamClient::tellReceived(const OxaLiveServerMessage& message) {
    if (const auto listener = delegate.lock()) listener->liveStreamDidReceive(*this, message);
}

} // namespace oxa
