#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakSpec.h"
#include "support/Uuid.h"

#include <map>
#include <string>
#include <vector>

namespace oxa {

// The one place where a leak definition becomes a measured rate: it picks the hands the
// definition applies to, builds (or reuses) their statistics and opportunity snapshot, applies
// the graded target and runs the definition's metric. Detection, coverage, trend and progress
// all measure through it, so the same hand selection, target and evaluator apply everywhere.
class LeakMeasurer {
public:
    struct Measurement {
        LeakSpec spec;           // as measured: the graded target applied; compare rates with this one
        LeakMetricResult result;

        const LeakSpec& measuredSpec() const { return spec; }
        const LeakMetricResult& metricResult() const { return result; }
    };

    // Snapshots by the ordered ids of the hands they were built from. Owned by the caller for
    // one batch over one hand list and hero; never shared between batches.
    using SnapshotCache = std::map<std::vector<Uuid>, LeakAnalysisSnapshot>;

    LeakMeasurer(LeakSpecRegistry registry, LeakMetricEngine metricEngine, StatsService statsCalculator);

    const LeakSpecRegistry& registry() const { return registry_; }
    const LeakMetricEngine& metricEngine() const { return metricEngine_; }
    const StatsService& statsCalculator() const { return statsCalculator_; }

    // Throws LeakMetricEngineError for an invalid or unknown metric (after filling the cache).
    Measurement measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands, const std::string& heroUsername,
                        const GradingTally& tally, SnapshotCache& snapshotCache) const;
    // One tally and one cache for the whole batch; the first error ends it.
    std::vector<Measurement> measure(const std::vector<LeakSpec>& specs, const std::vector<ParsedHand>& hands,
                                     const std::string& heroUsername) const;

    // The grading tally of the hands under the registry's rulebook.
    GradingTally gradingTally(const std::vector<ParsedHand>& hands) const;

private:
    LeakSpecRegistry registry_;
    LeakMetricEngine metricEngine_;
    StatsService statsCalculator_;
};

} // namespace oxa
