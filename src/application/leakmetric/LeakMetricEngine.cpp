/*
 * Routes a leak definition to the evaluator registered for its metric id. The registry supplies
 * both the configuration validator and the evaluator, and the opportunity builder turns statistics
 * and hands into the snapshot that is measured.
 */
#include "application/leakmetric/LeakMetricEngine.h"

namespace oxa {

LeakMetricEngine::LeakMetricEngine(LeakMetricDefinitionRegistry registry, LeakOpportunityBuilder opportunityBuilder)
    : registry(std::move(registry)), opportunityBuilder(std::move(opportunityBuilder)) {}

LeakMetricEngine::LeakMetricEngine(std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy)
    : registry(LeakMetricDefinitionRegistry::standard(std::move(strategyPolicy))),
      opportunityBuilder{LeakOpportunityBuilder::defaultAnalyzers(), {}} {}

void LeakMetricEngine::validate(const LeakSpec& spec) const {
    const auto found = registry.definitionsByID.find(LeakMetricID(spec.metricId));
    if (found == registry.definitionsByID.end())
        throw LeakMetricEngineError::unsupportedMetric(spec.id, spec.metricId);
    found->second.configValidator.validate(spec);
}

LeakMetricResult LeakMetricEngine::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    // Must come before the evaluator runs: evaluators do not throw and rely on a configuration
    // that has already been checked. A rejected definition leaves by exception here, so no result
    // exists for it.
    validate(spec);
    const auto found = registry.definitionsByID.find(LeakMetricID(spec.metricId));
    if (found == registry.definitionsByID.end())
        throw LeakMetricEngineError::unsupportedMetric(spec.id, spec.metricId);
    return found->second.evaluator->evaluate(spec, snapshot);
}

LeakAnalysisSnapshot LeakMetricEngine::makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const {
    return opportunityBuilder.makeSnapshot(std::move(stats), std::move(hands));
}

} // namespace oxa
