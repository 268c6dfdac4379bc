/*
 * Freezes one decision of a parsed hand into the spot a strategy policy grades, with amounts
 * converted to big blinds. buildSpot checks the index first, then the street of the evidence
 * selects the preflop or postflop builder, and the preflop builder splits again by game format. An
 * amount that cannot be converted stays empty and the spot is still built; an index outside the
 * hand or a missing preflop context gives no spot at all.
 */
#include "application/strategy/StrategySpotBuilder.h"

#include "application/spot/PreflopDecisionContext.h"
#include "application/spot/SpotContextBuilder.h"
#include "domain/hand/HandActionAccounting.h"

#include <algorithm>

namespace oxa {
namespace {

// An amount of 150 at a big blind of 20 gives 7.5. A missing amount or a big blind of zero or less
// gives nullopt, which also keeps the division defined.
std::optional<double> inBigBlinds(const std::optional<double>& amount, const ParsedHand& hand) {
    if (!amount || hand.blinds.big <= 0) return std::nullopt;
    return *amount / hand.blinds.big;
}

// Uses the stack the hand started with, not what is left at the decision: 1000 at a big blind of
// 20 stays 50 even after the hero has raised.
std::optional<double> heroStackBB(const ParsedHand& hand) {
    if (hand.blinds.big <= 0) return std::nullopt;
    const auto hero = std::find_if(hand.players.begin(), hand.players.end(),
                                   [&hand](const HandPlayer& player) { return player.username == hand.heroUsername; });
    // The hero is matched by username, so a hand whose player list lacks that name has no known
    // stack.
    if (hero == hand.players.end()) return std::nullopt;
    return hero->startingStack / hand.blinds.big;
}

// The hand's own record of the hole cards wins; the evidence's cards are used only when the hand
// has none.
std::vector<Card> heroCards(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    return hand.heroHoleCards ? *hand.heroHoleCards : decision.evidenceSpot.heroCards;
}

} // namespace

std::optional<StrategySpot> StrategySpotBuilder::buildSpot(std::string_view leakId, const ParsedHand& hand,
                                                           const LeakDecisionSpot& decision) const {
    // The index must name an existing action: in a hand of 8 actions, 0 to 7 pass, while -1 and 8
    // give no spot. The size is cast to signed so that a negative index compares as negative.
    if (decision.decisionPointIndex < 0 || decision.decisionPointIndex >= static_cast<int64_t>(hand.actions.size()))
        return std::nullopt;
    // The street is read from the evidence, not from the action at the index.
    if (decision.evidenceSpot.street == Street::preflop) return buildPreflopSpot(leakId, hand, decision);
    return buildPostflopSpot(leakId, hand, decision);
}

std::optional<StrategySpot> StrategySpotBuilder::buildPreflopSpot(std::string_view leakId, const ParsedHand& hand,
                                                                  const LeakDecisionSpot& decision) {
    const auto context = PreflopDecisionContext::make(hand, decision.decisionPointIndex);
    if (!context) return std::nullopt;

    PreflopStrategySpot spot;
    spot.handId = hand.id;
    spot.leakId = std::string(leakId);
    spot.kind = decision.evidenceSpot.kind;
    spot.decisionPointIndex = decision.decisionPointIndex;
    spot.heroAction = decision.heroAction.type;
    spot.heroPosition = hand.heroPosition;
    spot.heroCards = heroCards(hand, decision);
    spot.unopenedBeforeHero = context->unopenedBeforeHero;
    spot.heroFacingOpen = context->heroFacingOpen;
    spot.openRaiserName = context->openRaiserName;
    spot.openRaiserPosition = context->openRaiserPosition;
    spot.openRaiseAmountBB = context->openRaiseAmountBB;
    spot.contextBucket = context->bucket;
    spot.heroStackBB = heroStackBB(hand);
    // The depth a row is chosen by is the one the question's words name: facing a raise, the
    // hero's stack against the raiser's; otherwise against the deepest player still in, so a deep
    // player who folded before the hero does not make a first-in spot at 44 big blinds a deep one.
    spot.effectiveStackBB = context->openRaiserName
                                ? hand.effectiveStackInBigBlinds(std::string_view(*context->openRaiserName))
                                : hand.effectiveStackInBigBlindsAgainstPlayersIn(decision.decisionPointIndex);
    spot.actionsBeforeDecision = actionSnapshotsBeforeDecision(hand, decision.decisionPointIndex);
    spot.spotContext = SpotContextBuilder::build(hand, decision.evidenceSpot);
    spot.players = gradingPlayers(static_cast<int64_t>(hand.players.size()));
    spot.hasAnte = hand.hasAnte();

    // Every format other than cash becomes a tournament spot. The record is moved into the result,
    // so all its fields have to be set before this point.
    if (hand.gameFormat == GameFormat::cash) return StrategySpot{CashPreflopSpot{std::move(spot)}};
    return StrategySpot{TournamentPreflopSpot{std::move(spot), hand.tournamentContext}};
}

StrategySpot StrategySpotBuilder::buildPostflopSpot(std::string_view leakId, const ParsedHand& hand,
                                                    const LeakDecisionSpot& decision) {
    PostflopSpot spot;
    spot.handId = hand.id;
    spot.leakId = std::string(leakId);
    spot.kind = decision.evidenceSpot.kind;
    spot.decisionPointIndex = decision.decisionPointIndex;
    spot.street = decision.evidenceSpot.street;
    spot.heroAction = decision.heroAction.type;
    spot.heroPosition = hand.heroPosition;
    spot.heroCards = heroCards(hand, decision);
    spot.boardCards = decision.evidenceSpot.boardCards;
    // A pot the evidence already states is taken as it is. Otherwise the pot before the action is
    // worked out from the hand's actions and converted, so 130 at a big blind of 20 becomes 6.5.
    // Without a usable big blind the field stays empty.
    if (decision.evidenceSpot.potBeforeDecisionBB) {
        spot.potBeforeDecisionBB = decision.evidenceSpot.potBeforeDecisionBB;
    } else if (hand.blinds.big > 0) {
        spot.potBeforeDecisionBB = inBigBlinds(
            HandActionAccounting::potBeforeAction(static_cast<int>(decision.decisionPointIndex), hand.actions), hand);
    }
    spot.villainPressure = decision.villainPressure;
    spot.heroStackBB = heroStackBB(hand);
    // With a pressuring villain the depth is measured against that player by name; otherwise the
    // hand's general effective stack is used.
    spot.effectiveStackBB = decision.villainPressure
                                ? hand.effectiveStackInBigBlinds(std::string_view(decision.villainPressure->playerName))
                                : hand.effectiveStackInBigBlinds();
    spot.actionsBeforeDecision = actionSnapshotsBeforeDecision(hand, decision.decisionPointIndex);
    spot.spotContext = SpotContextBuilder::build(hand, decision.evidenceSpot);
    return StrategySpot{std::move(spot)};
}

std::vector<StrategyActionSnapshot> StrategySpotBuilder::actionSnapshotsBeforeDecision(const ParsedHand& hand,
                                                                                       int64_t decisionPointIndex) {
    std::vector<StrategyActionSnapshot> snapshots;
    // Clamps the end to the range of the actions: 3 copies actions 0, 1 and 2 but not the decision
    // itself, -1 copies none, and 12 in a hand of 8 copies all 8.
    const auto end = std::min<int64_t>(std::max<int64_t>(decisionPointIndex, 0), static_cast<int64_t>(hand.actions.size()));
    snapshots.reserve(static_cast<size_t>(end));
    for (int64_t i = 0; i < end; ++i) {
        const HandAction& action = hand.actions[static_cast<size_t>(i)];
        // The stored index is the place in hand.actions, so it can be compared with
        // decisionPointIndex. An action without an amount keeps an empty one, not 0.
        snapshots.push_back({i, action.playerName, action.position, action.type, inBigBlinds(action.amount, hand),
                             action.isHero});
    }
    return snapshots;
}

} // namespace oxa
