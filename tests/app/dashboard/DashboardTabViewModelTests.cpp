/*
 * Drives the tab's view model on top of settings, stores and routes built over a temporary account
 * folder and a test database, with the loaders, the clock and the command receiver replaced by
 * small functions. Input reaches the tab as a snapshot published through the dashboard store, as a
 * route set in the model's route store, or as a direct call such as appear, tick or perform. The
 * tests then read the page name, the home page as JSON or the state of a loader. Profile and
 * Academy loads answer later than the call that starts them, so their tests wait with a timeout
 * before they compare.
 */
#include "app/dashboard/DashboardTabViewModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/text/IcuDefaultsGuard.h"
#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using RefreshResult = DashboardRefreshResult<DashboardSnapshot>;

// The members build on one another in the order they are declared. The model is handed raw
// pointers to the dashboard and session stores, so it must stay below them: it is then built after
// them and destroyed before them.
class DashboardTabViewModelTest : public ::testing::Test {
protected:
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        folder.root(), std::make_shared<FileAccountPreferencesStore>(folder.preferencesFile()));
    SessionStore session{std::make_shared<FakeRefreshTokenStore>(), std::make_shared<FakeSnapshotCache>(),
                         [] { return Date{1000}; }};
    DashboardStore dashboard;
    AppModel model{settings, &dashboard, &session, nullptr, nullptr, nullptr,
                   [] { return std::unique_ptr<HandHistoryDirectoryWatching>(); }, 2'000'000'000};
    const PokerIdentity ann{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Ann's account", "Ann"};
    std::vector<AppCommand> performed;
    std::vector<AnalysisScope> profileLoads;

    // Stores Ann's identity, gives the repository to the settings, then commits an import for her
    // cash games, which makes cash() the current scope before a test starts.
    DashboardTabViewModelTest() {
        identities->createIdentity(ann);
        settings->configurePokerIdentities(identities);
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
    }

    // The functions capture the fixture, so a tab built from them must not outlive it; each test
    // keeps its tab as a local. The Academy loader and the activities stay unset here and are
    // filled in by the tests that need them.
    DashboardTabDependencies dependencies() {
        DashboardTabDependencies value;
        value.appModel = &model;
        // The leaks that the tests publish use these two ids, so the composer finds each of them
        // in its catalog.
        value.composer = DashboardHomeComposer{dashboardCatalog({dashboardSpec("cbet_flop"), dashboardSpec("limp")}),
                                               {}, {}};
        value.perform = [this](const AppCommand& command) { performed.push_back(command); };
        value.loadProfile = [this](const AnalysisScope& scope) -> PlayerProfileReport {
            // Recorded before the throw, so a failed load still counts and a test can check which
            // scope was asked for.
            profileLoads.push_back(scope);
            throw std::runtime_error("No profile is stored for this track yet.");
        };
        value.now = [] { return Date{788'918'400}; };
        return value;
    }

    AnalysisScope cash() const { return AnalysisScope::forIdentity(ann, GameFormat::cash); }

    // Publishes a snapshot of the scope with the leaks as its focus plan, as a refresh would.
    void publish(AnalysisScope scope, std::vector<Leak> leaks) {
        DashboardSnapshot snapshot = dashboardSnapshot(std::move(leaks), scope.gameFormat);
        // Set by hand, because the tab draws a snapshot only if its scope matches the current one,
        // and the support function is told just the format.
        snapshot.scope = scope;
        auto operation = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<RefreshResult> {
            co_return RefreshResult{snapshot, {}};
        };
        // Runs the refresh to its end, so a test can read the tab right after publish returns.
        run(dashboard.refresh(operation, scope, false, [] { return true; }));
    }

    static Json home(const DashboardTabViewModel& tab) { return jsonFromVariant(tab.home()); }
};

TEST_F(DashboardTabViewModelTest, LoadingFirstThenThePageOfTheCurrentScope) {
    DashboardTabViewModel tab(dependencies());
    EXPECT_EQ(tab.page(), "home");
    EXPECT_EQ(home(tab)["priority"]["placeholder"]["element"]["oxaFacts"]["state"], "loading");

    // The first leak in the list is the one expected in the hero card.
    publish(cash(), {dashboardLeak("cbet_flop"), dashboardLeak("limp")});
    const Json page = home(tab);
    EXPECT_EQ(page["priority"]["form"], "hero");
    EXPECT_EQ(page["priority"]["hero"]["reviewCommand"]["arguments"]["leakID"], "cbet_flop");
    EXPECT_EQ(page["model"]["header"]["title"], "Dashboard");

    // Another format is chosen: the cash snapshot is not drawn while the tournament one loads.
    settings->setAnalysisGameFormat(GameFormat::tournament);
    EXPECT_EQ(home(tab)["priority"]["placeholder"]["element"]["oxaFacts"]["state"], "loading");
}

TEST_F(DashboardTabViewModelTest, FollowsTheRouteOnceReady) {
    DashboardTabViewModel tab(dependencies());
    publish(cash(), {dashboardLeak("cbet_flop")});
    model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::drill("A1"), std::nullopt});
    EXPECT_EQ(tab.page(), "drill");
    EXPECT_FALSE(tab.allowsVerticalScroll());
    // The home model is null while another page is shown.
    EXPECT_TRUE(tab.home().isNull());
    // This tab was given no activities, so the review route has nothing to show and yields the
    // empty frame, which still scrolls.
    model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::review("S1"), std::nullopt});
    EXPECT_EQ(tab.page(), "none");
    EXPECT_TRUE(tab.allowsVerticalScroll());
    model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::home(), std::nullopt});
    EXPECT_EQ(tab.page(), "home");
}

