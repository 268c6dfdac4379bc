/*
 * Exercises the route store through its public calls and checks four things after them: the
 * current route, the history, the version and the number of change signals. The tests wrap the
 * store in a small observer that counts signals from the moment it is built. Together they fix
 * which calls push history, which count as changes and in what order going back unwinds the state.
 * The supersession counter is checked apart from the version, because the two move independently.
 */
#include "application/navigation/AppRouteStore.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

AppRoute dashboardLeak(const std::string& leakID) {
    return AppRoute::forTab(AppTab::dashboard).replacingDetail(AppRoute::Detail::leakDeepDive(leakID));
}

// The connected lambda captures this, so an Observed has to stay at its address while the store
// can still signal; the tests keep it as a local and never move it.
struct Observed {
    AppRouteStore store;
    int changes = 0;
    explicit Observed(AppRoute route) : store(std::move(route)) {
        QObject::connect(&store, &AppRouteStore::changed, [this] { ++changes; });
    }
};

TEST(AppRouteStore, NavigatingToTheCurrentRouteChangesNothing) {
    Observed o{AppRoute::initial()};
    o.store.navigate(AppRoute::initial());
    EXPECT_TRUE(o.store.history().empty());
    EXPECT_EQ(o.store.version(), 0);
    EXPECT_EQ(o.changes, 0);
}

TEST(AppRouteStore, NavigatingWithinATabKeepsTheHistoryAndAnotherTabStartsItAgain) {
    Observed o{AppRoute::initial()};
    o.store.navigate(dashboardLeak("a"));
    o.store.navigate(dashboardLeak("b"));
    EXPECT_EQ(o.store.history(), (std::vector<AppRoute>{AppRoute::initial(), dashboardLeak("a")}));

    o.store.navigate(AppRoute::forTab(AppTab::academy));
    // The move to another tab drops both older entries and keeps just the route being left, so one
    // step back still leads to the dashboard's leak "b".
    EXPECT_EQ(o.store.history(), (std::vector<AppRoute>{dashboardLeak("b")}));
    EXPECT_EQ(o.store.route(), AppRoute::forTab(AppTab::academy));
    EXPECT_EQ(o.store.version(), 3);
    EXPECT_EQ(o.changes, 3);
}

TEST(AppRouteStore, GoingBackClosesTheOverlayThenPopsTheHistoryThenReturnsToTheTabRoot) {
    Observed o{AppRoute::initial()};
    o.store.navigate(dashboardLeak("a"));
    o.store.navigate(dashboardLeak("b"));
    o.store.openHelpCenter("leak.a");
    // Navigating pushed the initial route and leak "a"; opening help pushed nothing, so two
    // entries remain under the overlay.
    EXPECT_EQ(o.store.history().size(), 2u);

    struct Step {
        const char* why;
        bool answer;
        AppRoute route;
        size_t historySize;
    };
    const std::vector<Step> steps = {
        {"the overlay closes, the history stays", true, dashboardLeak("b"), 2},
        {"the last history entry comes back", true, dashboardLeak("a"), 1},
        {"then the first", true, AppRoute::initial(), 0},
        {"nowhere left to go", false, AppRoute::initial(), 0},
    };
    // The steps share one store, so their order matters: each starts from the state the previous
    // one left.
    for (const Step& step : steps) {
        EXPECT_EQ(o.store.goBack(), step.answer) << step.why;
        EXPECT_EQ(o.store.route(), step.route) << step.why;
        EXPECT_EQ(o.store.history().size(), step.historySize) << step.why;
    }
}

// The starting route comes through the constructor and leaves no history, so going back falls to
// the tab's root and still answers true. The second call finds nothing to do, and the version
// stays at 1.
TEST(AppRouteStore, GoingBackWithoutHistoryFromADetailReturnsToTheTabRoot) {
    Observed o{dashboardLeak("a")};
    EXPECT_TRUE(o.store.goBack());
    EXPECT_EQ(o.store.route(), AppRoute::initial());
    EXPECT_FALSE(o.store.goBack());
    EXPECT_EQ(o.store.version(), 1);
}

