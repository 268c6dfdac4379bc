#include "application/leakmetric/FacingAggressionEvaluators.h"

#include "application/leakmetric/LeakMetricEvidence.h"
#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/statistics/StatsService.h"

namespace oxa {
namespace {

// The validator has accepted the street before any evaluation; an unreadable one selects
// nothing rather than some other street.
std::optional<Street> configuredStreet(const LeakSpec& spec) {
    if (!spec.metricConfig || !spec.metricConfig->street) return std::nullopt;
    return streetFromRaw(*spec.metricConfig->street);
}

const DecisionOpportunity* heroResponseOf(const LeakOpportunity& opportunity) {
    const auto* context = std::get_if<AggressionOpportunityContext>(&opportunity.payload);
    if (!context || !context->heroResponse) return nullptr;
    return &*context->heroResponse;
}

} // namespace

bool StreetFoldRateEvaluator::isCandidate(const LeakOpportunity& opportunity, Street street, bool facingCBetOnly,
                                          const LeakAnalysisSnapshot& snapshot) {
    if (!opportunity.decision || opportunity.decision->evidenceSpot.street != street) return false;
    const auto* context = std::get_if<AggressionOpportunityContext>(&opportunity.payload);
    if (!context || !context->heroResponse) return false;
    if (!facingCBetOnly) return true;
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return false;
    const auto faced = StatsService::facedFlopContinuationBet(*hand);
    return faced && faced->first.id == context->villainPressure.actionId;
}

LeakMetricResult StreetFoldRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto street = configuredStreet(spec);
    const bool facingCBetOnly = spec.metricConfig && spec.metricConfig->facingCBetOnly.value_or(false);
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> folds;
    if (street) {
        forEachOpportunityOfCategory(
            snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
                if (!isCandidate(opportunity, *street, facingCBetOnly, snapshot)) return;
                ++denominator;
                const auto* response = heroResponseOf(opportunity);
                if (response->heroAction.type == ActionType::fold) folds.push_back(response->evidenceSpot);
            });
    }
    // The folds are the evidence whatever the target: this metric keeps no list of the others.
    const double frequency = LeakMetricResult::rate(static_cast<int64_t>(folds.size()), denominator);
    return LeakMetricResult(frequency, denominator, LeakSampleKind::opportunities, std::nullopt,
                            LeakMetricEvidence::unique(folds));
}

LeakMetricResult StreetCallRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto street = configuredStreet(spec);
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> calls;
    std::vector<LeakEvidenceSpot> others;
    if (street) {
        forEachOpportunityOfCategory(
            snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
                if (!opportunity.decision || opportunity.decision->evidenceSpot.street != *street) return;
                const auto* response = heroResponseOf(opportunity);
                if (!response) return;
                ++denominator;
                (response->heroAction.type == ActionType::call ? calls : others).push_back(response->evidenceSpot);
            });
    }
    return LeakMetricResult::rateResult(spec, denominator, calls, others);
}

LeakMetricResult FoldToAggressionRateEvaluator::evaluate(const LeakSpec& spec,
                                                         const LeakAnalysisSnapshot& snapshot) const {
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> folds;
    std::vector<LeakEvidenceSpot> others;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
            const auto* response = heroResponseOf(opportunity);
            if (!response) return;
            ++denominator;
            (response->heroAction.type == ActionType::fold ? folds : others).push_back(response->evidenceSpot);
        });
    return LeakMetricResult::rateResult(spec, denominator, folds, others);
}

} // namespace oxa
