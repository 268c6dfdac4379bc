#pragma once

#include "Service.h"

#include <QTcpServer>

#include <functional>

namespace devservice {

// Listens for the HTTP server and reads the head of every request before the server does, so a
// body that is too large is refused before any of it is kept: a request that declares more than
// `maximumBodyBytes` is answered 413, and one that gives no length for its body ("Transfer-
// Encoding") 411; the connection then closes and the rest of what the client sends is dropped.
//
// The server reads everything that has arrived each time data arrives, and its reader is
// connected after this one, so this one always sees each piece first and exactly once.
class RequestBodyCap final : public QTcpServer {
public:
    // What the refused request said of itself: its head (no body) and the length it declared.
    using Refused = std::function<void(const ServiceRequest& head, qint64 declaredBodyBytes)>;

    static constexpr qint64 maximumBodyBytes = 25 * 1024 * 1024;

    explicit RequestBodyCap(Refused refused, qint64 cap = maximumBodyBytes, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Refused refused_;
    qint64 cap_;
};

} // namespace devservice
