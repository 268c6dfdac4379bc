#pragma once

#include "application/analysis/LeakOpportunityAnalyzing.h"

namespace oxa {

// After a flop continuation bet the hero made, the hero's first turn decision.
class TurnBarrelOpportunityAnalyzer : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override;
    void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const override;
};

} // namespace oxa
