/*
 * Filters the snapshot's preflop opportunities down to tournament hands by storing addresses, so
 * the walk must hand out the snapshot's own objects and not temporaries; a null hand is dropped
 * before its format is read.
 */
#include "application/leakmetric/TournamentCandidate.h"

#include "application/leakmetric/OpportunitiesOfCategory.h"

namespace oxa {

std::vector<TournamentCandidate> TournamentCandidate::candidates(const LeakAnalysisSnapshot& snapshot) {
    std::vector<TournamentCandidate> result;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        const ParsedHand* hand = handOf(opportunity, snapshot);
        if (hand && hand->gameFormat == GameFormat::tournament) result.push_back({&opportunity, hand});
    });
    return result;
}

} // namespace oxa
