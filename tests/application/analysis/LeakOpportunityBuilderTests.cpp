/*
 * Checks how the builder turns a player's stats and a list of hands into one snapshot. The stats
 * pass through unchanged, the hands go into a map keyed by id, and the opportunities form a flat
 * list ordered by hand first and by analyzer second. Most tests play the same button hand from
 * cbetHand, and order() cuts the result down to hand id and category so that sequences can be
 * compared.
 */
#include "application/analysis/LeakOpportunityBuilder.h"

#include "application/analysis/CBetOpportunityAnalyzer.h"
#include "application/analysis/PreflopOpportunityAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;
using C = LeakOpportunityCategory;

// The hero opens on the button, the big blind calls, the hero continuation-bets and is called.
ParsedHand cbetHand() {
    auto builder = sixMax(Position::btn);
    builder.board({"Kh", "7d", "2c", "9s", "3h"});
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
    builder.pre("Sb", A::fold).pre("Bb", A::call, 2).flop("Bb", A::check).flop("Hero", A::bet, 3);
    // The checked turn matters: the flop bet was called, so the hero has a second barrel to fire
    // or give up, which yields the turnBarrel entry expected below.
    builder.flop("Bb", A::call, 3).turn("Bb", A::check).turn("Hero", A::check);
    return builder.build();
}

std::vector<std::pair<Uuid, C>> order(const LeakAnalysisSnapshot& snapshot) {
    std::vector<std::pair<Uuid, C>> result;
    for (const auto& opportunity : snapshot.opportunities) result.emplace_back(opportunity.handId, opportunity.category);
    return result;
}

TEST(LeakOpportunityBuilder, NoHands) {
    PlayerStats stats;
    stats.username = "Hero";
    stats.vpip = 12.5;
    const auto snapshot = LeakOpportunityBuilder{}.makeSnapshot(stats, {});
    EXPECT_TRUE(snapshot.handsByID.empty());
    EXPECT_TRUE(snapshot.opportunities.empty());
    EXPECT_EQ(snapshot.stats.username, "Hero");
    EXPECT_EQ(snapshot.stats.vpip, 12.5);
}

TEST(LeakOpportunityBuilder, EmptyAnalyzerListKeepsEveryHand) {
    LeakOpportunityBuilder builder;
    // Hands are stored whether or not an analyzer finds anything in them, so clearing the list
    // empties only the opportunities.
    builder.analyzers.clear();
    const ParsedHand first = cbetHand();
    const ParsedHand second = cbetHand();
    const auto snapshot = builder.makeSnapshot(PlayerStats{}, {first, second});
    EXPECT_EQ(snapshot.handsByID.size(), 2u);
    EXPECT_EQ(snapshot.handsByID.count(first.id), 1u);
    EXPECT_TRUE(snapshot.opportunities.empty());
}

TEST(LeakOpportunityBuilder, HandOrderThenAnalyzerOrder) {
    const ParsedHand first = cbetHand();
    const ParsedHand second = cbetHand();
    const auto snapshot = LeakOpportunityBuilder{}.makeSnapshot(PlayerStats{}, {first, second});
    // One hand gives four entries. There is none for facingAggression, because the big blind only
    // checks and calls after the flop.
    const std::vector<std::pair<Uuid, C>> expected = {
        {first.id, C::preflop},   {first.id, C::cbet},   {first.id, C::passiveInPosition},   {first.id, C::turnBarrel},
        {second.id, C::preflop}, {second.id, C::cbet}, {second.id, C::passiveInPosition}, {second.id, C::turnBarrel}};
    EXPECT_EQ(order(snapshot), expected);

    LeakOpportunityBuilder reversed;
    // The assigned list replaces the default analyzers, and its order shows within each hand while
    // the hands keep theirs.
    reversed.analyzers = {std::make_shared<CBetOpportunityAnalyzer>(), std::make_shared<PreflopOpportunityAnalyzer>()};
    const std::vector<std::pair<Uuid, C>> reorderedWithinHands = {
        {first.id, C::cbet}, {first.id, C::preflop}, {second.id, C::cbet}, {second.id, C::preflop}};
    EXPECT_EQ(order(reversed.makeSnapshot(PlayerStats{}, {first, second})), reorderedWithinHands);
}

TEST(LeakOpportunityBuilder, DuplicateIdsKeepTheFirstHand) {
    const ParsedHand first = cbetHand();
    ParsedHand copy = cbetHand();
    copy.id = first.id;
    // The result of 42 marks the copy. Both hands share one id, so the map can hold one of them,
    // and it must be the one that came first.
    copy.heroResult = 42;
    const auto snapshot = LeakOpportunityBuilder{}.makeSnapshot(PlayerStats{}, {first, copy});
    ASSERT_EQ(snapshot.handsByID.size(), 1u);
    EXPECT_EQ(snapshot.handsByID.at(first.id).heroResult, first.heroResult);
}

} // namespace
} // namespace oxa
