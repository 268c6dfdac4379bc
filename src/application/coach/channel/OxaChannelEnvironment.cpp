#include "application/coach/channel/OxaChannelEnvironment.h"

#include "application/coach/contract/OxaChannelError.h"
#include "support/BuildInfo.h"
#include "support/Files.h"
#include "support/Text.h"

#include <QStandardPaths>

namespace oxa {

namespace {

QString channelQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The base with the path as one more component: "/api" and "oxa/turn" give "/api/oxa/turn".
QUrl channelURLAppendingPath(const QUrl& base, std::string_view path) {
    QUrl url = base;
    QString joined = base.path();
    if (!joined.endsWith(QLatin1Char('/'))) joined += QLatin1Char('/');
    joined += channelQString(path);
    url.setPath(joined);
    return url;
}

OxaChannelRequest stampedChannelRequest(QUrl url, std::string_view accessToken, std::string_view appVersion) {
    return {std::move(url),
            {{"Authorization", "Bearer " + std::string(accessToken)},
             {std::string(OxaChannelEnvironment::appVersionHeader), std::string(appVersion)}},
            OxaChannelEnvironment::requestTimeout};
}

} // namespace

QUrl OxaChannelEnvironment::webSocketURL(std::string_view path) const {
    QUrl url = channelURLAppendingPath(apiBaseURL, path);
    if (!url.isValid()) throw OxaChannelError(OxaChannelError::InvalidEndpoint{});
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) {
        url.setScheme(QStringLiteral("wss"));
    } else if (scheme == QStringLiteral("http")) {
        url.setScheme(QStringLiteral("ws"));
    } else if (scheme != QStringLiteral("wss") && scheme != QStringLiteral("ws")) {
        throw OxaChannelError(OxaChannelError::InvalidEndpoint{});
    }
    if (!url.isValid() || url.host().isEmpty()) throw OxaChannelError(OxaChannelError::InvalidEndpoint{});
    return url;
}

OxaChannelRequest OxaChannelEnvironment::webSocketRequest(std::string_view path, std::string_view accessToken) const {
    return stampedChannelRequest(webSocketURL(path), accessToken, appVersion);
}

OxaChannelRequest OxaChannelEnvironment::httpRequest(std::string_view path, std::string_view accessToken) const {
    return stampedChannelRequest(channelURLAppendingPath(apiBaseURL, path), accessToken, appVersion);
}

std::string OxaAppVersion::current(std::optional<std::string_view> shortVersion) {
    if (!shortVersion) return "0";
    std::string trimmed = text::trimWhitespaceNewlines(*shortVersion);
    return trimmed.empty() ? std::string("0") : trimmed;
}

std::string OxaAppVersion::current() { return current(std::string_view(buildinfo::shortVersion)); }

std::filesystem::path OxaSupportDirectory::url() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty())
        throw FileError(std::make_error_code(std::errc::no_such_file_or_directory), "$XDG_DATA_HOME",
                        "Could not find the application data folder of");
    const std::filesystem::path folder = std::filesystem::path(location.toStdString()) / "OXAPoker" / "oxa";
    createDirectories(folder);
    return folder;
}

} // namespace oxa
