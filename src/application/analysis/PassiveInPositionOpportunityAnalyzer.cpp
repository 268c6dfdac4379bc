/*
 * Yields at most one record per hand. A forward pass over the hero's postflop decisions notes the
 * first of them and whether any was aggressive, then a backward pass from that first decision
 * finds what it answered. The decision handed on describes the first action alone, while the
 * payload speaks for all the streets.
 */
#include "application/analysis/PassiveInPositionOpportunityAnalyzer.h"

namespace oxa {

std::vector<LeakOpportunity> PassiveInPositionOpportunityAnalyzer::opportunities(const AnalyzedHand& analyzed) const {
    std::vector<LeakOpportunity> result;
    appendOpportunities(analyzed, result);
    return result;
}

void PassiveInPositionOpportunityAnalyzer::appendOpportunities(const AnalyzedHand& analyzed,
                                                               std::vector<LeakOpportunity>& into) const {
    const ParsedHand& hand = analyzed.hand;
    if (hand.heroPosition != Position::btn && hand.heroPosition != Position::co && hand.heroPosition != Position::hj)
        return;
    const auto& actions = hand.actions;

    std::optional<size_t> first;
    bool stayedPassive = true;
    for (size_t i = 0; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (!action.isHero || action.street == Street::preflop || !isDecisionAction(action.type)) continue;
        if (!first) first = i;
        // There is no break here because a later street can still clear the flag: a flop check
        // followed by a turn bet is recorded at the check, with stayedPassive false.
        if (isAggressiveAction(action.type)) stayedPassive = false;
    }
    if (!first) return;

    // The last aggression the hero faced on that street before acting.
    const Street street = actions[*first].street;
    std::optional<IndexedHandAction> villain;
    // The test reads i before the decrement, so the unsigned index stops at 0 instead of wrapping.
    // Walking back makes the latest aggression win, such as a raise over an earlier bet.
    for (size_t i = *first; i-- > 0;) {
        const HandAction& action = actions[i];
        if (action.street == street && !action.isHero && isAggressiveAction(action.type)) {
            villain = IndexedHandAction{static_cast<int64_t>(i), action};
            break;
        }
    }
    auto decision = LeakOpportunityAnalysisContext::decisionOpportunity(
        analyzed, IndexedHandAction{static_cast<int64_t>(*first), actions[*first]},
        DecisionOpportunityKind::passiveInPosition, villain);
    appendLeakOpportunity(into, analyzed, LeakOpportunityCategory::passiveInPosition, std::move(decision),
                          PassiveInPositionPayload{stayedPassive});
}

} // namespace oxa
