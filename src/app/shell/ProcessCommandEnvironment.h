#pragma once

#ifndef Q_MOC_RUN
#include "app/updater/AppUpdater.h"
#include "application/command/AppCommandEnvironment.h"
#include "application/importsetup/FileSystemLocationPicking.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/session/BrowserOpening.h"
#endif

#include <QPointer>
#include <QUrl>

#include <functional>

#include <memory>

namespace oxa {

// What the process owns that the account's app commands act on. The privacy store and the
// updater are held weakly: a command that outlives them does nothing.
struct ProcessCommandPlatform {
    std::weak_ptr<PrivacyPreferencesStore> privacy;
    QPointer<AppUpdater> updater;
    std::shared_ptr<BrowserOpening> browser;
    std::shared_ptr<FileSystemLocationPicking> picker;
    // Hands a folder's file URL to the desktop (xdg-open); QDesktopServices when absent.
    std::function<void(const QUrl&)> openFolderURL;
};

// A fresh command environment over the process's objects: pages open in the player's browser,
// the privacy switches read and persist the process's store (an unchanged value writes
// nothing), the text size is the stored setting every window follows, folders are shown in
// the file manager, and pickers are the window's. Sign-out and the account page are left
// inert: the account context supplies them from the session.
AppCommandEnvironment processCommandEnvironment(const ProcessCommandPlatform& platform);


} // namespace oxa
