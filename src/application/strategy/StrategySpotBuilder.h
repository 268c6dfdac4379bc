#pragma once

#include "application/strategy/StrategySpotBuilding.h"

#include <cstdint>
#include <vector>

namespace oxa {

// Converts hand facts into the policy's vocabulary: big-blind units, the preflop situation,
// the open raiser, the table-size class, the ante flag and the actions before the decision.
// Stateless; never fails (a fact it cannot compute is left absent).
class StrategySpotBuilder final : public StrategySpotBuilding {
public:
    std::optional<StrategySpot> buildSpot(std::string_view leakId, const ParsedHand& hand,
                                          const LeakDecisionSpot& decision) const override;

    // The two forms expect a decision index inside the hand's actions.
    static std::optional<StrategySpot> buildPreflopSpot(std::string_view leakId, const ParsedHand& hand,
                                                        const LeakDecisionSpot& decision);
    static StrategySpot buildPostflopSpot(std::string_view leakId, const ParsedHand& hand,
                                          const LeakDecisionSpot& decision);
    // Every action before the index, all streets, posts included, amounts in big blinds.
    static std::vector<StrategyActionSnapshot> actionSnapshotsBeforeDecision(const ParsedHand& hand,
                                                                             int64_t decisionPointIndex);
};

} // namespace oxa
