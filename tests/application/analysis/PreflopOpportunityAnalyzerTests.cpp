/*
 * Builds short preflop hands with the shared hand builder, runs the analyzer over them and checks
 * the one opportunity that comes back. The facts sit in the opportunity's preflop context, while
 * its decision holds the kind, the index of the hero's action and the evidence with the villain's
 * pressure. Expected action ids are looked up in the built hand through indices taken from the
 * builder's last() right after an action is added, because a later action moves that value on.
 */
#include "application/analysis/PreflopOpportunityAnalyzer.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;
using K = DecisionOpportunityKind;

// Returns the first opportunity by value, so callers may pass a temporary hand. A wrong count is
// reported without stopping, so two opportunities still yield the first, while an empty result
// makes at(0) throw and ends the test there.
LeakOpportunity only(const ParsedHand& hand) {
    const auto found = PreflopOpportunityAnalyzer{}.opportunities(hand);
    EXPECT_EQ(found.size(), 1u);
    return found.at(0);
}

// Five folds hand the pot to the hero in the big blind, who never acts. The opportunity must still
// be reported, so that the hand is counted, but with neither a decision nor a spot context.
TEST(PreflopOpportunityAnalyzer, WalkGivesOneOpportunityWithoutDecision) {
    auto builder = sixMax(Position::bb);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
    const auto opportunity = only(builder.hand());
    EXPECT_EQ(opportunity.category, LeakOpportunityCategory::preflop);
    EXPECT_EQ(opportunity.handId, builder.hand().id);
    EXPECT_EQ(opportunity.heroPosition, Position::bb);
    EXPECT_FALSE(opportunity.decision);
    EXPECT_FALSE(opportunity.spotContext);
    const auto context = opportunity.preflopContext();
    ASSERT_TRUE(context);
    // Folds do not open a pot, so this is the one preflop flag that holds in a walk; the flags
    // about facing, entering or opening stay false and the open raiser stays unset.
    EXPECT_TRUE(context->unopenedBeforeHero);
    EXPECT_FALSE(context->heroEnteredPot);
    EXPECT_FALSE(context->heroFacingOpen);
    EXPECT_FALSE(context->heroFacingOpenNoAllIn);
    EXPECT_FALSE(context->heroFacingAllIn);
    EXPECT_FALSE(context->hasInterveningVoluntaryActionAfterOpenBeforeHero);
    EXPECT_FALSE(context->openRaiseWasFirstVoluntaryAction);
    EXPECT_FALSE(context->heroOpenedPot);
    EXPECT_FALSE(context->openRaiserPosition);
    EXPECT_FALSE(context->openRaiserActionType);
    EXPECT_FALSE(context->threeBetResponse);
}

// The hero's raise comes after two folds, so it is both the first voluntary action and the open.
// The open raiser fields therefore describe the hero, and facing an open stays false.
TEST(PreflopOpportunityAnalyzer, HeroOpensFirstIn) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 3);
    const auto opportunity = only(builder.hand());
    const auto context = *opportunity.preflopContext();
    EXPECT_TRUE(context.heroOpenedPot);
    EXPECT_TRUE(context.unopenedBeforeHero);
    EXPECT_TRUE(context.heroEnteredPot);
    EXPECT_TRUE(context.openRaiseWasFirstVoluntaryAction);
    EXPECT_FALSE(context.heroFacingOpen);
    EXPECT_EQ(context.openRaiserPosition, Position::co);
    EXPECT_EQ(context.openRaiserActionType, A::raise);
    ASSERT_TRUE(opportunity.decision);
    EXPECT_EQ(opportunity.decision->kind(), K::unopenedEntry);
    // Indices count from zero over the whole action list. The two folds take 2 and 3 because two
    // entries precede them, which puts the hero's raise at 4.
    EXPECT_EQ(opportunity.decision->decisionPointIndex, 4);
    // Pressure needs an earlier villain raise or shove, and this hand has none; the board is empty
    // because the decision is preflop.
    EXPECT_FALSE(opportunity.decision->evidenceSpot.villainPressure);
    EXPECT_TRUE(opportunity.decision->evidenceSpot.boardCards.empty());
    EXPECT_TRUE(opportunity.spotContext);
}

