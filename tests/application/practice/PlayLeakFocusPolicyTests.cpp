#include "application/practice/PlayLeakFocusPolicy.h"

#include "application/dashboard/DashboardHomeTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PlayPersonaTest, RawValuesMatchExactly) {
    EXPECT_EQ(playPersonaFromRaw("rock"), PlayPersona::rock);
    EXPECT_EQ(playPersonaFromRaw("callingStation"), PlayPersona::callingStation);
    EXPECT_FALSE(playPersonaFromRaw("Rock"));
    EXPECT_FALSE(playPersonaFromRaw(""));
    EXPECT_EQ(Json(PlayPersona::maniac), Json("maniac"));
    EXPECT_EQ(title(PlayPersona::callingStation), "The Calling Station");
}

// Each line says what the persona's preference order does.
TEST(PlayPersonaTest, StyleLinesSayWhatEachBotDoes) {
    EXPECT_EQ(styleLine(PlayPersona::callingStation),
              "Calls every bet and raise and never bets: only your good hands earn.");
    EXPECT_EQ(styleLine(PlayPersona::rock),
              "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.");
    EXPECT_EQ(styleLine(PlayPersona::maniac),
              "Raises and bets at every chance: call it down with the hands that beat a bluff.");
}

// Every leak the catalogue could focus a session on, with the bot that punishes its play (none
// where no bot does); the simulation test holds the same table to the hands played.
const std::vector<std::pair<std::string, std::optional<PlayPersona>>> focusTable{
    {"postflop.overfolding_flop", PlayPersona::maniac},
    {"postflop.overfolding_turn", PlayPersona::maniac},
    {"postflop.overfolding_river", PlayPersona::maniac},
    {"postflop.fold_to_aggression_too_much", PlayPersona::maniac},
    {"preflop.bb_defend_vs_btn_overfold", PlayPersona::maniac},
    {"preflop.passive_preflop_gap", PlayPersona::callingStation},
    {"preflop.limping_preflop", PlayPersona::callingStation},
    {"cbet.cbet_too_rarely", PlayPersona::callingStation},
    {"position.too_passive_ip", PlayPersona::callingStation},
    {"postflop.one_and_done_barrel", PlayPersona::callingStation},
    {"cbet.turn_barrel_underuse", PlayPersona::callingStation},
    {"preflop.btn_open_too_tight", PlayPersona::callingStation},
    {"position.btn_underexploited", PlayPersona::callingStation},
    {"postflop.overcalling_turn", std::nullopt},
    {"postflop.overcalling_river", std::nullopt},
    {"postflop.fold_to_aggression_too_little", std::nullopt},
    {"position.too_loose_oop", std::nullopt},
    {"preflop.call_3bet_too_often", std::nullopt},
    {"cbet.cbet_too_often", std::nullopt},
    {"mtt.first_in_limping", std::nullopt},
    // Identifiers are matched whole and exactly.
    {"postflop.overfolding", std::nullopt},
    {"postflop.overfolding_preflop", std::nullopt},
    {"Preflop.limping_preflop", std::nullopt},
};

TEST(PlayLeakFocusPolicyTest, EachLeakPlaysTheBotThatPunishesIt) {
    for (const auto& [leakID, persona] : focusTable)
        EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak(leakID), persona) << leakID;
}

// A leak no bot punishes is passed over for the next one that can be practised; it stays the
// player's top leak.
TEST(PlayLeakFocusPolicyTest, AnUnofferedLeakGivesTheNextPracticableOne) {
    using R = PlayLeakFocusResolution;
    for (const auto& [leakID, persona] : focusTable) {
        const auto resolution = PlayLeakFocusPolicy::resolve({leakID, "cbet.cbet_too_rarely"}, std::nullopt);
        if (persona)
            EXPECT_EQ(resolution, (R{leakID, *persona, leakID})) << leakID;
        else
            EXPECT_EQ(resolution, (R{"cbet.cbet_too_rarely", PlayPersona::callingStation, leakID})) << leakID;
    }
    EXPECT_FALSE(PlayLeakFocusPolicy::resolve({"mtt.first_in_limping", "cbet.cbet_too_often"}, std::nullopt));
    EXPECT_EQ(PlayLeakFocusPolicy::resolve({"preflop.limping_preflop"}, "preflop.limping_preflop"),
              (R{"preflop.limping_preflop", PlayPersona::callingStation, "preflop.limping_preflop"}));
    EXPECT_FALSE(PlayLeakFocusPolicy::resolve({}, "preflop.limping_preflop"));
}

// The ranked leaks leave the weakly sampled one out; the primary focus is the top leak.
TEST(PlayLeakFocusPolicyTest, ResolvesFromPrioritizedLeaksThroughTheRanking) {
    const LeakCatalogService catalog = testing::dashboardCatalog(
        {testing::dashboardSpec("mtt.first_in_limping"), testing::dashboardSpec("preflop.limping_preflop"),
         testing::dashboardSpec("cbet.cbet_too_rarely")});
    const std::vector<PrioritizedLeak> leaks{
        PrioritizedLeak(testing::dashboardLeak("preflop.limping_preflop", 60), 3),
        PrioritizedLeak(testing::dashboardLeak("mtt.first_in_limping", 200), 2),
        PrioritizedLeak(testing::dashboardLeak("cbet.cbet_too_rarely", 200), 1),
    };
    EXPECT_EQ(PlayLeakFocusPolicy::resolve(leaks, catalog),
              (PlayLeakFocusResolution{"cbet.cbet_too_rarely", PlayPersona::callingStation, "mtt.first_in_limping"}));
}

} // namespace
} // namespace oxa
