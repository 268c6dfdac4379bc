#pragma once

#include "application/navigation/AppTab.h"
#include "application/presentation/PresentationIcon.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// One entry of the account menu: open a tab, open the help centre, or sign out.
struct HeaderAccountMenuTab {
    AppTab tab = AppTab::settings;
    friend bool operator==(const HeaderAccountMenuTab&, const HeaderAccountMenuTab&) = default;
};
struct HeaderAccountMenuHelpCenter {
    friend bool operator==(const HeaderAccountMenuHelpCenter&, const HeaderAccountMenuHelpCenter&) = default;
};
struct HeaderAccountMenuSignOut {
    friend bool operator==(const HeaderAccountMenuSignOut&, const HeaderAccountMenuSignOut&) = default;
};
using HeaderAccountMenuItem = std::variant<HeaderAccountMenuTab, HeaderAccountMenuHelpCenter, HeaderAccountMenuSignOut>;

// The menu's key for an entry: the tab's raw name, "helpCenter" or "signOut".
std::string id(const HeaderAccountMenuItem& item);
// The tab's own title for a tab entry; "Help Center" and "Sign out" otherwise.
std::string_view title(const HeaderAccountMenuItem& item);
PresentationIcon icon(const HeaderAccountMenuItem& item);

// The entries in menu order: Settings, Admin (administrators only), Help Center, Sign out.
std::vector<HeaderAccountMenuItem> headerAccountMenuItems(bool isAdmin);

} // namespace oxa
