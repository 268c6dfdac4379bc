/*
 * Answers HTTP requests by hand: each request is copied into a ServiceRequest, a reply is chosen,
 * and the status line, headers and body are written straight to the socket. Control requests are
 * settled first, then scripted answers, then the ordinary routes. Replies may be delayed, sent in
 * pieces or cut short, with timers tied to the socket so that they end with it. Requests outside
 * the control interface are logged with their tokens replaced by fingerprints. WebSocket upgrades
 * bypass the reply path and are sorted by path once the upgrade is done.
 */
#include "DevService.h"

#include "RequestBodyCap.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QtHttpServer/QHttpServerRequest>

namespace devservice {
namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// The path is split while still percent-encoded and each segment is decoded afterwards, so an
// encoded slash stays inside its segment: "/v1/a%2Fb" gives "v1" and "a/b". The path and query
// themselves stay encoded.
ServiceRequest serviceRequest(const QHttpServerRequest& request) {
    ServiceRequest result;
    result.method = methodName(request.method());
    result.path = request.url().path(QUrl::FullyEncoded);
    for (const QString& segment : result.path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        result.segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    result.query = request.url().query(QUrl::FullyEncoded);
    result.headers = request.headers();
    result.body = request.body();
    return result;
}

// A status without an entry still gets a valid status line: 418 goes out as "418 Status". Clients
// go by the number, so the phrase is for people only.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// HTTP gives 1xx, 204 and 304 replies no body, so for these writeNow leaves out Content-Type,
// Content-Length and any body the reply holds.
bool carriesBody(int status) { return status >= 200 && status != 204 && status != 304; }

// A body cut short: what was written goes out, then the connection ends without the rest.
void dropAfterWriting(QTcpSocket* socket) {
    // abort() throws away whatever is still buffered, so the bytes are flushed first and given 50
    // ms to leave.
    socket->flush();
    QTimer::singleShot(50, socket, [socket] { socket->abort(); });
}

void writeNow(QTcpSocket* socket, const ServiceReply& reply, const QByteArray& requestID) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    const bool body = carriesBody(reply.status);
    if (body) {
        if (!reply.contentType.isEmpty()) head += "Content-Type: " + reply.contentType + "\r\n";
        // The length is that of the whole body even when it will be cut, which is how the client
        // notices: a 100-byte body cut after 40 announces 100 and delivers 40.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    // A reply that sets its own X-Request-ID, in any letter case, wins over the echoed one, so the
    // header is not sent twice.
    bool idOverridden = false;
    for (const auto& [name, value] : reply.headers)
        idOverridden = idOverridden || name.compare("X-Request-ID", Qt::CaseInsensitive) == 0;
    if (reply.echoRequestID && !idOverridden && !requestID.isEmpty()) head += "X-Request-ID: " + requestID + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";

    QByteArray payload = reply.body;
    // A negative cutAfterBytes means no cut, and so does a value at or beyond the body's size.
    // Zero is a real cut: the headers go out alone and the connection drops.
    const bool cut = body && reply.cutAfterBytes >= 0 && reply.cutAfterBytes < payload.size();
    if (cut) payload.truncate(reply.cutAfterBytes);
    const bool paced = reply.trickleMs > 0 || reply.pieceBytes > 0;
    if (!body || !paced || payload.isEmpty()) {
        socket->write(body ? head + payload : head);
        if (cut) dropAfterWriting(socket);
        return;
    }
    // Headers at once, then the body a piece at a time: an answer that keeps arriving.
    socket->write(head);
    constexpr qsizetype pieces = 10;
    // Without a set piece size the body is split into at most ten pieces, rounding up: 95 bytes
    // give (95 + 9) / 10 = 10 per piece, nine full ones and a last one of 5.
    const qsizetype pieceSize = reply.pieceBytes > 0 ? qsizetype(reply.pieceBytes)
                                                     : std::max<qsizetype>(1, (payload.size() + pieces - 1) / pieces);
    // The timer is a child of the socket and dies with it. Its lambda keeps its own copy of the
    // unsent bytes and shortens it on each tick, so nothing refers back to the reply.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, rest = payload, pieceSize, cut]() mutable {
        socket->write(rest.left(pieceSize));
        rest.remove(0, pieceSize);
        if (!rest.isEmpty()) return;
        timer->deleteLater();
        if (cut) dropAfterWriting(socket);
    });
    // The first piece leaves after one interval, not with the headers. With only pieceBytes set
    // the interval is 0, and a piece goes out on each pass of the event loop.
    timer->start(reply.trickleMs);
}

