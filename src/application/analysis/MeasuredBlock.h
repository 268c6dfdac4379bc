#pragma once

#include "application/leakmetric/LeakMetricTally.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingObservation.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What leak detection counted over one block of a scope's consecutive hands: kept with the
// hands' derived facts, so that a later detection over the same hands adds it up instead of
// reading them again. Counts of consecutive blocks add up to the counts of the whole list.
struct MeasuredBlock {
    // The block's hands with the version of their facts, and the definitions measured: a kept
    // block stands only for an identical identity.
    std::string identity;
    GradingObservationSums observations;            // every hand's grading observations
    std::vector<StatsService::StatsSum> rangeStats; // per graded range, its hands' statistics
    std::vector<std::optional<LeakMetricTally>> tallies; // per definition, spots kept; none when unmeasurable
};

} // namespace oxa
