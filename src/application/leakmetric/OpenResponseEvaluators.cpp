#include "application/leakmetric/OpenResponseEvaluators.h"

#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {
namespace {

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

std::optional<PolicyBackedDecisionOpportunity> BigBlindOverfoldRateEvaluator::policyBackedDecision(
    const LeakOpportunity& opportunity, const LeakAnalysisSnapshot& snapshot, Position heroPosition,
    const std::vector<Position>& openerPositions, const LeakSpec& spec) const {
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    if (!context || !opportunity.decision) return std::nullopt;
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand || opportunity.heroPosition != heroPosition || !context->heroFacingOpenNoAllIn) return std::nullopt;
    if (!context->openRaiserPosition ||
        std::find(openerPositions.begin(), openerPositions.end(), *context->openRaiserPosition) ==
            openerPositions.end())
        return std::nullopt;
    if (!context->openRaiseWasFirstVoluntaryAction || context->hasInterveningVoluntaryActionAfterOpenBeforeHero)
        return std::nullopt;
    auto decision = opportunity.decision->withKind(DecisionOpportunityKind::facingOpen);
    auto recommendation = targetActionResolver_.recommendation(spec, *hand, decision);
    return PolicyBackedDecisionOpportunity{std::move(decision), std::move(recommendation)};
}

LeakMetricResult BigBlindOverfoldRateEvaluator::evaluate(const LeakSpec& spec,
                                                         const LeakAnalysisSnapshot& snapshot) const {
    // The validator guarantees both; without them nothing qualifies.
    const auto heroPosition = spec.metricConfig ? configuredPosition(spec.metricConfig->heroPosition) : std::nullopt;
    const auto openerPositions =
        spec.metricConfig ? decodePositions(spec.metricConfig->openerPositions) : std::nullopt;

    std::vector<PolicyBackedDecisionOpportunity> decisions;
    if (heroPosition && openerPositions) {
        forEachOpportunityOfCategory(
            snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
                if (auto decision = policyBackedDecision(opportunity, snapshot, *heroPosition, *openerPositions, spec))
                    decisions.push_back(std::move(*decision));
            });
    }

    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> folds;
    std::vector<LeakEvidenceSpot> continues;
    for (const auto& supported : supportedOpportunities(decisions)) {
        // Where the policy itself folds, folding is no overfold: those decisions stay out.
        if (supported.targetAction == ActionType::fold) continue;
        ++denominator;
        auto& side = supported.decision.heroAction.type == ActionType::fold ? folds : continues;
        side.push_back(supported.decision.evidenceSpot);
    }
    auto result = LeakMetricResult::rateResult(spec, denominator, folds, continues);
    result.policyCoverage = policyCoverage(decisions, "no_policy_recommendation");
    return result;
}

LeakMetricResult ContinueVsOpenRateEvaluator::evaluate(const LeakSpec& spec,
                                                       const LeakAnalysisSnapshot& snapshot) const {
    const auto heroPosition = spec.metricConfig ? configuredPosition(spec.metricConfig->heroPosition) : std::nullopt;
    // An opponent position that is absent or does not decode applies no opener filter.
    const auto opponentPosition =
        spec.metricConfig ? configuredPosition(spec.metricConfig->opponentPosition) : std::nullopt;

    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> continues;
    std::vector<LeakEvidenceSpot> folds;
    if (heroPosition) {
        forEachOpportunityOfCategory(
            snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
                const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
                if (!context || opportunity.heroPosition != *heroPosition || !context->heroFacingOpenNoAllIn) return;
                if (opponentPosition && context->openRaiserPosition != opponentPosition) return;
                ++denominator;
                if (!opportunity.decision) return;
                const ActionType type = opportunity.decision->heroAction.type;
                const auto spot = [&] {
                    return opportunity.decision->withKind(DecisionOpportunityKind::facingOpen).evidenceSpot;
                };
                if (isContinue(type)) continues.push_back(spot());
                else if (type == ActionType::fold) folds.push_back(spot());
            });
    }
    return LeakMetricResult::rateResult(spec, denominator, continues, folds);
}

LeakMetricResult Call3BetAfterOpenRateEvaluator::evaluate(const LeakSpec& spec,
                                                          const LeakAnalysisSnapshot& snapshot) const {
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> calls;
    std::vector<LeakEvidenceSpot> others;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context || !context->heroOpenedPot || !context->threeBetResponse) return;
        ++denominator;
        const auto& response = *context->threeBetResponse;
        (response.heroAction.type == ActionType::call ? calls : others).push_back(response.evidenceSpot);
    });
    return LeakMetricResult::rateResult(spec, denominator, calls, others);
}

} // namespace oxa
