#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"
#include "domain/hand/Card.h"

namespace oxa {

// "street_fold_rate": folds to aggression on one street, optionally only against the flop
// continuation bet of the preflop aggressor. The fold spots are always the evidence.
class StreetFoldRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
    static bool isCandidate(const LeakOpportunity& opportunity, Street street, bool facingCBetOnly,
                            const LeakAnalysisSnapshot& snapshot);
};

// "street_call_rate": calls of aggression on one street.
class StreetCallRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "fold_to_aggression_rate": folds to postflop aggression on any street.
class FoldToAggressionRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
