/*
 * Translates a tab into its raw text, its display title and the coach snapshot's tab. One table
 * serves both directions of the text form and the JSON coders, while the title and the snapshot
 * tab come from switches.
 */
#include "application/navigation/AppTab.h"

#include "application/copy/AppShellCopy.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AppTab, 6> appTabTabTable{{
    {AppTab::dashboard, "dashboard"},
    {AppTab::academy, "academy"},
    {AppTab::play, "play"},
    {AppTab::profile, "profile"},
    {AppTab::admin, "admin"},
    {AppTab::settings, "settings"},
}};
} // namespace

std::string_view rawValue(AppTab tab) { return raw::valueOf(appTabTabTable, tab); }
std::optional<AppTab> appTabFromRaw(std::string_view raw) { return raw::caseOf(appTabTabTable, raw); }

std::string_view title(AppTab tab) {
    switch (tab) {
    case AppTab::dashboard: return AppShellCopy::dashboardTab;
    case AppTab::academy: return AppShellCopy::academyTab;
    case AppTab::play: return AppShellCopy::playTab;
    case AppTab::profile: return AppShellCopy::profileTab;
    case AppTab::admin: return AppShellCopy::adminTab;
    case AppTab::settings: return AppShellCopy::settingsTab;
    }
    // Reached only by a value outside the enum; with no default label above, a compiler can warn
    // about a tab left out.
    return {};
}

// Mapped case by case because the two enums differ in order: casting the number would mix up admin
// and settings.
OxaRouteTab snapshotTab(AppTab tab) {
    switch (tab) {
    case AppTab::dashboard: return OxaRouteTab::dashboard;
    case AppTab::academy: return OxaRouteTab::academy;
    case AppTab::play: return OxaRouteTab::play;
    case AppTab::profile: return OxaRouteTab::profile;
    case AppTab::admin: return OxaRouteTab::admin;
    case AppTab::settings: return OxaRouteTab::settings;
    }
    return OxaRouteTab::dashboard;
}

OXA_RAW_VALUE_CODERS(AppTab, appTabTabTable, "AppTab")

} // namespace oxa
