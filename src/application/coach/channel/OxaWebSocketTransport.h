#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>
#include <string>

namespace oxa {

// A failure of the network under a coach connection (refused, closed, timed out, a message too
// large). The text is for logs and names no secret.
class OxaWebSocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open coach connection that sends and receives whole messages. `send` and `receive` throw
// OxaWebSocketError, or OxaChannelError malformedMessage ("Outbound message is not UTF-8",
// "Unsupported frame"). Main thread.
class OxaWebSocketConnection {
public:
    virtual ~OxaWebSocketConnection() = default;
    // The bytes as one text frame.
    virtual QCoro::Task<void> send(std::string bytes) = 0;
    // The next message in arrival order: a text frame's UTF-8 bytes or a binary frame's bytes.
    // Once the connection closed or failed, this and every later receive fails.
    virtual QCoro::Task<std::string> receive() = 0;
    // Closes with code 1000; a waiting receive fails. Never fails.
    virtual void close() = 0;
};

// Opens coach connections. `connect` returns at once without waiting for the opening handshake:
// a refused or broken connection shows up as a failure of the first send or receive.
class OxaWebSocketTransport {
public:
    virtual ~OxaWebSocketTransport() = default;
    virtual QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> connect(OxaChannelRequest request) = 0;
};

} // namespace oxa
