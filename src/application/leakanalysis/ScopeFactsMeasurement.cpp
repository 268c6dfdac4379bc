#include "application/leakanalysis/ScopeFactsMeasurement.h"

#include "application/leakanalysis/ScopeFactsCounting.h"

#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/leakmetric/LeakMetricEvidence.h"
#include "application/leakmetric/LeakMetricEvaluating.h"
#include "support/Json.h"
#include "support/Log.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace oxa {

using scope_facts_counting::BatchAnalysis;
using scope_facts_counting::inRange;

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
    std::vector<LeakMeasurer::Measurement> measureEach(const LeakSpec& spec, const std::vector<std::vector<size_t>>& picks,
                                                       const std::string& heroUsername) const override {
        return owner_.measureEach(spec, picks, heroUsername);
    }

private:
    const ScopeFactsMeasurement& owner_;
};

namespace {

using RangeFilter = std::optional<std::function<bool(const GradingContext&, Position)>>;

// The most blocks in one run measureAll counts.
constexpr size_t runBlocks = 8;

// Keeps what a profile rebuild would count over the hands at positions [begin, end), which a
// profile rebuild takes as one of its blocks (`block`), so that it need not read them again. It
// takes hands newest first, hands of one time in position order; the block is its block only
// when no time has hands on both sides of an edge of the range.
void keepProfileBlock(const ScopeHandFacts& facts, size_t block, size_t begin, size_t end,
                      const scope_facts_counting::BlockLight& light) {
    const std::vector<HandFactsKey>& keys = facts.keys();
    const size_t count = keys.size();
    if (begin >= end || light.stats.size() != end - begin) return;
    if (begin > 0 && keys[begin - 1].timestamp == keys[begin].timestamp) return;
    if (end < count && keys[end - 1].timestamp == keys[end].timestamp) return;
    ProfileBlock counted;
    counted.identity = facts.newestFirstHands(count - end, count - begin);
    if (counted.identity.empty()) return;
    scope_facts_counting::countProfileBlock(
        light, [&](size_t a, size_t b) { return keys[begin + a].timestamp == keys[begin + b].timestamp; }, counted,
        [](size_t) {});
    facts.keepProfileBlock(block, counted);
}

} // namespace

namespace {

// A definition as what it counts depends on: not its threshold, which only grades the result.
std::string countedDefinition(const LeakSpec& spec) {
    LeakSpec definition = spec;
    definition.threshold = LeakThreshold{};
    return json::dump(json::encode(definition));
}

} // namespace

// The newest hands read so far, batch by batch by the position of each batch's first hand: each
// batch's light facts and its analysis. Only what was asked for is read, so a range near a
// baseline reads its own hands, not every hand since.
struct ScopeFactsMeasurement::NewestHands {
    struct Batch {
        std::vector<HandFacts> light;
        std::unique_ptr<const AnalysedBatch> analysed;
    };
    std::map<size_t, Batch> batches;
};

namespace scope_facts_counting {

const LeakMetricTallyingEvaluator& tallyingEvaluator(const LeakMetricEngine& engine, const LeakSpec& spec) {
    const auto definition = engine.registry.definition(spec.metricId);
    if (!definition || !definition->evaluator) throw LeakMetricEngineError::unsupportedMetric(spec.id, spec.metricId);
    const auto* evaluator = dynamic_cast<const LeakMetricTallyingEvaluator*>(definition->evaluator.get());
    if (!evaluator) throw std::logic_error("a metric that does not measure in parts was measured over facts");
    return *evaluator;
}

} // namespace scope_facts_counting

namespace {

// What the tally counts, without its spots, as dropping them leaves it; the spots (every block's
// evidence) are counted where they are instead of copied.
LeakMetricTally countsOf(LeakMetricTally& tally) {
    std::vector<LeakEvidenceSpot> events = std::exchange(tally.events, {});
    std::vector<LeakEvidenceSpot> nonEvents = std::exchange(tally.nonEvents, {});
    LeakMetricTally counts = tally;
    tally.events = std::move(events);
    tally.nonEvents = std::move(nonEvents);
    if (!counts.eventsDropped) {
        counts.eventTotal = static_cast<int64_t>(tally.events.size());
        counts.distinctEvents = LeakMetricEvidence::distinctCount(tally.events);
        counts.eventsDropped = true;
    }
    if (!counts.nonEventsDropped) {
        counts.nonEventTotal = static_cast<int64_t>(tally.nonEvents.size());
        counts.distinctNonEvents = LeakMetricEvidence::distinctCount(tally.nonEvents);
        counts.nonEventsDropped = true;
    }
    return counts;
}

// The spots a block just counted listed, moved out of its tallies, which keep their counts.
class ListedBlockEvidence final : public BlockEvidence {
public:
    explicit ListedBlockEvidence(std::vector<std::optional<LeakMetricTally>>& tallies) : sides_(tallies.size()) {
        for (size_t definition = 0; definition < tallies.size(); ++definition) {
            if (!tallies[definition]) continue;
            LeakMetricTally& tally = *tallies[definition];
            LeakMetricTally counts = countsOf(tally);
            if (!tally.eventsDropped) sides_[definition].first = std::move(tally.events);
            if (!tally.nonEventsDropped) sides_[definition].second = std::move(tally.nonEvents);
            tally = std::move(counts);
        }
    }

