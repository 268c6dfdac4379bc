#pragma once

#include "application/analysis/PreflopLine.h"
#include "domain/grading/GradingContext.h"
#include "domain/grading/GradingObservation.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace oxa {

// Turns hands into the evidence grading reads: per statistic and grading context, how often the
// hero could take an action and how often the hero took it. Of the rulebook it reads only the
// high-stakes big blind floor and the largest tournament open that still counts as a steal.
struct GradingObservationExtractor {
    GradingRulebook rulebook;

    // The seats a first-in raise steals the blinds from.
    static constexpr std::array<Position, 3> stealSeats{Position::co, Position::btn, Position::sb};

    GradingTally tally(const std::vector<ParsedHand>& hands) const;
    // Adds one hand's observations to `tally`.
    void observe(const ParsedHand& hand, GradingTally& tally) const;
    // One hand's observations, in the order `observe` adds them.
    std::vector<GradingObservation> observations(const ParsedHand& hand) const;

    // The hand context: format, table size class, and cash stakes or tournament stack depth and
    // ante. Position and opener are left for the seat and opener contexts.
    GradingContext gradingContext(const ParsedHand& hand) const;

    // VPIP, PFR, first in, three-bet, fold to steal and fold to three-bet. Nothing when the hero
    // made no voluntary preflop action (a walk in the big blind).
    void preflopObservations(const ParsedHand& hand, const PreflopLine& line, const GradingContext& handContext,
                             const GradingContext& seatContext, GradingTally& tally) const;
    // Aggression factor, continuation bets, fold to continuation bet and showdown.
    void postflopObservations(const ParsedHand& hand, const PreflopLine& line, const GradingContext& handContext,
                              GradingTally& tally) const;

    // Whether the hero acts after every opponent who did not fold preflop.
    static bool heroIsInPositionOnFlop(const ParsedHand& hand);
    // Every cash open; a tournament open only when it is not all in and at most the policy's
    // steal size in big blinds.
    bool isStealSizedOpen(const HandAction& openRaise, const ParsedHand& hand) const;
};

// The flop continuation bet of the preflop aggressor (not the hero), first, and the hero's
// answer to it, second; none when someone bet before the aggressor, the aggressor did not bet,
// another player raised before the hero answered, or the hero never answered.
std::optional<std::pair<HandAction, HandAction>> facedFlopContinuationBet(const ParsedHand& hand);
// None when the hero faced no flop continuation bet; otherwise whether the answer was a fold.
std::optional<bool> foldedToFlopContinuationBet(const ParsedHand& hand);

} // namespace oxa
