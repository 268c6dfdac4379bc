/*
 * Checks which actions a drill offers for a decision, which of them count as good and which hint
 * goes with them. A builder makes a hand and the matching decision; the options code reads both,
 * while the hint resolver gets only the decision, the good answers and the leak's drill settings.
 * Hints are tried first on small made-up rules and then on the shipped catalog, whose texts are
 * compared word for word. The last test decodes a stored scenario with words it doesn't know.
 */
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillScenario.h"
#include "application/academy/ShippedLeakCatalog.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using enum ActionType;
using Actions = std::vector<ActionType>;

// Sets what the tests vary and leaves the other members, such as the amount, at their defaults.
HandAction optionsAction(Street street, ActionType type, bool isHero, bool isAllIn = false) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = isHero ? "Hero" : "Vil";
    action.type = type;
    action.isHero = isHero;
    action.isAllIn = isAllIn;
    return action;
}

// A hand whose actions are `before`, then the hero's decision on `street`, then `after`.
struct OptionsSpot {
    ParsedHand hand;
    LeakDecisionSpot decision;
};

// Earlier actions and recorded pressure are separate inputs: a spot can have a villain bet without
// recorded pressure, or pressure with no bet in the list. Several tests rely on telling the two
// apart.
OptionsSpot optionsSpot(Street street, HandAction hero, std::vector<HandAction> before = {},
                        std::vector<HandAction> after = {}, bool recordedPressure = false) {
    OptionsSpot spot;
    spot.hand.id = Uuid::random();
    spot.hand.actions = before;
    // The same hero action goes into the hand and into the decision, so the two agree.
    spot.hand.actions.push_back(hero);
    spot.hand.actions.insert(spot.hand.actions.end(), after.begin(), after.end());
    spot.decision.evidenceSpot.street = street;
    // Zero-based place of the hero's action in the hand: with one action before it the index is 1.
    // Actions from there on are later than the decision and must not affect the choices.
    spot.decision.decisionPointIndex = static_cast<int64_t>(before.size());
    spot.decision.heroAction = hero;
    if (recordedPressure) spot.decision.villainPressure = LeakVillainPressure{Uuid::random(), "Vil", bet, 3.0, 6.0};
    return spot;
}

TEST(DrillActionOptionsTest, ChoicesAndGoodAnswersOfADecision) {
    const HandAction flopCheck = optionsAction(Street::flop, check, true);
    // Preflop offers fold, call and raise. Later streets offer check and bet, or fold, call and
    // raise once another player has bet on that same street before the decision, or pressure is
    // recorded. All-in is added when the hero went all in other than by calling, or when a
    // candidate asks for it.
    struct Row {
        const char* name;
        OptionsSpot spot;
        Actions candidates;
        Actions choices;
        Actions good;
    } rows[] = {
        {"preflop, call and raise", optionsSpot(Street::preflop, optionsAction(Street::preflop, fold, true)),
         {call, raise}, {fold, call, raise}, {call, raise}},
        {"preflop, only check: nothing good is offered",
         optionsSpot(Street::preflop, optionsAction(Street::preflop, fold, true)), {check}, {fold, call, raise}, {}},
        {"flop, nobody bet", optionsSpot(Street::flop, flopCheck), {bet}, {check, bet}, {bet}},
        {"flop, another player bet earlier",
         optionsSpot(Street::flop, optionsAction(Street::flop, fold, true), {optionsAction(Street::flop, bet, false)}),
         {call}, {fold, call, raise}, {call}},
        {"river, a bet on the turn does not count",
         optionsSpot(Street::river, optionsAction(Street::river, check, true),
                     {optionsAction(Street::turn, bet, false)}),
         {bet}, {check, bet}, {bet}},
        {"flop, a raise after the decision does not count",
         optionsSpot(Street::flop, flopCheck, {}, {optionsAction(Street::flop, raise, false)}), {check},
         {check, bet}, {check}},
        {"flop, the hero's own earlier bet does not count",
         optionsSpot(Street::flop, flopCheck, {optionsAction(Street::flop, bet, true)}), {check}, {check, bet},
         {check}},
        {"recorded pressure faces a bet", optionsSpot(Street::turn, flopCheck, {}, {}, true), {fold}, {fold, call, raise},
         {fold}},
        {"river bet all in without pressure", optionsSpot(Street::river, optionsAction(Street::river, bet, true, true)),
         {check}, {check, bet, allIn}, {check}},
        {"call all in stays a call", optionsSpot(Street::preflop, optionsAction(Street::preflop, call, true, true)),
         {fold}, {fold, call, raise}, {fold}},
        {"candidates raise and all-in facing a bet", optionsSpot(Street::turn, flopCheck, {}, {}, true),
         {allIn, raise}, {fold, call, raise, allIn}, {raise, allIn}},
    };
    for (const Row& row : rows) {
        // The choices come first because the good answers are picked from them.
        const Actions choices = DrillActionOptions::availableActions(row.spot.hand, row.spot.decision, row.candidates);
        EXPECT_EQ(choices, row.choices) << row.name;
        // A candidate that isn't offered is dropped, so check preflop leaves no good answer. The
        // result follows the order of the choices, not of the candidates: all-in, raise comes back
        // as raise, all-in.
        EXPECT_EQ(DrillActionOptions::correctActions(row.candidates, choices), row.good) << row.name;
    }
}

