#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/PolicyBackedTargetActionResolver.h"

#include <optional>
#include <vector>

namespace oxa {

// "big_blind_overfold_rate": folds from the defending seat against a first-in open, over the
// decisions where the strategy policy says to continue.
class BigBlindOverfoldRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    explicit BigBlindOverfoldRateEvaluator(PolicyBackedTargetActionResolver targetActionResolver);

    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
    // The decision relabelled `facingOpen` with the policy's answer, when the opportunity is a
    // clean first-in open from one of the openers against the hero position; else nullopt.
    std::optional<PolicyBackedDecisionOpportunity> policyBackedDecision(const LeakOpportunity& opportunity,
                                                                        const LeakAnalysisSnapshot& snapshot,
                                                                        Position heroPosition,
                                                                        const std::vector<Position>& openerPositions,
                                                                        const LeakSpec& spec) const;

    const PolicyBackedTargetActionResolver& targetActionResolver() const { return targetActionResolver_; }

private:
    PolicyBackedTargetActionResolver targetActionResolver_;
};

// "continue_vs_open_rate": calls and raises against a non-all-in open at the hero position,
// optionally from one opener position.
class ContinueVsOpenRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "call_3bet_after_open_rate": flat calls of a three-bet after the hero opened.
class Call3BetAfterOpenRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

} // namespace oxa
