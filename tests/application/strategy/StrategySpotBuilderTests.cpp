/*
 * Checks how a hero's decision in a parsed hand becomes a strategy spot. A HandBuilder lays down
 * seats, stacks and actions in order, decisionAt wraps one action index as a LeakDecisionSpot, and
 * StrategySpotBuilder turns the two into the preflop or postflop facts the tests compare. Indexes
 * count blind and ante posts too, so an action added to a builder chain shifts the index a test
 * must pass. The default blinds are 0.5 and 1, so chip amounts and big blinds are the same numbers
 * unless a test sets the builder up otherwise.
 */
#include "application/strategy/StrategySpotBuilder.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cards;
using testing::HandBuilder;

// The index is used twice: clamped to the last action for the evidence spot, and unclamped in
// decisionPointIndex, so a decision past the end can be described while spotAt still gets an
// action that exists. heroAction stays unset for such an index. The hand needs at least one
// action, because size() - 1 wraps around on an empty list.
LeakDecisionSpot decisionAt(const HandBuilder& builder, size_t index, Street spotStreet = Street::preflop,
                            DecisionOpportunityKind kind = DecisionOpportunityKind::unopenedEntry) {
    // The const_cast is there because hand() is called on a const builder; the hand is read here
    // and not changed.
    const ParsedHand& hand = const_cast<HandBuilder&>(builder).hand();
    LeakEvidenceSpot spot = builder.spotAt(std::min(index, hand.actions.size() - 1), kind);
    // Set after spotAt, so a test can pair a preflop action with any other street.
    spot.street = spotStreet;
    LeakDecisionSpot decision;
    decision.evidenceSpot = spot;
    decision.decisionPointIndex = static_cast<int64_t>(index);
    if (index < hand.actions.size()) decision.heroAction = hand.actions[index];
    return decision;
}

// The two blind posts take indexes 0 and 1, so when UTG and HJ act once each the hero's first
// action has index 4. The hero's 40 is the smallest stack at the table, so a depth against any
// other player comes out as 40.
HandBuilder sixHanded() {
    HandBuilder builder;
    builder.player("SBPlayer", Position::sb, 100)
        .player("BBPlayer", Position::bb, 80)
        .player("UTGPlayer", Position::utg, 150)
        .player("HJPlayer", Position::hj, 60)
        .player("Hero", Position::co, 40)
        .player("BTNPlayer", Position::btn, 200)
        .heroCards(cards({"Ah", "Kh"}));
    builder.blinds("SBPlayer", "BBPlayer");
    return builder;
}

TEST(StrategySpotBuilderTests, UnopenedSpotAfterTwoFolds) {
    auto builder = sixHanded();
    builder.act("UTGPlayer", ActionType::fold).act("HJPlayer", ActionType::fold).act("Hero", ActionType::raise, 2.5);
    const StrategySpotBuilder spotBuilder;
    // Index 4 is the hero's raise: 0 and 1 are the blinds, 2 and 3 the folds. That leaves four
    // snapshots before the decision.
    const auto spot = spotBuilder.buildSpot("leak", builder.hand(), decisionAt(builder, 4));
    ASSERT_TRUE(spot);
    ASSERT_EQ(spot->spotType(), StrategySpot::SpotType::cashPreflop);
    const auto& preflop = *spot->preflop();
    EXPECT_TRUE(preflop.unopenedBeforeHero);
    EXPECT_FALSE(preflop.heroFacingOpen);
    EXPECT_EQ(preflop.contextBucket, PreflopDecisionContextBucket::unopened);
    ASSERT_EQ(preflop.actionsBeforeDecision.size(), 4u);
    EXPECT_EQ(preflop.actionsBeforeDecision[0].amountBB, 0.5);
    EXPECT_EQ(preflop.actionsBeforeDecision[1].type, ActionType::postBigBlind);
    EXPECT_EQ(preflop.actionsBeforeDecision[3].index, 3);
    EXPECT_EQ(preflop.heroStackBB, 40);
    // The deepest player still to act is the button with 200, and the hero's 40 caps it.
    EXPECT_EQ(preflop.effectiveStackBB, 40);
    EXPECT_EQ(preflop.players, GradingPlayers::shortHanded);
    // Compared with false instead of being negated, because hasAnte can also be absent, and an
    // absent value does not equal false.
    EXPECT_EQ(preflop.hasAnte, false);
    EXPECT_EQ(preflop.heroAction, ActionType::raise);
    EXPECT_TRUE(preflop.spotContext);
}

