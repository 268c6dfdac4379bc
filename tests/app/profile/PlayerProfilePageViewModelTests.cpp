#include "app/profile/PlayerProfilePageViewModel.h"

#include "TestPaths.h"

#include "application/coach/contract/OxaElementJson.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "support/JsonFormFixtures.h"
#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <atomic>

namespace oxa {
namespace {

using namespace oxa::testing;
using RefreshResult = DashboardRefreshResult<DashboardSnapshot>;

// Answers every leak with the availability it is given, or throws while `fails` is set.
class ScriptedDrillAvailability final : public DrillAvailabilityProviding {
public:
    DrillAvailability answer{3, 3, true, std::nullopt};
    bool fails = false;
    DrillAvailability availability(const Leak&) override {
        if (fails) throw std::runtime_error("The drill catalogue could not be read.");
        return answer;
    }
    DrillAvailability practiceAvailability(const Leak& leak) override { return availability(leak); }
};

class PlayerProfilePageViewModelTest : public ::testing::Test {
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
    std::shared_ptr<ScriptedDrillAvailability> drills = std::make_shared<ScriptedDrillAvailability>();
    std::atomic<int> reads = 0;

    // Every read the test started ends before the fixture it counts in goes.
    ~PlayerProfilePageViewModelTest() override {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    PlayerProfilePageViewModelTest() {
        identities->createIdentity(ann);
        settings->configurePokerIdentities(identities);
        settings->applyImportCommit({ann, "/hands/ann", {ann.id, GameFormat::cash}});
    }

    PlayerProfilePageDependencies dependencies(bool withDrills = true) {
        PlayerProfilePageDependencies value;
        value.appModel = &model;
        LeakSpec drillable = dashboardSpec("cbet_flop");
        drillable.trainingMode = LeakTrainingMode::staticAwareness;
        value.leakCatalog = dashboardCatalog({drillable, dashboardSpec("limp")});
        value.tooltip = [](const HelpTopicID& topic) {
            return std::optional(HelpTooltipContent{"Help for " + topic.rawValue + ".", topic});
        };
        if (withDrills) value.drillAvailability = drills;
        value.loadReport = [this](const AnalysisScope& scope) {
            ++reads;
            PlayerProfileReport report;
            report.current.heroUsername = scope.heroUsername;
            report.current.gameFormat = scope.gameFormat;
            report.current.style = PlayerStyleDescriptor(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile),
                                                         "Mixed.", "Advice.", true);
            return report;
        };
        value.perform = [this](const AppCommand& command) { performed.push_back(command); };
        value.now = [] { return Date{788'918'400}; };
        return value;
    }

    AnalysisScope cash() const { return AnalysisScope::forIdentity(ann, GameFormat::cash); }

    void publish(const AnalysisScope& scope, std::vector<Leak> leaks) {
        DashboardSnapshot snapshot = dashboardSnapshot(leaks, scope.gameFormat);
        snapshot.scope = scope;
        for (const Leak& leak : leaks)
            snapshot.focusPlan.focusItems.push_back(PlayerFocusItem{"item-" + leak.leakId, leak.leakId,
                                                                   "Title " + leak.leakId, std::nullopt, std::nullopt});
        auto operation = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<RefreshResult> {
            co_return RefreshResult{snapshot, {}};
        };
        run(dashboard.refresh(operation, scope, false, [] { return true; }));
    }

