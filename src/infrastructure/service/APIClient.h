#pragma once

#include "application/service/APIAuthorizing.h"
#include "application/service/APIClientError.h"
#include "application/service/APIResponse.h"
#include "infrastructure/service/APIRequest.h"
#include "infrastructure/service/ServiceJSONDecoder.h"
#include "infrastructure/service/ServiceJSONEncoder.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace oxa {

struct APIClientOptions {
    // The deadline of every request's whole exchange.
    std::chrono::milliseconds requestTimeout{60'000};
};

// The one HTTP client of the product's service; every call to its REST interface goes through
// it. It addresses requests under the API's "v1/" root (apiEndpointURL), stamps each with a
// new "X-Request-ID" and the app version ("X-OXAPoker-App-Version"), attaches the signed-in
// session's access token to authenticated calls (through APIAuthorizing, which also retries
// once with a refreshed token after a 401), turns statuses and error bodies into
// APIClientError, raises the upgrade prompt when the service says this version is too old,
// and writes one log line per exchange (category "APIClient"; tokens never appear in it).
//
// Every request has a deadline for the whole exchange (60 s unless the options say otherwise);
// an answer still incomplete then is a network failure.
//
// The client lives on the main thread and must outlive its calls: the remote service container
// keeps it for the life of the process. Several calls may be in flight at once.
class APIClient {
public:
    using Options = APIClientOptions;

    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view requestIDHeader = "X-Request-ID";

    // The session is held weakly: once it is gone, authenticated calls fail with the
    // missing-access-token error without sending anything, and other calls keep working.
    explicit APIClient(std::weak_ptr<APIAuthorizing> session, Options options = {});
    ~APIClient();
    APIClient(const APIClient&) = delete;
    APIClient& operator=(const APIClient&) = delete;

    // A request for a relative path (it may carry a query; see apiEndpointURL) and a method,
    // with a new request id and the app version header. Throws std::invalid_argument for a path
    // that is not a relative reference under the API root.
    APIRequest makeRequest(std::string_view relativePath, std::string_view method) const;

    // Sends a built request and gives the body of a 2xx answer. With requiresAuth the session's
    // access token is attached; with retryOnUnauthorized too, a 401 is retried once with a
    // refreshed token and the same request id.
    QCoro::Task<std::string> sendRequest(APIRequest request, bool requiresAuth, bool retryOnUnauthorized);

    // Builds, sends and decodes; a body that does not decode as T (an empty one included)
    // fails as invalidResponse "The server returned an unreadable response." with the id the
    // request was sent with. The second form sends a JSON body.
    template <class T>
    QCoro::Task<T> sendDecoding(std::string relativePath, std::string method, bool requiresAuth,
                                bool retryOnUnauthorized);
    template <class T>
    QCoro::Task<T> sendDecoding(std::string relativePath, std::string method, std::string body, bool requiresAuth,
                                bool retryOnUnauthorized);

    // GET with extra headers (each replaces one of the same name), always retried once after a
    // 401 when authenticated; 304 counts as success here too. `uncached` bypasses every local
    // cache. Gives the status and body.
    QCoro::Task<APIResponse> fetchWithStatus(std::string relativePath, Headers extraHeaders, bool requiresAuth,
                                             bool uncached);

    // Reads a successful body as T, or throws invalidResponse "The server returned an
    // unreadable response." with the request's own id.
    template <class T>
    T decodeBody(std::string_view body, const APIRequest& request) const;

    // The writer and reader of the service's bodies, for services that shape their own.
    const ServiceJSONEncoder& encoder() const { return encoder_; }
    const ServiceJSONDecoder& decoder() const { return decoder_; }

    // Called on the main thread, before the call fails, for every answer 426 or with the
    // error code "upgrade_required".
    void setOnUpgradeRequired(std::function<void()> callback) { onUpgradeRequired_ = std::move(callback); }

private:
    QCoro::Task<APIResponse> send(APIRequest request, bool requiresAuth, bool retryOnUnauthorized,
                                  bool acceptsNotModified);
    QCoro::Task<APIResponse> performWithToken(APIRequest request, bool acceptsNotModified, std::string accessToken);
    // One exchange: one request, its answer, one log line.
    QCoro::Task<APIResponse> perform(APIRequest request, bool acceptsNotModified);

    std::unique_ptr<QNetworkAccessManager> manager_;
    ServiceJSONEncoder encoder_;
    ServiceJSONDecoder decoder_;
    std::weak_ptr<APIAuthorizing> session_;
    std::function<void()> onUpgradeRequired_;
    Options options_;
};

template <class T>
T APIClient::decodeBody(std::string_view body, const APIRequest& request) const {
    try {
        return decoder_.decode<T>(body);
    } catch (const JsonDecodingError&) {
        throw APIClientError::invalidResponse(std::string(ServiceErrorText::unreadable),
                                              request.header(requestIDHeader));
    }
}

template <class T>
QCoro::Task<T> APIClient::sendDecoding(std::string relativePath, std::string method, bool requiresAuth,
                                       bool retryOnUnauthorized) {
    const APIRequest request = makeRequest(relativePath, method);
    const std::string body = co_await sendRequest(request, requiresAuth, retryOnUnauthorized);
    co_return decodeBody<T>(body, request);
}

template <class T>
QCoro::Task<T> APIClient::sendDecoding(std::string relativePath, std::string method, std::string body,
                                       bool requiresAuth, bool retryOnUnauthorized) {
    APIRequest request = makeRequest(relativePath, method);
    request.setHeader("Content-Type", "application/json");
    request.body = std::move(body);
    const std::string answer = co_await sendRequest(request, requiresAuth, retryOnUnauthorized);
    co_return decodeBody<T>(answer, request);
}

} // namespace oxa
