#include "application/leakmetric/TournamentOpenOrFoldEvaluators.h"

#include "application/leakmetric/TournamentMetricConfig.h"

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;

bool isAggressive(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

enum class Counted { event, nonEvent, neither };

// Only decisions whose recommended action is aggressive are in the metric; `classify` sorts
// the hero's recorded action of each of them.
template <typename Classify>
LeakMetricResult openOrFoldResult(const LeakSpec& spec, const TournamentPolicyBackedPass& pass, Classify classify) {
    int64_t inMetric = 0;
    std::vector<LeakEvidenceSpot> events;
    std::vector<LeakEvidenceSpot> nonEvents;
    for (const auto& supported : pass.supported) {
        if (!isAggressive(supported.targetAction)) continue;
        ++inMetric;
        const Counted counted = classify(supported.decision.heroAction.type);
        if (counted == Counted::neither) continue;
        auto& side = counted == Counted::event ? events : nonEvents;
        side.push_back(supported.decision.withKind(DecisionOpportunityKind::unopenedEntry).evidenceSpot);
    }
    return pass.result(spec, inMetric, events, nonEvents, true);
}

TournamentPolicyBackedPass::DecisionMaker unopenedEntryDecisions(const PolicyBackedTargetActionResolver& resolver,
                                                                 const LeakSpec& spec) {
    return [&resolver, &spec](const TournamentCandidate& candidate) {
        return tournamentDecision(resolver, candidate, spec, DecisionOpportunityKind::unopenedEntry);
    };
}

} // namespace

LeakMetricResult TournamentShortStackOpenFoldRateEvaluator::evaluate(const LeakSpec& spec,
                                                                     const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    std::vector<Gate> gates{Gate::preflopContext(), Gate::heroDecision(), Gate::heroStack()};
    config.appendStackAndPositionGates(gates);
    gates.push_back(Gate::unopenedPot());

    const auto pass =
        TournamentPolicyBackedPass::run(snapshot, gates, unopenedEntryDecisions(targetActionResolver_, spec));
    // A fold is the leak; entering in any way is not; checks, posts and unknown actions are neither.
    return openOrFoldResult(spec, pass, [](ActionType type) {
        if (type == ActionType::fold) return Counted::event;
        if (type == ActionType::call || isAggressive(type)) return Counted::nonEvent;
        return Counted::neither;
    });
}

LeakMetricResult TournamentBTNSBStealUnderuseEvaluator::evaluate(const LeakSpec& spec,
                                                                 const LeakAnalysisSnapshot& snapshot) const {
    const TournamentMetricConfig config(spec);
    const std::vector<Gate> gates{
        Gate::preflopContext(),
        Gate::unopenedPot(),
        Gate::heroPositions(config.positions.value_or(std::vector<Position>{Position::btn, Position::sb})),
        Gate::heroStack(),
        Gate::heroStackAtLeast(config.minHeroStackBB),
        Gate::heroStackBelow(config.maxHeroStackBB),
        Gate::heroDecision()};

    const auto pass =
        TournamentPolicyBackedPass::run(snapshot, gates, unopenedEntryDecisions(targetActionResolver_, spec));
    // Anything but a bet, raise or all-in passes up the steal.
    return openOrFoldResult(spec, pass,
                            [](ActionType type) { return isAggressive(type) ? Counted::nonEvent : Counted::event; });
}

} // namespace oxa
