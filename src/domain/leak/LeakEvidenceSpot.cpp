#include "domain/leak/LeakEvidenceSpot.h"

#include "domain/leak/LeakEvidencePresentation.h"
#include "domain/leak/StrictHandVocabulary.h"

namespace oxa {

void to_json(Json& json, const LeakVillainPressure& pressure) {
    json = Json::object();
    json["actionId"] = pressure.actionId;
    json["playerName"] = pressure.playerName;
    json["actionType"] = std::string(rawValue(pressure.actionType));
    json::putOptional(json, "amountBB", pressure.amountBB);
    json::putOptional(json, "potBeforeActionBB", pressure.potBeforeActionBB);
}

void from_json(const Json& json, LeakVillainPressure& pressure) {
    pressure.actionId = json::required<Uuid>(json, "actionId");
    pressure.playerName = json::required<std::string>(json, "playerName");
    pressure.actionType = strict::requiredActionType(json, "actionType");
    pressure.amountBB = json::optional<double>(json, "amountBB");
    pressure.potBeforeActionBB = json::optional<double>(json, "potBeforeActionBB");
}

std::string LeakEvidenceSpot::situationSummary() const { return LeakEvidencePresentation::situationSummary(*this); }

void to_json(Json& json, const LeakEvidenceSpot& spot) {
    json = Json::object();
    json["handId"] = spot.handId;
    json["heroActionId"] = spot.heroActionId;
    json["street"] = std::string(rawValue(spot.street));
    json["kind"] = spot.kind;
    json["heroActionType"] = std::string(rawValue(spot.heroActionType));
    json["heroPosition"] = std::string(rawValue(spot.heroPosition));
    json["heroCards"] = json::encode(spot.heroCards);
    json["boardCards"] = json::encode(spot.boardCards);
    json::putOptional(json, "potBeforeDecisionBB", spot.potBeforeDecisionBB);
    json::putOptional(json, "villainPressure", spot.villainPressure);
}

void from_json(const Json& json, LeakEvidenceSpot& spot) {
    spot.handId = json::required<Uuid>(json, "handId");
    spot.heroActionId = json::required<Uuid>(json, "heroActionId");
    spot.street = strict::requiredStreet(json, "street");
    spot.kind = json::required<DecisionOpportunityKind>(json, "kind");
    spot.heroActionType = strict::requiredActionType(json, "heroActionType");
    spot.heroPosition = strict::requiredPosition(json, "heroPosition");
    spot.heroCards = json::required<std::vector<Card>>(json, "heroCards");
    spot.boardCards = json::required<std::vector<Card>>(json, "boardCards");
    spot.potBeforeDecisionBB = json::optional<double>(json, "potBeforeDecisionBB");
    spot.villainPressure = json::optional<LeakVillainPressure>(json, "villainPressure");
}

} // namespace oxa