    std::optional<std::vector<LeakEvidenceSpot>> spots(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        return events ? sides_[definition].first : sides_[definition].second;
    }

    std::optional<size_t> spotCount(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        const auto& side = events ? sides_[definition].first : sides_[definition].second;
        if (!side) return std::nullopt;
        return side->size();
    }

    void readSpots(size_t definition, bool events, LeakEvidenceSpot* into) const override {
        if (definition >= sides_.size()) return;
        const auto& side = events ? sides_[definition].first : sides_[definition].second;
        if (side) std::copy(side->begin(), side->end(), into);
    }

private:
    std::vector<std::pair<std::optional<std::vector<LeakEvidenceSpot>>, std::optional<std::vector<LeakEvidenceSpot>>>>
        sides_;
};

// Both sides' whole lists of one definition over blocks in order, from what each block keeps;
// none for a side some block kept only the counts of.
std::function<std::optional<std::vector<LeakEvidenceSpot>>(bool)>
keptSpotsOf(std::vector<std::shared_ptr<const BlockEvidence>> blocks, size_t definition) {
    // Each block's spots are read straight into their place in the whole list, made a block at a
    // time just before they are read: a large account's list holds hundreds of thousands of
    // spots, and making the whole list first (one thread writing every spot, then the readers
    // writing it again) cost more than reading them. The definitions' lists are read side by
    // side (finishAll), each on one thread.
    return [blocks = std::move(blocks), definition](bool events) -> std::optional<std::vector<LeakEvidenceSpot>> {
        size_t total = 0;
        for (const std::shared_ptr<const BlockEvidence>& block : blocks) {
            const std::optional<size_t> count = block->spotCount(definition, events);
            if (!count) return std::nullopt;
            total += *count;
        }
        std::vector<LeakEvidenceSpot> whole;
        whole.reserve(total); // never moves: each block's spots are made in their place
        for (const std::shared_ptr<const BlockEvidence>& block : blocks) {
            const size_t at = whole.size();
            whole.resize(at + *block->spotCount(definition, events));
            block->readSpots(definition, events, whole.data() + at);
        }
        return whole;
    };
}

// A kept block as counting its hands left it, before it was kept: every definition's spots
// listed in its tallies again. None when a side's spots were not kept with it.
std::optional<MeasuredBlock> listedAgain(MeasuredBlock kept) {
    const stage_times::Stage stage("kept block starts listed");
    for (size_t definition = 0; definition < kept.tallies.size(); ++definition) {
        if (!kept.tallies[definition]) continue;
        if (!kept.evidence) return std::nullopt;
        LeakMetricTally& tally = *kept.tallies[definition];
        for (const bool events : {true, false}) {
            auto spots = kept.evidence->spots(definition, events);
            if (!spots) return std::nullopt;
            (events ? tally.events : tally.nonEvents) = std::move(*spots);
            (events ? tally.eventsDropped : tally.nonEventsDropped) = false;
            (events ? tally.eventTotal : tally.nonEventTotal) = 0;
            (events ? tally.distinctEvents : tally.distinctNonEvents) = 0;
        }
    }
    kept.evidence.reset();
    return kept;
}

} // namespace

ScopeFactsMeasurement::ScopeFactsMeasurement(LeakMeasurer measurer, std::shared_ptr<const ScopeHandFacts> facts,
                                             std::string heroUsername, std::shared_ptr<KeptCounts> kept)
    : measurer_(std::move(measurer)), facts_(std::move(facts)), heroUsername_(std::move(heroUsername)),
      blockSize_(std::max<size_t>(facts_->blockSize(), 1)), hands_(std::make_unique<Hands>(*this)),
      kept_(std::move(kept)) {}

ScopeFactsMeasurement::~ScopeFactsMeasurement() {
    // The edges this measurement counted or used are those the next one is likeliest to meet
    // again; the others are let go, so that what is kept does not grow over a day of new files.
    if (!kept_ || rangesUsed_.empty()) return;
    const std::scoped_lock lock(kept_->mutex_);
    kept_->ranges_ = std::move(rangesUsed_);
}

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
    const LeakMetricTallyingEvaluator& evaluator = scope_facts_counting::tallyingEvaluator(measurer_.metricEngine(), measured);
    LeakMetricResult result = evaluator.result(measured, stats.finish(heroUsername), std::move(tally));
    return LeakMeasurer::Measurement{std::move(measured), std::move(result)};
}

ScopeFactsMeasurement::Measured ScopeFactsMeasurement::measuredSpecs(const std::vector<LeakSpec>& specs,
                                                                    const GradingObservationSums& observations,
                                                                    std::vector<Outcome>& outcomes) const {
    Measured measured{std::vector<LeakSpec>(specs.size()),
                      std::vector<const LeakMetricTallyingEvaluator*>(specs.size(), nullptr)};
    const GradingTally tally = observations.tally();
    for (size_t index = 0; index < specs.size(); ++index) {
        try {
            measured.specs[index] = measurer_.registry().specWithGradedTarget(specs[index], tally);
            measurer_.metricEngine().validate(measured.specs[index]);
            measured.evaluators[index] = &scope_facts_counting::tallyingEvaluator(measurer_.metricEngine(), measured.specs[index]);
        } catch (const LeakMetricEngineError&) {
            outcomes[index].error = std::current_exception();
        }
    }
    return measured;
}

