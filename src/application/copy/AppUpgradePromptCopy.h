#pragma once

#include <string_view>

// Texts of the prompt shown when the service no longer supports this version.
namespace oxa::AppUpgradePromptCopy {

inline constexpr std::string_view title = "Update OXAPoker";
inline constexpr std::string_view message =
    "This version of OXAPoker is no longer supported by the OXAPoker service. Update to keep using it.";
inline constexpr std::string_view checkForUpdates = "Check for updates";
inline constexpr std::string_view notNow = "Not now";

} // namespace oxa::AppUpgradePromptCopy
