#pragma once

#include "application/dashboard/DashboardSetupState.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/navigation/AppRoute.h"

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// The pages the dashboard tab can show. `none` is the empty frame of a route whose activity
// is not open.
enum class DashboardTabPageKind { home, leakDeepDive, sessionReview, drill, replay, none };

std::string_view rawValue(DashboardTabPageKind kind);

// What the tab reads, on every change, to choose its page.
struct DashboardTabState {
    // The dashboard store's snapshot, whatever its scope; null when the store has none.
    const DashboardSnapshot* snapshot = nullptr;
    std::optional<AnalysisScope> currentScope;
    std::string activeHeroUsername;
    std::optional<std::filesystem::path> handHistoryDirectory;
    bool storeIsLoading = false;
    std::optional<std::string> storeErrorMessage;
    AppRoute::Detail routeDetail = AppRoute::Detail::home();
    bool hasSessionReview = false;
    bool hasReplay = false;
};

// The page of one rendering of the tab.
struct DashboardTabPage {
    DashboardTabPageKind kind = DashboardTabPageKind::home;
    bool allowsVerticalScroll = true;
    // The route-driven home page, which shows the import notice above the home view.
    bool showsImportNotice = false;
    // The store's snapshot belongs to the current scope; the home page is built from it only then.
    bool snapshotIsCurrent = false;
    DashboardSetupState setupState = DashboardSetupState::ready();
    // The snapshot source of the home page is still loading (the loading state comes first).
    bool snapshotIsLoading = false;
};

// Chooses the page. A snapshot of another scope (just after a switch of format or poker
// account) is never drawn and never lets a route through: the home page waits in its loading
// or setup form until the store publishes one of the current scope. Any setup state but ready
// shows the home page whatever the route.
DashboardTabPage chooseDashboardTabPage(const DashboardTabState& state);

// The home page's snapshot loading flag: the store is loading, or it is idle without error, a
// ready account has no current snapshot yet.
bool dashboardSnapshotIsLoading(bool storeIsLoading, bool hasCurrentSnapshot, bool hasStoreError,
                                const DashboardSetupState& setupState);

} // namespace oxa
