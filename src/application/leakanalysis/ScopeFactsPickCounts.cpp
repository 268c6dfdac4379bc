// The progress checks' counting: each hand of a span counted once, per definition, and the
// resampled halves added up from those per-hand counts.
#include "application/leakanalysis/ScopeFactsCounting.h"

#include "support/Json.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace oxa {

using scope_facts_counting::inRange;

// Per-hand counts of one definition over a span of positions, counted once for measurements of
// scattered picks inside it (the progress tracker's sixty random halves of a span), which add up
// the picked hands' counts. The grading observations are kept by key, so that a half adds up
// numbers and looks up no key. Each hand's identity (the hand and the version of its facts) is
// kept beside its counts, so that the next measurement of the scope counts only the hands it
// does not find here.
// A hand's tally is kept as its counts side by side, its spot lists dropped and its exclusions
// by reason, so that a half adds up numbers and compares no text.
struct ScopeFactsMeasurement::PickCache {
    struct Observed {
        uint32_t key = 0; // into `keys`
        double events = 0;
        double opportunities = 0;
    };
    // What LeakMetricTally::appendCounts adds of a tally whose lists are both dropped.
    struct Counts {
        int64_t denominator = 0;
        int64_t candidates = 0;
        int64_t eligible = 0;
        int64_t decisions = 0;
        int64_t supported = 0;
        int64_t secondarySample = 0;
        int64_t secondaryEvents = 0;
        int64_t primaryEvents = 0;
        int64_t eventTotal = 0;
        int64_t nonEventTotal = 0;
        int64_t distinctEvents = 0;
        int64_t distinctNonEvents = 0;

        static Counts of(const LeakMetricTally& tally) {
            return Counts{tally.denominator,     tally.candidates,      tally.eligible,       tally.decisions,
                          tally.supported,       tally.secondarySample, tally.secondaryEvents, tally.primaryEvents,
                          tally.eventTotal,      tally.nonEventTotal,   tally.distinctEvents, tally.distinctNonEvents};
        }
        void add(const Counts& other) {
            denominator += other.denominator;
            candidates += other.candidates;
            eligible += other.eligible;
            decisions += other.decisions;
            supported += other.supported;
            secondarySample += other.secondarySample;
            secondaryEvents += other.secondaryEvents;
            primaryEvents += other.primaryEvents;
            eventTotal += other.eventTotal;
            nonEventTotal += other.nonEventTotal;
            distinctEvents += other.distinctEvents;
            distinctNonEvents += other.distinctNonEvents;
        }
        // A tally of these counts whose lists are both dropped.
        LeakMetricTally tally() const {
            LeakMetricTally tally;
            tally.denominator = denominator;
            tally.candidates = candidates;
            tally.eligible = eligible;
            tally.decisions = decisions;
            tally.supported = supported;
            tally.secondarySample = secondarySample;
            tally.secondaryEvents = secondaryEvents;
            tally.primaryEvents = primaryEvents;
            tally.eventTotal = eventTotal;
            tally.nonEventTotal = nonEventTotal;
            tally.distinctEvents = distinctEvents;
            tally.distinctNonEvents = distinctNonEvents;
            tally.eventsDropped = true;
            tally.nonEventsDropped = true;
            return tally;
        }
    };
    struct Excluded {
        uint32_t reason = 0; // into `reasons`
        int64_t count = 0;
    };

    size_t begin = 0;
    size_t end = 0;
    std::vector<GradingObservation> keys; // each distinct statistic and context; counts unused
    std::vector<Observed> observed;       // every hand's observations, hand after hand
    std::vector<size_t> observedEnd;      // per hand, where its observations end in `observed`
    std::vector<char> inRange;
    std::vector<HandStatFacts> stats;
    std::vector<Counts> counts;            // for hands in range
    std::vector<std::string> reasons;      // each distinct exclusion reason
    std::vector<Excluded> excluded;        // every hand's exclusions, hand after hand
    std::vector<size_t> excludedEnd;       // per hand, where its exclusions end in `excluded`
    std::string identities;                // per hand, `identitySize` bytes; empty when the facts give none
    size_t identitySize = 0;