void writeReply(QTcpSocket* socket, const ServiceReply& reply, const QByteArray& requestID) {
    if (reply.delayMs <= 0) {
        writeNow(socket, reply, requestID);
        return;
    }
    // The socket is the timer's context: a client that gave up and closed it gets nothing.
    QTimer::singleShot(reply.delayMs, socket, [socket, reply, requestID] { writeNow(socket, reply, requestID); });
}

// Compares in time that depends only on the lengths, so the token cannot be guessed a byte at a time.
bool sameSecret(const QByteArray& given, const QByteArray& expected) {
    // An empty expected token matches nothing, not even an empty given one.
    if (given.size() != expected.size() || expected.isEmpty()) return false;
    unsigned char difference = 0;
    // Differences are gathered with OR and the loop never leaves early, so the position of the
    // first wrong byte does not show in the time taken.
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

// The body as it arrived, except that tokens and codes in a JSON body become fingerprints.
QJsonObject recordedBody(const ServiceRequest& request) {
    if (request.body.isEmpty()) return {};
    const auto text = QString::fromUtf8(request.body);
    // Decoding replaces invalid UTF-8, so text that does not encode back to the same bytes was not
    // UTF-8; it is kept as base64 to lose nothing.
    if (text.toUtf8() != request.body) return QJsonObject{{"body_base64", QString::fromLatin1(request.body.toBase64())}};
    if (auto object = request.jsonObject()) {
        bool redacted = false;
        for (const char* key : {"access_token", "refresh_token", "code", "code_verifier"}) {
            if (!object->value(key).isString()) continue;
            (*object)[key] = fingerprint(object->value(key).toString());
            redacted = true;
        }
        // Only a body that had something replaced is serialized again. Any other keeps its exact
        // text, spacing and key order included.
        if (redacted) return QJsonObject{{"body", QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Compact))}};
    }
    return QJsonObject{{"body", text}};
}

// Refused: the caller was not allowed (401, 403) or the body was too large (413).
bool isRefusal(int status) { return status == 401 || status == 403 || status == 413; }

} // namespace

// Members are built in the order the class declares them: accounts_ before the channels that use
// it, answerer_ before live_, and context_ after everything it points to. Keep that order when
// adding members, since context_ is handed to the endpoint areas by reference.
DevService::DevService(const ServiceState& state, QByteArray controlToken, CurriculumOptions curriculum)
    : state_(state), controlToken_(std::move(controlToken)), accounts_(state), coach_(state, accounts_),
      live_(state, accounts_, answerer_), context_{state, accounts_, {}, &coach_, std::move(curriculum), {}, &live_} {
    addAuthEndpoints(routes_, context_);
    addCurriculumEndpoints(routes_, context_);
    addFeedbackEndpoints(routes_, context_);
    addTelemetryEndpoints(routes_, context_);
    addCrashReportEndpoints(routes_, context_);
    addAdminEndpoints(routes_, context_);
    addUpdateFeedEndpoints(routes_, context_);
    addSpeechEndpoints(routes_, control_, context_);
    addControlEndpoints(control_, context_, scripts_);
    addCoachControlEndpoints(control_, coach_);
    addLiveEndpoints(routes_, control_, live_, answerer_);
    addCurriculumControlEndpoints(control_, context_);
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &DevService::takeWebSockets);
}

