#include "application/leakmetric/PreflopEntryEvaluators.h"

#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {
namespace {

bool contains(const std::vector<Position>& positions, Position position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

std::vector<Position> configuredPositions(const LeakSpec& spec) {
    if (!spec.metricConfig) return {};
    return decodePositions(spec.metricConfig->positions).value_or(std::vector<Position>{});
}

std::optional<Position> configuredPosition(const std::optional<LeakMetricConfig>& config,
                                           std::optional<std::string> LeakMetricConfig::*field) {
    if (!config || !((*config).*field)) return std::nullopt;
    return decodePosition(*((*config).*field));
}

} // namespace

LeakMetricResult PassiveIPRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> passive;
    std::vector<LeakEvidenceSpot> active;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::passiveInPosition, [&](const LeakOpportunity& opportunity) {
            ++denominator;
            const auto* payload = std::get_if<PassiveInPositionPayload>(&opportunity.payload);
            if (!payload || !opportunity.decision) return;
            (payload->stayedPassive ? passive : active).push_back(opportunity.decision->evidenceSpot);
        });
    return LeakMetricResult::rateResult(spec, denominator, passive, active);
}

LeakMetricResult OOPVPIPRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    // This metric has no validator: a missing or undecodable list simply selects nothing.
    const auto positions = configuredPositions(spec);
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> entries;
    std::vector<LeakEvidenceSpot> folds;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (!contains(positions, opportunity.heroPosition) || !opportunity.decision) return;
        ++denominator;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context) return;
        (context->heroEnteredPot ? entries : folds)
            .push_back(opportunity.decision->withKind(DecisionOpportunityKind::outOfPositionEntry).evidenceSpot);
    });
    return LeakMetricResult::rateResult(spec, denominator, entries, folds);
}

LeakMetricResult OpenEnterRateEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto positions = configuredPositions(spec);
    int64_t denominator = 0;
    std::vector<LeakEvidenceSpot> entries;
    std::vector<LeakEvidenceSpot> passes;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (!contains(positions, opportunity.heroPosition)) return;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context || !context->unopenedBeforeHero) return;
        ++denominator;
        if (!opportunity.decision) return;
        (context->heroEnteredPot ? entries : passes)
            .push_back(opportunity.decision->withKind(DecisionOpportunityKind::unopenedEntry).evidenceSpot);
    });
    return LeakMetricResult::rateResult(spec, denominator, entries, passes);
}

LeakMetricResult PositionVPIPGapEvaluator::evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto primary = configuredPosition(spec.metricConfig, &LeakMetricConfig::primaryPosition);
    const auto secondary = configuredPosition(spec.metricConfig, &LeakMetricConfig::secondaryPosition);
    int64_t primarySample = 0, primaryEntries = 0, secondarySample = 0, secondaryEntries = 0;
    std::vector<LeakEvidenceSpot> evidence;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (!opportunity.decision) return;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        const bool entered = context && context->heroEnteredPot;
        // Each side is tested on its own: a configuration naming one seat twice counts it twice.
        if (primary && opportunity.heroPosition == *primary) {
            ++primarySample;
            if (entered) ++primaryEntries;
            if (context && !entered)
                evidence.push_back(opportunity.decision->withKind(DecisionOpportunityKind::positionGap).evidenceSpot);
        }
        if (secondary && opportunity.heroPosition == *secondary) {
            ++secondarySample;
            if (entered) ++secondaryEntries;
        }
    });
    const double frequency =
        LeakMetricResult::rate(primaryEntries, primarySample) - LeakMetricResult::rate(secondaryEntries, secondarySample);
    return LeakMetricResult(frequency, std::min(primarySample, secondarySample), LeakSampleKind::opportunities,
                            std::nullopt, std::move(evidence));
}

std::optional<DecisionOpportunity> VPIPPFRGapEvaluator::passiveEntryDecision(const LeakOpportunity& opportunity,
                                                                             const LeakAnalysisSnapshot& snapshot) {
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return std::nullopt;
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    if (!context || !opportunity.decision || !context->heroEnteredPot) return std::nullopt;
    if (opportunity.decision->heroAction.type != ActionType::call || hand->heroPFR()) return std::nullopt;
    return opportunity.decision->withKind(DecisionOpportunityKind::passivePreflopEntry);
}

LeakMetricResult VPIPPFRGapEvaluator::evaluate(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    std::vector<LeakEvidenceSpot> evidence;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (auto decision = passiveEntryDecision(opportunity, snapshot))
            evidence.push_back(std::move(decision->evidenceSpot));
    });
    return LeakMetricResult(snapshot.stats.vpip - snapshot.stats.pfr,
                            snapshot.stats.opportunityCounts.preflopDecisionHands, LeakSampleKind::hands, std::nullopt,
                            std::move(evidence));
}

std::optional<DecisionOpportunity> LimpingRateEvaluator::limpDecision(const LeakOpportunity& opportunity,
                                                                      const LeakAnalysisSnapshot& snapshot) {
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return std::nullopt;
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    if (!context || !opportunity.decision || !context->unopenedBeforeHero || !context->heroEnteredPot)
        return std::nullopt;
    if (opportunity.decision->heroAction.type != ActionType::call || hand->heroPFR()) return std::nullopt;
    return opportunity.decision->withKind(DecisionOpportunityKind::unopenedEntry);
}

LeakMetricResult LimpingRateEvaluator::evaluate(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    std::vector<LeakEvidenceSpot> limps;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (auto decision = limpDecision(opportunity, snapshot)) limps.push_back(std::move(decision->evidenceSpot));
    });
    const int64_t denominator = snapshot.stats.opportunityCounts.preflopDecisionHands;
    const double frequency = LeakMetricResult::rate(static_cast<int64_t>(limps.size()), denominator);
    return LeakMetricResult(frequency, denominator, LeakSampleKind::hands, std::nullopt, std::move(limps));
}

} // namespace oxa
