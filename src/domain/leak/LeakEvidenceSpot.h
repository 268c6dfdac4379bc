#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "domain/leak/DecisionOpportunityKind.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The opponent action the hero was answering. Amounts are in big blinds of the hand.
struct LeakVillainPressure {
    Uuid actionId;
    std::string playerName;
    ActionType actionType = ActionType::unknown;
    std::optional<double> amountBB;
    std::optional<double> potBeforeActionBB;

    friend bool operator==(const LeakVillainPressure&, const LeakVillainPressure&) = default;
};

void to_json(Json& json, const LeakVillainPressure& pressure);
void from_json(const Json& json, LeakVillainPressure& pressure);

// The compact, self-contained record of one hero decision that evidences a leak. It refers
// to its hand and action only by identifier.
struct LeakEvidenceSpot {
    Uuid handId;
    Uuid heroActionId;
    Street street = Street::unknown;
    DecisionOpportunityKind kind = DecisionOpportunityKind::passivePreflopEntry;
    ActionType heroActionType = ActionType::unknown;
    Position heroPosition = Position::unknown;
    std::vector<Card> heroCards;  // empty when the hand does not show them
    std::vector<Card> boardCards; // the board as it stood at the decision
    std::optional<double> potBeforeDecisionBB;
    std::optional<LeakVillainPressure> villainPressure;

    LeakEvidenceSpot withKind(DecisionOpportunityKind newKind) const {
        LeakEvidenceSpot copy = *this;
        copy.kind = newKind;
        return copy;
    }

    // "You are BTN with A♠K♦. Pot is 12.5bb."
    std::string situationSummary() const;

    friend bool operator==(const LeakEvidenceSpot&, const LeakEvidenceSpot&) = default;
};

// Enumerations are read by their exact raw values; cards as the hand model reads them.
void to_json(Json& json, const LeakEvidenceSpot& spot);
void from_json(const Json& json, LeakEvidenceSpot& spot);

} // namespace oxa