TEST(StrategySpotBuilderTests, OpenRaiserIsTheFirstOtherAggressor) {
    auto builder = sixHanded();
    // Two raises come before the hero. The opener is the first of them, so the amount is UTG's 3
    // and not HJ's 9.
    builder.act("UTGPlayer", ActionType::raise, 3).act("HJPlayer", ActionType::raise, 9).act("Hero", ActionType::fold);
    const auto spot = StrategySpotBuilder::buildPreflopSpot("leak", builder.hand(), decisionAt(builder, 4));
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->preflop()->openRaiserName, "UTGPlayer");
    EXPECT_EQ(spot->preflop()->openRaiseAmountBB, 3);
    EXPECT_EQ(spot->preflop()->effectiveStackBB, 40); // hero 40 against the opener's 150

    auto reRaised = sixHanded();
    // The hero's own raise at index 4 must not count as the open. At index 8 the hero adds 5.5 to
    // the 2.5 already in, matching the button's 8, so the button's raise at index 5 is the open
    // being faced.
    reRaised.act("UTGPlayer", ActionType::fold).act("HJPlayer", ActionType::fold).act("Hero", ActionType::raise, 2.5)
        .act("BTNPlayer", ActionType::raise, 8).act("SBPlayer", ActionType::fold).act("BBPlayer", ActionType::fold)
        .act("Hero", ActionType::call, 5.5);
    const auto again = StrategySpotBuilder::buildPreflopSpot("leak", reRaised.hand(), decisionAt(reRaised, 8));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->preflop()->heroFacingOpen);
    EXPECT_EQ(again->preflop()->contextBucket, PreflopDecisionContextBucket::facingRaise);
    EXPECT_EQ(again->preflop()->openRaiserPosition, Position::btn);
}

// The depth a preflop row is chosen by: first in, the hero's stack against the deepest player
// still to act, a deep player who folded before the hero left out; facing a raise, against the
// raiser, though a deeper player is still to act.
TEST(StrategySpotBuilderTests, TheDepthIsTheHerosAgainstThePlayersItPlaysAgainst) {
    // The expected depth is the smaller of the hero's stack and the deepest opponent that counts.
    // The first row gives min(120, 90) = 90, UTG's 150 having folded; the limper row gives
    // min(120, 150) = 120, because the call keeps UTG in; the raise row gives min(120, 70) = 70,
    // although the button holds 200.
    const struct {
        const char* why;
        double utg, hj, hero, button, smallBlind, bigBlind;
        ActionType utgPlays;
        double expected;
    } rows[] = {
        {"first in, the deepest player still to act", 150, 60, 120, 90, 50, 70, ActionType::fold, 90},
        {"first in, a short hero", 150, 60, 40, 200, 100, 80, ActionType::fold, 40},
        {"first in, every player still to act short", 150, 60, 120, 40, 30, 45, ActionType::fold, 45},
        {"behind a limper, the limper counts", 150, 60, 120, 40, 30, 45, ActionType::call, 120},
        {"facing a raise, the raiser", 70, 60, 120, 200, 100, 80, ActionType::raise, 70},
    };
    for (const auto& row : rows) {
        HandBuilder builder;
        builder.player("SBPlayer", Position::sb, row.smallBlind)
            .player("BBPlayer", Position::bb, row.bigBlind)
            .player("UTGPlayer", Position::utg, row.utg)
            .player("HJPlayer", Position::hj, row.hj)
            .player("Hero", Position::co, row.hero)
            .player("BTNPlayer", Position::btn, row.button)
            .heroCards(cards({"Ah", "Kh"}));
        builder.blinds("SBPlayer", "BBPlayer");
        // Whatever UTG plays takes index 2 and HJ's fold index 3, so the hero decides at index 4
        // in every row. The button's fold comes after that decision and must not remove its stack:
        // the 90 of the first row is the button's.
        builder.act("UTGPlayer", row.utgPlays, row.utgPlays == ActionType::raise ? 2.5 : 1)
            .act("HJPlayer", ActionType::fold)
            .act("Hero", ActionType::fold)
            .act("BTNPlayer", ActionType::fold);
        const auto spot = StrategySpotBuilder::buildPreflopSpot("leak", builder.hand(), decisionAt(builder, 4));
        ASSERT_TRUE(spot) << row.why;
        EXPECT_EQ(spot->preflop()->effectiveStackBB, row.expected) << row.why;
        // The hero's own stack is reported uncapped, 120 in the first row beside a depth of 90.
        EXPECT_EQ(spot->preflop()->heroStackBB, row.hero) << row.why;
    }
}

