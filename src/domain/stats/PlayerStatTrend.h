#pragma once

#include <cstdint>
#include <vector>

namespace oxa {

// A rate's history: one rate in percent per consecutive block of opportunities.
struct PlayerStatTrend {
    std::vector<double> rates;
    int64_t opportunitiesPerBlock = 0;

    // Pairwise numeric equality of the rates, so a NaN rate never compares equal.
    friend bool operator==(const PlayerStatTrend&, const PlayerStatTrend&) = default;
};

} // namespace oxa
