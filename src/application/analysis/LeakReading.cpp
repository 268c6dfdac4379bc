/*
 * Chooses the figures a leak is read by, starting from detection and replacing them as a whole
 * when the latest progress check qualifies.
 */
#include "application/analysis/LeakReading.h"

#include <cmath>

namespace oxa {

LeakReading::LeakReading(double value, int64_t sampleSize, int64_t eventCount, LeakTargetBounds targetBounds,
                         bool isFromProgressCheck)
    : value(value), sampleSize(sampleSize), eventCount(eventCount), targetBounds(targetBounds),
      isFromProgressCheck(isFromProgressCheck) {}

LeakReading::LeakReading(const Leak& leak)
    : LeakReading(leak.frequency, leak.sampleSize, leak.eventCount, leak.targetBounds, false) {
    // The detection figures are already in place here, so each early return leaves a complete
    // reading.
    if (!leak.progress) return;
    // Only the latest check is consulted; an unusable one falls back to the detection figures.
    const auto check = leak.progress->latestCheck();
    if (!check) return;
    // Any verdict but tooEarly passes, provided there is at least one sample and the value is
    // neither NaN nor infinite.
    const bool usable = check->verdict != LeakProgressVerdict::tooEarly && check->measurement.sampleSize > 0 &&
                        std::isfinite(check->measurement.value);
    if (!usable) return;
    *this = LeakReading(check->measurement.value, check->measurement.sampleSize, check->measurement.eventCount,
                        check->targetBounds, true);
}

} // namespace oxa
