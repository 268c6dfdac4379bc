#include "app/design/HeaderAccountMenuItem.h"

#include "application/copy/AppShellCopy.h"
#include "application/presentation/PresentationIconRoles.h"

#include <array>
#include <utility>

namespace oxa {

namespace {

struct TabEntry {
    std::string_view tab;
    std::string_view title;
    PresentationIcon icon;
};

const std::array<TabEntry, 6>& tabEntries() {
    static const std::array<TabEntry, 6> entries{{
        {"dashboard", AppShellCopy::dashboardTab, PresentationIcon::layoutDashboard},
        {"academy", AppShellCopy::academyTab, PresentationIcon::graduationCap},
        {"play", AppShellCopy::playTab, PresentationIcon::spade},
        {"profile", AppShellCopy::profileTab, PresentationIcon::userRound},
        {"admin", AppShellCopy::adminTab, PresentationIcon::users},
        {"settings", AppShellCopy::settingsTab, oxa::icon(SettingsIconRole::preferences)},
    }};
    return entries;
}

const TabEntry* tabEntry(std::string_view tab) {
    for (const TabEntry& entry : tabEntries())
        if (entry.tab == tab) return &entry;
    return nullptr;
}

template <class... Cases> struct Overloaded : Cases... { using Cases::operator()...; };
template <class... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace

std::optional<std::string_view> appTabTitle(std::string_view tab) {
    const TabEntry* entry = tabEntry(tab);
    return entry ? std::optional(entry->title) : std::nullopt;
}

std::string id(const HeaderAccountMenuItem& item) {
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) { return entry.tab; },
                                 [](const HeaderAccountMenuHelpCenter&) { return std::string("helpCenter"); },
                                 [](const HeaderAccountMenuSignOut&) { return std::string("signOut"); }},
                      item);
}

std::string_view title(const HeaderAccountMenuItem& item) {
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) { return appTabTitle(entry.tab).value_or(""); },
                                 [](const HeaderAccountMenuHelpCenter&) { return AppShellCopy::helpCenter; },
                                 [](const HeaderAccountMenuSignOut&) { return AppShellCopy::signOut; }},
                      item);
}

PresentationIcon icon(const HeaderAccountMenuItem& item) {
    return std::visit(Overloaded{[](const HeaderAccountMenuTab& entry) {
                                     const TabEntry* found = tabEntry(entry.tab);
                                     return found ? found->icon : PresentationIcon::layoutDashboard;
                                 },
                                 [](const HeaderAccountMenuHelpCenter&) { return PresentationIcon::circleHelp; },
                                 [](const HeaderAccountMenuSignOut&) { return PresentationIcon::powerOff; }},
                      item);
}

std::vector<HeaderAccountMenuItem> headerAccountMenuItems(bool isAdmin) {
    std::vector<HeaderAccountMenuItem> items{HeaderAccountMenuTab{"settings"}};
    if (isAdmin) items.emplace_back(HeaderAccountMenuTab{"admin"});
    items.emplace_back(HeaderAccountMenuHelpCenter{});
    items.emplace_back(HeaderAccountMenuSignOut{});
    return items;
}

} // namespace oxa