TEST(StrategySpotBuilderTests, LimpsAndOutOfRangeDecisions) {
    auto builder = sixHanded();
    builder.act("UTGPlayer", ActionType::call, 1).act("HJPlayer", ActionType::fold).act("Hero", ActionType::fold);
    const StrategySpotBuilder spotBuilder;
    const auto limp = spotBuilder.buildSpot("leak", builder.hand(), decisionAt(builder, 4));
    ASSERT_TRUE(limp);
    // A limp ends the unopened state without being an open, so both flags are false and the bucket
    // names the case.
    EXPECT_FALSE(limp->preflop()->unopenedBeforeHero);
    EXPECT_FALSE(limp->preflop()->heroFacingOpen);
    EXPECT_EQ(limp->preflop()->contextBucket, PreflopDecisionContextBucket::afterLimp);
    EXPECT_FALSE(limp->preflop()->openRaiserName);

    auto outside = decisionAt(builder, 4);
    // The two nearest indexes outside the hand are tried: -1, and 5 for its five actions. Each
    // gives an empty result, not the closest action.
    outside.decisionPointIndex = -1;
    EXPECT_FALSE(spotBuilder.buildSpot("leak", builder.hand(), outside));
    outside.decisionPointIndex = static_cast<int64_t>(builder.hand().actions.size());
    EXPECT_FALSE(spotBuilder.buildSpot("leak", builder.hand(), outside));
    // Another player's action at the index: no preflop spot.
    EXPECT_FALSE(spotBuilder.buildSpot("leak", builder.hand(), decisionAt(builder, 2)));
    // The evidence spot's street decides: a flop spot pointing at a preflop action is postflop.
    const auto flop = spotBuilder.buildSpot("leak", builder.hand(), decisionAt(builder, 4, Street::flop));
    ASSERT_TRUE(flop);
    EXPECT_EQ(flop->street(), Street::flop);
    // Showdown and unknown also yield a spot that keeps its street, although the indexed action
    // was made preflop.
    for (const Street street : {Street::showdown, Street::unknown})
        EXPECT_EQ(spotBuilder.buildSpot("leak", builder.hand(), decisionAt(builder, 4, street))->street(), street);
}

TEST(StrategySpotBuilderTests, MissingFactsStayAbsent) {
    // With 0 as the second argument, nothing can be measured in big blinds, so stacks and amounts
    // must be absent and not zero.
    HandBuilder builder(GameFormat::tournament, 0);
    builder.player("A", Position::sb, 100).player("Other", Position::bb, 100);
    builder.act("A", ActionType::postSmallBlind, 10).act("Other", ActionType::raise, 30);
    builder.hand().heroUsername = "A";
    builder.hand().actions[0].isHero = true;
    // The hero's decision is made from a copy of the blind post, which already carries the hero's
    // name and isHero flag. It then gets its own type and id, so that it stands as a separate
    // action at index 2.
    builder.hand().actions.push_back(builder.hand().actions[0]);
    builder.hand().actions[2].type = ActionType::fold;
    builder.hand().actions[2].id = Uuid::random();
    const auto spot = StrategySpotBuilder::buildPreflopSpot("leak", builder.hand(), decisionAt(builder, 2));
    ASSERT_TRUE(spot);
    ASSERT_EQ(spot->spotType(), StrategySpot::SpotType::tournamentPreflop);
    // The tournament variant is chosen even when there is no tournament context to put in it.
    EXPECT_FALSE(spot->tournamentSpot()->tournamentContext);
    const auto& preflop = *spot->preflop();
    EXPECT_FALSE(preflop.heroStackBB);
    EXPECT_FALSE(preflop.effectiveStackBB);
    EXPECT_FALSE(preflop.openRaiseAmountBB);
    for (const auto& snapshot : preflop.actionsBeforeDecision) EXPECT_FALSE(snapshot.amountBB);
    EXPECT_EQ(preflop.players, GradingPlayers::headsUp);
    // Without hole cards on the hand, the evidence spot's cards are used.
    auto decision = decisionAt(builder, 2);
    decision.evidenceSpot.heroCards = cards({"9s", "9d"});
    EXPECT_EQ(StrategySpotBuilder::buildPreflopSpot("leak", builder.hand(), decision)->preflop()->heroCards,
              cards({"9s", "9d"}));

    auto cashAnte = sixHanded();
    // The ante is an action like the others: it takes index 2 and moves the hero's fold to 3.
    cashAnte.act("UTGPlayer", ActionType::postAnte, 0.1).act("Hero", ActionType::fold);
    EXPECT_EQ(StrategySpotBuilder::buildPreflopSpot("leak", cashAnte.hand(), decisionAt(cashAnte, 3))->preflop()->hasAnte,
              true);
}

