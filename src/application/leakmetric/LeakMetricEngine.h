#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/strategy/StrategyPolicyRecommending.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakSpec.h"
#include "domain/stats/PlayerStats.h"

#include <memory>
#include <vector>

namespace oxa {

// The one path from a leak definition and an analysis snapshot to a measured rate. A
// plain immutable value: copies are cheap and may be used from any thread.
struct LeakMetricEngine {
    LeakMetricDefinitionRegistry registry;
    LeakOpportunityBuilder opportunityBuilder;

    LeakMetricEngine(LeakMetricDefinitionRegistry registry, LeakOpportunityBuilder opportunityBuilder);
    // The standard registry over this policy and the five standard opportunity analyzers.
    explicit LeakMetricEngine(std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy);

    // Throws LeakMetricEngineError for an unknown metric id (exact match) or a configuration
    // its metric's validator rejects; measures nothing.
    void validate(const LeakSpec& spec) const;
    // Validates, then returns the metric evaluator's result unchanged.
    LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const;
    LeakAnalysisSnapshot makeSnapshot(PlayerStats stats, std::vector<ParsedHand> hands) const;
};

} // namespace oxa
