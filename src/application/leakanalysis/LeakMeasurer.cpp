/*
 * Turns leak specs into measured rates over a list of hands. A measurement selects the hands in
 * the spec's graded range, gets a snapshot of their statistics and opportunities, and passes it
 * with a grading tally to evaluate, which sets the target, validates and runs the metric. A
 * HandListBatch carries the tally, the snapshot cache and one analysis of the whole list between
 * calls; when that analysis cannot be shared, the work is done on copies of the hands. Use a batch
 * with the measurer it was built from, because its tally and sharing flag come from that
 * measurer's registries.
 */
#include "application/leakanalysis/LeakMeasurer.h"

#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/profile/GradingObservationExtractor.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace oxa {

LeakMeasurer::LeakMeasurer(LeakSpecRegistry registry, LeakMetricEngine metricEngine, StatsService statsCalculator)
    : registry_(std::move(registry)), metricEngine_(std::move(metricEngine)),
      statsCalculator_(std::move(statsCalculator)) {}

namespace {

// Stops at the first repeated id; an empty list counts as distinct.
bool idsAreDistinct(const std::vector<ParsedHand>& hands) {
    std::unordered_set<Uuid> seen;
    seen.reserve(hands.size());
    for (const auto& hand : hands)
        if (!seen.insert(hand.id).second) return false;
    return true;
}

// The ids of the hands a snapshot is built from, in order.
std::vector<Uuid> snapshotKey(const std::vector<ParsedHand>& hands,
                              const std::optional<std::vector<size_t>>& selection) {
    // A range that selects every hand in list order gives the same key as no range at all, so both
    // use one snapshot.
    std::vector<Uuid> key;
    key.reserve(selection ? selection->size() : hands.size());
    if (selection) {
        for (const size_t index : *selection) key.push_back(hands[index].id);
    } else {
        for (const auto& hand : hands) key.push_back(hand.id);
    }
    return key;
}

// One metric that does not read through the shared accessors turns sharing off for the whole
// batch, whichever leaks are measured with it.
bool everyMetricReadsSharedSnapshots(const LeakMetricDefinitionRegistry& registry) {
    return std::all_of(registry.definitionsByID.begin(), registry.definitionsByID.end(),
                       [](const auto& entry) { return entry.second.readsSharedSnapshots; });
}

} // namespace

// The hands are held by reference, while the hero name is moved in. The tally and the sharing
// decision are made once here, so a later change to the list would not reach them.
LeakMeasurer::HandListBatch::HandListBatch(const LeakMeasurer& measurer, const std::vector<ParsedHand>& hands,
                                          std::string heroUsername)
    : hands(hands), heroUsername(std::move(heroUsername)), tally(measurer.gradingTally(hands)),
      sharesAnalysis(everyMetricReadsSharedSnapshots(measurer.metricEngine().registry) && idsAreDistinct(hands)) {}

LeakMeasurer::Measurement LeakMeasurer::measure(const LeakSpec& spec, HandListBatch& batch) const {
    // The copying route still reads and fills this batch's cache, so there too a selection's
    // snapshot is built once.
    if (!batch.sharesAnalysis) return measure(spec, batch.hands, batch.heroUsername, batch.tally, batch.snapshotCache);

    // The same steps as a measurement over copies, with a snapshot that names its hands.
    const std::vector<ParsedHand>& hands = batch.hands;
    const std::optional<std::vector<size_t>> selection = registry_.gradedRangeSelection(spec, hands);
    std::vector<Uuid> key = snapshotKey(hands, selection);

    auto cached = batch.snapshotCache.find(key);
    if (cached == batch.snapshotCache.end()) {
        // The analysis covers the whole list even when only a range is wanted, because sharedHands
        // holds positions in the whole list and later snapshots reuse the same analysis.
        if (!batch.analysis) batch.analysis = metricEngine_.opportunityBuilder.analyze(hands);
        LeakAnalysisSnapshot snapshot;
        if (selection) {
            snapshot.stats = StatsService::calculateStats(batch.heroUsername, hands, *selection);
            snapshot.sharedHands = *selection;
        } else {
            snapshot.stats = StatsService::calculateStats(batch.heroUsername, hands);
            snapshot.sharedHands.resize(hands.size());
            // Without a range every hand is named by its own position: three hands give 0, 1, 2.
            std::iota(snapshot.sharedHands.begin(), snapshot.sharedHands.end(), size_t{0});
        }
        snapshot.sharedAnalysis = batch.analysis;
        // The key is moved only now, once the look-up has finished with it.
        cached = batch.snapshotCache.emplace(std::move(key), std::move(snapshot)).first;
    }
    // The tally is that of the whole list, even when the snapshot covers only a graded range.
    return evaluate(spec, batch.tally, cached->second);
}

