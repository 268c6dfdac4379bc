/*
 * Finds tournament decisions where the hero holds a set in a narrowly defined spot and collects
 * those where the hero took the family's leaking action. `tally` picks the opportunities by
 * category and street, and `exclusionReason` either names the first test a decision fails or lets
 * it count as eligible. The tests read `DecisionFacts`, which is rebuilt from the actions before
 * the decision, so later play cannot influence them. Their order matters: the helpers for the
 * betting line use the first voluntary action and the villain without checking that they exist,
 * which the earlier tests guarantee.
 */
#include "application/leakmetric/TournamentPostflopLeakEvaluator.h"

#include "application/leakmetric/LeakMetricEvidence.h"
#include "application/leakmetric/OpportunitiesOfCategory.h"
#include "application/leakmetric/TournamentEligibilityClassification.h"
#include "support/Contains.h"
#include "domain/hand/HandActionAccounting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace oxa {
namespace {

using R = TournamentDiagnosticReason;
using Family = TournamentPostflopLeakEvaluator::Family;

// Amounts are floating-point, so a bet and its call are compared within this margin and not for
// exact equality.
constexpr double amountTolerance = 0.000001;

// What sets one family apart from another; the tests on stacks, pot and opening raise are common
// to them.
struct FamilyRules {
    LeakOpportunityCategory category;
    Street street;
    size_t boardSize;
    // The hero actions that qualify the decision. The event action is one of them, and the others
    // make the decision eligible without being an event.
    std::vector<ActionType> heroDecisions;
    ActionType eventAction;
};

const FamilyRules& rulesOf(Family family) {
    // The rules are static, so the returned reference stays valid after the call.
    static const FamilyRules strongHandFold{LeakOpportunityCategory::facingAggression,
                                            Street::flop,
                                            3,
                                            {ActionType::fold, ActionType::call, ActionType::raise, ActionType::allIn},
                                            ActionType::fold};
    static const FamilyRules missedFlop{LeakOpportunityCategory::cbet,
                                        Street::flop,
                                        3,
                                        {ActionType::check, ActionType::bet, ActionType::allIn},
                                        ActionType::check};
    static const FamilyRules missedTurn{LeakOpportunityCategory::turnBarrel,
                                        Street::turn,
                                        4,
                                        {ActionType::check, ActionType::bet, ActionType::allIn},
                                        ActionType::check};
    switch (family) {
    case Family::flopStrongHandFold: return strongHandFold;
    case Family::missedFlopValue: return missedFlop;
    case Family::missedTurnValue: return missedTurn;
    }
    return strongHandFold;
}

// Blind and ante posts and unknown actions are left out, so a street's list starts with the first
// real choice.
bool isBettingAction(ActionType type) {
    return type == ActionType::fold || type == ActionType::check || type == ActionType::call ||
           type == ActionType::bet || type == ActionType::raise || type == ActionType::allIn;
}

// Folds and checks are not voluntary, so a big blind who merely checks does not appear among the
// preflop entrants.
bool isVoluntary(ActionType type) {
    return type == ActionType::call || type == ActionType::bet || type == ActionType::raise ||
           type == ActionType::allIn;
}

// The betting actions of one street among the prior actions, in order.
std::vector<HandAction> bettingActionsOn(const std::vector<HandAction>& prior, Street street) {
    std::vector<HandAction> actions;
    for (const HandAction& action : prior)
        if (action.street == street && isBettingAction(action.type)) actions.push_back(action);
    return actions;
}

// The first rank maps to 2 and the thirteenth to 14, which relies on `allRanks` running upwards
// from the two to the ace.
int rankValue(Rank rank) {
    const auto position = std::find(allRanks.begin(), allRanks.end(), rank);
    return static_cast<int>(position - allRanks.begin()) + 2;
}

// What the tests of one decision read from its hand: everything before the decision.
struct DecisionFacts {
    std::vector<HandAction> prior;
    std::vector<HandActionAccountingState> accounting;
    std::vector<HandAction> voluntaryPreflop;
    // Both pointers refer into the hand's player list, so the hand must outlive these facts.
    const HandPlayer* hero = nullptr;
    // The first player other than the hero who did not fold preflop. It identifies the opponent
    // only when exactly two players remain.
    const HandPlayer* villain = nullptr;
    size_t remainingPlayers = 0;
    double potAtDecision = 0;

