#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/leakmetric/LeakMetricTally.h"
#include "domain/leak/LeakSpec.h"
#include "domain/stats/PlayerStats.h"

namespace oxa {

// Measures one metric. An evaluator is an immutable value (it may hold configuration given
// when built, never state between calls) and never throws: the engine has validated the
// definition's configuration before it calls `evaluate`.
class LeakMetricEvaluating {
public:
    virtual ~LeakMetricEvaluating() = default;
    virtual LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const = 0;
};

// An evaluator that measures in two steps: `tally` counts over a snapshot's opportunities,
// reading nothing of the definition's target, and `result` turns the tally of a hand list and
// that list's statistics into the measurement. Tallies of consecutive parts of a list add up
// (LeakMetricTally::append), so a long list can be measured part by part, and `evaluate` is the
// two steps over one snapshot. Every standard evaluator is one.
class LeakMetricTallyingEvaluator : public LeakMetricEvaluating {
public:
    LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const final {
        return result(spec, snapshot.stats, tally(spec, snapshot));
    }

    virtual LeakMetricTally tally(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const = 0;
    virtual LeakMetricResult result(const LeakSpec& spec, const PlayerStats& stats, LeakMetricTally tally) const = 0;
};

} // namespace oxa