TEST(DrillActionOptionsTest, AllInRuleAndFallbackChoices) {
    // The all-in flag turns a bet into all-in but leaves a call a call, since calling with the
    // last chips is still the answer to a bet. An action already typed all-in needs no flag, and
    // an unflagged raise stays as it is.
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, call, true, true)), call);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, bet, true, true)), allIn);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, allIn, true)), allIn);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, raise, true)), raise);
    // The hero's check joins the three preflop plays, and the good fold, already among them, isn't
    // repeated. The list comes out in a fixed order, not in the order of the arguments.
    EXPECT_EQ(DrillActionOptions::fallbackActions(check, {fold}, Street::preflop), (Actions{fold, check, call, raise}));
}

TEST(DrillHintResolverTest, FirstMatchingRuleThenTheGeneralHint) {
    LeakDrillConfig config;
    config.hint = "general";
    // An unset condition doesn't restrict a rule. The first rule asks only for recorded pressure,
    // the second only for fold among the good answers, and the first that holds gives the hint.
    config.hintRules = std::vector<LeakDrillHintRule>{{true, std::nullopt, "A", std::nullopt, std::nullopt},
                                                      {std::nullopt, fold, "B", std::nullopt, std::nullopt}};
    const OptionsSpot calm = optionsSpot(Street::flop, optionsAction(Street::flop, check, true),
                                         {optionsAction(Street::flop, bet, false)});
    const OptionsSpot pressed = optionsSpot(Street::flop, optionsAction(Street::flop, check, true), {}, {}, true);

    // An earlier bet makes the choices "facing a bet" but is no recorded pressure.
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {fold, call}), "B");
    // Call matches no good-answer condition, so it is the pressure alone that selects the first
    // rule here, and its absence that leads to the general hint below.
    EXPECT_EQ(DrillHintResolver::hint(config, pressed.decision, {call}), "A");
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {call}), "general");
    // With no general hint to fall back on, a spot that matches no rule gets none at all, and
    // neither does a leak without drill settings, even under pressure.
    config.hint.reset();
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {call}), std::nullopt);
    EXPECT_EQ(DrillHintResolver::hint(std::nullopt, pressed.decision, {call}), std::nullopt);
}

