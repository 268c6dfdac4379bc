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

} // namespace oxa::AppShellCopy
