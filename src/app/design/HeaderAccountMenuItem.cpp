/*
 * Builds the account menu's entries and answers what each one's key, title and icon are. An entry
 * is a variant, and each of the three lookups visits it with one lambda per alternative: tab
 * entries defer to the tab's own name, title or icon, while the help and sign-out entries carry
 * fixed values. A new alternative does not compile until each lookup handles it.
 */
#include "app/design/HeaderAccountMenuItem.h"

#include "application/copy/AppShellCopy.h"
#include "application/presentation/PresentationIconRoles.h"
#include "support/Overloaded.h"

namespace oxa {

namespace {
PresentationIcon tabIcon(AppTab tab) {
    switch (tab) {
    case AppTab::dashboard: return PresentationIcon::layoutDashboard;
    case AppTab::academy: return PresentationIcon::graduationCap;
    case AppTab::play: return PresentationIcon::spade;
    case AppTab::profile: return PresentationIcon::userRound;
    case AppTab::admin: return PresentationIcon::users;
    // This icon comes from a settings role, so a change of that role's icon shows up in the menu
    // too.
    case AppTab::settings: return icon(SettingsIconRole::preferences);
    }
    // Reached just by a value outside the enumerators; with no default label, compilers that check
    // enum switches can report an unhandled tab.
    return PresentationIcon::layoutDashboard;
}
} // namespace

std::string id(const HeaderAccountMenuItem& item) {
    // The explicit std::string gives the three lambdas one return type, which std::visit requires.
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) { return std::string(rawValue(entry.tab)); },
                                 [](const HeaderAccountMenuHelpCenter&) { return std::string("helpCenter"); },
                                 [](const HeaderAccountMenuSignOut&) { return std::string("signOut"); }},
                      item);
}

std::string_view title(const HeaderAccountMenuItem& item) {
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) { return title(entry.tab); },
                                 [](const HeaderAccountMenuHelpCenter&) { return AppShellCopy::helpCenter; },
                                 [](const HeaderAccountMenuSignOut&) { return AppShellCopy::signOut; }},
                      item);
}

PresentationIcon icon(const HeaderAccountMenuItem& item) {
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) { return tabIcon(entry.tab); },
                                 [](const HeaderAccountMenuHelpCenter&) { return PresentationIcon::circleHelp; },
                                 [](const HeaderAccountMenuSignOut&) { return PresentationIcon::powerOff; }},
                      item);
}

std::vector<HeaderAccountMenuItem> headerAccountMenuItems(bool isAdmin) {
    std::vector<HeaderAccountMenuItem> items{HeaderAccountMenuTab{AppTab::settings}};
    if (isAdmin) items.emplace_back(HeaderAccountMenuTab{AppTab::admin});
    items.emplace_back(HeaderAccountMenuHelpCenter{});
    items.emplace_back(HeaderAccountMenuSignOut{});
    return items;
}

} // namespace oxa
