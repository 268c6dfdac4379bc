#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/analysis/ScopeRowsWatch.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakanalysis/LeakTrendCalendar.h"
#include "application/leakmetric/LeakMetricEvaluating.h"
#include "application/leakmetric/LeakMetricTally.h"
#include "application/statistics/StatsService.h"
#include "domain/grading/GradingObservation.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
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
    struct PickCache;
    struct CountedRange;

public:

    struct Outcome {
        std::optional<LeakMeasurer::Measurement> measurement;
        std::exception_ptr error; // the LeakMetricEngineError that stopped the definition
    };

    // The per-hand counts a measurement of a scope keeps for the next one of the same scope: the
    // spans of the progress tracker's resampled beliefs, judged on every hand since a baseline, so
    // that the next measurement counts only the hands it does not find there. One per scope,
    // shared by its measurements.
    // And the counts of the ranges' edges that the progress checks count hand by hand, as the
    // latest measurement used them.
    class KeptCounts {
        friend class ScopeFactsMeasurement;
        std::mutex mutex_;
        std::map<std::string, std::shared_ptr<const PickCache>> spans_; // by definition, the latest
        std::map<std::string, std::shared_ptr<const CountedRange>> ranges_; // by definition and positions
    };

    // What each definition counted over every piece of a local day inside a block (a day cut at
    // the blocks' edges), as the blocks were counted from the rows: a leak's trend adds its days
    // up from them instead of reading every hand's facts again. Filled from several threads while
    // the rows are worked out; read once they are.
    class DayPieces {
    public:
        explicit DayPieces(LeakTrendCalendar calendar) : calendar_(std::move(calendar)) {}
        const LeakTrendCalendar& calendar() const { return calendar_; }
        // Whether pieces of these very hands, counted for the definition, cover every hand.
        bool coverEveryHand(const ScopeHandFacts& facts, const LeakSpec& spec) const;

    private:
        friend class ScopeFactsMeasurement;
        struct Piece {
            size_t begin = 0; // positions [begin, end)
            size_t end = 0;
            Date day; // the start of its local day
            GradingObservationSums observations;
            std::vector<StatsService::StatsSum> rangeStats; // per graded range
            std::vector<std::optional<LeakMetricTally>> tallies; // per definition, its counts alone
        };
        // A block's pieces, in position order, and its hands as ScopeHandFacts::blockHands names them.
        struct Block {
            std::string hands;
            std::vector<Piece> pieces;
        };
        // The pieces of blocks whose hands are those of the facts, by their first position.
        using Index = std::map<size_t, const Piece*>;

        // Once, as counting starts: what the pieces are counted for.
        void countFor(const std::vector<LeakSpec>& specs, std::vector<size_t> rangeOf);
        void add(size_t block, Block counted);
        // The definition's place among those counted, none when it was not counted as it is.
        std::optional<size_t> definitionOf(const LeakSpec& spec) const;
        const Index& index(const ScopeHandFacts& facts) const;

        LeakTrendCalendar calendar_;
        mutable std::mutex mutex_;
        std::vector<std::pair<std::string, std::string>> definitions_; // id and definition as counted
        std::vector<size_t> rangeOf_;                                  // per definition
        std::map<size_t, Block> blocks_;
        mutable std::optional<std::pair<std::string, Index>> index_; // for the facts of this revision
    };

    ScopeFactsMeasurement(LeakMeasurer measurer, std::shared_ptr<const ScopeHandFacts> facts, std::string heroUsername,
                          std::shared_ptr<KeptCounts> kept = nullptr);
    ~ScopeFactsMeasurement();
    ScopeFactsMeasurement(const ScopeFactsMeasurement&) = delete;
    ScopeFactsMeasurement& operator=(const ScopeFactsMeasurement&) = delete;

    // Whether every metric of the engine measures in parts, which measuring over facts needs.
    static bool measuresInParts(const LeakMetricEngine& engine);

    const ScopeHandFacts& facts() const { return *facts_; }

    // The order in which measureAll takes the hands: ascending time, as detection sorts them, or
    // the repository's newest first, as the coverage reads them.
    enum class Order { ascendingTime, newestFirst };

    // Every definition over every hand, in the order of `specs`. Without `evidence` the spots
    // are only counted. In ascending time, block by block: a block whose hands and facts are
    // those of a block kept with the facts is added up from what was kept, the others are read
    // once (whole facts) and kept, with what a profile rebuild counts over the same hands; what
    // each block counted stays for the progress windows. Newest first, hand by hand: one read of
    // the light facts, one of the whole facts.
    std::vector<Outcome> measureAll(const std::vector<LeakSpec>& specs, Order order = Order::ascendingTime,
                                    bool evidence = true);

    // A watch of the rows that counts, as the facts are worked out from them, the blocks
    // measureAll(specs) in ascending time counts (and the profile's), and keeps each block once
    // its hands are known: measureAll then adds them up as kept instead of reading every fact
    // back. `measurer` outlives the watch.
    // With `dayPieces`, each block's pieces of days are counted with it and added there.
    static std::unique_ptr<ScopeRowsWatch> blocksCountedFromRows(const LeakMeasurer& measurer,
                                                                  std::vector<LeakSpec> specs,
                                                                  std::shared_ptr<DayPieces> dayPieces = nullptr);

    // The definition over the hands at `picked` (ascending positions), as a batch of the one
    // definition over those hands measures it, except that the evidence is only counted: the
    // result has no spots. Throws LeakMetricEngineError.
    LeakMeasurer::Measurement measurePicked(const LeakSpec& spec, const std::vector<size_t>& picked,
                                            const std::string& heroUsername) const;

    // The definition over each list of picks, as measurePicked measures each: the hands of the
    // lists' whole span are counted once, and each scattered list (the progress tracker's
    // resampled halves) is added up from those counts. Throws LeakMetricEngineError.
    std::vector<LeakMeasurer::Measurement> measureEach(const LeakSpec& spec,
                                                       const std::vector<std::vector<size_t>>& picks,
                                                       const std::string& heroUsername) const;

    // One definition over consecutive ranges of positions [begin, end) (ascending, disjoint) and
    // over unions of neighbouring ranges, reading each hand of the ranges once: `unionsOf` gets
    // the ranges' measurements and gives the unions as [first, last) of range indices. A union's
    // result is the definition over its pooled hands. Evidence is only counted. A range that
    // pieces of `dayPieces` make up exactly is added up from them, not read. Throws
    // LeakMetricEngineError.
    using PositionRange = std::pair<size_t, size_t>;
    struct RangeMeasurements {
        std::vector<LeakMeasurer::Measurement> ranges;
        std::vector<LeakMeasurer::Measurement> unions;
    };
    RangeMeasurements
    measureRanges(const LeakSpec& spec, const std::vector<PositionRange>& ranges,
                  const std::function<std::vector<PositionRange>(const std::vector<LeakMeasurer::Measurement>&)>& unionsOf,
                  const std::string& heroUsername, const DayPieces* dayPieces = nullptr) const;

    // The hands as the progress tracker reads them, measuring through measurePicked.
    const LeakProgressTracker::HandList& handList() const;

