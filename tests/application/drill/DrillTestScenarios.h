#pragma once

// Small drill sessions for the tests of the drill's progress, attempt and narration.

#include "application/drill/DrillSession.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

// A preflop question with fold, call and raise offered, raise recommended, the hero's fold.
inline DrillScenario drillQuestion(std::optional<std::string> hint = std::nullopt) {
    DrillScenario scenario;
    scenario.id = Uuid::random();
    scenario.leakId = "preflop.bb_defend_vs_btn_overfold";
    scenario.handId = Uuid::random();
    scenario.decisionPointIndex = 5;
    scenario.heroAction = ActionType::fold;
    scenario.correctActions = {ActionType::raise};
    scenario.availableActions = {ActionType::fold, ActionType::call, ActionType::raise};
    scenario.street = Street::preflop;
    scenario.hint = std::move(hint);
    scenario.explanation = "Cash preflop: BB. RAISE keeps enough playable hands in the big blind against the open size.";
    scenario.contextDescription = "You are BB with A♠K♦. Pot is 4bb.";
    scenario.villainActionSummary = "Vic RAISE 2.5bb on the preflop.";
    return scenario;
}

inline DrillSession drillSessionOf(size_t questions, std::optional<std::string> hint = std::nullopt) {
    DrillSession session;
    session.id = Uuid::random();
    session.heroUsername = "Nick";
    session.leakId = "preflop.bb_defend_vs_btn_overfold";
    for (size_t index = 0; index < questions; ++index) session.scenarios.push_back(drillQuestion(hint));
    return session;
}

} // namespace oxa::testing
