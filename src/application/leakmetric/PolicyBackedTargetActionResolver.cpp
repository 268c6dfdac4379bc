/*
 * Asks the strategy policy about a single decision and turns its answers into target actions,
 * accepted actions and coverage counts. The resolver produces the optional recommendation that a
 * decision is paired with; the list functions then keep or count the pairs that have a recommended
 * action.
 */
#include "application/leakmetric/PolicyBackedTargetActionResolver.h"

#include "application/spot/LeakDecisionSpot.h"
#include "application/strategy/StrategySpotBuilder.h"

#include <algorithm>

namespace oxa {

std::optional<ActionType> PolicyBackedDecisionOpportunity::recommendedAction() const {
    if (!recommendation) return std::nullopt;
    return recommendation->recommendedAction;
}

// A missing recommendation also gives false, so a caller that must tell "rejected" from "not
// judged" checks recommendedAction first.
bool PolicyBackedDecisionOpportunity::accepts(ActionType action) const {
    if (!recommendation) return false;
    const std::vector<ActionType> correct = recommendation->correctActions();
    return std::find(correct.begin(), correct.end(), action) != correct.end();
}

bool SupportedPolicyBackedDecisionOpportunity::accepts(ActionType action) const {
    return std::find(correctActions.begin(), correctActions.end(), action) != correctActions.end();
}

std::optional<StrategyPolicyResult> PolicyBackedTargetActionResolver::recommendation(
    const LeakSpec& spec, const ParsedHand& hand, const DecisionOpportunity& decision) const {
    const LeakDecisionSpot decisionSpot{decision.evidenceSpot, decision.decisionPointIndex, decision.heroAction,
                                        decision.evidenceSpot.villainPressure};
    const auto spot = StrategySpotBuilder{}.buildSpot(spec.id, hand, decisionSpot);
    // A null policy is tolerated and reads as no answer, the same as a spot that could not be
    // built.
    if (!spot || !strategyPolicy) return std::nullopt;
    return strategyPolicy->recommend(spec.id, *spot, &spec);
}

std::vector<SupportedPolicyBackedDecisionOpportunity> supportedOpportunities(
    const std::vector<PolicyBackedDecisionOpportunity>& decisions) {
    std::vector<SupportedPolicyBackedDecisionOpportunity> supported;
    for (const auto& element : decisions) {
        const auto target = element.recommendedAction();
        // A target exists only when the recommendation does, which the dereferences below rely on.
        if (!target) continue;
        // The target goes in first and uniqueActions keeps first occurrences, so it stays in
        // front. Target call with acceptable call and raise becomes call, raise.
        std::vector<ActionType> correct{*target};
        correct.insert(correct.end(), element.recommendation->acceptableActions.begin(),
                       element.recommendation->acceptableActions.end());
        supported.push_back({element.decision, *target, uniqueActions(correct)});
    }
    return supported;
}

LeakMetricPolicyCoverage policyCoverage(const std::vector<PolicyBackedDecisionOpportunity>& decisions,
                                        std::string unsupportedReason) {
    // Counts by recommended action, not by the mere presence of a recommendation: 5 decisions of
    // which 3 have an action give 3 and 2.
    const auto supported = std::count_if(decisions.begin(), decisions.end(),
                                         [](const auto& element) { return element.recommendedAction().has_value(); });
    return {static_cast<int64_t>(supported), static_cast<int64_t>(decisions.size()) - supported,
            std::move(unsupportedReason)};
}

std::vector<ActionType> uniqueActions(const std::vector<ActionType>& actions) {
    std::vector<ActionType> unique;
    for (const auto action : actions) {
        if (std::find(unique.begin(), unique.end(), action) == unique.end()) unique.push_back(action);
    }
    return unique;
}

} // namespace oxa
