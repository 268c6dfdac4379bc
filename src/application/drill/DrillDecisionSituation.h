#pragma once

#include "domain/hand/ParsedHand.h"

#include <cstdint>
#include <optional>

namespace oxa {

// The table as the hero finds it at one decision of a hand: who is still in, who acts after the
// hero on the street, who raised last before the flop, and the price of going on. What a coach
// looks at before judging a play; read from the hand's actions up to the decision.
struct DrillDecisionSituation {
    // Opponents who have not folded before the decision, all in or not.
    int opponentsStillIn = 0;
    // Of those, the ones not all in: who could still bet or raise.
    int opponentsWithChips = 0;
    // Of those, the ones with chips behind who act after the hero on this street by the table's
    // order: after the flop the seats from the one after the button round to the button, before
    // it from the one after the big blind round to the big blind.
    int opponentsActingAfter = 0;
    // Whether the acting order of the players still in could be read (every one of them seated).
    bool orderKnown = false;
    // The hero made the last raise before the flop.
    bool heroIsPreflopRaiser = false;
    // After the flop: every player checked on the street before the decision's.
    bool streetBeforeCheckedThrough = false;
    // The street's one bet or raise before the decision is an opponent's bet, with no raise.
    bool facesABet = false;
    // What the hero must put in to call, and the pot before the decision, in big blinds.
    double toCallBB = 0;
    double potBB = 0;
    // The hero's starting stack against the largest of the players still in, in big blinds; none
    // without a big blind or a seated hero.
    std::optional<double> effectiveStackBB;

    // The hero acts last on the street among the players still in with chips.
    bool heroActsLast() const { return orderKnown && opponentsActingAfter == 0; }
    // The share of the pot after the call that the call is: 0.25 facing a half-pot bet.
    double priceOfCall() const { return toCallBB > 0 ? toCallBB / (potBB + toCallBB) : 0; }

    // None when the index is outside the hand's actions.
    static std::optional<DrillDecisionSituation> read(const ParsedHand& hand, int64_t decisionPointIndex);
};

} // namespace oxa
