#pragma once

#include "application/coach/contract/OxaSnapshotRoute.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The main tabs, in the tab bar's order.
enum class AppTab { dashboard, academy, play, profile, admin, settings };

inline constexpr std::array<AppTab, 6> allAppTabs{AppTab::dashboard, AppTab::academy, AppTab::play,
                                                  AppTab::profile,   AppTab::admin,   AppTab::settings};

// The case name: "dashboard", "academy", "play", "profile", "admin", "settings"; also the
// tab's identifier and its encoded form.
std::string_view rawValue(AppTab tab);
// Exactly the six raw values; "Dashboard" or "" give none.
std::optional<AppTab> appTabFromRaw(std::string_view raw);
// "Dashboard", "Academy", "Play against OXA", "My Profile", "Admin", "Settings".
std::string_view title(AppTab tab);
// The coach snapshot's tab of the same name (the coach lists settings before admin).
OxaRouteTab snapshotTab(AppTab tab);

void to_json(Json& json, const AppTab& tab);
void from_json(const Json& json, AppTab& tab);

} // namespace oxa