// Each row: the preflop actions before the hero (or the hero's own), what the hero does, and
// the facts and kind expected.
struct FacingCase {
    const char* name;
    // Tuple order is player name, action, amount and all-in flag, the same order in which the loop
    // hands them to pre().
    std::vector<std::tuple<const char*, A, std::optional<double>, bool>> before;
    A heroAction;
    // The rows fill these flags by position, so a new or moved flag has to be changed in each row
    // too; swapped bools would still compile.
    bool entered, unopened, facing, facingNoAllIn, facingAllIn, intervening, openedPot, openFirstVoluntary;
    K kind;
    // Left empty when no villain pressure is expected, which the loop then checks as well.
    std::optional<size_t> villainBeforeIndex; // which row of `before` is the villain action
};

TEST(PreflopOpportunityAnalyzer, FactsAndKindOfTheHeroFirstDecision) {
    const std::optional<double> none;
    // A limp makes the pot no longer unopened, yet the kind stays unopenedEntry until somebody
    // raises or shoves. After a raise and a shove the kind turns to facingAllIn, but the villain
    // action is still row 0, the open. An all-in flag on a raise counts as a shove, while the same
    // flag on a call without a raise does not.
    const std::vector<FacingCase> cases = {
        {"limp first in", {{"Utg", A::fold, none, false}}, A::call, true, true, false, false, false, false, false,
         false, K::unopenedEntry, std::nullopt},
        {"limp then hero raises", {{"Utg", A::call, 1.0, false}}, A::raise, true, false, false, false, false, false,
         false, false, K::unopenedEntry, std::nullopt},
        {"raise then hero folds", {{"Utg", A::raise, 3.0, false}}, A::fold, false, false, true, true, false, false,
         false, true, K::facingOpen, 0},
        {"raise, call, hero", {{"Utg", A::raise, 3.0, false}, {"Hj", A::call, 3.0, false}}, A::call, true, false,
         true, true, false, true, false, true, K::facingOpen, 0},
        {"raise, three-bet, hero", {{"Utg", A::raise, 3.0, false}, {"Hj", A::raise, 9.0, false}}, A::fold, false,
         false, true, true, false, true, false, true, K::facingOpen, 0},
        {"all-in open", {{"Utg", A::allIn, 100.0, false}}, A::fold, false, false, true, false, true, false, false,
         true, K::facingAllIn, 0},
        {"raise then another all-in", {{"Utg", A::raise, 3.0, false}, {"Hj", A::allIn, 100.0, false}}, A::fold,
         false, false, true, false, true, true, false, true, K::facingAllIn, 0},
        {"raise flagged all-in", {{"Utg", A::raise, 100.0, true}}, A::fold, false, false, true, false, true, false,
         false, true, K::facingAllIn, 0},
        {"call flagged all-in, no raise", {{"Utg", A::call, 1.0, true}}, A::fold, false, false, false, false, false,
         false, false, false, K::unopenedEntry, std::nullopt},
    };
    // A fresh builder per row keeps actions from leaking between cases, and the trace puts the
    // row's name into a failure message.
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto builder = sixMax(Position::btn);
        std::vector<int64_t> indices;
        for (const auto& [name, type, amount, allIn] : c.before) {
            builder.pre(name, type, amount, allIn);
            // Row numbers in `before` differ from positions in the hand, which also holds earlier
            // entries, so the real index is noted as each action is added.
            indices.push_back(builder.last());
        }
        // A fold carries no amount. The call and raise rows share the figure 9, since the
        // expectations concern the actions before the hero and the type of his own action.
        builder.pre("Hero", c.heroAction, c.heroAction == A::fold ? std::nullopt : std::optional<double>(9));
        const auto opportunity = only(builder.hand());
        const auto context = *opportunity.preflopContext();
        // Entering and opening are separate facts: a first-in limp gives entered true and
        // openedPot false.
        EXPECT_EQ(context.heroEnteredPot, c.entered);
        EXPECT_EQ(context.unopenedBeforeHero, c.unopened);
        EXPECT_EQ(context.heroFacingOpen, c.facing);
        EXPECT_EQ(context.heroFacingOpenNoAllIn, c.facingNoAllIn);
        EXPECT_EQ(context.heroFacingAllIn, c.facingAllIn);
        EXPECT_EQ(context.hasInterveningVoluntaryActionAfterOpenBeforeHero, c.intervening);
        EXPECT_EQ(context.heroOpenedPot, c.openedPot);
        EXPECT_EQ(context.openRaiseWasFirstVoluntaryAction, c.openFirstVoluntary);
        ASSERT_TRUE(opportunity.decision);
        EXPECT_EQ(opportunity.decision->kind(), c.kind);
        const auto& pressure = opportunity.decision->evidenceSpot.villainPressure;
        if (c.villainBeforeIndex) {
            ASSERT_TRUE(pressure);
            // Translates the row to the built action. For "raise, three-bet, hero" the value 0
            // picks indices[0], Utg's raise to 3, and not Hj's 9.
            const HandAction& villain = builder.hand().actions[static_cast<size_t>(indices[*c.villainBeforeIndex])];
            EXPECT_EQ(pressure->actionId, villain.id);
            // The amount in big blinds can be compared with the raw amount because the default
            // table gives both the same scale.
            EXPECT_EQ(pressure->amountBB, villain.amount);
        } else {
            EXPECT_FALSE(pressure);
        }
    }
}

