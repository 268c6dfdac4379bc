#pragma once

#include "application/leakmetric/LeakMetricEvaluating.h"

#include <optional>

namespace oxa {

// "passive_ip_rate": postflop hands in position where the hero never bet or raised.
class PassiveIPRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "oop_vpip_rate": voluntary entry from the configured positions (none configured: no sample).
class OOPVPIPRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "open_enter_rate": entry into unopened pots from the configured positions.
class OpenEnterRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "position_vpip_gap": entry rate at the primary position minus that at the secondary one,
// in percentage points.
class PositionVPIPGapEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
};

// "vpip_pfr_gap": VPIP minus PFR of the statistics, over the hands with a preflop decision;
// the passive entries are the evidence.
class VPIPPFRGapEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
    // A flat call with which the hero entered a hand where he never raised, relabelled.
    static std::optional<DecisionOpportunity> passiveEntryDecision(const LeakOpportunity& opportunity,
                                                                   const LeakAnalysisSnapshot& snapshot);
};

// "limping_rate": limps into unopened pots over the hands with a preflop decision.
class LimpingRateEvaluator final : public LeakMetricTallyingEvaluator {
public:
    LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override;
    LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const override;
    static std::optional<DecisionOpportunity> limpDecision(const LeakOpportunity& opportunity,
                                                           const LeakAnalysisSnapshot& snapshot);
};

} // namespace oxa
