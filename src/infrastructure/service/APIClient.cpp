#include "infrastructure/service/APIClient.h"

#include "application/copy/AppVersionHeader.h"
#include "application/errorreporting/CrashReportingClient.h"
#include "infrastructure/service/APIEndpoints.h"
#include "support/Log.h"
#include "support/Uuid.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace oxa {
namespace {

std::shared_ptr<spdlog::logger> logger() {
    static const auto instance = log::category("APIClient");
    return instance;
}

std::string methodOf(const APIRequest& request) { return request.method.empty() ? "GET" : request.method; }

std::string pathOf(const APIRequest& request) { return request.url.path(QUrl::FullyEncoded).toStdString(); }

std::string idText(const std::optional<std::string>& id) { return id ? *id : "none"; }

// Errors below HTTP: the connection, the proxy, a cancelled transfer (our deadline included),
// an unusable scheme or a broken answer. An answer cut short by one of these is no answer. Qt
// also reports error statuses as errors (400 as ProtocolInvalidOperationError, 404 as
// ContentNotFoundError, ...); those are answers and are read as such.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

APIClient::APIClient(std::weak_ptr<APIAuthorizing> session, Options options)
    : manager_(std::make_unique<QNetworkAccessManager>()), session_(std::move(session)), options_(options) {
    // A redirect keeps the request's headers, the bearer token included, so only one to the
    // same scheme, host and port is followed; any other fails as unreachable.
    manager_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

APIClient::~APIClient() = default;

APIRequest APIClient::makeRequest(std::string_view relativePath, std::string_view method) const {
    APIRequest request;
    request.url = apiEndpointURL(relativePath);
    request.method = std::string(method);
    request.timeout = options_.requestTimeout;
    request.setHeader(requestIDHeader, Uuid::random().string());
    request.setHeader(AppVersionHeader::name, appVersionText());
    return request;
}

QCoro::Task<std::string> APIClient::sendRequest(APIRequest request, bool requiresAuth, bool retryOnUnauthorized) {
    APIResponse response = co_await send(std::move(request), requiresAuth, retryOnUnauthorized, false);
    co_return std::move(response.body);
}

QCoro::Task<APIResponse> APIClient::fetchWithStatus(std::string relativePath, Headers extraHeaders, bool requiresAuth,
                                                    bool uncached) {
    APIRequest request = makeRequest(relativePath, "GET");
    for (auto& [name, value] : extraHeaders) request.setHeader(name, std::move(value));
    request.ignoresLocalCache = uncached;
    co_return co_await send(std::move(request), requiresAuth, true, true);
}

QCoro::Task<APIResponse> APIClient::send(APIRequest request, bool requiresAuth, bool retryOnUnauthorized,
                                         bool acceptsNotModified) {
    if (!requiresAuth) co_return co_await perform(std::move(request), acceptsNotModified);

    const std::optional<std::string> sentID = request.header(requestIDHeader);
    // Held for the call only, so a session that goes meanwhile is not torn down under it.
    const std::shared_ptr<APIAuthorizing> session = session_.lock();
    if (!session) throw APIClientError::missingAccessToken(sentID);
    APIAuthorizing::Operation operation = [this, request, acceptsNotModified](std::string accessToken) {
        return performWithToken(request, acceptsNotModified, std::move(accessToken));
    };
    co_return co_await session->withAuthorization(retryOnUnauthorized, APIClientError::missingAccessToken(sentID),
                                                  std::move(operation));
}

QCoro::Task<APIResponse> APIClient::performWithToken(APIRequest request, bool acceptsNotModified,
                                                     std::string accessToken) {
    request.setHeader("Authorization", "Bearer " + accessToken);
    co_return co_await perform(std::move(request), acceptsNotModified);
}

QCoro::Task<APIResponse> APIClient::perform(APIRequest request, bool acceptsNotModified) {
    const std::optional<std::string> sentID = request.header(requestIDHeader);
    const std::string method = methodOf(request);
    const std::string path = pathOf(request);

    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (request.ignoresLocalCache) {
        networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    const QByteArray verb = QByteArray::fromStdString(method);
    QNetworkReply* started = request.body
                                 ? manager_->sendCustomRequest(networkRequest, verb, QByteArray::fromStdString(*request.body))
                                 : manager_->sendCustomRequest(networkRequest, verb);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(started);

    // Qt's own transfer time-out only measures silence; this one bounds the whole exchange.
    // The timer belongs to the reply, so it can never outlive it.
    static constexpr const char* deadlineProperty = "oxaDeadlinePassed";
    auto* deadline = new QTimer(reply.get());
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply.get(), [answer = reply.get()] {
        answer->setProperty(deadlineProperty, true);
        answer->abort();
    });
    deadline->start(request.timeout);

    co_await reply.get();
    deadline->stop();
    const bool deadlinePassed = reply->property(deadlineProperty).toBool();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(reply->error()) || (!statusAttribute.isValid() && reply->error() != QNetworkReply::NoError)) {
        const std::string description =
            deadlinePassed ? std::string("The request timed out.") : reply->errorString().toStdString();
        logger()->error("API request failed: {} {} error={} requestID={}", method, path, description, idText(sentID));
        throw APIClientError::network(std::string(ServiceErrorText::unreachable), sentID);
    }
    if (!statusAttribute.isValid()) throw APIClientError::invalidResponse(std::string(ServiceErrorText::notHTTP), sentID);

    const int64_t status = statusAttribute.toInt();
    // An error answer is the crash-reporting client's to report (it keeps the service's server
    // errors, without the address's query); an answer that took no status never gets here.
    if (status < 200 || status > 299)
        if (const auto reporting = CrashReportingClient::shared())
            reporting->captureFailedRequest(request.url.toString(QUrl::FullyEncoded).toStdString(), static_cast<int>(status));
    std::string body = reply->readAll().toStdString();
    std::optional<std::string> requestID = sentID;
    const QByteArray echoed = reply->rawHeader(QByteArray(requestIDHeader.data(), requestIDHeader.size()));
    if (!echoed.isEmpty() && echoed != "-") requestID = echoed.toStdString();

    if ((status >= 200 && status <= 299) || (acceptsNotModified && status == 304)) {
        logger()->info("API request completed: {} {} status={} requestID={}", method, path, status, idText(requestID));
        co_return APIResponse{status, std::move(body), std::move(requestID)};
    }

    APIClientError error = makeAPIError(body, status, requestID);
    if ((status == 426 || error.errorCode() == ServiceErrorText::upgradeRequiredCode) && onUpgradeRequired_)
        onUpgradeRequired_();
    logger()->error("API request failed: {} {} status={} errorCode={} message={} requestID={}", method, path, status,
                    error.errorCode().value_or("none"), error.diagnosticDescription(), idText(requestID));
    throw error;
}

} // namespace oxa
