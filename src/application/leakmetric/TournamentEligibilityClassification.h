#pragma once

#include "application/leakmetric/LeakMetricResult.h"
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

// Counts of reasons as diagnostics exclusions sorted by raw value, as the classifiers with
// their own tests report them.
std::vector<LeakMetricExclusionCount>
exclusionsSortedByRawValue(const std::map<TournamentDiagnosticReason, int64_t>& counts);

// The result of a metric with its own tests and no policy: events over the eligible
// candidates, the given evidence and event count, and the funnel with its exclusions sorted
// by raw value.
LeakMetricResult sortedFunnelResult(int64_t candidates, int64_t eligible, int64_t events,
                                    std::vector<LeakEvidenceSpot> evidence,
                                    const std::map<TournamentDiagnosticReason, int64_t>& excluded);

} // namespace oxa
