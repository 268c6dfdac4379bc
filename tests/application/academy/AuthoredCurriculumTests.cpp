// The curriculum the local service publishes (tools/devservice/curriculum): it passes every
// authoring rule with the shipped leak catalogue, every implemented leak opens a lesson, and
// every preflop decision it grades is one the shipped strategy packs agree with.

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/academy/ShippedLeakCatalog.h"
#include "application/strategy/PolicyPackProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace oxa::testing {
namespace {

TEST(AuthoredCurriculum, PassesEveryRuleAndTeachesEveryImplementedLeak) {
    const LeakSpecRegistry leaks = shippedLeakRegistry();
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), leaks);
    const AcademyCurriculum& curriculum = published.catalog.curriculum();

    std::vector<int64_t> thresholds;
    for (const auto& rank : curriculum.ranks) thresholds.push_back(rank.minimumCompletedLessons);
    EXPECT_EQ(thresholds, (std::vector<int64_t>{0, 3, 8, 15, 22}));

    size_t implemented = 0;
    for (const LeakSpec& leak : leaks.leaks()) {
        if (leak.status != LeakStatus::implemented) continue;
        ++implemented;
        const auto mapped = published.lessonIDByLeakID.find(leak.id);
        ASSERT_NE(mapped, published.lessonIDByLeakID.end()) << leak.id << " has no lesson";
        EXPECT_TRUE(curriculum.lesson(mapped->second)) << leak.id;
    }
    EXPECT_EQ(implemented, 33u);

    std::set<AcademyCheckKind> kinds;
    for (const auto& lesson : curriculum.lessons) {
        EXPECT_GE(lesson.steps.size(), 4u) << lesson.id;
        EXPECT_LE(lesson.steps.size(), 7u) << lesson.id;
        EXPECT_GE(lesson.checkStepCount(), 2) << lesson.id;
        for (const auto& step : lesson.steps)
            if (step.check) kinds.insert(step.check->kind);
    }
    EXPECT_EQ(kinds.size(), 5u) << "every check kind appears";
}

// The policy's view of a preflop table: who opened, three-bet or moved all in before the hero.
PreflopStrategySpot preflopSpotOf(const GameState& state) {
    const Player hero = *state.heroPlayer();
    const double bigBlind = state.blinds ? state.blinds->big : 1;
    PreflopStrategySpot spot;
    spot.heroPosition = hero.position.value_or(Position::unknown);
    spot.heroCards = *hero.holeCards;
    spot.players = gradingPlayers(static_cast<int64_t>(state.players.size()));
    spot.hasAnte = state.isTournament;
    const double heroChips = hero.stack.value_or(0) + hero.currentBet.value_or(0);
    spot.heroStackBB = heroChips / bigBlind;
    const Player* aggressor = nullptr;
    for (const Player& player : state.players) {
        if (player.seat == hero.seat || player.isFolded) continue;
        if (player.currentBet.value_or(0) > bigBlind &&
            (!aggressor || player.currentBet.value_or(0) > aggressor->currentBet.value_or(0)))
            aggressor = &player;
    }
    if (!aggressor) {
        spot.kind = DecisionOpportunityKind::unopenedEntry;
        spot.unopenedBeforeHero = true;
        spot.effectiveStackBB = heroChips / bigBlind;
        return spot;
    }
    const double aggressorChips = aggressor->stack.value_or(0) + aggressor->currentBet.value_or(0);
    spot.effectiveStackBB = std::min(heroChips, aggressorChips) / bigBlind;
    spot.heroFacingOpen = true;
    spot.openRaiserPosition = aggressor->position;
    spot.openRaiseAmountBB = aggressor->currentBet.value_or(0) / bigBlind;
    const bool heroOpened = hero.currentBet.value_or(0) > bigBlind;
    if (heroOpened) {
        spot.kind = DecisionOpportunityKind::facingThreeBetAfterOpen;
    } else if (aggressor->stack.value_or(0) == 0) {
        spot.kind = DecisionOpportunityKind::facingAllIn;
        spot.actionsBeforeDecision.push_back(StrategyActionSnapshot{0, "", *aggressor->position, ActionType::allIn,
                                                                    spot.openRaiseAmountBB, false});
    } else {
        spot.kind = DecisionOpportunityKind::facingOpen;
    }
    return spot;
}

class ShippedPolicyPacks final : public StrategyPolicyPackLoading {
public:
    std::string loadPolicyPack(std::string_view name) const override {
        return shippedResourceText("StrategyPolicies/" + std::string(name));
    }
};

TEST(AuthoredCurriculum, PreflopDecisionsAgreeWithTheStrategyPacks) {
    const PublishedCurriculum published = PublishedCurriculum::init(authoredCurriculumEnvelope(), shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    const PolicyPackProvider packs =
        PolicyPackProvider::load({"preflop_cash.v1.json", "preflop_mtt.v1.json"}, ShippedPolicyPacks());

    size_t checked = 0;
    for (const auto& lesson : curriculum.lessons) {
        for (const auto& step : lesson.steps) {
            if (!step.check || step.check->kind != AcademyCheckKind::pokerDecision) continue;
            const auto scenario = curriculum.scenario(step.scenarioID);
            ASSERT_TRUE(scenario) << step.scenarioID;
            const GameState& state = scenario->state;
            if (state.street != Street::preflop) continue;
            const PreflopStrategySpot spot = preflopSpotOf(state);
            const bool tournament = state.isTournament;
            const auto recommended =
                packs.recommendedAction(tournament ? "preflop_mtt_baseline" : "preflop_cash_baseline", "",
                                        tournament ? GameFormat::tournament : GameFormat::cash, spot,
                                        *StrategyHandClass::fromHoleCards(spot.heroCards));
            ASSERT_TRUE(recommended) << lesson.id << " " << step.id << ": no policy row";
            std::vector<ActionType> correct;
            for (const auto& response : step.check->responses)
                if (std::find(step.check->correctResponseIDs.begin(), step.check->correctResponseIDs.end(),
                              response.id) != step.check->correctResponseIDs.end())
                    correct.push_back(*response.action);
            EXPECT_NE(std::find(correct.begin(), correct.end(), *recommended), correct.end())
                << lesson.id << " " << step.id << ": the packs recommend " << rawValue(*recommended);
            ++checked;
        }
    }
    EXPECT_GE(checked, 20u);
}

} // namespace
} // namespace oxa::testing
