#pragma once

#include "domain/hand/Position.h"

#include <cstdint>

namespace oxa {

// The hero's statistics at one position. No equality and no JSON form.
struct PositionStats {
    Position position = Position::unknown;
    int64_t handsPlayed = 0;
    double vpip = 0; // percent
    double pfr = 0;  // percent
    double profit = 0;
    double bb100 = 0;
};

} // namespace oxa
