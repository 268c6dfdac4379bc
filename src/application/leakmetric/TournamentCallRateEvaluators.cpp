#include "application/leakmetric/TournamentCallRateEvaluators.h"

#include "application/leakmetric/TournamentEligibilityClassification.h"
#include "application/leakmetric/TournamentMetricConfig.h"

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;

// Calls are the events; every other recorded action of an eligible decision is a non-event.
LeakMetricResult callRateResult(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot,
                                const std::vector<Gate>& gates, DecisionOpportunityKind kind) {
    const auto candidates = TournamentCandidate::candidates(snapshot);
    const auto classification = TournamentEligibilityClassification::classify(candidates, gates);

    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> calls;
    std::vector<LeakEvidenceSpot> others;
    for (const TournamentCandidate& candidate : classification.eligible) {
        const auto& decision = candidate.opportunity->decision;
        if (!decision) continue;
        ++denominator;
        auto& side = decision->heroAction.type == ActionType::call ? calls : others;
        side.push_back(decision->withKind(kind).evidenceSpot);
    }

    auto result = LeakMetricResult::rateResult(spec, denominator, calls, others);
    LeakMetricDiagnostics diagnostics;
    diagnostics.candidateOpportunities = static_cast<int64_t>(candidates.size());
    diagnostics.eligibleOpportunities = static_cast<int64_t>(classification.eligible.size());
    diagnostics.denominatorOpportunities = denominator;
    diagnostics.eventCount = static_cast<int64_t>(calls.size());
    diagnostics.exclusions = classification.exclusions;
    result.diagnostics = std::move(diagnostics);
    return result;
}

} // namespace

LeakMetricResult TournamentFirstInLimpRateEvaluator::evaluate(const LeakSpec& spec,
                                                              const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(), Gate::heroDecision(), Gate::heroStack(), Gate::notHeadsUp()};
    config.appendStackAndPositionGates(gates);
    gates.push_back(Gate::unopenedPot());
    return callRateResult(spec, snapshot, gates, DecisionOpportunityKind::unopenedEntry);
}

LeakMetricResult TournamentShortStackFlatCallRateEvaluator::evaluate(const LeakSpec& spec,
                                                                     const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    const std::vector<Gate> gates{Gate::heroStack(),
                                  Gate::heroStackAtLeast(config.minHeroStackBB),
                                  Gate::heroStackBelow(config.maxHeroStackBB),
                                  Gate::preflopContext(),
                                  Gate::facingOpen(),
                                  Gate::noInterveningAction(),
                                  Gate::facingNonAllInOpen(),
                                  Gate::openWasFirstIn(),
                                  Gate::heroDecision(),
                                  Gate::heroPositions(config.positions)};
    return callRateResult(spec, snapshot, gates, DecisionOpportunityKind::facingOpen);
}

} // namespace oxa
