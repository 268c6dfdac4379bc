/*
 * Sends requests to the hosted account service over Qt's network classes and gives back the
 * answer's body or throws. The constructor checks the base address once, and every later address
 * is built on it. Calls that need a token refuse a missing or empty one before anything is sent,
 * then pass their request to perform, which tags it, sends it, waits and judges the answer. The
 * typed send in the header takes the same path through sendRaw and decodes the body afterwards.
 */
#include "infrastructure/auth/URLSessionHostedAuthTransport.h"

#include "support/Uuid.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <algorithm>

namespace oxa {
namespace {

constexpr int timeoutMs = 30'000;

bool isLocalServiceHost(const QString& host) {
    const QString lower = host.toLower();
    return lower == QStringLiteral("localhost") || lower == QStringLiteral("127.0.0.1") ||
           lower == QStringLiteral("::1") || lower == QStringLiteral("[::1]");
}

QNetworkRequest prepared(const QUrl& url, bool hasBody) {
    QNetworkRequest request(url);
    // Qt aborts the transfer when no bytes move for this long, so a slow answer that keeps
    // arriving may take longer in total.
    request.setTransferTimeout(timeoutMs);
    request.setRawHeader("Accept", "application/json");
    if (hasBody) request.setRawHeader("Content-Type", "application/json");
    return request;
}

void authorize(QNetworkRequest& request, const std::string& token) {
    request.setRawHeader("Authorization", QByteArray("Bearer ") + QByteArray::fromStdString(token));
}

} // namespace

bool URLSessionHostedAuthTransport::validateServiceBaseURL(const QString& baseURL, bool allowInsecureLocalhost) {
    const QUrl url(baseURL, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userName().isEmpty() || !url.password().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return false;
    // Compared as written: QUrl itself would lower-case the scheme.
    const QString scheme = baseURL.section(QLatin1Char(':'), 0, 0);
    if (scheme == QStringLiteral("https")) return true;
    return scheme == QStringLiteral("http") && allowInsecureLocalhost && isLocalServiceHost(url.host());
}

URLSessionHostedAuthTransport::URLSessionHostedAuthTransport(const QString& baseURL, bool allowInsecureLocalhost,
                                                             QNetworkAccessManager* session)
    : baseURL_(baseURL, QUrl::StrictMode) {
    // Checked before a session is made, so a refused address leaves nothing behind.
    if (!validateServiceBaseURL(baseURL, allowInsecureLocalhost))
        throw HostedAuthTransportError(HostedAuthTransportError::Case::invalidConfiguration);
    if (!session) {
        // No cache is installed and cookies stay in memory: nothing is kept on disk. A redirect
        // answer is delivered as it is, never followed.
        ownSession_ = std::make_unique<QNetworkAccessManager>();
        ownSession_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        session = ownSession_.get();
    }
    // Points at the transport's own session or the given one. Only the own one is also held by
    // ownSession_, so a given session is not deleted here.
    session_ = session;
}

// Defined here because the header only declares QNetworkAccessManager, and the unique_ptr needs
// the full type to delete it.
URLSessionHostedAuthTransport::~URLSessionHostedAuthTransport() = default;

QUrl URLSessionHostedAuthTransport::address(std::string_view path) const {
    QUrl url = baseURL_;
    QString joined = url.path();
    // Exactly one slash joins the two parts: a base path of "/api" or "/api/" with "auth/start"
    // gives "/api/auth/start", and an empty base path gives "/auth/start". The given path must
    // therefore not begin with a slash.
    if (!joined.endsWith(QLatin1Char('/'))) joined += QLatin1Char('/');
    joined += QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    url.setPath(joined);
    return url;
}

QUrl URLSessionHostedAuthTransport::startURL() const { return address("auth/start"); }

QCoro::Task<std::string> URLSessionHostedAuthTransport::sendRaw(HostedAuthRequest request) {
    QNetworkRequest httpRequest = prepared(address(request.path), request.body.has_value());
    if (request.requiresAuth) {
        // A QCoro task starts running when it is called, so the token is read during the call;
        // changing accessToken later does not affect a request already under way.
        if (!accessToken || accessToken->empty())
            throw HostedAuthHTTPError(401, std::nullopt, std::nullopt, std::nullopt);
        authorize(httpRequest, *accessToken);
    }
    QCoro::Task<std::string> exchange = perform(std::move(httpRequest), std::move(request.method), std::move(request.body));
    co_return co_await exchange;
}

QCoro::Task<std::string> URLSessionHostedAuthTransport::fetchPublishedCurriculum(std::string token) {
    if (token.empty()) throw HostedAuthHTTPError(401, std::nullopt, std::nullopt, std::nullopt);
    QNetworkRequest request = prepared(address("curriculum/published"), false);
    // The attribute bypasses a cache in the session itself; the header below asks the same of
    // caches along the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache, no-store");
    // Uses the token passed in and leaves the accessToken member as it was.
    authorize(request, token);
    QCoro::Task<std::string> exchange = perform(std::move(request), "GET", std::nullopt);
    co_return co_await exchange;
}

QCoro::Task<std::string> URLSessionHostedAuthTransport::sendAdminRequest(AdminRequest admin, std::string token) {
    if (token.empty()) throw HostedAuthHTTPError(401, std::nullopt, std::nullopt, std::nullopt);
    QUrl url = address(admin.path);
    // The query is set apart from the path because setPath would encode a "?" as part of the path.
    if (!admin.query.empty()) {
        QUrlQuery query;
        // An item without a value is sent with an empty one.
        for (const AdminRequest::QueryItem& item : admin.query)
            query.addQueryItem(QString::fromStdString(item.name), QString::fromStdString(item.value.value_or("")));
        url.setQuery(query);
    }
    QNetworkRequest request = prepared(url, admin.body.has_value());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    authorize(request, token);
    QCoro::Task<std::string> exchange = perform(std::move(request), std::move(admin.method), std::move(admin.body),
                                                static_cast<qint64>(maximumAdminAnswerBytes));
    co_return co_await exchange;
}

QCoro::Task<FeedbackSubmissionReceipt> URLSessionHostedAuthTransport::submitFeedback(FeedbackSubmissionRequest feedback,
                                                                                    std::string token) {
    // Must come before send, which reads the member as it builds the request.
    accessToken = std::move(token);
    HostedAuthRequest request{"feedback", "POST", json::dump(json::encode(feedback)), true, false};
    QCoro::Task<FeedbackSubmissionReceipt> exchange = send<FeedbackSubmissionReceipt>(std::move(request));
    co_return co_await exchange;
}

QCoro::Task<std::string> URLSessionHostedAuthTransport::perform(QNetworkRequest request, std::string method,
                                                                std::optional<std::string> body,
                                                                std::optional<qint64> maximumAnswerBytes) {
    // Set on the request itself: a session given at creation may follow redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // An empty version counts as none, so the header is left out.
    if (appVersion && !appVersion->empty()) request.setRawHeader("X-OXAPoker-App-Version", QByteArray::fromStdString(*appVersion));
    // Kept beyond the header, as an error falls back on it when the answer names no id of its own.
    const std::string requestID = Uuid::random().string();
    request.setRawHeader("X-Request-ID", QByteArray::fromStdString(requestID));

    // The QPointer turns null when a session owned elsewhere is destroyed.
    if (!session_) throw HostedAuthTransportError(HostedAuthTransportError::Case::network);
    QNetworkReply* reply = session_->sendCustomRequest(request, QByteArray::fromStdString(method),
                                                       body ? QByteArray::fromStdString(*body) : QByteArray());
    // Releases the reply on every way out, throws included. It uses deleteLater because this
    // coroutine can resume from the reply's own finished signal, where deleting the sender at once
    // would be unsafe.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) {
        r->deleteLater();
    });
    // Past the cap the transfer ends as the bytes arrive: nothing beyond it is kept. A length
    // announced over the cap ends it as the headers arrive: progress is only reported with the
    // first bytes of the body, which a slow answer sends late.
    static constexpr const char* tooLargeProperty = "oxaAnswerTooLarge";
    if (maximumAnswerBytes) {
        // The property is set before abort because abort emits finished at once, and the code
        // after the wait must already find the mark. It also stops a second abort when more
        // signals follow. An answer of exactly the cap passes; one byte more does not.
        const auto refuseOver = [reply, cap = *maximumAnswerBytes](qint64 bytes) {
            if (bytes <= cap || reply->property(tooLargeProperty).toBool()) return;
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseOver] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid()) refuseOver(length.toLongLong());
        });
        // The total is -1 while the length is unknown, so the larger of the two is then the count
        // received. With a known length, the total trips the cap before the bytes do.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [refuseOver](qint64 received, qint64 total) { refuseOver(std::max(received, total)); });
    }
    co_await reply;
    // Tested before the status: a reply cut off here may already carry a 200, and its partial body
    // would otherwise pass as a whole answer.
    if (reply->property(tooLargeProperty).toBool())
        throw HostedAuthTransportError(HostedAuthTransportError::Case::invalidResponse);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status: the exchange itself failed (no connection, time-out, TLS, cancelled).
    if (!status.isValid()) {
        // Separates a failed exchange from a reply that reports no error and still has no HTTP
        // status.
        if (reply->error() != QNetworkReply::NoError)
            throw HostedAuthTransportError(HostedAuthTransportError::Case::network);
        throw HostedAuthTransportError(HostedAuthTransportError::Case::invalidResponse);
    }
    const QByteArray answer = reply->readAll();
    const int statusCode = status.toInt();
    // Redirects are not followed, so a 3xx arrives here as itself and goes on to the error path.
    if (statusCode >= 200 && statusCode <= 299) co_return answer.toStdString();

    const QByteArray echoed = reply->rawHeader("X-Request-ID");
    // Prefers the id the service sent back; a missing header or a bare "-" gives the id made
    // above.
    const std::string answerID = echoed.isEmpty() || echoed == "-" ? requestID : echoed.toStdString();
    const HostedAuthHTTPError error =
        HostedAuthHTTPError::fromBody(statusCode, std::string_view(answer.constData(), static_cast<size_t>(answer.size())),
                                      answerID);
    // The callback is optional, and calling an empty std::function would throw bad_function_call
    // in place of this error.
    if (error.isUpgradeRequired() && onUpgradeRequired) onUpgradeRequired();
    throw error;
}

} // namespace oxa
