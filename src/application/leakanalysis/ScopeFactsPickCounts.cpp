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
struct ScopeFactsMeasurement::PickCache {
    struct Observed {
        uint32_t key = 0; // into `keys`
        double events = 0;
        double opportunities = 0;
    };

    size_t begin = 0;
    size_t end = 0;
    std::vector<GradingObservation> keys;       // each distinct statistic and context; counts unused
    std::vector<std::vector<Observed>> observed; // per hand, its observations
    std::vector<char> inRange;
    std::vector<HandStatFacts> stats;
    std::vector<LeakMetricTally> tallies; // for hands in range, spots dropped
    std::string identities;               // per hand, `identitySize` bytes; empty when the facts give none
    size_t identitySize = 0;

    bool covers(size_t from, size_t to) const { return begin <= from && to <= end; }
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
    cache->observed.resize(count);
    cache->inRange.resize(count, 0);
    cache->stats.resize(count);
    cache->tallies.resize(count);
    cache->identities = facts_->blockHands(begin, end);
    cache->identitySize = count > 0 ? cache->identities.size() / count : 0;
    if (cache->identitySize == 0 || cache->identities.size() != cache->identitySize * count) cache->identities.clear();
    const auto identityOf = [](const PickCache& of, size_t at) {
        return std::string_view(of.identities).substr(at * of.identitySize, of.identitySize);
    };

    std::unordered_map<std::pair<GradingStat, GradingContext>, uint32_t, PickKeyHash> keyOf;
    const auto keyFor = [&](const GradingObservation& observation) {
        const auto [found, inserted] =
            keyOf.try_emplace({observation.stat, observation.context}, static_cast<uint32_t>(cache->keys.size()));
        if (inserted) cache->keys.push_back(GradingObservation{observation.stat, observation.context, 0, 0});
        return found->second;
    };

    // 1. The hands the earlier measurement counted, found by their identity wherever they stand now.
    std::vector<char> found(count, 0);
    if (earlier && !cache->identities.empty() && earlier->identitySize == cache->identitySize) {
        std::unordered_map<std::string_view, size_t> earlierAt;
        earlierAt.reserve(earlier->end - earlier->begin);
        for (size_t at = 0; at < earlier->end - earlier->begin; ++at) earlierAt.emplace(identityOf(*earlier, at), at);
        std::vector<int64_t> keyNow(earlier->keys.size(), -1);
        for (size_t at = 0; at < count; ++at) {
            const auto match = earlierAt.find(identityOf(*cache, at));
            if (match == earlierAt.end()) continue;
            const size_t from = match->second;
            for (const PickCache::Observed& observed : earlier->observed[from]) {
                if (keyNow[observed.key] < 0) keyNow[observed.key] = keyFor(earlier->keys[observed.key]);
                cache->observed[at].push_back({static_cast<uint32_t>(keyNow[observed.key]), observed.events,
                                               observed.opportunities});
            }
            cache->inRange[at] = earlier->inRange[from];
            cache->stats[at] = earlier->stats[from];
            cache->tallies[at] = earlier->tallies[from];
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
                                 cache->observed[next].push_back(
                                     {keyFor(observation), observation.events, observation.opportunities});
                             cache->inRange[next] = inRange(filter, batch[offset]) ? 1 : 0;
                             cache->stats[next] = batch[offset].stats;
                         }
                         // Each hand's tally on its own, side by side: the batch's analysis is only read.
                         forEachPiece(to - from, [&](size_t hand) {
                             if (!cache->inRange[first + hand]) return;
                             LeakMetricTally tally = evaluator.tally(spec, analysed.snapshot({from + hand}));
                             tally.dropSpots();
                             cache->tallies[first + hand] = std::move(tally);
                         });
                     });
        at = runEnd;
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
    // exactly what adding the picked hands' observations one by one gives.
    std::vector<double> events(cache.keys.size(), 0.0);
    std::vector<double> opportunities(cache.keys.size(), 0.0);
    std::vector<char> seen(cache.keys.size(), 0);
    std::vector<uint32_t> firstSeen;
    Part part;
    for (const size_t position : picked) {
        const size_t at = position - cache.begin;
        for (const PickCache::Observed& observed : cache.observed[at]) {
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
        part.stats.add(cache.stats[at]);
        part.tally.appendCounts(cache.tallies[at]);
    }
    GradingObservationSums observations;
    for (const uint32_t key : firstSeen)
        observations.add(GradingObservation{cache.keys[key].stat, cache.keys[key].context, events[key], opportunities[key]});
    return finish(spec, observations, part.stats, std::move(part.tally), heroUsername);
}

} // namespace oxa
