/*
 * Answers static-awareness leaks from the actions configured in the leak's drill, reading neither
 * the spot nor the hand, so the answer depends on the leak alone.
 */
#include "application/strategy/StaticActionPolicyProvider.h"

namespace oxa {

std::optional<StrategyPolicyResult> StaticActionPolicyProvider::recommendation(const StrategyPolicyRequest& request) const {
    if (!request.spec || request.spec->trainingMode != LeakTrainingMode::staticAwareness) return std::nullopt;
    const auto& drill = request.spec->drill;
    // A drill that names a policy id gets no answer here, even with actions listed; an empty list
    // also yields none, so a result carries at least one action.
    if (!drill || drill->policyId || !drill->correctActions || drill->correctActions->empty()) return std::nullopt;

    StrategyPolicyResult result;
    // recommendedAction is not set here: no listed action is singled out.
    result.acceptableActions = *drill->correctActions;
    result.policyId = "static:" + std::string(request.leakId);
    result.policyVersion = "1";
    result.family = "Static leak response";
    result.source = StrategyPolicySource::staticSpec;
    result.confidence = StrategyPolicyConfidence::configured;
    result.reasonCodes = {StrategyReasonCode::staticAction};
    result.provenance = StrategyPolicyProvenance::staticSpecification();
    return result;
}

} // namespace oxa
