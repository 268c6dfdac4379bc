/*
 * Turns a hand's recorded actions into the decisions, villain pressure and spot tags that
 * opportunities are made of, with amounts expressed in big blinds. An AnalyzedHand walks the
 * actions once and keeps the pot before each. The public overloads meet in the same private
 * helpers, passing either that kept list or a null pointer, in which case the pot is worked out
 * per call. Every pot lookup goes by an action's index in the full action list, so that index has
 * to survive filtering by street.
 */
#include "application/analysis/LeakOpportunityAnalysisContext.h"

#include "application/spot/SpotContextBuilder.h"
#include "domain/hand/HandActionAccounting.h"

#include <algorithm>

namespace oxa {
namespace {

// Without a positive big blind there is no unit to divide by, so the result is nullopt instead of
// an infinity. The negated comparison also turns away a NaN blind. An amount of 7.5 at a big blind
// of 2.5 gives 3.
std::optional<double> inBigBlinds(std::optional<double> amount, const ParsedHand& hand) {
    if (!amount || !(hand.blinds.big > 0)) return std::nullopt;
    return *amount / hand.blinds.big;
}

std::optional<double> potBefore(const ParsedHand& hand, const std::vector<double>* pots, int64_t index) {
    // The sign is tested first because a negative index cast to size_t would become a huge one.
    if (index < 0 || static_cast<size_t>(index) >= hand.actions.size()) return std::nullopt;
    // The bound was checked against the hand's actions, so the kept list must come from this same
    // hand and hold one entry per action.
    if (pots) return (*pots)[static_cast<size_t>(index)];
    return HandActionAccounting::potBeforeAction(static_cast<int>(index), hand.actions);
}

std::optional<LeakVillainPressure> pressureOf(const ParsedHand& hand, const std::vector<double>* pots,
                                              const IndexedHandAction& indexed) {
    const HandAction& action = indexed.action;
    if (action.isHero) return std::nullopt;
    // The pressure is still reported when a size cannot be expressed in big blinds; only that
    // figure is then nullopt.
    return LeakVillainPressure{action.id, action.playerName, action.type, inBigBlinds(action.amount, hand),
                               inBigBlinds(potBefore(hand, pots, indexed.index), hand)};
}

DecisionOpportunity decisionOf(const ParsedHand& hand, const std::vector<double>* pots,
                               const IndexedHandAction& heroAction, DecisionOpportunityKind kind,
                               const std::optional<IndexedHandAction>& villainAction) {
    LeakEvidenceSpot spot;
    spot.handId = hand.id;
    spot.heroActionId = heroAction.action.id;
    spot.street = heroAction.action.street;
    spot.kind = kind;
    spot.heroActionType = heroAction.action.type;
    spot.heroPosition = hand.heroPosition;
    // With unknown hole cards the spot keeps its default hero cards.
    if (hand.heroHoleCards) spot.heroCards = *hand.heroHoleCards;
    // The board is cut to the hero's street: a flop decision in a hand with five board cards
    // records the first three.
    spot.boardCards = LeakOpportunityAnalysisContext::visibleBoard(hand.board, heroAction.action.street);
    spot.potBeforeDecisionBB = inBigBlinds(potBefore(hand, pots, heroAction.index), hand);
    // A villain action that is really the hero's own leaves the spot without pressure, as does
    // having none.
    if (villainAction) spot.villainPressure = pressureOf(hand, pots, *villainAction);
    return DecisionOpportunity{hand.id, heroAction.index, heroAction.action, std::move(spot)};
}

} // namespace

// Keeps a running pot and stores it before adding the action's own contribution, so an entry never
// includes the action it belongs to. Contributions of 1, 2 and 6 give the entries 0, 1 and 3; the
// final pot of 9 is not stored.
AnalyzedHand::AnalyzedHand(const ParsedHand& parsedHand) : hand(parsedHand), preflopLine(parsedHand) {
    potBeforeAction.reserve(hand.actions.size());
    HandActionAccounting::StreetContributions street;
    double pot = 0;
    for (const HandAction& action : hand.actions) {
        potBeforeAction.push_back(pot);
        pot += street.contribution(action);
    }
}

// Defers to the preflop line's own test, so both agree on what counts as an action, on every
// street.
bool isDecisionAction(ActionType type) { return PreflopLine::isLineAction(type); }

// Goes by type alone: an all-in counts as aggressive even when its amount does no more than call.
bool isAggressiveAction(ActionType type) {
    return type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

bool isVoluntaryAction(ActionType type) { return type == ActionType::call || isAggressiveAction(type); }

std::vector<IndexedHandAction> LeakOpportunityAnalysisContext::indexedActions(const ParsedHand& hand,
                                                                              std::optional<Street> street) {
    std::vector<IndexedHandAction> result;
    for (size_t i = 0; i < hand.actions.size(); ++i)
        if (!street || hand.actions[i].street == *street)
            result.push_back(IndexedHandAction{static_cast<int64_t>(i), hand.actions[i]});
    return result;
}

std::vector<Card> LeakOpportunityAnalysisContext::visibleBoard(const std::vector<Card>& board, Street street) {
    size_t visible = 0;
    switch (street) {
    case Street::flop: visible = 3; break;
    case Street::turn: visible = 4; break;
    case Street::river:
    case Street::showdown: visible = 5; break;
    case Street::preflop:
    case Street::unknown: visible = 0; break;
    }
    // A turn decision with only three board cards recorded yields those three; without the limit
    // the range below would run past the end.
    visible = std::min(visible, board.size());
    return std::vector<Card>(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(visible));
}

std::optional<LeakVillainPressure> LeakOpportunityAnalysisContext::villainPressure(const ParsedHand& hand,
                                                                                   const IndexedHandAction& action) {
    return pressureOf(hand, nullptr, action);
}

std::optional<LeakVillainPressure> LeakOpportunityAnalysisContext::villainPressure(const AnalyzedHand& hand,
                                                                                   const IndexedHandAction& action) {
    return pressureOf(hand.hand, &hand.potBeforeAction, action);
}

DecisionOpportunity LeakOpportunityAnalysisContext::decisionOpportunity(
    const ParsedHand& hand, const IndexedHandAction& heroAction, DecisionOpportunityKind kind,
    const std::optional<IndexedHandAction>& villainAction) {
    return decisionOf(hand, nullptr, heroAction, kind, villainAction);
}

DecisionOpportunity LeakOpportunityAnalysisContext::decisionOpportunity(
    const AnalyzedHand& hand, const IndexedHandAction& heroAction, DecisionOpportunityKind kind,
    const std::optional<IndexedHandAction>& villainAction) {
    return decisionOf(hand.hand, &hand.potBeforeAction, heroAction, kind, villainAction);
}

std::optional<SpotContext> LeakOpportunityAnalysisContext::spotContext(
    const ParsedHand& hand, const std::optional<DecisionOpportunity>& decision) {
    // An opportunity without a decision has nothing to tag.
    if (!decision) return std::nullopt;
    return SpotContextBuilder::build(hand, decision->evidenceSpot);
}

LeakOpportunity makeLeakOpportunity(const AnalyzedHand& hand, LeakOpportunityCategory category,
                                    std::optional<DecisionOpportunity> decision, LeakOpportunityPayload payload) {
    // Built before the decision is moved into the result, because the tags are read from the
    // decision's evidence spot.
    auto context = LeakOpportunityAnalysisContext::spotContext(hand.hand, decision);
    return LeakOpportunity{hand.hand.id, category, hand.hand.heroPosition, std::move(decision), std::move(context),
                           std::move(payload)};
}

void appendLeakOpportunity(std::vector<LeakOpportunity>& into, const AnalyzedHand& hand,
                           LeakOpportunityCategory category, std::optional<DecisionOpportunity> decision,
                           LeakOpportunityPayload payload) {
    auto context = LeakOpportunityAnalysisContext::spotContext(hand.hand, decision);
    // The arguments follow the member order of LeakOpportunity, an aggregate built in place.
    // Growing the list can move its elements, so pointers into it hold only while its capacity
    // suffices.
    into.emplace_back(hand.hand.id, category, hand.hand.heroPosition, std::move(decision), std::move(context),
                      std::move(payload));
}

std::set<std::string> LeakOpportunityAnalysisContext::playersSeeingFlop(const ParsedHand& hand) {
    return PreflopLine::computePlayersSeeingFlop(hand);
}

} // namespace oxa
