/*
 * Splits tournament candidates into counted and excluded ones, and turns a finished tally into a
 * metric result with its funnel. Classification keeps exclusions in the order first met; the
 * sorting by code happens only when the result is built.
 */
#include "application/leakmetric/TournamentEligibilityClassification.h"

#include <algorithm>
#include <string>

namespace oxa {

// Every candidate ends up either in `eligible` or in exactly one count, so the two add up to the
// input size. With gates X then Y, a candidate failing both adds one to X's reason and nothing to
// Y's. An empty gate list makes every candidate eligible.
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
        // Counts are keyed by reason, not by gate, so two gates with the same reason share one
        // entry.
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

LeakMetricResult sortedFunnelResult(LeakMetricTally tally, bool distinctEvidence) {
    const int64_t events = tally.eventSpotCount();
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = tally.candidates;
    diagnostics.eligibleOpportunities = tally.eligible;
    diagnostics.denominatorOpportunities = tally.eligible;
    diagnostics.eventCount = events;
    // Reasons with a zero count are left out of the diagnostics.
    for (const auto& exclusion : tally.exclusions)
        if (exclusion.count > 0) diagnostics.exclusions.push_back(exclusion);
    std::sort(diagnostics.exclusions.begin(), diagnostics.exclusions.end(),
              [](const LeakMetricExclusionCount& a, const LeakMetricExclusionCount& b) { return a.reason < b.reason; });
    // Read before the tally is moved from on the next lines, as `events` was above. `kept` only
    // receives the number that `takeEvidence` reports; the result carries `events` instead, so
    // dropping repeated decisions from the evidence doesn't lower the rate.
    const int64_t eligible = tally.eligible;
    int64_t kept = 0;
    auto evidence = std::move(tally).takeEvidence(true, distinctEvidence, kept);
    return LeakMetricResult(LeakMetricResult::rate(events, eligible), eligible, LeakSampleKind::opportunities, events,
                            std::move(evidence), std::nullopt, std::move(diagnostics));
}

} // namespace oxa
