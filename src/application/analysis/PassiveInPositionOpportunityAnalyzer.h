#pragma once

#include "application/analysis/LeakOpportunityAnalyzing.h"

namespace oxa {

// A hero seated on the button, cut-off or hijack who plays postflop: whether the hero ever bet,
// raised or went all in after the flop was dealt. The seat alone decides "in position".
class PassiveInPositionOpportunityAnalyzer : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override;
    void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const override;
};

} // namespace oxa
