#pragma once

#include "application/analysis/LeakOpportunityAnalyzing.h"

namespace oxa {

// Exactly one opportunity per hand: the hero's first preflop decision, labelled with what it
// faced, and the preflop facts the preflop metrics filter on; a walk gives it without decision.
class PreflopOpportunityAnalyzer : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override;
    void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const override;
};

} // namespace oxa
