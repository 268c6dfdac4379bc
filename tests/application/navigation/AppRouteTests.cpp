/*
 * Pins down the route value: a tab, a detail and an optional overlay. The tests cover the default
 * detail of each tab, which details count as a tab's root, and the copies made by changing one
 * part. They then check the two written forms, the plain dictionary and the coach's snapshot
 * route, against literal JSON. The key names and raw values in those literals are what a change to
 * the route types has to preserve.
 */
#include "application/navigation/AppRoute.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Detail = AppRoute::Detail;
using Overlay = AppRoute::Overlay;

TEST(AppTabs, ReadExactRawValuesAndKeepTheirTitles) {
    EXPECT_EQ(appTabFromRaw("admin"), AppTab::admin);
    // Raw values match by exact case, and a miss gives an empty optional here, while decoding the
    // same text from JSON throws.
    EXPECT_EQ(appTabFromRaw("Dashboard"), std::nullopt);
    EXPECT_EQ(appTabFromRaw(""), std::nullopt);
    EXPECT_THROW(Json("Dashboard").get<AppTab>(), JsonDecodingError);
    EXPECT_EQ(Json(AppTab::profile), Json("profile"));
    EXPECT_EQ(title(AppTab::play), "Play against OXA");
    EXPECT_EQ(title(AppTab::profile), "My Profile");
    // The coach lists settings before admin: tabs map by name.
    EXPECT_EQ(snapshotTab(AppTab::admin), OxaRouteTab::admin);
    EXPECT_EQ(snapshotTab(AppTab::settings), OxaRouteTab::settings);
}

// Academy and admin start with no detail, and the other tabs start on a named one. Code that reads
// a fresh route's detail has to accept none as a normal value.
TEST(AppRoutes, StartAtEachTabsDefault) {
    EXPECT_EQ(AppRoute::initial(), AppRoute::forTab(AppTab::dashboard));
    EXPECT_EQ(AppRoute::initial().detail, Detail::home());
    EXPECT_EQ(AppRoute::forTab(AppTab::academy).detail, Detail::none());
    EXPECT_EQ(AppRoute::forTab(AppTab::play).detail, Detail::playLibrary());
    EXPECT_EQ(AppRoute::forTab(AppTab::profile).detail, Detail::playerProfile());
    EXPECT_EQ(AppRoute::forTab(AppTab::admin).detail, Detail::none());
    EXPECT_EQ(AppRoute::forTab(AppTab::settings).detail, Detail::settings(SettingsSection::account));
    EXPECT_EQ(AppRoute::forTab(AppTab::settings).overlay, std::nullopt);
}

TEST(AppRoutes, KnowTheirTabRoots) {
    // Being a root depends on the tab and detail together. The account section is a root under
    // settings but not under dashboard, any section serves as the settings root, and an open
    // overlay makes no difference.
    const struct {
        AppRoute route;
        bool isRoot;
    } cases[]{
        {{AppTab::settings, Detail::settings(SettingsSection::privacy), std::nullopt}, true},
        {{AppTab::play, Detail::playSession("P1"), std::nullopt}, false},
        {{AppTab::play, Detail::playLibrary(), std::nullopt}, true},
        {{AppTab::dashboard, Detail::home(), Overlay::helpCenter("overview")}, true},
        {{AppTab::dashboard, Detail::leakDeepDive("leak.a"), std::nullopt}, false},
        {{AppTab::academy, Detail::lesson("lesson.a", "step-1"), std::nullopt}, false},
        {{AppTab::dashboard, Detail::settings(SettingsSection::account), std::nullopt}, false},
    };
    // The detail's kind is printed on failure, since these rows carry no name of their own.
    for (const auto& c : cases) EXPECT_EQ(c.route.isTabRoot(), c.isRoot) << c.route.detail.kindName();
}

