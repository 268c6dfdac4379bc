#pragma once

#include "application/analysis/LeakOpportunityAnalyzing.h"

namespace oxa {

// The hero's first flop decision as the last preflop raiser facing no bet, check or bet.
class CBetOpportunityAnalyzer : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override;
    void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const override;
};

} // namespace oxa
