#include "app/platform/DesktopFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

namespace oxa {
namespace {

// The desktops on which Qt takes the GTK theme by itself.
const QStringList gtkDesktops{"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
// The themes that bring the desktop's own file dialogs.
const QStringList dialogThemes{"gtk3", "xdgdesktopportal", "kde"};

QStringList dataFolders(const QProcessEnvironment& environment) {
    QStringList folders{environment.value("XDG_DATA_HOME", QDir::homePath() + "/.local/share")};
    folders += environment.value("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(':', Qt::SkipEmptyParts);
    return folders;
}

} // namespace

DesktopFileDialogs DesktopFileDialogs::choose(const QProcessEnvironment& environment, const Installed& installed) {
    const QString asked = environment.value("QT_QPA_PLATFORMTHEME");
    if (!asked.isEmpty()) return {std::nullopt, dialogThemes.contains(asked) && installed.platformTheme(asked)};
    // A window system without a desktop shows no desktop's dialogs.
    const QString platform = environment.value("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return {std::nullopt, false};
    const QStringList desktops = environment.value("XDG_CURRENT_DESKTOP").toUpper().split(':', Qt::SkipEmptyParts);
    for (const QString& desktop : desktops) {
        if (gtkDesktops.contains(desktop) && installed.platformTheme("gtk3")) return {std::nullopt, true};
        if (desktop == "KDE" && installed.platformTheme("kde")) return {std::nullopt, true};
    }
    if (installed.portalFileChooser() && installed.platformTheme("xdgdesktopportal"))
        return {QStringLiteral("xdgdesktopportal"), true};
    return {std::nullopt, false};
}

DesktopFileDialogs::Installed DesktopFileDialogs::installedHere(const QProcessEnvironment& environment) {
    Installed installed;
    installed.platformTheme = [](const QString& theme) {
        const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes");
        if (theme == "kde")
            return plugins.exists("KDEPlasmaPlatformTheme6.so") || plugins.exists("KDEPlasmaPlatformTheme.so");
        return plugins.exists("libq" + theme + ".so");
    };
    const QStringList folders = dataFolders(environment);
    installed.portalFileChooser = [folders] {
        bool service = false;
        bool fileChooser = false;
        for (const QString& folder : folders) {
            service = service || QFile::exists(folder + "/dbus-1/services/org.freedesktop.portal.Desktop.service");
            const QDir portals(folder + "/xdg-desktop-portal/portals");
            for (const QString& name : portals.entryList({"*.portal"}, QDir::Files)) {
                QFile portal(portals.filePath(name));
                if (portal.open(QIODevice::ReadOnly) && portal.readAll().contains("org.freedesktop.impl.portal.FileChooser"))
                    fileChooser = true;
            }
        }
        return service && fileChooser;
    };
    return installed;
}

} // namespace oxa
