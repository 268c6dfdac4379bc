/*
 * Sends one batch of telemetry as a single HTTP POST and reduces the outcome to a status code or
 * "unanswered". send picks the path by scope, encodes the body through encodeBody, builds the
 * request, then awaits the reply under two limits: the manager's idle timeout and a timer for the
 * whole exchange. A failure to encode or deliver comes back as a result, so the caller has one
 * value to judge.
 */
#include "infrastructure/telemetry/URLSessionTelemetryTransport.h"

#include "infrastructure/service/ServiceJSONEncoder.h"
#include "infrastructure/telemetry/TelemetryWireEvent.h"
#include "support/JsonFields.h"
#include "support/Uuid.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace oxa {

namespace {

struct Body {
    std::vector<TelemetryWireEvent> events;
};
void to_json(Json& json, const Body& body);
OXA_JSON_ENCODER(Body, events)

} // namespace

// A root path "/v1" becomes "/v1/"; without the slash, resolving "telemetry/events" would replace
// "v1" instead of going below it.
URLSessionTelemetryTransport::URLSessionTelemetryTransport(QUrl baseURL, TelemetryTransportTimeouts timeouts)
    : baseURL_(std::move(baseURL)), timeouts_(timeouts), session_(std::make_unique<QNetworkAccessManager>()) {
    // A relative path resolves below the root only when the root ends in a slash.
    if (!baseURL_.path().endsWith('/')) baseURL_.setPath(baseURL_.path() + '/');
    session_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    session_->setTransferTimeout(static_cast<int>(timeouts_.idle.count()));
}

// Defined here because unique_ptr needs the complete QNetworkAccessManager, which the header only
// forward-declares.
URLSessionTelemetryTransport::~URLSessionTelemetryTransport() = default;

std::string URLSessionTelemetryTransport::encodeBody(const std::vector<QueuedTelemetryEvent>& events) {
    Body body;
    for (const auto& event : events) body.events.emplace_back(event);
    return makeServiceJSONEncoder().encode(body);
}

// The scope holds for the whole batch; the events' own scopes are not compared with it.
QCoro::Task<TelemetryHTTPResult> URLSessionTelemetryTransport::send(std::vector<QueuedTelemetryEvent> events,
                                                                    TelemetryEventScope scope,
                                                                    std::optional<std::string> accessToken) {
    const bool isPublic = scope == TelemetryEventScope::publicScope;
    const QUrl url = baseURL_.resolved(QUrl(isPublic ? "telemetry/events/public" : "telemetry/events"));
    if (!url.isValid() || url.isRelative()) co_return TelemetryHTTPResult::unanswered();
    std::string body;
    try {
        body = encodeBody(events);
    } catch (const std::exception&) {
        co_return TelemetryHTTPResult::unanswered();
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Request-ID", QByteArray::fromStdString(Uuid::random().string()));
    // Nothing is kept between requests: no cache, no cookies.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!isPublic) {
        // The service would refuse it; the pipeline treats this answer as the service's own 401.
        if (!accessToken || accessToken->empty()) co_return TelemetryHTTPResult::answered(401);
        request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + *accessToken));
    }

    // The manager owns its replies, so destroying the transport during the wait deletes the reply;
    // QPointer then reads null instead of dangling.
    QPointer<QNetworkReply> reply = session_->post(request, QByteArray::fromStdString(body));
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting finishes the reply, which resumes the await below. With the default limits a silent
    // server is cut off at 30 s, before the 60 s idle limit.
    QObject::connect(&deadline, &QTimer::timeout, reply, [reply] {
        if (reply) reply->abort();
    });
    deadline.start(timeouts_.total);
    co_await reply.get();
    if (!reply) co_return TelemetryHTTPResult::unanswered();
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer arrived, as after a refused connection; a 500 has a
    // status and counts as answered.
    if (!status.isValid()) co_return TelemetryHTTPResult::unanswered();
    co_return TelemetryHTTPResult::answered(status.toInt());
}

} // namespace oxa