TEST(DrillHintResolverTest, ARuleOfTwoPlaysHoldsOnlyWhenTheGoodAnswersAreExactlyThose) {
    LeakDrillConfig config;
    config.hint = "general";
    // The last member lists the plays that must be the whole set of good answers, whereas the
    // second member of a rule asks only that its play be among them.
    LeakDrillHintRule both{std::nullopt, std::nullopt, "both", std::nullopt, Actions{fold, raise}};
    LeakDrillHintRule raising{std::nullopt, raise, "raise", std::nullopt, std::nullopt};
    // The pair has to stand before the single play. In the other order fold and raise together
    // would already match the raise rule, and the hint would name just one of them.
    config.hintRules = std::vector<LeakDrillHintRule>{both, raising};
    const OptionsSpot spot = optionsSpot(Street::preflop, optionsAction(Street::preflop, call, true));
    EXPECT_EQ(DrillHintResolver::hint(config, spot.decision, {fold, raise}), "both");
    // The answers are compared as a set, so their order doesn't matter.
    EXPECT_EQ(DrillHintResolver::hint(config, spot.decision, {raise, fold}), "both");
    EXPECT_EQ(DrillHintResolver::hint(config, spot.decision, {raise}), "raise");
    // Three good answers aren't exactly the pair, so the raise rule takes over; fold alone meets
    // neither rule.
    EXPECT_EQ(DrillHintResolver::hint(config, spot.decision, {fold, call, raise}), "raise");
    EXPECT_EQ(DrillHintResolver::hint(config, spot.decision, {fold}), "general");
}

// Before an answer that carries two plays, the shipped hint names both: one text for each pair,
// a raise first in told apart from a three-bet facing an open.
TEST(DrillHintResolverTest, TheShippedHintBeforeATwoPlayAnswerNamesBoth) {
    const std::string foldOrThreeBet = "Fold or three-bet: this hand sits where the two ranges meet; don't flat.";
    const std::string callOrFold = "Call or fold: this hand is at the edge of the defence.";
    const std::string callOrThreeBet = "Call or three-bet: both are standard with this hand.";
    const std::string raiseOrFold = "Raise or fold: this hand is at the edge of the range.";
    // The same pair can need different words: for the passive preflop leak, fold and raise reads
    // as a three-bet when facing an open and as a plain raise when first in. Only the pressure
    // flag separates those two rows.
    const struct {
        const char* leak;
        bool facingAnOpen;
        Actions good;
        std::string hint;
    } rows[] = {
        {"position.sb_overdefend", true, {fold, raise}, foldOrThreeBet},
        {"position.sb_overdefend", true, {call, fold}, callOrFold},
        {"position.sb_overdefend", true, {call, raise}, callOrThreeBet},
        {"preflop.bb_defend_vs_btn_overfold", true, {call, fold}, callOrFold},
        {"preflop.bb_defend_vs_btn_overfold", true, {call, raise}, callOrThreeBet},
        {"preflop.passive_preflop_gap", true, {fold, raise}, foldOrThreeBet},
        {"preflop.passive_preflop_gap", true, {call, fold}, callOrFold},
        {"preflop.passive_preflop_gap", false, {fold, raise}, raiseOrFold},
        {"position.too_loose_oop", true, {call, raise}, callOrThreeBet},
        {"position.too_loose_oop", false, {fold, raise}, raiseOrFold},
        {"position.btn_underexploited", true, {fold, raise}, foldOrThreeBet},
        {"position.btn_underexploited", false, {fold, raise}, raiseOrFold},
        {"preflop.limping_preflop", false, {fold, raise}, raiseOrFold},
        {"preflop.ep_open_too_wide", false, {fold, raise}, raiseOrFold},
        {"preflop.btn_open_too_tight", false, {fold, raise}, raiseOrFold},
        {"mtt.bb_defend_by_stack_depth", true, {call, fold}, callOrFold},
        {"mtt.bb_defend_by_stack_depth", true, {call, raise}, callOrThreeBet},
    };
    for (const auto& row : rows) {
        const auto spec = oxa::testing::shippedLeakRegistry().spec(row.leak);
        // Stops the test when the catalog lacks the leak or its drill settings, because the lines
        // below read through both.
        ASSERT_TRUE(spec && spec->drill) << row.leak;
        // The spot is the same for each leak apart from the pressure, so a difference in the hint
        // comes from the leak's rules or the good answers.
        const OptionsSpot spot =
            optionsSpot(Street::preflop, optionsAction(Street::preflop, call, true), {}, {}, row.facingAnOpen);
        // Fails if a shipped rule for a single play stands before the one for the pair, as the
        // first match wins.
        EXPECT_EQ(DrillHintResolver::hint(spec->drill, spot.decision, row.good), row.hint) << row.leak;
        // A single play keeps the hint of that play.
        EXPECT_NE(DrillHintResolver::hint(spec->drill, spot.decision, {row.good.front()}), row.hint) << row.leak;
    }
}

