/*
 * Checks that spot contexts can be encoded to bytes, decoded and looked up again without changing
 * the summary made from them. Each decision pairs a hero action id and a digest of its spot with
 * an optional context; find() later answers for a spot only when both still match. The hands come
 * from HandBuilder and the contexts from SpotContextBuilder, so the round trip runs on real tags.
 */
#include "application/analysis/SpotContextSummary.h"
#include "application/spot/KeptSpotContexts.h"
#include "application/spot/SpotContextBuilder.h"

#include "application/spot/HandBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using testing::cards;
using testing::HandBuilder;

// Only the tags a summary counts survive the coding.
SpotContext counted(SpotContext context) {
    // Resets what the decoded contexts do not carry, so the rest can be compared with one equality
    // check.
    context.handID = Uuid();
    context.decisionPointIndex = 0;
    context.street = Street::unknown;
    context.heroPosition = Position::unknown;
    return context;
}

TEST(KeptSpotContextsTests, DecisionsComeBackWithTheTagsASummaryCounts) {
    HandBuilder builder(GameFormat::tournament);
    builder.player("SB", Position::sb, 30).player("BB", Position::bb, 100).player("Hero", Position::btn, 100);
    builder.blinds("SB", "BB").act("Hero", ActionType::raise, 2.5).act("SB", ActionType::call, 2.5)
        .act("BB", ActionType::fold).act("SB", ActionType::bet, 3, Street::flop).act("Hero", ActionType::raise, 9, Street::flop);
    // Index 6 is the hero's flop raise: two posts, three more preflop actions and the small
    // blind's bet come before it.
    auto flop = builder.spotAt(6);
    flop.boardCards = cards({"Kh", "7d", "2c"});
    const auto preflopContext = SpotContextBuilder::build(builder.hand(), builder.spotAt(2));
    const auto flopContext = SpotContextBuilder::build(builder.hand(), flop);
    ASSERT_TRUE(preflopContext && flopContext);
    // Makes sure the sample holds the optional board and tournament tags; without them the round
    // trip would not exercise those.
    ASSERT_TRUE(flopContext->boardTexture && flopContext->tournamentStackBucket);

    // A hero action id that is not in the hand stands for a decision that did not resolve. It is
    // kept with an empty context, which differs from not being kept at all.
    auto foreign = builder.spotAt(2);
    foreign.heroActionId = Uuid::random();
    const std::vector<KeptSpotContexts::Decision> decisions{
        {builder.spotAt(2).heroActionId, KeptSpotContexts::spotDigest(builder.spotAt(2)), preflopContext},
        {flop.heroActionId, KeptSpotContexts::spotDigest(flop), flopContext},
        {flop.heroActionId, KeptSpotContexts::spotDigest(flop), flopContext}, // kept once
        {foreign.heroActionId, KeptSpotContexts::spotDigest(foreign), std::nullopt},
    };
    const auto decoded = KeptSpotContexts::decode(KeptSpotContexts::encode(decisions));
    // Four decisions go in and three come out, in their order, since the repeated flop decision is
    // dropped.
    ASSERT_EQ(decoded.size(), 3u);
    EXPECT_EQ(decoded[0].context, counted(*preflopContext));
    EXPECT_EQ(decoded[1].context, counted(*flopContext));
    EXPECT_EQ(decoded[2].context, std::nullopt);
    EXPECT_EQ(SpotContextSummary::make({*decoded[0].context, *decoded[1].context}),
              SpotContextSummary::make({*preflopContext, *flopContext}));
    // An empty list still encodes to something, because decoding an empty string is refused in the
    // next test.
    EXPECT_TRUE(KeptSpotContexts::decode(KeptSpotContexts::encode({})).empty());

    // A spot is answered for only by its own hero action with the same fields the builder reads;
    // the kind, hero position and cards are not read.
    EXPECT_EQ(KeptSpotContexts::find(decoded, flop), &decoded[1]);
    auto otherKind = flop.withKind(DecisionOpportunityKind::passivePreflopEntry);
    otherKind.heroCards = cards({"Ah", "Ad"});
    EXPECT_EQ(KeptSpotContexts::find(decoded, otherKind), &decoded[1]);
    // Each variant from here on changes one thing, such as a single board card, so every compared
    // field is shown to matter by itself.
    auto otherBoard = flop;
    otherBoard.boardCards = cards({"Kh", "7d", "3c"});
    auto otherPot = flop;
    otherPot.potBeforeDecisionBB = 4.5;
    auto otherPressure = flop;
    otherPressure.villainPressure = LeakVillainPressure{Uuid::random(), "SB", ActionType::bet, 3, 5};
    auto otherAction = flop;
    otherAction.heroActionId = Uuid::random();
    for (const auto& spot : {otherBoard, otherPot, otherPressure, otherAction})
        EXPECT_EQ(KeptSpotContexts::find(decoded, spot), nullptr);
}

TEST(KeptSpotContextsTests, DamagedBytesAreRefused) {
    HandBuilder builder;
    builder.player("SB", Position::sb, 100).player("BB", Position::bb, 100).player("Hero", Position::btn, 100);
    builder.blinds("SB", "BB").act("Hero", ActionType::raise, 2.5);
    const auto spot = builder.spotAt(2);
    const std::string bytes = KeptSpotContexts::encode(
        {{spot.heroActionId, KeptSpotContexts::spotDigest(spot), SpotContextBuilder::build(builder.hand(), spot)}});
    // One missing byte at the end is enough to be refused, so a cut-off record is not read as a
    // shorter one.
    std::string shortened = bytes.substr(0, bytes.size() - 1);
    std::string badFlag = bytes;
    // The offsets used here are tied to the byte layout; a change to the coding means choosing
    // them anew.
    badFlag[24] = '\x07';
    std::string badTag = bytes;
    badTag[25] = '\x40';
    std::string otherTag = bytes;
    // Turns 1 into 2 and anything else into 1, so the byte is sure to differ from the original
    // while remaining a small value.
    otherTag[26] = static_cast<char>(otherTag[26] == '\1' ? '\2' : '\1');
    for (const std::string& damaged : {std::string(), shortened, badFlag, badTag, otherTag})
        EXPECT_THROW(KeptSpotContexts::decode(damaged), std::runtime_error);
}

} // namespace
} // namespace oxa
