#pragma once

#include "domain/leak/Leak.h"
#include "domain/leak/LeakTargetBounds.h"

#include <cstdint>

namespace oxa {

// The current figures of a leak: its latest progress check when that check is usable, else
// its detection figures. Every screen and the coach read a leak through this so they agree.
struct LeakReading {
    double value = 0;
    int64_t sampleSize = 0;
    int64_t eventCount = 0;
    LeakTargetBounds targetBounds;
    bool isFromProgressCheck = false;

    LeakReading() = default;
    LeakReading(double value, int64_t sampleSize, int64_t eventCount, LeakTargetBounds targetBounds,
                bool isFromProgressCheck);
    explicit LeakReading(const Leak& leak);

    // Numeric comparison: a NaN value equals no reading.
    friend bool operator==(const LeakReading&, const LeakReading&) = default;
};

} // namespace oxa
