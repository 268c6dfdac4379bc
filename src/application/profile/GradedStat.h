#pragma once

#include "domain/grading/GradingStanding.h"
#include "domain/grading/GradingStat.h"
#include "domain/grading/GradingTally.h"

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

// One statistic graded against its population band. Distances are points of the 0-100 display
// scale, not of the statistic's own unit.
struct GradedStat {
    GradingStat stat = GradingStat::vpip;
    // A percentage for rates and the difference, aggressive actions per call for the ratio.
    double value = 0;
    // The sample-weighted band, in the statistic's unit.
    GradingRange range;
    int64_t sample = 0;
    // The lowest confidence among the bands used.
    GradingConfidence confidence = GradingConfidence::low;
    // Each band used once, ascending.
    std::vector<std::string> bandIDs;
    double displayPosition = 0;
    // Negative below the band's display low, positive above its display high, 0 inside.
    double deviation = 0;
    double gaugeDeviation = 0;

    GradingStanding standing() const;
    // The same grade read the other way round, for areas where less of the statistic is more.
    GradedStat inverted() const;

    friend bool operator==(const GradedStat&, const GradedStat&) = default;
};

} // namespace oxa