void ScopeFactsMeasurement::finishAll(Measured& measured, const Ranges& ranges,
                                      const std::vector<StatsService::StatsSum>& totals,
                                      std::vector<LeakMetricTally>& tallies, std::vector<Outcome>& outcomes) const {
    // Side by side: a result reads its evidence (every spot of a side over every hand), which is
    // most of the work; a failure is that of the first failing definition, as one after another.
    forEachPiece(outcomes.size(), [&](size_t index) {
        if (!measured.evaluators[index]) return;
        LeakMetricResult result = measured.evaluators[index]->result(
            measured.specs[index], totals[ranges.rangeOf[index]].finish(heroUsername_), std::move(tallies[index]));
        outcomes[index].measurement = LeakMeasurer::Measurement{std::move(measured.specs[index]), std::move(result)};
    });
}

std::vector<ScopeFactsMeasurement::Outcome> ScopeFactsMeasurement::measureAll(const std::vector<LeakSpec>& specs,
                                                                              Order order, bool evidence) {
    if (order == Order::newestFirst) return measureNewestFirst(specs, evidence);
    const size_t handCount = facts_->size();
    const size_t blockCount = (handCount + blockSize_ - 1) / blockSize_;
    const LeakSpecRegistry& registry = measurer_.registry();
    const Ranges ranges(registry, specs);

    const Counting countingOf(measurer_, specs);
    const std::vector<const LeakMetricTallyingEvaluator*>& counting = countingOf.evaluators;
    const std::string& signature = countingOf.signature;

    // 1. Every block: kept for exactly these hands and definitions, or counted from the facts.
    // The kept blocks are read on every core: on a large account they are hundreds of blocks,
    // each with its evidence. A block whose first hands are those of a kept one (hands stored
    // since came after them, as they do at the newest block) starts from what was kept for them
    // and counts only the others: `startHands` is how many it starts from.
    std::vector<MeasuredBlock> blocks(blockCount);
    std::vector<char> wasKept(blockCount, 0);
    std::vector<size_t> startHands(blockCount, 0);
    std::vector<size_t> missing;
    std::optional<stage_times::Stage> stage(std::in_place, "kept blocks read");
    const auto fits = [&](const MeasuredBlock& kept) {
        return kept.rangeStats.size() == ranges.ranges.size() && kept.tallies.size() == specs.size();
    };
    forEachPiece(blockCount, [&](size_t block) {
        const size_t begin = block * blockSize_;
        const std::string hands = facts_->blockHands(begin, (block + 1) * blockSize_);
        if (hands.empty()) return;
        MeasuredBlock& measured = blocks[block];
        measured.identity = signature + hands;
        if (auto kept = facts_->keptBlock(block, measured.identity); kept && fits(*kept)) {
            measured = std::move(*kept);
            wasKept[block] = 1;
            return;
        }
        auto start = facts_->keptBlockStart(block, measured.identity);
        if (!start || !fits(*start)) return;
        const size_t perHand = facts_->blockHands(begin, begin + 1).size();
        const size_t startLength = start->identity.size();
        if (perHand == 0 || startLength <= signature.size() || (startLength - signature.size()) % perHand != 0) return;
        const size_t count = (startLength - signature.size()) / perHand;
        // Exactly the identity of this block's first hands: the same definitions and hands.
        if (count == 0 || start->identity != signature + facts_->blockHands(begin, begin + count)) return;
        if (auto listed = listedAgain(std::move(*start))) {
            listed->identity = std::move(measured.identity);
            measured = std::move(*listed);
            startHands[block] = count;
        }
    });
    for (size_t block = 0; block < blockCount; ++block) {
        if (wasKept[block]) continue;
        missing.push_back(block);
        if (startHands[block] == 0) countingOf.open(blocks[block], ranges);
    }
    stage.emplace("changed blocks counted");
    // Each block is kept as soon as its hands are counted, and then held as it was kept: its
    // spots (every spot of every definition, most of a full analysis' memory) stay in the kept
    // bytes until a result reads them, as those of blocks read back do.
    const auto keepCounted = [&](size_t block) {
        MeasuredBlock& counted = blocks[block];
        if (counted.identity.empty()) return;
        facts_->keepBlock(block, counted);
        if (auto kept = facts_->keptBlock(block, counted.identity);
            kept && kept->rangeStats.size() == ranges.ranges.size() && kept->tallies.size() == specs.size())
            counted = std::move(*kept);
    };
    // Each block is counted on its own from nothing (its counts do not depend on the blocks
    // around it), so runs of consecutive blocks are read, counted and kept side by side, each
    // run read ahead while its batches are counted; a few runs only, as each holds its hands'
    // whole facts while they are counted. A failure is that of the first failing block in
    // position order, as counting them one after another would throw.
    std::vector<std::pair<size_t, size_t>> runs; // [first block, end block)
    // A block counted from where its kept start ends begins a run of its own.
    for (size_t at = 0; at < missing.size(); ++at) {
        if (runs.empty() || runs.back().second != missing[at] || runs.back().second - runs.back().first == runBlocks ||
            startHands[missing[at]] > 0)
            runs.emplace_back(missing[at], missing[at]);
        ++runs.back().second;
    }
    std::atomic<size_t> nextRun{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> errors(runs.size());
    forEachPiece(std::min(runs.size(), scope_facts_counting::countingLanes), [&](size_t) {
        for (size_t at = nextRun.fetch_add(1); at < runs.size() && !failed; at = nextRun.fetch_add(1)) {
            const auto [firstBlock, endBlock] = runs[at];
            const auto rangeOf = [&](size_t block) {
                return std::pair{block * blockSize_, std::min(handCount, (block + 1) * blockSize_)};
            };
            std::vector<scope_facts_counting::BlockLight> light(endBlock - firstBlock);
            size_t toKeep = firstBlock;
            const auto keepUpTo = [&](size_t counted) {
                for (; toKeep < counted; ++toKeep) {
                    keepCounted(toKeep);
                    const auto [begin, end] = rangeOf(toKeep);
                    keepProfileBlock(*facts_, toKeep, begin, end, light[toKeep - firstBlock]);
                    light[toKeep - firstBlock] = {};
                }
            };
            try {
                // A block counted from its kept start still keeps the profile's counts of all its
                // hands: those of its first hands are read light.
                if (const size_t started = startHands[firstBlock]; started > 0)
                    facts_->read(rangeOf(firstBlock).first, rangeOf(firstBlock).first + started, ScopeHandFacts::Part::light,
                                 [&](std::vector<HandFacts>& batch, size_t) {
                                     for (HandFacts& hand : batch) {
                                         light.front().stats.push_back(hand.stats);
                                         light.front().observations.push_back(std::move(hand.gradingObservations));
                                     }
                                 });
                facts_->read(rangeOf(firstBlock).first + startHands[firstBlock], rangeOf(endBlock - 1).second,
                             ScopeHandFacts::Part::whole,
                             [&](std::vector<HandFacts>& batch, size_t first) {
                                 countBatch(specs, ranges, counting, batch, first, blockSize_, blocks);
                                 for (size_t offset = 0; offset < batch.size(); ++offset) {
                                     scope_facts_counting::BlockLight& into = light[(first + offset) / blockSize_ - firstBlock];
                                     into.stats.push_back(batch[offset].stats);
                                     into.observations.push_back(std::move(batch[offset].gradingObservations));
                                 }
                                 keepUpTo((first + batch.size()) / blockSize_);
                             });
                keepUpTo(endBlock);
            } catch (...) {
                errors[at] = std::current_exception();
                failed = true;
            }
        }
    });
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);

    stage.emplace("blocks added up");
    // 2. The blocks added up: the grading tally gives each definition as measured (its graded
    // target); one that cannot be measured stops here.
    GradingObservationSums observations;
    for (const MeasuredBlock& block : blocks) observations.append(block.observations);
    std::vector<StatsService::StatsSum> totals(ranges.ranges.size());
    for (size_t range = 0; range < totals.size(); ++range)
        for (const MeasuredBlock& block : blocks) totals[range].append(block.rangeStats[range]);
    std::vector<Outcome> outcomes(specs.size());
    Measured measured = measuredSpecs(specs, observations, outcomes);

    // 3. Each definition's tally: its blocks' counts in order, and its spots read from the blocks
    // only for the side its result takes. What each block counted is kept for the progress
    // windows that follow.
    for (MeasuredBlock& block : blocks)
        if (!block.evidence) block.evidence = std::make_shared<ListedBlockEvidence>(block.tallies);
    blockObservations_.assign(blockCount, {});
    blockParts_.clear();
    std::vector<LeakMetricTally> tallies(specs.size());
    for (size_t index = 0; index < specs.size(); ++index) {
        if (!measured.evaluators[index]) continue;
        if (!counting[index]) {
            tallies[index] = countWhole(measured.specs[index], ranges.ranges[ranges.rangeOf[index]].filter, *measured.evaluators[index]);
            if (!evidence) tallies[index].dropSpots();
            continue;
        }
        std::vector<Part>& parts = blockParts_[specs[index].id];
        parts.resize(blockCount);
        std::vector<std::shared_ptr<const BlockEvidence>> sources;
        sources.reserve(blockCount);
        for (size_t block = 0; block < blockCount; ++block) {
            const LeakMetricTally& part = *blocks[block].tallies[index];
            parts[block].stats = blocks[block].rangeStats[ranges.rangeOf[index]];
            parts[block].tally = part;
            tallies[index].append(part);
            sources.push_back(blocks[block].evidence);
        }
        if (evidence) tallies[index].keptSpots = keptSpotsOf(std::move(sources), index);
    }
    for (size_t block = 0; block < blockCount; ++block) blockObservations_[block] = std::move(blocks[block].observations);
    blocks.clear();

    stage.emplace("results with evidence");
    finishAll(measured, ranges, totals, tallies, outcomes);
    return outcomes;
}