private:
    struct Part;
    struct NewestHands;
    struct AnalysedBatch;
    struct Ranges;
    struct Counting;
    class Hands;
    class RowsCounting;
    using RangeFilter = std::optional<std::function<bool(const GradingContext&, Position)>>;

    // Adds what a batch of consecutive hands (from position `first`) counts to their blocks of
    // `blockSize` positions (`blocks[0]` the one of position 0). Takes the hands and their
    // opportunities out of the batch. With `days`, each block's share is cut further where a
    // local day of the calendar starts, and what each such piece counted is added to `pieces`
    // (parallel to `blocks`; positions as in the batch), as well as to its block.
    struct DayCutting {
        const LeakTrendCalendar& calendar;
        std::vector<std::vector<DayPieces::Piece>>& pieces;
    };
    static void countBatch(const std::vector<LeakSpec>& specs, const Ranges& ranges,
                           const std::vector<const LeakMetricTallyingEvaluator*>& counting, std::vector<HandFacts>& batch,
                           size_t first, size_t blockSize, std::vector<MeasuredBlock>& blocks,
                           const std::optional<DayCutting>& days = std::nullopt);
    // One definition's tally over every hand, spots kept.
    LeakMetricTally countWhole(const LeakSpec& spec, const RangeFilter& filter,
                               const LeakMetricTallyingEvaluator& evaluator) const;
    std::vector<Outcome> measureNewestFirst(const std::vector<LeakSpec>& specs, bool evidence) const;
    // Each definition as measured over hands with these observations (its graded target), and
    // its evaluator; one that cannot be measured gets its error in `outcomes` instead.
    struct Measured {
        std::vector<LeakSpec> specs;
        std::vector<const LeakMetricTallyingEvaluator*> evaluators;
    };
    Measured measuredSpecs(const std::vector<LeakSpec>& specs, const GradingObservationSums& observations,
                           std::vector<Outcome>& outcomes) const;
    // The outcomes of the measured definitions from their statistics and tallies.
    void finishAll(Measured& measured, const Ranges& ranges, const std::vector<StatsService::StatsSum>& totals,
                   std::vector<LeakMetricTally>& tallies, std::vector<Outcome>& outcomes) const;

    // The measured definition and its result from what was counted over some hands.
    LeakMeasurer::Measurement finish(const LeakSpec& spec, const GradingObservationSums& observations,
                                     const StatsService::StatsSum& stats, LeakMetricTally tally,
                                     const std::string& heroUsername) const;
    // Visits the hands at positions [begin, end) a batch at a time: each batch's light facts, the
    // position of its first hand, the offsets [from, to) of the hands asked for, and the batch's
    // analysis (its hands and opportunities). The newest hands are read once for every
    // definition's progress windows: a range among the newest `keptNewestBlocks` blocks' worth
    // of hands is served from those already read, and only its hands not read yet are read.
    using AnalysedVisit = std::function<void(const std::vector<HandFacts>& batch, size_t from, size_t to,
                                             const AnalysedBatch& analysed)>;
    void readAnalysed(size_t begin, size_t end, const AnalysedVisit& visit) const;
    static constexpr size_t keptNewestBlocks = 8;
    // Passes over the facts that measureRanges runs side by side, each reading, decoding and
    // counting on its own two threads.
    static constexpr size_t rangeReaders = 6;
    // Hands each of those passes reads at a time.
    static constexpr size_t rangeReadHands = 128;

    // Each hand's counts of the definition over positions [begin, end), counted unless those kept
    // already cover them.
    const PickCache& pickCacheOver(const LeakSpec& spec, size_t begin, size_t end) const;
    // The definition over scattered picks inside the cache's span, added up from its counts.
    LeakMeasurer::Measurement addedUp(const LeakSpec& spec, const PickCache& cache, const std::vector<size_t>& picked,
                                      const std::string& heroUsername) const;

    // What the definition counted over positions [begin, end), read from the facts unless the
    // kept counts hold those very hands (an edge at a baseline stays where it is from one new
    // file to the next).
    void countRange(const LeakSpec& spec, size_t begin, size_t end, GradingObservationSums& observations,
                    Part& part) const;

    LeakMeasurer measurer_;
    std::shared_ptr<const ScopeHandFacts> facts_;
    std::string heroUsername_;
    size_t blockSize_; // the facts' blocks of consecutive positions
    std::unique_ptr<Hands> hands_;

    // Kept by measureAll: per block, the grading observations of all its hands, and per leak id
    // what the definition counted there (statistics and tally, evidence only counted).
    std::vector<GradingObservationSums> blockObservations_;
    std::map<std::string, std::vector<Part>> blockParts_;
    mutable std::map<std::string, std::shared_ptr<const PickCache>> pickCaches_; // by leak id
    std::shared_ptr<KeptCounts> kept_;
    mutable std::map<std::string, std::shared_ptr<const CountedRange>> rangesUsed_; // kept for the next one
    mutable std::unique_ptr<NewestHands> newestHands_;
};

} // namespace oxa
