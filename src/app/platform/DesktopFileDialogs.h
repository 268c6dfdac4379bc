#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace oxa {

// Which folder and file dialogs the player gets. Qt shows the desktop's own dialog when its
// platform theme offers one: the GTK theme, which Qt takes by itself on GNOME-like desktops;
// KDE's on Plasma; the XDG desktop portal's where it is told to. Elsewhere (a tiling window
// manager, a minimal session) the portal still serves dialogs when a portal with a file chooser
// is installed, so the application asks Qt for the portal's theme there. Without any of them Qt
// Quick's own dialog shows, whose folder choice the picker's host mends.
struct DesktopFileDialogs {
    // The theme to ask Qt for (QT_QPA_PLATFORMTHEME), or none to leave Qt's choice alone.
    std::optional<QString> platformTheme;
    // Whether the desktop's own dialogs show (false: Qt Quick's own).
    bool desktopDialogs = false;

    // `installed` tells whether a data file exists in one of the data folders (for the portal's
    // service and its file-chooser backends) or a platform-theme plugin exists ("gtk3",
    // "xdgdesktopportal", "kde").
    struct Installed {
        std::function<bool(const QString& theme)> platformTheme;
        // A portal that can be started on the session bus and that has a file chooser.
        std::function<bool()> portalFileChooser;
    };
    static DesktopFileDialogs choose(const QProcessEnvironment& environment, const Installed& installed);
    // What this machine has installed.
    static Installed installedHere(const QProcessEnvironment& environment);
};

} // namespace oxa