void ScopeFactsMeasurement::countBatch(const std::vector<LeakSpec>& specs, const Ranges& ranges,
                                       const std::vector<const LeakMetricTallyingEvaluator*>& counting,
                                       std::vector<HandFacts>& batch, size_t first, size_t blockSize,
                                       std::vector<MeasuredBlock>& blocks, const std::optional<DayCutting>& days) {
    // The batch's hands by block (a batch may start or end inside one), and by piece of a day
    // within it: each share counted on its own, appended to what its block (and its piece)
    // counted before it.
    constexpr size_t noPiece = static_cast<size_t>(-1);
    struct Share {
        size_t block;
        std::vector<std::vector<size_t>> selections; // per range, offsets in the batch
        size_t piece = noPiece; // in the block's pieces
    };
    std::vector<Share> shares;
    // The local day of the last hand: [dayStart, nextDay).
    std::optional<Date> dayStart;
    Date nextDay;
    for (size_t offset = 0; offset < batch.size(); ++offset) {
        const size_t block = (first + offset) / blockSize;
        const HandFacts& hand = batch[offset];
        size_t piece = noPiece;
        DayPieces::Piece* counted = nullptr;
        if (days) {
            const Date at = hand.hand.timestamp;
            if (!dayStart || at < *dayStart || !(at < nextDay)) {
                dayStart = days->calendar.startOfDay(at);
                nextDay = days->calendar.startOfNextDay(*dayStart);
            }
            std::vector<DayPieces::Piece>& own = days->pieces[block];
            const size_t position = first + offset;
            if (own.empty() || own.back().end != position || own.back().day != *dayStart) {
                DayPieces::Piece made;
                made.begin = position;
                made.end = position;
                made.day = *dayStart;
                made.rangeStats.resize(ranges.ranges.size());
                made.tallies.resize(specs.size());
                own.push_back(std::move(made));
            }
            piece = own.size() - 1;
            counted = &own.back();
            counted->end = position + 1;
        }
        if (shares.empty() || shares.back().block != block || shares.back().piece != piece)
            shares.push_back(Share{block, std::vector<std::vector<size_t>>(ranges.ranges.size()), piece});
        MeasuredBlock& measured = blocks[block];
        for (const GradingObservation& observation : hand.gradingObservations) {
            measured.observations.add(observation);
            if (counted) counted->observations.add(observation);
        }
        for (size_t range = 0; range < ranges.ranges.size(); ++range) {
            if (!inRange(ranges.ranges[range].filter, hand)) continue;
            measured.rangeStats[range].add(hand.stats);
            if (counted) counted->rangeStats[range].add(hand.stats);
            shares.back().selections[range].push_back(offset);
        }
    }
    const BatchAnalysis analysis(batch);
    forEachPiece(specs.size(), [&](size_t index) {
        if (!counting[index]) return;
        for (const Share& share : shares) {
            LeakMetricTally part =
                counting[index]->tally(specs[index], analysis.snapshot(share.selections[ranges.rangeOf[index]]));
            if (share.piece != noPiece) {
                std::optional<LeakMetricTally>& piece = days->pieces[share.block][share.piece].tallies[index];
                if (piece) piece->append(countsOf(part));
                else piece = countsOf(part);
            }
            blocks[share.block].tallies[index]->append(std::move(part));
        }
    });
}

