#include "application/leakanalysis/LeakMeasurer.h"

#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/profile/GradingObservationExtractor.h"

namespace oxa {

LeakMeasurer::LeakMeasurer(LeakSpecRegistry registry, LeakMetricEngine metricEngine, StatsService statsCalculator)
    : registry_(std::move(registry)), metricEngine_(std::move(metricEngine)),
      statsCalculator_(std::move(statsCalculator)) {}

GradingTally LeakMeasurer::gradingTally(const std::vector<ParsedHand>& hands) const {
    return GradingObservationExtractor{registry_.rulebook()}.tally(hands);
}

LeakMeasurer::Measurement LeakMeasurer::measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                const std::string& heroUsername, const GradingTally& tally,
                                                SnapshotCache& snapshotCache) const {
    // The hands are copied only to build a snapshot that is not cached yet; most leaks share the
    // snapshot of all hands or of one graded range.
    const std::optional<std::vector<size_t>> selection = registry_.gradedRangeSelection(spec, hands);
    std::vector<Uuid> key;
    key.reserve(selection ? selection->size() : hands.size());
    if (selection) {
        for (const size_t index : *selection) key.push_back(hands[index].id);
    } else {
        for (const auto& hand : hands) key.push_back(hand.id);
    }

    auto cached = snapshotCache.find(key);
    if (cached == snapshotCache.end()) {
        std::vector<ParsedHand> specHands;
        if (selection) {
            specHands.reserve(selection->size());
            for (const size_t index : *selection) specHands.push_back(hands[index]);
        } else {
            specHands = hands;
        }
        // Built before validation, so an invalid leak definition still fills the cache for the others.
        PlayerStats stats = StatsService::calculateStats(heroUsername, specHands);
        LeakAnalysisSnapshot snapshot = metricEngine_.opportunityBuilder.makeSnapshot(std::move(stats), std::move(specHands));
        cached = snapshotCache.emplace(std::move(key), std::move(snapshot)).first;
    }

    LeakSpec measured = registry_.specWithGradedTarget(spec, tally);
    metricEngine_.validate(measured);
    const auto definition = metricEngine_.registry.definition(measured.metricId);
    if (!definition || !definition->evaluator)
        throw LeakMetricEngineError::unsupportedMetric(measured.id, measured.metricId);
    LeakMetricResult result = definition->evaluator->evaluate(measured, cached->second);
    return Measurement{std::move(measured), std::move(result)};
}

std::vector<LeakMeasurer::Measurement> LeakMeasurer::measure(const std::vector<LeakSpec>& specs,
                                                             const std::vector<ParsedHand>& hands,
                                                             const std::string& heroUsername) const {
    const GradingTally tally = gradingTally(hands);
    SnapshotCache cache;
    std::vector<Measurement> measurements;
    measurements.reserve(specs.size());
    for (const auto& spec : specs) measurements.push_back(measure(spec, hands, heroUsername, tally, cache));
    return measurements;
}

} // namespace oxa
