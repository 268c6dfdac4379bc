#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"

namespace oxa {

// "cbet_rate": how often the preflop raiser bets the flop. Optional filters: multiway pots
// only, or heads-up single-raised pots only. Candidates without a decision still count.
class CBetRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "turn_giveup_after_cbet_rate": how often the player stops betting on the turn after a flop
// continuation bet; optionally only when the flop bet was called.
class TurnGiveUpAfterCBetRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
