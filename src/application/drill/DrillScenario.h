#pragma once

#include "application/drill/DrillActionOptions.h"
#include "application/strategy/StrategyPolicyResult.h"
#include "application/strategy/StrategySpot.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One drill question: a stored decision of the hero, the answers offered and the strategy
// policy's verdict frozen into it.
struct DrillScenario {
    Uuid id;
    std::string leakId;
    Uuid handId;
    int64_t decisionPointIndex = 0;
    ActionType heroAction = ActionType::unknown;
    std::vector<ActionType> correctActions;
    std::vector<ActionType> availableActions;
    Street street = Street::preflop;
    std::vector<Card> boardCards;
    std::string villainActionSummary;
    DrillAnswerMode answerMode = DrillAnswerMode::recommendedResponse;
    std::optional<std::string> hint;
    std::optional<std::string> explanation;
    std::string contextDescription;
    std::optional<std::vector<DrillSizingOption>> sizingOptions;
    std::optional<StrategySpot> strategySpot;
    std::optional<std::string> policyId;
    std::optional<std::string> policyVersion;
    std::optional<ActionType> policyRecommendedAction;
    std::optional<StrategyPolicySource> policySource;
    std::optional<StrategyPolicyConfidence> policyConfidence;
    std::vector<StrategyReasonCode> policyReasonCodes;
    std::optional<std::string> policySourceName;
    std::optional<StrategyPolicyCurationStatus> policyCurationStatus;
    std::optional<std::string> strategySpotSummary;

    // Memberwise, in field order. Absent `availableActions` take the fallback choices of the
    // hero action, correct actions and street; an absent summary is the spot's own.
    static DrillScenario make(Uuid id, std::string leakId, Uuid handId, int64_t decisionPointIndex,
                              ActionType heroAction, std::vector<ActionType> correctActions,
                              std::optional<std::vector<ActionType>> availableActions, Street street,
                              std::vector<Card> boardCards, std::string villainActionSummary,
                              DrillAnswerMode answerMode, std::optional<std::string> hint,
                              std::optional<std::string> explanation, std::string contextDescription,
                              std::optional<std::vector<DrillSizingOption>> sizingOptions,
                              std::optional<StrategySpot> strategySpot, std::optional<std::string> policyId,
                              std::optional<std::string> policyVersion,
                              std::optional<ActionType> policyRecommendedAction,
                              std::optional<StrategyPolicySource> policySource,
                              std::optional<StrategyPolicyConfidence> policyConfidence,
                              std::vector<StrategyReasonCode> policyReasonCodes,
                              std::optional<std::string> policySourceName,
                              std::optional<StrategyPolicyCurationStatus> policyCurationStatus,
                              std::optional<std::string> strategySpotSummary);
};

// Every present field under its own name, absent optionals left out, "policyReasonCodes"
// always written. Reading fills the documented defaults of keys older rows lack.
void to_json(Json& json, const DrillScenario& scenario);
void from_json(const Json& json, DrillScenario& scenario);

} // namespace oxa