    bool covers(size_t from, size_t to) const { return begin <= from && to <= end; }
    size_t observedBegin(size_t at) const { return at == 0 ? 0 : observedEnd[at - 1]; }
    size_t excludedBegin(size_t at) const { return at == 0 ? 0 : excludedEnd[at - 1]; }
};

namespace {

struct PickKeyHash {
    size_t operator()(const std::pair<GradingStat, GradingContext>& key) const noexcept {
        return std::hash<GradingContext>{}(key.second) * 31 + static_cast<size_t>(key.first);
    }
};

} // namespace

std::vector<LeakMeasurer::Measurement>
ScopeFactsMeasurement::measureEach(const LeakSpec& spec, const std::vector<std::vector<size_t>>& picks,
                                   const std::string& heroUsername) const {
    const auto scattered = [](const std::vector<size_t>& picked) {
        return !picked.empty() && picked.back() + 1 - picked.front() != picked.size();
    };
    // The span of every scattered list, counted once for all of them.
    std::optional<std::pair<size_t, size_t>> span;
    for (const std::vector<size_t>& picked : picks) {
        if (!scattered(picked)) continue;
        if (!span) span.emplace(picked.front(), picked.back() + 1);
        span->first = std::min(span->first, picked.front());
        span->second = std::max(span->second, picked.back() + 1);
    }
    const PickCache* cache = span ? &pickCacheOver(spec, span->first, span->second) : nullptr;
    std::vector<std::optional<LeakMeasurer::Measurement>> measured(picks.size());
    for (size_t list = 0; list < picks.size(); ++list)
        if (!scattered(picks[list])) measured[list] = measurePicked(spec, picks[list], heroUsername);
    // The scattered lists only read the counts, so they are added up side by side.
    forEachPiece(picks.size(), [&](size_t list) {
        if (scattered(picks[list])) measured[list] = addedUp(spec, *cache, picks[list], heroUsername);
    });
    std::vector<LeakMeasurer::Measurement> measurements;
    measurements.reserve(measured.size());
    for (auto& measurement : measured) measurements.push_back(std::move(*measurement));
    return measurements;
}

