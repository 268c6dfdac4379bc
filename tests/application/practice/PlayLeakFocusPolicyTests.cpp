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
    EXPECT_EQ(styleLine(PlayPersona::maniac), "Applies pressure and makes you defend clear decisions.");
}

TEST(PlayLeakFocusPolicyTest, PersonaByPrefixOrExactIdentifier) {
    EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak("postflop.overfolding_river"), PlayPersona::maniac);
    EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak("postflop.fold_to_aggression_turn"), PlayPersona::maniac);
    EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak("cbet.cbet_too_often"), PlayPersona::rock);
    EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak("preflop.limping_preflop"), PlayPersona::callingStation);
    EXPECT_EQ(PlayLeakFocusPolicy::personaForLeak("preflop.bb_defend_vs_btn_overfold"), PlayPersona::maniac);
    EXPECT_FALSE(PlayLeakFocusPolicy::personaForLeak("postflop.overfolding"));
    EXPECT_FALSE(PlayLeakFocusPolicy::personaForLeak("Preflop.limping_preflop"));
    EXPECT_FALSE(PlayLeakFocusPolicy::personaForLeak("mtt.first_in_limping"));
}

TEST(PlayLeakFocusPolicyTest, ResolvesTheFirstTrainableIdentifier) {
    using R = PlayLeakFocusResolution;
    EXPECT_EQ(PlayLeakFocusPolicy::resolve({"mtt.first_in_limping", "cbet.cbet_too_often"}, std::nullopt),
              (R{"cbet.cbet_too_often", PlayPersona::rock, "mtt.first_in_limping"}));
    EXPECT_EQ(PlayLeakFocusPolicy::resolve({"preflop.limping_preflop"}, "preflop.limping_preflop"),
              (R{"preflop.limping_preflop", PlayPersona::callingStation, "preflop.limping_preflop"}));
    EXPECT_FALSE(PlayLeakFocusPolicy::resolve({}, "preflop.limping_preflop"));
    EXPECT_FALSE(PlayLeakFocusPolicy::resolve({"mtt.first_in_limping", "x"}, std::nullopt));
}

// The ranked leaks leave the weakly sampled one out; the primary focus is the top leak.
TEST(PlayLeakFocusPolicyTest, ResolvesFromPrioritizedLeaksThroughTheRanking) {
    const LeakCatalogService catalog = testing::dashboardCatalog(
        {testing::dashboardSpec("mtt.first_in_limping"), testing::dashboardSpec("preflop.limping_preflop"),
         testing::dashboardSpec("cbet.cbet_too_often")});
    const std::vector<PrioritizedLeak> leaks{
        PrioritizedLeak(testing::dashboardLeak("preflop.limping_preflop", 60), 3),
        PrioritizedLeak(testing::dashboardLeak("mtt.first_in_limping", 200), 2),
        PrioritizedLeak(testing::dashboardLeak("cbet.cbet_too_often", 200), 1),
    };
    EXPECT_EQ(PlayLeakFocusPolicy::resolve(leaks, catalog),
              (PlayLeakFocusResolution{"cbet.cbet_too_often", PlayPersona::rock, "mtt.first_in_limping"}));
}

} // namespace
} // namespace oxa