    static Json page(const PlayerProfilePageViewModel& vm) { return jsonFromVariant(vm.page()); }
    static void waitForReport(PlayerProfilePageViewModel& vm) {
        QTRY_VERIFY_WITH_TIMEOUT(vm.profile().report().has_value(), 5000);
    }
};

TEST_F(PlayerProfilePageViewModelTest, ASnapshotOfAnotherScopeIsIgnored) {
    PlayerProfilePageViewModel vm(dependencies());
    publish(AnalysisScope::forIdentity(ann, GameFormat::tournament), {dashboardLeak("cbet_flop")});
    waitForReport(vm); // every published snapshot reloads, whatever its scope
    EXPECT_FALSE(vm.inputs().scopedSnapshot);
    const Json json = page(vm);
    EXPECT_TRUE(json["screen"]["scopePicker"]["availableGameFormats"].empty());
    const Json& home = json["screen"]["state"]["home"];
    EXPECT_FALSE(home["footer"].contains("lastImportText"));
    EXPECT_FALSE(home["nextMove"].contains("action")) << "no focus plan without the scope's snapshot";
    EXPECT_EQ(home["nextMove"]["headlineSegments"][0]["text"], "Nothing urgent stands out right now.");
}

TEST_F(PlayerProfilePageViewModelTest, LoadsOnAppearanceAndOnEveryPublishedSnapshot) {
    PlayerProfilePageViewModel vm(dependencies());
    EXPECT_EQ(reads, 0);
    vm.appear();
    EXPECT_EQ(page(vm)["screen"]["state"]["kind"], "loading");
    EXPECT_EQ(page(vm)["screen"]["state"]["content"]["title"], "Building your cash profile");
    waitForReport(vm);
    EXPECT_EQ(page(vm)["screen"]["state"]["kind"], "mixed");
    publish(cash(), {dashboardLeak("cbet_flop")});
    QTRY_COMPARE_WITH_TIMEOUT(reads.load(), 2, 5000);
    waitForReport(vm);
    const Json json = page(vm);
    EXPECT_EQ(json["elements"]["hero"]["oxaFacts"]["state"], "mixed");
    EXPECT_EQ(json["elements"]["hero"]["oxaLabel"], "My Profile summary");
    EXPECT_EQ(json["screen"]["helpContent"]["topicID"], "player-profile-overview");
    EXPECT_EQ(json["screen"]["statistics"]["helpContent"]["topicID"], "player-profile-statistics");
    EXPECT_EQ(json["screen"]["state"]["home"]["traits"]["helpContent"]["topicID"], "player-profile-dimensions");
    EXPECT_EQ(json["formatOptions"][0]["element"]["oxaID"], "profile.format_selector.cash");
}

TEST_F(PlayerProfilePageViewModelTest, AReportOfAnEarlierScopeIsNotShownAfterTheScopeChanged) {
    PlayerProfilePageViewModel vm(dependencies());
    vm.appear();
    waitForReport(vm);
    const int before = reads;
    settings->setAnalysisGameFormat(GameFormat::tournament);
    // The report of the cash scope is no longer the current one, even before a load ends. The
    // new scope's read may have ended already (a worker can finish it before the switch returns):
    // then its own report is the one shown.
    const PlayerProfileReport* shown = vm.inputs().scopedReport;
    if (shown) {
        EXPECT_EQ(shown->current.gameFormat, GameFormat::tournament);
    }
    QTRY_COMPARE_WITH_TIMEOUT(reads.load(), before + 1, 5000);
}

TEST_F(PlayerProfilePageViewModelTest, AFormatAlreadyInForceDoesNothing) {
    PlayerProfilePageViewModel vm(dependencies());
    vm.appear();
    waitForReport(vm);
    model.setAnalysisGameFormat(GameFormat::cash);
    ASSERT_TRUE(settings->explicitAnalysisGameFormat());
    waitForReport(vm);
    vm.selectGameFormat("cash");
    EXPECT_TRUE(vm.profile().report()) << "no reset";
    vm.selectGameFormat("tournament");
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::tournament);
    EXPECT_FALSE(vm.profile().report().has_value() && vm.profile().loadedScope() == cash());
    vm.selectGameFormat("poker"); // not a format: ignored
    EXPECT_EQ(settings->explicitAnalysisGameFormat(), GameFormat::tournament);
}

TEST_F(PlayerProfilePageViewModelTest, NextMoveActionsByDrillAvailability) {
    struct Case {
        bool withDrills;
        bool fails;
        const char* kind;
        const char* command;
    };
    const Case cases[] = {{false, false, "review", "open_leak"},
                          {true, false, "train", "start_drill"},
                          {true, true, "review", "open_leak"}};
    for (const Case& c : cases) {
        drills->fails = c.fails;
        performed.clear();
        PlayerProfilePageViewModel vm(dependencies(c.withDrills));
        publish(cash(), {dashboardLeak("cbet_flop"), dashboardLeak("limp")});
        vm.appear();
        waitForReport(vm);
        const Json json = page(vm);
        const Json& action = json["screen"]["state"]["home"]["nextMove"]["action"];
        ASSERT_TRUE(action.is_object()) << c.kind;
        EXPECT_EQ(action["kind"], c.kind);
        EXPECT_EQ(action["leakId"], "cbet_flop");
        const Json& element = json["elements"]["nextMoveAction"];
        EXPECT_EQ(element, Json({{"oxaID", "profile.next_move.action"},
                                 {"oxaLabel", action["title"]},
                                 {"oxaRole", "button"},
                                 {"oxaCommand", {{"name", c.command}, {"arguments", {{"leakID", "cbet_flop"}}}}},
                                 {"oxaPolicy", "oxaAllowed"},
                                 {"oxaAvailable", action["isEnabled"]},
                                 {"oxaFacts", Json::object()}}));
        // The click runs the command the coach is told the button runs.
        vm.performNextMoveAction(variantFromJson(action));
        ASSERT_EQ(performed.size(), 1u) << c.kind;
        EXPECT_EQ(oxaCommandJson(performed[0]), element["oxaCommand"]);
    }
}

TEST_F(PlayerProfilePageViewModelTest, AFocusItemWithoutAStoredLeakStillGetsAnAction) {
    PlayerProfilePageViewModel vm(dependencies());
    const PlayerFocusPresentationItem item{"item", "gone", "Gone", "New", PlayerProfileTone::warning, "R.", {"B."}, {}};
    DashboardSnapshot snapshot = dashboardSnapshot({dashboardLeak("cbet_flop")});
    EXPECT_EQ(vm.resolveNextMoveAction(item, &snapshot).kind, PlayerProfileNextMoveActionKind::review);
    EXPECT_EQ(vm.resolveNextMoveAction(item, nullptr).leakId, "gone");
}

TEST_F(PlayerProfilePageViewModelTest, ThePressIsDroppedWhileTheLoadedScopeIsNotCurrent) {
    PlayerProfilePageViewModel vm(dependencies());
    const QVariant review = variantFromJson(Json{{"leakId", "cbet_flop"}, {"kind", "review"}});
    vm.performNextMoveAction(review); // nothing loaded while a scope is current
    EXPECT_TRUE(performed.empty());
    vm.appear();
    waitForReport(vm);
    vm.performNextMoveAction(review);
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0], AppCommand(AppCommand::OpenLeak{"cbet_flop"}));
    vm.profile().load(AnalysisScope("Someone else", GameFormat::cash));
    vm.performNextMoveAction(review);
    EXPECT_EQ(performed.size(), 1u);
}

