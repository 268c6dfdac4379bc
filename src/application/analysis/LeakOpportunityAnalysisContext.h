#pragma once

#include "application/analysis/IndexedHandAction.h"
#include "application/analysis/LeakOpportunity.h"
#include "application/analysis/PreflopLine.h"
#include "application/spot/SpotContext.h"
#include "domain/hand/Card.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/DecisionOpportunity.h"
#include "domain/leak/DecisionOpportunityKind.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// The per-hand facts every analyzer reads, worked out once per hand and analysis: the pot
// before each action and the hero's preflop line. Refers to the hand, which must outlive it.
struct AnalyzedHand {
    const ParsedHand& hand;
    std::vector<double> potBeforeAction; // one entry per action of the hand
    PreflopLine preflopLine;

    explicit AnalyzedHand(const ParsedHand& hand);
};

// The operations the opportunity analyzers share. Holds nothing; each operation depends only
// on its arguments. Those taking an AnalyzedHand reuse its pot accounting.
struct LeakOpportunityAnalysisContext {
    // Every action with its index in the full list; with a street, only that street's.
    static std::vector<IndexedHandAction> indexedActions(const ParsedHand& hand,
                                                         std::optional<Street> street = std::nullopt);
    // The board cards visible on a street; a shorter board is returned whole.
    static std::vector<Card> visibleBoard(const std::vector<Card>& board, Street street);

    // Nullopt for one of the hero's own actions.
    static std::optional<LeakVillainPressure> villainPressure(const ParsedHand& hand, const IndexedHandAction& action);
    static std::optional<LeakVillainPressure> villainPressure(const AnalyzedHand& hand, const IndexedHandAction& action);

    static DecisionOpportunity decisionOpportunity(const ParsedHand& hand, const IndexedHandAction& heroAction,
                                                   DecisionOpportunityKind kind,
                                                   const std::optional<IndexedHandAction>& villainAction);
    static DecisionOpportunity decisionOpportunity(const AnalyzedHand& hand, const IndexedHandAction& heroAction,
                                                   DecisionOpportunityKind kind,
                                                   const std::optional<IndexedHandAction>& villainAction);

    // Nullopt without a decision or when the decision cannot be tagged.
    static std::optional<SpotContext> spotContext(const ParsedHand& hand,
                                                  const std::optional<DecisionOpportunity>& decision);

    static std::set<std::string> playersSeeingFlop(const ParsedHand& hand);
};

// An opportunity of the hand with its spot context: the tags of the decision, when there is one.
LeakOpportunity makeLeakOpportunity(const AnalyzedHand& hand, LeakOpportunityCategory category,
                                    std::optional<DecisionOpportunity> decision, LeakOpportunityPayload payload);
// The same opportunity built in place at the end of `into`.
void appendLeakOpportunity(std::vector<LeakOpportunity>& into, const AnalyzedHand& hand,
                           LeakOpportunityCategory category, std::optional<DecisionOpportunity> decision,
                           LeakOpportunityPayload payload);

// The decision action types: fold, check, call, bet, raise, allIn.
bool isDecisionAction(ActionType type);
// bet, raise, allIn.
bool isAggressiveAction(ActionType type);
// call, bet, raise, allIn.
bool isVoluntaryAction(ActionType type);

} // namespace oxa
