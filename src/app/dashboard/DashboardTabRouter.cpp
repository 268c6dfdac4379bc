/*
 * Turns the tab's state into one page description: a page kind, scroll and notice flags, the setup
 * state and a loading flag. The choice depends on the input alone, and nothing is kept between
 * calls. Setup state and snapshot scope are checked first. Only a ready account with a current
 * snapshot gets as far as its route; otherwise the home page comes back without the import notice.
 */
#include "app/dashboard/DashboardTabRouter.h"

#include "support/Text.h"

namespace oxa {

std::string_view rawValue(DashboardTabPageKind kind) {
    switch (kind) {
    case DashboardTabPageKind::home: return "home";
    case DashboardTabPageKind::leakDeepDive: return "leakDeepDive";
    case DashboardTabPageKind::sessionReview: return "sessionReview";
    case DashboardTabPageKind::drill: return "drill";
    case DashboardTabPageKind::replay: return "replay";
    case DashboardTabPageKind::none: return "none";
    }
    return "home";
}

bool dashboardSnapshotIsLoading(bool storeIsLoading, bool hasCurrentSnapshot, bool hasStoreError,
                                const DashboardSetupState& setupState) {
    // A running load counts even when a current snapshot exists. A caller that wants to keep the
    // old figures on screen has to check for that itself.
    if (storeIsLoading) return true;
    return !hasCurrentSnapshot && !hasStoreError && setupState.kind() == DashboardSetupState::Kind::ready;
}

namespace {

// The page of the current route once the account is ready and the snapshot current.
DashboardTabPage routePage(const DashboardTabState& state) {
    using Detail = AppRoute::Detail;
    DashboardTabPage page;
    page.snapshotIsCurrent = true;
    const Detail& detail = state.routeDetail;
    if (detail.as<Detail::LeakDeepDive>()) {
        page.kind = DashboardTabPageKind::leakDeepDive;
    } else if (detail.as<Detail::Review>()) {
        // A review or replay route without its open activity gives none, while deep dive and drill
        // keep their page kind without such a check.
        page.kind = state.hasSessionReview ? DashboardTabPageKind::sessionReview : DashboardTabPageKind::none;
    } else if (detail.as<Detail::Drill>()) {
        page.kind = DashboardTabPageKind::drill;
        page.allowsVerticalScroll = false;
    } else if (detail.as<Detail::Replay>()) {
        page.kind = state.hasReplay ? DashboardTabPageKind::replay : DashboardTabPageKind::none;
        page.allowsVerticalScroll = false;
    } else {
        page.kind = DashboardTabPageKind::home;
        page.showsImportNotice = true;
    }
    return page;
}

} // namespace

DashboardTabPage chooseDashboardTabPage(const DashboardTabState& state) {
    // Two absent scopes also compare equal, so a snapshot without a scope is current while no
    // scope is set.
    const bool snapshotIsCurrent = state.snapshot && state.snapshot->scope == state.currentScope;
    // The formats come from the store's snapshot even when it belongs to another scope.
    const std::vector<GameFormat> formats =
        state.snapshot ? state.snapshot->availableGameFormats : std::vector<GameFormat>{};
    const DashboardSetupState setupState = DashboardSetupState::resolve(
        text::trimmedNonEmpty(state.activeHeroUsername), state.handHistoryDirectory, formats, state.storeErrorMessage);

    DashboardTabPage page;
    if (snapshotIsCurrent && setupState.kind() == DashboardSetupState::Kind::ready) {
        page = routePage(state);
    } else {
        page.kind = DashboardTabPageKind::home;
        page.snapshotIsCurrent = snapshotIsCurrent;
    }
    // Written after the branch because routePage returns a fresh page, which would overwrite these
    // fields.
    page.setupState = setupState;
    page.snapshotIsLoading = dashboardSnapshotIsLoading(state.storeIsLoading, page.snapshotIsCurrent,
                                                        state.storeErrorMessage.has_value(), setupState);
    return page;
}

} // namespace oxa