TEST_F(PlayerProfilePageViewModelTest, TheBackControlFollowsTheHistory) {
    PlayerProfilePageViewModel vm(dependencies());
    EXPECT_FALSE(page(vm)["showsBack"].get<bool>());
    model.routeStore().navigate(AppRoute::forTab(AppTab::profile));
    EXPECT_TRUE(page(vm)["showsBack"].get<bool>());
    EXPECT_EQ(page(vm)["backLabel"], "Back to Dashboard");
    vm.goBackToDashboard();
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0], AppCommand(AppCommand::GoBack{}));
    EXPECT_FALSE(playerProfileReachedFromDashboard({}));
    EXPECT_FALSE(playerProfileReachedFromDashboard({AppRoute::forTab(AppTab::play)}));
}

TEST_F(PlayerProfilePageViewModelTest, TheStoreLoadingJoinsTheReport) {
    PlayerProfilePageViewModel vm(dependencies());
    vm.appear();
    waitForReport(vm);
    DashboardSnapshot snapshot = dashboardSnapshot({});
    snapshot.scope = cash();
    auto slow = [snapshot](std::optional<AnalysisScope>, bool) -> QCoro::Task<RefreshResult> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        co_return RefreshResult{snapshot, {}};
    };
    auto pending = dashboard.refresh(slow, cash(), false, [] { return true; });
    EXPECT_TRUE(vm.inputs().isLoading);
    EXPECT_NE(vm.inputs().scopedReport, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!dashboard.isLoading(), 5000);
}

TEST(PlayerProfileDestinationTests, ActionsAndTheirCommands) {
    using A = PlayerProfileDestinationAction;
    EXPECT_EQ(A{A::ReviewLeak{"a"}}, A{A::ReviewLeak{"a"}});
    EXPECT_NE(A{A::ReviewLeak{"a"}}, A{A::ReviewLeak{"b"}});
    EXPECT_NE(A{A::ReviewLeak{"a"}}, A{A::StartDrill{"a"}});
    EXPECT_EQ(A{A::Dashboard{}}, A{A::Dashboard{}});
    EXPECT_EQ(A{A::ReviewLeak{"a"}}.command(), AppCommand(AppCommand::OpenLeak{"a"}));
    EXPECT_EQ(A{A::StartDrill{"a"}}.command(), AppCommand(AppCommand::StartDrill{"a"}));
    EXPECT_EQ(A{A::Dashboard{}}.command(), AppCommand(AppCommand::GoBack{}));
}