TEST(AppRouteStore, PoppingAHistoryRouteEqualToTheCurrentOneStillCountsAChange) {
    Observed o{AppRoute::initial()};
    o.store.navigate(dashboardLeak("a"));
    o.store.setRoute(AppRoute::initial()); // no history entry
    EXPECT_EQ(o.store.version(), 2);
    // The popped entry equals the route already shown, yet the version goes from 2 to 3: a pop
    // counts as a change without comparing routes, unlike navigate.
    EXPECT_TRUE(o.store.goBack());
    EXPECT_EQ(o.store.route(), AppRoute::initial());
    EXPECT_EQ(o.store.version(), 3);
    EXPECT_EQ(o.changes, 3);
}

TEST(AppRouteStore, ReplacingTheDetailAndOpeningHelpAddNoHistoryAndCountOnlyRealChanges) {
    // Four calls make two changes: home is already the detail, and the second help request repeats
    // the overlay that is open.
    Observed o{AppRoute::initial()};
    o.store.replaceDetail(AppRoute::Detail::home());
    o.store.replaceDetail(AppRoute::Detail::leakDeepDive("a"));
    o.store.openHelpCenter("topic");
    o.store.openHelpCenter("topic");
    EXPECT_TRUE(o.store.history().empty());
    EXPECT_EQ(o.store.version(), 2);
    EXPECT_EQ(o.store.route(), dashboardLeak("a").presentingOverlay(AppRoute::Overlay::helpCenter("topic")));
    // The overlay stays when only the detail changes.
    o.store.replaceDetail(AppRoute::Detail::home());
    ASSERT_TRUE(o.store.route().overlay);
    EXPECT_EQ(o.store.version(), 3);
}

TEST(AppRouteStore, RestartingSupersedesNavigationsAndForgetsTheHistory) {
    Observed o{AppRoute::initial()};
    o.store.navigate(dashboardLeak("a"));
    const int64_t before = o.store.navigations().generation();
    const AppRoute onboarding = AppRoute::initial().presentingOverlay(AppRoute::Overlay::onboarding());
    o.store.restart(onboarding);
    // A restart advances the generation by exactly one, so work that holds the earlier number can
    // tell that it is stale.
    EXPECT_EQ(o.store.navigations().generation(), before + 1);
    EXPECT_TRUE(o.store.history().empty());
    EXPECT_EQ(o.store.route(), onboarding);
}

TEST(AppRouteStore, EachWayOfGoingBackFromAFreshStore) {
    const AppRoute onboarding = AppRoute::initial().presentingOverlay(AppRoute::Overlay::onboarding());
    const AppRoute memorySection =
        AppRoute::forTab(AppTab::settings).replacingDetail(AppRoute::Detail::settings(SettingsSection::memory));
    const AppRoute lesson = AppRoute::forTab(AppTab::academy).replacingDetail(AppRoute::Detail::lesson("l1", "s1"));
    struct Case {
        const char* why;
        AppRoute start;
        bool answer;
        AppRoute after;
        int64_t version;
    };
    // A false answer goes with an unchanged route and version 0. The memory section shows this,
    // because going back does not return it to the account section that the settings tab opens on.
    const std::vector<Case> cases = {
        {"onboarding closes like any overlay", onboarding, true, AppRoute::initial(), 1},
        {"any settings section is the settings tab's root", memorySection, false, memorySection, 0},
        {"a lesson returns to the academy root", lesson, true, AppRoute::forTab(AppTab::academy), 1},
        {"the dashboard home goes nowhere", AppRoute::initial(), false, AppRoute::initial(), 0},
    };
    for (const Case& c : cases) {
        Observed o{c.start};
        EXPECT_EQ(o.store.goBack(), c.answer) << c.why;
        EXPECT_EQ(o.store.route(), c.after) << c.why;
        EXPECT_EQ(o.store.version(), c.version) << c.why;
        EXPECT_EQ(o.changes, c.version) << c.why;
    }
}

TEST(AppRouteStore, OnlyTheSupersessionCounterMovesTheGeneration) {
    Observed o{AppRoute::initial()};
    o.store.navigate(dashboardLeak("a"));
    o.store.goBack();
    o.store.openHelpCenter("topic");
    EXPECT_EQ(o.store.navigations().generation(), 0) << "routes alone never supersede a navigation";
    // advance returns the new generation, which the caller keeps and later compares with the
    // current one. Here the holder of 1 is overtaken once the second call makes it 2.
    const int64_t first = o.store.navigations().advance();
    const int64_t second = o.store.navigations().advance();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_NE(first, o.store.navigations().generation()) << "a navigation holding 1 is now stale";
}

} // namespace
} // namespace oxa
