/*
 * Computes three rates of how the player answers aggression, all from the facing-aggression
 * opportunities. The two street metrics read their street from the configuration and return an
 * empty tally without one, while the third takes any street. The call rate and the general fold
 * rate file each counted response as event or non-event and leave the result to rateResult. The
 * street fold rate stores folds only, so it assembles its result itself.
 */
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

// Returns a pointer into the opportunity's own payload, valid only as long as that opportunity.
// Null means another payload type or no recorded response.
const DecisionOpportunity* heroResponseOf(const LeakOpportunity& opportunity) {
    const auto* context = std::get_if<AggressionOpportunityContext>(&opportunity.payload);
    if (!context || !context->heroResponse) return nullptr;
    return &*context->heroResponse;
}

} // namespace

// The street comes from the opportunity's decision, the response from its aggression context, and
// both must be present. The hand is looked up last, and only for the continuation bet filter.
bool StreetFoldRateEvaluator::isCandidate(const LeakOpportunity& opportunity, Street street, bool facingCBetOnly,
                                          const LeakAnalysisSnapshot& snapshot) {
    if (!opportunity.decision || opportunity.decision->evidenceSpot.street != street) return false;
    const auto* context = std::get_if<AggressionOpportunityContext>(&opportunity.payload);
    if (!context || !context->heroResponse) return false;
    if (!facingCBetOnly) return true;
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return false;
    const auto faced = StatsService::facedFlopContinuationBet(*hand);
    // Comparing action ids ties the opportunity to that very bet; other aggression in the same
    // hand does not qualify.
    return faced && faced->first.id == context->villainPressure.actionId;
}

LeakMetricTally StreetFoldRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto street = configuredStreet(spec);
    const bool facingCBetOnly = spec.metricConfig && spec.metricConfig->facingCBetOnly.value_or(false);
    LeakMetricTally tally;
    if (!street) return tally;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
            if (!isCandidate(opportunity, *street, facingCBetOnly, snapshot)) return;
            ++tally.denominator;
            // isCandidate has already required a response, so the pointer is not null here.
            // Loosening that check would make the next line unsafe.
            const auto* response = heroResponseOf(opportunity);
            // Other answers only raise the denominator: 9 folds among 20 candidates leave 9 events
            // and no non-events.
            if (response->heroAction.type == ActionType::fold) tally.events.push_back(response->evidenceSpot);
        });
    return tally;
}

LeakMetricResult StreetFoldRateEvaluator::result(const LeakSpec&, const PlayerStats&, LeakMetricTally tally) const {
    // The folds are the evidence whatever the target: this metric keeps no list of the others.
    const double frequency = LeakMetricResult::rate(tally.eventSpotCount(), tally.denominator);
    // Frequency and denominator are read before the tally is moved from below. count is filled in
    // by takeEvidence, so the result must be built after that call.
    const int64_t denominator = tally.denominator;
    int64_t count = 0;
    auto evidence = std::move(tally).takeEvidence(true, true, count);
    return LeakMetricResult(frequency, denominator, LeakSampleKind::opportunities, count, std::move(evidence));
}

LeakMetricTally StreetCallRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto street = configuredStreet(spec);
    LeakMetricTally tally;
    if (!street) return tally;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
            if (!opportunity.decision || opportunity.decision->evidenceSpot.street != *street) return;
            const auto* response = heroResponseOf(opportunity);
            // Leaves before the denominator grows, so an opportunity without a response is not
            // counted, and the denominator equals events plus non-events.
            if (!response) return;
            ++tally.denominator;
            (response->heroAction.type == ActionType::call ? tally.events : tally.nonEvents)
                .push_back(response->evidenceSpot);
        });
    return tally;
}

LeakMetricResult StreetCallRateEvaluator::result(const LeakSpec& spec, const PlayerStats&, LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

// Neither the spec nor the opportunity's own decision is consulted; a recorded response is enough
// to count.
LeakMetricTally FoldToAggressionRateEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    LeakMetricTally tally;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::facingAggression, [&](const LeakOpportunity& opportunity) {
            const auto* response = heroResponseOf(opportunity);
            if (!response) return;
            ++tally.denominator;
            (response->heroAction.type == ActionType::fold ? tally.events : tally.nonEvents)
                .push_back(response->evidenceSpot);
        });
    return tally;
}

LeakMetricResult FoldToAggressionRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                       LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

} // namespace oxa
