#include "application/leakanalysis/ScopeFactsMeasurement.h"

#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/leakmetric/LeakMetricEvaluating.h"
#include "support/ParallelPieces.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace oxa {

struct ScopeFactsMeasurement::Part {
    StatsService::StatsSum stats;
    LeakMetricTally tally;

    void append(Part later) {
        stats.append(later.stats);
        tally.append(std::move(later.tally));
    }
};

// Per-hand counts of one definition over a span of positions, for measurements of scattered
// picks (the progress tracker's random halves of a window), which add up the picked hands'.
struct ScopeFactsMeasurement::PickCache {
    std::string leakId;
    size_t begin = 0;
    size_t end = 0;
    std::vector<std::vector<GradingObservation>> observations; // per hand
    std::vector<bool> inRange;
    std::vector<HandStatFacts> stats;
    std::vector<LeakMetricTally> tallies; // for hands in range
};

class ScopeFactsMeasurement::Hands final : public LeakProgressTracker::HandList {
public:
    explicit Hands(const ScopeFactsMeasurement& owner) : owner_(owner) {}

    size_t size() const override { return owner_.facts_->size(); }
    Date timestamp(size_t index) const override { return owner_.facts_->keys()[index].timestamp; }
    std::string siteAndNumber(size_t index) const override { return owner_.facts_->siteAndNumber(index); }
    LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<size_t>& picked,
                                      const std::string& heroUsername) const override {
        return owner_.measurePicked(spec, picked, heroUsername);
    }

private:
    const ScopeFactsMeasurement& owner_;
};

namespace {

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

using RangeFilter = std::optional<std::function<bool(const GradingContext&, Position)>>;

bool inRange(const RangeFilter& filter, const HandFacts& facts) {
    return !filter || (*filter)(facts.gradingContext, facts.stats.heroPosition);
}

const LeakMetricTallyingEvaluator& tallyingEvaluator(const LeakMetricEngine& engine, const LeakSpec& spec) {
    const auto definition = engine.registry.definition(spec.metricId);
    if (!definition || !definition->evaluator) throw LeakMetricEngineError::unsupportedMetric(spec.id, spec.metricId);
    const auto* evaluator = dynamic_cast<const LeakMetricTallyingEvaluator*>(definition->evaluator.get());
    if (!evaluator) throw std::logic_error("a metric that does not measure in parts was measured over facts");
    return *evaluator;
}

// What the tally counts, without its spots.
LeakMetricTally countsOf(const LeakMetricTally& tally) {
    LeakMetricTally counts = tally;
    counts.dropSpots();
    return counts;
}

} // namespace

ScopeFactsMeasurement::ScopeFactsMeasurement(LeakMeasurer measurer, std::shared_ptr<const ScopeHandFacts> facts,
                                             std::string heroUsername)
    : measurer_(std::move(measurer)), facts_(std::move(facts)), heroUsername_(std::move(heroUsername)),
      hands_(std::make_unique<Hands>(*this)) {}

ScopeFactsMeasurement::~ScopeFactsMeasurement() = default;

bool ScopeFactsMeasurement::measuresInParts(const LeakMetricEngine& engine) {
    return std::all_of(engine.registry.definitionsByID.begin(), engine.registry.definitionsByID.end(),
                       [](const auto& entry) {
                           return dynamic_cast<const LeakMetricTallyingEvaluator*>(entry.second.evaluator.get()) !=
                                  nullptr;
                       });
}

const LeakProgressTracker::HandList& ScopeFactsMeasurement::handList() const { return *hands_; }

LeakMeasurer::Measurement ScopeFactsMeasurement::finish(const LeakSpec& spec,
                                                       const GradingObservationSums& observations,
                                                       const StatsService::StatsSum& stats, LeakMetricTally tally,
                                                       const std::string& heroUsername) const {
    LeakSpec measured = measurer_.registry().specWithGradedTarget(spec, observations.tally());
    measurer_.metricEngine().validate(measured);
    const LeakMetricTallyingEvaluator& evaluator = tallyingEvaluator(measurer_.metricEngine(), measured);
    LeakMetricResult result = evaluator.result(measured, stats.finish(heroUsername), std::move(tally));
    return LeakMeasurer::Measurement{std::move(measured), std::move(result)};
}