    DecisionFacts(const ParsedHand& hand, const DecisionOpportunity& decision) {
        // The index doubles as the number of earlier actions, so the decision's own action is left
        // out. Clamping keeps the iterator inside the list: -1 becomes 0, and 40 in a hand of 25
        // actions becomes 25.
        const auto end = std::clamp<int64_t>(decision.decisionPointIndex, 0, static_cast<int64_t>(hand.actions.size()));
        prior.assign(hand.actions.begin(), hand.actions.begin() + end);
        accounting = HandActionAccounting::states(prior);
        // The pot after the last earlier action, so it already contains a bet the hero is facing.
        // With no earlier actions it stays 0.
        if (!accounting.empty()) potAtDecision = accounting.back().potAfterAction;

        // Only preflop folds remove a player, so the count describes who went on to the flop. A
        // listed player with no recorded fold counts as remaining.
        std::set<std::string> folded;
        for (const HandAction& action : bettingActionsOn(prior, Street::preflop)) {
            if (action.type == ActionType::fold) folded.insert(action.playerName);
            if (isVoluntary(action.type)) voluntaryPreflop.push_back(action);
        }
        for (const HandPlayer& player : hand.players) {
            if (folded.contains(player.username)) continue;
            ++remainingPlayers;
            if (player.username == hand.heroUsername) {
                if (!hero) hero = &player;
            } else if (!villain) {
                villain = &player;
            }
        }
    }

    // Takes the player's contributions on all streets so far off the starting stack: 5000 with
    // contributions of 100 and 150 leaves 4750.
    double remainingStack(const HandPlayer& player) const {
        double stack = player.startingStack;
        for (const auto& state : accounting)
            if (state.action.playerName == player.username) stack -= state.contribution;
        return stack;
    }

