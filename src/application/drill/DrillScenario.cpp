/*
 * Assembles a drill question from its parts and writes it to and reads it from JSON. Both fresh
 * and decoded scenarios go through make, which is where absent answer choices and an absent spot
 * summary are filled in, so the two kinds obey the same rules. The encoder writes the filled-in
 * values, and a later read therefore takes the stored ones instead of working them out again.
 */
#include "application/drill/DrillScenario.h"

#include "support/JsonFields.h"

namespace oxa {

// Parameters are taken by value and the strings, lists and optionals among them are moved into the
// result. Several neighbours share a type, such as hint and explanation or policyId and
// policyVersion, so the compiler does not notice arguments passed in the wrong order.
DrillScenario DrillScenario::make(Uuid id, std::string leakId, Uuid handId, int64_t decisionPointIndex,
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
                                  std::optional<std::string> strategySpotSummary) {
    DrillScenario scenario;
    scenario.id = id;
    scenario.leakId = std::move(leakId);
    scenario.handId = handId;
    scenario.decisionPointIndex = decisionPointIndex;
    scenario.heroAction = heroAction;
    // Only an absent list takes the fallback; a list that is present but empty is kept empty. The
    // fallback reads correctActions, so this has to run before that list is moved into the
    // scenario below, or the choices would be built from a moved-from list.
    scenario.availableActions = availableActions ? std::move(*availableActions)
                                                 : DrillActionOptions::fallbackActions(heroAction, correctActions, street);
    scenario.correctActions = std::move(correctActions);
    scenario.street = street;
    scenario.boardCards = std::move(boardCards);
    scenario.villainActionSummary = std::move(villainActionSummary);
    scenario.answerMode = answerMode;
    scenario.hint = std::move(hint);
    scenario.explanation = std::move(explanation);
    scenario.contextDescription = std::move(contextDescription);
    scenario.sizingOptions = std::move(sizingOptions);
    // The summary is taken from the spot before the spot is moved away on the next line. A summary
    // passed in wins over the spot's own, even when it is an empty string, and without a spot the
    // summary stays absent.
    if (!strategySpotSummary && strategySpot) strategySpotSummary = strategySpot->summary();
    scenario.strategySpot = std::move(strategySpot);
    scenario.policyId = std::move(policyId);
    scenario.policyVersion = std::move(policyVersion);
    scenario.policyRecommendedAction = policyRecommendedAction;
    scenario.policySource = policySource;
    scenario.policyConfidence = policyConfidence;
    scenario.policyReasonCodes = std::move(policyReasonCodes);
    scenario.policySourceName = std::move(policySourceName);
    scenario.policyCurationStatus = policyCurationStatus;
    scenario.strategySpotSummary = std::move(strategySpotSummary);
    return scenario;
}

// The field names become the JSON keys, while from_json looks the keys up as literal strings.
// Renaming a field here without changing its string there would write a key that is never read
// back, so a required field would be missing and an optional one would silently take its default.
OXA_JSON_ENCODER(DrillScenario, id, leakId, handId, decisionPointIndex, heroAction, correctActions, availableActions,
                 street, boardCards, villainActionSummary, answerMode, hint, explanation, contextDescription,
                 sizingOptions, strategySpot, policyId, policyVersion, policyRecommendedAction, policySource,
                 policyConfidence, policyReasonCodes, policySourceName, policyCurationStatus, strategySpotSummary)

// A scenario read back is made again, which fills in missing actions and the spot summary, so
// the decoder is written by hand.
void from_json(const Json& json, DrillScenario& scenario) {
    json::requireObject(json);
    const auto heroAction = json::required<ActionType>(json, "heroAction");
    auto correctActions = json::required<std::vector<ActionType>>(json, "correctActions");
    // A row without a street reads as preflop, and that value also steers the fallback choices
    // when the row has no "availableActions" either.
    const auto street = json::valueOr<Street>(json, "street", Street::preflop);
    // The target is assigned only once the whole scenario has been made, so an exception thrown
    // while a key is read leaves the caller's object as it was. The arguments must follow the
    // parameter order of make exactly; hero action, correct actions and street were read above.
    scenario = DrillScenario::make(
        json::required<Uuid>(json, "id"), json::required<std::string>(json, "leakId"),
        json::required<Uuid>(json, "handId"), json::required<int64_t>(json, "decisionPointIndex"), heroAction,
        std::move(correctActions), json::optional<std::vector<ActionType>>(json, "availableActions"), street,
        json::valueOr<std::vector<Card>>(json, "boardCards", {}),
        json::valueOr<std::string>(json, "villainActionSummary", ""),
        json::valueOr<DrillAnswerMode>(json, "answerMode", DrillAnswerMode::recommendedResponse),
        json::optional<std::string>(json, "hint"), json::optional<std::string>(json, "explanation"),
        json::required<std::string>(json, "contextDescription"),
        json::optional<std::vector<DrillSizingOption>>(json, "sizingOptions"),
        json::optional<StrategySpot>(json, "strategySpot"), json::optional<std::string>(json, "policyId"),
        json::optional<std::string>(json, "policyVersion"),
        json::optional<ActionType>(json, "policyRecommendedAction"),
        json::optional<StrategyPolicySource>(json, "policySource"),
        json::optional<StrategyPolicyConfidence>(json, "policyConfidence"),
        json::valueOr<std::vector<StrategyReasonCode>>(json, "policyReasonCodes", {}),
        json::optional<std::string>(json, "policySourceName"),
        json::optional<StrategyPolicyCurationStatus>(json, "policyCurationStatus"),
        json::optional<std::string>(json, "strategySpotSummary"));
}

} // namespace oxa
