/*
 * Checks the plain data types that carry analysis results. A snapshot filters its flat opportunity
 * list by category without reordering it, and an opportunity answers through accessors that return
 * nothing when asked about another category. The opportunity() helper supplies the values, with
 * decision and spot context left empty.
 */
#include "application/analysis/LeakOpportunity.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Category and payload are passed separately and not checked against each other, so each caller
// must pair them itself.
LeakOpportunity opportunity(LeakOpportunityCategory category, LeakOpportunityPayload payload, Uuid hand = Uuid::random()) {
    return LeakOpportunity{hand, category, Position::btn, std::nullopt, std::nullopt, std::move(payload)};
}

TEST(LeakAnalysisSnapshot, EmptySnapshotGivesEmptyListsForEveryCategory) {
    const LeakAnalysisSnapshot snapshot;
    for (auto category : {LeakOpportunityCategory::preflop, LeakOpportunityCategory::cbet,
                          LeakOpportunityCategory::facingAggression, LeakOpportunityCategory::passiveInPosition,
                          LeakOpportunityCategory::turnBarrel})
        EXPECT_TRUE(snapshot.opportunitiesOfCategory(category).empty());
}

TEST(LeakAnalysisSnapshot, CategoryFilterKeepsOrderAcrossInterleavedHands) {
    const Uuid first = Uuid::random();
    const Uuid second = Uuid::random();
    LeakAnalysisSnapshot snapshot;
    // The categories alternate across two hands, so the filter has to skip entries between
    // matches. The player counts 2 and 3 tell the two cbet entries apart.
    snapshot.opportunities = {
        opportunity(LeakOpportunityCategory::preflop, PreflopOpportunityContext{}, first),
        opportunity(LeakOpportunityCategory::cbet, CBetOpportunityContext{2}, first),
        opportunity(LeakOpportunityCategory::preflop, PreflopOpportunityContext{}, second),
        opportunity(LeakOpportunityCategory::cbet, CBetOpportunityContext{3}, second),
    };
    const auto cbets = snapshot.opportunitiesOfCategory(LeakOpportunityCategory::cbet);
    ASSERT_EQ(cbets.size(), 2u);
    EXPECT_EQ(cbets[0].handId, first);
    EXPECT_EQ(cbets[1].handId, second);
    EXPECT_EQ(cbets[1].cbetContext()->playersSeeingFlop, 3);
}

TEST(CBetOpportunityContext, ThreePlayersAreMultiway) {
    EXPECT_FALSE(CBetOpportunityContext{2}.isMultiway());
    EXPECT_TRUE(CBetOpportunityContext{3}.isMultiway());
}

TEST(LeakOpportunity, CaseAccessorsAnswerOnlyTheirOwnCategory) {
    const auto passive = opportunity(LeakOpportunityCategory::passiveInPosition, PassiveInPositionPayload{false});
    const auto barrel = opportunity(LeakOpportunityCategory::turnBarrel, TurnBarrelPayload{true});
    // An optional holding false still converts to true, so EXPECT_FALSE would test only for
    // presence. Comparing with a filled optional checks the value as well; the EXPECT_FALSE calls
    // below do mean absence.
    EXPECT_EQ(passive.stayedPassive(), std::optional<bool>(false)); // false, not nothing
    EXPECT_FALSE(barrel.stayedPassive());
    EXPECT_EQ(barrel.flopCBetWasCalled(), std::optional<bool>(true));
    EXPECT_FALSE(passive.flopCBetWasCalled());
    EXPECT_FALSE(passive.preflopContext());
    EXPECT_FALSE(passive.cbetContext());
    EXPECT_FALSE(passive.aggressionContext());
}

} // namespace
} // namespace oxa
