/*
 * Checks how the dashboard tab picks its page from one plain state value. Each table row starts
 * from the same ready account, applies its change, passes the result to chooseDashboardTabPage and
 * compares six fields of the returned page. The rows go from plain routes, through snapshots whose
 * scope differs from the current one, to setup states that override the route. Two separate tests
 * cover the message inside a failed setup state and the loading rule called directly.
 */
#include "app/dashboard/DashboardTabRouter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Detail = AppRoute::Detail;
using Kind = DashboardTabPageKind;
using Setup = DashboardSetupState::Kind;

AnalysisScope scope(GameFormat format) { return AnalysisScope("Hero", format); }

// The formats default to cash whatever the scope is, so tournamentSnapshot below also lists cash;
// an account without formats needs an explicit empty list.
DashboardSnapshot snapshot(std::optional<AnalysisScope> of, std::vector<GameFormat> formats = {GameFormat::cash}) {
    DashboardSnapshot value;
    value.scope = std::move(of);
    value.availableGameFormats = std::move(formats);
    return value;
}

// The state keeps only a pointer to its snapshot, so these live at namespace scope and outlast
// each case that points at them.
const DashboardSnapshot cashSnapshot = snapshot(scope(GameFormat::cash));
const DashboardSnapshot tournamentSnapshot = snapshot(scope(GameFormat::tournament));
const DashboardSnapshot scopelessSnapshot = snapshot(std::nullopt, {});
// Takes away one of the two things that make an account count as ready; the hand history folder is
// the other.
const DashboardSnapshot noFormatsSnapshot = snapshot(scope(GameFormat::cash), {});

// A ready cash account on the home route; each case changes what it names.
DashboardTabState ready() {
    DashboardTabState state;
    state.snapshot = &cashSnapshot;
    state.currentScope = scope(GameFormat::cash);
    state.activeHeroUsername = "Hero";
    state.handHistoryDirectory = std::filesystem::path("/hands");
    return state;
}

// One row of the table. The fields are filled by position: the three bools after the kind stand
// for scrolling, the import notice and a current snapshot, and the last one for loading.
struct PageCase {
    // Becomes part of the test's name, so it must be unique in the table and use only characters
    // GoogleTest accepts there, such as letters and digits.
    std::string name;
    std::function<void(DashboardTabState&)> change;
    Kind kind;
    bool scrolls;
    bool notice;
    bool current;
    Setup setup;
    bool loading;
};

// The case's name instead of its bytes in the test's listing.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

