#pragma once

#include "Accounts.h"
#include "Endpoints.h"
#include "ScriptedAnswers.h"
#include "Service.h"
#include "ServiceState.h"

#include <QtHttpServer/QAbstractHttpServer>

namespace devservice {

// The HTTP side of the local service: every request under /_control/ goes to the control
// interface, and only with the control token in "X-Control-Token" (other users of this computer
// reach loopback too, and the interface mints sessions, administrators' included); every other one is written to "requests.jsonl" (secrets as fingerprints), then
// answered by a scripted answer when one matches, else by its area's handler. Answers are
// written by the service itself, so any status, body, delay or trickle can be produced.
class DevService final : public QAbstractHttpServer {
public:
    DevService(const ServiceState& state, QByteArray controlToken);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void record(const ServiceRequest& request) const;

    const ServiceState& state_;
    QByteArray controlToken_;
    Accounts accounts_;
    ServiceContext context_;
    ScriptedAnswers scripts_;
    Routes routes_;
    Routes control_;
};

} // namespace devservice
