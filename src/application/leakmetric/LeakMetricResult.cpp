/*
 * Turns counted spots into a measurement: a percentage, its sample size and the spots that serve
 * as evidence.
 */
#include "application/leakmetric/LeakMetricResult.h"

#include "application/leakmetric/LeakMetricEvidence.h"

namespace oxa {

// Members are initialised in declaration order, so the event count reads the size of the evidence
// list before that list is moved from. Swapping the two declarations would break the default
// count.
LeakMetricResult::LeakMetricResult(double frequency, int64_t sampleSize, LeakSampleKind sampleKind,
                                   std::optional<int64_t> eventCount, std::vector<LeakEvidenceSpot> evidenceSpots,
                                   std::optional<LeakMetricPolicyCoverage> policyCoverage,
                                   std::optional<LeakMetricDiagnostics> diagnostics)
    : frequency(frequency),
      sampleSize(sampleSize),
      sampleKind(sampleKind),
      eventCount(eventCount.value_or(static_cast<int64_t>(evidenceSpots.size()))),
      evidenceSpots(std::move(evidenceSpots)),
      policyCoverage(std::move(policyCoverage)),
      diagnostics(std::move(diagnostics)) {}

// Converts before dividing, so 3 events over 12 give 25.0 rather than an integer zero.
double LeakMetricResult::rate(int64_t events, int64_t denominator) {
    if (denominator <= 0) return 0;
    return static_cast<double>(events) / static_cast<double>(denominator) * 100.0;
}

LeakMetricResult LeakMetricResult::rateResult(const LeakSpec& spec, int64_t denominator,
                                              const std::vector<LeakEvidenceSpot>& eventSpots,
                                              const std::vector<LeakEvidenceSpot>& nonEventSpots,
                                              LeakSampleKind sampleKind) {
    const auto& side = LeakMetricEvidence::targetIsFloorOnly(spec.threshold) ? nonEventSpots : eventSpots;
    // The frequency counts repeated spots, the event count does not: 3 event spots, two of them
    // identical, over 10 give 30 percent but an event count of 2.
    return LeakMetricResult(rate(static_cast<int64_t>(eventSpots.size()), denominator), denominator, sampleKind,
                            std::nullopt, LeakMetricEvidence::unique(side));
}

} // namespace oxa