// The button's leak asks spots that face a raise: their hint speaks of the raise, whatever the
// one good play is, and first in the leak's own hint speaks of opening.
TEST(DrillHintResolverTest, TheButtonHintIsTheHintOfTheSpotAsked) {
    const auto spec = oxa::testing::shippedLeakRegistry().spec("position.btn_underexploited");
    ASSERT_TRUE(spec && spec->drill);
    const std::string facingARaise = "Facing a raise, the button still acts last after the flop: play the hands that "
                                     "stand up to the raiser's range, re-raise the best of them, and fold the rest.";
    // Each play is tried as the sole good answer, so a rule tied to one of them that came earlier
    // and said something else would be noticed.
    for (const ActionType good : {fold, call, raise}) {
        // Pressure is recorded without any raise in the hand's actions, which is enough since the
        // resolver isn't given the hand.
        const OptionsSpot spot = optionsSpot(Street::preflop, optionsAction(Street::preflop, call, true), {}, {}, true);
        EXPECT_EQ(DrillHintResolver::hint(spec->drill, spot.decision, {good}), facingARaise) << displayLabel(good);
    }
    // First in, the words hold heads-up, where the button faces only the big blind and no
    // cutoff plays before it, as they hold at six-max and at a full table.
    const OptionsSpot firstIn = optionsSpot(Street::preflop, optionsAction(Street::preflop, fold, true), {}, {}, false);
    EXPECT_EQ(DrillHintResolver::hint(spec->drill, firstIn.decision, {raise}),
              "The button is the best seat at the table: it acts last on every street after the flop, so open a wide "
              "range there.");
}

