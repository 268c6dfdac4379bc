#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "domain/hand/ParsedHand.h"

#include <vector>

namespace oxa {

// One preflop opportunity of a tournament hand, together with that hand. Both refer into the
// snapshot the candidate was taken from, which must outlive it: an evaluation walks every
// tournament metric over every hand, and copying each hand per metric would dominate it.
struct TournamentCandidate {
    const LeakOpportunity* opportunity = nullptr;
    const ParsedHand* hand = nullptr;

    // The snapshot's preflop opportunities whose hand is present and is a tournament hand, in
    // snapshot order. Anything else is no candidate at all, so no metric counts it.
    static std::vector<TournamentCandidate> candidates(const LeakAnalysisSnapshot& snapshot);
};

} // namespace oxa