std::vector<ScopeFactsMeasurement::Outcome> ScopeFactsMeasurement::measureAll(const std::vector<LeakSpec>& specs,
                                                                              Order order, bool evidence) {
    const size_t handCount = facts_->size();
    const bool keepsBlocks = order == Order::ascendingTime;
    const size_t blockCount = keepsBlocks ? (handCount + blockSize - 1) / blockSize : 0;
    const auto readAll = [&](ScopeHandFacts::Part part, const ScopeHandFacts::Visit& visit) {
        if (keepsBlocks) facts_->read(0, handCount, part, visit);
        else facts_->readNewestFirst(part, visit);
    };
    const LeakSpecRegistry& registry = measurer_.registry();

    // Definitions whose graded range is the same (or that have none) share their statistics.
    struct Group {
        std::optional<std::vector<GradingStat>> baseline;
        RangeFilter filter;
        StatsService::StatsSum total;
        std::vector<StatsService::StatsSum> blocks;
    };
    std::vector<Group> groups;
    std::vector<size_t> groupOf(specs.size());
    for (size_t index = 0; index < specs.size(); ++index) {
        const LeakSpec& spec = specs[index];
        std::optional<std::vector<GradingStat>> baseline;
        if (!registry.overriddenIDs().contains(spec.id)) {
            const auto entry = registry.rulebook().leakThreshold(spec.id);
            if (entry && entry->baseline) baseline = entry->baseline->stats;
        }
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&baseline](const Group& group) { return group.baseline == baseline; });
        if (found != groups.end()) {
            groupOf[index] = static_cast<size_t>(found - groups.begin());
            continue;
        }
        groupOf[index] = groups.size();
        Group& group = groups.emplace_back();
        group.baseline = std::move(baseline);
        group.filter = registry.gradedRangeFilter(spec);
        group.blocks.resize(blockCount);
    }

    // 1. The light facts: the grading tally of every hand and each range's statistics.
    GradingObservationSums observations;
    blockObservations_.assign(blockCount, {});
    readAll(ScopeHandFacts::Part::light, [&](std::vector<HandFacts>& batch, size_t first) {
        for (size_t offset = 0; offset < batch.size(); ++offset) {
            const HandFacts& hand = batch[offset];
            const size_t block = (first + offset) / blockSize;
            for (const GradingObservation& observation : hand.gradingObservations) {
                observations.add(observation);
                if (keepsBlocks) blockObservations_[block].add(observation);
            }
            for (Group& group : groups) {
                if (!inRange(group.filter, hand)) continue;
                group.total.add(hand.stats);
                if (keepsBlocks) group.blocks[block].add(hand.stats);
            }
        }
    });

    // 2. Each definition as measured: its graded target; one that cannot be measured stops here.
    std::vector<Outcome> outcomes(specs.size());
    std::vector<LeakSpec> measured(specs.size());
    std::vector<const LeakMetricTallyingEvaluator*> evaluators(specs.size(), nullptr);
    const GradingTally tally = observations.tally();
    for (size_t index = 0; index < specs.size(); ++index) {
        try {
            measured[index] = registry.specWithGradedTarget(specs[index], tally);
            measurer_.metricEngine().validate(measured[index]);
            evaluators[index] = &tallyingEvaluator(measurer_.metricEngine(), measured[index]);
        } catch (const LeakMetricEngineError&) {
            outcomes[index].error = std::current_exception();
        }
    }

    // 3. The whole facts: every metric over every batch, side by side.
    std::vector<LeakMetricTally> tallies(specs.size());
    blockParts_.clear();
    if (keepsBlocks)
        for (size_t index = 0; index < specs.size(); ++index)
            if (evaluators[index]) blockParts_[specs[index].id].assign(blockCount, {});
    readAll(ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t first) {
        const size_t block = first / blockSize;
        std::vector<std::vector<size_t>> selections(groups.size());
        for (size_t group = 0; group < groups.size(); ++group)
            for (size_t offset = 0; offset < batch.size(); ++offset)
                if (inRange(groups[group].filter, batch[offset])) selections[group].push_back(offset);
        const BatchAnalysis analysis(batch);
        forEachPiece(specs.size(), [&](size_t index) {
            if (!evaluators[index]) return;
            LeakMetricTally part = evaluators[index]->tally(measured[index], analysis.snapshot(selections[groupOf[index]]));
            if (keepsBlocks) {
                Part& kept = blockParts_.at(specs[index].id)[block];
                kept.stats = groups[groupOf[index]].blocks[block];
                kept.tally = countsOf(part);
            }
            if (!evidence) part.dropSpots();
            tallies[index].append(std::move(part));
        });
    });

    for (size_t index = 0; index < specs.size(); ++index) {
        if (!evaluators[index]) continue;
        LeakMetricResult result = evaluators[index]->result(
            measured[index], groups[groupOf[index]].total.finish(heroUsername_), std::move(tallies[index]));
        outcomes[index].measurement = LeakMeasurer::Measurement{std::move(measured[index]), std::move(result)};
    }
    return outcomes;
}

