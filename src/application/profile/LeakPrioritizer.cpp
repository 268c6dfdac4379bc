#include "application/profile/LeakPrioritizer.h"

#include <algorithm>
#include <cmath>

namespace oxa {

namespace {

double severityWeight(LeakSeverity severity) {
    switch (severity) {
    case LeakSeverity::low:
        return 1.0;
    case LeakSeverity::medium:
        return 2.0;
    case LeakSeverity::high:
        return 3.0;
    }
    return 1.0;
}

// A leak awaiting its retest sinks a little, one that needs review before its next drill rises
// a little, and one whose latest drill went well sinks slightly.
double trainingMultiplier(const Leak& leak, const TrainingState& trainingState) {
    const auto found = trainingState.leakProgress.find(leak.leakId);
    if (found == trainingState.leakProgress.end()) return 1.0;
    const LeakTrainingProgress& progress = found->second;
    if (progress.awaitingRetest) return 0.92;
    if (progress.needsReviewBeforeDrill) return 1.08;
    if (!progress.latestAccuracy) return 1.0;
    return *progress.latestAccuracy >= 0.8 ? 0.96 : 1.0;
}

// Score first, then signed cost, then the most recent update, then leak id: a total order, so
// equal inputs always rank the same way.
bool ranksBefore(const PrioritizedLeak& a, const PrioritizedLeak& b) {
    if (a.priorityScore != b.priorityScore) return a.priorityScore > b.priorityScore;
    if (a.leak.estimatedCostBBPer100 != b.leak.estimatedCostBBPer100)
        return a.leak.estimatedCostBBPer100 > b.leak.estimatedCostBBPer100;
    if (a.leak.lastUpdated != b.leak.lastUpdated) return a.leak.lastUpdated > b.leak.lastUpdated;
    return a.leak.leakId < b.leak.leakId;
}

} // namespace

std::vector<PrioritizedLeak> LeakPrioritizer::prioritize(const std::vector<Leak>& leaks,
                                                         const std::optional<PlayerProfileContext>& profileContext,
                                                         const TrainingState& trainingState) const {
    std::vector<PrioritizedLeak> ranked;
    ranked.reserve(leaks.size());
    for (const Leak& leak : leaks) ranked.emplace_back(leak, priorityScore(leak, profileContext, trainingState));
    std::stable_sort(ranked.begin(), ranked.end(), ranksBefore);
    return ranked;
}

double LeakPrioritizer::priorityScore(const Leak& leak, const std::optional<PlayerProfileContext>& profileContext,
                                      const TrainingState& trainingState) const {
    const double sample = std::max(std::log(static_cast<double>(std::max<int64_t>(leak.sampleSize, 1))), 0.1);
    const double confidence = leak.confidence > 0.1 ? leak.confidence : 0.1;
    const double costProduct = std::abs(leak.estimatedCostBBPer100) * 10.0;
    const double cost = costProduct > 0.1 ? costProduct : 0.1;
    // The order of the products is fixed: its last bits decide exact ties.
    const double weighted = severityWeight(leak.severity) * confidence;
    const double costed = weighted * cost;
    const double sampled = sample * costed;
    return sampled * profileMultiplier(leak, profileContext) * trainingMultiplier(leak, trainingState);
}

double LeakPrioritizer::profileMultiplier(const Leak& leak,
                                          const std::optional<PlayerProfileContext>& profileContext) const {
    if (!profileContext || !profileLinkProvider) return 1.0;
    const std::optional<PlayerProfileLeakLink> link = profileLinkProvider(leak.leakId);
    if (!link) return 1.0;
    const auto& dimensions = profileContext->keyDimensions;
    // Only the first dimension with the linked id counts.
    const auto dimension = std::find_if(dimensions.begin(), dimensions.end(),
                                        [&](const auto& candidate) { return candidate.id == link->dimensionID; });
    if (dimension == dimensions.end() || !dimension->isAlignedWith(link->gapDirection)) return 1.0;
    return dimension->grade->leakPriorityMultiplier;
}

} // namespace oxa
