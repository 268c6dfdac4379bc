/*
 * Picks out the hero's first turn decision in hands where the hero made the flop continuation bet,
 * and records whether an opponent called that bet. One pass over the actions finds all of it, and
 * a hand yields at most one opportunity.
 */
#include "application/analysis/TurnBarrelOpportunityAnalyzer.h"

namespace oxa {

std::vector<LeakOpportunity> TurnBarrelOpportunityAnalyzer::opportunities(const AnalyzedHand& analyzed) const {
    std::vector<LeakOpportunity> result;
    appendOpportunities(analyzed, result);
    return result;
}

void TurnBarrelOpportunityAnalyzer::appendOpportunities(const AnalyzedHand& analyzed,
                                                        std::vector<LeakOpportunity>& into) const {
    const ParsedHand& hand = analyzed.hand;
    if (hand.heroCBet() != true) return;
    const auto& actions = hand.actions;

    std::optional<size_t> cbet;
    bool called = false;
    std::optional<size_t> turnDecision;
    for (size_t i = 0; i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        // Skipped actions still advance the index, because the opportunity refers to a position in
        // the full action list.
        if (!isDecisionAction(action.type)) continue;
        if (action.street == Street::flop) {
            if (!cbet && action.isHero && action.type == ActionType::bet) cbet = i;
            // A raise is no call; one player's call counts even when another raised.
            else if (cbet && !action.isHero && action.type == ActionType::call) called = true;
        } else if (action.street == Street::turn && action.isHero && !turnDecision) {
            // With a hero flop bet at 5, a call at 6 and hero turn decisions at 8 and 10, the
            // result is 8 with `called` true.
            turnDecision = i;
        }
    }
    // Hands that end before the hero acts on the turn stop here.
    if (!cbet || !turnDecision) return;

    auto decision = LeakOpportunityAnalysisContext::decisionOpportunity(
        analyzed, IndexedHandAction{static_cast<int64_t>(*turnDecision), actions[*turnDecision]},
        DecisionOpportunityKind::turnBarrelContinuation, std::nullopt);
    appendLeakOpportunity(into, analyzed, LeakOpportunityCategory::turnBarrel, std::move(decision),
                          TurnBarrelPayload{called});
}

} // namespace oxa