const ScopeFactsMeasurement::PickCache& ScopeFactsMeasurement::pickCacheOver(const LeakSpec& spec, size_t begin,
                                                                            size_t end) const {
    std::shared_ptr<const PickCache>& held = pickCaches_[spec.id];
    if (held && held->covers(begin, end)) return *held;
    const stage_times::Stage stage("progress picks cached");
    // The counts depend on the definition and the hands' facts only, not on the target the
    // measurement grades (which moves with the hands).
    LeakSpec counted = spec;
    counted.threshold = LeakThreshold{};
    const std::string definition = json::dump(json::encode(counted));
    std::shared_ptr<const PickCache> earlier;
    if (kept_) {
        const std::scoped_lock lock(kept_->mutex_);
        if (const auto found = kept_->spans_.find(definition); found != kept_->spans_.end()) earlier = found->second;
    }

    auto cache = std::make_shared<PickCache>();
    const size_t count = end - begin;
    cache->begin = begin;
    cache->end = end;
    cache->inRange.resize(count, 0);
    cache->stats.resize(count);
    cache->counts.resize(count);
    cache->identities = facts_->blockHands(begin, end);
    cache->identitySize = count > 0 ? cache->identities.size() / count : 0;
    if (cache->identitySize == 0 || cache->identities.size() != cache->identitySize * count) cache->identities.clear();
    const auto identityOf = [](const PickCache& of, size_t at) {
        return std::string_view(of.identities).substr(at * of.identitySize, of.identitySize);
    };
    // Each hand's observations and exclusions as they are found, laid out hand after hand below.
    std::vector<std::vector<PickCache::Observed>> observed(count);
    std::vector<std::vector<PickCache::Excluded>> excluded(count);

    std::unordered_map<std::pair<GradingStat, GradingContext>, uint32_t, PickKeyHash> keyOf;
    const auto keyFor = [&](const GradingObservation& observation) {
        const auto [found, inserted] =
            keyOf.try_emplace({observation.stat, observation.context}, static_cast<uint32_t>(cache->keys.size()));
        if (inserted) cache->keys.push_back(GradingObservation{observation.stat, observation.context, 0, 0});
        return found->second;
    };
    std::unordered_map<std::string, uint32_t> reasonOf;
    const auto reasonFor = [&](const std::string& reason) {
        const auto [found, inserted] = reasonOf.try_emplace(reason, static_cast<uint32_t>(cache->reasons.size()));
        if (inserted) cache->reasons.push_back(reason);
        return found->second;
    };

    // 1. The hands the earlier measurement counted, found by their identity wherever they stand now.
    std::vector<char> found(count, 0);
    if (earlier && !cache->identities.empty() && earlier->identitySize == cache->identitySize) {
        std::unordered_map<std::string_view, size_t> earlierAt;
        earlierAt.reserve(earlier->end - earlier->begin);
        for (size_t at = 0; at < earlier->end - earlier->begin; ++at) earlierAt.emplace(identityOf(*earlier, at), at);
        std::vector<int64_t> keyNow(earlier->keys.size(), -1);
        std::vector<int64_t> reasonNow(earlier->reasons.size(), -1);
        for (size_t at = 0; at < count; ++at) {
            const auto match = earlierAt.find(identityOf(*cache, at));
            if (match == earlierAt.end()) continue;
            const size_t from = match->second;
            for (size_t index = earlier->observedBegin(from); index < earlier->observedEnd[from]; ++index) {
                const PickCache::Observed& was = earlier->observed[index];
                if (keyNow[was.key] < 0) keyNow[was.key] = keyFor(earlier->keys[was.key]);
                observed[at].push_back({static_cast<uint32_t>(keyNow[was.key]), was.events, was.opportunities});
            }
            for (size_t index = earlier->excludedBegin(from); index < earlier->excludedEnd[from]; ++index) {
                const PickCache::Excluded& was = earlier->excluded[index];
                if (reasonNow[was.reason] < 0) reasonNow[was.reason] = reasonFor(earlier->reasons[was.reason]);
                excluded[at].push_back({static_cast<uint32_t>(reasonNow[was.reason]), was.count});
            }
            cache->inRange[at] = earlier->inRange[from];
            cache->stats[at] = earlier->stats[from];
            cache->counts[at] = earlier->counts[from];
            found[at] = 1;
        }
    }

    // 2. The others counted from their facts, run by run.
    const RangeFilter filter = measurer_.registry().gradedRangeFilter(spec);
    const LeakMetricTallyingEvaluator& evaluator = scope_facts_counting::tallyingEvaluator(measurer_.metricEngine(), spec);
    for (size_t at = 0; at < count;) {
        if (found[at]) {
            ++at;
            continue;
        }
        size_t runEnd = at;
        while (runEnd < count && !found[runEnd]) ++runEnd;
        size_t next = at; // the span offset of the next hand the run visits
        readAnalysed(begin + at, begin + runEnd,
                     [&](const std::vector<HandFacts>& batch, size_t from, size_t to, const AnalysedBatch& analysed) {
                         const size_t first = next;
                         for (size_t offset = from; offset < to; ++offset, ++next) {
                             for (const GradingObservation& observation : batch[offset].gradingObservations)
                                 observed[next].push_back({keyFor(observation), observation.events, observation.opportunities});
                             cache->inRange[next] = inRange(filter, batch[offset]) ? 1 : 0;
                             cache->stats[next] = batch[offset].stats;
                         }
                         // Each hand's tally on its own, side by side: the batch's analysis is only read.
                         std::vector<LeakMetricTally> tallies(to - from);
                         forEachPiece(to - from, [&](size_t hand) {
                             if (!cache->inRange[first + hand]) return;
                             tallies[hand] = evaluator.tally(spec, analysed.snapshot({from + hand}));
                             tallies[hand].dropSpots();
                         });
                         for (size_t hand = 0; hand < tallies.size(); ++hand) {
                             if (!cache->inRange[first + hand]) continue;
                             const LeakMetricTally& tally = tallies[hand];
                             cache->counts[first + hand] = PickCache::Counts::of(tally);
                             for (const LeakMetricExclusionCount& exclusion : tally.exclusions)
                                 excluded[first + hand].push_back({reasonFor(exclusion.reason), exclusion.count});
                         }
                     });
        at = runEnd;
    }

    cache->observedEnd.resize(count);
    cache->excludedEnd.resize(count);
    for (size_t at = 0; at < count; ++at) {
        cache->observed.insert(cache->observed.end(), observed[at].begin(), observed[at].end());
        cache->observedEnd[at] = cache->observed.size();
        cache->excluded.insert(cache->excluded.end(), excluded[at].begin(), excluded[at].end());
        cache->excludedEnd[at] = cache->excluded.size();
    }

    if (kept_ && !cache->identities.empty()) {
        const std::scoped_lock lock(kept_->mutex_);
        kept_->spans_.insert_or_assign(definition, cache);
    }
    held = std::move(cache);
    return *held;
}

