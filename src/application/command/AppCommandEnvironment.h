#pragma once

#include "application/importsetup/FileSystemLocationPicking.h"
#include "application/settings/AppTextSize.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The platform actions the app commands need, supplied by the application shell when an
// account context is built. Addresses are plain text ("https://…"). The defaults are inert:
// every action does nothing, both privacy readings are off, the text size is standard and the
// picker never shows a panel, so a command center built without a shell treats every pick as
// cancelled.
struct AppCommandEnvironment {
    std::function<QCoro::Task<void>()> signOut = [] { return nothing(); };
    std::function<std::optional<std::string>()> accountManagementURL = [] { return std::nullopt; };
    std::function<void(const std::string&)> openURL = [](const std::string&) {};
    std::function<void()> checkForUpdates = [] {};
    std::function<bool()> crashReportingEnabled = [] { return false; };
    std::function<void(bool)> setCrashReportingEnabled = [](bool) {};
    std::function<bool()> usageAnalyticsEnabled = [] { return false; };
    std::function<void(bool)> setUsageAnalyticsEnabled = [](bool) {};
    std::function<AppTextSize()> textSize = [] { return AppTextSize::standard; };
    std::function<void(AppTextSize)> setTextSize = [](AppTextSize) {};
    std::shared_ptr<FileSystemLocationPicking> fileSystemPicker = std::make_shared<InertFileSystemLocationPicker>();
    // Shows the folder in the file manager.
    std::function<void(const std::filesystem::path&)> revealInFinder = [](const std::filesystem::path&) {};

private:
    static QCoro::Task<void> nothing() { co_return; }
};

} // namespace oxa
