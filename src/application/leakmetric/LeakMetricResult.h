#pragma once

#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/leak/LeakRetestRecord.h"
#include "domain/leak/LeakSpec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// How many candidates one eligibility rule removed.
struct LeakMetricExclusionCount {
    std::string reason; // snake_case, e.g. "unsupported_policy_target"
    int64_t count = 0;

    friend bool operator==(const LeakMetricExclusionCount&, const LeakMetricExclusionCount&) = default;
};

// How many decisions the strategy policy could judge, for the policy-backed metrics.
struct LeakMetricPolicyCoverage {
    int64_t supportedOpportunities = 0;
    int64_t unsupportedOpportunities = 0;
    std::string unsupportedReason; // snake_case, e.g. "no_policy_recommendation"

    friend bool operator==(const LeakMetricPolicyCoverage&, const LeakMetricPolicyCoverage&) = default;
};

// The funnel of an evaluator that reports one: looked at, eligible, judged by the policy,
// counted, and why the others left. Exclusions keep the order the evaluator gives them.
struct LeakMetricDiagnostics {
    int64_t candidateOpportunities = 0;
    int64_t eligibleOpportunities = 0;
    std::optional<int64_t> policySupportedOpportunities; // absent for metrics without a policy
    int64_t denominatorOpportunities = 0;
    int64_t eventCount = 0;
    std::vector<LeakMetricExclusionCount> exclusions;

    friend bool operator==(const LeakMetricDiagnostics&, const LeakMetricDiagnostics&) = default;
};

// The measurement of one leak definition over one snapshot.
struct LeakMetricResult {
    double frequency = 0; // percent; percentage points (possibly negative) for gap metrics
    int64_t sampleSize = 0;
    LeakSampleKind sampleKind = LeakSampleKind::opportunities;
    int64_t eventCount = 0;
    std::vector<LeakEvidenceSpot> evidenceSpots; // in the order the evaluator produced them
    std::optional<LeakMetricPolicyCoverage> policyCoverage;
    std::optional<LeakMetricDiagnostics> diagnostics;

    LeakMetricResult() = default;
    // An absent event count is the number of evidence spots.
    LeakMetricResult(double frequency, int64_t sampleSize, LeakSampleKind sampleKind,
                     std::optional<int64_t> eventCount, std::vector<LeakEvidenceSpot> evidenceSpots,
                     std::optional<LeakMetricPolicyCoverage> policyCoverage = std::nullopt,
                     std::optional<LeakMetricDiagnostics> diagnostics = std::nullopt);

    // Events over denominator in percent; 0 for an empty denominator (nothing is divided).
    static double rate(int64_t events, int64_t denominator);

    // The result most rate evaluators share: frequency = event spots / denominator, the
    // evidence taken from the missed actions on a floor-only target and from the events
    // otherwise, de-duplicated, and the event count = the evidence kept. No coverage and no
    // diagnostics; callers add them where their metric reports them.
    static LeakMetricResult rateResult(const LeakSpec& spec, int64_t denominator,
                                       const std::vector<LeakEvidenceSpot>& eventSpots,
                                       const std::vector<LeakEvidenceSpot>& nonEventSpots,
                                       LeakSampleKind sampleKind = LeakSampleKind::opportunities);

    friend bool operator==(const LeakMetricResult&, const LeakMetricResult&) = default;
};

} // namespace oxa
