/*
 * Holds what the service's endpoints share: reading a request, building JSON replies, choosing a
 * handler, and making ids, tokens and timestamps. The error helpers all go through
 * `ServiceReply::json` and put their content under "detail", as text, an object or a list.
 * `Routes` compares paths segment by segment, so handlers get their path parameters by name.
 */
#include "Service.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUuid>

namespace devservice {

// The first header of that name counts; a missing one and an empty one look the same to the
// caller.
QByteArray ServiceRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

// None for broken JSON and also for valid JSON that is an array.
std::optional<QJsonObject> ServiceRequest::jsonObject() const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

ServiceReply ServiceReply::json(int status, const QJsonValue& value) {
    ServiceReply reply;
    reply.status = status;
    // A value that is neither an array nor an object comes out as {}.
    reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return reply;
}

ServiceReply ServiceReply::error(int status, const QString& code, const QString& message) {
    return json(status, QJsonObject{{"detail", QJsonObject{{"error_code", code}, {"message", message}}}});
}

ServiceReply ServiceReply::textDetail(int status, const QString& text) {
    return json(status, QJsonObject{{"detail", text}});
}

ServiceReply ServiceReply::validation(const QStringList& messages) {
    QJsonArray issues;
    for (const QString& message : messages) issues.append(QJsonObject{{"msg", message}, {"loc", QJsonArray{"body"}}});
    return json(422, QJsonObject{{"detail", issues}});
}

void Routes::add(const QByteArray& method, const QString& pattern, Handler handler) {
    routes_.push_back({method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
}

// Routes are tried in the order they were added. For the pattern "/a/{id}" the path "/a/7" gives
// `id` as "7".
ServiceReply Routes::dispatch(const ServiceRequest& request) const {
    bool pathMatched = false;
    for (const Route& route : routes_) {
        if (route.segments.size() != request.segments.size()) continue;
        RouteParameters parameters;
        bool matches = true;
        for (qsizetype i = 0; i < route.segments.size() && matches; ++i) {
            const QString& part = route.segments[i];
            if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')))
                parameters.insert(part.mid(1, part.size() - 2), request.segments[i]);
            else
                matches = part == request.segments[i];
        }
        if (!matches) continue;
        // Remembered while the search goes on, since a later route may have the same path with the
        // right method; if none has, the reply is 405 instead of 404.
        pathMatched = true;
        if (route.method == request.method) return route.handler(request, parameters);
    }
    return pathMatched ? ServiceReply::textDetail(405, "Method Not Allowed") : ServiceReply::textDetail(404, "Not Found");
}

QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QString newID() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// 32 random bytes become 43 characters that can stand in a URL unescaped.
QString newToken() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The same secret gives the same fingerprint, so log lines can be matched without showing it; 16
// hex digits are 64 bits of the digest.
QString fingerprint(const QString& secret) {
    const QByteArray digest = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sha256:") + QString::fromLatin1(digest.left(16));
}

} // namespace devservice
