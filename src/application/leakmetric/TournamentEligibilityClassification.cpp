#include "application/leakmetric/TournamentEligibilityClassification.h"

#include <algorithm>
#include <string>

namespace oxa {

TournamentEligibilityClassification
TournamentEligibilityClassification::classify(const std::vector<TournamentCandidate>& candidates,
                                              const std::vector<TournamentEligibilityGate>& gates) {
    TournamentEligibilityClassification result;
    // Few distinct reasons ever occur, so a linear look-up keeps the first-met order cheaply.
    std::vector<std::pair<TournamentDiagnosticReason, int64_t>> counts;
    for (const TournamentCandidate& candidate : candidates) {
        const auto failed = std::find_if(gates.begin(), gates.end(), [&](const TournamentEligibilityGate& gate) {
            return !gate.passes(*candidate.opportunity, *candidate.hand);
        });
        if (failed == gates.end()) {
            result.eligible.push_back(candidate);
            continue;
        }
        const auto counted = std::find_if(counts.begin(), counts.end(),
                                          [&](const auto& entry) { return entry.first == failed->reason; });
        if (counted == counts.end()) {
            counts.emplace_back(failed->reason, 1);
        } else {
            ++counted->second;
        }
    }
    for (const auto& [reason, count] : counts) result.exclusions.push_back({std::string(rawValue(reason)), count});
    return result;
}

std::vector<LeakMetricExclusionCount>
exclusionsSortedByRawValue(const std::map<TournamentDiagnosticReason, int64_t>& counts) {
    std::vector<LeakMetricExclusionCount> exclusions;
    for (const auto& [reason, count] : counts) {
        if (count > 0) exclusions.push_back({std::string(rawValue(reason)), count});
    }
    std::sort(exclusions.begin(), exclusions.end(),
              [](const LeakMetricExclusionCount& a, const LeakMetricExclusionCount& b) { return a.reason < b.reason; });
    return exclusions;
}

LeakMetricResult sortedFunnelResult(int64_t candidates, int64_t eligible, int64_t events,
                                    std::vector<LeakEvidenceSpot> evidence,
                                    const std::map<TournamentDiagnosticReason, int64_t>& excluded) {
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = candidates;
    diagnostics.eligibleOpportunities = eligible;
    diagnostics.denominatorOpportunities = eligible;
    diagnostics.eventCount = events;
    diagnostics.exclusions = exclusionsSortedByRawValue(excluded);
    return LeakMetricResult(LeakMetricResult::rate(events, eligible), eligible, LeakSampleKind::opportunities, events,
                            std::move(evidence), std::nullopt, std::move(diagnostics));
}

} // namespace oxa
