/*
 * Works out where requests go and whether an address may carry credentials. apiBaseURL passes the
 * environment's text through acceptedAPIBaseURLOverride, which relies on carriesSecretsSafely, and
 * falls back to the built-in address on refusal. apiEndpointURL then places a relative path under
 * that base and checks the result once more after resolution.
 */
#include "infrastructure/service/APIEndpoints.h"

#include "support/Log.h"

#include <QHostAddress>
#include <QtGlobal>

#include <mutex>
#include <stdexcept>
#include <string>

namespace oxa {
namespace {

constexpr const char* overrideVariable = "OXAPOKER_API_BASE_URL";

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    // QHostAddress parses literal addresses only and looks no name up, so a host name other than
    // localhost gives a null address and is refused.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Says once per refused value why it is not used; the value itself may hold credentials.
void logRefusedOverride(const QString& text) {
    static std::mutex mutex;
    static QString lastRefused;
    std::lock_guard lock(mutex);
    // The variable is read at every apiBaseURL call, so without this comparison one bad value
    // would warn each time.
    if (text == lastRefused) return;
    lastRefused = text;
    log::category("APIClient")
        ->warn("{} is ignored: the service address must be https, or http to this computer", overrideVariable);
}

} // namespace

std::optional<QUrl> acceptedAPIBaseURLOverride(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!carriesSecretsSafely(url)) return std::nullopt;
    return url;
}

bool carriesSecretsSafely(const QUrl& url) {
    // The host needs its own test: text such as "example/api" parses as a valid relative URL
    // without one.
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("https") || (scheme == QStringLiteral("http") && isLoopbackHost(url.host()));
}

QUrl apiBaseURL() {
    if (qEnvironmentVariableIsSet(overrideVariable)) {
        const QString text = qEnvironmentVariable(overrideVariable);
        if (auto url = acceptedAPIBaseURLOverride(text)) return *url;
        logRefusedOverride(text);
    }
    return QUrl(QString::fromUtf8(builtInAPIBaseURL.data(), static_cast<qsizetype>(builtInAPIBaseURL.size())));
}

QUrl apiEndpointURL(std::string_view relativePath) { return apiEndpointURL(apiBaseURL(), relativePath); }

QUrl apiEndpointURL(const QUrl& baseURL, std::string_view relativePath) {
    const QUrl reference(QString::fromUtf8(relativePath.data(), static_cast<qsizetype>(relativePath.size())),
                         QUrl::StrictMode);
    if (relativePath.starts_with('/') || !reference.isValid() || !reference.scheme().isEmpty() ||
        !reference.authority().isEmpty())
        throw std::invalid_argument("Not a relative API path: " + std::string(relativePath));

    QUrl root = baseURL.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString rootPath = root.path(QUrl::FullyEncoded);
    // Both slashes matter: base path "/api" becomes "/api/v1/", and "feedback" then resolves to
    // "/api/v1/feedback". Without the last slash, resolution would replace "v1" itself.
    if (!rootPath.endsWith(QLatin1Char('/'))) rootPath += QLatin1Char('/');
    rootPath += QStringLiteral("v1/");
    root.setPath(rootPath, QUrl::StrictMode);

    const QUrl resolved = root.resolved(reference);
    // Resolution collapses dot segments, so "../x" passes the earlier checks and is caught only
    // here.
    if (!resolved.path(QUrl::FullyEncoded).startsWith(rootPath))
        throw std::invalid_argument("API path leaves the API root: " + std::string(relativePath));
    return resolved;
}

} // namespace oxa
