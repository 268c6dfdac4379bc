#pragma once

#include <string_view>

// Texts of the navigation bar, the account menu and the start-up views.
namespace oxa::AppShellCopy {

inline constexpr std::string_view dashboardTab = "Dashboard";
inline constexpr std::string_view academyTab = "Academy";
inline constexpr std::string_view playTab = "Play against OXA";
inline constexpr std::string_view profileTab = "My Profile";
inline constexpr std::string_view adminTab = "Admin";
inline constexpr std::string_view settingsTab = "Settings";
inline constexpr std::string_view helpCenter = "Help Center";
inline constexpr std::string_view signOut = "Sign out";
inline constexpr std::string_view account = "Account";
// Shown while the account context starts; three full stops, not an ellipsis.
inline constexpr std::string_view preparing = "Preparing OXAPoker...";
inline constexpr std::string_view appName = "OXAPoker";
// The start-up failure view; a typographic apostrophe.
inline constexpr std::string_view startupFailureTitle = "OXAPoker couldn’t finish startup.";
inline constexpr std::string_view retry = "Retry";
// The menu commands; "Settings..." and "Check for Updates..." with three full stops, "Help Center…"
// with the ellipsis character.
inline constexpr std::string_view settingsMenuItem = "Settings...";
inline constexpr std::string_view checkForUpdatesMenuItem = "Check for Updates...";
inline constexpr std::string_view helpCenterMenuItem = "Help Center…";
inline constexpr std::string_view quitMenuItem = "Quit OXAPoker";
inline constexpr std::string_view helpMenu = "Help";
// A tab whose screen this version does not have yet.
inline constexpr std::string_view tabNotYetAvailable = "This part of OXAPoker is not available in this version yet.";

} // namespace oxa::AppShellCopy
