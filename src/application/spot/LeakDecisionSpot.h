#pragma once

#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// An evidence spot found again in its hand: the hero's action there, its index, and the
// opponent action it answered.
struct LeakDecisionSpot {
    LeakEvidenceSpot evidenceSpot;
    int64_t decisionPointIndex = 0;
    HandAction heroAction;
    std::optional<LeakVillainPressure> villainPressure;

    // The evidence spot's own situation line.
    std::string situationSummary() const;
    // The pressure line of the spot's street and this decision's pressure.
    std::string pressureSummary() const;

    friend bool operator==(const LeakDecisionSpot&, const LeakDecisionSpot&) = default;
};

namespace LeakDecisionSpotResolver {

// The decision the spot names in this hand; nullopt when the hand is another one, or the
// spot's action is missing, not the hero's, or of another type or street than the spot says.
// Without pressure on the spot, the last bet, raise or all-in of another player earlier on
// the spot's street is the pressure.
std::optional<LeakDecisionSpot> resolve(const ParsedHand& hand, const LeakEvidenceSpot& spot);

} // namespace LeakDecisionSpotResolver
} // namespace oxa