PlayerProfileScreenModel everyCardModel(std::optional<PlayerProfileNextMoveActionModel> action = std::nullopt) {
    PlayerProfileHomeModel home;
    home.traits.title = "How you compare with strong players";
    home.traits.traits = {PlayerProfileTraitRowModel{"aggression", "Aggression", "weak", PlayerProfileTone::warning, 0.2,
                                                     0.4, 0.6, "Strong players", "Below strong players", "Line."}};
    home.growthArc = PlayerProfileGrowthArcModel{PresentationIcon::route, "Where you stand",
                                                 {{0, "TODAY", "Steady Reg", "S.", PlayerProfileGrowthStageTone::current, true},
                                                  {1, "IF YOU KEEP TRAINING", "Pro", "F.", PlayerProfileGrowthStageTone::future, false}}};
    home.recentChanges.title = "Recently changed";
    home.nextMove.title = "Your next move";
    PlayerProfileStatisticsModel statistics;
    statistics.rows = {PlayerProfileStatisticModel{"vpip", "Hands you play", "VPIP", "—", "Loading…", std::nullopt,
                                                   "Scale 0–66%", std::nullopt, std::nullopt},
                       PlayerProfileStatisticModel{"three_bet", "Preflop re-raise", "3-bet", "5.0%", "s", 0.2, "Scale",
                                                   PlayerProfileStatisticTrendModel{"l", "c", {}, "Last 100 opportunities: 5.0%, the same as your overall 5.0%"},
                                                   std::nullopt}};
    home.nextMove.action = std::move(action);
    return PlayerProfileScreenModel{{}, std::nullopt, PlayerProfilePresentationState::complete(home), statistics};
}

TEST(PlayerProfilePageJsonTests, CoachFactsOfEveryCard) {
    const PlayerProfileScreenModel model = everyCardModel();
    const Json json = playerProfilePageJson(model, false);
    const Json& elements = json["elements"];
    EXPECT_EQ(elements["statistics"]["oxaFacts"]["stats"],
              (Json{"VPIP —", "3-bet 5.0% Last 100 opportunities: 5.0%, the same as your overall 5.0%"}));
    EXPECT_EQ(json["screen"]["statistics"]["rows"][1]["shownAbbreviation"], "3\u2011bet");
    EXPECT_EQ(elements["traits"]["oxaFacts"], (Json{{"areas", {"Aggression: weak"}}, {"notComparedYet", Json::array()}}));
    EXPECT_EQ(elements["growthArc"]["oxaFacts"]["stages"], (Json{"Steady Reg", "Pro"}));
    EXPECT_EQ(elements["recentChanges"]["oxaFacts"]["changes"], Json::array());
    EXPECT_EQ(elements["nextMove"]["oxaFacts"]["body"], "");
    EXPECT_FALSE(elements.contains("nextMoveAction"));
    EXPECT_EQ(elements["traits"]["oxaID"], "profile.traits");
}

// The page as golden text: every card with and without the next move's action, and a page
// still loading.
TEST(PlayerProfilePageJsonTests, ThePageWritesTheTextItAlwaysWrote) {
    using Kind = PlayerProfileNextMoveActionKind;
    const UXPresentationStateContent loading{std::nullopt, "Loading", std::nullopt};
    json_forms::expectForms(
        "profile-screen-models",
        {
            json_forms::written("every card", playerProfilePageJson(everyCardModel(), false)),
            json_forms::written("every card with a drill to start",
                                playerProfilePageJson(everyCardModel({{"Train it", "cbet_flop", true, Kind::train}}), true)),
            json_forms::written("every card with a review not yet open",
                                playerProfilePageJson(everyCardModel({{"Review", "limp", false, Kind::review}}), false)),
            json_forms::written("loading",
                                playerProfilePageJson(PlayerProfileScreenModel{{}, std::nullopt,
                                                                               PlayerProfilePresentationState::loading(loading),
                                                                               std::nullopt},
                                                      true)),
        });
}

// The profile page's QML tests hold the coach's view of pages the page view model wrote: this
// test writes them and checks that the fixture file holds exactly their JSON forms. Run it with
// OXA_UPDATE_FIXTURES=1 to rewrite the file after a change of the page.
TEST(PlayerProfilePageJsonTests, TheQmlFixturesAreThePagesOutput) {
    using Kind = PlayerProfileNextMoveActionKind;
    Json pages = Json::object();
    pages["train"] = playerProfilePageJson(everyCardModel({{"Train it", "cbet_flop", true, Kind::train}}), true);
    pages["review"] = playerProfilePageJson(everyCardModel({{"Review", "limp", false, Kind::review}}), false);
    const std::string text = ".pragma library\n"
                             "// Profile pages as the page view model writes them, in their JSON forms. Written by the\n"
                             "// PlayerProfilePageJsonTests of oxa_app_tests (OXA_UPDATE_FIXTURES=1); do not edit by hand.\n"
                             "var profilePages = " +
                             pages.dump(2) + ";\n";
    const std::filesystem::path path = oxa::test::sourceDir() / "tests/qml/profile/ProfilePages.js";
    if (const char* update = std::getenv("OXA_UPDATE_FIXTURES"); update && std::string_view(update) == "1")
        std::ofstream(path, std::ios::binary) << text;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), text) << "Rewrite the fixtures with OXA_UPDATE_FIXTURES=1.";
}

} // namespace
} // namespace oxa
