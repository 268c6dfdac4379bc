/*
 * Decodes configured stack buckets into bands with typed positions and tests whether a stack and
 * seat fall into one.
 */
#include "application/leakmetric/DecodedStackPositionBucket.h"

#include "application/leakmetric/PositionTextDecoding.h"

#include <algorithm>

namespace oxa {

bool DecodedStackPositionBucket::matches(double stackBB, Position position) const {
    // The upper bound is excluded so that adjoining bands do not overlap: with 10 to 20 and 20 to
    // 30, a stack of 20 matches only the second.
    if (!(minHeroStackBB <= stackBB && stackBB < maxHeroStackBB)) return false;
    return !positions || std::find(positions->begin(), positions->end(), position) != positions->end();
}

// Absent buckets give nullopt just as invalid ones do, while an empty list gives an empty result.
std::optional<std::vector<DecodedStackPositionBucket>> decodeStackPositionBuckets(
    const std::optional<std::vector<LeakStackPositionBucket>>& buckets) {
    if (!buckets) return std::nullopt;
    std::vector<DecodedStackPositionBucket> decoded;
    decoded.reserve(buckets->size());
    for (const auto& bucket : *buckets) {
        const double min = bucket.minHeroStackBB.value_or(0);
        // Written so that a NaN bound fails too.
        if (!(bucket.maxHeroStackBB > 0) || !(bucket.maxHeroStackBB >= min)) return std::nullopt;
        std::optional<std::vector<Position>> positions;
        // Absent positions stay absent and match every seat; an empty list would match none and is
        // refused.
        if (bucket.positions) {
            positions = decodePositions(bucket.positions);
            if (!positions || positions->empty()) return std::nullopt;
            if (std::find(positions->begin(), positions->end(), Position::unknown) != positions->end())
                return std::nullopt;
        }
        decoded.push_back(DecodedStackPositionBucket{min, bucket.maxHeroStackBB, std::move(positions)});
    }
    return decoded;
}

} // namespace oxa
