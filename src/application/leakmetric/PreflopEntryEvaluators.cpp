/*
 * Measures how often and how passively the hero enters pots, plus how often he stays passive in
 * position after the flop. The tallies walk one opportunity category and collect counters and
 * evidence spots; the results turn them into a frequency, a sample size and evidence. Most rates
 * use the tally's own denominator, but the VPIP-PFR gap and the limping rate take their sample
 * from the player statistics, so their tallies fill only the evidence. The position gap keeps two
 * samples side by side and subtracts their rates.
 */
#include "application/leakmetric/PreflopEntryEvaluators.h"

#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {
namespace {

bool contains(const std::vector<Position>& positions, Position position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

// One text that fails to decode empties the whole list instead of shortening it, so the metric
// then has no sample at all.
std::vector<Position> configuredPositions(const LeakSpec& spec) {
    if (!spec.metricConfig) return {};
    return decodePositions(spec.metricConfig->positions).value_or(std::vector<Position>{});
}

// The member pointer lets one helper read either seat of the gap metric. The inner parentheses are
// needed because a leading star binds tighter than the member-pointer operator.
std::optional<Position> configuredPosition(const std::optional<LeakMetricConfig>& config,
                                           std::optional<std::string> LeakMetricConfig::*field) {
    if (!config || !((*config).*field)) return std::nullopt;
    return decodePosition(*((*config).*field));
}

} // namespace

LeakMetricTally PassiveIPRateEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    LeakMetricTally tally;
    forEachOpportunityOfCategory(
        snapshot, LeakOpportunityCategory::passiveInPosition, [&](const LeakOpportunity& opportunity) {
            // Every opportunity of the category counts, even one whose payload or decision is
            // missing and which therefore adds no evidence below.
            ++tally.denominator;
            const auto* payload = std::get_if<PassiveInPositionPayload>(&opportunity.payload);
            if (!payload || !opportunity.decision) return;
            (payload->stayedPassive ? tally.events : tally.nonEvents).push_back(opportunity.decision->evidenceSpot);
        });
    return tally;
}

LeakMetricResult PassiveIPRateEvaluator::result(const LeakSpec& spec, const PlayerStats&, LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

LeakMetricTally OOPVPIPRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    // This metric has no validator: a missing or undecodable list simply selects nothing.
    const auto positions = configuredPositions(spec);
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        // An opportunity without a decision is left out of this sample, whereas one without a
        // preflop context is counted next and only lacks evidence. Moving the count past the
        // context check would change the rate's base.
        if (!contains(positions, opportunity.heroPosition) || !opportunity.decision) return;
        ++tally.denominator;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context) return;
        (context->heroEnteredPot ? tally.events : tally.nonEvents)
            .push_back(opportunity.decision->withKind(DecisionOpportunityKind::outOfPositionEntry).evidenceSpot);
    });
    return tally;
}

LeakMetricResult OOPVPIPRateEvaluator::result(const LeakSpec& spec, const PlayerStats&, LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

LeakMetricTally OpenEnterRateEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    const auto positions = configuredPositions(spec);
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (!contains(positions, opportunity.heroPosition)) return;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        if (!context || !context->unopenedBeforeHero) return;
        // Unlike the out-of-position tally, this one counts an unopened spot before looking for
        // its decision, so the sample may be larger than the two evidence lists together.
        ++tally.denominator;
        if (!opportunity.decision) return;
        (context->heroEnteredPot ? tally.events : tally.nonEvents)
            .push_back(opportunity.decision->withKind(DecisionOpportunityKind::unopenedEntry).evidenceSpot);
    });
    return tally;
}

LeakMetricResult OpenEnterRateEvaluator::result(const LeakSpec& spec, const PlayerStats&, LeakMetricTally tally) const {
    return std::move(tally).rateResult(spec);
}

// The primary side's sample and entries go to `denominator` and `primaryEvents`.
LeakMetricTally PositionVPIPGapEvaluator::tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const {
    // Either seat may be absent. Its side then stays at zero while the other is still counted.
    const auto primary = configuredPosition(spec.metricConfig, &LeakMetricConfig::primaryPosition);
    const auto secondary = configuredPosition(spec.metricConfig, &LeakMetricConfig::secondaryPosition);
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (!opportunity.decision) return;
        const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
        // A missing context reads as not entered: the hand still enlarges its seat's sample, but
        // the evidence step below skips it.
        const bool entered = context && context->heroEnteredPot;
        // Each side is tested on its own: a configuration naming one seat twice counts it twice.
        if (primary && opportunity.heroPosition == *primary) {
            ++tally.denominator;
            if (entered) ++tally.primaryEvents;
            // The evidence is the primary seat's hands that were not entered, since those are what
            // keep the gap small. Entered hands, and the whole secondary side, are only counted.
            if (context && !entered)
                tally.events.push_back(opportunity.decision->withKind(DecisionOpportunityKind::positionGap).evidenceSpot);
        }
        if (secondary && opportunity.heroPosition == *secondary) {
            ++tally.secondarySample;
            if (entered) ++tally.secondaryEvents;
        }
    });
    return tally;
}

