#pragma once

#include "Accounts.h"
#include "LiveCallAnswerer.h"
#include "ServiceState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace devservice {

// The coach's live channel, "/v1/oxa/live": one WebSocket per live session. The handshake's
// bearer token is checked when "live_start" arrives, which must be the first frame (an "error"
// frame with the code otherwise). Then the session's steps run: the next script (see addScript),
// or, without one, a "scope" frame, the call's credentials ("live_session": a fresh secret and
// a call URL on this service), "live_status" listening and a short greeting from the coach. A
// "live_state" closing from the app is answered with "live_closed" close_requested. Every frame
// in and out goes to "live-frames.jsonl", the call secret only as a fingerprint.
class LiveChannel {
public:
    static constexpr const char* path = "/v1/oxa/live";

    LiveChannel(const ServiceState& state, const Accounts& accounts, LiveCallAnswerer& answerer);
    ~LiveChannel();

    void accept(std::unique_ptr<QWebSocket> socket);

    // {"times"?: n, "steps": [...]}; steps as the control interface describes them.
    QString addScript(const QJsonObject& script);
    // The next `times` connections are refused as "unauthenticated" whatever their token.
    void refuseNextConnections(int times) { refusalsLeft_ = times; }
    void reset();
    QJsonArray frames() const;

private:
    friend class LiveConnection;
    struct Script {
        int remaining = 1;
        QJsonArray steps;
    };

    std::optional<Script> takeScript();
    void recordFrame(int connection, const char* direction, const QJsonObject& fields) const;

    const ServiceState& state_;
    const Accounts& accounts_;
    LiveCallAnswerer& answerer_;
    std::vector<Script> scripts_;
    int refusalsLeft_ = 0;
    int nextConnection_ = 1;
};

} // namespace devservice
