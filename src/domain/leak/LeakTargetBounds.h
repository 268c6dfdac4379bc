#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// Which side of a leak metric's healthy band matters.
enum class LeakTargetKind { ceiling, floor, range };

std::string_view rawValue(LeakTargetKind kind);
std::optional<LeakTargetKind> leakTargetKindFromRaw(std::string_view raw);
void to_json(Json& json, const LeakTargetKind& kind);
void from_json(const Json& json, LeakTargetKind& kind);

// The healthy band of one leak metric, in the metric's unit (rates: 0 to 100). Nothing
// orders the two bounds and either may be NaN; the operations define those cases.
struct LeakTargetBounds {
    double minExpected = 0;
    double maxExpected = 0;

    // A lower bound of 0 counts as none and an upper bound of 100 counts as none.
    LeakTargetKind kind() const;
    double midpoint() const { return (minExpected + maxExpected) * 0.5; }
    bool contains(double value) const { return minExpected <= value && value <= maxExpected; }
    // How far the value lies outside the band; 0 inside, never negative.
    double distance(double value) const;

    friend bool operator==(const LeakTargetBounds&, const LeakTargetBounds&) = default;
};

void to_json(Json& json, const LeakTargetBounds& bounds);
void from_json(const Json& json, LeakTargetBounds& bounds);

} // namespace oxa
