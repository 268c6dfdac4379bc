#include "infrastructure/coach/OxaURLSessionWebSocketTransport.h"

#include "application/coach/contract/OxaChannelError.h"

#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace oxa {

namespace {

// What one connection shares with the signal handlers of its socket and with its waiting
// callers: the handlers hold it weakly (the socket belongs to it), a waiting caller strongly.
struct WebSocketLink {
    struct SocketDeleter {
        void operator()(QWebSocket* socket) const {
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
        }
    };
    std::unique_ptr<QWebSocket, SocketDeleter> socket;
    std::deque<std::string> messages;
    int64_t queuedBytes = 0;
    bool open = false;
    std::optional<std::string> failure;
    bool closedByUs = false;
    std::vector<std::coroutine_handle<>> waiters;
    QTimer handshakeTimer;
    QTimer keepAliveTimer;
    // When the service was last heard from: a frame, or a pong on a connection kept alive.
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();

    // The waiters run on a later turn of the event loop, never inside the socket's signal.
    void wake() {
        for (auto handle : std::exchange(waiters, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void fail(std::string reason) {
        if (!failure) failure = std::move(reason);
        wake();
    }
    // Kept until taken, within a bound: a peer that floods faster than the turn reads ends the
    // connection instead of filling memory.
    void keep(std::string message) {
        if (failure) return;
        queuedBytes += static_cast<int64_t>(message.size());
        lastHeard = std::chrono::steady_clock::now();
        if (queuedBytes > maximumQueuedBytes) {
            fail("The coach service sent more than the app keeps unread.");
            socket->abort();
            return;
        }
        messages.push_back(std::move(message));
        wake();
    }
    std::string take() {
        std::string message = std::move(messages.front());
        messages.pop_front();
        queuedBytes -= static_cast<int64_t>(message.size());
        return message;
    }
    static constexpr int64_t maximumQueuedBytes = 4 * OxaURLSessionWebSocketTransport::maximumMessageSize;
};

// Holds the link by plain pointer: the waiting caller's own reference keeps it alive, and a
// counted copy inside a co_await temporary is what g++ 12 mishandles.
struct WebSocketLinkChange {
    WebSocketLink* link;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { link->waiters.push_back(handle); }
    void await_resume() const noexcept {}
};

std::string webSocketCloseText(const QWebSocket& socket) {
    const int code = static_cast<int>(socket.closeCode());
    if (code == QWebSocketProtocol::CloseCodeTooMuchData)
        return "The coach connection ended: a message was over the 4 MiB limit.";
    return "The coach connection was closed (code " + std::to_string(code) + ").";
}

class OxaURLSessionWebSocketConnection final : public OxaWebSocketConnection {
public:
    OxaURLSessionWebSocketConnection(const OxaChannelRequest& request, std::chrono::milliseconds silenceLimit,
                                     std::chrono::milliseconds keepAliveInterval)
        : link_(std::make_shared<WebSocketLink>()), silenceLimit_(silenceLimit) {
        link_->socket.reset(new QWebSocket());
        QWebSocket* socket = link_->socket.get();
        socket->setMaxAllowedIncomingMessageSize(OxaURLSessionWebSocketTransport::maximumMessageSize);
        socket->setMaxAllowedIncomingFrameSize(OxaURLSessionWebSocketTransport::maximumMessageSize);
        const std::weak_ptr<WebSocketLink> weak = link_;
        QObject::connect(socket, &QWebSocket::connected, socket, [weak] {
            if (const auto link = weak.lock()) {
                link->open = true;
                link->lastHeard = std::chrono::steady_clock::now();
                link->handshakeTimer.stop();
                if (link->keepAliveTimer.interval() > 0) link->keepAliveTimer.start();
                link->wake();
            }
        });
        if (request.keepsAlive) {
            link_->keepAliveTimer.setInterval(keepAliveInterval);
            QObject::connect(&link_->keepAliveTimer, &QTimer::timeout, socket, [weak] {
                if (const auto link = weak.lock()) link->socket->ping();
            });
            QObject::connect(socket, &QWebSocket::pong, socket, [weak] {
                if (const auto link = weak.lock()) link->lastHeard = std::chrono::steady_clock::now();
            });
        }
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [weak](const QString& message) {
            if (const auto link = weak.lock()) link->keep(message.toUtf8().toStdString());
        });
        QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [weak](const QByteArray& message) {
            if (const auto link = weak.lock()) link->keep(message.toStdString());
        });
        QObject::connect(socket, &QWebSocket::disconnected, socket, [weak] {
            if (const auto link = weak.lock()) link->fail(webSocketCloseText(*link->socket));
        });
        QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket, [weak](QAbstractSocket::SocketError) {
            if (const auto link = weak.lock())
                link->fail("The coach connection failed: " + link->socket->errorString().toStdString());
        });

        // Ours, not the request's transfer time-out, which the socket need not apply.
        link_->handshakeTimer.setSingleShot(true);
        QObject::connect(&link_->handshakeTimer, &QTimer::timeout, socket, [weak] {
            if (const auto link = weak.lock()) {
                link->fail("The coach service did not open the connection in time.");
                link->socket->abort();
            }
        });
        link_->handshakeTimer.start(std::chrono::duration_cast<std::chrono::milliseconds>(request.timeout));

        QNetworkRequest networkRequest(request.url);
        for (const auto& [name, value] : request.headers)
            networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        socket->open(networkRequest);
    }

