#include "app/platform/DesktopBrowserOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace oxa {

bool DesktopBrowserOpener::open(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

} // namespace oxa
