#include "app/platform/DesktopBrowserOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace oxa {

bool DesktopBrowserOpener::open(const std::string& url) {
    const QUrl page(QString::fromStdString(url), QUrl::StrictMode);
    if (!page.isValid()) return false;
    if (QDesktopServices::openUrl(page)) return true;
    // The address is one argument of its own: no shell ever reads it.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() && QProcess::startDetached(xdgOpen, {page.toString(QUrl::FullyEncoded)});
}

} // namespace oxa
