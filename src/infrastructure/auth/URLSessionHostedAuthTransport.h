#pragma once

#include "application/admin/AdminRequest.h"
#include "application/feedback/FeedbackSubmission.h"
#include "infrastructure/auth/HostedAuthErrors.h"
#include "infrastructure/auth/HostedAuthRequest.h"
#include "infrastructure/service/ServiceJSONDecoder.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QNetworkAccessManager;
class QNetworkRequest;

namespace oxa {

// A self-contained transport of the hosted account service, for use without the application's
// API client (the application itself does not make one): it owns its base address, the access
// token it sends, the app version it reports and its network session, by default one of its
// own that keeps nothing on disk. It never follows a redirect (a 3xx answer is an error),
// whatever session it is given, and never retries. Failures are HostedAuthHTTPError (an answer
// outside 200 to 299) and HostedAuthTransportError. Every request has a 30-second time-out.
// Lives on the main thread.
class URLSessionHostedAuthTransport {
public:
    // The largest admin answer taken, in bytes.
    static constexpr std::size_t maximumAdminAnswerBytes = 20'000'000;

    // A base address is allowed when it has a host and no user, password, query or fragment,
    // and its scheme is exactly "https", or exactly "http" to "localhost", "127.0.0.1", "::1" or
    // "[::1]" (any letter case) when `allowInsecureLocalhost` is set.
    // The scheme is compared as written, so the address is given as its text.
    static bool validateServiceBaseURL(const QString& baseURL, bool allowInsecureLocalhost);

    // Throws HostedAuthTransportError invalidConfiguration for an address that is not allowed.
    // A given `session` is used as it is and not owned: it belongs to the main thread and its
    // owner keeps it; once it is gone, requests fail as network failures. Without one the
    // transport makes its own.
    URLSessionHostedAuthTransport(const QString& baseURL, bool allowInsecureLocalhost,
                                  QNetworkAccessManager* session = nullptr);
    ~URLSessionHostedAuthTransport();
    URLSessionHostedAuthTransport(const URLSessionHostedAuthTransport&) = delete;
    URLSessionHostedAuthTransport& operator=(const URLSessionHostedAuthTransport&) = delete;

    const QUrl& baseURL() const { return baseURL_; }
    // The page that begins the hosted sign-in: the base address and "auth/start".
    QUrl startURL() const;

    // Read when each request is built.
    std::optional<std::string> accessToken;
    std::optional<std::string> appVersion;
    // Told, before the call fails, when the service says this version is too old.
    std::function<void()> onUpgradeRequired;

    // One request of the hosted auth client, its answer decoded as T. A request that requires
    // authentication without a token fails as a 401 before any traffic.
    template <class T>
    QCoro::Task<T> send(HostedAuthRequest request);

    // The published curriculum's body, undecoded, fetched past every cache.
    QCoro::Task<std::string> fetchPublishedCurriculum(std::string accessToken);
    // An admin request's answer, undecoded; more than maximumAdminAnswerBytes is invalidResponse.
    QCoro::Task<std::string> sendAdminRequest(AdminRequest request, std::string accessToken);
    // The player's feedback, POST "feedback". The token is kept as `accessToken` first, for this
    // request and the later ones, even when the call then fails; an empty one fails as a 401
    // before any traffic.
    QCoro::Task<FeedbackSubmissionReceipt> submitFeedback(FeedbackSubmissionRequest request, std::string accessToken);

    // The one exchange every call ends in: the app version and a new request id are added; the
    // body of an answer from 200 to 299 is given.
    // With `maximumAnswerBytes`, an answer that declares or brings more is cut off as it arrives
    // (never read whole) and fails as invalidResponse.
    QCoro::Task<std::string> perform(QNetworkRequest request, std::string method, std::optional<std::string> body,
                                     std::optional<qint64> maximumAnswerBytes = std::nullopt);

private:
    // The base address with a relative path appended as path components.
    QUrl address(std::string_view path) const;
    QCoro::Task<std::string> sendRaw(HostedAuthRequest request);

    QUrl baseURL_;
    std::unique_ptr<QNetworkAccessManager> ownSession_;
    QPointer<QNetworkAccessManager> session_;
};

template <class T>
QCoro::Task<T> URLSessionHostedAuthTransport::send(HostedAuthRequest request) {
    QCoro::Task<std::string> exchange = sendRaw(std::move(request));
    const std::string body = co_await exchange;
    try {
        co_return makeServiceJSONDecoder().decode<T>(body);
    } catch (const JsonDecodingError&) {
        throw HostedAuthTransportError(HostedAuthTransportError::Case::invalidResponse);
    }
}

} // namespace oxa
