#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"

namespace oxa {

// "tournament_first_in_limp_rate": how often the hero enters an unopened tournament pot by
// just calling, within the configured stack-and-position buckets (or stack window and
// positions). An all-in call is a limp too; a first-in all-in is not.
class TournamentFirstInLimpRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "tournament_short_stack_flat_call_rate": how often a short-stacked hero flat-calls a single,
// non-all-in open raise that nobody acted on before the hero.
class TournamentShortStackFlatCallRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