LeakMetricResult PositionVPIPGapEvaluator::result(const LeakSpec&, const PlayerStats&, LeakMetricTally tally) const {
    // Entering 30 of 60 at the primary seat and 10 of 40 at the secondary gives 50 less 25, a gap
    // of 25 points. The value is negative when the secondary seat is entered more often.
    const double frequency = LeakMetricResult::rate(tally.primaryEvents, tally.denominator) -
                             LeakMetricResult::rate(tally.secondaryEvents, tally.secondarySample);
    // The gap is only as well supported as its thinner side, so samples of 60 and 40 report 40,
    // and a seat never seen reports 0.
    const int64_t sample = std::min(tally.denominator, tally.secondarySample);
    int64_t count = 0;
    // The tally is given up here, so the frequency and the sample are computed before this line.
    auto evidence = std::move(tally).takeEvidence(true, false, count);
    return LeakMetricResult(frequency, sample, LeakSampleKind::opportunities, count, std::move(evidence));
}

std::optional<DecisionOpportunity> VPIPPFRGapEvaluator::passiveEntryDecision(const LeakOpportunity& opportunity,
                                                                             const LeakAnalysisSnapshot& snapshot) {
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return std::nullopt;
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    if (!context || !opportunity.decision || !context->heroEnteredPot) return std::nullopt;
    // The raise test covers the whole hand, not just this action: a hero who calls first and
    // raises later in the preflop round is no passive entry.
    if (opportunity.decision->heroAction.type != ActionType::call || hand->heroPFR()) return std::nullopt;
    return opportunity.decision->withKind(DecisionOpportunityKind::passivePreflopEntry);
}

LeakMetricTally VPIPPFRGapEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    // No denominator is counted, because the result takes both its value and its sample from the
    // statistics.
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (auto decision = passiveEntryDecision(opportunity, snapshot))
            tally.events.push_back(std::move(decision->evidenceSpot));
    });
    return tally;
}

LeakMetricResult VPIPPFRGapEvaluator::result(const LeakSpec&, const PlayerStats& stats, LeakMetricTally tally) const {
    int64_t count = 0;
    auto evidence = std::move(tally).takeEvidence(true, false, count);
    // The value does not depend on the tally: a VPIP of 28 and a PFR of 20 give 8 however many
    // evidence spots were collected.
    return LeakMetricResult(stats.vpip - stats.pfr, stats.opportunityCounts.preflopDecisionHands, LeakSampleKind::hands,
                            count, std::move(evidence));
}

std::optional<DecisionOpportunity> LimpingRateEvaluator::limpDecision(const LeakOpportunity& opportunity,
                                                                      const LeakAnalysisSnapshot& snapshot) {
    const auto* hand = handOf(opportunity, snapshot);
    if (!hand) return std::nullopt;
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    // The unopened test is the one condition added to those of passiveEntryDecision, so every limp
    // is also a passive entry, while a call of someone's raise is a passive entry but no limp.
    if (!context || !opportunity.decision || !context->unopenedBeforeHero || !context->heroEnteredPot)
        return std::nullopt;
    if (opportunity.decision->heroAction.type != ActionType::call || hand->heroPFR()) return std::nullopt;
    return opportunity.decision->withKind(DecisionOpportunityKind::unopenedEntry);
}

LeakMetricTally LimpingRateEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, LeakOpportunityCategory::preflop, [&](const LeakOpportunity& opportunity) {
        if (auto decision = limpDecision(opportunity, snapshot)) tally.events.push_back(std::move(decision->evidenceSpot));
    });
    return tally;
}

LeakMetricResult LimpingRateEvaluator::result(const LeakSpec&, const PlayerStats& stats, LeakMetricTally tally) const {
    // The base is all hands with a preflop decision, not just unopened pots: 6 limps over 200 such
    // hands is 3 percent, even if only 80 of them were unopened when the hero acted.
    const int64_t denominator = stats.opportunityCounts.preflopDecisionHands;
    // Must run before takeEvidence below, which consumes the spots being counted.
    const double frequency = LeakMetricResult::rate(tally.eventSpotCount(), denominator);
    int64_t count = 0;
    auto evidence = std::move(tally).takeEvidence(true, false, count);
    return LeakMetricResult(frequency, denominator, LeakSampleKind::hands, count, std::move(evidence));
}

} // namespace oxa