// The shipped c-bet hints that speak of a texture show only on boards of that texture, and
// their words say what every such board is: T-9-2 rainbow is classed dry though two of its cards
// touch, and A-Q-J a board of three close cards, though it favours the raiser's range.
TEST(DrillHintResolverTest, TheTextureHintsSayWhatTheBoardIs) {
    const auto spec = oxa::testing::shippedLeakRegistry().spec("cbet.cbet_too_rarely");
    ASSERT_TRUE(spec && spec->drill);
    const auto card = [](Rank rank, Suit suit) { return Card{rank, suit}; };
    // Short names keep the boards below readable as cards.
    constexpr Rank ace = Rank::ace, king = Rank::king, queen = Rank::queen, jack = Rank::jack, ten = Rank::ten,
                   nine = Rank::nine, eight = Rank::eight, three = Rank::three, four = Rank::four, five = Rank::five,
                   seven = Rank::seven, two = Rank::two;
    // Three suits are enough: a rainbow flop uses each once, and the monotone one repeats a single
    // suit.
    constexpr Suit spades = Suit::spades, diamonds = Suit::diamonds, clubs = Suit::clubs;
    const char* fewDraws = "A rainbow flop without three cards close in rank gives few draws: a small bet gets value "
                           "from your strong hands and, against one opponent, takes the pot often.";
    const char* manyDraws = "This flop is of one suit or has three cards close in rank, so many hands draw on it: bet "
                            "your strong hands and good draws, and bet bigger when you do.";
    // Shown when neither texture rule holds, which covers paired boards, low boards with an ace
    // and a missing board.
    const char* general = "As the preflop raiser, bet the flop with strong hands and good draws, and against one "
                          "opponent also on flops that favour your range.";
    // One suit is enough for many draws, even with ranks as far apart as K-T-3. Otherwise all
    // three cards must be close: A-K-J lies within four ranks, while A-K-2 has only two neighbours
    // and counts as few draws. With the ace as one, A-4-5 spans one to five and fits in a single
    // straight, so it can't be called a board of few draws.
    const struct {
        const char* board;
        std::vector<Card> cards;
        const char* hint;
    } rows[] = {
        {"monotone K-T-3", {card(king, diamonds), card(ten, diamonds), card(three, diamonds)}, manyDraws},
        {"A-Q-J rainbow", {card(ace, spades), card(queen, diamonds), card(jack, clubs)}, manyDraws},
        {"A-K-J rainbow", {card(ace, spades), card(king, diamonds), card(jack, clubs)}, manyDraws},
        {"K-Q-J rainbow", {card(king, spades), card(queen, diamonds), card(jack, clubs)}, manyDraws},
        {"paired K-K-5 rainbow", {card(king, spades), card(king, diamonds), card(five, clubs)}, general},
        {"K-7-2 rainbow", {card(king, spades), card(seven, diamonds), card(two, clubs)}, fewDraws},
        {"T-9-2 rainbow", {card(ten, spades), card(nine, diamonds), card(two, clubs)}, fewDraws},
        // The ace plays low as well: A-4-5 and A-4-3 are three cards close in rank, on which a two,
        // a three or a five makes a straight, so the words of few draws are not said there.
        {"A-4-5 rainbow", {card(ace, spades), card(four, diamonds), card(five, clubs)}, general},
        {"A-4-3 rainbow", {card(ace, spades), card(four, diamonds), card(three, clubs)}, general},
        {"A-8-3 rainbow", {card(ace, spades), card(eight, diamonds), card(three, clubs)}, fewDraws},
        {"A-K-2 rainbow", {card(ace, spades), card(king, diamonds), card(two, clubs)}, fewDraws},
        {"A-9-2 rainbow", {card(ace, spades), card(nine, diamonds), card(two, clubs)}, fewDraws},
        {"no board yet", {}, general},
    };
    for (const auto& row : rows) {
        // Street, hero action and good answer are the same for each row, which leaves the board as
        // the only thing that can change the hint.
        OptionsSpot spot = optionsSpot(Street::flop, optionsAction(Street::flop, check, true));
        // The builder leaves the board out, so it is set here; the row without cards keeps it
        // empty and must fall through to the general hint.
        spot.decision.evidenceSpot.boardCards = row.cards;
        EXPECT_EQ(DrillHintResolver::hint(spec->drill, spot.decision, {bet}), row.hint) << row.board;
    }
}

// Stored actions and streets this version does not know read as `unknown`, so one odd word
// does not cost the player a whole stored drill.
TEST(DrillActionOptionsTest, UnknownStoredActionAndStreetReadAsUnknown) {
    // Three words are unfamiliar: the hero's action, the second correct action and the street.
    // There is no list of available actions, so the decoder has to supply one.
    const Json stored{{"id", Uuid::random().string()},
                      {"leakId", "l"},
                      {"handId", Uuid::random().string()},
                      {"decisionPointIndex", 4},
                      {"heroAction", "donk"},
                      {"correctActions", Json::array({"call", "jam"})},
                      {"street", "fifth"},
                      {"contextDescription", "You are BB."}};
    const auto scenario = json::decode<DrillScenario>(stored);
    EXPECT_EQ(scenario.heroAction, unknown);
    // An unfamiliar entry keeps its place in the list instead of being dropped, and the known one
    // beside it is unaffected.
    EXPECT_EQ(scenario.correctActions, (Actions{call, unknown}));
    EXPECT_EQ(scenario.street, Street::unknown);
    // With the street unknown, the choices fall back to all six playable actions; unknown itself
    // isn't offered, although it is both the hero's action and one of the correct ones.
    EXPECT_EQ(scenario.availableActions, (Actions{fold, check, call, bet, raise, allIn}));
}

} // namespace
} // namespace oxa
