#pragma once

#include "application/leakanalysis/ScopeFactsMeasurement.h"
#include "application/leakmetric/LeakMetricEngineError.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the files of ScopeFactsMeasurement share: how definitions share their ranges and what
// blocks are counted with, for measureAll and for the blocks counted from rows as they are
// worked out (ScopeRowsCounting.cpp), and how batches of facts are analysed and counted, for the
// progress checks' per-hand counts (ScopeFactsPickCounts.cpp).
namespace oxa {
namespace scope_facts_counting {

// Runs of blocks measureAll counts at once, and the most blocks in one run.
constexpr size_t countingLanes = 4;

// The light facts of a block's hands, by position, as detection read them.
struct BlockLight {
    std::vector<HandStatFacts> stats;
    std::vector<std::vector<GradingObservation>> observations;
};

// Counts a block's hands (by offset in the block) as a profile rebuild takes them: newest first,
// hands of one time in position order; `visit` is called with each offset in that order.
// `sameTime(a, b)`: the hands at offsets a and b are of one time.
template <typename SameTime, typename Visit>
void countProfileBlock(const BlockLight& light, SameTime&& sameTime, ProfileBlock& counted, Visit&& visit) {
    for (size_t runEnd = light.stats.size(); runEnd > 0;) {
        size_t runBegin = runEnd - 1;
        while (runBegin > 0 && sameTime(runBegin - 1, runEnd - 1)) --runBegin;
        for (size_t offset = runBegin; offset < runEnd; ++offset) {
            counted.stats.add(light.stats[offset]);
            for (const GradingObservation& observation : light.observations[offset]) counted.observations.add(observation);
            visit(offset);
        }
        runEnd = runBegin;
    }
}

const LeakMetricTallyingEvaluator& tallyingEvaluator(const LeakMetricEngine& engine, const LeakSpec& spec);

// A batch of facts as a hand list analysis that snapshots share: the hands and their
// opportunities are moved out of the facts, which keep their light part.
struct BatchAnalysis {
    std::vector<ParsedHand> hands;
    std::shared_ptr<LeakHandListAnalysis> analysis = std::make_shared<LeakHandListAnalysis>();

    explicit BatchAnalysis(std::vector<HandFacts>& batch) {
        hands.reserve(batch.size());
        size_t total = 0;
        for (const HandFacts& facts : batch) total += facts.opportunities.size();
        LeakHandListAnalysis::Run run;
        run.opportunities.reserve(total); // never moves again: the pointers below stay valid
        run.handOfOpportunity.reserve(total);
        std::vector<size_t> firsts;
        firsts.reserve(batch.size() + 1);
        for (size_t hand = 0; hand < batch.size(); ++hand) {
            firsts.push_back(run.opportunities.size());
            std::move(batch[hand].opportunities.begin(), batch[hand].opportunities.end(),
                      std::back_inserter(run.opportunities));
            batch[hand].opportunities.clear();
            run.handOfOpportunity.resize(run.opportunities.size(), hand);
            hands.push_back(std::move(batch[hand].hand));
        }
        firsts.push_back(run.opportunities.size());
        analysis->hands = &hands;
        analysis->runs.push_back(std::move(run));
        const LeakOpportunity* first = analysis->runs.front().opportunities.data();
        analysis->firstOpportunity.resize(batch.size());
        analysis->endOpportunity.resize(batch.size());
        for (size_t hand = 0; hand < batch.size(); ++hand) {
            analysis->firstOpportunity[hand] = first + firsts[hand];
            analysis->endOpportunity[hand] = first + firsts[hand + 1];
        }
    }

    // A snapshot over the hands at `selected` (indices into the batch).
    LeakAnalysisSnapshot snapshot(std::vector<size_t> selected) const {
        LeakAnalysisSnapshot snapshot;
        snapshot.sharedAnalysis = analysis;
        snapshot.sharedHands = std::move(selected);
        return snapshot;
    }
};

inline bool inRange(const std::optional<std::function<bool(const GradingContext&, Position)>>& filter, const HandFacts& facts) {
    return !filter || (*filter)(facts.gradingContext, facts.stats.heroPosition);
}

} // namespace scope_facts_counting

struct ScopeFactsMeasurement::Part {
    StatsService::StatsSum stats;
    LeakMetricTally tally;

    void append(Part later) {
        stats.append(later.stats);
        tally.append(std::move(later.tally));
    }
};

// A range's counts as countRange adds them: its observations, the statistics of its hands in the
// graded range one by one (their money sums are added hand by hand), its tally; and its hands'
// identities (the hand and the version of its facts), which a later measurement must find again.
struct ScopeFactsMeasurement::CountedRange {
    std::string identities;
    GradingObservationSums observations;
    std::vector<HandStatFacts> stats;
    LeakMetricTally tally;
};

struct ScopeFactsMeasurement::AnalysedBatch : scope_facts_counting::BatchAnalysis {
    using BatchAnalysis::BatchAnalysis;
};

// Definitions whose graded range is the same (or that have none) share their statistics.
struct ScopeFactsMeasurement::Ranges {
    struct Range {
        std::optional<std::vector<GradingStat>> baseline;
        RangeFilter filter;
    };
    std::vector<Range> ranges;
    std::vector<size_t> rangeOf; // per definition

    Ranges(const LeakSpecRegistry& registry, const std::vector<LeakSpec>& specs) : rangeOf(specs.size()) {
        for (size_t index = 0; index < specs.size(); ++index) {
            const LeakSpec& spec = specs[index];
            std::optional<std::vector<GradingStat>> baseline;
            if (!registry.overriddenIDs().contains(spec.id)) {
                const auto entry = registry.rulebook().leakThreshold(spec.id);
                if (entry && entry->baseline) baseline = entry->baseline->stats;
            }
            const auto found = std::find_if(ranges.begin(), ranges.end(),
                                            [&baseline](const Range& range) { return range.baseline == baseline; });
            if (found != ranges.end()) {
                rangeOf[index] = static_cast<size_t>(found - ranges.begin());
                continue;
            }
            rangeOf[index] = ranges.size();
            ranges.push_back(Range{std::move(baseline), registry.gradedRangeFilter(spec)});
        }
    }
};

// What blocks are counted with: what a tally counts does not depend on the graded target, so
// blocks are counted with the definitions as catalogued (`evaluators`, none for one that cannot
// be measured) and kept for later detections over the same hands under `signature`.
struct ScopeFactsMeasurement::Counting {
    std::vector<const LeakMetricTallyingEvaluator*> evaluators;
    std::string signature;

    Counting(const LeakMeasurer& measurer, const std::vector<LeakSpec>& specs) : evaluators(specs.size(), nullptr) {
        for (size_t index = 0; index < specs.size(); ++index) {
            try {
                measurer.metricEngine().validate(specs[index]);
                evaluators[index] = &scope_facts_counting::tallyingEvaluator(measurer.metricEngine(), specs[index]);
            } catch (const LeakMetricEngineError&) {
            }
            signature += specs[index].id + '\x1f' + specs[index].metricId + (evaluators[index] ? '+' : '-') + '\x1e';
        }
    }

    // A block with nothing counted yet.
    void open(MeasuredBlock& block, const Ranges& ranges) const {
        block.rangeStats.assign(ranges.ranges.size(), {});
        block.tallies.assign(evaluators.size(), std::nullopt);
        for (size_t index = 0; index < evaluators.size(); ++index)
            if (evaluators[index]) block.tallies[index].emplace();
    }
};

} // namespace oxa
