#include "application/dashboard/DashboardPlaySlotPresenter.h"

#include "DashboardHomeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::dashboardLeak;
using testing::dashboardSnapshot;
using testing::dashboardSpec;

class DashboardPlaySlotPresenterTest : public ::testing::Test {
protected:
    LeakCatalogService catalog = testing::dashboardCatalog(
        {dashboardSpec("mtt.first_in_limping"), dashboardSpec("preflop.limping_preflop"),
         dashboardSpec("cbet.cbet_too_rarely")});
    DashboardPlaySlotPresenter presenter{catalog};
};

TEST_F(DashboardPlaySlotPresenterTest, WithoutSnapshotThreePersonasAndNoFocus) {
    const DashboardPlayCardModel card = presenter.playCard(nullptr);
    EXPECT_EQ(card.title, "Practice a hand");
    EXPECT_EQ(card.body, "Choose an opponent and practice a hand one-on-one.");
    ASSERT_EQ(card.personas.size(), 3u);
    EXPECT_EQ(card.personas[0],
              (DashboardPlayPersonaModel{PlayPersona::callingStation, "The Calling Station",
                                         "Calls every bet and raise and never bets: only your good hands earn."}));
    EXPECT_EQ(card.personas[1].id(), "rock");
    EXPECT_EQ(card.personas[1].subtitle, "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.");
    EXPECT_EQ(card.personas[2].title, "The Maniac");
    EXPECT_FALSE(card.focus);
}

TEST_F(DashboardPlaySlotPresenterTest, TopLeakTrainedDirectly) {
    const auto snapshot = dashboardSnapshot({dashboardLeak("preflop.limping_preflop")});
    EXPECT_EQ(presenter.playCard(&snapshot).focus,
              (DashboardPlayFocusModel{"preflop.limping_preflop", "Name preflop.limping_preflop",
                                       "Name preflop.limping_preflop", PlayPersona::callingStation, true}));
}

TEST_F(DashboardPlaySlotPresenterTest, UntrainableTopLeakNamesItAsPriority) {
    const auto snapshot =
        dashboardSnapshot({dashboardLeak("mtt.first_in_limping"), dashboardLeak("cbet.cbet_too_rarely")});
    EXPECT_EQ(presenter.playCard(&snapshot).focus,
              (DashboardPlayFocusModel{"cbet.cbet_too_rarely", "Name cbet.cbet_too_rarely", "Name mtt.first_in_limping",
                                       PlayPersona::callingStation, false}));
}

// Only provisional leaks: no top leak, so the policy takes the first candidate as top leak.
// A leak the catalogue does not hold keeps its identifier as name.
TEST_F(DashboardPlaySlotPresenterTest, OnlyProvisionalLeaksUseTheFirstCandidate) {
    const auto snapshot =
        dashboardSnapshot({dashboardLeak("unknown.leak", 1000), dashboardLeak("preflop.limping_preflop", 60)});
    EXPECT_EQ(presenter.playCard(&snapshot).focus,
              (DashboardPlayFocusModel{"preflop.limping_preflop", "Name preflop.limping_preflop", "unknown.leak",
                                       PlayPersona::callingStation, false}));
}

// Actionable leaks rank first: a later well-sampled leak becomes the top leak.
TEST_F(DashboardPlaySlotPresenterTest, ActionableLeaksRankFirst) {
    const auto snapshot = dashboardSnapshot(
        {dashboardLeak("preflop.limping_preflop", 60), dashboardLeak("cbet.cbet_too_rarely", 200)});
    const auto focus = presenter.playCard(&snapshot).focus;
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->leakID, "cbet.cbet_too_rarely");
    EXPECT_TRUE(focus->isTopPriority);
}

TEST_F(DashboardPlaySlotPresenterTest, NoTrainableLeakNoFocus) {
    const auto snapshot = dashboardSnapshot({dashboardLeak("mtt.first_in_limping")});
    EXPECT_FALSE(presenter.playCard(&snapshot).focus);
}

TEST_F(DashboardPlaySlotPresenterTest, JsonOfTheCard) {
    const auto snapshot = dashboardSnapshot({dashboardLeak("cbet.cbet_too_rarely")});
    const Json json = presenter.playCard(&snapshot);
    EXPECT_EQ(json["personas"][0], (Json{{"id", "callingStation"},
                                         {"persona", "callingStation"},
                                         {"title", "The Calling Station"},
                                         {"subtitle", "Calls every bet and raise and never bets: only your good "
                                                      "hands earn."}}));
    EXPECT_EQ(json["focus"]["persona"], "callingStation");
    EXPECT_FALSE(Json(presenter.playCard(nullptr)).contains("focus"));
}

} // namespace
} // namespace oxa