    // Needs a villain, so call it only once the heads-up test has passed.
    bool isVillain(const HandAction& action) const { return action.playerName == villain->username; }
};

// The villain opened, bet at most half the pot into the hero (who checked or had not acted),
// and the hero answered without checking.
bool isSmallBetIntoHero(const DecisionFacts& facts, const DecisionOpportunity& decision, const FamilyRules& rules) {
    if (facts.voluntaryPreflop.front().playerName != facts.villain->username) return false;
    if (!contains(rules.heroDecisions, decision.heroAction.type)) return false;
    const auto street = bettingActionsOn(facts.prior, rules.street);
    if (street.empty()) return false;
    // The last action on the street must be the bet the hero is answering. Whatever came before it
    // may only be hero checks, which rules out streets with an earlier bet or raise.
    const HandAction& bet = street.back();
    if (!facts.isVillain(bet) || bet.type != ActionType::bet) return false;
    if (!TournamentPostflopLeakEvaluator::areHeroChecks({street.begin(), street.end() - 1})) return false;
    if (!bet.amount || !(*bet.amount > 0) || !(*bet.amount < facts.potAtDecision)) return false;
    // The bet is taken out of the pot to get the size it was made into. With 900 in the pot after
    // a bet of 300, the share is 300 / 600 = 0.5, which still passes. The check above keeps the
    // divisor positive.
    return *bet.amount / (facts.potAtDecision - *bet.amount) <= 0.5;
}

// The hero opened, sits in position and was checked to.
bool isCheckedToInPosition(const DecisionFacts& facts, const DecisionOpportunity& decision, const FamilyRules& rules) {
    if (!facts.voluntaryPreflop.front().isHero) return false;
    // A strictly lower order index for the villain stands for acting earlier after the flop; equal
    // indexes fail.
    if (!(TablePositions::orderIndex(facts.villain->position) < TablePositions::orderIndex(facts.hero->position)))
        return false;
    const auto street = bettingActionsOn(facts.prior, rules.street);
    // Exactly one action, the villain's check, may precede the decision, so this is the hero's
    // first action on the street.
    if (street.size() != 1 || !facts.isVillain(street.front()) || street.front().type != ActionType::check)
        return false;
    return contains(rules.heroDecisions, decision.heroAction.type);
}

// The flop went check, hero bet of a quarter to three quarters of the pot, matching call, and
// the set was already there on the flop.
bool isSupportedFlopBetCall(const DecisionFacts& facts, const DecisionOpportunity& decision) {
    const auto flop = bettingActionsOn(facts.prior, Street::flop);
    // Exactly three actions leave no room for a raise or a second bet on the flop.
    if (flop.size() != 3) return false;
    const HandAction& check = flop[0];
    const HandAction& bet = flop[1];
    const HandAction& call = flop[2];
    if (!facts.isVillain(check) || check.type != ActionType::check) return false;
    if (!bet.isHero || bet.type != ActionType::bet) return false;
    if (!facts.isVillain(call) || call.type != ActionType::call) return false;
    if (!bet.amount || !call.amount || !(std::abs(*bet.amount - *call.amount) < amountTolerance)) return false;
    // The street list holds copies, so the action id is what leads back to the bet's accounting
    // state and the pot before it.
    const auto state = std::find_if(facts.accounting.begin(), facts.accounting.end(),
                                    [&bet](const HandActionAccountingState& s) { return s.action.id == bet.id; });
    if (state == facts.accounting.end() || !(state->potBeforeAction > 0)) return false;
    const double share = *bet.amount / state->potBeforeAction;
    // Both ends count: into a pot of 600, bets from 150 to 450 pass.
    if (!(share >= 0.25 && share <= 0.75)) return false;
    // Cutting the board to three cards needs at least three present, which the board size test in
    // `exclusionReason` has ensured. Pocket eights on K-8-3 followed by a 2 can pass, but on K-5-3
    // followed by an 8 they fail, since the set came on the turn.
    const auto& board = decision.evidenceSpot.boardCards;
    return TournamentPostflopLeakEvaluator::isSetOnSafeBoard(decision.evidenceSpot.heroCards,
                                                             {board.begin(), board.begin() + 3});
}

} // namespace

bool TournamentPostflopLeakEvaluator::hasCompleteAmounts(const std::vector<HandAction>& actions) {
    return std::all_of(actions.begin(), actions.end(), [](const HandAction& action) {
        switch (action.type) {
        case ActionType::unknown: return false;
        case ActionType::fold:
        case ActionType::check: return true;
        case ActionType::call:
        case ActionType::bet:
        case ActionType::raise:
        case ActionType::allIn:
        case ActionType::postSmallBlind:
        case ActionType::postBigBlind:
        // Zero, infinite and NaN amounts are refused along with absent ones, because the pot and
        // stack figures are derived from these actions.
        case ActionType::postAnte: return action.amount && std::isfinite(*action.amount) && *action.amount > 0;
        }
        return false;
    });
}

bool TournamentPostflopLeakEvaluator::areHeroChecks(const std::vector<HandAction>& actions) {
    return std::all_of(actions.begin(), actions.end(),
                       [](const HandAction& action) { return action.isHero && action.type == ActionType::check; });
}

