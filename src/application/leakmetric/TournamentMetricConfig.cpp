/*
 * Decodes the preflop settings of a metric specification once and turns the stack and position
 * settings into gates. The order in which those gates are appended decides which reason a
 * candidate failing several of them gets.
 */
#include "application/leakmetric/TournamentMetricConfig.h"

#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {

TournamentMetricConfig::TournamentMetricConfig(const LeakSpec& spec) {
    if (!spec.metricConfig) return;
    const LeakMetricConfig& config = *spec.metricConfig;
    // An absent maximum becomes 0, and since the maximum is exclusive, the plain window then
    // rejects every known stack that isn't negative.
    minHeroStackBB = config.minHeroStackBB.value_or(0);
    maxHeroStackBB = config.maxHeroStackBB.value_or(0);
    positions = decodePositions(config.positions);
    openerPositions = decodePositions(config.openerPositions);
    if (config.heroPosition) heroPosition = decodePosition(*config.heroPosition);
    stackPositionBuckets = decodeStackPositionBuckets(config.stackPositionBuckets);
}

void TournamentMetricConfig::appendStackAndPositionGates(std::vector<TournamentEligibilityGate>& gates) const {
    using Gate = TournamentEligibilityGate;
    if (!stackPositionBuckets) {
        gates.push_back(Gate::heroStackAtLeast(minHeroStackBB));
        gates.push_back(Gate::heroStackBelow(maxHeroStackBB));
        gates.push_back(Gate::heroPositions(positions));
        return;
    }
    // An empty bucket list (which validation refuses) leaves a window that nothing fits.
    double minimum = 0;
    double maximum = 0;
    for (size_t index = 0; index < stackPositionBuckets->size(); ++index) {
        const auto& bucket = (*stackPositionBuckets)[index];
        // The first bucket seeds both bounds; otherwise the minimum would stay at the initial 0.
        // Buckets of 5 to 10 and 15 to 20 give a window of 5 to 20.
        minimum = index == 0 ? bucket.minHeroStackBB : std::min(minimum, bucket.minHeroStackBB);
        maximum = index == 0 ? bucket.maxHeroStackBB : std::max(maximum, bucket.maxHeroStackBB);
    }
    gates.push_back(Gate::heroStackAtLeast(minimum));
    gates.push_back(Gate::heroStackBelow(maximum));
    // Still needed after the window: in that example 12 big blinds passes both bounds but lies in
    // the gap, and is reported as `outside_stack_position_bucket`.
    gates.push_back(Gate::stackPositionBuckets(*stackPositionBuckets));
}

} // namespace oxa