TEST(AppRoutes, ChangeOnePartAtATime) {
    // The base has all three parts filled, so a part lost or reset by one of the copying methods
    // shows up in the comparison.
    const AppRoute base{AppTab::dashboard, Detail::leakDeepDive("leak.a"), Overlay::helpCenter("imports")};
    EXPECT_EQ(base.replacingDetail(Detail::replay("H1", 3)),
              (AppRoute{AppTab::dashboard, Detail::replay("H1", 3), Overlay::helpCenter("imports")}));
    EXPECT_EQ(base.presentingOverlay(Overlay::onboarding()),
              (AppRoute{AppTab::dashboard, Detail::leakDeepDive("leak.a"), Overlay::onboarding()}));
    EXPECT_EQ(base.dismissingOverlay(), (AppRoute{AppTab::dashboard, Detail::leakDeepDive("leak.a"), std::nullopt}));
    // With no overlay to close the result is empty, not an unchanged route, so a caller can tell
    // that nothing happened.
    EXPECT_EQ(AppRoute::initial().dismissingOverlay(), std::nullopt);
    EXPECT_NE(Detail::replay("H1", 3), Detail::replay("H1", 4));
    EXPECT_TRUE(Detail::review("S1").showsActivity());
    EXPECT_TRUE(Detail::playSession("P1").showsActivity());
    EXPECT_FALSE(Detail::leakDeepDive("leak.a").showsActivity());
    EXPECT_FALSE(Detail::settings(SettingsSection::oxa).showsActivity());
}

TEST(AppRoutes, WriteTheirDictionaries) {
    // Review and play session both write their identifier under sessionID, so a reader needs the
    // kind to tell them apart. The raw names use underscores, as in data_import for dataImport.
    const struct {
        Detail detail;
        const char* json;
    } details[]{
        {Detail::home(), R"({"kind":"home"})"},
        {Detail::playerProfile(), R"({"kind":"player_profile"})"},
        {Detail::leakDeepDive("leak.a"), R"({"kind":"leak_deep_dive","leakID":"leak.a"})"},
        {Detail::review("S1"), R"({"kind":"review","sessionID":"S1"})"},
        {Detail::drill("D1"), R"({"kind":"drill","attemptID":"D1"})"},
        {Detail::replay("H1", 7), R"({"kind":"replay","handID":"H1","step":7})"},
        {Detail::lesson("lesson.a", "step-1"), R"({"kind":"lesson","lessonID":"lesson.a","stepID":"step-1"})"},
        {Detail::playLibrary(), R"({"kind":"play_library"})"},
        {Detail::playSession("P1"), R"({"kind":"play_session","sessionID":"P1"})"},
        {Detail::settings(SettingsSection::dataImport), R"({"kind":"settings","section":"data_import"})"},
        {Detail::none(), R"({"kind":"none"})"},
    };
    for (const auto& d : details) EXPECT_EQ(toJson(d.detail.dictionaryValue()), Json::parse(d.json));
    const auto replay = Detail::replay("H1", 7).dictionaryValue();
    // The variant itself is inspected, because the JSON comparison above need not show which
    // numeric alternative was held.
    EXPECT_TRUE(std::holds_alternative<int64_t>(replay.at("step").value)) << "the step is an integer";

    // An absent overlay leaves its key out altogether; it is not written as null.
    EXPECT_EQ(toJson(AppRoute::initial().dictionaryValue()),
              Json::parse(R"({"tab":"dashboard","detail":{"kind":"home"}})"));
    EXPECT_EQ(toJson(AppRoute::initial().presentingOverlay(Overlay::helpCenter("imports")).dictionaryValue()),
              Json::parse(R"({"tab":"dashboard","detail":{"kind":"home"},
                              "overlay":{"kind":"help_center","topicID":"imports"}})"));
    EXPECT_EQ(toJson(Overlay::onboarding().dictionaryValue()), Json::parse(R"({"kind":"onboarding"})"));
}

TEST(AppRoutes, GiveTheCoachItsOwnRoute) {
    const AppRoute route{AppTab::admin, Detail::replay("H1", 2), Overlay::helpCenter("imports")};
    EXPECT_EQ(Json(route.snapshotRoute()),
              Json::parse(R"({"tab":"admin","detail":{"kind":"replay","handID":"H1","step":2},
                              "overlay":{"kind":"help_center","topicID":"imports"}})"));
    // This second route covers what the first cannot: a detail with a section and an overlay that
    // carries no topic.
    const AppRoute settings{AppTab::settings, Detail::settings(SettingsSection::localData), Overlay::onboarding()};
    EXPECT_EQ(Json(settings.snapshotRoute()),
              Json::parse(R"({"tab":"settings","detail":{"kind":"settings","section":"local_data"},
                              "overlay":{"kind":"onboarding"}})"));
    EXPECT_EQ(Json(AppRoute::initial().snapshotRoute()), Json::parse(R"({"tab":"dashboard","detail":{"kind":"home"}})"));
    // Reading the written form back has to give an equal snapshot, so writer and reader must
    // change together.
    EXPECT_EQ(Json(route.snapshotRoute()).get<OxaSnapshotRoute>(), route.snapshotRoute());
}

} // namespace
} // namespace oxa