void DevService::takeWebSockets() {
    // One signal may stand for several waiting sockets, so the queue is emptied each time.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        if (!socket) continue;
        if (socket->requestUrl().path() == QLatin1String(CoachTurnChannel::path)) {
            coach_.accept(std::move(socket));
            continue;
        }
        if (socket->requestUrl().path() == QLatin1String(LiveChannel::path)) {
            live_.accept(std::move(socket));
            continue;
        }
        // Closing finishes later, in the event loop, so the socket must outlive this function. It
        // is released from the unique_ptr and deletes itself once disconnected, a connection made
        // before close() so the signal cannot be missed.
        QWebSocket* refused = socket.release();
        connect(refused, &QWebSocket::disconnected, refused, &QObject::deleteLater);
        refused->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Unknown path"));
    }
}

quint16 DevService::listenOnLoopback(quint16 port) {
    auto* server = new RequestBodyCap([this](const ServiceRequest& head, qint64 declaredBodyBytes) {
        // The control interface is never recorded, whatever it sends.
        if (!head.path.startsWith(QStringLiteral("/_control"))) record(head, declaredBodyBytes);
    });
    if (!server->listen(QHostAddress::LocalHost, port)) {
        // Nothing owns the server until bind() takes it over, so a failed listen has to delete it
        // here.
        delete server;
        return 0;
    }
    bind(server);
    // Asking for port 0 lets the system choose one, so the caller needs the actual port back.
    return server->serverPort();
}

void DevService::record(const ServiceRequest& request, std::optional<qint64> refusedBodyBytes) const {
    QJsonObject headers;
    for (const auto& [name, value] : request.headers) {
        QString text = QString::fromUtf8(value);
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0 && text.startsWith("Bearer "))
            text = QStringLiteral("Bearer ") + fingerprint(text.mid(7));
        headers[QString::fromUtf8(name)] = text;
    }
    QJsonObject line{{"received_at", nowText()},
                     {"method", QString::fromLatin1(request.method)},
                     {"path", request.path},
                     {"query", request.query},
                     {"headers", headers}};
    if (refusedBodyBytes) {
        line["body_bytes"] = *refusedBodyBytes;
    } else {
        const QJsonObject body = recordedBody(request);
        // The body's keys ("body", "body_base64" or none) become fields of the line itself, not a
        // nested object.
        for (auto it = body.begin(); it != body.end(); ++it) line[it.key()] = it.value();
    }
    const QByteArray authorization = request.header("Authorization");
    // A token that matches no account leaves the line without "user_id"; the request is still
    // recorded.
    if (authorization.startsWith("Bearer "))
        if (auto userID = accounts_.userForAccessToken(QString::fromUtf8(authorization.mid(7))))
            line["user_id"] = *userID;
    state_.appendLine("requests.jsonl", line);
}

bool DevService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const ServiceRequest received = serviceRequest(request);
    // The server upgrades a WebSocket request once this says it is handled, with nothing written;
    // the upgraded socket's path is checked where it is taken (takeWebSockets).
    if (received.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
    const QByteArray requestID = received.header("X-Request-ID");
    // Tested before the scripts, so a scripted answer cannot shadow the interface that manages the
    // scripts.
    if (!received.segments.isEmpty() && received.segments.front() == QStringLiteral("_control")) {
        if (!sameSecret(received.header("X-Control-Token"), controlToken_))
            writeReply(socket, ServiceReply::error(403, "control_token_required", "Send the control token."), requestID);
        else
            writeReply(socket, control_.dispatch(received), requestID);
        return true;
    }
    // Scripted answers stand in for the service's own, checks included: recorded as they came.
    if (auto scripted = scripts_.take(received)) {
        record(received);
        writeReply(socket, *scripted, requestID);
        return true;
    }
    const ServiceReply reply = routes_.dispatch(received);
    // Recording waits for the status, which decides between body and size, but comes before the
    // reply is written, so a client holding its answer can expect the request to be logged.
    record(received, isRefusal(reply.status) ? std::optional<qint64>(received.body.size()) : std::nullopt);
    writeReply(socket, reply, requestID);
    return true;
}

// handleRequest claims every request, so an unknown path is normally answered by the routes'
// dispatch and not here.
void DevService::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    writeReply(socket, ServiceReply::textDetail(404, "Not Found"), {});
}

} // namespace devservice
