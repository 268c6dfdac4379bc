#pragma once

#include "application/leakmetric/LeakMetricDefinition.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "application/strategy/StrategyPolicyRecommending.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oxa {

// The metrics the application can measure, by id. Immutable once built.
struct LeakMetricDefinitionRegistry {
    std::unordered_map<LeakMetricID, LeakMetricDefinition> definitionsByID;
    // The policy the policy-backed evaluators ask, when the registry was built over one.
    std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy;

    // Ids must be unique: a repeated id is a programming error (std::invalid_argument).
    explicit LeakMetricDefinitionRegistry(std::vector<LeakMetricDefinition> definitions);

    // The 25 standard metrics; each policy-backed evaluator gets its own resolver over
    // `strategyPolicy`.
    static LeakMetricDefinitionRegistry standard(std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy);
    // The same over a strategy policy engine of these providers (an empty list recommends
    // nothing, which is enough for presentation).
    static LeakMetricDefinitionRegistry standard(StrategyPolicyEngine::Providers providers);

    // Exact, case-sensitive look-up.
    std::optional<LeakMetricDefinition> definition(std::string_view metricId) const;
    std::set<std::string> supportedMetricIDs() const;
    // True for a metric the registry does not know.
    bool valueIsShareOfSample(const LeakSpec& spec) const;
    // The policy's rows that can grade the definition's spots (StrategyPolicyRecommending::
    // gradingRows); empty for a metric the policy takes no part in.
    std::string gradingRows(const LeakSpec& spec) const;
};

} // namespace oxa
