/*
 * Parses the sign-in callback URL and reports either a usable value or why there is none. Both
 * readers parse strictly and walk the same decoded query items, but they differ in failure: the
 * state lookup answers with none, while the code lookup throws. The state lookup checks neither
 * scheme, host nor path, so it tells which sign-in is answered and not whether the callback is
 * acceptable.
 */
#include "infrastructure/auth/HostedAuthCallback.h"

#include "support/Text.h"

#include <QString>
#include <QUrl>

#include <vector>

namespace oxa {

HostedAuthCallbackError HostedAuthCallbackError::provider(std::string error) {
    std::string description =
        error == "authentication_cancelled" ? "Sign in was cancelled." : "Sign in could not be completed.";
    return HostedAuthCallbackError(Provider{std::move(error)}, std::move(description));
}

HostedAuthCallbackError HostedAuthCallbackError::invalidCallback() {
    return HostedAuthCallbackError(InvalidCallback{}, "The sign-in callback is invalid.");
}

namespace {

// The items of the URL's query as (name, value or none), decoded; names as written.
std::vector<std::pair<QString, std::optional<QString>>> queryItems(const QUrl& url) {
    std::vector<std::pair<QString, std::optional<QString>>> items;
    // The query is split while still encoded and decoded piece by piece, so an escaped "&" or "="
    // inside a value does not cut it: "code=a%26b" gives one item with the value "a&b".
    if (!url.hasQuery()) return items;
    // A name without "=" is an item without value.
    for (const QString& item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        // Only the first "=" separates, so "code=a=b" has the value "a=b".
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
        const std::optional<QString> value =
            equals < 0 ? std::nullopt : std::optional(QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()));
        items.emplace_back(name, value);
    }
    return items;
}

QUrl parsed(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
}

} // namespace

namespace HostedAuthCallback {

std::optional<std::string> state(std::string_view text) {
    const QUrl url = parsed(text);
    if (!url.isValid()) return std::nullopt;
    std::optional<std::string> found;
    for (const auto& [name, value] : queryItems(url)) {
        if (name != QStringLiteral("state")) continue;
        // A second "state" makes the answer ambiguous and a bare "state" has no value, so both
        // give none; "state=" gives an empty text.
        if (found || !value) return std::nullopt;
        found = value->toStdString();
    }
    return found;
}

std::string code(std::string_view text) {
    const QUrl url = parsed(text);
    if (!url.isValid()) throw HostedAuthCallbackError::invalidCallback();
    if (url.scheme().toLower() != QLatin1String(scheme.data(), static_cast<qsizetype>(scheme.size())) ||
        url.host().toLower() != QStringLiteral("auth") || url.path(QUrl::FullyDecoded) != QStringLiteral("/callback") ||
        !url.userName().isEmpty() || !url.password().isEmpty() || url.port() != -1 || url.hasFragment())
        throw HostedAuthCallbackError::invalidCallback();

    // Names are compared as written.
    std::vector<std::optional<QString>> codes;
    // Every occurrence is kept, with or without a value, so that duplicates can be counted and
    // refused below.
    std::vector<std::optional<QString>> errors;
    for (const auto& [name, value] : queryItems(url)) {
        if (name == QStringLiteral("code")) codes.push_back(value);
        if (name == QStringLiteral("error")) errors.push_back(value);
    }
    // The provider's error counts only when it stands alone: "error=x&code=y" or two errors end as
    // an invalid callback.
    if (codes.empty() && errors.size() == 1 && errors.front() && !errors.front()->isEmpty())
        throw HostedAuthCallbackError::provider(errors.front()->toStdString());
    if (errors.empty() && codes.size() == 1 && codes.front()) {
        const std::string value = codes.front()->toStdString();
        if (!text::isBlank(value)) return value;
    }
    throw HostedAuthCallbackError::invalidCallback();
}

} // namespace HostedAuthCallback
} // namespace oxa
