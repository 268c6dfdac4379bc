/*
 * Reduces one hero decision to the tags of a SpotContext. The two-argument build first resolves
 * the spot in its hand and hands the result to the other overload, which calls one function per
 * tag. Those functions look only at actions before the decision, except where they look up the
 * villain's action by its id. Stack and pot sizes are compared in big blinds, and a size that
 * cannot be worked out leaves its optional tag empty. The board tags come from the spot's cards,
 * not from the hand.
 */
#include "application/spot/SpotContextBuilder.h"

#include "application/spot/PreflopDecisionContext.h"
#include "domain/hand/HandActionAccounting.h"
#include "domain/hand/Position.h"

#include <algorithm>
#include <map>
#include <set>

namespace oxa::SpotContextBuilder {
namespace {

// Shifts the enum index so that numbers match card ranks: highCard relies on a ten being 10 and an
// ace 14. An unknown rank gives 0, below every real one.
int rankValue(Rank rank) { return rank == Rank::unknown ? 0 : static_cast<int>(rank) + 2; }

PositionRoleTag seatClass(Position position) {
    switch (position) {
    case Position::btn:
    case Position::hj:
    case Position::co: return PositionRoleTag::latePosition;
    case Position::utg:
    case Position::utg1:
    case Position::mp:
    case Position::mp1: return PositionRoleTag::earlyPosition;
    case Position::sb:
    case Position::bb: return PositionRoleTag::blind;
    case Position::unknown: return PositionRoleTag::unknown;
    }
    return PositionRoleTag::unknown;
}

// The spot's own figure wins; only without one is the pot summed from the hand's actions and
// divided by the big blind, so a pot of 15 at a big blind of 2 is 7.5.
std::optional<double> potBeforeDecisionBB(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    if (decision.evidenceSpot.potBeforeDecisionBB) return decision.evidenceSpot.potBeforeDecisionBB;
    if (hand.blinds.big <= 0) return std::nullopt;
    const auto pot = HandActionAccounting::potBeforeAction(static_cast<int>(decision.decisionPointIndex), hand.actions);
    if (!pot) return std::nullopt;
    return *pot / hand.blinds.big;
}

// An action id that is not in the hand counts as not all in.
bool pressureIsAllIn(const ParsedHand& hand, const LeakVillainPressure& pressure) {
    const auto action = std::find_if(hand.actions.begin(), hand.actions.end(),
                                     [&pressure](const HandAction& a) { return a.id == pressure.actionId; });
    return action != hand.actions.end() && action->isAllIn;
}

// Counts how often each suit or rank occurs and returns the highest count, 0 for no cards. The
// increment happens inside the max, so one pass is enough.
size_t largestGroup(const std::vector<Card>& cards, bool bySuit) {
    std::map<int, size_t> counts;
    size_t largest = 0;
    for (const Card& card : cards)
        largest = std::max(largest, ++counts[bySuit ? static_cast<int>(card.suit) : static_cast<int>(card.rank)]);
    return largest;
}

} // namespace

// Gives one gap fewer than there are values: 2, 7, 9 yields 5 and 2. Input must be ascending, or
// gaps turn negative.
std::vector<int> rankGaps(const std::vector<int>& ascendingValues) {
    std::vector<int> gaps;
    for (size_t i = 1; i < ascendingValues.size(); ++i) gaps.push_back(ascendingValues[i] - ascendingValues[i - 1]);
    return gaps;
}

// Monotone needs every card in one suit, so four hearts and a spade are twoTone. boardTexture
// calls this with at least three cards; an empty list would compare 0 with 0 and be monotone.
BoardSuitTextureTag suitTexture(const std::vector<Card>& knownCards) {
    const size_t largest = largestGroup(knownCards, true);
    if (largest == knownCards.size()) return BoardSuitTextureTag::monotone;
    if (largest >= 2) return BoardSuitTextureTag::twoTone;
    return BoardSuitTextureTag::rainbow;
}

// Looks only at the largest group: K K 7 7 2 is paired, and K K K 7 7 is trips.
BoardPairingTag pairing(const std::vector<Card>& knownCards) {
    const size_t largest = largestGroup(knownCards, false);
    if (largest > 2) return BoardPairingTag::trips;
    if (largest == 2) return BoardPairingTag::paired;
    return BoardPairingTag::unpaired;
}

BoardHighCardTag highCard(const std::vector<Card>& knownCards) {
    int highest = 0;
    for (const Card& card : knownCards) highest = std::max(highest, rankValue(card.rank));
    if (highest == 14) return BoardHighCardTag::aceHigh;
    if (highest < 10) return BoardHighCardTag::low;
    return BoardHighCardTag::broadwayHigh;
}

// Paired ranks collapse in the set, so K K 7 leaves two values and is unknown; three values also
// guarantee that the gap list is not empty for max_element. An ace counts only as 14: A 3 2 has
// gaps 1 and 11 and a span of 12, hence disconnected.
BoardConnectivityTag connectivity(const std::vector<Card>& knownCards) {
    std::set<int> distinct;
    for (const Card& card : knownCards) distinct.insert(rankValue(card.rank));
    if (distinct.size() < 3) return BoardConnectivityTag::unknown;
    const std::vector<int> values(distinct.begin(), distinct.end());
    const auto gaps = rankGaps(values);
    const int largestGap = *std::max_element(gaps.begin(), gaps.end());
    const int span = values.back() - values.front();
    // The gap test adds boards of four or more ranks, such as 5 7 9 J with a span of 6 but no gap
    // above 2. 10 7 4 has span 6 and gaps of 3 and falls through to semiConnected; K 7 2 has span
    // 11 and a gap of 6 and is disconnected.
    if (span < 5 || largestGap < 3) return BoardConnectivityTag::connected;
    if (span >= 8 && largestGap >= 5) return BoardConnectivityTag::disconnected;
    return BoardConnectivityTag::semiConnected;
}

// The first matching rule wins, so pairing matters only on a rainbow board that is not connected.
// boardTexture does not reach the final unknown: three or more unpaired cards have at least three
// ranks, which gives them a known connectivity.
BoardWetnessTag wetness(BoardSuitTextureTag suit, BoardPairingTag pair, BoardConnectivityTag connection) {
    if (suit == BoardSuitTextureTag::monotone) return BoardWetnessTag::wet;
    if (connection == BoardConnectivityTag::connected) return BoardWetnessTag::wet;
    if (suit == BoardSuitTextureTag::twoTone) return BoardWetnessTag::neutral;
    if (pair != BoardPairingTag::unpaired) return BoardWetnessTag::neutral;
    if (connection == BoardConnectivityTag::semiConnected) return BoardWetnessTag::neutral;
    if (suit == BoardSuitTextureTag::rainbow && connection == BoardConnectivityTag::disconnected)
        return BoardWetnessTag::dry;
    return BoardWetnessTag::unknown;
}

// Cards with an unknown rank or suit are dropped before counting, so a flop with one unreadable
// card has no texture. Wetness has to come last because it is worked out from three of the other
// tags.
std::optional<BoardTexture> boardTexture(const std::vector<Card>& cards) {
    std::vector<Card> known;
    for (const Card& card : cards)
        if (card.rank != Rank::unknown && card.suit != Suit::unknown) known.push_back(card);
    if (known.size() < 3) return std::nullopt;
    BoardTexture texture;
    texture.suitTexture = suitTexture(known);
    texture.pairing = pairing(known);
    texture.highCard = highCard(known);
    texture.connectivity = connectivity(known);
    texture.wetness = wetness(texture.suitTexture, texture.pairing, texture.connectivity);
    return texture;
}

// Counts preflop aggression by anyone, the hero included, but not the decision itself: facing a
// re-raise of an own open gives 2, a threeBetPot. Further raises stay in fourBetPot.
PotTypeTag potType(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    int aggressive = 0;
    for (int64_t i = 0; i < decision.decisionPointIndex && i < static_cast<int64_t>(hand.actions.size()); ++i) {
        const HandAction& action = hand.actions[static_cast<size_t>(i)];
        if (action.street == Street::preflop && isAggressive(action.type)) ++aggressive;
    }
    if (aggressive >= 3) return PotTypeTag::fourBetPot;
    if (aggressive == 2) return PotTypeTag::threeBetPot;
    if (aggressive == 1) return PotTypeTag::singleRaisedPot;
    if (decision.evidenceSpot.street != Street::preflop) return PotTypeTag::limpedPot;
    const auto context = PreflopDecisionContext::make(hand, decision.decisionPointIndex);
    if (!context) return PotTypeTag::limpedPot;
    // With nobody in before the hero, the hero's own call makes the pot limped, while a fold or
    // check leaves it unopenedPreflop.
    if (context->unopenedBeforeHero)
        return decision.heroAction.type == ActionType::call ? PotTypeTag::limpedPot : PotTypeTag::unopenedPreflop;
    return context->bucket == PreflopDecisionContextBucket::afterLimp ? PotTypeTag::limpedPot : PotTypeTag::unknown;
}

// Starts from all seats and removes those that folded before the decision: six seats and four
// folds leave 2, headsUp. A fold whose name matches no player removes nothing, and a repeated fold
// has no further effect.
TableShapeTag tableShape(const ParsedHand& hand, int64_t decisionPointIndex) {
    if (decisionPointIndex < 0 || decisionPointIndex >= static_cast<int64_t>(hand.actions.size()))
        return TableShapeTag::unknown;
    std::set<int> seats;
    for (const auto& player : hand.players) seats.insert(player.seat);
    for (int64_t i = 0; i < decisionPointIndex; ++i) {
        const HandAction& action = hand.actions[static_cast<size_t>(i)];
        if (action.type != ActionType::fold) continue;
        const auto player = std::find_if(hand.players.begin(), hand.players.end(),
                                         [&action](const HandPlayer& p) { return p.username == action.playerName; });
        if (player != hand.players.end()) seats.erase(player->seat);
    }
    if (seats.size() > 2) return TableShapeTag::multiway;
    if (seats.size() == 2) return TableShapeTag::headsUp;
    return TableShapeTag::unknown;
}

bool heroRaisedPreflopBefore(const ParsedHand& hand, int64_t decisionPointIndex) {
    for (int64_t i = 0; i < decisionPointIndex && i < static_cast<int64_t>(hand.actions.size()); ++i) {
        const HandAction& action = hand.actions[static_cast<size_t>(i)];
        if (action.isHero && action.street == Street::preflop && isAggressive(action.type)) return true;
    }
    return false;
}

// The order sets the precedence. Pressure comes first, so a hero who raises over a bet is
// facingPressure and not bettor. Preflop, a call behind earlier voluntary action is defender from
// the blinds and caller from elsewhere; folds and checks there go on to the tests below.
HeroRoleTag heroRole(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    if (decision.villainPressure) return HeroRoleTag::facingPressure;
    const ActionType type = decision.heroAction.type;
    if (isAggressive(type)) return HeroRoleTag::bettor;
    if (decision.evidenceSpot.street == Street::preflop) {
        if (const auto context = PreflopDecisionContext::make(hand, decision.decisionPointIndex)) {
            if (context->unopenedBeforeHero) return HeroRoleTag::firstIn;
            if (type == ActionType::call)
                return hand.heroPosition == Position::sb || hand.heroPosition == Position::bb ? HeroRoleTag::defender
                                                                                                : HeroRoleTag::caller;
        }
    }
    if (heroRaisedPreflopBefore(hand, decision.decisionPointIndex)) return HeroRoleTag::preflopRaiser;
    if (type == ActionType::call) return HeroRoleTag::caller;
    return HeroRoleTag::unknown;
}

// A hero in the blinds is tagged blind before any villain is considered, on later streets too. For
// other seats the villain's position decides, and without one the hero's seat class stands in.
PositionRoleTag positionRole(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    if (hand.heroPosition == Position::sb || hand.heroPosition == Position::bb) return PositionRoleTag::blind;
    std::optional<Position> villain;
    if (decision.villainPressure) {
        const auto action = std::find_if(hand.actions.begin(), hand.actions.end(), [&decision](const HandAction& a) {
            return a.id == decision.villainPressure->actionId;
        });
        if (action != hand.actions.end()) villain = action->position;
    }
    if (!villain) return seatClass(hand.heroPosition);
    // Postflop the table order from the small blind is the acting order: lower acts first.
    return TablePositions::orderIndex(*villain) >= TablePositions::orderIndex(hand.heroPosition)
               ? PositionRoleTag::outOfPosition
               : PositionRoleTag::inPosition;
}

// Measures the villain's bet when both its amount and pot are known, otherwise the hero's own
// aggressive action. The upper bounds are inclusive: 3 BB into 4 BB is 0.75 and medium, a bet of
// exactly the pot is large.
std::optional<BetSizeBucket> betSizeBucket(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    std::optional<double> share;
    const auto& pressure = decision.villainPressure;
    if (pressure && pressure->amountBB && pressure->potBeforeActionBB) {
        // Returns at once, so a villain bet into an empty pot is not replaced by the hero's own
        // size.
        if (*pressure->potBeforeActionBB <= 0) return std::nullopt;
        share = *pressure->amountBB / *pressure->potBeforeActionBB;
    } else if (isAggressive(decision.heroAction.type) && decision.heroAction.amount && hand.blinds.big > 0) {
        const auto pot = HandActionAccounting::potBeforeAction(static_cast<int>(decision.decisionPointIndex), hand.actions);
        if (pot && *pot / hand.blinds.big > 0)
            share = (*decision.heroAction.amount / hand.blinds.big) / (*pot / hand.blinds.big);
    }
    if (!share) return std::nullopt;
    if (*share <= 0.4) return BetSizeBucket::small;
    if (*share <= 0.75) return BetSizeBucket::medium;
    if (*share <= 1.0) return BetSizeBucket::large;
    return BetSizeBucket::overbet;
}

// Follows the order of heroRole but skips the preflop context, so a limp by the first player in is
// caller here and firstIn there.
AggressionRoleTag aggressionRole(const ParsedHand& hand, const LeakDecisionSpot& decision) {
    if (decision.villainPressure) return AggressionRoleTag::defender;
    const ActionType type = decision.heroAction.type;
    if (isAggressive(type)) return AggressionRoleTag::aggressor;
    if (heroRaisedPreflopBefore(hand, decision.decisionPointIndex)) return AggressionRoleTag::preflopRaiser;
    if (type == ActionType::call) return AggressionRoleTag::caller;
    if (type == ActionType::check || type == ActionType::fold) return AggressionRoleTag::none;
    return AggressionRoleTag::unknown;
}

std::optional<SpotContext> build(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    const auto decision = LeakDecisionSpotResolver::resolve(hand, spot);
    if (!decision) return std::nullopt;
    return build(hand, spot, *decision);
}

// `resolved` must belong to this hand and spot: street and board are taken from the spot, while
// the action and its index come from `resolved`.
SpotContext build(const ParsedHand& hand, const LeakEvidenceSpot& spot, const LeakDecisionSpot& resolved) {
    const LeakDecisionSpot* decision = &resolved;
    // The view refers to the name inside `resolved`, which outlives this call. Without pressure no
    // villain is named to the stack calculation.
    std::optional<std::string_view> villainName;
    if (decision->villainPressure) villainName = decision->villainPressure->playerName;
    const auto effectiveStack = hand.effectiveStackInBigBlinds(villainName);
    const auto pot = potBeforeDecisionBB(hand, *decision);

    SpotContext context;
    context.handID = hand.id;
    context.decisionPointIndex = decision->decisionPointIndex;
    context.street = spot.street;
    context.heroPosition = hand.heroPosition;
    context.potType = potType(hand, *decision);
    context.tableShape = tableShape(hand, decision->decisionPointIndex);
    context.heroRole = heroRole(hand, *decision);
    context.positionRole = positionRole(hand, *decision);
    context.pressure = PressureTag::none;
    if (decision->villainPressure) {
        switch (decision->villainPressure->actionType) {
        case ActionType::bet: context.pressure = PressureTag::facingBet; break;
        case ActionType::raise: context.pressure = PressureTag::facingRaise; break;
        case ActionType::allIn: context.pressure = PressureTag::facingAllIn; break;
        default: break;
        }
        // The sites write a shove as a bet or raise that puts the player all in.
        if (context.pressure != PressureTag::none && pressureIsAllIn(hand, *decision->villainPressure))
            context.pressure = PressureTag::facingAllIn;
    }
    context.betSizeBucket = betSizeBucket(hand, *decision);
    context.boardTexture = boardTexture(spot.boardCards);
    context.aggressionRole = aggressionRole(hand, *decision);
    // A pot of zero or less leaves the ratio out rather than dividing by it. Both 3 and 8 are
    // medium: a stack of 30 BB over a pot of 10 BB gives 3.
    if (effectiveStack && pot && *pot > 0) {
        const double ratio = *effectiveStack / *pot;
        context.sprBucket = ratio < 3 ? SPRBucket::low : ratio <= 8 ? SPRBucket::medium : SPRBucket::high;
    }
    if (effectiveStack) {
        // Both limits belong to medium, so 40 and 100 BB are medium. Tournaments get a second tag
        // with lower limits: 30 BB is shortStack in this one and medium in that.
        context.effectiveStackBucket = *effectiveStack < 40    ? StackDepthBucket::shortStack
                                       : *effectiveStack <= 100 ? StackDepthBucket::medium
                                                                : StackDepthBucket::deep;
        if (hand.gameFormat == GameFormat::tournament)
            context.tournamentStackBucket = *effectiveStack < 25    ? TournamentStackBucket::shortStack
                                            : *effectiveStack <= 60 ? TournamentStackBucket::medium
                                                                    : TournamentStackBucket::deep;
    }
    return context;
}

} // namespace oxa::SpotContextBuilder