// Measures a subset without touching the snapshot cache: the snapshot is local, while the analysis
// and the range flags stay in the batch for the next call. Each index in picked must be below the
// size of the hand list, since it is used unchecked.
LeakMeasurer::Measurement LeakMeasurer::measurePicked(const LeakSpec& spec, HandListBatch& batch,
                                                      const std::vector<size_t>& picked) const {
    const std::vector<ParsedHand>& hands = batch.hands;
    auto copiesOf = [&hands](const std::vector<size_t>& indices) {
        std::vector<ParsedHand> copies;
        copies.reserve(indices.size());
        for (const size_t index : indices) copies.push_back(hands[index]);
        return copies;
    };
    // The overload for a list of specs tallies the copies itself and returns one measurement per
    // spec, so front() exists here.
    if (!batch.sharesAnalysis)
        return measure(std::vector<LeakSpec>{spec}, copiesOf(picked), batch.heroUsername).front();

    // The tally of the picked hands, one hand after another as a batch over them counts it; only
    // a leak with a graded baseline reads it.
    GradingTally tally;
    const auto threshold = registry_.rulebook().leakThreshold(spec.id);
    if (threshold && threshold->baseline) {
        const GradingObservationExtractor extractor{registry_.rulebook()};
        for (const size_t index : picked) extractor.observe(hands[index], tally);
    }

    // Whether a hand lies in the graded range depends on that hand alone, so the picked hands in
    // range are those in range in the whole list.
    auto range = batch.gradedRanges.find(spec.id);
    // The flags are stored under the spec id alone, so within one batch an id must keep the same
    // graded range.
    if (range == batch.gradedRanges.end()) {
        std::optional<std::vector<bool>> inRange;
        if (const auto selection = registry_.gradedRangeSelection(spec, hands)) {
            // One flag per hand makes each later test a direct look-up. With five hands and the
            // range 1, 3, 4, the picked hands 0, 3, 4 leave 3 and 4 to be measured.
            inRange.emplace(hands.size(), false);
            for (const size_t index : *selection) (*inRange)[index] = true;
        }
        // An empty optional is stored as well, so a leak to which no range applies is not looked
        // up again.
        range = batch.gradedRanges.emplace(spec.id, std::move(inRange)).first;
    }
    std::vector<size_t> measured;
    if (range->second) {
        for (const size_t index : picked)
            if ((*range->second)[index]) measured.push_back(index);
    } else {
        measured = picked;
    }

    if (!batch.analysis) batch.analysis = metricEngine_.opportunityBuilder.analyze(hands);
    LeakAnalysisSnapshot snapshot;
    // The statistics must be computed before the next line moves the index list away.
    snapshot.stats = StatsService::calculateStats(batch.heroUsername, hands, measured);
    snapshot.sharedHands = std::move(measured);
    snapshot.sharedAnalysis = batch.analysis;
    return evaluate(spec, tally, snapshot);
}

LeakMeasurer::Measurement LeakMeasurer::evaluate(const LeakSpec& spec, const GradingTally& tally,
                                                 const LeakAnalysisSnapshot& snapshot) const {
    // The graded target goes in first, so validation and the metric both work on the bounds that
    // are returned with the result.
    LeakSpec measured = registry_.specWithGradedTarget(spec, tally);
    metricEngine_.validate(measured);
    // A metric registered without an evaluator is treated like an unknown one.
    const auto definition = metricEngine_.registry.definition(measured.metricId);
    if (!definition || !definition->evaluator)
        throw LeakMetricEngineError::unsupportedMetric(measured.id, measured.metricId);
    LeakMetricResult result = definition->evaluator->evaluate(measured, snapshot);
    return Measurement{std::move(measured), std::move(result)};
}

GradingTally LeakMeasurer::gradingTally(const std::vector<ParsedHand>& hands) const {
    return GradingObservationExtractor{registry_.rulebook()}.tally(hands);
}

LeakMeasurer::Measurement LeakMeasurer::measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                const std::string& heroUsername, const GradingTally& tally,
                                                SnapshotCache& snapshotCache) const {
    // The hands are copied only to build a snapshot that is not cached yet; most leaks share the
    // snapshot of all hands or of one graded range.
    const std::optional<std::vector<size_t>> selection = registry_.gradedRangeSelection(spec, hands);
    std::vector<Uuid> key = snapshotKey(hands, selection);

    auto cached = snapshotCache.find(key);
    if (cached == snapshotCache.end()) {
        std::vector<ParsedHand> specHands;
        // The copies follow the order of the selection, as the ids in the key do.
        if (selection) {
            specHands.reserve(selection->size());
            for (const size_t index : *selection) specHands.push_back(hands[index]);
        } else {
            specHands = hands;
        }
        // Built before validation, so an invalid leak definition still fills the cache for the others.
        PlayerStats stats = StatsService::calculateStats(heroUsername, specHands);
        // The hands are moved into the snapshot here, so their statistics have to be ready before
        // this call.
        LeakAnalysisSnapshot snapshot = metricEngine_.opportunityBuilder.makeSnapshot(std::move(stats), std::move(specHands));
        cached = snapshotCache.emplace(std::move(key), std::move(snapshot)).first;
    }

    return evaluate(spec, tally, cached->second);
}

std::vector<LeakMeasurer::Measurement> LeakMeasurer::measure(const std::vector<LeakSpec>& specs,
                                                             const std::vector<ParsedHand>& hands,
                                                             const std::string& heroUsername) const {
    // Counted once over the full list, so the graded targets of all specs rest on the same
    // observations. The results come back in the order of the specs.
    const GradingTally tally = gradingTally(hands);
    SnapshotCache cache;
    std::vector<Measurement> measurements;
    measurements.reserve(specs.size());
    for (const auto& spec : specs) measurements.push_back(measure(spec, hands, heroUsername, tally, cache));
    return measurements;
}

} // namespace oxa
