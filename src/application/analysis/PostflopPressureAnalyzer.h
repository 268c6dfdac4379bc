#pragma once

#include "application/analysis/LeakOpportunityAnalyzing.h"

#include <optional>

namespace oxa {

// Per postflop street, the first bet, raise or all-in of another player and the hero's answer.
class PostflopPressureAnalyzer : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    // Flop, turn and river, in that order; at most one per street.
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override;
    void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const override;

    static std::optional<LeakOpportunity> streetOpportunity(const AnalyzedHand& hand, Street street);
    static std::optional<LeakOpportunity> streetOpportunity(const ParsedHand& hand, Street street);
};

} // namespace oxa
