#pragma once

#include "application/leakmetric/TournamentPolicyBackedDecision.h"

namespace oxa {

// The share of the decisions the strategy policy could judge whose action it does not accept.
// The configured stack window (`minHeroStackBB` inclusive, `maxHeroStackBB` exclusive) bounds
// the effective stack. A call is read as a call even all in; any other all-in as `allIn`.

// "tournament_short_stack_calloff_error_rate": calling or folding when facing an all-in.
class TournamentShortStackCallOffErrorRateEvaluator final : public TournamentPolicyBackedEvaluator {
public:
    using TournamentPolicyBackedEvaluator::TournamentPolicyBackedEvaluator;

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "tournament_bb_defend_error_rate": the defending seat (the big blind unless configured)
// answering a single first-in, non-all-in open.
class TournamentBBDefendErrorRateEvaluator final : public TournamentPolicyBackedEvaluator {
public:
    using TournamentPolicyBackedEvaluator::TournamentPolicyBackedEvaluator;

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "tournament_three_bet_shove_fold_error_rate": answering a single first-in, non-all-in open
// where the policy's answer is to shove or to fold; other answers are not judged.
class TournamentThreeBetShoveFoldEvaluator final : public TournamentPolicyBackedEvaluator {
public:
    using TournamentPolicyBackedEvaluator::TournamentPolicyBackedEvaluator;

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
