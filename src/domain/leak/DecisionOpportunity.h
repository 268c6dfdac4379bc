#pragma once

#include "domain/hand/HandAction.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <cstdint>

namespace oxa {

// One hero decision offered to the leak metrics. Whoever builds it keeps the spot in step
// with the action: same hand, same action id, street and type. Never serialised.
struct DecisionOpportunity {
    Uuid handId;
    int64_t decisionPointIndex = 0; // index of the hero's action in the hand's full action list
    HandAction heroAction;
    LeakEvidenceSpot evidenceSpot;

    Street street() const { return evidenceSpot.street; }
    DecisionOpportunityKind kind() const { return evidenceSpot.kind; }

    // The same decision counted under another kind, so kept evidence carries the metric's kind.
    DecisionOpportunity withKind(DecisionOpportunityKind newKind) const {
        DecisionOpportunity copy = *this;
        copy.evidenceSpot.kind = newKind;
        return copy;
    }

    friend bool operator==(const DecisionOpportunity&, const DecisionOpportunity&) = default;
};

} // namespace oxa
