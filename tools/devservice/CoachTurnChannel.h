#pragma once

#include "Accounts.h"
#include "CoachStandIn.h"
#include "ServiceState.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QWebSocket;

namespace devservice {

// The coach's turn channel, "/v1/oxa/turn": one WebSocket per turn, answered as the service
// would. The first client frame must be a "turn": the bearer token of the handshake, the app
// version header (against a minimum the control interface may set), the contract version, the
// message's shape and the snapshot's facts kind are checked in that order, each refusal an
// "error" frame with its code. An unknown manifest hash gets a "manifest_request"; the manifest
// that comes back is hashed with this service's own canonical writer, and a mismatch is
// "manifest_invalid". Then a "scope" frame, and the turn runs the next script (see
// addScript); without one the local stand-in answers it (CoachStandIn), or, with the stand-in
// turned off, it ends with "provider_unavailable". Every frame in and out, and every handshake
// (its token as a fingerprint), goes to "coach-frames.jsonl".
class CoachTurnChannel {
public:
    static constexpr const char* path = "/v1/oxa/turn";

    CoachTurnChannel(const ServiceState& state, const Accounts& accounts);
    ~CoachTurnChannel();

    // Takes an upgraded socket whose path is this channel's.
    void accept(std::unique_ptr<QWebSocket> socket);

    // {"times"?: n (default 1), "steps": [...], "on_cancel"?: "reply_done" | "error" | "none"};
    // the next `times` turns that pass the checks run these steps. Returns an error text for a
    // script that cannot run, or an empty text.
    QString addScript(const QJsonObject& script);
    void setMinimumAppVersion(const QString& version) { minimumAppVersion_ = version; }
    // Whether unscripted turns get the stand-in's answers, and how it paces them.
    void setStandInEnabled(bool enabled) { standInEnabled_ = enabled; }
    void setStandInPacing(CoachStandIn::Pacing pacing) { standInPacing_ = pacing; }
    CoachStandIn::Pacing standInPacing() const { return standInPacing_; }
    void forgetScopes() { scopes_.clear(); }
    void forgetManifests() { manifests_.clear(); }
    // Scripts, settings, scopes, manifests and the frame log.
    void reset();
    QJsonArray frames() const;

    // The canonical text of a JSON value: keys sorted by their UTF-8 bytes, no white space,
    // integral numbers below 10^15 as integers; its SHA-256 in lower-case hex.
    static QByteArray canonicalText(const QJsonValue& value);
    static QString canonicalHash(const QJsonValue& value);
    // Whether `version` is below `minimum`, comparing dot-separated numbers.
    static bool isBelow(const QString& version, const QString& minimum);

private:
    friend class CoachTurnConnection;
    struct Script {
        int remaining = 1;
        QJsonArray steps;
        QString onCancel;
    };

    std::optional<Script> takeScript();
    void recordFrame(int connection, const char* direction, const QJsonObject& fields) const;

    const ServiceState& state_;
    const Accounts& accounts_;
    std::vector<Script> scripts_;
    QString minimumAppVersion_;
    bool standInEnabled_ = true;
    CoachStandIn::Pacing standInPacing_;
    QHash<QString, QString> scopes_; // device session -> scope id
    QSet<QString> manifests_;
    int nextConnection_ = 1;
};

} // namespace devservice
