/*
 * Writes evidence spots and the villain action inside them as JSON objects and reads them back.
 * Encoding takes its keys from a field list, while decoding names each key by hand, so a field
 * added or renamed must change in both places or it does not survive a round trip.
 */
#include "domain/leak/LeakEvidenceSpot.h"

#include "domain/leak/LeakEvidencePresentation.h"
#include "domain/leak/StrictHandVocabulary.h"
#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(LeakVillainPressure, actionId, playerName, actionType, amountBB, potBeforeActionBB)

// Hand vocabularies are read strictly, so the decoder is written by hand.
void from_json(const Json& json, LeakVillainPressure& pressure) {
    pressure.actionId = json::required<Uuid>(json, "actionId");
    pressure.playerName = json::required<std::string>(json, "playerName");
    pressure.actionType = strict::requiredActionType(json, "actionType");
    pressure.amountBB = json::optional<double>(json, "amountBB");
    pressure.potBeforeActionBB = json::optional<double>(json, "potBeforeActionBB");
}

std::string LeakEvidenceSpot::situationSummary() const { return LeakEvidencePresentation::situationSummary(*this); }

OXA_JSON_ENCODER(LeakEvidenceSpot, handId, heroActionId, street, kind, heroActionType, heroPosition, heroCards,
                 boardCards, potBeforeDecisionBB, villainPressure)

// Hand vocabularies are read strictly, so the decoder is written by hand.
void from_json(const Json& json, LeakEvidenceSpot& spot) {
    spot.handId = json::required<Uuid>(json, "handId");
    spot.heroActionId = json::required<Uuid>(json, "heroActionId");
    spot.street = strict::requiredStreet(json, "street");
    spot.kind = json::required<DecisionOpportunityKind>(json, "kind");
    spot.heroActionType = strict::requiredActionType(json, "heroActionType");
    spot.heroPosition = strict::requiredPosition(json, "heroPosition");
    // An empty array is how a hand without shown cards is recorded, so the key itself is read as
    // required.
    spot.heroCards = json::required<std::vector<Card>>(json, "heroCards");
    spot.boardCards = json::required<std::vector<Card>>(json, "boardCards");
    spot.potBeforeDecisionBB = json::optional<double>(json, "potBeforeDecisionBB");
    // Decoding goes through the pressure reader above, so an action type nested here is held to
    // the same strict vocabulary.
    spot.villainPressure = json::optional<LeakVillainPressure>(json, "villainPressure");
}

} // namespace oxa
