#pragma once

#include "domain/hand/Position.h"
#include "domain/leak/LeakMetricConfig.h"

#include <optional>
#include <vector>

namespace oxa {

// One stack-depth band of a metric in big blinds, half open: [min, max).
struct DecodedStackPositionBucket {
    double minHeroStackBB = 0; // 0 when the configured bucket gives no minimum
    double maxHeroStackBB = 0;
    std::optional<std::vector<Position>> positions; // absent: every position

    bool matches(double stackBB, Position position) const;

    friend bool operator==(const DecodedStackPositionBucket&, const DecodedStackPositionBucket&) = default;
};

// All or nothing: one invalid bucket (maximum not above 0, maximum below the minimum, a
// positions list that is empty, fails to decode or names an unknown seat) gives nullopt.
std::optional<std::vector<DecodedStackPositionBucket>> decodeStackPositionBuckets(
    const std::optional<std::vector<LeakStackPositionBucket>>& buckets);

} // namespace oxa