// Checking the big blind is a decision but not an entry into the pot, so heroEnteredPot stays
// false. The limps make unopenedBeforeHero false, and without a raise the kind is still
// unopenedEntry.
TEST(PreflopOpportunityAnalyzer, BigBlindCheckingAfterLimpsIsUnopenedEntry) {
    auto builder = sixMax(Position::bb);
    builder.pre("Utg", A::call, 1).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::call, 1).pre("Sb", A::call, 0.5);
    builder.pre("Hero", A::check);
    const auto opportunity = only(builder.hand());
    EXPECT_FALSE(opportunity.preflopContext()->heroEnteredPot);
    EXPECT_FALSE(opportunity.preflopContext()->unopenedBeforeHero);
    EXPECT_EQ(opportunity.decision->kind(), K::unopenedEntry);
}

// A forced post is not a voluntary action, even when it takes the player's whole stack. The hero's
// raise must count as an open into an unopened pot rather than as an answer to an all-in.
TEST(PreflopOpportunityAnalyzer, BigBlindPostedAllInIsNoAllInBeforeHero) {
    testing::AnalysisHandBuilder builder;
    // The seats are set by hand instead of through sixMax because the big blind needs a stack of 1
    // and a post that carries the all-in flag.
    builder.seat("Hero", Position::btn).seat("Sb", Position::sb).seat("Bb", Position::bb, 1);
    builder.pre("Sb", A::postSmallBlind, 0.5).pre("Bb", A::postBigBlind, 1, true);
    builder.pre("Hero", A::raise, 3);
    // The context is copied out here, since the opportunity it comes from is a temporary that ends
    // with this statement.
    const auto context = *only(builder.hand()).preflopContext();
    EXPECT_TRUE(context.unopenedBeforeHero);
    EXPECT_FALSE(context.heroFacingAllIn);
    EXPECT_TRUE(context.heroOpenedPot);
}