void ScopeFactsMeasurement::countRange(const LeakSpec& spec, size_t begin, size_t end,
                                       GradingObservationSums& observations, Part& part) const {
    if (begin >= end) return;
    const RangeFilter filter = measurer_.registry().gradedRangeFilter(spec);
    const LeakMetricTallyingEvaluator& evaluator = tallyingEvaluator(measurer_.metricEngine(), spec);
    facts_->read(begin, end, ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t) {
        std::vector<size_t> selection;
        for (size_t offset = 0; offset < batch.size(); ++offset) {
            for (const GradingObservation& observation : batch[offset].gradingObservations) observations.add(observation);
            if (!inRange(filter, batch[offset])) continue;
            selection.push_back(offset);
            part.stats.add(batch[offset].stats);
        }
        const BatchAnalysis analysis(batch);
        LeakMetricTally tally = evaluator.tally(spec, analysis.snapshot(std::move(selection)));
        tally.dropSpots();
        part.tally.append(std::move(tally));
    });
}

LeakMeasurer::Measurement ScopeFactsMeasurement::measurePicked(const LeakSpec& spec, const std::vector<size_t>& picked,
                                                              const std::string& heroUsername) const {
    GradingObservationSums observations;
    Part part;
    if (picked.empty()) return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
    const size_t begin = picked.front();
    const size_t end = picked.back() + 1;

    if (end - begin == picked.size()) {
        // A range: the blocks measureAll kept, and the hands at the edges read again.
        const auto kept = blockParts_.find(spec.id);
        const size_t firstBlock = (begin + blockSize - 1) / blockSize;
        const size_t endBlock = end / blockSize;
        if (kept == blockParts_.end() || firstBlock >= endBlock) {
            countRange(spec, begin, end, observations, part);
        } else {
            countRange(spec, begin, firstBlock * blockSize, observations, part);
            for (size_t block = firstBlock; block < endBlock; ++block) {
                observations.append(blockObservations_[block]);
                Part copy = kept->second[block];
                part.append(std::move(copy));
            }
            countRange(spec, endBlock * blockSize, end, observations, part);
        }
        return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
    }

    // Scattered picks: every hand of their span counted once, then the picked ones added up.
    if (!pickCache_ || pickCache_->leakId != spec.id || pickCache_->begin != begin || pickCache_->end != end) {
        auto cache = std::make_unique<PickCache>();
        cache->leakId = spec.id;
        cache->begin = begin;
        cache->end = end;
        const RangeFilter filter = measurer_.registry().gradedRangeFilter(spec);
        const LeakMetricTallyingEvaluator& evaluator = tallyingEvaluator(measurer_.metricEngine(), spec);
        facts_->read(begin, end, ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t) {
            std::vector<bool> selected(batch.size());
            for (size_t offset = 0; offset < batch.size(); ++offset) {
                cache->observations.push_back(std::move(batch[offset].gradingObservations));
                selected[offset] = inRange(filter, batch[offset]);
                cache->inRange.push_back(selected[offset]);
                cache->stats.push_back(batch[offset].stats);
            }
            const BatchAnalysis analysis(batch);
            for (size_t offset = 0; offset < batch.size(); ++offset) {
                LeakMetricTally tally;
                if (selected[offset]) {
                    tally = evaluator.tally(spec, analysis.snapshot({offset}));
                    tally.dropSpots();
                }
                cache->tallies.push_back(std::move(tally));
            }
        });
        pickCache_ = std::move(cache);
    }
    for (const size_t position : picked) {
        const size_t at = position - begin;
        for (const GradingObservation& observation : pickCache_->observations[at]) observations.add(observation);
        if (!pickCache_->inRange[at]) continue;
        part.stats.add(pickCache_->stats[at]);
        LeakMetricTally copy = pickCache_->tallies[at];
        part.tally.append(std::move(copy));
    }
    return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
}

} // namespace oxa
