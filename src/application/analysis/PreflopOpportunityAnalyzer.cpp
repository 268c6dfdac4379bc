/*
 * Collects the full-list indices of the preflop decisions, then finds the hero's first decision
 * and the table's first aggressive one. The context flags follow from the order of these two
 * indices and from what lies before or between them. Those flags then choose the kind of the
 * hero's decision and whether a villain goes with it. The reply to a three-bet comes from the
 * hand's PreflopLine, not from this scan.
 */
#include "application/analysis/PreflopOpportunityAnalyzer.h"

#include <vector>

namespace oxa {

std::vector<LeakOpportunity> PreflopOpportunityAnalyzer::opportunities(const AnalyzedHand& analyzed) const {
    std::vector<LeakOpportunity> result;
    appendOpportunities(analyzed, result);
    return result;
}

void PreflopOpportunityAnalyzer::appendOpportunities(const AnalyzedHand& analyzed,
                                                     std::vector<LeakOpportunity>& into) const {
    const ParsedHand& hand = analyzed.hand;
    const auto& actions = hand.actions;

    // Preflop decisions only: posts never take part.
    std::vector<size_t> decisions;
    decisions.reserve(actions.size());
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].street == Street::preflop && isDecisionAction(actions[i].type)) decisions.push_back(i);

    std::optional<size_t> hero;
    std::optional<size_t> open;
    for (size_t i : decisions) {
        if (!hero && actions[i].isHero) hero = i;
        // The open may be the hero's own raise or come after the hero's first decision, so later
        // uses compare the two indices.
        if (!open && isAggressiveAction(actions[i].type)) open = i;
    }

    PreflopOpportunityContext context;
    bool allInBeforeHero = false;
    for (size_t i : decisions) {
        // Stops at once when the hero made no decision, leaving both flags as they started.
        if (!hero || i >= *hero) break;
        if (isVoluntaryAction(actions[i].type)) context.unopenedBeforeHero = false;
        if (actions[i].isAllInAction()) allInBeforeHero = true;
    }
    context.heroEnteredPot = hero && isVoluntaryAction(actions[*hero].type);
    if (open) {
        context.openRaiserPosition = actions[*open].position;
        context.openRaiserActionType = actions[*open].type;
        context.openRaiseWasFirstVoluntaryAction = true;
        for (size_t i : decisions) {
            if (i >= *open) break;
            // A limp before the raise clears this: the open is the first aggression, not
            // necessarily the first entry.
            if (isVoluntaryAction(actions[i].type)) context.openRaiseWasFirstVoluntaryAction = false;
        }
    }
    context.heroFacingOpen = hero && open && !actions[*open].isHero && *open < *hero;
    // An all-in open is itself an all-in before the hero, so when heroFacingOpen holds, exactly
    // one of this flag and the next is true. An all-in by a player between the open and the hero
    // also selects heroFacingAllIn.
    context.heroFacingOpenNoAllIn = context.heroFacingOpen && !allInBeforeHero && !actions[*open].isAllInAction();
    context.heroFacingAllIn = context.heroFacingOpen && allInBeforeHero;
    if (context.heroFacingOpen) {
        for (size_t i : decisions)
            if (i > *open && i < *hero && !actions[i].isHero && isVoluntaryAction(actions[i].type))
                context.hasInterveningVoluntaryActionAfterOpenBeforeHero = true;
    }
    context.heroOpenedPot = hero && open && context.unopenedBeforeHero && isAggressiveAction(actions[*hero].type) &&
                            *open == *hero;

    const PreflopLine& line = analyzed.preflopLine;
    // This reply comes later than the hero's first decision, so it travels inside the context and
    // adds no second opportunity.
    if (line.heroResponseToThreeBet && line.threeBet)
        context.threeBetResponse = LeakOpportunityAnalysisContext::decisionOpportunity(
            analyzed, *line.heroResponseToThreeBet, DecisionOpportunityKind::facingThreeBetAfterOpen, line.threeBet);

    std::optional<DecisionOpportunity> decision;
    if (hero) {
        // The starting value also covers limped pots: after a limp with no raise, none of the
        // branches below applies and the kind stays unopenedEntry, without a villain.
        DecisionOpportunityKind kind = DecisionOpportunityKind::unopenedEntry;
        if (context.heroOpenedPot || context.unopenedBeforeHero) kind = DecisionOpportunityKind::unopenedEntry;
        else if (context.heroFacingOpenNoAllIn) kind = DecisionOpportunityKind::facingOpen;
        else if (context.heroFacingAllIn) kind = DecisionOpportunityKind::facingAllIn;

        // The pressure is always the open raise, whatever came between it and the hero.
        std::optional<IndexedHandAction> villain;
        // The other kinds are chosen only when heroFacingOpen holds, which guarantees that open
        // has a value to dereference.
        if (kind != DecisionOpportunityKind::unopenedEntry)
            villain = IndexedHandAction{static_cast<int64_t>(*open), actions[*open]};
        decision = LeakOpportunityAnalysisContext::decisionOpportunity(
            analyzed, IndexedHandAction{static_cast<int64_t>(*hero), actions[*hero]}, kind, villain);
    }

    appendLeakOpportunity(into, analyzed, LeakOpportunityCategory::preflop, std::move(decision),
                          std::move(context));
}

} // namespace oxa