LeakMetricTally ScopeFactsMeasurement::countWhole(const LeakSpec& spec, const RangeFilter& filter,
                                                  const LeakMetricTallyingEvaluator& evaluator) const {
    LeakMetricTally tally;
    facts_->read(0, facts_->size(), ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t) {
        std::vector<size_t> selection;
        for (size_t offset = 0; offset < batch.size(); ++offset)
            if (inRange(filter, batch[offset])) selection.push_back(offset);
        const BatchAnalysis analysis(batch);
        tally.append(evaluator.tally(spec, analysis.snapshot(std::move(selection))));
    });
    return tally;
}

std::vector<ScopeFactsMeasurement::Outcome> ScopeFactsMeasurement::measureNewestFirst(const std::vector<LeakSpec>& specs,
                                                                                     bool evidence) const {
    // The repository's order: the grading tally sees its contexts first where the repository's
    // hands show them, so every hand is added one by one in that order.
    const LeakSpecRegistry& registry = measurer_.registry();
    const Ranges ranges(registry, specs);
    std::vector<StatsService::StatsSum> totals(ranges.ranges.size());
    GradingObservationSums observations;
    facts_->readNewestFirst(ScopeHandFacts::Part::light, [&](std::vector<HandFacts>& batch, size_t) {
        for (const HandFacts& hand : batch) {
            for (const GradingObservation& observation : hand.gradingObservations) observations.add(observation);
            for (size_t range = 0; range < totals.size(); ++range)
                if (inRange(ranges.ranges[range].filter, hand)) totals[range].add(hand.stats);
        }
    });

    std::vector<Outcome> outcomes(specs.size());
    Measured measured = measuredSpecs(specs, observations, outcomes);

    std::vector<LeakMetricTally> tallies(specs.size());
    facts_->readNewestFirst(ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t) {
        std::vector<std::vector<size_t>> selections(ranges.ranges.size());
        for (size_t range = 0; range < selections.size(); ++range)
            for (size_t offset = 0; offset < batch.size(); ++offset)
                if (inRange(ranges.ranges[range].filter, batch[offset])) selections[range].push_back(offset);
        const BatchAnalysis analysis(batch);
        forEachPiece(specs.size(), [&](size_t index) {
            if (!measured.evaluators[index]) return;
            LeakMetricTally part = measured.evaluators[index]->tally(measured.specs[index], analysis.snapshot(selections[ranges.rangeOf[index]]));
            if (!evidence) part.dropSpots();
            tallies[index].append(std::move(part));
        });
    });

    finishAll(measured, ranges, totals, tallies, outcomes);
    return outcomes;
}

