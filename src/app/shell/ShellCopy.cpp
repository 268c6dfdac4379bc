/*
 * Looks up each text of the shell in a C++ copy constant and hands it to QML as a QString. The
 * getters hold no state and take no decision, so wording is changed in the copy headers and not
 * here. The sources are AppShellCopy for the window and menus, AppUpgradePromptCopy for the
 * upgrade prompt, AppUpdaterCopy for the update dialogs and OxaProactiveMoment for the suggestion
 * card.
 */
#include "app/shell/ShellCopy.h"

#include "app/updater/AppUpdater.h"
#include "application/copy/AppShellCopy.h"
#include "application/copy/AppUpgradePromptCopy.h"
#include "application/coach/layer/OxaProactiveMoment.h"
#include "app/screenmodel/QtText.h"

namespace oxa {

// Both engine arguments are unused, and the new object has no parent, so whoever receives it owns
// it.
ShellCopy* ShellCopy::create(QQmlEngine*, QJSEngine*) { return new ShellCopy; }

QString ShellCopy::appName() const { return qString(AppShellCopy::appName); }
QString ShellCopy::preparing() const { return qString(AppShellCopy::preparing); }
QString ShellCopy::startupFailureTitle() const { return qString(AppShellCopy::startupFailureTitle); }
QString ShellCopy::retry() const { return qString(AppShellCopy::retry); }
// Only the label; the action itself is in RootContentViewModel::signOut.
QString ShellCopy::signOut() const { return qString(AppShellCopy::signOut); }
QString ShellCopy::settingsMenuItem() const { return qString(AppShellCopy::settingsMenuItem); }
QString ShellCopy::checkForUpdatesMenuItem() const { return qString(AppShellCopy::checkForUpdatesMenuItem); }
QString ShellCopy::helpCenterMenuItem() const { return qString(AppShellCopy::helpCenterMenuItem); }
QString ShellCopy::quitMenuItem() const { return qString(AppShellCopy::quitMenuItem); }
QString ShellCopy::helpMenu() const { return qString(AppShellCopy::helpMenu); }
QString ShellCopy::tabNotYetAvailable() const { return qString(AppShellCopy::tabNotYetAvailable); }
QString ShellCopy::upgradeTitle() const { return qString(AppUpgradePromptCopy::title); }
QString ShellCopy::upgradeMessage() const { return qString(AppUpgradePromptCopy::message); }
QString ShellCopy::upgradeCheckForUpdates() const { return qString(AppUpgradePromptCopy::checkForUpdates); }
// Separate from notNow, which takes its text from the proactive moment, so either wording can
// change alone.
QString ShellCopy::upgradeNotNow() const { return qString(AppUpgradePromptCopy::notNow); }
QString ShellCopy::updateDownload() const { return qString(AppUpdaterCopy::downloadButton); }
QString ShellCopy::updateClose() const { return qString(AppUpdaterCopy::closeButton); }
QString ShellCopy::updateCancel() const { return qString(AppUpdaterCopy::cancelButton); }
QString ShellCopy::dismissOxaSuggestion() const { return qString(OxaProactiveMoment::dismissAccessibilityLabel); }
QString ShellCopy::notNow() const { return qString(OxaProactiveMoment::dismissTitle); }

} // namespace oxa
