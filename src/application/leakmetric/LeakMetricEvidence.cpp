#include "application/leakmetric/LeakMetricEvidence.h"

#include <algorithm>
#include <unordered_set>

namespace oxa {
namespace {

// The identity of a spot: its hand, its hero action and its kind. Comparing the ids' bytes
// is the same as comparing their upper-case text, without building a string per spot.
struct SpotKey {
    Uuid handId;
    Uuid heroActionId;
    DecisionOpportunityKind kind;

    friend bool operator==(const SpotKey&, const SpotKey&) = default;
};

struct SpotKeyHash {
    size_t operator()(const SpotKey& key) const noexcept {
        const size_t hand = std::hash<Uuid>{}(key.handId);
        const size_t action = std::hash<Uuid>{}(key.heroActionId);
        return hand ^ (action * 0x9E3779B97F4A7C15ULL) ^ static_cast<size_t>(key.kind);
    }
};

} // namespace

namespace LeakMetricEvidence {

std::vector<LeakEvidenceSpot> unique(const std::vector<LeakEvidenceSpot>& spots) {
    std::vector<LeakEvidenceSpot> kept;
    kept.reserve(spots.size());
    std::unordered_set<SpotKey, SpotKeyHash> seen;
    seen.reserve(spots.size());
    for (const auto& spot : spots) {
        if (seen.insert(SpotKey{spot.handId, spot.heroActionId, spot.kind}).second) kept.push_back(spot);
    }
    return kept;
}

std::vector<LeakEvidenceSpot> unique(std::vector<LeakEvidenceSpot>&& spots) {
    std::unordered_set<SpotKey, SpotKeyHash> seen;
    seen.reserve(spots.size());
    size_t kept = 0;
    for (size_t index = 0; index < spots.size(); ++index) {
        const LeakEvidenceSpot& spot = spots[index];
        if (!seen.insert(SpotKey{spot.handId, spot.heroActionId, spot.kind}).second) continue;
        if (kept != index) spots[kept] = std::move(spots[index]);
        ++kept;
    }
    spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(kept), spots.end());
    return std::move(spots);
}

int64_t distinctCount(const std::vector<LeakEvidenceSpot>& spots) {
    if (spots.size() < 2) return static_cast<int64_t>(spots.size());
    // Sorted keys rather than a hash set, which allocates a node per spot: an analysis counts
    // every block's and every day's spots of every definition.
    std::vector<SpotKey> keys;
    keys.reserve(spots.size());
    for (const auto& spot : spots) keys.push_back(SpotKey{spot.handId, spot.heroActionId, spot.kind});
    const auto before = [](const SpotKey& a, const SpotKey& b) {
        if (a.handId != b.handId) return a.handId < b.handId;
        if (a.heroActionId != b.heroActionId) return a.heroActionId < b.heroActionId;
        return a.kind < b.kind;
    };
    if (!std::is_sorted(keys.begin(), keys.end(), before)) std::sort(keys.begin(), keys.end(), before);
    return static_cast<int64_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

bool targetIsFloorOnly(const LeakThreshold& threshold) {
    return threshold.minExpected > 0 && threshold.maxExpected >= 100;
}

} // namespace LeakMetricEvidence
} // namespace oxa