void ScopeFactsMeasurement::countRange(const LeakSpec& spec, size_t begin, size_t end,
                                       GradingObservationSums& observations, Part& part) const {
    if (begin >= end) return;
    const stage_times::Stage stage("progress ranges counted");
    // The counts depend on the definition and the hands' facts only, not on the graded target.
    LeakSpec definition = spec;
    definition.threshold = LeakThreshold{};
    const std::string key = fmt::format("{}\x1f{}\x1f{}", json::dump(json::encode(definition)), begin, end);
    std::string identities = facts_->blockHands(begin, end);
    if (identities.size() % (end - begin) != 0) identities.clear();
    std::shared_ptr<const CountedRange> counted;
    if (const auto used = rangesUsed_.find(key); used != rangesUsed_.end()) counted = used->second;
    if (!counted && kept_ && !identities.empty()) {
        const std::scoped_lock lock(kept_->mutex_);
        if (const auto found = kept_->ranges_.find(key); found != kept_->ranges_.end()) counted = found->second;
    }
    if (!counted || counted->identities != identities) {
        auto counting = std::make_shared<CountedRange>();
        counting->identities = std::move(identities);
        const RangeFilter filter = measurer_.registry().gradedRangeFilter(spec);
        const LeakMetricTallyingEvaluator& evaluator =
            scope_facts_counting::tallyingEvaluator(measurer_.metricEngine(), spec);
        readAnalysed(begin, end,
                     [&](const std::vector<HandFacts>& batch, size_t from, size_t to, const AnalysedBatch& analysed) {
                         std::vector<size_t> selection;
                         for (size_t offset = from; offset < to; ++offset) {
                             for (const GradingObservation& observation : batch[offset].gradingObservations)
                                 counting->observations.add(observation);
                             if (!inRange(filter, batch[offset])) continue;
                             selection.push_back(offset);
                             counting->stats.push_back(batch[offset].stats);
                         }
                         LeakMetricTally tally = evaluator.tally(spec, analysed.snapshot(std::move(selection)));
                         tally.dropSpots();
                         counting->tally.append(std::move(tally));
                     });
        counted = std::move(counting);
    }
    if (!counted->identities.empty()) rangesUsed_.insert_or_assign(key, counted);
    // Sums of whole numbers and tallies of consecutive hands append as they add; the statistics
    // are added hand by hand, as one pass adds them.
    observations.append(counted->observations);
    for (const HandStatFacts& stats : counted->stats) part.stats.add(stats);
    part.tally.append(counted->tally);
}

void ScopeFactsMeasurement::readAnalysed(size_t begin, size_t end, const AnalysedVisit& visit) const {
    if (begin >= end) return;
    const size_t count = facts_->size();
    if (end > count || count - begin > keptNewestBlocks * blockSize_) {
        facts_->read(begin, end, ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t) {
            const AnalysedBatch analysed(batch);
            visit(batch, 0, batch.size(), analysed);
        });
        return;
    }
    if (!newestHands_) newestHands_ = std::make_unique<NewestHands>();
    std::map<size_t, NewestHands::Batch>& batches = newestHands_->batches;
    // The batch holding `begin`, if any, then those after it.
    const auto firstAt = [&] {
        auto at = batches.upper_bound(begin);
        if (at != batches.begin() && std::prev(at)->first + std::prev(at)->second.light.size() > begin) --at;
        return at;
    };
    // The stretches of [begin, end) no batch holds yet, each read once.
    std::vector<std::pair<size_t, size_t>> missing;
    size_t position = begin;
    for (auto at = firstAt(); at != batches.end() && at->first < end; ++at) {
        if (position < at->first) missing.emplace_back(position, at->first);
        position = std::max(position, at->first + at->second.light.size());
    }
    if (position < end) missing.emplace_back(position, end);
    if (!missing.empty()) {
        const stage_times::Stage stage("newest hands read");
        for (const auto& [from, to] : missing)
            facts_->read(from, to, ScopeHandFacts::Part::whole, [&](std::vector<HandFacts>& batch, size_t first) {
                auto analysed = std::make_unique<const AnalysedBatch>(batch);
                batches.emplace(first, NewestHands::Batch{std::move(batch), std::move(analysed)});
            });
    }
    for (auto at = firstAt(); at != batches.end() && at->first < end; ++at) {
        const size_t first = at->first;
        const NewestHands::Batch& batch = at->second;
        const size_t from = std::max(begin, first);
        const size_t to = std::min(end, first + batch.light.size());
        if (from < to) visit(batch.light, from - first, to - first, *batch.analysed);
    }
}

