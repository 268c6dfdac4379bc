/*
 * Measures how often the hero passes up an unopened pot that the policy would enter aggressively,
 * once for short stacks and once for steals. Both evaluators build a gate list from the
 * specification, then hand it to the shared policy pass with a way of making decisions and a way
 * of counting them. They differ in their gates and in how they sort the hero's action: a call
 * clears the hero in the first and counts against the hero in the second.
 */
#include "application/leakmetric/TournamentOpenOrFoldEvaluators.h"

#include "application/leakmetric/TournamentMetricConfig.h"

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;

enum class Counted { event, nonEvent, neither };

// Only decisions whose recommended action is aggressive are in the metric, and of those not a
// hand at a row's edge where the policy takes a fold as well; `classify` sorts the hero's
// recorded action of each of them.
template <typename Classify>
TournamentPolicyBackedPass::Count openOrFoldCount(Classify classify) {
    // Runs per supported decision and adds to the tally. Of ten decisions with an aggressive
    // target, two of which also accept a fold, eight reach the denominator; if the hero folds
    // three, raises four and checks one, a classifier that treats checks as neither leaves three
    // events and four non-events.
    return [classify](const SupportedPolicyBackedDecisionOpportunity& supported, LeakMetricTally& tally) {
        if (!isAggressive(supported.targetAction) || supported.accepts(ActionType::fold)) return;
        // Raised before the action is sorted, so a decision that is neither still weighs in the
        // rate's denominator and merely leaves no evidence spot.
        ++tally.denominator;
        const Counted counted = classify(supported.decision.heroAction.type);
        if (counted == Counted::neither) return;
        auto& side = counted == Counted::event ? tally.events : tally.nonEvents;
        side.push_back(supported.decision.withKind(DecisionOpportunityKind::unopenedEntry).evidenceSpot);
    };
}

TournamentPolicyBackedPass::DecisionMaker unopenedEntryDecisions(const PolicyBackedTargetActionResolver& resolver,
                                                                 const LeakSpec& spec) {
    // Holds references to the resolver and the specification, so the returned function must not
    // outlive either of them.
    return [&resolver, &spec](const TournamentCandidate& candidate) {
        return tournamentDecision(resolver, candidate, spec, DecisionOpportunityKind::unopenedEntry);
    };
}

} // namespace

LeakMetricTally TournamentShortStackOpenFoldRateEvaluator::tally(const LeakSpec& spec,
                                                                 const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(), Gate::heroDecision(), Gate::heroStack()};
    config.appendStackAndPositionGates(gates);
    // Comes after the stack and position gates, so a candidate that fails one of those and also
    // faces an opened pot is reported under the stack or position reason.
    gates.push_back(Gate::unopenedPot());
    // A fold is the leak; entering in any way is not; checks, posts and unknown actions are neither.
    return TournamentPolicyBackedPass::tally(snapshot, gates, unopenedEntryDecisions(targetActionResolver_, spec),
                                             openOrFoldCount([](ActionType type) {
                                                 if (type == ActionType::fold) return Counted::event;
                                                 // A limp counts as entering the pot, so it is a
                                                 // non-event here.
                                                 if (type == ActionType::call || isAggressive(type))
                                                     return Counted::nonEvent;
                                                 return Counted::neither;
                                             }));
}

LeakMetricResult TournamentShortStackOpenFoldRateEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                                   LeakMetricTally tally) const {
    return TournamentPolicyBackedPass::result(spec, std::move(tally), true);
}

LeakMetricTally TournamentBTNSBStealUnderuseEvaluator::tally(const LeakSpec& spec,
                                                             const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    // Here the pot and position come before the stack, and the decision is tested last: a hero in
    // the wrong seat with no known stack is reported as `position_out_of_scope`. When no position
    // list is configured or it can't be decoded, the button and small blind are used instead of
    // letting any position through.
    const std::vector<Gate> gates{
        Gate::preflopContext(),
        Gate::unopenedPot(),
        Gate::heroPositions(config.positions.value_or(std::vector<Position>{Position::btn, Position::sb})),
        Gate::heroStack(),
        Gate::heroStackAtLeast(config.minHeroStackBB),
        Gate::heroStackBelow(config.maxHeroStackBB),
        Gate::heroDecision()};
    // Anything but a bet, raise or all-in passes up the steal.
    return TournamentPolicyBackedPass::tally(
        snapshot, gates, unopenedEntryDecisions(targetActionResolver_, spec),
        openOrFoldCount([](ActionType type) { return isAggressive(type) ? Counted::nonEvent : Counted::event; }));
}

LeakMetricResult TournamentBTNSBStealUnderuseEvaluator::result(const LeakSpec& spec, const PlayerStats&,
                                                               LeakMetricTally tally) const {
    return TournamentPolicyBackedPass::result(spec, std::move(tally), true);
}

} // namespace oxa
