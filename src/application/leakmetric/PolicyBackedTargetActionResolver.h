#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/strategy/StrategyPolicyRecommending.h"
#include "application/strategy/StrategyPolicyResult.h"
#include "domain/hand/ActionType.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/DecisionOpportunity.h"
#include "domain/leak/LeakSpec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// A candidate decision with the strategy policy's answer for it, if any.
struct PolicyBackedDecisionOpportunity {
    DecisionOpportunity decision;
    std::optional<StrategyPolicyResult> recommendation;

    // Absent without a recommendation or when it recommends no action.
    std::optional<ActionType> recommendedAction() const;
    // Whether the recommendation counts `action` as correct (recommended or acceptable).
    bool accepts(ActionType action) const;

    friend bool operator==(const PolicyBackedDecisionOpportunity&, const PolicyBackedDecisionOpportunity&) = default;
};

// A decision the policy could judge: its recommended action and every action it accepts.
struct SupportedPolicyBackedDecisionOpportunity {
    DecisionOpportunity decision;
    ActionType targetAction = ActionType::unknown;
    std::vector<ActionType> correctActions; // target first, no repeats

    bool accepts(ActionType action) const;

    friend bool operator==(const SupportedPolicyBackedDecisionOpportunity&,
                           const SupportedPolicyBackedDecisionOpportunity&) = default;
};

// How the policy-backed evaluators reach the strategy policy.
struct PolicyBackedTargetActionResolver {
    std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy;

    // The policy's answer for one decision of `hand`, asked with the definition's id: the
    // decision's strategy spot is built from its evidence spot, index, hero action and the
    // evidence spot's pressure; no spot (index outside the hand's actions, or a preflop spot
    // that cannot be built) means no answer and the policy is not asked. Pass the decision
    // already relabelled with the kind the spot should carry.
    std::optional<StrategyPolicyResult> recommendation(const LeakSpec& spec, const ParsedHand& hand,
                                                       const DecisionOpportunity& decision) const;
};

// The supported elements, in input order.
std::vector<SupportedPolicyBackedDecisionOpportunity> supportedOpportunities(
    const std::vector<PolicyBackedDecisionOpportunity>& decisions);
// Supported and unsupported counts of the list, with the given reason whatever the counts.
LeakMetricPolicyCoverage policyCoverage(const std::vector<PolicyBackedDecisionOpportunity>& decisions,
                                        std::string unsupportedReason);
// Each action once, at its first position.
std::vector<ActionType> uniqueActions(const std::vector<ActionType>& actions);

} // namespace oxa
