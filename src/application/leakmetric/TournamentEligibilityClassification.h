#pragma once

#include "application/leakmetric/LeakMetricResult.h"
#include "application/leakmetric/LeakMetricTally.h"
#include "application/leakmetric/TournamentCandidate.h"
#include "application/leakmetric/TournamentDiagnosticReason.h"
#include "application/leakmetric/TournamentEligibilityGate.h"

#include <map>
#include <vector>

namespace oxa {

// Tournament candidates split by an ordered gate list into the eligible ones and one count
// per reason that excluded any.
struct TournamentEligibilityClassification {
    std::vector<TournamentCandidate> eligible;        // input order
    std::vector<LeakMetricExclusionCount> exclusions; // reasons in the order first met

    // Each candidate is excluded by the first gate it fails, so the order of `gates` decides
    // the reason of a candidate that fails several.
    static TournamentEligibilityClassification classify(const std::vector<TournamentCandidate>& candidates,
                                                        const std::vector<TournamentEligibilityGate>& gates);
};

// The result of a metric with its own tests and no policy: the tally's events over its eligible
// candidates, every event spot as the evidence (each decision once when `distinctEvidence`) with
// the count of all events, and the funnel with its exclusions sorted by raw value.
LeakMetricResult sortedFunnelResult(LeakMetricTally tally, bool distinctEvidence);

} // namespace oxa
