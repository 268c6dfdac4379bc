#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillScenario.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using enum ActionType;
using Actions = std::vector<ActionType>;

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

OptionsSpot optionsSpot(Street street, HandAction hero, std::vector<HandAction> before = {},
                        std::vector<HandAction> after = {}, bool recordedPressure = false) {
    OptionsSpot spot;
    spot.hand.id = Uuid::random();
    spot.hand.actions = before;
    spot.hand.actions.push_back(hero);
    spot.hand.actions.insert(spot.hand.actions.end(), after.begin(), after.end());
    spot.decision.evidenceSpot.street = street;
    spot.decision.decisionPointIndex = static_cast<int64_t>(before.size());
    spot.decision.heroAction = hero;
    if (recordedPressure) spot.decision.villainPressure = LeakVillainPressure{Uuid::random(), "Vil", bet, 3.0, 6.0};
    return spot;
}

TEST(DrillActionOptionsTest, ChoicesAndGoodAnswersOfADecision) {
    const HandAction flopCheck = optionsAction(Street::flop, check, true);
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
        const Actions choices = DrillActionOptions::availableActions(row.spot.hand, row.spot.decision, row.candidates);
        EXPECT_EQ(choices, row.choices) << row.name;
        EXPECT_EQ(DrillActionOptions::correctActions(row.candidates, choices), row.good) << row.name;
    }
}

TEST(DrillActionOptionsTest, AllInRuleAndFallbackChoices) {
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, call, true, true)), call);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, bet, true, true)), allIn);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, allIn, true)), allIn);
    EXPECT_EQ(DrillActionOptions::effectiveAction(optionsAction(Street::river, raise, true)), raise);
    EXPECT_EQ(DrillActionOptions::fallbackActions(check, {fold}, Street::preflop), (Actions{fold, check, call, raise}));
}

TEST(DrillHintResolverTest, FirstMatchingRuleThenTheGeneralHint) {
    LeakDrillConfig config;
    config.hint = "general";
    config.hintRules = std::vector<LeakDrillHintRule>{{true, std::nullopt, "A"}, {std::nullopt, fold, "B"}};
    const OptionsSpot calm = optionsSpot(Street::flop, optionsAction(Street::flop, check, true),
                                         {optionsAction(Street::flop, bet, false)});
    const OptionsSpot pressed = optionsSpot(Street::flop, optionsAction(Street::flop, check, true), {}, {}, true);

    // An earlier bet makes the choices "facing a bet" but is no recorded pressure.
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {fold, call}), "B");
    EXPECT_EQ(DrillHintResolver::hint(config, pressed.decision, {call}), "A");
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {call}), "general");
    config.hint.reset();
    EXPECT_EQ(DrillHintResolver::hint(config, calm.decision, {call}), std::nullopt);
    EXPECT_EQ(DrillHintResolver::hint(std::nullopt, pressed.decision, {call}), std::nullopt);
}

// Stored actions and streets this version does not know read as `unknown`, so one odd word
// does not cost the player a whole stored drill.
TEST(DrillActionOptionsTest, UnknownStoredActionAndStreetReadAsUnknown) {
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
    EXPECT_EQ(scenario.correctActions, (Actions{call, unknown}));
    EXPECT_EQ(scenario.street, Street::unknown);
    EXPECT_EQ(scenario.availableActions, (Actions{fold, check, call, bet, raise, allIn}));
}

} // namespace
} // namespace oxa