LeakMeasurer::Measurement ScopeFactsMeasurement::addedUp(const LeakSpec& spec, const PickCache& cache,
                                                        const std::vector<size_t>& picked,
                                                        const std::string& heroUsername) const {
    const stage_times::Stage stage("progress picks added up");
    // Each key's sums in the order its observations come, and the keys in the order first seen:
    // exactly what adding the picked hands' observations one by one gives. The tally likewise:
    // the hands' counts summed and their exclusions by reason in the order first met, appended
    // at once, are what appending the hands' tallies one by one gives.
    std::vector<double> events(cache.keys.size(), 0.0);
    std::vector<double> opportunities(cache.keys.size(), 0.0);
    std::vector<char> seen(cache.keys.size(), 0);
    std::vector<uint32_t> firstSeen;
    std::vector<int64_t> excludedCount(cache.reasons.size(), 0);
    std::vector<char> met(cache.reasons.size(), 0);
    std::vector<uint32_t> firstMet;
    PickCache::Counts summed;
    bool anyInRange = false;
    Part part;
    for (const size_t position : picked) {
        const size_t at = position - cache.begin;
        for (size_t index = cache.observedBegin(at); index < cache.observedEnd[at]; ++index) {
            const PickCache::Observed& observed = cache.observed[index];
            if (!seen[observed.key]) {
                seen[observed.key] = 1;
                firstSeen.push_back(observed.key);
                events[observed.key] = observed.events;
                opportunities[observed.key] = observed.opportunities;
                continue;
            }
            events[observed.key] += observed.events;
            opportunities[observed.key] += observed.opportunities;
        }
        if (!cache.inRange[at]) continue;
        anyInRange = true;
        part.stats.add(cache.stats[at]);
        summed.add(cache.counts[at]);
        for (size_t index = cache.excludedBegin(at); index < cache.excludedEnd[at]; ++index) {
            const PickCache::Excluded& exclusion = cache.excluded[index];
            if (!met[exclusion.reason]) {
                met[exclusion.reason] = 1;
                firstMet.push_back(exclusion.reason);
            }
            excludedCount[exclusion.reason] += exclusion.count;
        }
    }
    if (anyInRange) {
        LeakMetricTally tally = summed.tally();
        for (const uint32_t reason : firstMet) tally.exclusions.push_back({cache.reasons[reason], excludedCount[reason]});
        part.tally.appendCounts(tally);
    }
    GradingObservationSums observations;
    for (const uint32_t key : firstSeen)
        observations.add(GradingObservation{cache.keys[key].stat, cache.keys[key].context, events[key], opportunities[key]});
    return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
}

} // namespace oxa