bool TournamentPostflopLeakEvaluator::isSetOnSafeBoard(const std::vector<Card>& heroCards,
                                                       const std::vector<Card>& boardCards) {
    if (heroCards.size() != 2 || (boardCards.size() != 3 && boardCards.size() != 4)) return false;
    std::vector<Card> all(heroCards);
    all.insert(all.end(), boardCards.begin(), boardCards.end());
    if (std::any_of(all.begin(), all.end(), [](const Card& card) { return card.isUnknown(); })) return false;
    // The same card appearing twice means the record is inconsistent. Without this test, two
    // copies of one card in the hero's hand would pass for a pocket pair.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i] == all[j]) return false;

    const Rank pair = heroCards[0].rank;
    if (heroCards[1].rank != pair) return false;
    if (std::none_of(boardCards.begin(), boardCards.end(), [pair](const Card& card) { return card.rank == pair; }))
        return false;

    std::set<Rank> boardRanks;
    std::map<Suit, int> suitCounts;
    for (const Card& card : boardCards) {
        boardRanks.insert(card.rank);
        ++suitCounts[card.suit];
    }
    // The set of ranks is smaller than the board when a rank repeats: K-K-8 gives two ranks for
    // three cards and is refused, even though pocket eights would hold a full house.
    if (boardRanks.size() != boardCards.size()) return false;
    // On four cards, two suits of two cards each still pass; only a third card of one suit is
    // refused.
    if (std::any_of(suitCounts.begin(), suitCounts.end(), [](const auto& entry) { return entry.second >= 3; }))
        return false;

    // An ace also plays low, so it counts as 1 besides 14.
    std::set<int> values;
    for (const Rank rank : boardRanks) {
        values.insert(rankValue(rank));
        if (rank == Rank::ace) values.insert(1);
    }
    // The windows run from A-2-3-4-5 (start 1) to 10-J-Q-K-A (start 10). A board of 9-7-5 has
    // three values in the window from 5 to 9 and is refused, as is A-4-2 through the low ace,
    // while K-9-8 never has more than two. An ace cannot count twice in one window, since 1 and 14
    // are too far apart.
    for (int start = 1; start <= 10; ++start) {
        const auto inWindow = std::count_if(values.begin(), values.end(),
                                            [start](int value) { return value >= start && value <= start + 4; });
        if (inWindow >= 3) return false;
    }
    return true;
}

