/*
 * Measures how often the hero's preflop action is one the strategy policy does not accept, in
 * three tournament spots. Each tally builds a gate list from the spec and hands it to the shared
 * TournamentPolicyBackedPass with two callbacks: one resolves a candidate into a decision to be
 * judged, the other counts a supported decision. Each result gives the finished tally back to the
 * same pass.
 */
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
TournamentPolicyBackedPass::Count errorRateCount(DecisionOpportunityKind kind) {
    // The kind is captured by value because the returned function outlives this call; a reference
    // to the parameter would dangle.
    return [kind](const SupportedPolicyBackedDecisionOpportunity& supported, LeakMetricTally& tally) {
        ++tally.denominator;
        // The effective type is compared, not the raw one, so an all-in that only calls is judged
        // as a call. With eight supported decisions of which two are not accepted, the denominator
        // is 8, with two events and six non-events.
        const bool accepted = supported.accepts(supported.decision.heroAction.effectiveType());
        (accepted ? tally.nonEvents : tally.events).push_back(supported.decision.withKind(kind).evidenceSpot);
    };
}

// Keeps the stack window the same for all three evaluators. With a minimum of 10 and a maximum of
// 20, an effective stack of 10 is in and one of 20 is out.
void appendEffectiveStackGates(std::vector<Gate>& gates, const TournamentMetricConfig& config) {
    gates.push_back(Gate::effectiveStack());
    gates.push_back(Gate::effectiveStackAtLeast(config.minHeroStackBB));
    gates.push_back(Gate::effectiveStackBelow(config.maxHeroStackBB));
}

} // namespace

LeakMetricTally TournamentShortStackCallOffErrorRateEvaluator::tally(const LeakSpec& spec,
                                                                     const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    // No position gate is listed, so the hero's seat does not limit this metric, and the actions
    // are narrowed to the two answers it judges.
    std::vector<Gate> gates{Gate::preflopContext(), Gate::facingAllIn(), Gate::noInterveningAction(),
                            Gate::heroDecision(), Gate::heroActions({ActionType::call, ActionType::fold})};
    appendEffectiveStackGates(gates, config);
    return TournamentPolicyBackedPass::tally(
        snapshot, gates,
        [&](const TournamentCandidate& candidate) {
            // The callback captures the spec by reference and reaches the resolver through this
            // object, so it must not be kept beyond this call.
            return tournamentDecision(targetActionResolver_, candidate, spec, DecisionOpportunityKind::facingAllIn);
        },
        errorRateCount(DecisionOpportunityKind::facingAllIn));
}

LeakMetricResult TournamentShortStackCallOffErrorRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                                       LeakMetricTally tally) const {
    return TournamentPolicyBackedPass::result(spec, std::move(tally), false);
}

LeakMetricTally TournamentBBDefendErrorRateEvaluator::tally(const LeakSpec& spec,
                                                            const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    // The big blind is only the fallback for a config without a hero position; a configured seat
    // replaces it, and the remaining gates then apply to that seat.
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
    return TournamentPolicyBackedPass::tally(
        snapshot, gates,
        [&](const TournamentCandidate& candidate) {
            return tournamentDecision(targetActionResolver_, candidate, spec, DecisionOpportunityKind::facingOpen);
        },
        errorRateCount(DecisionOpportunityKind::facingOpen));
}

LeakMetricResult TournamentBBDefendErrorRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                              LeakMetricTally tally) const {
    return TournamentPolicyBackedPass::result(spec, std::move(tally), false);
}

LeakMetricTally TournamentThreeBetShoveFoldEvaluator::tally(const LeakSpec& spec,
                                                            const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    // Hero seats come from a configured list here and the opener's seat is not restricted, unlike
    // in the defend metric. Calls and smaller raises stay among the allowed actions so that a hero
    // who chose one where the policy wants a shove or a fold can still be counted as an error.
    std::vector<Gate> gates{Gate::preflopContext(),
                            Gate::facingOpen(),
                            Gate::noInterveningAction(),
                            Gate::facingNonAllInOpen(),
                            Gate::openWasFirstIn(),
                            Gate::heroDecision(),
                            Gate::heroPositions(config.positions),
                            Gate::heroActions(respondingActions)};
    appendEffectiveStackGates(gates, config);
    return TournamentPolicyBackedPass::tally(
        snapshot, gates,
        [&](const TournamentCandidate& candidate) {
            // This resolver takes no decision kind; facingOpen is given only to the counting
            // callback, which stamps it on the evidence.
            return tournamentShoveFoldDecision(targetActionResolver_, candidate, spec);
        },
        errorRateCount(DecisionOpportunityKind::facingOpen));
}

LeakMetricResult TournamentThreeBetShoveFoldEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                              LeakMetricTally tally) const {
    return TournamentPolicyBackedPass::result(spec, std::move(tally), false);
}

} // namespace oxa
