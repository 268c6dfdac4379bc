#pragma once

#include "application/statistics/StatsService.h"
#include "domain/grading/GradingObservation.h"

#include <string>

namespace oxa {

// What a profile rebuild counted over one block of a scope's consecutive hands, taking them
// newest first as the repository lists them: kept with the hands' derived facts, so that a
// later rebuild over the same hands adds it up instead of reading them again.
struct ProfileBlock {
    // The block's hands with the version of their facts: a kept block stands only for an
    // identical identity.
    std::string identity;
    StatsService::StatsSum stats;        // every hand's statistics
    GradingObservationSums observations; // every hand's grading observations
};

} // namespace oxa
