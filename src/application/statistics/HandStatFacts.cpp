/*
 * Reduces one hand to the flags and counts that the statistics add up, then restates them as
 * opportunity counts. The first step combines the hand's own answers, its preflop line and a walk
 * over the hero's later actions; the second reads nothing but the stored facts.
 */
#include "application/statistics/HandStatFacts.h"

#include "application/analysis/PreflopLine.h"
#include "application/profile/GradingObservationExtractor.h"

namespace oxa {
namespace {

// Any street other than these three, preflop included, is left out of the postflop counts.
bool isPostflop(Street street) { return street == Street::flop || street == Street::turn || street == Street::river; }

} // namespace

HandStatFacts HandStatFacts::of(const ParsedHand& hand) {
    HandStatFacts facts;
    facts.preflopDecision = hand.heroHadPreflopDecision();
    facts.vpip = hand.heroVPIP();
    facts.pfr = hand.heroPFR();
    facts.sawFlop = hand.heroSawFlop();
    facts.cbet = hand.heroCBet();
    // Without a flop both showdown flags keep their default of false, even for a hand that was
    // all-in earlier.
    if (facts.sawFlop) {
        facts.showdown = hand.heroWentToShowdown();
        // The small threshold keeps a floating-point remainder near zero from counting as a win.
        facts.wonShowdown = facts.showdown && hand.heroShowdownWinnings() > 0.000001;
    }
    const PreflopLine line(hand);
    // Requiring a first action here is what makes the dereference on the next line valid.
    facts.threeBetOpportunity = line.heroFacesOneRaise && line.heroFirstAction.has_value();
    facts.threeBetHit = facts.threeBetOpportunity && isAggressive(line.heroFirstAction->type);
    facts.threeBetResponded = line.heroResponseToThreeBet.has_value();
    facts.threeBetFolded = facts.threeBetResponded && line.heroResponseToThreeBet->action.type == ActionType::fold;
    for (const HandAction& action : hand.actions) {
        if (!action.isHero || !isPostflop(action.street)) continue;
        if (isAggressive(action.type)) ++facts.postflopAggressive;
        else if (action.type == ActionType::call) ++facts.postflopCalls;
    }
    // The condition tests whether an answer exists, not what it is: a present false is an
    // opportunity the hero did not fold to.
    if (const std::optional<bool> folded = foldedToFlopContinuationBet(hand)) {
        facts.foldToCbetOpportunity = true;
        facts.foldedToCbet = *folded;
    }
    facts.heroPosition = hand.heroPosition;
    facts.heroResult = hand.heroResult;
    facts.bigBlind = hand.blinds.big;
    return facts;
}

PlayerStatOpportunityCounts HandStatFacts::opportunityCounts() const {
    PlayerStatOpportunityCounts counts;
    counts.totalHands = 1;
    counts.preflopDecisionHands = preflopDecision;
    counts.vpipHands = vpip;
    counts.pfrHands = pfr;
    counts.threeBetHands = threeBetHit;
    counts.threeBetOpportunities = threeBetOpportunity;
    // An empty cbet leaves both counts alone; a present false adds an opportunity without a hit.
    if (cbet) {
        counts.cbetOpportunities = 1;
        counts.cbetHands = *cbet;
    }
    counts.foldToCbetHands = foldedToCbet;
    counts.foldToCbetOpportunities = foldToCbetOpportunity;
    counts.flopsSeen = sawFlop;
    counts.showdownHands = sawFlop && showdown;
    return counts;
}

} // namespace oxa
