/*
 * Checks the play card: its fixed texts, its three opponents and the leak it may offer as a focus.
 * A table of leak lists goes through the presenter and also through buildPlayFocusCard, using one
 * catalogue for both, and the two must agree on whether there is a focus and on which leak it is.
 * The last test covers the JSON form.
 */
#include "application/dashboard/DashboardPlaySlotPresenter.h"

#include "application/practice/PlayLibraryCopy.h"

#include "DashboardHomeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::dashboardLeak;
using testing::dashboardSnapshot;
using testing::dashboardSpec;

class DashboardPlaySlotPresenterTest : public ::testing::Test {
protected:
    // The catalogue has to stay declared above the presenter: members are initialised in order of
    // declaration, and the presenter is constructed from the catalogue. Each spec keeps the
    // default minimum sample of 50.
    LeakCatalogService catalog = testing::dashboardCatalog(
        {dashboardSpec("mtt.first_in_limping"), dashboardSpec("preflop.limping_preflop"),
         dashboardSpec("cbet.cbet_too_rarely")});
    DashboardPlaySlotPresenter presenter{catalog};
};

TEST_F(DashboardPlaySlotPresenterTest, WithoutSnapshotThreePersonasAndNoFocus) {
    const DashboardPlayCardModel card = presenter.playCard(nullptr);
    EXPECT_EQ(card.title, "Practice a hand");
    EXPECT_EQ(card.body, "Choose an opponent and practice a hand one-on-one.");
    // An assertion that stops the test, because the lines below index into the vector and would
    // read past its end if it were shorter.
    ASSERT_EQ(card.personas.size(), 3u);
    EXPECT_EQ(card.personas[0],
              (DashboardPlayPersonaModel{PlayPersona::callingStation, "The Calling Station",
                                         "Calls every bet and raise and never bets: only your good hands earn."}));
    EXPECT_EQ(card.personas[1].id(), "rock");
    EXPECT_EQ(card.personas[1].subtitle, "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.");
    EXPECT_EQ(card.personas[2].title, "The Maniac");
    EXPECT_FALSE(card.focus);
}

// The card's focus is the one the Play page offers: a leak with too few spots, or one awaiting
// its retest, is no focus there, so the card does not promise it either.
TEST_F(DashboardPlaySlotPresenterTest, TheFocusIsThePlayPagesFocus) {
    using Fix = LeakFixState;
    // One row of the table: the name shown on failure, the leaks in priority order, and the
    // expected focus, with nullopt for none.
    struct Case {
        const char* name;
        std::vector<Leak> leaks;
        std::optional<DashboardPlayFocusModel> focus;
    };
    // In an expected focus the second string names the leak to practise and the third the top
    // leak; they are equal where the final flag is true. Sample sizes decide several rows: against
    // the minimum of 50, the default 100 is enough and 60 is not. So the leak with 60 spots loses
    // to the one with 200 although it is listed first. The 1000 spots of "unknown.leak" do not
    // help it, as its id has no spec.
    const std::vector<Case> cases{
        {"the top leak, trained directly", {dashboardLeak("preflop.limping_preflop")},
         DashboardPlayFocusModel{"preflop.limping_preflop", "Name preflop.limping_preflop",
                                 "Name preflop.limping_preflop", PlayPersona::callingStation, true}},
        {"a top leak no opponent practises names it as the top leak",
         {dashboardLeak("mtt.first_in_limping"), dashboardLeak("cbet.cbet_too_rarely")},
         DashboardPlayFocusModel{"cbet.cbet_too_rarely", "Name cbet.cbet_too_rarely", "Name mtt.first_in_limping",
                                 PlayPersona::callingStation, false}},
        {"well-sampled leaks rank first", {dashboardLeak("preflop.limping_preflop", 60), dashboardLeak("cbet.cbet_too_rarely", 200)},
         DashboardPlayFocusModel{"cbet.cbet_too_rarely", "Name cbet.cbet_too_rarely", "Name cbet.cbet_too_rarely",
                                 PlayPersona::callingStation, true}},
        {"only weakly sampled leaks: no focus",
         {dashboardLeak("unknown.leak", 1000), dashboardLeak("preflop.limping_preflop", 60)}, std::nullopt},
        {"a leak awaiting its retest is no focus; the next one is, below the retest as top leak",
         {dashboardLeak("preflop.limping_preflop", 100, Fix::awaitingRetest), dashboardLeak("cbet.cbet_too_rarely")},
         DashboardPlayFocusModel{"cbet.cbet_too_rarely", "Name cbet.cbet_too_rarely", "Name preflop.limping_preflop",
                                 PlayPersona::callingStation, false}},
        {"only a leak awaiting its retest: no focus",
         {dashboardLeak("preflop.limping_preflop", 100, Fix::awaitingRetest)}, std::nullopt},
        {"no leak an opponent practises: no focus", {dashboardLeak("mtt.first_in_limping")}, std::nullopt},
    };
    // Both lookups read the catalogue that the presenter was built from, so a mismatch below
    // points to how the focus is chosen and not to different data.
    const auto specFor = [this](const std::string& leakId) { return catalog.spec(leakId); };
    const auto nameFor = [this](const std::string& leakId) { return catalog.displayName(leakId); };
    for (const Case& row : cases) {
        // Adds the row's name to any failure until the end of this pass through the loop.
        SCOPED_TRACE(row.name);
        // The snapshot needs a name of its own because playCard takes a pointer to it.
        const auto snapshot = dashboardSnapshot(row.leaks);
        const std::optional<DashboardPlayFocusModel> focus = presenter.playCard(&snapshot).focus;
        EXPECT_EQ(focus, row.focus);
        const std::optional<PlayFocusCardModel> page = buildPlayFocusCard(snapshot.prioritizedLeaks(), specFor, nameFor);
        // Leaves the test on a mismatch, so the remaining rows do not run. It also guards the
        // block below: once it has passed, a page implies a focus, and focus can be dereferenced.
        ASSERT_EQ(page.has_value(), focus.has_value()) << "the Play page shows a focus card exactly when the card promises one";
        if (page) {
            // The two cards are different types, so only the leak id is compared; names and
            // persona are checked against the row above.
            EXPECT_EQ(page->configuration.focus->leakID, focus->leakID);
        }
    }
}

TEST_F(DashboardPlaySlotPresenterTest, JsonOfTheCard) {
    const auto snapshot = dashboardSnapshot({dashboardLeak("cbet.cbet_too_rarely")});
    const Json json = presenter.playCard(&snapshot);
    // The whole object is compared, so an added key would fail as well. The persona's name appears
    // twice, under "id" and under "persona".
    EXPECT_EQ(json["personas"][0], (Json{{"id", "callingStation"},
                                         {"persona", "callingStation"},
                                         {"title", "The Calling Station"},
                                         {"subtitle", "Calls every bet and raise and never bets: only your good "
                                                      "hands earn."}}));
    EXPECT_EQ(json["focus"]["persona"], "callingStation");
    // Without a snapshot there is no focus, and the key is left out instead of being written as
    // null.
    EXPECT_FALSE(Json(presenter.playCard(nullptr)).contains("focus"));
}

} // namespace
} // namespace oxa
