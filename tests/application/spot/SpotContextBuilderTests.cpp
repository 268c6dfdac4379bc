/*
 * Checks how a decision in a parsed hand is turned into tags: board texture, preflop bucket, pot
 * type, roles, pressure and stack depth. HandBuilder lays out the actions, and the index given to
 * spotAt() or make() selects the hero's decision. The actions before that index describe what the
 * hero faced. Input that does not fit, such as too few board cards, an index outside the hand or a
 * spot of another hand, gives an empty result.
 */
#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContextBuilder.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cards;
using testing::HandBuilder;

TEST(SpotContextBuilderTests, BoardTextures) {
    struct Case {
        std::vector<Card> board;
        std::string label;
    };
    // Two neighbouring ranks do not make a board connected by themselves: 6 5 2 is connected, but
    // Q J 2 and A 5 4 are not. A ten already counts as broadway. A paired board is named by its
    // pair and says nothing about connectivity. The last row has one card of unknown suit and
    // three known ones, and still gets a full label.
    const std::vector<Case> cases{
        {cards({"Kh", "7d", "2c"}), "Dry broadway-high rainbow disconnected"},
        {cards({"9h", "8h", "7c"}), "Wet low-card two-tone connected"},
        {cards({"Th", "8d", "4c"}), "Neutral broadway-high rainbow semi-connected"},
        {cards({"Ah", "5d", "4c"}), "Dry ace-high rainbow disconnected"},
        {cards({"Kh", "Kd", "5c"}), "Neutral paired broadway-high rainbow"},
        {cards({"Kh", "9d", "5c", "2s"}), "Neutral broadway-high rainbow semi-connected"},
        {cards({"6h", "5d", "2c"}), "Wet low-card rainbow connected"},
        {cards({"Qh", "Jd", "2c"}), "Dry broadway-high rainbow disconnected"},
        {cards({"Qh", "7h", "2h"}), "Wet broadway-high monotone disconnected"},
        {{Card{Rank::king, Suit::hearts}, Card{Rank::seven, Suit::unknown}, Card{Rank::two, Suit::clubs},
          Card{Rank::nine, Suit::spades}},
         "Dry broadway-high rainbow disconnected"},
    };
    for (const auto& c : cases) {
        const auto texture = SpotContextBuilder::boardTexture(c.board);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->label(), c.label);
    }
    // Fewer than three cards is not a flop, so there is no texture at all, not one made of unknown
    // tags.
    EXPECT_FALSE(SpotContextBuilder::boardTexture(cards({"Kh", "7d"})));
    EXPECT_FALSE(SpotContextBuilder::boardTexture({}));
    // Unknown tags and the unpaired tag add no words. The phrase must then be empty as well,
    // without a lone "boards" at the end.
    const BoardTexture silent{BoardWetnessTag::unknown, BoardPairingTag::unpaired, BoardSuitTextureTag::unknown,
                              BoardHighCardTag::unknown, BoardConnectivityTag::unknown};
    EXPECT_EQ(silent.label(), "");
    EXPECT_EQ(silent.phrase(), "");
    EXPECT_EQ(SpotContextBuilder::boardTexture(cards({"Kh", "7d", "2c"}))->phrase(),
              "dry broadway-high rainbow disconnected boards");
}

TEST(SpotContextBuilderTests, PreflopDecisionContexts) {
    HandBuilder builder;
    builder.player("SB", Position::sb, 100).player("BB", Position::bb, 100).player("V", Position::utg, 100)
        .player("L", Position::hj, 100).player("Hero", Position::co, 100);
    // The actions are the posts at 0 and 1, the limp at 2, the raise at 3 and the hero's call at
    // 4. The limp before the raise must not hide the raise or be taken for the open.
    builder.blinds("SB", "BB").act("L", ActionType::call, 1).act("V", ActionType::raise, 3).act("Hero", ActionType::call, 3);
    const auto context = PreflopDecisionContext::make(builder.hand(), 4);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->bucket, PreflopDecisionContextBucket::facingRaise);
    EXPECT_EQ(context->openRaiserName, "V");
    EXPECT_EQ(context->openRaiserPosition, Position::utg);
    EXPECT_EQ(context->openRaiseAmountBB, 3);
    EXPECT_FALSE(PreflopDecisionContext::make(builder.hand(), 3)); // not the hero's action
    // The hand has five actions, so 5 is the first index past the end; this and -1 give an empty
    // result instead of an out-of-range read.
    EXPECT_FALSE(PreflopDecisionContext::make(builder.hand(), 5));
    EXPECT_FALSE(PreflopDecisionContext::make(builder.hand(), -1));

    HandBuilder own;
    own.player("SB", Position::sb, 100).player("BB", Position::bb, 100).player("Hero", Position::btn, 100);
    // The one raise before the hero's second action is the hero's own, so it does not count as
    // facing a raise and the bucket is other.
    own.blinds("SB", "BB").act("Hero", ActionType::raise, 3).act("SB", ActionType::fold).act("BB", ActionType::check)
        .act("Hero", ActionType::fold);
    EXPECT_EQ(PreflopDecisionContext::make(own.hand(), 5)->bucket, PreflopDecisionContextBucket::other);

    EXPECT_EQ(preflopDecisionContextBucketFromRaw("Facing Raise"), PreflopDecisionContextBucket::facingRaise);
    // The raw text has a space and capitals and is matched exactly, so neither another case nor
    // the enumerator's spelling is accepted.
    EXPECT_EQ(preflopDecisionContextBucketFromRaw("facing raise"), std::nullopt);
    EXPECT_EQ(preflopDecisionContextBucketFromRaw("FacingRaise"), std::nullopt);
}

