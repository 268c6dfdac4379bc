/*
 * Turns the process's shared objects into the callbacks of one AppCommandEnvironment. Both privacy
 * setters go through one helper that compares, writes and then persists, while the folder command
 * checks the path before it reaches the desktop. The callbacks look up the privacy store and the
 * updater at each call, so either may be destroyed before the environment, whereas the browser is
 * kept alive by its callback.
 */
#include "app/shell/ProcessCommandEnvironment.h"

#include "app/design/TextSize.h"
#include "support/Log.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace oxa {
namespace {

void setPrivacySwitch(const std::weak_ptr<PrivacyPreferencesStore>& weakStore, bool enabled,
                      bool (PrivacyPreferencesStore::*read)() const, void (PrivacyPreferencesStore::*write)(bool)) {
    // The lock keeps the store alive from the comparison through the write to persist.
    const auto store = weakStore.lock();
    if (!store || (*store.*read)() == enabled) return;
    (*store.*write)(enabled);
    store->persist();
}

// Only a folder is handed on: a file would be opened by its own application instead.
void revealFolder(const std::function<void(const QUrl&)>& open, const std::filesystem::path& folder) {
    // With the error code overload a missing or unreadable path yields false instead of throwing,
    // and ends in the warning.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        log::category("AppCommands")->warn("Not a folder to show: {}", folder.string());
        return;
    }
    open(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

} // namespace

AppCommandEnvironment processCommandEnvironment(const ProcessCommandPlatform& platform) {
    AppCommandEnvironment environment;
    if (const auto browser = platform.browser)
        environment.openURL = [browser](const std::string& url) { browser->open(url); };
    // The captured QPointer turns null when the updater is destroyed, hence the test at call time.
    environment.checkForUpdates = [updater = platform.updater] {
        if (updater) updater->checkForUpdates();
    };
    const std::weak_ptr<PrivacyPreferencesStore> privacy = platform.privacy;
    // Once the store is gone, both switches read as off.
    environment.crashReportingEnabled = [privacy] {
        const auto store = privacy.lock();
        return store && store->crashReportingEnabled();
    };
    environment.usageAnalyticsEnabled = [privacy] {
        const auto store = privacy.lock();
        return store && store->usageAnalyticsEnabled();
    };
    environment.setCrashReportingEnabled = [privacy](bool enabled) {
        setPrivacySwitch(privacy, enabled, &PrivacyPreferencesStore::crashReportingEnabled,
                         &PrivacyPreferencesStore::setCrashReportingEnabled);
    };
    environment.setUsageAnalyticsEnabled = [privacy](bool enabled) {
        setPrivacySwitch(privacy, enabled, &PrivacyPreferencesStore::usageAnalyticsEnabled,
                         &PrivacyPreferencesStore::setUsageAnalyticsEnabled);
    };
    environment.textSize = [] { return TextSize::stored(); };
    environment.setTextSize = [](AppTextSize size) { TextSize::store(size); };
    // Without a picker the environment keeps its own default.
    if (platform.picker) environment.fileSystemPicker = platform.picker;
    std::function<void(const QUrl&)> openFolderURL =
        platform.openFolderURL ? platform.openFolderURL : [](const QUrl& url) { QDesktopServices::openUrl(url); };
    environment.revealInFinder = [open = std::move(openFolderURL)](const std::filesystem::path& folder) {
        revealFolder(open, folder);
    };
    return environment;
}

} // namespace oxa
