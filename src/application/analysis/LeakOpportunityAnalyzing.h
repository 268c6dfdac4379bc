#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/analysis/LeakOpportunityAnalysisContext.h"
#include "domain/hand/ParsedHand.h"

#include <iterator>
#include <vector>

namespace oxa {

// Finds one category of leak opportunities in a hand. Pure: no state, no failure; an empty
// list means the hand holds no such situation.
class LeakOpportunityAnalyzing {
public:
    virtual ~LeakOpportunityAnalyzing() = default;

    std::vector<LeakOpportunity> opportunities(const ParsedHand& hand) const { return opportunities(AnalyzedHand(hand)); }
    // The same, reusing per-hand facts shared with the other analyzers.
    virtual std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const = 0;
    // The same opportunities appended to `into`: a caller gathering every hand's opportunities
    // then builds each one in place instead of moving it out of a list of its own.
    virtual void appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const {
        auto found = opportunities(hand);
        into.insert(into.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
};

} // namespace oxa