// The first failing test gives the reason, so reordering the tests shifts exclusion counts between
// reasons even where eligibility stays the same.
std::optional<TournamentDiagnosticReason>
TournamentPostflopLeakEvaluator::exclusionReason(const ParsedHand& hand, const DecisionOpportunity& decision,
                                                 Family family) {
    const FamilyRules& rules = rulesOf(family);
    const auto& context = hand.tournamentContext;
    // A missing context or an absent or zero bounty passes.
    if (context && context->bounty && *context->bounty != 0) return R::unsupportedBountyFormat;
    const double bigBlind = hand.blinds.big;
    // The comparison is negated so that NaN fails as well; the blind is a divisor further down.
    if (!(bigBlind > 0)) return R::missingBlinds;

    const DecisionFacts facts(hand, decision);
    const auto& voluntary = facts.voluntaryPreflop;
    // The opening raise is itself counted, so exactly one means nobody raised again. A limped pot
    // fails because its first voluntary action is a call.
    const auto aggressive = std::count_if(voluntary.begin(), voluntary.end(), [](const HandAction& action) {
        return action.type == ActionType::bet || action.type == ActionType::raise || action.type == ActionType::allIn;
    });
    if (voluntary.empty() || voluntary.front().type != ActionType::raise || aggressive != 1)
        return R::notFirstInSingleRaisedPot;
    const auto& openAmount = voluntary.front().amount;
    // With a big blind of 100, opens from 200 to 400 pass, both ends included.
    if (!openAmount || !(*openAmount >= 2 * bigBlind) || !(*openAmount / bigBlind <= 4)) return R::unsupportedOpenSize;

    // From here on both pointers are known to be set, which the references below and the line
    // helpers depend on.
    if (facts.remainingPlayers != 2 || !facts.hero || !facts.villain) return R::notHeadsUpFlop;
    const HandPlayer& hero = *facts.hero;
    const HandPlayer& villain = *facts.villain;
    if (hero.position == Position::unknown || villain.position == Position::unknown) return R::missingPosition;
    if (!std::isfinite(hero.startingStack) || !std::isfinite(villain.startingStack)) return R::missingEffectiveStack;
    // The shorter starting stack decides: 6000 against 3000 at a big blind of 100 is 30 big
    // blinds.
    const double effective = std::min(hero.startingStack, villain.startingStack) / bigBlind;
    if (!(effective >= 20 && effective <= 100)) return R::effectiveStackOutsidePostflopRange;

    // This covers every earlier action by anyone at the table, including players who have since
    // folded.
    if (std::any_of(facts.prior.begin(), facts.prior.end(),
                    [](const HandAction& action) { return action.type == ActionType::allIn || action.isAllIn; }))
        return R::priorAllIn;
    if (!hasCompleteAmounts(facts.prior)) return R::missingActionAmountOrKind;

    const double pot = facts.potAtDecision;
    const double heroRemaining = facts.remainingStack(hero);
    const double villainRemaining = facts.remainingStack(villain);
    if (!(pot > 0) || !(heroRemaining > 0) || !(villainRemaining > 0)) return R::unavailableBettingOrPot;
    // This ratio uses the stacks left at the decision, not the starting stacks: 4750 and 2750
    // behind with 650 in the pot give about 4.2.
    const double stackToPot = std::min(heroRemaining, villainRemaining) / pot;
    if (!(stackToPot >= 2 && stackToPot <= 12)) return R::decisionSPROutsideRange;

    const auto& spot = decision.evidenceSpot;
    // The set test accepts three or four board cards, so the family's board size is what ties the
    // spot to the flop or the turn.
    if (spot.boardCards.size() != rules.boardSize || !isSetOnSafeBoard(spot.heroCards, spot.boardCards))
        return R::unsupportedHandOrBoard;

    switch (family) {
    case Family::flopStrongHandFold:
        if (!isSmallBetIntoHero(facts, decision, rules)) return R::notSmallNonAllInFlopCBet;
        return std::nullopt;
    case Family::missedFlopValue:
        if (!isCheckedToInPosition(facts, decision, rules)) return R::notCheckedToInPosition;
        return std::nullopt;
    case Family::missedTurnValue:
        if (!isCheckedToInPosition(facts, decision, rules)) return R::notCheckedToInPosition;
        // This runs after the turn itself has been checked, so a reason about the flop means the
        // turn action already fitted.
        if (!isSupportedFlopBetCall(facts, decision)) return R::notSupportedFlopBetCall;
        return std::nullopt;
    }
    return std::nullopt;
}

LeakMetricTally TournamentPostflopLeakEvaluator::tally(const LeakSpec&, const LeakAnalysisSnapshot& snapshot) const {
    const FamilyRules& rules = rulesOf(family_);
    LeakMetricTally tally;
    forEachOpportunityOfCategory(snapshot, rules.category, [&](const LeakOpportunity& opportunity) {
        // Opportunities dropped here or at the format test are not candidates and leave no
        // exclusion reason.
        if (!opportunity.decision || opportunity.decision->heroAction.street != rules.street) return;
        const ParsedHand* hand = handOf(opportunity, snapshot);
        if (!hand || hand->gameFormat != GameFormat::tournament) return;
        // From this point a candidate ends either as an exclusion with one reason or as eligible.
        ++tally.candidates;
        const DecisionOpportunity& decision = *opportunity.decision;
        if (const auto reason = exclusionReason(*hand, decision, family_)) {
            tally.exclude(std::string(rawValue(*reason)));
            return;
        }
        ++tally.eligible;
        // Other qualifying actions raise only the eligible count; their spots are not kept.
        if (decision.heroAction.type == rules.eventAction) tally.events.push_back(decision.evidenceSpot);
    });
    return tally;
}

LeakMetricResult TournamentPostflopLeakEvaluator::result(const LeakSpec&, const PlayerStats&,
                                                         LeakMetricTally tally) const {
    // The events are the evidence whatever the target; the count is taken before repeats go.
    return sortedFunnelResult(std::move(tally), true);
}

} // namespace oxa
