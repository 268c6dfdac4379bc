#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakmetric/LeakMetricTally.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingObservation.h"

#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Leak definitions measured over a scope's derived hand facts, part by part, exactly as the
// leak measurer measures them over the hands themselves: the same hands (each definition's
// graded range), the same grading tally and statistics, the same metric over the same
// opportunities in the same order, without ever holding more than a few batches of hands.
//
// Positions are those of the facts (ascending time, as detection sorts its hands). What each
// definition counted in each block of hands during `measureAll` is kept, so that measurements
// of ranges that follow (the progress tracker's) read only the hands at the ranges' edges.
// Not for use from two threads at once.
class ScopeFactsMeasurement {
public:
    // Blocks of this many consecutive positions, the batches the facts are read in.
    static constexpr size_t blockSize = 2'048;

    struct Outcome {
        std::optional<LeakMeasurer::Measurement> measurement;
        std::exception_ptr error; // the LeakMetricEngineError that stopped the definition
    };

    ScopeFactsMeasurement(LeakMeasurer measurer, std::shared_ptr<const ScopeHandFacts> facts, std::string heroUsername);
    ~ScopeFactsMeasurement();
    ScopeFactsMeasurement(const ScopeFactsMeasurement&) = delete;
    ScopeFactsMeasurement& operator=(const ScopeFactsMeasurement&) = delete;

    // Whether every metric of the engine measures in parts, which measuring over facts needs.
    static bool measuresInParts(const LeakMetricEngine& engine);

    const ScopeHandFacts& facts() const { return *facts_; }

    // The order in which measureAll takes the hands: ascending time, as detection sorts them, or
    // the repository's newest first, as the coverage reads them.
    enum class Order { ascendingTime, newestFirst };

    // Every definition over every hand, in the order of `specs`: one read of the light facts for
    // the grading tally and the statistics, one of the whole facts for the metrics. Without
    // `evidence` the spots are only counted. Only a measurement in ascending time keeps what
    // each block counted.
    std::vector<Outcome> measureAll(const std::vector<LeakSpec>& specs, Order order = Order::ascendingTime,
                                    bool evidence = true);

    // The definition over the hands at `picked` (ascending positions), as a batch of the one
    // definition over those hands measures it, except that the evidence is only counted: the
    // result has no spots. Throws LeakMetricEngineError.
    LeakMeasurer::Measurement measurePicked(const LeakSpec& spec, const std::vector<size_t>& picked,
                                            const std::string& heroUsername) const;

    // The hands as the progress tracker reads them, measuring through measurePicked.
    const LeakProgressTracker::HandList& handList() const;

private:
    struct Part;
    struct PickCache;
    class Hands;

    // The measured definition and its result from what was counted over some hands.
    LeakMeasurer::Measurement finish(const LeakSpec& spec, const GradingObservationSums& observations,
                                     const StatsService::StatsSum& stats, LeakMetricTally tally,
                                     const std::string& heroUsername) const;
    // What the definition counted over positions [begin, end), read from the facts.
    void countRange(const LeakSpec& spec, size_t begin, size_t end, GradingObservationSums& observations,
                    Part& part) const;

    LeakMeasurer measurer_;
    std::shared_ptr<const ScopeHandFacts> facts_;
    std::string heroUsername_;
    std::unique_ptr<Hands> hands_;

    // Kept by measureAll: per block, the grading observations of all its hands, and per leak id
    // what the definition counted there (statistics and tally, evidence only counted).
    std::vector<GradingObservationSums> blockObservations_;
    std::map<std::string, std::vector<Part>> blockParts_;
    mutable std::unique_ptr<PickCache> pickCache_;
};

} // namespace oxa