TEST_F(DashboardTabViewModelTest, HandsOnlyKnownCommands) {
    DashboardTabViewModel tab(dependencies());
    tab.perform(variantFromJson(Json::parse(R"({"name":"set_analysis_format","arguments":{"format":"tournament"}})")));
    tab.perform(variantFromJson(Json::parse(R"({"name":"open_route","arguments":{"tab":"play"}})")));
    // A name outside the known commands and an empty variant are both dropped without a throw, so
    // two of the four calls reach the list.
    tab.perform(variantFromJson(Json::parse(R"({"name":"rm_rf","arguments":{}})")));
    tab.perform(QVariant());
    ASSERT_EQ(performed.size(), 2u);
    EXPECT_EQ(performed[0], AppCommand(AppCommand::SetAnalysisFormat{GameFormat::tournament}));
    EXPECT_EQ(performed[1], AppCommand(AppCommand::OpenRoute{AppTab::play}));
}

TEST_F(DashboardTabViewModelTest, ProfileReloadsOnAppearanceAndEveryPublishedSnapshot) {
    DashboardTabViewModel tab(dependencies());
    tab.appear();
    publish(cash(), {dashboardLeak("cbet_flop")});
    // The loads run later than the calls that cause them: one for appear, one for the published
    // snapshot.
    QTRY_COMPARE_WITH_TIMEOUT(profileLoads.size(), size_t(2), 5000);
    EXPECT_EQ(profileLoads[0], cash()); // the settings' scope before any snapshot
    EXPECT_EQ(profileLoads[1], cash());
    // Without an Academy source the card is empty, never stuck loading.
    EXPECT_EQ(tab.academyState().kind(), DashboardSourceStateKind::empty);
    // Publishing reloads the profile but starts no further Academy load, so the number stays at 1.
    EXPECT_EQ(tab.academyLoadID(), 1);
}

// Nothing republishes while the player only looks at the page: the tab's own clock writes the
// footer's relative time again, so "just now" becomes "2 min. ago" as the minutes pass.
TEST_F(DashboardTabViewModelTest, TheFooterTimeMovesOnWithTheClock) {
    // The footer is compared word for word, so the locale and time zone must not come from the
    // machine.
    IcuDefaultsGuard guard("en_US", "UTC");
    Date now{788'918'400};
    DashboardTabDependencies value = dependencies();
    // Captured by reference, so changing the local variable moves the tab's time.
    value.now = [&now] { return now; };
    DashboardTabViewModel tab(std::move(value));
    DashboardSnapshot snapshot = dashboardSnapshot({dashboardLeak("cbet_flop")}, GameFormat::cash);
    snapshot.scope = cash();
    // publish() offers no way to set the scan time, so this test builds and refreshes its own
    // snapshot.
    snapshot.lastScanAt = now.addingSeconds(-20);
    auto operation = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<RefreshResult> {
        co_return RefreshResult{snapshot, {}};
    };
    run(dashboard.refresh(operation, cash(), false, [] { return true; }));
    const auto footer = [&] { return home(tab)["model"]["footer"]["value"].value("lastImportText", std::string()); };
    EXPECT_EQ(footer(), "Last scan: just now");

    // The timer is only inspected: its interval is 30 seconds in milliseconds, and the test calls
    // tick() itself rather than wait for it.
    EXPECT_TRUE(tab.clock().isActive());
    EXPECT_EQ(tab.clock().interval(), 30'000);
    QSignalSpy redrawn(&tab, &DashboardTabViewModel::homeChanged);
    tab.tick();
    EXPECT_TRUE(redrawn.isEmpty()) << "the same minute: nothing to redraw";
    // The scan is now 20 + 120 = 140 seconds old, which is two full minutes, so the text changes
    // and one redraw is signalled.
    now = now.addingSeconds(120);
    tab.tick();
    EXPECT_EQ(footer(), "Last scan: 2 min. ago");
    EXPECT_EQ(redrawn.size(), 1);
}

TEST_F(DashboardTabViewModelTest, OnlyTheNewestAcademyLoadIsShown) {
    DashboardTabDependencies value = dependencies();
    // Atomics, because the loader runs off the test's thread while the test reads and sets these
    // values.
    std::atomic<int> calls = 0;
    std::atomic<bool> firstAnswered = false;
    std::atomic<bool> secondReleased = false;
    value.loadAcademy = [&calls, &firstAnswered, &secondReleased]() -> DashboardAcademySource {
        const int call = ++calls;
        // The first load answers last.
        if (call == 1) {
            QThread::msleep(300);
            firstAnswered = true;
            throw std::runtime_error("Could not reach the OXAPoker service.");
        }
        // Held until the test has seen the reload's loading state, which a fast answer would skip.
        while (!secondReleased) QThread::msleep(1);
        return DashboardAcademySource{AcademyOverview{}, {}};
    };
    DashboardTabViewModel tab(std::move(value));
    tab.appear();
    // The second load starts once the first is running, so the first call is the first load's.
    QTRY_COMPARE_WITH_TIMEOUT(calls.load(), 1, 5000);
    tab.appear();
    EXPECT_EQ(tab.academyState().kind(), DashboardSourceStateKind::loading);
    secondReleased = true;
    QTRY_COMPARE_WITH_TIMEOUT(tab.academyState().kind(), DashboardSourceStateKind::loaded, 5000);
    // The flag is set just before the throw, so the failure may still be on its way; the wait on
    // the next line gives it time to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(firstAnswered.load(), 5000);
    QTest::qWait(100); // the first, failed load arrives late and is dropped
    EXPECT_EQ(tab.academyState().kind(), DashboardSourceStateKind::loaded);
    EXPECT_EQ(tab.academyLoadID(), 2);
}

} // namespace
} // namespace oxa

