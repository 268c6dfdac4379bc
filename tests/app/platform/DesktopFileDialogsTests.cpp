// Which file dialogs the player gets, for the desktops the application meets.

#include "app/platform/DesktopFileDialogs.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Each row expects two answers. The platform theme is the one to ask Qt for, where no value means
// that Qt's own selection stands; the flag tells whether the desktop's dialogs will show. They
// vary separately: GNOME with gtk3 needs no theme named and still has desktop dialogs.
TEST(DesktopFileDialogs, TheDesktopsOwnDialogWhereItOffersOneElseQtQuicksOwn) {
    const struct {
        const char* label;
        QStringList environment;
        QStringList themesInstalled;
        bool portalWithFileChooser;
        std::optional<QString> platformTheme;
        bool desktopDialogs;
    } rows[] = {
        {"GNOME: Qt takes the GTK theme itself", {"XDG_CURRENT_DESKTOP=GNOME"}, {"gtk3", "xdgdesktopportal"}, true,
         std::nullopt, true},
        {"a GTK desktop among several names", {"XDG_CURRENT_DESKTOP=ubuntu:GNOME"}, {"gtk3"}, false, std::nullopt, true},
        {"Plasma with KDE's theme", {"XDG_CURRENT_DESKTOP=KDE"}, {"kde"}, false, std::nullopt, true},
        {"Plasma without it, the portal instead", {"XDG_CURRENT_DESKTOP=KDE"}, {"xdgdesktopportal"}, true,
         QStringLiteral("xdgdesktopportal"), true},
        {"a tiling window manager with a portal", {"XDG_CURRENT_DESKTOP=sway"}, {"gtk3", "xdgdesktopportal"}, true,
         QStringLiteral("xdgdesktopportal"), true},
        {"no desktop named, a portal", {}, {"xdgdesktopportal"}, true, QStringLiteral("xdgdesktopportal"), true},
        {"a portal without a file chooser", {"XDG_CURRENT_DESKTOP=sway"}, {"xdgdesktopportal"}, false, std::nullopt,
         false},
        {"a portal but not Qt's theme for it", {}, {"gtk3"}, true, std::nullopt, false},
        {"GNOME without the GTK theme, the portal", {"XDG_CURRENT_DESKTOP=GNOME"}, {"xdgdesktopportal"}, true,
         QStringLiteral("xdgdesktopportal"), true},
        {"the player's own theme is kept", {"QT_QPA_PLATFORMTHEME=gtk3"}, {"gtk3", "xdgdesktopportal"}, true,
         std::nullopt, true},
        {"a theme without dialogs is kept, Qt Quick's own show", {"QT_QPA_PLATFORMTHEME=qt6ct"}, {"xdgdesktopportal"},
         true, std::nullopt, false},
        {"the offscreen window system", {"QT_QPA_PLATFORM=offscreen", "XDG_CURRENT_DESKTOP=GNOME"}, {"gtk3"}, true,
         std::nullopt, false},
    };
    for (const auto& row : rows) {
        // Starts empty and does not take over the variables of the test's own session, so the
        // desktop running the tests cannot change a result.
        QProcessEnvironment environment;
        // Splits at the first equals sign only: the name is the part before it, the value
        // everything after.
        for (const QString& entry : row.environment) environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        DesktopFileDialogs::Installed installed;
        // Both probes answer from the row instead of looking at the machine. They hold the row by
        // reference, which is enough because they are used within this pass of the loop.
        installed.platformTheme = [&](const QString& theme) { return row.themesInstalled.contains(theme); };
        installed.portalFileChooser = [&] { return row.portalWithFileChooser; };
        const DesktopFileDialogs chosen = DesktopFileDialogs::choose(environment, installed);
        // The label names the failing row, and both values are checked even if the first is wrong.
        EXPECT_EQ(chosen.platformTheme, row.platformTheme) << row.label;
        EXPECT_EQ(chosen.desktopDialogs, row.desktopDialogs) << row.label;
    }
}

} // namespace
} // namespace oxa