// With two players there is no button seat in the builder, and the small blind acts first before
// the flop. The three hands cover an open from that seat, a limp and a raise.
TEST(PreflopOpportunityAnalyzer, HeadsUpBlinds) {
    // Seats the hero in the given blind and "Villain" in the other, then posts the blinds. The
    // builder is returned by value so that each block adds to its own hand.
    auto headsUp = [](Position hero) {
        testing::AnalysisHandBuilder builder;
        builder.seat(hero == Position::sb ? "Hero" : "Villain", Position::sb)
            .seat(hero == Position::bb ? "Hero" : "Villain", Position::bb)
            .blinds();
        return builder;
    };
    {
        auto builder = headsUp(Position::sb);
        builder.pre("Hero", A::raise, 3);
        EXPECT_TRUE(only(builder.hand()).preflopContext()->heroOpenedPot);
    }
    {
        auto builder = headsUp(Position::bb);
        // Completing for 0.5 is a limp: it ends the unopened state but names no open raiser.
        builder.pre("Villain", A::call, 0.5).pre("Hero", A::check);
        const auto opportunity = only(builder.hand());
        EXPECT_FALSE(opportunity.preflopContext()->unopenedBeforeHero);
        EXPECT_FALSE(opportunity.preflopContext()->openRaiserPosition);
        EXPECT_EQ(opportunity.decision->kind(), K::unopenedEntry);
    }
    {
        auto builder = headsUp(Position::bb);
        // The hero adds 2 to the 1 already posted, which matches the raise to 3.
        builder.pre("Villain", A::raise, 3).pre("Hero", A::call, 2);
        EXPECT_EQ(only(builder.hand()).decision->kind(), K::facingOpen);
    }
}

// When the hero acts twice, the main decision stays the open, and the answer to the three-bet is
// stored apart in threeBetResponse. One hand thus still gives one opportunity.
TEST(PreflopOpportunityAnalyzer, OpenThreeBetAndCallGivesTheThreeBetResponse) {
    auto builder = sixMax(Position::co);
    builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Hero", A::raise, 3);
    // Taken now because last() moves with the next action; the same holds for the three-bet's
    // index below.
    const int64_t openIndex = builder.last();
    builder.pre("Btn", A::raise, 9);
    const int64_t threeBetIndex = builder.last();
    // The call adds 6 to the 3 already in, matching the three-bet to 9. It is the last action, so
    // builder.last() later names this response.
    builder.pre("Sb", A::fold).pre("Bb", A::fold).pre("Hero", A::call, 6);
    const auto opportunity = only(builder.hand());
    EXPECT_EQ(opportunity.decision->decisionPointIndex, openIndex);
    EXPECT_EQ(opportunity.decision->kind(), K::unopenedEntry);
    const auto context = *opportunity.preflopContext();
    const auto& response = context.threeBetResponse;
    ASSERT_TRUE(response);
    EXPECT_EQ(response->decisionPointIndex, builder.last());
    EXPECT_EQ(response->kind(), K::facingThreeBetAfterOpen);
    ASSERT_TRUE(response->evidenceSpot.villainPressure);
    // The pressure on the response must point to the button's three-bet, not to the hero's own
    // open; comparing ids settles which action it is.
    EXPECT_EQ(response->evidenceSpot.villainPressure->actionId,
              builder.hand().actions[static_cast<size_t>(threeBetIndex)].id);
}

// The facing flags come from the order and type of actions, so they survive a big blind of zero.
// Values expressed in big blinds would need a division by zero and are left empty instead, while
// the pressure itself is still present.
TEST(PreflopOpportunityAnalyzer, ZeroBigBlindLeavesFlagsButDropsBigBlindValues) {
    auto builder = sixMax(Position::co, 0);
    builder.pre("Utg", A::raise, 3).pre("Hj", A::fold).pre("Hero", A::fold);
    const auto opportunity = only(builder.hand());
    EXPECT_TRUE(opportunity.preflopContext()->heroFacingOpenNoAllIn);
    const auto& spot = opportunity.decision->evidenceSpot;
    EXPECT_FALSE(spot.potBeforeDecisionBB);
    ASSERT_TRUE(spot.villainPressure);
    EXPECT_FALSE(spot.villainPressure->amountBB);
    EXPECT_FALSE(spot.villainPressure->potBeforeActionBB);
}

} // namespace
} // namespace oxa
