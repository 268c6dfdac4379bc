#include "infrastructure/crashreporting/CrashReportConnection.h"

#include <QHostAddress>
#include <QUrl>

namespace oxa {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<CrashReportConnection> CrashReportConnection::parse(std::string_view connectionString) {
    QUrl url(QString::fromUtf8(connectionString.data(), static_cast<qsizetype>(connectionString.size())),
             QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.userName().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("https") && !(scheme == QStringLiteral("http") && isLoopback(url.host())))
        return std::nullopt;
    CrashReportConnection connection;
    connection.key = url.userName().toStdString();
    url.setUserInfo({});
    connection.endpoint = url.toString(QUrl::FullyEncoded).toStdString();
    return connection;
}

} // namespace oxa
