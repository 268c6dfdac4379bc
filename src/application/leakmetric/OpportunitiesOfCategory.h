#pragma once

#include "application/analysis/LeakOpportunity.h"

namespace oxa {

// Calls `visit` on each opportunity of the category, in snapshot order. The evaluators walk the
// snapshot in place instead of copying each category out of it, which matters over a
// hundred thousand hands and twenty-five metrics.
template <typename Visit>
void forEachOpportunityOfCategory(const LeakAnalysisSnapshot& snapshot, LeakOpportunityCategory category,
                                  Visit&& visit) {
    for (const auto& opportunity : snapshot.opportunities) {
        if (opportunity.category == category) visit(opportunity);
    }
}

// The hand an opportunity belongs to, or nullptr when the snapshot lacks it.
inline const ParsedHand* handOf(const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot) {
    const auto found = snapshot.handsByID.find(opportunity.handId);
    return found == snapshot.handsByID.end() ? nullptr : &found->second;
}

} // namespace oxa
