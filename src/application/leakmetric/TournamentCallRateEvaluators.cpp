/*
 * Turns preflop tournament opportunities into a call frequency for two metrics that differ in
 * their gate list and in the decision kind stamped on the evidence. The tally step builds the
 * gates from the spec, splits the candidates into eligible and excluded, and files each eligible
 * decision as an event or a non-event. The result step takes that tally by value, copies its
 * counts into diagnostics and asks it for the rate. The tally is all that passes between the two
 * steps.
 */
#include "application/leakmetric/TournamentCallRateEvaluators.h"

#include "application/leakmetric/TournamentEligibilityClassification.h"
#include "application/leakmetric/TournamentMetricConfig.h"

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;

// Calls are the events; every other recorded action of an eligible decision is a non-event.
LeakMetricTally callRateTally(const LeakAnalysisSnapshot& snapshot, const std::vector<Gate>& gates,
                              DecisionOpportunityKind kind) {
    const auto candidates = TournamentCandidate::candidates(snapshot);
    const auto classification = TournamentEligibilityClassification::classify(candidates, gates);
    LeakMetricTally tally;
    tally.candidates = static_cast<int64_t>(candidates.size());
    tally.eligible = static_cast<int64_t>(classification.eligible.size());
    for (const auto& exclusion : classification.exclusions) tally.exclude(exclusion.reason, exclusion.count);
    for (const TournamentCandidate& candidate : classification.eligible) {
        const auto& decision = candidate.opportunity->decision;
        // An eligible candidate without a decision is passed over, not excluded, so the
        // denominator can be lower than the eligible count. The check also keeps the dereferences
        // below valid for whatever gate list the caller supplies.
        if (!decision) continue;
        ++tally.denominator;
        // Binding a reference to one of the two lists makes events plus non-events grow in step
        // with the denominator. Ten decisions with three calls give a denominator of 10, three
        // events and seven non-events.
        auto& side = decision->heroAction.type == ActionType::call ? tally.events : tally.nonEvents;
        side.push_back(decision->withKind(kind).evidenceSpot);
    }
    return tally;
}

LeakMetricResult callRateResult(const LeakSpec& spec, LeakMetricTally tally) {
    // The diagnostics are filled before the tally is moved from below; reading its counts or
    // exclusions after rateResult could find them already emptied.
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = tally.candidates;
    diagnostics.eligibleOpportunities = tally.eligible;
    diagnostics.denominatorOpportunities = tally.denominator;
    diagnostics.eventCount = tally.eventSpotCount();
    diagnostics.exclusions = tally.exclusions;
    auto result = std::move(tally).rateResult(spec);
    result.diagnostics = std::move(diagnostics);
    return result;
}

std::vector<Gate> firstInLimpGates(const LeakSpec& spec) {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(), Gate::heroDecision(), Gate::heroStack(), Gate::notHeadsUp()};
    config.appendStackAndPositionGates(gates);
    gates.push_back(Gate::unopenedPot());
    return gates;
}

std::vector<Gate> shortStackFlatCallGates(const LeakSpec& spec) {
    const TournamentMetricConfig config(spec);
    // The stack window is taken straight from the configured minimum and maximum here, and there
    // is no heads-up gate as in the limp list.
    return {Gate::heroStack(),
            Gate::heroStackAtLeast(config.minHeroStackBB),
            Gate::heroStackBelow(config.maxHeroStackBB),
            Gate::preflopContext(),
            Gate::facingOpen(),
            Gate::noInterveningAction(),
            Gate::facingNonAllInOpen(),
            Gate::openWasFirstIn(),
            Gate::heroDecision(),
            Gate::heroPositions(config.positions)};
}

} // namespace

LeakMetricTally TournamentFirstInLimpRateEvaluator::tally(const LeakSpec& spec,
                                                          const LeakAnalysisSnapshot& snapshot) const {
    return callRateTally(snapshot, firstInLimpGates(spec), DecisionOpportunityKind::unopenedEntry);
}

LeakMetricResult TournamentFirstInLimpRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                            LeakMetricTally tally) const {
    return callRateResult(spec, std::move(tally));
}

LeakMetricTally TournamentShortStackFlatCallRateEvaluator::tally(const LeakSpec& spec,
                                                                 const LeakAnalysisSnapshot& snapshot) const {
    return callRateTally(snapshot, shortStackFlatCallGates(spec), DecisionOpportunityKind::facingOpen);
}

LeakMetricResult TournamentShortStackFlatCallRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                                   LeakMetricTally tally) const {
    return callRateResult(spec, std::move(tally));
}

} // namespace oxa