ScopeFactsMeasurement::RangeMeasurements ScopeFactsMeasurement::measureRanges(
    const LeakSpec& spec, const std::vector<PositionRange>& ranges,
    const std::function<std::vector<PositionRange>(const std::vector<LeakMeasurer::Measurement>&)>& unionsOf,
    const std::string& heroUsername, const DayPieces* dayPieces) const {
    std::vector<GradingObservationSums> observations(ranges.size());
    std::vector<Part> parts(ranges.size());
    // The ranges the pieces counted as the rows were worked out make up exactly, added up from
    // them in order; the others are read.
    std::vector<size_t> unread;
    const std::optional<size_t> counted = dayPieces ? dayPieces->definitionOf(spec) : std::nullopt;
    const size_t definition = counted.value_or(0);
    const DayPieces::Index* pieces = counted ? &dayPieces->index(*facts_) : nullptr;
    for (size_t range = 0; range < ranges.size(); ++range) {
        std::vector<const DayPieces::Piece*> making;
        size_t at = ranges[range].first;
        if (pieces)
            while (at < ranges[range].second) {
                const auto found = pieces->find(at);
                if (found == pieces->end() || found->second->end > ranges[range].second ||
                    !found->second->tallies[definition])
                    break;
                making.push_back(found->second);
                at = found->second->end;
            }
        if (making.empty() || at != ranges[range].second) {
            unread.push_back(range);
            continue;
        }
        for (const DayPieces::Piece* piece : making) {
            observations[range].append(piece->observations);
            parts[range].append(Part{piece->rangeStats[dayPieces->rangeOf_[definition]], *piece->tallies[definition]});
        }
    }
    // Runs of neighbouring unread ranges, each read in one pass of its own (or a few).
    std::vector<std::pair<size_t, size_t>> islands; // [first, end) in `unread`
    for (size_t at = 0; at < unread.size(); ++at)
        if (islands.empty() || ranges[unread[at - 1]].second != ranges[unread[at]].first) islands.emplace_back(at, at + 1);
        else islands.back().second = at + 1;
    for (const auto& [islandBegin, islandEnd] : islands) {
        const auto rangeAt = [&](size_t at) -> const PositionRange& { return ranges[unread[islandBegin + at]]; };
        const size_t count = islandEnd - islandBegin;
        if (!(rangeAt(0).first < rangeAt(count - 1).second)) continue;
        const stage_times::Stage stage("trend ranges counted");
        const RangeFilter filter = measurer_.registry().gradedRangeFilter(spec);
        const LeakMetricTallyingEvaluator& evaluator = scope_facts_counting::tallyingEvaluator(measurer_.metricEngine(), spec);
        // The ranges [firstRange, endRange) of the island, read in one pass; each range is counted
        // hand by hand in position order and its tally appended batch by batch, so where a pass
        // starts does not change what a range counts.
        const auto countRanges = [&](size_t firstRange, size_t endRange) {
            size_t open = firstRange; // the first range that may still hold hands of the batches to come
            const auto count = [&](std::vector<HandFacts>& batch, size_t first) {
                const AnalysedBatch analysed(batch);
                const size_t end = first + batch.size();
                for (size_t range = open; range < endRange && rangeAt(range).first < end; ++range) {
                    const size_t from = std::max(rangeAt(range).first, first) - first;
                    const size_t to = std::min(rangeAt(range).second, end);
                    if (to <= first || from >= to - first) continue;
                    const size_t into = unread[islandBegin + range];
                    std::vector<size_t> selection;
                    for (size_t offset = from; offset < to - first; ++offset) {
                        for (const GradingObservation& observation : batch[offset].gradingObservations)
                            observations[into].add(observation);
                        if (!inRange(filter, batch[offset])) continue;
                        selection.push_back(offset);
                        parts[into].stats.add(batch[offset].stats);
                    }
                    LeakMetricTally tally = evaluator.tally(spec, analysed.snapshot(std::move(selection)));
                    tally.dropSpots();
                    parts[into].tally.append(std::move(tally));
                }
                while (open < endRange && rangeAt(open).second <= end) ++open;
            };
            // A short run of hands at a time, the next one read while this one is counted: a
            // hand's whole facts are large and the passes run beside the rest of a deep dive, so
            // only a few hundred hands are held at once. The passes are the reading's threads: a
            // run is decoded on its reading thread alone, as more threads per run only contend.
            using Batches = std::vector<std::pair<std::vector<HandFacts>, size_t>>;
            const size_t passEnd = rangeAt(endRange - 1).second;
            const auto readRun = [&](size_t from) {
                return std::async(std::launch::async, [this, from, passEnd] {
                    Batches batches;
                    facts_->readOnThisThread(
                        from, std::min(passEnd, from + rangeReadHands), ScopeHandFacts::Part::whole,
                        [&](std::vector<HandFacts>& batch, size_t first) { batches.emplace_back(std::move(batch), first); });
                    return batches;
                });
            };
            std::future<Batches> next = readRun(rangeAt(firstRange).first);
            for (size_t from = rangeAt(firstRange).first; from < passEnd; from += rangeReadHands) {
                Batches batches = next.get();
                if (from + rangeReadHands < passEnd) next = readRun(from + rangeReadHands);
                for (auto& [batch, first] : batches) count(batch, first);
            }
        };
        // Runs of whole ranges with about equal numbers of hands, each read on a thread of its
        // own: decoding the facts of every hand of the scope is most of a trend's time.
        const size_t begin = rangeAt(0).first;
        const size_t total = rangeAt(count - 1).second - begin;
        const size_t runCount = std::clamp<size_t>(total / (2 * blockSize_), 1, rangeReaders);
        std::vector<std::pair<size_t, size_t>> runs;
        for (size_t run = 0, firstRange = 0; run < runCount && firstRange < count; ++run) {
            const size_t until = begin + total * (run + 1) / runCount;
            size_t endRange = firstRange + 1;
            while (endRange < count && rangeAt(endRange - 1).second < until) ++endRange;
            if (run + 1 == runCount) endRange = count;
            runs.emplace_back(firstRange, endRange);
            firstRange = endRange;
        }
        forEachPiece(runs.size(), [&](size_t run) { countRanges(runs[run].first, runs[run].second); });
    }
    RangeMeasurements measured;
    for (size_t range = 0; range < ranges.size(); ++range) {
        LeakMetricTally tally = parts[range].tally;
        measured.ranges.push_back(finish(spec, observations[range], parts[range].stats, std::move(tally), heroUsername));
    }
    for (const auto& [firstRange, lastRange] : unionsOf(measured.ranges)) {
        GradingObservationSums pooled;
        Part part;
        for (size_t range = firstRange; range < lastRange && range < ranges.size(); ++range) {
            pooled.append(observations[range]);
            Part copy = parts[range];
            part.append(std::move(copy));
        }
        measured.unions.push_back(finish(spec, pooled, part.stats, std::move(part.tally), heroUsername));
    }
    return measured;
}