TEST(SpotContextBuilderTests, ButtonRaisesFirstIn) {
    HandBuilder builder;
    builder.player("SB", Position::sb, 100).player("BB", Position::bb, 100).player("Hero", Position::btn, 100);
    builder.blinds("SB", "BB").act("Hero", ActionType::raise, 2.5);
    const auto context = SpotContextBuilder::build(builder.hand(), builder.spotAt(2));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->potType, PotTypeTag::unopenedPreflop);
    // Raising first in makes the hero a bettor; the first-in role is left to folds and limps.
    EXPECT_EQ(context->heroRole, HeroRoleTag::bettor);
    EXPECT_EQ(context->aggressionRole, AggressionRoleTag::aggressor);
    EXPECT_EQ(context->pressure, PressureTag::none);
    EXPECT_EQ(context->positionRole, PositionRoleTag::latePosition);
    EXPECT_EQ(context->betSizeBucket, BetSizeBucket::overbet); // 2.5 into 1.5
    EXPECT_FALSE(context->boardTexture);
    EXPECT_EQ(context->tableShape, TableShapeTag::multiway);
    EXPECT_EQ(context->effectiveStackBucket, StackDepthBucket::medium);
    // A cash hand has a stack depth but no tournament bucket.
    EXPECT_FALSE(context->tournamentStackBucket);

    // A spot of another hand resolves to nothing.
    auto foreign = builder.spotAt(2);
    // The action id still matches here, so this shows that the hand id is checked too.
    foreign.handId = Uuid::random();
    EXPECT_FALSE(SpotContextBuilder::build(builder.hand(), foreign));

    const Json encoded = json::encode(*context);
    // JSON carries the tag's own name, not its label. "SRP" is the label of single-raised pots,
    // and decoding must reject it instead of falling back to unknown.
    EXPECT_EQ(encoded["potType"], "unopenedPreflop");
    EXPECT_EQ(json::decode<SpotContext>(encoded), *context);
    Json bad = encoded;
    bad["potType"] = "SRP";
    EXPECT_THROW(json::decode<SpotContext>(bad), JsonDecodingError);
}

TEST(SpotContextBuilderTests, FacingARaiseInPosition) {
    // With a big blind of 100 the stacks are chips and must be divided by it. The hero has 2400,
    // or 24bb, but the villain's 2000 is the smaller stack and sets the effective depth.
    HandBuilder builder(GameFormat::tournament, 100);
    builder.player("SB", Position::sb, 2000).player("BB", Position::bb, 2000).player("V", Position::mp, 2000)
        .player("Hero", Position::co, 2400);
    builder.blinds("SB", "BB").act("V", ActionType::raise, 250).act("Hero", ActionType::call, 250);
    const auto context = SpotContextBuilder::build(builder.hand(), builder.spotAt(3, DecisionOpportunityKind::facingOpen));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->pressure, PressureTag::facingRaise);
    EXPECT_EQ(context->heroRole, HeroRoleTag::facingPressure);
    EXPECT_EQ(context->aggressionRole, AggressionRoleTag::defender);
    EXPECT_EQ(context->potType, PotTypeTag::singleRaisedPot);
    // The cutoff acts after the raiser in middle position, hence in position.
    EXPECT_EQ(context->positionRole, PositionRoleTag::inPosition);
    EXPECT_EQ(context->effectiveStackBucket, StackDepthBucket::shortStack); // 20bb
    EXPECT_EQ(context->tournamentStackBucket, TournamentStackBucket::shortStack);
    // The raw text is "short" while the enumerator is shortStack, because short is a reserved word
    // in C++. Stored text and code names therefore differ for this value.
    EXPECT_EQ(stackDepthBucketFromRaw("short"), StackDepthBucket::shortStack);
    EXPECT_EQ(phrase(TournamentStackBucket::shortStack), "short tournament stacks");
}

} // namespace
} // namespace oxa
