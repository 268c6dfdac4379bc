#include "application/leakmetric/TournamentDecisionErrorRateEvaluators.h"

#include "application/leakmetric/TournamentMetricConfig.h"

#include <algorithm>

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;

const std::vector<ActionType> respondingActions{ActionType::fold, ActionType::call, ActionType::raise,
                                                ActionType::allIn};

// Every supported decision counts; it is an error when the policy's correct actions lack the
// hero's action as read for grading.
LeakMetricResult errorRateResult(const LeakSpec& spec, const TournamentPolicyBackedPass& pass,
                                 DecisionOpportunityKind kind) {
    std::vector<LeakEvidenceSpot> errors;
    std::vector<LeakEvidenceSpot> correct;
    for (const auto& supported : pass.supported) {
        const ActionType read = supported.decision.heroAction.effectiveType();
        const bool accepted = std::find(supported.correctActions.begin(), supported.correctActions.end(), read) !=
                              supported.correctActions.end();
        (accepted ? correct : errors).push_back(supported.decision.withKind(kind).evidenceSpot);
    }
    return pass.result(spec, static_cast<int64_t>(pass.supported.size()), errors, correct, false);
}

void appendEffectiveStackGates(std::vector<Gate>& gates, const TournamentMetricConfig& config) {
    gates.push_back(Gate::effectiveStack());
    gates.push_back(Gate::effectiveStackAtLeast(config.minHeroStackBB));
    gates.push_back(Gate::effectiveStackBelow(config.maxHeroStackBB));
}

} // namespace

LeakMetricResult TournamentShortStackCallOffErrorRateEvaluator::evaluate(const LeakSpec& spec,
                                                                         const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(), Gate::facingAllIn(), Gate::noInterveningAction(),
                            Gate::heroDecision(), Gate::heroActions({ActionType::call, ActionType::fold})};
    appendEffectiveStackGates(gates, config);
    const auto pass = TournamentPolicyBackedPass::run(snapshot, gates, [&](const TournamentCandidate& candidate) {
        return tournamentDecision(targetActionResolver_, candidate, spec, DecisionOpportunityKind::facingAllIn);
    });
    return errorRateResult(spec, pass, DecisionOpportunityKind::facingAllIn);
}

LeakMetricResult TournamentBBDefendErrorRateEvaluator::evaluate(const LeakSpec& spec,
                                                                const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::heroPosition(config.heroPosition.value_or(Position::bb)),
                            Gate::preflopContext(),
                            Gate::facingOpen(),
                            Gate::noInterveningAction(),
                            Gate::facingNonAllInOpen(),
                            Gate::openWasFirstIn(),
                            Gate::openerPositions(config.openerPositions),
                            Gate::heroDecision(),
                            Gate::heroActions(respondingActions)};
    appendEffectiveStackGates(gates, config);
    const auto pass = TournamentPolicyBackedPass::run(snapshot, gates, [&](const TournamentCandidate& candidate) {
        return tournamentDecision(targetActionResolver_, candidate, spec, DecisionOpportunityKind::facingOpen);
    });
    return errorRateResult(spec, pass, DecisionOpportunityKind::facingOpen);
}

LeakMetricResult TournamentThreeBetShoveFoldEvaluator::evaluate(const LeakSpec& spec,
                                                                const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(),
                            Gate::facingOpen(),
                            Gate::noInterveningAction(),
                            Gate::facingNonAllInOpen(),
                            Gate::openWasFirstIn(),
                            Gate::heroDecision(),
                            Gate::heroPositions(config.positions),
                            Gate::heroActions(respondingActions)};
    appendEffectiveStackGates(gates, config);
    const auto pass = TournamentPolicyBackedPass::run(snapshot, gates, [&](const TournamentCandidate& candidate) {
        return tournamentShoveFoldDecision(targetActionResolver_, candidate, spec);
    });
    return errorRateResult(spec, pass, DecisionOpportunityKind::facingOpen);
}

} // namespace oxa
