#pragma once

#include "application/coach/channel/OxaWebSocketTransport.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace oxa {

// The coach channels' transport over QtWebSockets, on the main thread. `connect` starts the
// opening handshake and returns at once; the handshake is bounded by the request's time-out.
// Arriving messages are kept in order until `receive` takes them, whether or not anyone waits;
// a close or an error fails the waiting receive and every later one. While a receive waits,
// `receiveSilenceLimit` without any frame fails it too, so a silent service cannot hold a turn
// for ever. A request that keeps alive (Live) is pinged every `keepAliveInterval` once open, and
// a pong counts as hearing from the service: a quiet session lasts while the service answers,
// and one whose service or network is gone still fails within the limit. Messages over 4 MiB
// are refused and end the connection. Sends are text frames.
class OxaURLSessionWebSocketTransport final : public OxaWebSocketTransport {
public:
    static constexpr int64_t maximumMessageSize = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultReceiveSilenceLimit{60'000};
    static constexpr std::chrono::milliseconds defaultKeepAliveInterval{15'000};

    explicit OxaURLSessionWebSocketTransport(
        std::chrono::milliseconds receiveSilenceLimit = defaultReceiveSilenceLimit,
        std::chrono::milliseconds keepAliveInterval = defaultKeepAliveInterval);

    QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> connect(OxaChannelRequest request) override;

private:
    std::chrono::milliseconds receiveSilenceLimit_;
    std::chrono::milliseconds keepAliveInterval_;
};

} // namespace oxa
