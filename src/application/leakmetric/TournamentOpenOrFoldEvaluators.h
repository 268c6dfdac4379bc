#pragma once

#include "application/leakmetric/TournamentPolicyBackedDecision.h"

namespace oxa {

// "tournament_short_stack_open_fold_rate": folds in unopened short-stack spots where the
// strategy policy says to come in aggressively (bet, raise or all in).
class TournamentShortStackOpenFoldRateEvaluator final : public TournamentPolicyBackedEvaluator {
public:
    using TournamentPolicyBackedEvaluator::TournamentPolicyBackedEvaluator;

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "tournament_btn_sb_steal_underuse_rate": every non-aggressive first-in action, by default
// on the button or in the small blind, where the strategy policy recommends a steal.
class TournamentBTNSBStealUnderuseEvaluator final : public TournamentPolicyBackedEvaluator {
public:
    using TournamentPolicyBackedEvaluator::TournamentPolicyBackedEvaluator;

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
