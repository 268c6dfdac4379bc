#pragma once

#include "application/analysis/LeakOpportunity.h"

namespace oxa {

// Calls `visit` on each opportunity of the category, in snapshot order. The evaluators walk the
// snapshot in place instead of copying each category out of it, which matters over a
// hundred thousand hands and twenty-five metrics.
template <typename Visit>
void forEachOpportunityOfCategory(const LeakAnalysisSnapshot& snapshot, LeakOpportunityCategory category,
                                  Visit&& visit) {
    if (const LeakHandListAnalysis* shared = snapshot.sharedAnalysis.get()) {
        for (const size_t hand : snapshot.sharedHands)
            shared->forEachOpportunityOfHand(hand, [&](const LeakOpportunity& opportunity) {
                if (opportunity.category == category) visit(opportunity);
            });
        return;
    }
    for (const auto& opportunity : snapshot.opportunities) {
        if (opportunity.category == category) visit(opportunity);
    }
}

// The hand an opportunity belongs to, or nullptr when the snapshot lacks it.
inline const ParsedHand* handOf(const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot) {
    if (const LeakHandListAnalysis* shared = snapshot.sharedAnalysis.get()) {
        // An opportunity visited in the snapshot is one of the shared list's, and its hand is
        // the one of that id (the list's ids are distinct). Any other is looked up by id.
        if (const std::optional<size_t> hand = shared->handIndexOf(opportunity)) return &(*shared->hands)[*hand];
        for (const size_t hand : snapshot.sharedHands)
            if ((*shared->hands)[hand].id == opportunity.handId) return &(*shared->hands)[hand];
        return nullptr;
    }
    const auto found = snapshot.handsByID.find(opportunity.handId);
    return found == snapshot.handsByID.end() ? nullptr : &found->second;
}

} // namespace oxa
