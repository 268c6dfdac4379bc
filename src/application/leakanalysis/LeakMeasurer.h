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
#include <memory>
#include <optional>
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

    // One hand list and hero measured many times over: the list's grading tally and snapshot
    // cache, kept so that every measurement of the whole list (detection's, then its leaks'
    // progress) shares them. When every metric of the engine reads snapshots through the
    // shared accessors and the hands' ids are distinct, the hands are analysed once and each
    // snapshot (the whole list or a graded range of it) names its hands instead of holding
    // copies of them and their opportunities. Refers to the hands, which must outlive it
    // unchanged. Not for use from two threads at once.
    struct HandListBatch {
        HandListBatch(const LeakMeasurer& measurer, const std::vector<ParsedHand>& hands, std::string heroUsername);

        const std::vector<ParsedHand>& hands;
        std::string heroUsername;
        GradingTally tally;
        SnapshotCache snapshotCache;
        bool sharesAnalysis = false;
        std::shared_ptr<const LeakHandListAnalysis> analysis; // built by the first snapshot that needs it
        // Per leak id, whether each hand lies in the leak's graded range (none: no range applies).
        std::map<std::string, std::optional<std::vector<bool>>> gradedRanges;
    };

    LeakMeasurer(LeakSpecRegistry registry, LeakMetricEngine metricEngine, StatsService statsCalculator);

    const LeakSpecRegistry& registry() const { return registry_; }
    const LeakMetricEngine& metricEngine() const { return metricEngine_; }
    const StatsService& statsCalculator() const { return statsCalculator_; }

    // Throws LeakMetricEngineError for an invalid or unknown metric (after filling the cache).
    Measurement measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands, const std::string& heroUsername,
                        const GradingTally& tally, SnapshotCache& snapshotCache) const;
    // The leak over the batch's whole hand list, with its tally and cache.
    Measurement measure(const LeakSpec& spec, HandListBatch& batch) const;
    // The leak over the batch's hands at `picked` (ascending indices): what a batch of the one
    // leak over copies of those hands measures. With a shared analysis the snapshot names the
    // picked hands; otherwise the hands are copied and measured afresh.
    Measurement measurePicked(const LeakSpec& spec, HandListBatch& batch, const std::vector<size_t>& picked) const;
    // One tally and one cache for the whole batch; the first error ends it.
    std::vector<Measurement> measure(const std::vector<LeakSpec>& specs, const std::vector<ParsedHand>& hands,
                                     const std::string& heroUsername) const;

    // The grading tally of the hands under the registry's rulebook.
    GradingTally gradingTally(const std::vector<ParsedHand>& hands) const;

private:
    // Steps 4-8 of a measurement: the graded target, validation and the metric on the snapshot.
    Measurement evaluate(const LeakSpec& spec, const GradingTally& tally, const LeakAnalysisSnapshot& snapshot) const;

    LeakSpecRegistry registry_;
    LeakMetricEngine metricEngine_;
    StatsService statsCalculator_;
};

} // namespace oxa
