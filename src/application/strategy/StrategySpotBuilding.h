#pragma once

#include "application/spot/LeakDecisionSpot.h"
#include "application/strategy/StrategySpot.h"
#include "domain/hand/ParsedHand.h"

#include <optional>
#include <string_view>

namespace oxa {

// Turns one resolved leak decision into the spot the strategy policy grades.
class StrategySpotBuilding {
public:
    virtual ~StrategySpotBuilding() = default;

    // Nullopt when the decision index lies outside the hand's actions, or a preflop decision
    // is not a preflop action of the hero. The evidence spot's street picks the form.
    virtual std::optional<StrategySpot> buildSpot(std::string_view leakId, const ParsedHand& hand,
                                                  const LeakDecisionSpot& decision) const = 0;
};

} // namespace oxa