namespace oxa {
namespace {

TEST_F(DashboardTabViewModelTest, TheSessionReviewPageIsOneModelPerOccurrence) {
    AppActivities activities(SettingsTabServices{settings, nullptr, nullptr, {}});
    DashboardTabDependencies parts = dependencies();
    parts.activities = &activities;
    int loads = 0;
    ParsedHand stored;
    stored.id = Uuid::random();
    stored.handNumber = "77";
    parts.loadSessionHands = [&loads, stored](const LeakSessionOccurrence&, const AnalysisScope&) {
        ++loads; // on a worker, read after the answer arrived
        return std::vector<ParsedHand>{stored};
    };
    DashboardTabViewModel tab(parts);
    publish(cash(), {dashboardLeak("cbet_flop")});

    LeakSessionOccurrence occurrence;
    occurrence.id = Uuid::random();
    auto review = [&](const LeakSessionOccurrence& shown, std::optional<Uuid> highlighted) {
        // The activity is set before the route changes, because a review route without one gives
        // the empty frame.
        activities.setSessionReview(SessionReviewActivity{cash(), shown, highlighted, 4, "cbet_flop", "C-bet"});
        model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::review(shown.id.string()), std::nullopt});
    };
    auto appearAndLoad = [&](DashboardSessionReviewViewModel* page) {
        QSignalSpy answered(page, &DashboardSessionReviewViewModel::loaded);
        page->appear();
        // A read already done when awaited answers within appear() itself.
        ASSERT_TRUE(!answered.isEmpty() || answered.wait(5000));
    };

    review(occurrence, std::nullopt);
    EXPECT_EQ(tab.page(), "sessionReview");
    // A QPointer turns null when its page is deleted, so it can be read later without dangling.
    QPointer<DashboardSessionReviewViewModel> first = tab.sessionReview();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->highlighted().isNull());
    appearAndLoad(first);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(first->hands().size(), 1u);
    // No hand is highlighted yet, so the row has no badge key at all.
    EXPECT_FALSE(first->rows()->rows().at(0).contains("badgeText"));

    // Another highlight keeps the page and its hands; the card and the row follow.
    review(occurrence, stored.id);
    EXPECT_EQ(tab.sessionReview(), first.data());
    EXPECT_EQ(first->hands().size(), 1u);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(jsonFromVariant(first->highlighted())["button"]["oxaCommand"]["arguments"]["handID"], stored.id.string());
    EXPECT_EQ(first->rows()->rows().at(0)["badgeText"], "Marked hand");

    // Another occurrence is a fresh page that loads again.
    LeakSessionOccurrence other = occurrence;
    // The copy differs from the first occurrence in its id alone, and that is enough to get a new
    // page.
    other.id = Uuid::random();
    review(other, std::nullopt);
    ASSERT_TRUE(tab.sessionReview());
    EXPECT_NE(tab.sessionReview(), first.data());
    EXPECT_TRUE(tab.sessionReview()->isLoading());
    EXPECT_TRUE(tab.sessionReview()->hands().empty());
    appearAndLoad(tab.sessionReview());
    EXPECT_EQ(loads, 2);

    // Leaving the review route drops its page.
    model.routeStore().navigate(AppRoute{AppTab::dashboard, AppRoute::Detail::home(), std::nullopt});
    EXPECT_FALSE(tab.sessionReview());
}

} // namespace
} // namespace oxa
