#pragma once

// What every area of the local service works with: the request as it arrived, the answer to
// write, and the table that routes one to a handler.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <vector>

namespace devservice {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct ServiceRequest {
    QByteArray method;
    // As it arrived (percent-encoded), and split into decoded segments.
    QString path;
    QStringList segments;
    QString query;
    HeaderList headers;
    QByteArray body;

    // The first header of that name, compared without regard to letter case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The body as a JSON object, or none.
    std::optional<QJsonObject> jsonObject() const;
    QUrlQuery queryItems() const { return QUrlQuery(query); }
};

struct ServiceReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // Written after the standard ones; a header named here replaces the echoed X-Request-ID.
    HeaderList headers;
    bool echoRequestID = true;
    // Wait this long before answering.
    int delayMs = 0;
    // Send the body in ten pieces this far apart, after the headers.
    int trickleMs = 0;
    // With trickleMs (0 is allowed: the next turn of the event loop), pieces of this size instead.
    int pieceBytes = 0;
    // Declare the whole body, write only this many of its bytes, then drop the connection.
    qint64 cutAfterBytes = -1;

    static ServiceReply json(int status, const QJsonValue& value);
    // {"detail": {"error_code": code, "message": message}}
    static ServiceReply error(int status, const QString& code, const QString& message);
    // {"detail": text}
    static ServiceReply textDetail(int status, const QString& text);
    // {"detail": [{"msg": ..., "loc": [...]}, ...]}, the validation shape.
    static ServiceReply validation(const QStringList& messages);
};

// Values of the {name} segments of a route's pattern, decoded.
using RouteParameters = QHash<QString, QString>;
using Handler = std::function<ServiceReply(const ServiceRequest&, const RouteParameters&)>;

class Routes {
public:
    // A pattern is a path whose segments are literal or {name}: "/v1/admin/users/{id}".
    void add(const QByteArray& method, const QString& pattern, Handler handler);
    // The answer of the route that matches; 404 when no path matches, 405 when only the
    // method differs.
    ServiceReply dispatch(const ServiceRequest& request) const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        Handler handler;
    };
    std::vector<Route> routes_;
};

// "2025-01-31T18:04:05.123Z", the form the service writes every date in.
QString nowText();
// A random identifier: lower-case UUID text.
QString newID();
// A random opaque token, URL-safe.
QString newToken();
// What the logs and the state folder keep of a secret: "sha256:" and 16 hex digits.
QString fingerprint(const QString& secret);

} // namespace devservice
