/*
 * Walks the action list once per postflop street in a two-step search: first an aggressive
 * decision by another player, then the hero's next decision after it. A street without the first
 * step yields nothing; one without the second still yields an opportunity, only without a
 * decision. The ParsedHand overload wraps the hand and runs the same search.
 */
#include "application/analysis/PostflopPressureAnalyzer.h"

namespace oxa {

std::vector<LeakOpportunity> PostflopPressureAnalyzer::opportunities(const AnalyzedHand& hand) const {
    std::vector<LeakOpportunity> result;
    appendOpportunities(hand, result);
    return result;
}

void PostflopPressureAnalyzer::appendOpportunities(const AnalyzedHand& hand, std::vector<LeakOpportunity>& into) const {
    for (Street street : {Street::flop, Street::turn, Street::river})
        if (auto opportunity = streetOpportunity(hand, street)) into.push_back(std::move(*opportunity));
}

std::optional<LeakOpportunity> PostflopPressureAnalyzer::streetOpportunity(const ParsedHand& hand, Street street) {
    return streetOpportunity(AnalyzedHand(hand), street);
}

std::optional<LeakOpportunity> PostflopPressureAnalyzer::streetOpportunity(const AnalyzedHand& analyzed, Street street) {
    const auto& actions = analyzed.hand.actions;
    std::optional<size_t> aggression;
    std::optional<size_t> answer;
    for (size_t i = 0; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (action.street != street || !isDecisionAction(action.type)) continue;
        // Hero actions before the aggression are passed over, so in check, bet, fold the answer is
        // the fold. Once set, the aggression stays put: after a bet, another player's raise and a
        // hero call, the villain is still the bettor.
        if (!aggression) {
            if (!action.isHero && isAggressiveAction(action.type)) aggression = i;
        } else if (action.isHero) {
            answer = i;
            break;
        }
    }
    if (!aggression) return std::nullopt;

    const IndexedHandAction villain{static_cast<int64_t>(*aggression), actions[*aggression]};
    std::optional<DecisionOpportunity> decision;
    if (answer)
        decision = LeakOpportunityAnalysisContext::decisionOpportunity(
            analyzed, IndexedHandAction{static_cast<int64_t>(*answer), actions[*answer]},
            DecisionOpportunityKind::facingAggression, villain);
    // The actor is never the hero, so the pressure is always there.
    AggressionOpportunityContext context{*LeakOpportunityAnalysisContext::villainPressure(analyzed, villain), decision};
    // decision is moved from here, so the context that also takes it has to be built first.
    return makeLeakOpportunity(analyzed, LeakOpportunityCategory::facingAggression, std::move(decision),
                               std::move(context));
}

} // namespace oxa