    ~OxaURLSessionWebSocketConnection() override { close(); }

    QCoro::Task<void> send(std::string bytes) override {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (decoder.hasError()) throw OxaChannelError(OxaChannelError::MalformedMessage{"Outbound message is not UTF-8"});
        const auto link = link_;
        while (!link->open && !link->failure) co_await WebSocketLinkChange{link.get()};
        if (link->failure) throw OxaWebSocketError(*link->failure);
        if (link->socket->sendTextMessage(text) < 0) throw OxaWebSocketError("The coach connection refused a message.");
    }

    QCoro::Task<std::string> receive() override {
        const auto link = link_;
        bool silent = false;
        QTimer silence;
        silence.setSingleShot(true);
        // The limit runs from the later of this wait's start and the last time the service was
        // heard from; a pong heard meanwhile moves the deadline on.
        const auto started = std::chrono::steady_clock::now();
        const auto limit = silenceLimit_;
        QObject::connect(&silence, &QTimer::timeout,
                         [&silent, &silence, started, limit, weak = std::weak_ptr<WebSocketLink>(link)] {
                             const auto held = weak.lock();
                             if (!held) return;
                             const auto deadline = std::max(started, held->lastHeard) + limit;
                             const auto now = std::chrono::steady_clock::now();
                             if (now < deadline) {
                                 silence.start(std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
                                 return;
                             }
                             silent = true;
                             held->wake();
                         });
        silence.start(silenceLimit_);
        while (link->messages.empty() && !link->failure && !silent) co_await WebSocketLinkChange{link.get()};
        // What arrived before the peer closed is still handed on; nothing after our own close.
        if (!link->messages.empty() && !link->closedByUs) co_return link->take();
        if (link->failure) throw OxaWebSocketError(*link->failure);
        // No frame for the whole limit: the service is gone as far as this turn can tell.
        link->fail("The coach service sent nothing for too long.");
        link->socket->abort();
        throw OxaWebSocketError(*link->failure);
    }

    void close() override {
        if (link_->closedByUs) return;
        link_->closedByUs = true;
        link_->handshakeTimer.stop();
        link_->keepAliveTimer.stop();
        link_->fail("The coach connection was closed by the app.");
        // Before the handshake there is nothing to close politely: the socket is dropped, so a
        // peer that never answers holds nothing of ours.
        if (link_->open) link_->socket->close(QWebSocketProtocol::CloseCodeNormal);
        else link_->socket->abort();
    }

private:
    std::shared_ptr<WebSocketLink> link_;
    std::chrono::milliseconds silenceLimit_;
};

} // namespace

OxaURLSessionWebSocketTransport::OxaURLSessionWebSocketTransport(std::chrono::milliseconds receiveSilenceLimit,
                                                                 std::chrono::milliseconds keepAliveInterval)
    : receiveSilenceLimit_(receiveSilenceLimit), keepAliveInterval_(keepAliveInterval) {}

QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> OxaURLSessionWebSocketTransport::connect(
    OxaChannelRequest request) {
    co_return std::make_shared<OxaURLSessionWebSocketConnection>(request, receiveSilenceLimit_, keepAliveInterval_);
}

} // namespace oxa
