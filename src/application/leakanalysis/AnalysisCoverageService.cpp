#include "application/leakanalysis/AnalysisCoverageService.h"

#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakmetric/LeakMetricEngineError.h"
#include "support/Log.h"

namespace oxa {

std::vector<AnalysisCoverageCheck> AnalysisCoverageSnapshot::checksBelowMinimumSample() const {
    std::vector<AnalysisCoverageCheck> below;
    for (const auto& check : checks)
        if (!check.meetsMinimumSample()) below.push_back(check);
    return below;
}

AnalysisCoverageSnapshot AnalysisCoverageService::coverageSnapshot(const AnalysisScope& scope) const {
    AnalysisCoverageSnapshot snapshot{scope.gameFormat, {}};
    const auto specs = specRegistry.implementedSpecs(scope.gameFormat);
    if (specs.empty()) return snapshot;

    const auto hands = handRepository->fetchHands(HandAnalysisQuery{scope});
    const LeakMeasurer measurer(specRegistry, metricEngine, statsCalculator);
    const GradingTally tally = measurer.gradingTally(hands);
    LeakMeasurer::SnapshotCache cache;
    for (const auto& spec : specs) {
        // Like detection, one definition that cannot be measured leaves the others their
        // checks instead of failing the whole dashboard.
        std::optional<LeakMeasurer::Measurement> measured;
        try {
            measured = measurer.measure(spec, hands, scope.heroUsername, tally, cache);
        } catch (const LeakMetricEngineError& error) {
            log::category("AnalysisCoverage")->warn("Leak {} has no coverage check: {}", spec.id, error.what());
            continue;
        }
        const auto& measurement = *measured;
        const LeakMetricResult& result = measurement.result;
        snapshot.checks.push_back(AnalysisCoverageCheck{measurement.spec.id, measurement.spec.gameFormat,
                                                        result.sampleSize, measurement.spec.threshold.minSample,
                                                        result.frequency, result.policyCoverage, result.diagnostics});
    }
    return snapshot;
}

} // namespace oxa
