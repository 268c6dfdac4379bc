/*
 * Compares whole drill explanations with their expected wording, one table row for each example of
 * a spot and a policy result. Small builders make the spots and results, and a single provider
 * turns each pair into a description of the situation followed by a sentence about the play. The
 * first part depends on the format or street, position, cards, and stack or pot; the second on the
 * reason codes and on how the plays are given.
 */
#include "application/drill/DrillExplanationProviding.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using enum ActionType;
using enum StrategyReasonCode;

const std::vector<Card> aceKing{{Rank::ace, Suit::spades}, {Rank::king, Suit::diamonds}};

// The stacks are optional because their absence changes the text: an effective stack is written as
// "at 85.0bb effective" and wins over the hero's 100, a hero stack alone as "with 100.0bb", and
// with neither the stack is left out.
StrategySpot preflopExample(bool tournament, Position hero, std::vector<Card> cards, std::optional<double> heroStack,
                            std::optional<double> effective, std::optional<Position> opener = std::nullopt) {
    PreflopStrategySpot spot;
    spot.heroPosition = hero;
    spot.heroCards = std::move(cards);
    spot.heroStackBB = heroStack;
    spot.effectiveStackBB = effective;
    spot.openRaiserPosition = opener;
    // The chosen wrapper decides whether the text opens with "Tournament preflop" or "Cash
    // preflop".
    if (tournament) return StrategySpot{TournamentPreflopSpot{spot, std::nullopt}};
    return StrategySpot{CashPreflopSpot{spot}};
}

StrategySpot postflopExample(Street street, Position hero, std::optional<double> pot) {
    PostflopSpot spot;
    spot.street = street;
    spot.heroPosition = hero;
    // A pot of 6.5 reads "with 6.5bb in the pot"; without one the text goes straight from the
    // position to the play.
    spot.potBeforeDecisionBB = pot;
    return StrategySpot{spot};
}

// recommendedAction is not set here, and two plays are then joined by "or" in the order given:
// {allIn, fold} reads "ALL-IN or FOLD".
StrategyPolicyResult answerOf(std::vector<ActionType> acceptable, std::vector<StrategyReasonCode> codes) {
    StrategyPolicyResult result;
    result.acceptableActions = std::move(acceptable);
    result.reasonCodes = std::move(codes);
    return result;
}

// A pack's answer: one recommended play, and both plays for a hand at its row's edge.
StrategyPolicyResult packAnswer(ActionType recommended, std::vector<ActionType> both, std::vector<StrategyReasonCode> codes) {
    StrategyPolicyResult result = answerOf(std::move(both), std::move(codes));
    // With a recommended play set, two acceptable ones read as equally standard and in the drill's
    // order: {raise, call} becomes "CALL and RAISE". With none listed, the recommended play alone
    // is named and the reason code picks the sentence.
    result.recommendedAction = recommended;
    return result;
}

const std::vector<Card> aceDeuceSuited{{Rank::ace, Suit::clubs}, {Rank::two, Suit::clubs}};

TEST(TemplateDrillExplanationProviderTest, WorkedExamplesAndEdges) {
    const struct Row {
        const char* name;
        StrategySpot spot;
        // The codes' own order does not decide the sentence: {facingOpen, clearFold} gives the one
        // for clearFold. A code that does not fit the street, such as latePositionSteal on the
        // river, falls back to the general decision-family sentence.
        StrategyPolicyResult result;
        const char* text;
    } rows[] = {
        {"late position steal", preflopExample(false, Position::btn, aceKing, 100, 85), answerOf({raise}, {latePositionSteal}),
         "Cash preflop: BTN with A♠ K♦ at 85.0bb effective. RAISE uses late position pressure before the blinds can "
         "realize equity."},
        {"short-stack open", preflopExample(true, Position::co, {}, std::nullopt, 14.5),
         answerOf({allIn, fold}, {unopenedEntry, shortStackOpen}),
         "Tournament preflop: CO at 14.5bb effective. ALL-IN or FOLD is the cleaner unopened response for this short "
         "stack."},
        {"facing the open without an opener", preflopExample(true, Position::bb, {}, std::nullopt, std::nullopt),
         answerOf({call}, {facingOpen}), "Tournament preflop: BB. CALL is the target response facing the open's raise."},
        {"flop static action", postflopExample(Street::flop, Position::btn, 6.5), answerOf({bet}, {staticAction}),
         "Flop: BTN with 6.5bb in the pot. BET matches the target response for this leak family."},
        {"turn without codes", postflopExample(Street::turn, Position::sb, std::nullopt), answerOf({check, bet}, {}),
         "Turn: SB. CHECK or BET is the cleaner response for this decision family."},
        {"the table's order beats the codes' order", preflopExample(false, Position::bb, {}, std::nullopt, std::nullopt),
         answerOf({fold}, {facingOpen, clearFold}), "Cash preflop: BB. FOLD keeps weak hands out of low-equity spots."},
        {"cards then the hero stack, two withs", preflopExample(false, Position::btn, aceKing, 100, std::nullopt),
         answerOf({raise}, {unopenedEntry}),
         "Cash preflop: BTN with A♠ K♦ with 100.0bb. RAISE is the target response when the pot is unopened."},
        {"an opener in the cut-off", preflopExample(false, Position::bb, {}, 25, std::nullopt, Position::co),
         answerOf({call}, {facingOpen}), "Cash preflop: BB with 25.0bb. CALL is the target response facing CO's raise."},
        {"preflop static action falls back", preflopExample(false, Position::sb, {}, std::nullopt, std::nullopt),
         answerOf({fold}, {staticAction}), "Cash preflop: SB. FOLD is the cleaner response for this decision family."},
        {"an edge hand's two plays, in the order the drill offers them",
         preflopExample(false, Position::bb, aceDeuceSuited, 100, 100, Position::btn),
         packAnswer(raise, {raise, call}, {valueThreeBet}),
         "Cash preflop: BB with A♣ 2♣ at 100.0bb effective. CALL and RAISE are both standard facing BTN's raise: this "
         "hand sits where the two ranges meet, and either play is fine."},
        {"an edge hand without an opener", preflopExample(true, Position::btn, {}, std::nullopt, 30),
         packAnswer(raise, {raise, fold}, {unopenedEntry}),
         "Tournament preflop: BTN at 30.0bb effective. FOLD and RAISE are both standard here: this hand sits where the "
         "two ranges meet, and either play is fine."},
        {"a pack's single play keeps its family sentence",
         preflopExample(false, Position::bb, aceDeuceSuited, 100, 100, Position::btn), packAnswer(raise, {}, {valueThreeBet}),
         "Cash preflop: BB with A♣ 2♣ at 100.0bb effective. RAISE builds the pot with a hand strong enough to continue "
         "against the open."},
        {"postflop ignores preflop codes", postflopExample(Street::river, Position::bb, std::nullopt),
         answerOf({call}, {latePositionSteal}), "River: BB. CALL is the cleaner response for this decision family."},
    };
    const TemplateDrillExplanationProvider provider;
    // The whole string is compared, so a change in wording, spacing or the one-decimal amounts
    // shows up under the row's name.
    for (const Row& row : rows) EXPECT_EQ(provider.explanation(row.spot, row.result), row.text) << row.name;
}

} // namespace
} // namespace oxa
