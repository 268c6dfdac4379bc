/*
 * Checks how a drill scenario reads from stored JSON and writes back, which fallback actions are
 * offered, and how a session sums up its answers. The JSON cases start from one minimal row and
 * look at the fields it leaves out. The session case pushes results one by one, so its later
 * expectations depend on the answers pushed before them.
 */
#include "application/drill/DrillSession.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

Json storedScenario() {
    return Json{{"id", Uuid::random().string()}, {"leakId", "l"},           {"handId", Uuid::random().string()},
                {"decisionPointIndex", 2},       {"heroAction", "check"}, {"correctActions", Json::array({"fold"})},
                {"contextDescription", "You are BB."}};
}

TEST(DrillScenarioTest, OldRowsReadWithTheirDefaults) {
    const auto scenario = json::decode<DrillScenario>(storedScenario());
    EXPECT_EQ(scenario.street, Street::preflop);
    EXPECT_EQ(scenario.answerMode, DrillAnswerMode::recommendedResponse);
    EXPECT_TRUE(scenario.boardCards.empty());
    EXPECT_TRUE(scenario.policyReasonCodes.empty());
    EXPECT_EQ(scenario.availableActions,
              (std::vector<ActionType>{ActionType::fold, ActionType::check, ActionType::call, ActionType::raise}));
    Json missing = storedScenario();
    missing.erase("contextDescription");
    // One row without a required field makes the decoding of the whole array throw; the good row
    // beside it is not returned.
    EXPECT_THROW(json::decode<std::vector<DrillScenario>>(Json::array({storedScenario(), missing})), JsonDecodingError);
}

TEST(DrillScenarioTest, FallbackActionsFollowStreetAndHeroAction) {
    using enum ActionType;
    EXPECT_EQ(DrillActionOptions::fallbackActions(check, {bet}, Street::turn), (std::vector<ActionType>{check, bet}));
    // Posting a blind is not among the actions offered, and with no correct action either, the
    // full list of six comes back.
    EXPECT_EQ(DrillActionOptions::fallbackActions(postBigBlind, {}, Street::river),
              (std::vector<ActionType>{fold, check, call, bet, raise, allIn}));
    // Swapping the two arguments of the first case gives the same list, so its order does not come
    // from the arguments.
    EXPECT_EQ(DrillActionOptions::fallbackActions(bet, {check}, Street::turn), (std::vector<ActionType>{check, bet}));
}

TEST(DrillScenarioTest, WritingLeavesOutAbsentFieldsButAlwaysWritesReasonCodes) {
    const Json json = json::decode<DrillScenario>(storedScenario());
    for (const char* key : {"hint", "explanation", "sizingOptions", "strategySpot", "policyId", "policySource"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_EQ(json.at("policyReasonCodes"), Json::array());
}

TEST(DrillSessionTest, AccuracyMistakeAndFocus) {
    DrillSession session;
    // With no results the accuracy is 0, not a division by zero.
    EXPECT_EQ(session.accuracy(), 0);
    EXPECT_FALSE(session.mostCommonMistake());
    auto scenario = json::decode<DrillScenario>(storedScenario());
    scenario.correctActions = {ActionType::fold, ActionType::raise};
    session.scenarios = {scenario};
    auto answer = [&](ActionType action, bool correct) {
        session.results.push_back(DrillResult{Uuid::random(), scenario.id, action, correct, ""});
    };
    answer(ActionType::call, false);
    answer(ActionType::fold, true);
    answer(ActionType::fold, true);
    answer(ActionType::fold, true);
    // Three right out of four is 0.75, which still gets the advice to pause; the fifth answer
    // makes it 4/5 = 0.8 and the advice changes.
    EXPECT_DOUBLE_EQ(session.accuracy(), 0.75);
    EXPECT_EQ(session.mostCommonMistake(), "CALL instead of FOLD/RAISE");
    EXPECT_EQ(session.nextFocus(), "Pause before clicking and compare your first instinct to the good responses for the spot.");
    answer(ActionType::fold, true);
    EXPECT_EQ(session.nextFocus(), "Keep the same pace and decision discipline in live review spots.");
}

} // namespace
} // namespace oxa