std::vector<PageCase> pageCases() {
    // Copies the detail into the returned function, because the parameter is gone by the time the
    // test runs the change.
    const auto route = [](Detail detail) { return [detail](DashboardTabState& s) { s.routeDetail = detail; }; };
    return {
        {"HomeRoute", [](DashboardTabState&) {}, Kind::home, true, true, true, Setup::ready, false},
        {"DeepDive", route(Detail::leakDeepDive("vpip_too_high")), Kind::leakDeepDive, true, false, true, Setup::ready,
         false},
        {"DrillDoesNotScroll", route(Detail::drill("A1")), Kind::drill, false, false, true, Setup::ready, false},
        {"ReviewWithoutActivityIsEmptyFrame", route(Detail::review("S1")), Kind::none, true, false, true, Setup::ready,
         false},
        {"ReviewWithActivity",
         [](DashboardTabState& s) {
             s.routeDetail = Detail::review("S1");
             s.hasSessionReview = true;
         },
         Kind::sessionReview, true, false, true, Setup::ready, false},
        {"ReplayWithoutActivityIsEmptyFrame", route(Detail::replay("H1", 0)), Kind::none, false, false, true,
         Setup::ready, false},
        {"ReplayWithActivity",
         [](DashboardTabState& s) {
             s.routeDetail = Detail::replay("H1", 2);
             s.hasReplay = true;
         },
         Kind::replay, false, false, true, Setup::ready, false},
        {"LessonShowsHome", route(Detail::lesson("L1", "S1")), Kind::home, true, true, true, Setup::ready, false},
        {"PlaySessionShowsHome", route(Detail::playSession("P1")), Kind::home, true, true, true, Setup::ready, false},
        {"SettingsShowsHome", route(Detail::settings(SettingsSection::dataImport)), Kind::home, true, true, true,
         Setup::ready, false},
        {"PlayerProfileShowsHome", route(Detail::playerProfile()), Kind::home, true, true, true, Setup::ready, false},
        {"PlayLibraryShowsHome", route(Detail::playLibrary()), Kind::home, true, true, true, Setup::ready, false},
        {"NoneShowsHome", route(Detail::none()), Kind::home, true, true, true, Setup::ready, false},
        // A snapshot of another scope is never drawn, whatever the route; the page waits for its own.
        {"OtherScopeSnapshotHidesDeepDive",
         [](DashboardTabState& s) {
             // The snapshot is for tournaments while the current scope stays cash, so it is not
             // current; with the account ready that means home, no notice and loading.
             s.snapshot = &tournamentSnapshot;
             s.routeDetail = Detail::leakDeepDive("vpip_too_high");
         },
         Kind::home, true, false, false, Setup::ready, true},
        {"OtherScopeSnapshotHidesDrill",
         [](DashboardTabState& s) {
             s.snapshot = &tournamentSnapshot;
             s.routeDetail = Detail::drill("A1");
         },
         Kind::home, true, false, false, Setup::ready, true},
        {"NoSnapshotIsLoadingWhenReady", [](DashboardTabState& s) { s.snapshot = nullptr; }, Kind::home, true, false,
         false, Setup::ready, true},
        {"NoSnapshotNoScope",
         [](DashboardTabState& s) {
             s.snapshot = nullptr;
             // No scope and no snapshot do not count as a match: current stays false and the page
             // loads.
             s.currentScope.reset();
         },
         Kind::home, true, false, false, Setup::ready, true},
        {"ScopelessSnapshotIsCurrentWithoutScope",
         [](DashboardTabState& s) {
             // Here both scopes are absent, which does count as a match, so the drill route is
             // followed. The snapshot has no formats, but the folder from ready() keeps the setup
             // ready.
             s.snapshot = &scopelessSnapshot;
             s.currentScope.reset();
             s.routeDetail = Detail::drill("A1");
         },
         Kind::drill, false, false, true, Setup::ready, false},
        {"ScopelessSnapshotIsNotCurrentWithScope", [](DashboardTabState& s) { s.snapshot = &scopelessSnapshot; },
         Kind::home, true, false, false, Setup::ready, true},
        // The setup form ignores the route.
        {"StoreErrorFailsWhateverTheRoute",
         [](DashboardTabState& s) {
             // The snapshot still matches the scope, so current stays true; the failed setup is
             // what replaces the deep dive with home and hides the notice.
             s.storeErrorMessage = "Database is locked";
             s.routeDetail = Detail::leakDeepDive("vpip_too_high");
         },
         Kind::home, true, false, true, Setup::analyticsFailed, false},
        {"BlankHeroNeedsHero",
         [](DashboardTabState& s) {
             // A name made of white space alone counts as no name.
             s.activeHeroUsername = " \n\t ";
             s.routeDetail = Detail::drill("A1");
         },
         Kind::home, true, false, true, Setup::needsHero, false},
        {"NoFolderNoFormatsNeedsImport",
         [](DashboardTabState& s) {
             // Folder and formats must both be missing before the import form appears;
             // FolderAloneIsReady and FormatsAloneAreReady show that either one is enough.
             s.snapshot = &noFormatsSnapshot;
             s.handHistoryDirectory.reset();
         },
         Kind::home, true, false, true, Setup::needsImport, false},
        {"NeedsImportWithoutSnapshotIsEmptyNotLoading",
         [](DashboardTabState& s) {
             // No snapshot also means no formats. Loading stays false, since an idle store makes
             // only a ready account wait.
             s.snapshot = nullptr;
             s.handHistoryDirectory.reset();
         },
         Kind::home, true, false, false, Setup::needsImport, false},
        {"FolderAloneIsReady", [](DashboardTabState& s) { s.snapshot = &noFormatsSnapshot; }, Kind::home, true, true,
         true, Setup::ready, false},
        {"FormatsAloneAreReady", [](DashboardTabState& s) { s.handHistoryDirectory.reset(); }, Kind::home, true, true,
         true, Setup::ready, false},
        // The formats of a snapshot of another scope still count for the setup state.
        {"OtherScopeFormatsCount",
         [](DashboardTabState& s) {
             // This snapshot lists cash, so with the folder gone its formats alone keep the setup
             // ready, though its content is not drawn.
             s.snapshot = &tournamentSnapshot;
             s.handHistoryDirectory.reset();
         },
         Kind::home, true, false, false, Setup::ready, true},
        {"StoreLoadingWithCurrentSnapshot", [](DashboardTabState& s) { s.storeIsLoading = true; }, Kind::home, true,
         true, true, Setup::ready, true},
    };
}

class DashboardTabRouterTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(DashboardTabRouterTest, ChoosesThePage) {
    const PageCase& c = GetParam();
    DashboardTabState state = ready();
    c.change(state);
    const DashboardTabPage page = chooseDashboardTabPage(state);
    EXPECT_EQ(page.kind, c.kind);
    EXPECT_EQ(page.allowsVerticalScroll, c.scrolls);
    EXPECT_EQ(page.showsImportNotice, c.notice);
    EXPECT_EQ(page.snapshotIsCurrent, c.current);
    EXPECT_EQ(page.setupState.kind(), c.setup);
    EXPECT_EQ(page.snapshotIsLoading, c.loading);
}

INSTANTIATE_TEST_SUITE_P(Cases, DashboardTabRouterTest, ::testing::ValuesIn(pageCases()),
                         [](const auto& info) { return info.param.name; });

// The table compares only the kind of the setup state; this compares the whole value, so a lost or
// altered message fails here.
TEST(DashboardTabRouterTest, AnalyticsFailureCarriesTheStoreMessage) {
    DashboardTabState state = ready();
    state.storeErrorMessage = "Database is locked";
    EXPECT_EQ(chooseDashboardTabPage(state).setupState, DashboardSetupState::analyticsFailed("Database is locked"));
}

// The arguments are, in order: the store is loading, a snapshot is at hand, there is an error, and
// the setup state.
TEST(DashboardSnapshotLoadingTest, LoadingFlagRules) {
    const auto ready = DashboardSetupState::ready();
    const auto failed = DashboardSetupState::analyticsFailed("x");
    const auto needsHero = DashboardSetupState::needsHero();
    // Store loading wins over everything, even a snapshot at hand.
    EXPECT_TRUE(dashboardSnapshotIsLoading(true, true, false, ready));
    EXPECT_TRUE(dashboardSnapshotIsLoading(true, false, true, failed));
    // Idle: only a ready account without a snapshot and without an error waits.
    EXPECT_TRUE(dashboardSnapshotIsLoading(false, false, false, ready));
    EXPECT_FALSE(dashboardSnapshotIsLoading(false, true, false, ready));
    EXPECT_FALSE(dashboardSnapshotIsLoading(false, false, true, failed));
    // No snapshot and no error, yet nothing to wait for: the account must name its hero first.
    EXPECT_FALSE(dashboardSnapshotIsLoading(false, false, false, needsHero));
}

} // namespace
} // namespace oxa
