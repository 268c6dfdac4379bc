#pragma once

#include "application/leakmetric/LeakMetricTally.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingObservation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The evidence spots a block's tallies listed, kept apart from their counts so that adding up
// blocks reads only the spots a result takes.
class BlockEvidence {
public:
    virtual ~BlockEvidence() = default;
    // The spots the definition at `definition` listed on one side, in order; none when its tally
    // kept only their counts. Throws what reading them throws.
    virtual std::optional<std::vector<LeakEvidenceSpot>> spots(size_t definition, bool events) const = 0;
    // How many spots spots() gives, known without reading them; none when it gives none.
    virtual std::optional<size_t> spotCount(size_t definition, bool events) const = 0;
    // The spots spots() gives, read into `into`, which holds spotCount() of them: adding up a
    // definition's blocks then fills one list in place instead of copying each block's own.
    virtual void readSpots(size_t definition, bool events, LeakEvidenceSpot* into) const = 0;
};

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
    // When set, the tallies hold the counts of their sides only (as dropped ones do) and the
    // spots they listed are here.
    std::shared_ptr<const BlockEvidence> evidence;
};

} // namespace oxa
