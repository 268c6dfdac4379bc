/*
 * Asks the parsed hand for the hero's continuation-bet spot and, when there is one, records it as
 * a cbet leak opportunity, with the vector-returning method simply wrapping the appending one.
 */
#include "application/analysis/CBetOpportunityAnalyzer.h"

namespace oxa {

std::vector<LeakOpportunity> CBetOpportunityAnalyzer::opportunities(const AnalyzedHand& analyzed) const {
    std::vector<LeakOpportunity> result;
    appendOpportunities(analyzed, result);
    return result;
}

void CBetOpportunityAnalyzer::appendOpportunities(const AnalyzedHand& analyzed,
                                                  std::vector<LeakOpportunity>& into) const {
    const ParsedHand& hand = analyzed.hand;
    const auto index = hand.heroCBetOpportunity();
    // Without such a spot nothing is appended, and entries already in the list stay as they were.
    if (!index) return;
    const IndexedHandAction heroAction{*index, hand.actions[static_cast<size_t>(*index)]};
    auto decision = LeakOpportunityAnalysisContext::decisionOpportunity(
        analyzed, heroAction, DecisionOpportunityKind::cbetOpportunity, std::nullopt);
    const CBetOpportunityContext context{static_cast<int>(analyzed.preflopLine.playersSeeingFlop.size())};
    appendLeakOpportunity(into, analyzed, LeakOpportunityCategory::cbet, std::move(decision), context);
}

} // namespace oxa