TEST(StrategySpotBuilderTests, PlayersClassFromListedPlayers) {
    // Six and seven lie on either side of the step from short-handed to full ring. All players but
    // the hero share one position, so the class has to come from how many are listed.
    for (const auto& [count, expected] : std::vector<std::pair<int, GradingPlayers>>{
             {2, GradingPlayers::headsUp}, {6, GradingPlayers::shortHanded}, {7, GradingPlayers::fullRing}}) {
        HandBuilder builder;
        for (int i = 0; i < count - 1; ++i) builder.player("P" + std::to_string(i), Position::utg, 100);
        // No blinds are posted here, so the hero's fold is at index 0 with nothing before it.
        builder.player("Hero", Position::btn, 100).act("Hero", ActionType::fold);
        EXPECT_EQ(StrategySpotBuilder::buildPreflopSpot("leak", builder.hand(), decisionAt(builder, 0))->preflop()->players,
                  expected);
    }
}

TEST(StrategySpotBuilderTests, PostflopSpot) {
    auto builder = sixHanded();
    builder.act("UTGPlayer", ActionType::fold).act("HJPlayer", ActionType::fold).act("Hero", ActionType::raise, 2.5)
        .act("BTNPlayer", ActionType::fold).act("SBPlayer", ActionType::fold).act("BBPlayer", ActionType::call, 1.5)
        .act("BBPlayer", ActionType::check, std::nullopt, Street::flop)
        .act("Hero", ActionType::bet, 2, Street::flop);
    // Index 9 is the hero's flop bet, after two blinds, six preflop actions and the big blind's
    // check.
    auto decision = decisionAt(builder, 9, Street::flop, DecisionOpportunityKind::cbetOpportunity);
    decision.evidenceSpot.boardCards = cards({"Kd", "7s", "2c"});
    const auto spot = StrategySpotBuilder::buildPostflopSpot("cbet.cbet_too_often", builder.hand(), decision);
    const auto& postflop = std::get<PostflopSpot>(spot.value);
    // The pot holds what went in before index 9: 0.5 + 1 + 2.5 + 1.5 = 5.5. The hero's own bet of
    // 2 is left out.
    EXPECT_EQ(postflop.potBeforeDecisionBB, 5.5);
    // The big blind checked, so there is no bet for the hero to answer.
    EXPECT_FALSE(postflop.villainPressure);
    EXPECT_EQ(postflop.effectiveStackBB, 40); // against the deepest other stack
    EXPECT_EQ(postflop.boardCards.size(), 3u);
    EXPECT_EQ(postflop.actionsBeforeDecision.size(), 9u);
    // A pot given on the evidence spot wins over the 5.5 summed from the actions.
    decision.evidenceSpot.potBeforeDecisionBB = 7;
    EXPECT_EQ(std::get<PostflopSpot>(StrategySpotBuilder::buildPostflopSpot("x", builder.hand(), decision).value)
                  .potBeforeDecisionBB,
              7);
}

} // namespace
} // namespace oxa
