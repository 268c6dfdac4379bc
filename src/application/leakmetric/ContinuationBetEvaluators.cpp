/*
 * Measures two betting habits by walking the snapshot's opportunities of one category. Each tally
 * first applies the configured filters, then counts the opportunity in the denominator, and only
 * then looks for a decision to file as event or non-event. The denominator can therefore exceed
 * the two lists together. The result methods hand the finished tally to rateResult and do not read
 * the player statistics.
 */
#include "application/leakmetric/ContinuationBetEvaluators.h"

#include "application/analysis/PreflopLine.h"
#include "application/leakmetric/OpportunitiesOfCategory.h"

namespace oxa {
namespace {

bool isSwitchedOn(const std::optional<bool>& flag) { return flag.value_or(false); }

// A filter that is switched on must be satisfied, and with both on both must be. Without a
// configuration each candidate is kept.
bool keepsCBetCandidate(const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot,
                        const std::optional<LeakMetricConfig>& config) {
    if (!config) return true;
    if (isSwitchedOn(config->requireMultiway)) {
        // A payload of another type gives no player count, so it fails the multiway filter instead
        // of slipping through.
        const auto* context = std::get_if<CBetOpportunityContext>(&opportunity.payload);
        if (!context || context->playersSeeingFlop < 3) return false;
    }
    if (isSwitchedOn(config->headsUpSingleRaisedPotOnly)) {
        const auto* hand = handOf(opportunity, snapshot);
        if (!hand) return false;
        // The line is derived from the whole hand, so the hand is looked up only when this filter
        // is on. Exactly one raise and exactly two players must remain: a raiseCount of 2 is
        // dropped, and so are three players on the flop.
        const PreflopLine line(*hand);
        if (line.raiseCount != 1 || line.playersSeeingFlop.size() != 2) return false;
    }
    return true;
}

bool isBetRaiseOrAllIn(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

} // namespace

LeakMetricTally CBetRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::cbet, [&](const LeakOpportunity& opportunity) {
        if (!keepsCBetCandidate(opportunity, snapshot, spec.metricConfig)) return;
        // Counted before the decision is looked at. Ten kept candidates with 4 bets, 3 checks, 1
        // raise and 2 without a decision give a denominator of 10, 4 events and 3 non-events.
        ++tally.denominator;
        if (!opportunity.decision) return;
        // A raise or an all-in is neither a continuation bet nor a check.
        const ActionType type = opportunity.decision->heroAction.type;
        if (type == ActionType::bet) tally.events.push_back(opportunity.decision->evidenceSpot);
        else if (type == ActionType::check) tally.nonEvents.push_back(opportunity.decision->evidenceSpot);
    });
    return tally;
}

// The tally is taken by value and moved from, so it is used up by this call.
LeakMetricResult CBetRateEvaluator::result(const LeakSpec& spec, const PlayerStats&, LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

// Here the event is the give-up, so a higher rate means less betting on the turn.
LeakMetricTally TurnGiveUpAfterCBetRateEvaluator::tally(const LeakSpec& spec,
                                                        const LeakAnalysisSnapshot& snapshot) const {
    const bool requireFlopCall = spec.metricConfig && isSwitchedOn(spec.metricConfig->requireFlopCall);
    LeakMetricTally tally;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::turnBarrel, [&](const LeakOpportunity& opportunity) {
            if (requireFlopCall) {
                const auto* payload = std::get_if<TurnBarrelPayload>(&opportunity.payload);
                // Runs before the denominator grows, so an uncalled flop bet or a payload of
                // another type leaves no trace in the rate.
                if (!payload || !payload->flopCBetWasCalled) return;
            }
            ++tally.denominator;
            if (!opportunity.decision) return;
            // Anything but a bet, raise or all-in is a give-up, so each decision lands on one
            // side, unlike in the flop tally above.
            auto& side = isBetRaiseOrAllIn(opportunity.decision->heroAction.type) ? tally.nonEvents : tally.events;
            side.push_back(opportunity.decision->evidenceSpot);
        });
    return tally;
}

LeakMetricResult TurnGiveUpAfterCBetRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                          LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

} // namespace oxa
