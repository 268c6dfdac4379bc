/*
 * Measures how the hero answers preflop raises: folding a defending seat to an open, continuing
 * against an open, and calling a three-bet after opening. A tally walks the snapshot's preflop
 * opportunities once, counts the sample in the denominator and sorts evidence spots into events
 * and nonEvents; the matching result then consumes that tally to form a rate. Only the overfold
 * metric asks the strategy policy, through policyBackedDecision and its resolver, and its result
 * also reports how many decisions the policy could answer.
 */
#include "application/leakmetric/OpenResponseEvaluators.h"

#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {
namespace {

// Any type not listed gives false, so false does not mean a fold; the caller tests for a fold
// separately.
bool isContinue(ActionType type) {
    return type == ActionType::call || type == ActionType::bet || type == ActionType::raise ||
           type == ActionType::allIn;
}

std::optional<Position> configuredPosition(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return decodePosition(*text);
}

} // namespace

BigBlindOverfoldRateEvaluator::BigBlindOverfoldRateEvaluator(PolicyBackedTargetActionResolver targetActionResolver)
    : targetActionResolver_(std::move(targetActionResolver)) {}

// Two outcomes must stay distinct here: nullopt means the opportunity is no candidate, while a
// value with an empty recommendation is a candidate the policy had no answer for.
std::optional<PolicyBackedDecisionOpportunity> BigBlindOverfoldRateEvaluator::policyBackedDecision(
    const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot, Position heroPosition,
    const std::vector<Position>& openerPositions, const LeakSpec& spec) const {
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    if (!context || !opportunity.decision) return std::nullopt;
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand || opportunity.heroPosition != heroPosition || !context->heroFacingOpenNoAllIn) return std::nullopt;
    // The raiser's seat is optional and is tested before it is dereferenced. An empty opener list
    // matches no seat and so rejects every opportunity.
    if (!context->openRaiserPosition ||
        std::find(openerPositions.begin(), openerPositions.end(), *context->openRaiserPosition) ==
            openerPositions.end())
        return std::nullopt;
    if (!context->openRaiseWasFirstVoluntaryAction || context->hasInterveningVoluntaryActionAfterOpenBeforeHero)
        return std::nullopt;
    // The new kind is set before the policy is asked, because the resolver builds its strategy
    // spot from this decision's evidence spot.
    auto decision = opportunity.decision->withKind(DecisionOpportunityKind::facingOpen);
    auto recommendation = targetActionResolver_.recommendation(spec, *hand, decision);
    return PolicyBackedDecisionOpportunity{std::move(decision), std::move(recommendation)};
}

LeakMetricTally BigBlindOverfoldRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    // The validator guarantees both; without them nothing qualifies.
    const auto heroPosition = spec.metricConfig ? configuredPosition(spec.metricConfig->heroPosition) : std::nullopt;
    const auto openerPositions =
        spec.metricConfig ? decodePositions(spec.metricConfig->openerPositions) : std::nullopt;
    LeakMetricTally tally;
    // A configured list that decodes to no openers passes this check and then selects nothing in
    // the walk.
    if (!heroPosition || !openerPositions) return tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        const auto decision = policyBackedDecision(opportunity, snapshot, *heroPosition, *openerPositions, spec);
        if (!decision) return;
        // The three counters narrow step by step. With 10 candidate decisions, 8 answered by the
        // policy and 3 of those accepting a fold, decisions is 10, supported 8 and denominator 5;
        // if the hero folded 2 of the 5, events gets 2 spots and nonEvents 3.
        ++tally.decisions;
        const auto target = decision->recommendedAction();
        if (!target) return;
        ++tally.supported;
        // Where the policy itself folds, or takes a fold as well as a call at a hand at its
        // range's edge, folding is no overfold: those decisions stay out.
        if (decision->accepts(ActionType::fold)) return;
        ++tally.denominator;
        auto& side = decision->decision.heroAction.type == ActionType::fold ? tally.events : tally.nonEvents;
        side.push_back(decision->decision.evidenceSpot);
    });
    return tally;
}

LeakMetricResult BigBlindOverfoldRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                       LeakMetricTally tally) const {
    // The counts are copied out first because the next statement moves from the tally. With 10
    // decisions and 8 supported the coverage is 8 and 2; the reason text is set even when the
    // second count is 0.
    const LeakMetricPolicyCoverage coverage{tally.supported, tally.decisions - tally.supported,
                                            "no_policy_recommendation"};
    auto result = std::move(tally).rateResult(spec);
    result.policyCoverage = coverage;
    return result;
}

LeakMetricTally ContinueVsOpenRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto heroPosition = spec.metricConfig ? configuredPosition(spec.metricConfig->heroPosition) : std::nullopt;
    // An opponent position that is absent or does not decode applies no opener filter.
    const auto opponentPosition =
        spec.metricConfig ? configuredPosition(spec.metricConfig->opponentPosition) : std::nullopt;
    LeakMetricTally tally;
    if (!heroPosition) return tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context || opportunity.heroPosition != *heroPosition || !context->heroFacingOpenNoAllIn) return;
        // This compares two optionals, so an opportunity without a known raiser seat is skipped
        // once an opponent is configured.
        if (opponentPosition && context->openRaiserPosition != opponentPosition) return;
        // Counted before the decision is checked, so the denominator can exceed events plus
        // nonEvents: an opportunity with no decision, or with an action that is neither a continue
        // nor a fold, adds to the sample but leaves no evidence.
        ++tally.denominator;
        if (!opportunity.decision) return;
        const ActionType type = opportunity.decision->heroAction.type;
        // Built on demand, so the relabelled copy is made only for actions that are recorded. It
        // dereferences the decision and must stay below the check above.
        const auto spot = [&] {
            return opportunity.decision->withKind(DecisionOpportunityKind::facingOpen).evidenceSpot;
        };
        if (isContinue(type)) tally.events.push_back(spot());
        else if (type == ActionType::fold) tally.nonEvents.push_back(spot());
    });
    return tally;
}

LeakMetricResult ContinueVsOpenRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                     LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

LeakMetricTally Call3BetAfterOpenRateEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context || !context->heroOpenedPot || !context->threeBetResponse) return;
        ++tally.denominator;
        // Only a plain call is an event. A fold, a further raise and an all-in all land in
        // nonEvents, so here the two lists together always match the denominator.
        const auto& response = *context->threeBetResponse;
        (response.heroAction.type == ActionType::call ? tally.events : tally.nonEvents).push_back(response.evidenceSpot);
    });
    return tally;
}

LeakMetricResult Call3BetAfterOpenRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                        LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

} // namespace oxa
