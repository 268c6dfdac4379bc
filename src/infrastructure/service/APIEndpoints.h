#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <string_view>

namespace oxa {

// The service's address when OXAPOKER_API_BASE_URL names none that may be used.
inline constexpr std::string_view builtInAPIBaseURL = "https://api.oxapoker.com";

// The service's base URL: OXAPOKER_API_BASE_URL when acceptedAPIBaseURLOverride takes it
// (a refused value is logged once and ignored), otherwise the built-in address. Read anew at
// every call.
QUrl apiBaseURL();

// A base URL override is taken when it parses as a URL with a host and its scheme is https,
// or http to this computer (127.0.0.0/8, ::1, localhost), so that tokens never travel in the
// clear to another host.
std::optional<QUrl> acceptedAPIBaseURLOverride(const QString& text);

// Whether a bearer token or secret may be sent to `url`: https, or http to this computer.
bool carriesSecretsSafely(const QUrl& url);

// The absolute URL of a relative path under the API's "v1/" root: the base URL, then "v1" as a
// directory, then the path resolved as a relative reference (it may carry a query). A path
// that begins with "/", names a scheme or host, is not a valid reference, or would leave
// "v1/" is a programming error of the caller and throws std::invalid_argument: no request is
// ever addressed outside the root.
QUrl apiEndpointURL(std::string_view relativePath);
QUrl apiEndpointURL(const QUrl& baseURL, std::string_view relativePath);

} // namespace oxa
