/*
 * Reduces lists of spot contexts to a summary and checks the value it picks for each dimension,
 * the wording made from those values and equality. A dimension's dominant value is its most
 * frequent one, with ties settled by the case name. Optional dimensions are counted over the
 * contexts that have them, and phrases() then joins the dominant values in a fixed order.
 */
#include "application/analysis/SpotContextSummary.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Fills the tags the tests rely on and leaves the optional board, SPR, bet size and stack buckets
// unset, so a test adds just the one it is about.
SpotContext context(PotTypeTag potType = PotTypeTag::singleRaisedPot) {
    SpotContext result;
    result.handID = Uuid::random();
    result.potType = potType;
    result.tableShape = TableShapeTag::headsUp;
    result.heroRole = HeroRoleTag::firstIn;
    result.positionRole = PositionRoleTag::inPosition;
    result.pressure = PressureTag::facingBet;
    result.aggressionRole = AggressionRoleTag::none;
    return result;
}

// Without contexts there is nothing to be dominant, so the result is empty rather than a summary
// with a sample size of zero.
TEST(SpotContextSummary, EmptyListGivesNoSummary) { EXPECT_FALSE(SpotContextSummary::make({})); }

TEST(SpotContextSummary, OneContextGivesItsOwnValues) {
    SpotContext only = context();
    only.sprBucket = SPRBucket::low;
    only.boardTexture = BoardTexture{BoardWetnessTag::dry, BoardPairingTag::unpaired, BoardSuitTextureTag::rainbow,
                                     BoardHighCardTag::aceHigh, BoardConnectivityTag::disconnected};
    const auto summary = SpotContextSummary::make({only});
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->sampleSize, 1);
    EXPECT_EQ(summary->dominantPotType, PotTypeTag::singleRaisedPot);
    EXPECT_EQ(summary->dominantTableShape, TableShapeTag::headsUp);
    EXPECT_EQ(summary->dominantPressure, PressureTag::facingBet);
    EXPECT_EQ(summary->dominantBoardTexture, only.boardTexture);
    EXPECT_EQ(summary->dominantSPRBucket, SPRBucket::low);
    // Buckets the context lacks stay empty in the summary and are not replaced by a default.
    EXPECT_FALSE(summary->dominantBetSizeBucket);
    EXPECT_FALSE(summary->dominantEffectiveStackBucket);
    EXPECT_FALSE(summary->dominantTournamentStackBucket);
}

// The tie rule makes the result independent of list order and of the enum's declaration order.
// Changing the name of a case can therefore change which value wins a tie.
TEST(SpotContextSummary, TiesGoToTheSmallerCaseName) {
    using P = PotTypeTag;
    // Two against two: "singleRaisedPot" sorts before "threeBetPot" and wins, although threeBetPot
    // comes first in the list.
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<P>{P::threeBetPot, P::singleRaisedPot, P::threeBetPot,
                                                          P::singleRaisedPot}),
              P::singleRaisedPot);
    // At three each "limpedPot" sorts before "unknown". In the next check unknown leads two to one
    // and wins, so it is counted like other values and the name matters just for ties.
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<P>{P::unknown, P::limpedPot, P::unknown, P::limpedPot,
                                                          P::unknown, P::limpedPot}),
              P::limpedPot);
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<P>{P::unknown, P::unknown, P::limpedPot}), P::unknown);
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<HeroRoleTag>{HeroRoleTag::caller, HeroRoleTag::bettor}),
              HeroRoleTag::bettor);
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<StackDepthBucket>{StackDepthBucket::shortStack,
                                                                         StackDepthBucket::medium}),
              StackDepthBucket::medium); // "medium" sorts before "short"
    EXPECT_FALSE(SpotContextSummary::dominant(std::vector<PressureTag>{}));

    const BoardTexture dryAce{BoardWetnessTag::dry, BoardPairingTag::unpaired, BoardSuitTextureTag::rainbow,
                              BoardHighCardTag::aceHigh, BoardConnectivityTag::disconnected};
    BoardTexture dryLow = dryAce;
    dryLow.highCard = BoardHighCardTag::low;
    BoardTexture wet = dryAce;
    wet.wetness = BoardWetnessTag::wet;
    // The three textures occur once each, and dryAce wins from the last place, so position in the
    // list does not decide. In the next check wet appears twice and beats it.
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<BoardTexture>{wet, dryLow, dryAce}), dryAce);
    EXPECT_EQ(SpotContextSummary::dominant(std::vector<BoardTexture>{dryAce, wet, wet}), wet);
}

// Absent values do not vote. One context in ten has an SPR bucket, and that single value becomes
// dominant instead of losing to nine blanks, while the sample size still counts all ten.
TEST(SpotContextSummary, OptionalDimensionsUseOnlyPresentValues) {
    std::vector<SpotContext> contexts(10, context());
    contexts[3].sprBucket = SPRBucket::high;
    const auto summary = SpotContextSummary::make(contexts);
    EXPECT_FALSE(summary->dominantBetSizeBucket);
    EXPECT_EQ(summary->dominantSPRBucket, SPRBucket::high);
    EXPECT_EQ(summary->sampleSize, 10);
}

// Starts from one real summary and changes its fields step by step, so each expected text shows
// what the latest changes add or remove.
TEST(SpotContextSummary, Phrases) {
    SpotContextSummary summary = *SpotContextSummary::make({context()});
    // Neither the table shape nor an aggression role of none shows up in the text, although both
    // are set.
    EXPECT_EQ(summary.phrases(), "single-raised pots, first-in decisions, in position, facing bets");

    // An unknown pot type still gives a phrase, "mixed pots", whereas a pressure of none gives
    // nothing and leaves no stray comma.
    summary.dominantPotType = PotTypeTag::unknown;
    summary.dominantPressure = PressureTag::none;
    summary.dominantAggressionRole = AggressionRoleTag::aggressor;
    // The spoken order differs from the field order: the high card is named before the suit
    // texture, giving "low-card monotone".
    summary.dominantBoardTexture = BoardTexture{BoardWetnessTag::wet, BoardPairingTag::paired, BoardSuitTextureTag::monotone,
                                                BoardHighCardTag::low, BoardConnectivityTag::connected};
    summary.dominantSPRBucket = SPRBucket::medium;
    summary.dominantEffectiveStackBucket = StackDepthBucket::deep;
    EXPECT_EQ(summary.phrases(), "mixed pots, first-in decisions, in position, wet paired low-card monotone connected "
                                 "boards, aggressor, medium SPR, deep stacks");

    // The effective stack bucket is still deep from the step above, yet "deep stacks" disappears:
    // a tournament stack bucket takes its place.
    summary.dominantTournamentStackBucket = TournamentStackBucket::shortStack;
    summary.dominantAggressionRole = AggressionRoleTag::none;
    summary.dominantBoardTexture = BoardTexture{}; // the empty label gives no phrase
    EXPECT_EQ(summary.phrases(), "mixed pots, first-in decisions, in position, medium SPR, short tournament stacks");

    EXPECT_EQ(SpotContextSummary{}.phrases(), "");
}

// The copy differs from the original in the sample size alone, so the inequality can come from
// nothing else.
TEST(SpotContextSummary, EqualityIncludesTheSampleSize) {
    const auto a = *SpotContextSummary::make({context()});
    auto b = a;
    EXPECT_EQ(a, b);
    b.sampleSize = 2;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace oxa
