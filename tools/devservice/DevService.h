#pragma once

#include "Accounts.h"
#include "CoachTurnChannel.h"
#include "Endpoints.h"
#include "LiveCallAnswerer.h"
#include "LiveChannel.h"
#include "ScriptedAnswers.h"
#include "Service.h"
#include "ServiceState.h"

#include <QtHttpServer/QAbstractHttpServer>

#include <optional>

namespace devservice {

// The HTTP side of the local service: every request under /_control/ goes to the control
// interface, and only with the control token in "X-Control-Token" (other users of this computer
// reach loopback too, and the interface mints sessions, administrators' included); every other
// one is answered by a scripted answer when one matches, else by its area's handler, and written
// to "requests.jsonl" (secrets as fingerprints). A request the service refuses (401, 403, or a
// body over the cap of RequestBodyCap) is written with its body's size only, never its body.
// WebSocket requests are upgraded without an answer of ours: the coach's turn and live channels take
// those on their paths, and every other is closed with 1008 (policy violation) once upgraded.
// Answers are written by the service itself, so any status, body, delay or trickle can be
// produced.
class DevService final : public QAbstractHttpServer {
public:
    DevService(const ServiceState& state, QByteArray controlToken, CurriculumOptions curriculum = {});

    // Listens on 127.0.0.1 with the body cap in front; the port, or 0 when it cannot listen.
    quint16 listenOnLoopback(quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void takeWebSockets();
    // With `refusedBodyBytes`, the request was refused and its body is recorded as that size.
    void record(const ServiceRequest& request, std::optional<qint64> refusedBodyBytes = std::nullopt) const;

    const ServiceState& state_;
    QByteArray controlToken_;
    Accounts accounts_;
    CoachTurnChannel coach_;
    LiveCallAnswerer answerer_;
    LiveChannel live_;
    ServiceContext context_;
    ScriptedAnswers scripts_;
    Routes routes_;
    Routes control_;
};

} // namespace devservice
