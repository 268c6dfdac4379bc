#include "application/leakmetric/ContinuationBetEvaluators.h"

#include "application/analysis/PreflopLine.h"
#include "application/leakmetric/OpportunitiesOfCategory.h"

namespace oxa {
namespace {

bool isSwitchedOn(const std::optional<bool>& flag) { return flag.value_or(false); }

bool keepsCBetCandidate(const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot,
                        const std::optional<LeakMetricConfig>& config) {
    if (!config) return true;
    if (isSwitchedOn(config->requireMultiway)) {
        const auto* context = std::get_if<CBetOpportunityContext>(&opportunity.payload);
        if (!context || context->playersSeeingFlop < 3) return false;
    }
    if (isSwitchedOn(config->headsUpSingleRaisedPotOnly)) {
        const auto* hand = handOf(opportunity, snapshot);
        if (!hand) return false;
        const PreflopLine line(*hand);
        if (line.raiseCount != 1 || line.playersSeeingFlop.size() != 2) return false;
    }
    return true;
}

bool isBetRaiseOrAllIn(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

} // namespace

LeakMetricResult CBetRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> bets;
    std::vector<LeakEvidenceSpot> checks;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::cbet, [&](const LeakOpportunity& opportunity) {
        if (!keepsCBetCandidate(opportunity, snapshot, spec.metricConfig)) return;
        ++denominator;
        if (!opportunity.decision) return;
        // A raise or an all-in is neither a continuation bet nor a check.
        const ActionType type = opportunity.decision->heroAction.type;
        if (type == ActionType::bet) bets.push_back(opportunity.decision->evidenceSpot);
        else if (type == ActionType::check) checks.push_back(opportunity.decision->evidenceSpot);
    });
    return LeakMetricResult::rateResult(spec, denominator, bets, checks);
}

LeakMetricResult TurnGiveUpAfterCBetRateEvaluator::evaluate(const LeakSpec& spec,
                                                            const LeakAnalysisSnapshot& snapshot) const {
    const bool requireFlopCall = spec.metricConfig && isSwitchedOn(spec.metricConfig->requireFlopCall);
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> giveUps;
    std::vector<LeakEvidenceSpot> barrels;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::turnBarrel, [&](const LeakOpportunity& opportunity) {
            if (requireFlopCall) {
                const auto* payload = std::get_if<TurnBarrelPayload>(&opportunity.payload);
                if (!payload || !payload->flopCBetWasCalled) return;
            }
            ++denominator;
            if (!opportunity.decision) return;
            auto& side = isBetRaiseOrAllIn(opportunity.decision->heroAction.type) ? barrels : giveUps;
            side.push_back(opportunity.decision->evidenceSpot);
        });
    return LeakMetricResult::rateResult(spec, denominator, giveUps, barrels);
}

} // namespace oxa