// --- the pieces of days

void ScopeFactsMeasurement::DayPieces::countFor(const std::vector<LeakSpec>& specs, std::vector<size_t> rangeOf) {
    std::vector<std::pair<std::string, std::string>> definitions;
    for (const LeakSpec& spec : specs) definitions.emplace_back(spec.id, countedDefinition(spec));
    const std::scoped_lock lock(mutex_);
    definitions_ = std::move(definitions);
    rangeOf_ = std::move(rangeOf);
}

void ScopeFactsMeasurement::DayPieces::add(size_t block, Block counted) {
    const std::scoped_lock lock(mutex_);
    blocks_.insert_or_assign(block, std::move(counted));
    index_.reset();
}

std::optional<size_t> ScopeFactsMeasurement::DayPieces::definitionOf(const LeakSpec& spec) const {
    const std::string wanted = countedDefinition(spec);
    const std::scoped_lock lock(mutex_);
    for (size_t index = 0; index < definitions_.size(); ++index)
        if (definitions_[index].first == spec.id && definitions_[index].second == wanted) return index;
    return std::nullopt;
}

const ScopeFactsMeasurement::DayPieces::Index& ScopeFactsMeasurement::DayPieces::index(const ScopeHandFacts& facts) const {
    const std::scoped_lock lock(mutex_);
    if (index_ && index_->first == facts.revision()) return index_->second;
    Index index;
    const size_t blockSize = std::max<size_t>(facts.blockSize(), 1);
    for (const auto& [block, counted] : blocks_) {
        // A block's pieces follow one another from its first position; its hands are those of the
        // facts there, or none of its pieces is taken.
        const size_t begin = block * blockSize;
        if (counted.pieces.empty() || counted.pieces.front().begin != begin) continue;
        bool joined = true;
        for (size_t at = 1; at < counted.pieces.size(); ++at)
            joined = joined && counted.pieces[at].begin == counted.pieces[at - 1].end;
        const size_t end = counted.pieces.back().end;
        if (!joined || end > facts.size() || counted.hands.empty() || facts.blockHands(begin, end) != counted.hands) continue;
        for (const Piece& piece : counted.pieces) index.emplace(piece.begin, &piece);
    }
    index_.emplace(facts.revision(), std::move(index));
    return index_->second;
}

bool ScopeFactsMeasurement::DayPieces::coverEveryHand(const ScopeHandFacts& facts, const LeakSpec& spec) const {
    const std::optional<size_t> definition = definitionOf(spec);
    if (!definition) return false;
    const Index& pieces = index(facts);
    size_t at = 0;
    while (at < facts.size()) {
        const auto found = pieces.find(at);
        if (found == pieces.end() || !found->second->tallies[*definition]) return false;
        at = found->second->end;
    }
    return at == facts.size();
}

LeakMeasurer::Measurement ScopeFactsMeasurement::measurePicked(const LeakSpec& spec, const std::vector<size_t>& picked,
                                                              const std::string& heroUsername) const {
    GradingObservationSums observations;
    Part part;
    if (picked.empty()) return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
    const size_t begin = picked.front();
    const size_t end = picked.back() + 1;

    if (end - begin == picked.size()) {
        // A range: the blocks measureAll kept, and the hands at the edges read again. The newest
        // block, partly filled, was kept as it stands: a range through the newest hand takes it
        // whole.
        const auto kept = blockParts_.find(spec.id);
        const size_t firstBlock = (begin + blockSize_ - 1) / blockSize_;
        const size_t blocksKept = kept == blockParts_.end() ? 0 : kept->second.size();
        const bool throughNewest = end == facts_->size() && blocksKept == (end + blockSize_ - 1) / blockSize_ &&
                                   blockObservations_.size() == blocksKept;
        const size_t endBlock = throughNewest ? blocksKept : end / blockSize_;
        if (kept == blockParts_.end() || firstBlock >= endBlock) {
            countRange(spec, begin, end, observations, part);
        } else {
            countRange(spec, begin, firstBlock * blockSize_, observations, part);
            for (size_t block = firstBlock; block < endBlock; ++block) {
                observations.append(blockObservations_[block]);
                Part copy = kept->second[block];
                part.append(std::move(copy));
            }
            countRange(spec, std::min(end, endBlock * blockSize_), end, observations, part);
        }
        return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
    }

    // Scattered picks: every hand of their span counted once, then the picked ones added up.
    return addedUp(spec, pickCacheOver(spec, begin, end), picked, heroUsername);
}

} // namespace oxa
